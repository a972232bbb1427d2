// The house's service windows: the bag's drops on the oven, the washing
// machine and the beer barrel.
#include "app/links.h"
#include "features/housing/brew_forms.h"
#include "features/housing/washer_form.h"
#include "items/house_drop_links.h"

void WireHouseServiceLinks() {
  THouseDropLinks& house = HouseDropLinks();
  house.DropOnOven = [](uint8_t bagSlot) {
    if (OvenWindow) OvenWindow->DropItem(bagSlot);
  };
  house.DropOnWasher = [](uint8_t bagSlot, uint16_t itemId) {
    if (WasherForm) WasherForm->DropItem(bagSlot, itemId);
  };
  house.DropOnBeerBarrel = [](uint8_t bagSlot, uint16_t) {
    if (BeerForm) BeerForm->DropItem(bagSlot);
  };
}
