// The house's service windows: the bag's drops on the oven, the washing
// machine and the beer barrel, and the ATM transfer's pick list.
#include <string>

#include "app/links.h"
#include "features/housing/atm_transfer_form.h"
#include "features/housing/brew_forms.h"
#include "features/housing/washer_form.h"
#include "features/social/atm_sub_form.h"
#include "gui/lists/editor.h"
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
  // A name picked in the pick list becomes the transfer's receiver.
  AtmListLinks().SetReceiver = [](const std::string& name) {
    if (AtmTransferForm) AtmTransferForm->NameEditor->SetText(name);
  };
}
