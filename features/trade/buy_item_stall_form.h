#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}

// The buyer's view of another player's item stall: up to five goods lines,
// a basket of five, one purchase request.
class TGy_BuyItemStallForm : public TFq_FixedForm {
 public:
  TGy_BuyItemStallForm();
  ~TGy_BuyItemStallForm() override;

  // The stall owner the window shows; 0 none.
  uint32_t OwnerId = 0;
};

extern TGy_BuyItemStallForm* BuyItemStallForm;

void RegisterWindowClasses_buyItemStall(registration::WindowRegistry& Factories);
