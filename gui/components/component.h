#pragma once
#include <cstdint>

#include "gui/base/gr_basic.h"

class TFq_UIHandler;
class TFq_panel;
class TFq_FixedForm;

// The base of every control and window of the in-game windows: keyboard
// focus rules, the enabled flag, the link to the window manager, the modal
// test, the hover cursor, Esc and the click sounds. The map's clickable
// objects derive from TFq_GrBasic instead.
class TFq_Component : public TFq_GrBasic {
 public:
  explicit TFq_Component(TFq_GrBasic* Parent = nullptr);
  ~TFq_Component() override;

  bool Focusable = true;
  bool Enabled = true;
  bool ShowWhenRestricted = false;   // a window still drawn while only marked ones are
  TFq_UIHandler* Handler = nullptr;  // set for the whole tree when its window is registered
  int32_t FocusIndex = 0;
  bool EscClosable = true;
  int8_t CursorKind = 2;   // the hover cursor; windows use 0
  uint8_t ClickSound = 0;  // 255: a left press is silent
  bool RightUpSound = false;
  bool RightDownSound = false;
  bool CloseSound = false;  // closes something: sound on left release, none on press
  bool RightCloseSound = false;
  // Capabilities other subsystems set on their windows and controls.
  TEscRole EscRole = TEscRole::Normal;
  bool HintSuppressed = false;  // never shows a hint bubble
  // An information window beside the thing under the mouse (the item and
  // skill pop-ups): drawn above every window once the frame knows what lies
  // under the mouse, never hit itself, never closed by Esc.
  bool TipWindow = false;

  void PaintTree(TFq_HInputDevice& Device) override;
  void DrawHint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Windows ask their manager to activate them (true) or to give the top
  // place up (false); plain controls do nothing.
  virtual void SetActive(bool) {}
  // What Esc does to the window when it is the topmost closable one: most
  // just hide; a window whose close button also tells the server does that.
  virtual void CloseByEsc() { Hide(); }
  TFq_Component* AsComponent() override { return this; }
  // The manager's view of the window classes.
  virtual TFq_panel* AsPanel() { return nullptr; }
  virtual TFq_FixedForm* AsFixedForm() { return nullptr; }
  virtual bool IsMovableWindow() const { return false; }

  // Sets Handler on this control and every descendant.
  void SetHandler(TFq_UIHandler* AHandler);
  // True while the manager has a modal panel and this control's window is
  // not that panel.
  bool IsBlockedByModal();
  // The control to focus in this window: the remembered child while it is
  // visible and focusable, else the first such child, else the window.
  TFq_Component* FirstFocusable();
  void SetCaption(const std::string& Text) { Caption = Text; }

 protected:
  // The root window as a component; nil when the root is a map object.
  TFq_Component* RootComponent() { return Root()->AsComponent(); }
};

// A plain picture control with component behaviour (hint, sounds, focus).
class TFq_Image : public TFq_Component {
 public:
  using TFq_Component::TFq_Component;
  int32_t Spare = 0;
};
