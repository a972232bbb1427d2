#include "features/trade/item_stall_form.h"

#include <string>

#include "features/trade/stall_windows.h"
#include "gui/manager/window_registry.h"
#include "platform/registration.h"

TGy_ItemStallForm* ItemStallForm = nullptr;

TGy_ItemStallForm::TGy_ItemStallForm() {
  ClassTag = "TGy_ItemStallForm";
}

TGy_ItemStallForm::~TGy_ItemStallForm() {
  if (ItemStallForm == this) ItemStallForm = nullptr;
}

int32_t TGy_ItemStallForm::SignPicture(int32_t style) {
  return PairedStallSign("Icon_ThingStall_", style, 6);
}

void RegisterWindowClasses_itemStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_ItemStallForm", registration::WindowClass<TGy_ItemStallForm>(
                                               "features/trade", {&ItemStallForm}));
}
