/*
 * Places, moves, paints, loads and saves the main log and the world log as a stacked pair, the
 * world log on top. A drag or a resize begins in one log and is carried to the other by writing
 * its fields directly, after a check that the partner exists and is not the same window. Painting
 * then recomputes each frame what depends on both logs, such as the separation button's place and
 * the world log's visibility. Loading begins at the main log and passes to the world log last.
 */
#include <algorithm>

#include "actors/base_player.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_copy_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_size_button.h"
#include "hud/chat_window.h"
#include "hud/talk_settings.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {

constexpr int32_t kBottomBand = 25;
constexpr uint32_t kBackFill = 0xA38348;

// While this holds, the main pair draws no background, ticker or separation button.
bool DetachedShown() {
  return Form6 && Form6->Visible;
}

// Without a local player the layouts are read and written under id 0.
uint32_t PlayerId() {
  return LocalPlayer ? LocalPlayerBase()->CharId : 0;
}

// Values the windows cannot hold count as a rejected file; places are kept
// within what a screen can show.
bool Usable(const TalkLayout& l) {
  const auto inRange = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; };
  constexpr int32_t kFar = 32767;
  // The bounds of 255 and 2 let ApplyLayout and the loaders narrow these fields to uint8_t without
  // loss; a 256 would otherwise turn into 0. WorldMsg is left out because only zero or nonzero
  // matters there.
  return inRange(l.FormMode, 0, 255) && inRange(l.BackGroundNo, 0, 2) &&
         inRange(l.MsgChannel, 0, 255) && inRange(l.FormPositionX, -kFar, kFar) &&
         inRange(l.FormPositionY, -kFar, kFar) && inRange(l.FormSizeW, 0, kFar) &&
         inRange(l.FormSizeH, 0, kFar) && inRange(l.ReSizeX, -kFar, kFar) &&
         inRange(l.ReSizeY, -kFar, kFar);
}

}  // namespace

// --- Layout ---------------------------------------------------------------------------------

void TTalkMsgForm::LayoutControls() {
  links::Call(ChatLinks().HidePlayerPopup);
  ScrollBar->SetTrackHeight(Height - 47);
  ChatList->SetBounds(40, 14, Width - 50, Height - 40);
  ModeButton->Top = Height - ModeButton->Height;
  DownButton->Top = Height - 1 - DownButton->Height;
  // Starting from locked makes the toggle give the same result after each layout, whatever the
  // lock was before.
  Locked = true;
  ToggleLock();
}

void TTalkMsgForm::AlignWorldLog() {
  if (!WorldMsgForm || WorldMsgForm == this) return;
  TWorldMsgForm& world = *WorldMsgForm;
  world.Left = Left;
  world.Width = Width;
  world.ResizeHandle->Left = ResizeHandle->Left;
  // The main log is the fixed one here and the world log keeps its own height: a main Top of 500
  // and a world Height of 120 put the world log at 380.
  world.Top = Top - world.Height;
  world.LayoutControls();
}

void TWorldMsgForm::AlignMainLog() {
  if (!TalkMsgForm || TalkMsgForm == this) return;
  TTalkMsgForm& main = *TalkMsgForm;
  main.Left = Left;
  main.Width = Width;
  // The reverse of AlignWorldLog: the world log stays and the main log moves below its lower edge.
  main.Top = Top + Height;
  main.LayoutControls();
  main.ResizeHandle->Left = ResizeHandle->Left;
}

// --- Moving the pair ---------------------------------------------------------------------------

void TTalkMsgForm::MoveByMouse(int32_t X, int32_t Y) {
  if (!Grabbed) {
    if (TalkCopyForm && TalkCopyForm->Visible) TalkCopyForm->Hide();
    return;
  }
  links::Call(ChatLinks().HidePlayerPopup);
  const int32_t screenW = int32_t(ScreenWidth);
  const int32_t screenH = int32_t(ScreenHeight);
  Left = X - GrabX;
  Top = Y - GrabY;
  if (!Docked) {
    // An undocked log is limited only vertically. A Top of 7 snaps to 0, and on a screen 768 high
    // a bottom edge past 746 is set to 750.
    if (Top < 10) Top = 0;
    if (Bottom() > screenH - 22) Top = screenH - 18 - Height;
  } else {
    // A docked log may hang below the screen as long as its top border stays visible: with a
    // height of 768 and a BorderTop of 20, a Top past 723 becomes 727. The right edge is tested
    // last, so it wins over the left one when the log is wider than the screen.
    if (Top > screenH - kBottomBand - BorderTop) Top = screenH - 21 - BorderTop;
    if (Left <= 0) Left = -9;
    if (Right() > screenW) Left = screenW - Width;
  }
}

void TTalkMsgForm::MouseMove(TShiftState, int32_t X, int32_t Y) {
  MoveByMouse(X, Y);
  if (!WorldMsgForm || WorldMsgForm == this) return;
  TWorldMsgForm& world = *WorldMsgForm;
  world.Left = Left;
  world.Top = Top - world.Height;
  // The main log may be dragged below the band, but the world log stops where it would stand if
  // the main log ended there. With a height of 768, a main Height of 200 and a world Height of
  // 100, that is 743 - 200 - 100 = 443.
  if (Bottom() > int32_t(ScreenHeight) - kBottomBand)
    world.Top = int32_t(ScreenHeight) - kBottomBand - Height - world.Height;
}

void TWorldMsgForm::MouseMove(TShiftState, int32_t X, int32_t Y) {
  MoveByMouse(X, Y);
  if (!TalkMsgForm || TalkMsgForm == this) return;
  TTalkMsgForm& main = *TalkMsgForm;
  main.Left = Left;
  main.Top = Top + Height;
  // The main log stops at the band even if the world log is dragged lower. The world log's next
  // PaintTree finds the main log at the band, its >= also taking the exact fit, and lifts the
  // world log back above it.
  if (main.Bottom() > int32_t(ScreenHeight) - kBottomBand)
    main.Top = int32_t(ScreenHeight) - kBottomBand - main.Height;
}

// --- Every frame -------------------------------------------------------------------------------

void TTalkMsgForm::FramePaintTree(TFq_HInputDevice& Device) {
  // A world log at the very top of the screen holds its place, so the main log is put below it.
  if (!IsWorldLog() && WorldMsgForm && WorldMsgForm->Top == 0) Top = WorldMsgForm->Height;
  if (!Visible) return;
  const bool detached = DetachedShown();
  if (!IsWorldLog()) {
    // The button sits just above the top-most visible log.
    SeparateButton->Visible = !detached;
    // The button's place is relative to this log, so a negative Top lies above it. A world log 120
    // high with its scroll bar shown gives -137.
    SeparateButton->Left = 0;
    const bool world = WorldMsgForm && WorldMsgForm->Visible;
    if (world && WorldMsgForm->ScrollBar->Visible) {
      SeparateButton->Top = -WorldMsgForm->Height - 17;
    } else if (world) {
      SeparateButton->Top = -29;
    } else if (ScrollBar->Visible) {
      SeparateButton->Top = -17;
    } else {
      SeparateButton->Top = ModeButton->Top - 17;
    }
  }
  TFq_Form::PaintTree(Device);
  // A handle pushed off the screen comes back where the player can reach it.
  if (TFq_SizeBtn& handle = *ResizeHandle;
      handle.Left < 0 || int64_t(handle.Left) + handle.Width > int64_t(ScreenWidth)) {
    // The test above adds in 64 bits so that a large Left cannot overflow and pass as on screen.
    // On a screen 1024 wide the handle returns to 1000.
    handle.Left = int32_t(ScreenWidth) - 24;
    handle.ApplyResize();
  }
  UpButton->Left = DownButton->Left = 2;
  ScrollBar->Left = 1;
  if (DisplayMode <= 1) {
    ModeButton->Left = 16;
  } else if (DisplayMode <= 3) {
    ModeButton->Left = 0;
  }
  if (!detached) DrawTicker();
}

void TTalkMsgForm::PaintTree(TFq_HInputDevice& Device) {
  FramePaintTree(Device);
}

void TWorldMsgForm::PaintTree(TFq_HInputDevice& Device) {
  // Recomputed each frame from the main log, and before FramePaintTree, which returns early for a
  // hidden log.
  Visible = TalkMsgForm && TalkMsgForm->Visible && TalkMsgForm->WorldSeparated;
  if (TalkMsgForm && TalkMsgForm->Bottom() >= int32_t(ScreenHeight) - kBottomBand)
    Top = int32_t(ScreenHeight) - kBottomBand - TalkMsgForm->Height - Height;
  FramePaintTree(Device);
}

void TTalkMsgForm::Paint() {
  if (DetachedShown()) return;
  // An alpha of 0 would leave the frame as it is.
  const int32_t alpha = std::max(int32_t(PanelAlpha) - 50, 0);
  // A PanelAlpha of 200 fills with 150; at 50 or below the fill is skipped.
  if (DisplayMode == 0 && alpha > 0 && FrameBuffer) {
    // The row length is ScreenWidth * 2 because a 16-bit pixel takes two bytes.
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, Left + 10,
                   Top + 4, Width - 15, Height - 5, ColorToARGB(uint8_t(alpha), kBackFill));
  }
  TFq_Form::Paint();
}

// --- The layout in the settings files ------------------------------------------------------------

void TTalkMsgForm::ApplyLayout(const TalkLayout& Layout) {
  DisplayMode = uint8_t(Layout.FormMode);
  Left = Layout.FormPositionX;
  Top = Layout.FormPositionY;
  Width = Layout.FormSizeW;
  Height = Layout.FormSizeH;
  BackgroundNo = uint8_t(Layout.BackGroundNo);
  ResizeHandle->Left = Layout.ReSizeX;
  ResizeHandle->Top = Layout.ReSizeY;
}

TalkLayout TTalkMsgForm::CurrentLayout() const {
  TalkLayout l;
  l.FormMode = DisplayMode;
  l.FormPositionX = Left;
  l.FormPositionY = Top;
  l.FormSizeW = Width;
  l.FormSizeH = Height;
  l.BackGroundNo = BackgroundNo;
  l.MsgChannel = InputBar ? InputBar->Channel : uint8_t(2);
  l.ReSizeX = ResizeHandle->Left;
  l.ReSizeY = ResizeHandle->Top;
  l.WorldMsg = WorldSeparated ? 1 : 0;
  return l;
}

void TTalkMsgForm::LoadChatSettings() {
  const TChatLinks& services = ChatLinks();
  links::Call(services.SendLayoutRequest);
  TalkLayout layout;
  // One bad value rejects the whole layout, so saved and default values are not mixed.
  if (!ReadTalkLayout(PlayerId(), false, layout) || !Usable(layout)) layout = TalkLayout();
  ApplyLayout(layout);
  WorldSeparated = layout.WorldMsg != 0;
  // The channel always starts on local chat.
  if (InputBar) InputBar->Channel = 2;
  ResizeHandle->Dragging = true;
  ResizeHandle->ApplyResize();
  ApplyDisplayMode();
  if (InputBar) InputBar->SetChannelButton(2);
  // Comes last because, without a usable layout of its own, the world log copies this log's mode,
  // place and size, which must be final by then.
  if (WorldMsgForm && WorldMsgForm != this) WorldMsgForm->LoadChatSettings();
}

void TTalkMsgForm::SaveChatSettings() {
  WriteTalkLayout(PlayerId(), false, CurrentLayout());
}

void TWorldMsgForm::LoadChatSettings() {
  TalkLayout layout;
  if (ReadTalkLayout(PlayerId(), true, layout) && Usable(layout)) {
    ApplyLayout(layout);
    if (InputBar) InputBar->Channel = uint8_t(layout.MsgChannel);
  } else {
    // Without its own file the world log takes the main log's place above it.
    layout = TalkLayout();
    // Handle place and channel stay at their defaults, as they are not copied. The main log's
    // height serves both as the size and as the distance above it: Top 500 and Height 200 give a
    // world log from 300 to 500.
    if (TalkMsgForm && TalkMsgForm != this) {
      layout.FormMode = TalkMsgForm->DisplayMode;
      layout.FormPositionX = TalkMsgForm->Left;
      layout.FormSizeW = TalkMsgForm->Width;
      layout.FormSizeH = TalkMsgForm->Height;
      layout.BackGroundNo = TalkMsgForm->BackgroundNo;
      layout.FormPositionY = TalkMsgForm->Top - TalkMsgForm->Height;
    }
    ApplyLayout(layout);
  }
  ResizeHandle->Dragging = true;
  ResizeHandle->ApplyResize();
  ApplyDisplayMode();
  LayoutControls();
}

void TWorldMsgForm::SaveChatSettings() {
  WriteTalkLayout(PlayerId(), true, CurrentLayout());
}

void SaveChatLogs() {
  if (TalkMsgForm) TalkMsgForm->SaveChatSettings();
  if (WorldMsgForm) WorldMsgForm->SaveChatSettings();
}
