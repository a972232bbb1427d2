#include "features/trade/buy_utensil_form.h"

#include "gui/manager/window_registry.h"
#include "platform/registration.h"

TZi_BuyUtensilForm* BuyUtensilForm = nullptr;

TZi_BuyUtensilForm::TZi_BuyUtensilForm() {
  ClassTag = "TZi_BuyUtensilForm";
}

TZi_BuyUtensilForm::~TZi_BuyUtensilForm() {
  if (BuyUtensilForm == this) BuyUtensilForm = nullptr;
}

void TZi_BuyUtensilForm::CloseStall() {
  Hide();
}

void RegisterWindowClasses_buyUtensil(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_BuyUtensilForm", registration::WindowClass<TZi_BuyUtensilForm>(
                                                "features/trade", {&BuyUtensilForm}));
}
