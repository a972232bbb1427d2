#include "features/trade/utensil_stall_form.h"

#include "gui/manager/window_registry.h"
#include "platform/registration.h"

TZi_UtensilStallForm* UtensilStallForm = nullptr;

TZi_UtensilStallForm::TZi_UtensilStallForm() {
  ClassTag = "TZi_UtensilStallForm";
}

TZi_UtensilStallForm::~TZi_UtensilStallForm() {
  if (UtensilStallForm == this) UtensilStallForm = nullptr;
}

void TZi_UtensilStallForm::ShowCurrentPiece() {}

void TZi_UtensilStallForm::ClearSlots() {}

void RegisterWindowClasses_utensilStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_UtensilStallForm", registration::WindowClass<TZi_UtensilStallForm>(
                                                  "features/trade", {&UtensilStallForm}));
}
