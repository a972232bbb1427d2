#pragma once
#include <cstdint>

#include "features/mall/mall_offer.h"
#include "gui/forms/form.h"

// Minimal layer of the mall's quantity window; replaced by the quantity
// window with its amount editor. Until then the amount is 1 and taking the
// entry confirms it at once: the line goes to the cart and is paid.
class THv_ShoppingCountForm : public TFq_Form {
 public:
  THv_ShoppingCountForm();
  TMallOffer Item{};
  int32_t Quantity = 1;
  void SetItem(const TMallOffer& offer);
  // Closing lets the mall window hide and buy again.
  void Hide() override;
};

extern THv_ShoppingCountForm* ShoppingCountForm;
