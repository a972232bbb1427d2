#pragma once
// The auction's four sub-windows: selling, bidding, the own listings with
// the auction log, and the help page.
#include "features/trade/auction_manage.h"
#include "items/item_grid_form.h"

class TOq_AucSellForm : public TGy_ItemGridForm {
 public:
  TOq_AucSellForm();
};

class TOq_AucBidForm : public TFq_FixedForm {
 public:
  TOq_AucBidForm();
};

class TOq_AucInfoForm : public TFq_FixedForm {
 public:
  TOq_AucInfoForm();
  int32_t LogPos = 0;  // the log line shown, counted back from the newest
};
