#pragma once
#include <cstdint>

#include "features/mall/mall_offer.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_gift_form.h"
#include "gui/forms/fixed_form.h"

// Minimal layer of the mall's item info card; replaced by the card window.
class THv_ShoppingIndexItemForm : public TFq_FixedForm {
 public:
  THv_ShoppingIndexItemForm();
  TMallOffer Item{};
  // The special offer's allowance (75/12); 0 until the server tells it.
  int32_t Allowance = 0;
  void SetItem(const TMallOffer& offer);
};

extern THv_ShoppingIndexItemForm* ShoppingIndexItemForm;
