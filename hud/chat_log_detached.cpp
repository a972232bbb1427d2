/*
 * Lays out and paints the two chat logs inside the detachable chat window: one log filling it, or
 * two stacked halves while world chat is separated. The deciding flag belongs to the main log and
 * is read through Separated(), so the detached logs keep no copy of it. ApplySeparation sets the
 * world log's visibility first and then lays out both logs, because ApplyDisplayMode reads that
 * visibility to choose between full and half height. Places are computed from the window's current
 * drawing area.
 */
#include <algorithm>

#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/chat_size_button.h"
#include "hud/chat_window.h"
#include "platform/display.h"

namespace {

// The input bar's band under the logs, and the logs' own margins.
constexpr int32_t kBarBand = 83;

void SetPictureOf(TFq_FixedButton& b, const std::string& name) {
  b.PictureName = name;
  b.PictureIndex = -1;
}

// The drawing area of the detached window (its creation size before it has
// a display).
void DrawingArea(int32_t& w, int32_t& h) {
  w = TForm6::kCreatedSize - TForm6::kFrameWidth;
  h = TForm6::kCreatedSize - TForm6::kFrameHeight;
  if (Form6 && Form6->DXDraw2) {
    w = Form6->DXDraw2->Width();
    h = Form6->DXDraw2->Height();
  }
}

// False while there is no main log, which keeps the detached world log hidden.
bool Separated() {
  return TalkMsgForm && TalkMsgForm->WorldSeparated;
}

}  // namespace

ThvTalkMsgForm::ThvTalkMsgForm() {
  ClassTag = "ThvTalkMsgForm";
  EscRole = TEscRole::Normal;
  Pictures = {"", "", ""};
  const int32_t windowHeight = Form6 ? Form6->Height : TForm6::kCreatedSize;
  SetPosition(0, windowHeight - 496);
  SetSize(444, 471);
  SetBorders(66, 38, 90, 36);
  SetWindowPicture("Panel_TalkForm_2");

  ChatList->Detached = true;
  ChatList->NoHit = false;
  ChatList->TopAligned = false;
  ChatList->ShowHint = true;

  UpButton->SetPicture("Btn_ArrowUp_1_1", Width - 26, 23, 11, 13, true, 0, 0, 11, 13);
  DownButton->PictureName = "Btn_ArrowDn_1_1";
  ScrollBar->Width = 13;
  ScrollBar->SetFillPicture("Rail_H4", 0, 15, 13, 1);
  ScrollBar->SetThumbPicture("bar_H4_1", 0, 0, 13, 16);
  ScrollBar->SetThumbMargins(7, 13);
  LockButton->SetHint("Chatbox");
  LockButton->ShowHint = true;
  SeparateButton->SetPosition(10, 5);
  // The main log's toggle runs first, since ApplySeparation reads its flag. The cast is needed
  // because the global has the base type, and it yields null when that window is missing.
  SeparateButton->OnLeftUp = [] {
    if (TalkMsgForm) TalkMsgForm->ToggleSeparateWorld();
    if (auto* self = dynamic_cast<ThvTalkMsgForm*>(DetachedTalkMsgForm)) self->ApplySeparation();
  };
  // No mode switch and no resize handle in the detached window.
  for (TFq_GrBasic* c :
       {static_cast<TFq_GrBasic*>(ModeButton), static_cast<TFq_GrBasic*>(ResizeHandle)}) {
    c->PictureName.clear();
    c->PictureIndex = -1;
    c->Visible = false;
  }
  DisplayMode = 1;
  Visible = false;
}

// THv_WorldMsgForm inherits this destructor, so both globals are compared.
ThvTalkMsgForm::~ThvTalkMsgForm() {
  if (DetachedTalkMsgForm == this) DetachedTalkMsgForm = nullptr;
  if (DetachedWorldMsgForm == this) DetachedWorldMsgForm = nullptr;
}

// An AreaHeight of 483 gives half = 200. The world log then takes 0 to 200 and the chat log 200 to
// 400, each with a list 160 high; alone, the chat log is 400 high with a list of 360.
void ThvTalkMsgForm::LayoutIn(int32_t AreaWidth, int32_t AreaHeight, bool WorldShown) {
  const int32_t half = (AreaHeight - kBarBand) / 2;
  Left = 0;
  Width = AreaWidth;
  if (IsWorldLog()) {
    Top = 0;
    Height = half;
    ChatList->SetBounds(36, 14, Width - 62, AreaHeight - 123 - Height);
  } else if (WorldShown) {
    Height = half;
    Top = Height;
    ChatList->SetBounds(36, 14, Width - 62, half - 40);
  } else {
    Top = 0;
    Height = AreaHeight - kBarBand;
    ChatList->SetBounds(36, 14, Width - 62, AreaHeight - 123);
  }
  UpButton->Left = DownButton->Left = Width - 26;
  ScrollBar->Left = Width - 27;
  ScrollBar->Top = 37;
  // The column is stacked downwards, each part placed from the one before, so the track height
  // must be set before the bar's height is read.
  ScrollBar->SetTrackHeight(Height - 52);
  DownButton->Top = ScrollBar->Top + ScrollBar->Height;
  LockButton->Left = 12;
  LockButton->Top = DownButton->Top + DownButton->Height;
  // Forced on so that the toggle starts from the same state whatever the lock was before.
  Locked = true;
  ToggleLock();
}

void ThvTalkMsgForm::ApplyDisplayMode() {
  int32_t w = 0;
  int32_t h = 0;
  DrawingArea(w, h);
  const bool world = DetachedWorldMsgForm && DetachedWorldMsgForm->Visible;
  LayoutIn(w, h, world);
}

void ThvTalkMsgForm::ApplySeparation() {
  if (DetachedWorldMsgForm) DetachedWorldMsgForm->Visible = Separated();
  ApplyDisplayMode();
  if (DetachedWorldMsgForm) DetachedWorldMsgForm->ApplyDisplayMode();
  SetPictureOf(*SeparateButton, Separated() ? "btn_ZoomIn" : "btn_ZoomOut");
}

void ThvTalkMsgForm::Show() {
  ApplySeparation();
  TFq_Form::Show();
}

void ThvTalkMsgForm::Paint() {
  TFq_Form::Paint();
}

void ThvTalkMsgForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Goes straight to the form's painting: FramePaintTree would move the buttons to the main log's
  // places.
  TFq_Form::PaintTree(Device);
  const int32_t windowHeight = Form6 ? Form6->Height : TForm6::kCreatedSize;
  // A Width of 457 lets 50 bytes show and wraps at 420 pixels.
  DrawTickerAt(20, windowHeight - 142, (Width - 57) / 8, Width - 37);
}

// The detached logs stay where their window puts them.
void ThvTalkMsgForm::MouseMove(TShiftState, int32_t, int32_t) {}

THv_WorldMsgForm::THv_WorldMsgForm() {
  ClassTag = "THv_WorldMsgForm";
  SeparateButton->Visible = false;
  ChatList->ShowHint = false;
}

void THv_WorldMsgForm::ApplyDisplayMode() {
  int32_t w = 0;
  int32_t h = 0;
  DrawingArea(w, h);
  LayoutIn(w, h, true);
}

void THv_WorldMsgForm::PaintTree(TFq_HInputDevice& Device) {
  // Set before the call below, which returns at once for a hidden log.
  Visible = DetachedTalkMsgForm && DetachedTalkMsgForm->Visible && Separated();
  ThvTalkMsgForm::PaintTree(Device);
}
