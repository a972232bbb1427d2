/*
 * Runs two kinds of choice dialogue on top of TFq_TalkMsgFormPlus: a centred box that draws its
 * own frame from picture strips, and one near the bottom edge that has a hook draw the dialogue
 * actors. Both start from SetUpChoiceBox and work out their place again in Paint, from the current
 * screen size. Show and Hide run the base step first and then take the world interface away or
 * bring it back. CheckClick hands a press to RemindToChoose, which shows a timed notice when the
 * press missed.
 */
#include "gui/boxes/choice_msg_box.h"

#include "graphics/pic_db.h"
#include "gui/boxes/box_links.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

THv_TalkMsgFormPlus* ChoiceMsgBox = nullptr;
THv_TalkMsgFormPlus_2* ChoiceMsgBox2 = nullptr;
THv_TalkMsgFormPlus_2* ChoiceMsgBox3 = nullptr;

namespace {

constexpr int32_t kBoxW = 700;
constexpr int32_t kBoxH = 169;
constexpr uint8_t kInnerAlpha = 100;

void SetUpChoiceBox(TFq_TalkMsgFormPlus& Box, int32_t Top) {
  Box.Visible = false;
  Box.Left = 50;
  Box.Top = Top;
  Box.Width = kBoxW;
  Box.Height = kBoxH;
  Box.ChoiceList->SetAllColors(0xFFFF);
  Box.ChoiceList->IsChoiceList = true;
}

// The world's interface goes while a choice box is up.
void HideInterface() {
  if (BoxesMayTouchInterface()) ShowWorldInterface(false, true, true);
}

// ... and comes back, unless the story box still holds the screen.
void RestoreInterface() {
  // The story box is looked at first: while it is shown, closing a choice box leaves the interface
  // hidden and the mini game hook is not asked.
  if (StoryMsgBox && StoryMsgBox->Shown) return;
  if (BoxesMayTouchInterface() && !links::Ask(BoxLinks().MiniGameRunning, false))
    ShowWorldInterface(true, true, true);
}

// One horizontal strip of a frame picture: source rows From..To.
void Strip(int32_t Pic, bool Inner, int32_t X, int32_t Y, int32_t From, int32_t To) {
  // To is the last row drawn, while Rect takes the row after it: 0 to 39 copies 40 rows.
  const TRect src = Rect(0, From, kBoxW, To + 1);
  if (Inner) {
    PicDB->DrawAlphaRect(Pic, X, Y, kInnerAlpha, src);
  } else {
    PicDB->DrawRectToBuffer(Pic, X, Y, src, FrameBuffer);
  }
}

}  // namespace

void RemindToChoose(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y) {
  // The 64-bit sides keep L + W from overflowing; the right and bottom edges themselves count as
  // outside.
  const auto inside = [X, Y](int64_t L, int64_t T, int64_t W, int64_t H) {
    return X >= L && Y >= T && X < L + W && Y < T + H;
  };
  const TPoint list = Box.ChoicePanel->AbsolutePos();
  if (inside(list.X, list.Y, int64_t(Box.ChoiceList->Width) + 2 * int64_t(Box.ScrollBar->Width),
             Box.ChoiceList->Height))
    return;
  const TPoint close = Box.CloseButton->AbsolutePos();
  if (inside(close.X, close.Y, 67, 25)) return;
  if (TimedMsgBox) TimedMsgBox->ShowMessage("Choose ", 2000, false, false);
}

// --- THv_TalkMsgFormPlus --------------------------------------------------------

THv_TalkMsgFormPlus::THv_TalkMsgFormPlus() {
  // On an 800 x 600 screen Paint arrives at the same place: (800 - 700) / 2 = 50 and (600 - 169) /
  // 2 = 215.
  SetUpChoiceBox(*this, 215);
}

void THv_TalkMsgFormPlus::Paint() {
  Width = kBoxW;
  Height = kBoxH;
  Left = (ScreenWidth - kBoxW) / 2;
  Top = (ScreenHeight - kBoxH) / 2;
  // No picture: the panel draws no frame of its own.
  SetPicture("", Left, Top, kBoxW, kBoxH, false, 0, 0, 0, 0);
  TFq_TalkMsgFormPlus::Paint();
}

void THv_TalkMsgFormPlus::Update() {
  if (!Visible) return;
  TFq_TalkMsgFormPlus::Update();
  if (!Opened || !PicDB) return;
  // An index of -1 is looked up again on the next pass; DrawFrames leaves that picture out until
  // it is found.
  if (FramePic == -1) FramePic = PicDB->IndexOfName("Form_AvgFrame");
  if (OuterFramePic == -1) OuterFramePic = PicDB->IndexOfName("Form_AvgOutFrame");
  DrawFrames();
}

void THv_TalkMsgFormPlus::DrawFrames() {
  const int32_t lines = int32_t(Lines.size());
  // The inner frame goes first, so the outer one is drawn over it.
  for (const bool inner : {true, false}) {
    const int32_t pic = inner ? FramePic : OuterFramePic;
    if (pic == -1) continue;
    Strip(pic, inner, Left, Top - 10, 0, 39);
    // The strips have to join without gaps: four of 25 rows fill 245 to 344, nine rows follow to
    // 353, and then comes one of 17 rows for each text line. With three lines the bottom piece
    // starts at 354 + 51 = 405.
    for (const int32_t y : {245, 270, 295, 320})
      Strip(pic, inner, Left, y, 100, 124);
    Strip(pic, inner, Left, 345, 100, 108);
    for (int32_t i = 0; i < lines; ++i)
      Strip(pic, inner, Left, 354 + 17 * i, 100, 116);
    Strip(pic, inner, inner ? Left : Left + 4, 354 + 17 * lines, 152, 205);
  }
}

void THv_TalkMsgFormPlus::PaintTree(TFq_HInputDevice& Device) {
  TFq_panel::PaintTree(Device);
}

void THv_TalkMsgFormPlus::Show() {
  TFq_TalkMsgFormPlus::Show();
  HideInterface();
}

void THv_TalkMsgFormPlus::Hide() {
  TFq_TalkMsgFormPlus::Hide();
  RestoreInterface();
}

void THv_TalkMsgFormPlus::CheckClick(int32_t X, int32_t Y) {
  RemindToChoose(*this, X, Y);
}

// --- THv_TalkMsgFormPlus_2 ------------------------------------------------------

THv_TalkMsgFormPlus_2::THv_TalkMsgFormPlus_2() {
  SetUpChoiceBox(*this, 410);
  XOffset = 0;
}

void THv_TalkMsgFormPlus_2::Paint() {
  Width = kBoxW;
  Height = kBoxH;
  SetPicture("", Left, Top, kBoxW, kBoxH, false, 0, 0, 0, 0);
  Left = (ScreenWidth - kBoxW) / 2;
  // 190 leaves 21 pixels below the 169-pixel box; a 600-pixel screen gives 410, the constructor's
  // value.
  Top = ScreenHeight - 190;
  TFq_TalkMsgFormPlus::Paint();
}

void THv_TalkMsgFormPlus_2::Update() {
  TFq_TalkMsgFormPlus::Update();
  if (Visible && Opened) links::Call(BoxLinks().DrawDialogueActors, Left, Top, false);
}

void THv_TalkMsgFormPlus_2::PaintTree(TFq_HInputDevice& Device) {
  // Answered only through the choice list.
  OkButton->Visible = false;
  CancelButton->Visible = false;
  CloseButton->Visible = false;
  TFq_panel::PaintTree(Device);
}

void THv_TalkMsgFormPlus_2::Show() {
  TFq_TalkMsgFormPlus::Show();
  HideInterface();
}

void THv_TalkMsgFormPlus_2::Hide() {
  TFq_TalkMsgFormPlus::Hide();
  RestoreInterface();
}

bool THv_TalkMsgFormPlus_2::HitTest(int32_t X, int32_t Y) {
  if (ChoiceMode) return TFq_TalkMsgFormPlus::HitTest(X, Y);
  const TPoint at = AbsolutePos();
  return X >= at.X && Y >= at.Y && X < at.X + Width && Y < at.Y + Height;
}

void THv_TalkMsgFormPlus_2::CheckClick(int32_t X, int32_t Y) {
  if (ChoiceMode) RemindToChoose(*this, X, Y);
}
