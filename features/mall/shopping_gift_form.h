#pragma once
#include <cstdint>

#include "features/mall/mall_offer.h"
#include "gui/forms/form.h"

// Minimal layer of the mall's gift window; replaced by the gift window.
class THv_ShoppingGiftForm : public TFq_Form {
 public:
  THv_ShoppingGiftForm();
  TMallOffer Item{};
  uint8_t Section = 0;
  void SetItem(const TMallOffer& offer, uint8_t section);
  void Hide() override;
};

extern THv_ShoppingGiftForm* ShoppingGiftForm;
