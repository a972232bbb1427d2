#pragma once
#include <cstdint>

#include "gui/boxes/talk_msg_form.h"

// Dialogue drawn over the translucent frame "Form_AvgFrame".
class TKz_TalkMsgFormPlus_1 : public TFq_TalkMsgFormPlus {
 public:
  TKz_TalkMsgFormPlus_1();

  int32_t FramePic = -1;  // looked up on first use

  void Paint() override;
};

// The quiz game's question box with a countdown number.
class TKz_TalkMsgFormPlus_2 : public TFq_TalkMsgFormPlus {
 public:
  int32_t Countdown = 0;  // -1: none; the quiz game sets it

  void Paint() override;
  void Show() override;
};

extern TKz_TalkMsgFormPlus_1* PortraitMsgBox;
extern TKz_TalkMsgFormPlus_2* QuizMsgBox;
