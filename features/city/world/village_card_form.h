#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The city card window: the face of the card chosen in the bag, with Use,
// which turns the strategic map into the card's target picker, and Close.
class TVillageCardForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 211;
  static constexpr int32_t kHeight = 328;

  TVillageCardForm();
  ~TVillageCardForm() override;

  uint8_t ChosenSlot = 0;
  int32_t FacePicture = -1;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* UseButton = nullptr;

  // The bag's use of a city card in the slot.
  void UseCard(uint8_t Slot);
  void CloseClick();
  void UseClick();
  void Hide() override;
  void Paint() override;
};

extern TVillageCardForm* VillageCardForm;

void RegisterWindowClasses_villageCard(registration::WindowRegistry& Factories);
