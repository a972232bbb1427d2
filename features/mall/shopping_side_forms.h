#pragma once
#include <cstdint>

#include "features/mall/mall_offer.h"
#include "gui/forms/fixed_form.h"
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

// Minimal layer of the mall's gift window; replaced by the gift window.
class THv_ShoppingGiftForm : public TFq_Form {
 public:
  THv_ShoppingGiftForm();
};

// Minimal layer of the egg and pack contents window; replaced by that window.
class TEggInfoForm : public TFq_Form {
 public:
  TEggInfoForm();
};

// Minimal layer of the mall's item info card; replaced by the card window.
class THv_ShoppingIndexItemForm : public TFq_FixedForm {
 public:
  THv_ShoppingIndexItemForm();
};

extern THv_ShoppingCountForm* ShoppingCountForm;
extern THv_ShoppingGiftForm* ShoppingGiftForm;
extern TEggInfoForm* EggInfoForm;
extern THv_ShoppingIndexItemForm* ShoppingIndexItemForm;
