/*
 * Draws two dialogue boxes on TFq_TalkMsgFormPlus: one lays a translucent frame under the text,
 * the other adds a countdown number on top. Some adjustments apply just to the instance held in
 * the matching global.
 */
#include "gui/boxes/frame_msg_box.h"

#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/box_links.h"
#include "gui/components/button.h"
#include "platform/bytes.h"
#include "platform/hook_calls.h"

TKz_TalkMsgFormPlus_1* PortraitMsgBox = nullptr;
TKz_TalkMsgFormPlus_2* QuizMsgBox = nullptr;

TKz_TalkMsgFormPlus_1::TKz_TalkMsgFormPlus_1() {
  FramePic = -1;
}

void TKz_TalkMsgFormPlus_1::Paint() {
  if (!Visible) return;
  if (FramePic == -1 && PicDB) FramePic = PicDB->IndexOfName("Form_AvgFrame");
  if (FramePic != -1 && PicDB) {
    const TPoint p = AbsolutePos();
    PicDB->DrawAlpha(FramePic, p.X, p.Y, links::Ask(BoxLinks().DialogueAlpha, uint8_t(255)));
  }
  TFq_TalkMsgFormPlus::Paint();
  // Hidden after the base Paint, so this setting is the last of the pass.
  if (this == PortraitMsgBox) CloseButton->Visible = false;
}

void TKz_TalkMsgFormPlus_2::Show() {
  TFq_TalkMsgFormPlus::Show();
  // Showing clears the old number, so a countdown has to be set after Show.
  Countdown = -1;
  if (this == QuizMsgBox) {
    FinalTop = 10;
    FinalHeight -= 11;
  }
}

void TKz_TalkMsgFormPlus_2::Paint() {
  TFq_TalkMsgFormPlus::Paint();
  if (Visible && Countdown >= 0) {
    DrawNumberByName(platform::ClampCoord(int64_t(AbsolutePos().X) + Width / 2),
                     platform::ClampCoord(int64_t(FinalHeight) - 33), Countdown, "Num_White5_1", 3,
                     true, true);
  }
  if (this == QuizMsgBox) CloseButton->Visible = false;
}
