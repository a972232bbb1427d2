#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_Editor;

namespace registration {
class WindowRegistry;
}

// The mall's cart window: one row per cart line with its quantity editor and
// remove button, the total, and return, pay and exit.
class TKz_ShoppingCarForm : public TFq_Form {
 public:
  TKz_ShoppingCarForm();

  // The payment step of the mall's buying flows (shopping_cart.cpp).
  void PayClick();
  void RefreshQuantities();
};

extern TKz_ShoppingCarForm* ShoppingCarForm;

// The payment step behind PayClick: prices the last cart line and pays in the
// mall section's currency (points ask for a fresh balance first). False when
// the cart window is to stay open.
bool MallPaymentStep();

void RegisterWindowClasses_shoppingCarForm(registration::WindowRegistry& Factories);
