#pragma once
#include <cstdint>

#include "gui/boxes/talk_msg_form.h"

// NPC choice dialogue: a 700 x 169 strip in the middle of the screen, drawn
// over the translucent "Form_AvgFrame" and its outer frame.
class THv_TalkMsgFormPlus : public TFq_TalkMsgFormPlus {
 public:
  THv_TalkMsgFormPlus();

  int32_t FramePic = -1;  // "Form_AvgFrame", looked up once
  int32_t OuterFramePic = -1;

  void Paint() override;
  void Update() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Show() override;
  void Hide() override;

  // A press outside the choices and the Close button reminds the player to
  // choose (a timed notice).
  void CheckClick(int32_t X, int32_t Y);

 protected:
  void DrawFrames();
};

// Choice dialogue at the bottom of the screen, answered only through its
// choice list.
class THv_TalkMsgFormPlus_2 : public TFq_TalkMsgFormPlus {
 public:
  THv_TalkMsgFormPlus_2();

  int32_t FramePic = -1;  // looked up nowhere: the box draws no frame
  int32_t OuterFramePic = -1;
  int32_t XOffset = 0;  // added to the x of the text lines

  void Paint() override;
  void Update() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Show() override;
  void Hide() override;

  // A plain message (no choice asked) takes a press on its strip, which
  // closes it as in the other boxes; while choices wait only the list and
  // the Close button answer.
  bool HitTest(int32_t X, int32_t Y) override;
  // The reminder only while choices wait.
  void CheckClick(int32_t X, int32_t Y);
};

extern THv_TalkMsgFormPlus* ChoiceMsgBox;
extern THv_TalkMsgFormPlus_2* ChoiceMsgBox2;
extern THv_TalkMsgFormPlus_2* ChoiceMsgBox3;

// The notice both choice boxes give for a press beside the choices, when
// (X, Y) lies outside Box's choice area and Close button.
void RemindToChoose(const TFq_TalkMsgFormPlus& Box, int32_t X, int32_t Y);
