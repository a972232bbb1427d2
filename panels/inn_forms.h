#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_Memo;

// The inn's rest question: the window is never drawn; the shared
// confirmation box asks and calls its two answers. The price is the one
// the last quote left in InnRest.
class TINNAskForm : public TFq_Form {
 public:
  TINNAskForm();
  ~TINNAskForm() override;
  int32_t Price() const;
  void AnswerYes();
  void AnswerNo();
};

// The inn's answer window and the rest sequence it runs, one step a frame:
// darkening, the rest tune for five seconds, brightening, the old music.
class TINNAnsForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 154;
  static constexpr uint16_t kRestSeconds = 5;

  TINNAnsForm();
  ~TINNAnsForm() override;

  TFq_Memo* Memo = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  // 0 idle or waiting, 1 start requested, 2 darkening done, 3 finish requested.
  uint8_t RestState = 0;
  bool Resting = false;
  uint16_t RestWait = 0;   // seconds; 0 no wait running
  uint32_t RestStart = 0;  // tick count of the wait's start
  std::string SavedMusic;

  // Reply 31/10: the rest is granted.
  void StartRestEffect();
  void StepRest();
  // The frame's step: StepRest, then a resting player waits in state 0
  // unless the finish is due.
  void FrameStep();
  void EndDarkening() { RestState = 2; }
  void CloseClick();
  void Paint() override;
};

extern TINNAskForm* INNAskForm;
extern TINNAnsForm* INNAnsForm;
