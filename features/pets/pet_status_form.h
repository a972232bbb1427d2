#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The rest, follow and ride buttons of one pet, beside its row of the
// partner window. SetPetState is also how other features take the player
// off a ridden pet: they set the pet and call it with state 0.
class Pv_PetStatusForm : public TFq_Form {
 public:
  static constexpr const char* kTrainingText = "Training now, can't replace";

  Pv_PetStatusForm();

  uint8_t PetSlot = 0;      // pet slot 1..10 the window acts for
  uint8_t PetPosition = 0;  // that pet's position 1..10 in the partner list
  // Buttons 1..3 (rest, follow, ride); button 0 is never set up.
  std::array<TFq_FixedButton*, 4> StateButtons{};

  // 1 rest, 2 follow, 3 ride, 0 the current command again; refused with a
  // notice while the player trains a pet at his own house's training
  // furniture. The window hides afterwards.
  void SetPetState(uint8_t state);
  // Placed beside the partner window's row of the pet; hidden with it.
  void Paint() override;
};

extern Pv_PetStatusForm* PetStatusForm;

// The riding feature's vehicle menu: a message box whose first three
// buttons carry the hints "Ride", "Recycle" and "Turn off".
void RegisterWindowClasses_petStatus(registration::WindowRegistry& Factories);
