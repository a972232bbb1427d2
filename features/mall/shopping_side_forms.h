#pragma once
#include <cstdint>

#include "features/mall/mall_offer.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_index_item_form.h"
#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

// Minimal layer of the egg and pack contents window; replaced by that window.
class TEggInfoForm : public TFq_Form {
 public:
  TEggInfoForm();
};

extern TEggInfoForm* EggInfoForm;
