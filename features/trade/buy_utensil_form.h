#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}

// The buyer's view of another player's furniture stall: one to three pieces
// reserved on a 5 x 10 map of the bag and bought in one request.
class TZi_BuyUtensilForm : public TFq_FixedForm {
 public:
  TZi_BuyUtensilForm();
  ~TZi_BuyUtensilForm() override;

  uint32_t SellerId = 0;
  // The view emptied, hidden.
  void CloseStall();
};

extern TZi_BuyUtensilForm* BuyUtensilForm;

void RegisterWindowClasses_buyUtensil(registration::WindowRegistry& Factories);
