#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TComImage;
class TFollowNpc;

// Extra training of one pet: an extra training item used on it, at most
// six a day and while it is not fatigued; the gains the server reports are
// told while the window is open. The extra training choice opens it.
class TOq_exTrainForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 260;
  static constexpr int32_t kHeight = 273;
  static constexpr uint16_t kItem = 34551;
  static constexpr uint16_t kStrongItem = 34552;
  static constexpr uint8_t kDailyMax = 6;
  static constexpr uint16_t kBonusSkill = 14048;

  TOq_exTrainForm();
  ~TOq_exTrainForm() override;

  uint8_t PetSlot = 0;
  uint8_t RememberedLevel = 0;
  uint32_t RememberedExp = 0;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* TrainButton = nullptr;
  TComImage* ItemIcon = nullptr;
  TComImage* DrinkIcon = nullptr;

  TFollowNpc* Pet() const;
  // 6 - the trainings taken today, never below 0.
  static int32_t TrainingsLeft(uint8_t Taken);
  // The bonus the player's skill 14048 gives: its level within its grades.
  static int32_t SkillBonus();
  // Training is over for today or the pet is fatigued.
  bool TrainingClosed() const;

  void Show() override;
  void Paint() override;
  void CloseClick();
  void TrainClick();
  void UseDrinkClick();

 private:
  void DrawStats();
  void DrawPetDetail();
  void TellGains();
};

// The extra training's help page.
class TOq_exTrainHelp : public TFq_FixedForm {
 public:
  TOq_exTrainHelp();
  ~TOq_exTrainHelp() override;
};

extern TOq_exTrainForm* ExTrainForm;
extern TOq_exTrainHelp* ExTrainHelp;
