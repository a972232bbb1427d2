#include "app/links.h"
#include "features/mall/piggy_form.h"
#include "items/drop_windows.h"
#include "items/item_use.h"

// The bag's purse opens the purse window, which keeps its own raised flag.
void WireMallPiggyLinks() {
  ItemUseLinks().OpenPurse = [](uint8_t slot) {
    if (PurseForm) PurseForm->OpenForSlot(slot);
  };
  DropWindowLinks().PurseRaised = []() -> bool* {
    return PurseForm ? &PurseForm->Raised : nullptr;
  };
}
