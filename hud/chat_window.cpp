/*
 * Runs the chat's own desktop window beside the game. Its events arrive through the Events sink
 * and the handlers set in FormCreate; the form takes shortcuts, Delete and clicks on chat lines
 * for itself and passes other input to InputDevice2. A size change runs from the bounds to the
 * drawing area and then to the layout of the detached logs and input bar. Width and Height include
 * the frame, while the desktop window and the display are given sizes without it.
 */
#include "hud/chat_window.h"

#include <algorithm>
#include <cstring>

#include "actors/base_player.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/secondary_window.h"
#include "platform/singletons.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "text/chinese.h"

TForm6* Form6 = nullptr;
// The constant exists for its initializer, which registers Form6 during static initialization.
[[maybe_unused]] const bool kTrackedForm6 = platform::TrackSingleton("Form6", Form6);

namespace {

constexpr uint16_t kVkDelete = 46;
constexpr char kTitle[] = "Chat";

TChatWindowLinks& Links() {
  static TChatWindowLinks links;
  return links;
}

// The frame buffer's worth of pixels: nothing of the window is larger.
constexpr int32_t kBufferWidth = platform::kSecondaryMaxWidth;
constexpr int32_t kBufferHeight = platform::kSecondaryMaxHeight;

// An unset link is an empty std::function, and calling that would throw; here it simply does
// nothing.
template <class F, class... A>
void Run(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

bool FocusIsTextBox2() {
  TFq_GrBasic* focus = InputDevice2 ? InputDevice2->FFocusedObject : nullptr;
  return focus &&
         (dynamic_cast<TFq_Editor*>(focus) != nullptr || dynamic_cast<TFq_Memo*>(focus) != nullptr);
}

}  // namespace

TChatWindowLinks& ChatWindowLinks() {
  return Links();
}

void ResetChatWindowLinks() {
  Links() = TChatWindowLinks();
}

// The desktop window's events, handed to the form's handlers.
class TForm6::Events : public platform::WindowInputSink {
 public:
  explicit Events(TForm6& f) : form(f) {}
  void MouseDown(uint8_t b, uint8_t s, int32_t x, int32_t y) override {
    form.DXDraw2MouseDown(TMouseButton(b), s, x, y);
  }
  void MouseUp(uint8_t b, uint8_t s, int32_t x, int32_t y) override {
    form.DXDraw2MouseUp(TMouseButton(b), s, x, y);
  }
  void MouseMove(uint8_t s, int32_t x, int32_t y) override { form.DXDraw2MouseMove(s, x, y); }
  void Click() override { form.DXDraw2Click(); }
  void DblClick() override { form.DXDraw2DblClick(); }
  // The window takes no wheel and no key release, as the form has no
  // handler for them.
  void Wheel(bool, uint8_t, int32_t, int32_t) override {}
  // The key is this method's own copy, so a change made through FormKeyDown's reference parameter
  // ends here.
  void KeyDown(uint16_t key, uint8_t s) override { form.FormKeyDown(key, s); }
  void KeyUp(uint16_t, uint8_t) override {}
  void Char(uint8_t c) override { form.WMChar(c); }

  // The form owns this sink through events_, so the reference holds for the sink's whole life.
  TForm6& form;
};

// Defined here because the unique_ptr members need complete types, which the header only declares.
TForm6::TForm6() = default;

TForm6::~TForm6() {
  FormDestroy();
}

// --- Creation ---------------------------------------------------------------------------

void TForm6::FormCreate(std::unique_ptr<platform::SecondaryWindow> Window) {
  window_ = std::move(Window);
  // The created size counts the frame, so the drawing area starts at 456 by 430.
  Width = Height = kCreatedSize;
  FirstShow = true;
  // Sized once for the largest drawing area, so a resize never has to reallocate it.
  OwnBuffer.assign(size_t(kBufferWidth) * kBufferHeight, 0);
  if (!window_) return;
  events_ = std::make_unique<Events>(*this);
  window_->SetTitle(kTitle);
  // The window manager is told the limits; the resize handler still
  // clamps, as not every manager keeps to them.
  window_->SetMinSize(kMinWidth - kFrameWidth, kMinHeight - kFrameHeight);
  // The limits lose the frame as well: the drawing area may run from 202 by 186 to 792 by 666.
  window_->SetMaxSize(kMaxWidth - kFrameWidth, kMaxHeight - kFrameHeight);
  // Clamped before the cast, as a wider or negative value would wrap in 16 bits.
  DesktopWidth = uint16_t(std::clamp(window_->DesktopWidth(), 0, 65535));
  display_ = std::make_unique<platform::SecondaryDisplay>(*window_, Width - kFrameWidth,
                                                          Height - kFrameHeight);
  DXDraw2 = display_.get();
  ApplyBounds();
  platform::SecondaryWindowHandlers h;
  h.Input = events_.get();
  h.Close = [this] { FormClose(); };
  // FormResize works on Width and Height, so the new bounds must be read first.
  h.Resized = [this] {
    ReadBounds();
    FormResize();
  };
  h.Restore = [this] { DXDraw2RestoreSurface(); };
  h.ActiveChanged = [this](bool active) { Active = active; };
  // Set last, so that no event reaches the form before its display and bounds are in place.
  window_->SetHandlers(std::move(h));
}

// The order matters: the handlers go first because they point to this form and to events_, and the
// display goes before the window it was built on. DXDraw2 is cleared only when it points to the
// form's own display. A second call, such as the destructor's after an explicit one, finds nothing
// left to do.
void TForm6::FormDestroy() {
  if (window_) window_->SetHandlers({});
  if (display_ && DXDraw2 == display_.get()) DXDraw2 = nullptr;
  display_.reset();
  window_.reset();
  events_.reset();
  OwnBuffer.clear();
}

// --- Place and size --------------------------------------------------------------------

void TForm6::ReadBounds() {
  if (!window_) return;
  const platform::WindowBounds b = window_->Bounds();
  Left = b.Left;
  Top = b.Top;
  Width = b.Width + kFrameWidth;
  Height = b.Height + kFrameHeight;
}

void TForm6::ApplyBounds() {
  if (!window_) return;
  // A drawing area of zero or negative size is never asked for; one pixel is the least.
  window_->SetBounds(
      {Left, Top, std::max(Width - kFrameWidth, 1), std::max(Height - kFrameHeight, 1)});
}

void TForm6::SizeDrawingArea() {
  if (!DXDraw2) return;
  // Never beyond the frame buffer the pass draws into.
  const int32_t w = std::clamp(Width - kFrameWidth, 1, kBufferWidth);
  const int32_t h = std::clamp(Height - kFrameHeight, 1, kBufferHeight);
  if (DXDraw2->Width() != w || DXDraw2->Height() != h) DXDraw2->Resize(w, h);
}

void TForm6::LayoutLogs() {
  if (DetachedTalkMsgForm) DetachedTalkMsgForm->ApplyDisplayMode();
  if (DetachedWorldMsgForm) DetachedWorldMsgForm->ApplyDisplayMode();
  if (DetachedInputBar) DetachedInputBar->LayoutControls();
}

void TForm6::Show() {
  // Without a desktop window the chat stays in the game screen.
  if (!window_ && !DXDraw2) return;
  if (FirstShow) {
    if (window_) {
      const platform::WindowBounds main = window_->OwnerBounds();
      // With the game window at Left 100 and 1024 wide on a desktop of 1920, the chat starts at
      // 1124 and gets the remaining 796.
      Left = main.Left + main.Width;
      Height = main.Height;
      Top = main.Top;
      // The desktop right of the game window, wherever that window stands.
      Width = int32_t(DesktopWidth) - (main.Left + main.Width);
    }
    // Later calls keep the last place and size instead of moving the window beside the game again.
    FirstShow = false;
  }
  Visible = true;
  if (window_) {
    window_->Show();
    window_->Raise();
  }
  // With a game window at Left 0 and 1800 wide on a desktop of 1920, only 120 remain: Width rises
  // to 210, and Left then moves back to 1710.
  Height = std::max(Height, kMinHeight);
  Width = std::max(Width, kMinWidth);
  // Beside a game window that does not start at the desktop's left edge the
  // window would reach past the desktop's right edge: it moves left until
  // it is whole on the desktop.
  if (DesktopWidth > 0 && Left + Width > int32_t(DesktopWidth))
    Left = std::max(0, int32_t(DesktopWidth) - Width);
  ApplyBounds();
  // Read back because the window may report other bounds than those asked for, and the drawing
  // area must fit the real ones.
  ReadBounds();
  SizeDrawingArea();
  if (DetachedTalkMsgForm) DetachedTalkMsgForm->ApplyDisplayMode();
  if (DetachedInputBar) DetachedInputBar->LayoutControls();
}

void TForm6::Hide() {
  Visible = false;
  Active = false;
  if (window_) window_->Hide();
}

void TForm6::FormResize() {
  Run(ChatWindowLinks().HidePlayerPopup);
  const int32_t h = std::clamp(Height, kMinHeight, kMaxHeight);
  const int32_t w = std::clamp(Width, kMinWidth, kMaxWidth);
  // Bounds are set again only when the clamp changed something; doing it on every resize could
  // keep causing further resize events.
  if (h != Height || w != Width) {
    Height = h;
    Width = w;
    ApplyBounds();
  }
  SizeDrawingArea();
  if (DetachedTalkMsgForm) {
    DetachedTalkMsgForm->ApplyDisplayMode();
    if (TFq_FixedButton* b = DetachedTalkMsgForm->SeparateButton) {
      // The picture follows the main log's WorldSeparated flag, not the detached log's own;
      // without a main log it is btn_ZoomIn.
      b->PictureName = TalkMsgForm && TalkMsgForm->WorldSeparated ? "btn_ZoomOut" : "btn_ZoomIn";
      b->PictureIndex = -1;
    }
  }
  if (DetachedWorldMsgForm) DetachedWorldMsgForm->ApplyDisplayMode();
  if (DetachedInputBar) DetachedInputBar->LayoutControls();
  PresentFrame();
  if (DXDraw2 && Visible) DXDraw2->Flip();
}

// Nothing is hidden here: the request goes to the main input bar's toggle, and is dropped when
// there is no bar.
void TForm6::FormClose() {
  if (InputBar) InputBar->ToggleDetachedChat();
}

// Shows the own buffer (nothing draws into it, so after a resize the window
// is cleared until the next drawing pass) and empties it.
void TForm6::PresentFrame() {
  if (!Visible || !DXDraw2 || OwnBuffer.empty()) return;
  platform::SurfaceLock lock;
  if (!DXDraw2->LockBackSurface(lock)) return;
  const int32_t w = std::clamp(DXDraw2->Width(), 0, kBufferWidth);
  const int32_t h = std::clamp(DXDraw2->Height(), 0, kBufferHeight);
  // Rows lie packed at w pixels, hence the source pitch of w * 2 bytes. Both sizes were clamped to
  // the buffer's, so neither the copy nor the clearing below can run past its end.
  if (DXDraw2->BitCount() == 16) {
    platform::PresentRgb565(OwnBuffer.data(), w, h, w * 2, reinterpret_cast<uint16_t*>(lock.Bits),
                            lock.Width, lock.Height);
  } else {
    // The buffer holds 16-bit pixels, so at any other depth the surface is only blanked, row by
    // row over its full pitch.
    for (int32_t y = 0; y < lock.Height; ++y)
      std::memset(lock.Bits + size_t(y) * size_t(lock.Pitch), 0, size_t(lock.Pitch));
  }
  DXDraw2->UnlockBackSurface();
  std::fill_n(OwnBuffer.begin(), size_t(w) * size_t(h), uint16_t(0));
}

void TForm6::DXDraw2RestoreSurface() {
  if (!PicDB) return;
  // The picture surfaces are freed first, then text drawing is shut down and started again on
  // DXDraw2. Without PicDB the text step is skipped too.
  PicDB->FreeAllSurfaces();
  DoneTextDrawing();
  InitTextDrawing(DXDraw2);
}

// --- Keys -------------------------------------------------------------------------------

// Delete empties the chat logs unless it is typed into a text box: the
// window has one key path, so the text box test guards every Delete.
void TForm6::FormKeyDown(uint16_t& Key, TShiftState Shift) {
  const TChatWindowLinks& links = ChatWindowLinks();
  // The comparison is exact, so Alt together with another modifier does not count. Key '3' has
  // code 51 and gives phrase 3. The key is not used up: it still reaches InputDevice2 below.
  if (Shift == ssAlt && Key >= '1' && Key <= '5') Run(links.TypeQuickPhrase, int32_t(Key - '0'));
  if (Shift == ssCtrl && Key >= '1' && Key <= '8') {
    Run(links.UseActionSlot, int32_t(Key - '0'));
    Run(links.ClearSocialDrag);
  }
  if (Key == kVkDelete && InputDevice && InputDevice2 && !FocusIsTextBox2()) {
    if (TalkMsgForm) TalkMsgForm->ClearLines();
    if (DetachedTalkMsgForm) DetachedTalkMsgForm->ClearLines();
    // A Delete that emptied the logs must not reach the widgets too; one typed into a text box
    // skips this branch and goes on to it.
    return;
  }
  if (InputDevice2) InputDevice2->InputKeyDown(Key, Shift);
}

void TForm6::WMChar(uint8_t Char) {
  if (InputDevice2) InputDevice2->InputKeyChar(Char);
}

// --- Mouse ------------------------------------------------------------------------------

bool TForm6::ClickLine(TTalkMsgForm* Log, bool CastleWarStops, TMouseButton Button, int32_t X,
                       int32_t Y) {
  if (!Log || !Log->Visible || !Log->ChatList) return false;
  const TFq_CharMsg& list = *Log->ChatList;
  const int32_t line = list.CursorLine();
  // Without a valid line, or with sender 0, LineClicked stays false and the press goes on to the
  // widgets.
  if (line < 0 || size_t(line) >= list.LineSenders.size()) return false;
  const uint32_t sender = list.LineSenders[size_t(line)];
  if (sender == 0) return false;
  Log->LineClicked = true;
  const TChatWindowLinks& links = ChatWindowLinks();
  // LineClicked is already set, so during a castle war the press is still used up, only without
  // any effect.
  if (CastleWarStops && links.InCastleWar && links.InCastleWar()) return true;
  if (Button == mbRight) {
    // A right click on the player's own line is taken as well, but opens no popup.
    const bool own = LocalPlayer && LocalPlayerBase()->CharId == sender;
    if (!own) Run(links.OpenPlayerPopup, sender, X, Y);
  } else {
    if (DetachedInputBar) DetachedInputBar->SetWhisperTarget(sender);
    Run(links.HidePlayerPopup);
  }
  return true;
}

void TForm6::DXDraw2MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (MouseInfo2) {
    MouseInfo2->x = X;
    MouseInfo2->y = Y;
    MouseInfo2->Shift = Shift;
    MouseInfo2->ButtonDown = true;
    MouseInfo2->PressTime = double(GetTickCount());
  }
  // Cleared on each press, since the test further down must see only what this press hit.
  if (DetachedTalkMsgForm) DetachedTalkMsgForm->LineClicked = false;
  if (DetachedWorldMsgForm) DetachedWorldMsgForm->LineClicked = false;
  if (DetachedTalkMsgForm && DetachedTalkMsgForm->ChatList &&
      DetachedTalkMsgForm->ChatList->Visible &&
      !(DetachedInputBar && DetachedInputBar->ChannelMenuOpen())) {
    // A castle war holds back clicks in the talk log only; the world log still sets the whisper
    // target or opens the popup. Both logs depend on the talk log's list being visible and the
    // channel menu being closed.
    ClickLine(DetachedTalkMsgForm, true, Button, X, Y);
    ClickLine(DetachedWorldMsgForm, false, Button, X, Y);
  }
  if ((DetachedTalkMsgForm && DetachedTalkMsgForm->LineClicked) ||
      (DetachedWorldMsgForm && DetachedWorldMsgForm->LineClicked)) {
    return;
  }
  if (Button == mbLeft && DetachedInputBar) DetachedInputBar->EmoticonMouseDown(X, Y);
  if (InputDevice2) InputDevice2->InputMouseDown(Button, Shift, X, Y);
}

void TForm6::DXDraw2MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (MouseInfo2) {
    MouseInfo2->x = X;
    MouseInfo2->y = Y;
  }
  if (InputDevice2) InputDevice2->InputMouseMove(Shift, X, Y);
}

void TForm6::DXDraw2MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // Cleared before the device check, so the button cannot stay down when there is no InputDevice2.
  if (MouseInfo2) MouseInfo2->ButtonDown = false;
  if (!InputDevice2) return;
  InputDevice2->InputMouseUp(Button, Shift, X, Y);
  // On release the widgets come first and the emoticons second, the reverse of the order on a
  // press.
  if (Button == mbLeft && DetachedInputBar) DetachedInputBar->EmoticonMouseUp(X, Y);
  TFq_GrBasic* bar = DetachedInputBar;
  TFq_GrBasic* textBox = DetachedInputBar ? DetachedInputBar->TextBox : nullptr;
  // A release anywhere else hands the keys back to the detached bar.
  if (bar && InputDevice2->StopObject() != textBox) {
    InputDevice2->SetFocusObject(bar);
    InputDevice2->InputMouseUp(Button, Shift, X, Y);
  }
}

void TForm6::DXDraw2Click() {
  if (InputDevice2) InputDevice2->InputClick();
}

void TForm6::DXDraw2DblClick() {
  const TChatWindowLinks& links = ChatWindowLinks();
  // Asking also clears the flag, so ask once per double click: a second call would get false and
  // let the click through.
  if (links.TakeSkipDblClick && links.TakeSkipDblClick()) return;
  if (InputDevice2) InputDevice2->InputDblClick();
}
