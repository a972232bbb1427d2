#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/base/gui_types.h"

namespace platform {
class Display;
class SecondaryWindow;
class SecondaryDisplay;
}  // namespace platform

class TFq_GrBasic;
class TTalkMsgForm;

// What the detachable chat window asks of the windows above the chat logs;
// filled in app/links_hud.cpp.
struct TChatWindowLinks {
  // The social window's quick phrases (1..5) and action slots (1..8); the
  // slot's armed flag is dropped again after the use. neutral: nothing
  std::function<void(int32_t N)> TypeQuickPhrase;
  std::function<void(int32_t Slot)> UseActionSlot;
  std::function<void()> ClearSocialDrag;
  std::function<bool()> InCastleWar;  // neutral: false
  // The player popup of this window (the second instance): opened on a
  // sender with the chat-line menu at the mouse, and hidden. neutral: nothing
  std::function<void(uint32_t Target, int32_t X, int32_t Y)> OpenPlayerPopup;
  std::function<void()> HidePlayerPopup;
  // The event manager's one-shot flag that swallows the next double click:
  // true (and cleared) when it was set. neutral: false
  std::function<bool()> TakeSkipDblClick;
};

TChatWindowLinks& ChatWindowLinks();
void ResetChatWindowLinks();

// The detachable chat window: a second, resizable desktop window beside the
// game that shows the detached chat logs and input bar, drawn by the frame
// function through its own window manager.
class TForm6 {
 public:
  static constexpr int32_t kCreatedSize = 464;
  static constexpr int32_t kMinWidth = 210;
  static constexpr int32_t kMaxWidth = 800;
  static constexpr int32_t kMinHeight = 220;
  static constexpr int32_t kMaxHeight = 700;
  // The frame and title bar around the drawing area.
  static constexpr int32_t kFrameWidth = 8;
  static constexpr int32_t kFrameHeight = 34;

  TForm6();
  ~TForm6();
  TForm6(const TForm6&) = delete;
  TForm6& operator=(const TForm6&) = delete;

  platform::Display* DXDraw2 = nullptr;  // its own display
  bool Visible = false;
  bool Active = false;  // it has the keyboard focus
  int32_t Left = 128;
  int32_t Top = 30;
  int32_t Width = 800;
  int32_t Height = 600;
  uint16_t DesktopWidth = 0;
  bool FirstShow = true;
  std::vector<uint16_t> OwnBuffer;

  // Takes its desktop window (made hidden); without one it stays a window
  // that is never shown on the desktop.
  void FormCreate(std::unique_ptr<platform::SecondaryWindow> Window);
  void FormDestroy();
  platform::SecondaryWindow* Window() const { return window_.get(); }

  void Show();
  void Hide();
  void FormResize();
  void FormClose();
  void PresentFrame();
  void DXDraw2RestoreSurface();

  // --- Input of the window -------------------------------------------------
  void FormKeyDown(uint16_t& Key, TShiftState Shift);
  void WMChar(uint8_t Char);
  void DXDraw2MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void DXDraw2MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  void DXDraw2MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void DXDraw2Click();
  void DXDraw2DblClick();

 private:
  class Events;
  // Bounds and drawing area follow the desktop window after it changed.
  void ReadBounds();
  void ApplyBounds();
  void SizeDrawingArea();
  void LayoutLogs();
  bool ClickLine(TTalkMsgForm* Log, bool CastleWarStops, TMouseButton Button, int32_t X, int32_t Y);

  std::unique_ptr<platform::SecondaryWindow> window_;
  std::unique_ptr<platform::SecondaryDisplay> display_;
  std::unique_ptr<Events> events_;
};

extern TForm6* Form6;
