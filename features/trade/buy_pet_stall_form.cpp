#include "features/trade/buy_pet_stall_form.h"

#include "gui/manager/window_registry.h"
#include "platform/registration.h"

TZi_BuyPetSallForm* BuyPetSallForm = nullptr;

TZi_BuyPetSallForm::TZi_BuyPetSallForm() {
  ClassTag = "TZi_BuyPetSallForm";
}

TZi_BuyPetSallForm::~TZi_BuyPetSallForm() {
  if (BuyPetSallForm == this) BuyPetSallForm = nullptr;
}

void TZi_BuyPetSallForm::CloseStall() {
  ClearSlots();
  Hide();
}

void TZi_BuyPetSallForm::ClearSlots() {}

void RegisterWindowClasses_buyPetStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_BuyPetSallForm", registration::WindowClass<TZi_BuyPetSallForm>(
                                                "features/trade", {&BuyPetSallForm}));
}
