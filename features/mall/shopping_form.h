#pragma once
#include <array>
#include <cstdint>

#include "features/mall/mall_offer.h"
#include "gui/forms/form.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}

// The item mall window: sections, tabs and eight page slots over the
// catalogue of the shopping manager. Fixed in the middle of the screen.
class TKz_ShoppingForm : public TFq_Form {
 public:
  TKz_ShoppingForm();
  ~TKz_ShoppingForm() override;

  // 1 game, 2 normal goods, 3 exchange, 4 gold goods, 5 forge, 6 saved list.
  uint8_t CurrentSection = 2;
  int32_t CurrentTab = 1;  // 1..7
  // A quantity or gift window opened for a purchase from here is open.
  bool SubWindowOpen = false;
  // The item of the last egg or pack contents request (75/10, 75/11).
  uint16_t BoxQueryItem = 0;

  // The section's currency: 0 points (2, 6), 2 bonus (3), 1 gold (4); -1 none.
  int32_t SectionPriceKind() const;

  // "Cart is full" at 8 lines.
  bool CanAddToCart();
  // The entry becomes a cart line when the manager still offers it.
  void AddToCart(TMallOffer offer);
};

extern TKz_ShoppingForm* ShoppingForm;

void RegisterWindowClasses_shoppingForm(registration::WindowRegistry& Factories);
