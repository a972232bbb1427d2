#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

class TFq_HInputDevice;
class TFq_Component;
class TFq_ShortMsgPanel;

// The window manager of a screen: the windows' order, the active window, the
// modal message panel and the per-frame drawing pass, which is also the hit
// test that tells the router what lies under the mouse.
class TFq_UIHandler {
 public:
  explicit TFq_UIHandler(TFq_HInputDevice* Device);
  // Frees every registered window.
  virtual ~TFq_UIHandler();
  TFq_UIHandler(const TFq_UIHandler&) = delete;
  TFq_UIHandler& operator=(const TFq_UIHandler&) = delete;

  std::vector<TFq_Component*> Windows;     // z-order, bottom first
  std::vector<TFq_Component*> AllWindows;  // registration order
  int32_t Count = 0;
  TFq_ShortMsgPanel* ModalPanel = nullptr;
  TFq_Component* ActiveWindow = nullptr;
  bool OnlyMarked = false;  // the first pass draws only ShowWhenRestricted windows
  bool Restricted = false;
  uint32_t SkinColor = 0;

  // On top; the window's tree gets this manager and the skin colour. A
  // window registered twice stands twice.
  void AddWindow(TFq_Component* Window);
  void RemoveWindow(TFq_Component* Window);
  void ActivateWindow(TFq_Component* Window, bool Flag);
  void SetModal(bool Flag, TFq_ShortMsgPanel* Panel);
  void SetOnlyMarked(bool Flag) { OnlyMarked = Flag; }
  void SetRestrictedMode(bool Flag);
  // Each window's per-frame tick, in z-order.
  virtual void UpdateWindows();
  // The frame's full pass: windows bottom to top, stay-on-top ones after
  // them, then the information pop-ups above all, the hint and the cursor.
  virtual void DrawWindows();
  // The chat window's single drawing pass.
  virtual void DrawWindowsSimple();
  void HideAll();
  void FreeWindows();
  void SetSkinColor(uint32_t Color);
  // Esc: hides the topmost closable window and returns it (null: none closed).
  TFq_Component* CloseTopmost();
  // Index 0 is the bottom; an unregistered window or an index outside the
  // list is left alone.
  void MoveToIndex(TFq_Component* Window, int32_t Index);
  TFq_HInputDevice* Device() const { return Device_; }
  // Drops every reference to a window that is being freed.
  void ForgetWindow(TFq_Component* Window);

  // A window opened by a press (its hooks, or the double click that came
  // just before the second press of that double click) stays above the
  // window the press landed in: the router starts each press with
  // BeginPress and ends it with RaiseOpenedInPress; Show notes the windows
  // it opens.
  void BeginPress(bool SecondOfDouble);
  void NoteOpened(TFq_Component* Window);
  void RaiseOpenedInPress();
  // Show of a window that was hidden: on top, and noted as opened. A
  // notice (a message panel that is not stay-on-top) lies above every
  // window activated after it, but under the windows opened after it.
  void OpenWindow(TFq_Component* Window);
  // Window, just opened, swaps in for Replaced (a card giving way to the
  // window it came from): it stands where Replaced stood, and the notices it
  // went above stay above it.
  void TakePlace(TFq_Component* Window, TFq_Component* Replaced);

 private:
  void DrawPopups();
  void DrawTips();
  void SetCursor();

  TFq_HInputDevice* Device_;
  TFq_Component* openedInPress_ = nullptr;
  TFq_Component* opening_ = nullptr;  // the window OpenWindow is raising
  // The notices shown that a window opened after them has gone above.
  std::vector<TFq_Component*> yieldedNotices_;
  // The last window OpenWindow raised, and the notices that yielded to it.
  TFq_Component* lastOpened_ = nullptr;
  std::vector<TFq_Component*> lastYielded_;
};

// The main screen's manager and the detachable chat window's.
extern TFq_UIHandler* UIHandler;
extern TFq_UIHandler* UIHandler2;

// The first registered window made by a window-table row of this class (a
// class not built yet has a stand-in window of that class too); nullptr when
// no row made one or without a manager (nil: UIHandler).
TFq_Component* WindowOfClass(std::string_view Class, const TFq_UIHandler* Handler = nullptr);
