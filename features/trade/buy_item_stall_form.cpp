#include "features/trade/buy_item_stall_form.h"

#include "gui/manager/window_registry.h"
#include "platform/registration.h"

TGy_BuyItemStallForm* BuyItemStallForm = nullptr;

TGy_BuyItemStallForm::TGy_BuyItemStallForm() {
  ClassTag = "TGy_BuyItemStallForm";
}

TGy_BuyItemStallForm::~TGy_BuyItemStallForm() {
  if (BuyItemStallForm == this) BuyItemStallForm = nullptr;
}

void RegisterWindowClasses_buyItemStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_BuyItemStallForm", registration::WindowClass<TGy_BuyItemStallForm>(
                                                  "features/trade", {&BuyItemStallForm}));
}
