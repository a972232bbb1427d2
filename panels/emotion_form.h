#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}

// Six emotion values of one of the local player's companions as bars out of
// 100, with arrows to step through the companions among the pet slots. It
// reads what the client holds and sends nothing. Opened by the status
// window's emotion button.
class TEmotionForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 222, kHeight = 231;
  TEmotionForm();

  uint32_t NpcId = 0;  // 0: none
  int32_t Slot = 0;    // its pet slot 1..10

  TFq_FixedButton* CloseTopButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;

  void ShowFor(uint32_t Npc);
  void PrevCompanion();
  void NextCompanion();
  void Paint() override;

  // The value of row 1..6 as drawn, and whether the row is drawn at all.
  bool RowShown(int32_t Row) const;
  int32_t RowValue(int32_t Row) const;

 private:
  // A pet slot whose NPC a companion or a special NPC is.
  bool Steppable(int32_t PetSlot) const;
  void Take(int32_t PetSlot);
};

extern TEmotionForm* EmotionForm;

void RegisterWindowClasses_emotion(registration::WindowRegistry& Factories);
