#include "features/trade/pet_stall_form.h"

#include "features/trade/stall_windows.h"
#include "gui/manager/window_registry.h"
#include "platform/registration.h"

TZi_PetStallForm* PetStallForm = nullptr;

TZi_PetStallForm::TZi_PetStallForm() {
  ClassTag = "TZi_PetStallForm";
}

TZi_PetStallForm::~TZi_PetStallForm() {
  if (PetStallForm == this) PetStallForm = nullptr;
}

int32_t TZi_PetStallForm::SignPicture(int32_t style) {
  return PairedStallSign("Icon_PetStall_", style, 4);
}

void TZi_PetStallForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void TZi_PetStallForm::ClearSlots() {}

void RegisterWindowClasses_petStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_PetStallForm", registration::WindowClass<TZi_PetStallForm>(
                                              "features/trade", {&PetStallForm}));
}
