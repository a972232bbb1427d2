#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}

// The buyer's view of another player's partner stall: one to three partners,
// selected and bought in one request.
class TZi_BuyPetSallForm : public TFq_FixedForm {
 public:
  TZi_BuyPetSallForm();
  ~TZi_BuyPetSallForm() override;

  uint32_t SellerId = 0;
  // Hover flags off, the slots emptied, hidden.
  void CloseStall();
  void ClearSlots();
};

extern TZi_BuyPetSallForm* BuyPetSallForm;

void RegisterWindowClasses_buyPetStall(registration::WindowRegistry& Factories);
