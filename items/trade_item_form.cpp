#include "items/trade_item_form.h"

TGy_TradeItemForm* TradeItemForm = nullptr;

TGy_TradeItemForm::TGy_TradeItemForm() {
  ClassTag = "TGy_TradeItemForm";
}

TGy_TradeItemForm::~TGy_TradeItemForm() {
  if (TradeItemForm == this) TradeItemForm = nullptr;
}

void TGy_TradeItemForm::OpenWith(uint32_t) {}
void TGy_TradeItemForm::CloseTrade() {
  Hide();
}
void TGy_TradeItemForm::OkClick() {}
void TGy_TradeItemForm::TradeClick() {}
bool TGy_TradeItemForm::TakePickingRelease() {
  return false;
}
