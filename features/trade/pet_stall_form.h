#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}

// The seller's partner stall window: the partner list on the left, three
// stall slots at a price each, the stall name, opening and stopping.
class TZi_PetStallForm : public TFq_FixedForm {
 public:
  TZi_PetStallForm();
  ~TZi_PetStallForm() override;

  // The sign picture of styles 1..4 ("Icon_PetStall_L_1", "..._R_1",
  // "..._L_2", "..._R_2"); -1 otherwise.
  static int32_t SignPicture(int32_t style);
  // Hidden when shown, else shown.
  void ToggleVisible();
  // Empties the three slots and releases their partners.
  void ClearSlots();
};

extern TZi_PetStallForm* PetStallForm;

void RegisterWindowClasses_petStall(registration::WindowRegistry& Factories);
