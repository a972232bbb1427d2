#include <string>

#include "app/links.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "panels/magic_bottle_forms.h"
#include "panels/pet_egg_forms.h"

// The bag's bottle and hard drive items reach the magic bottle and the
// drive: a bottle used, a potion or a card dropped on its store item, and
// the item menu's replenish button; the pet egg opens the fusion window.
void WireStorePanelLinks() {
  ItemUseLinks().UseBottle = [](uint8_t kind) {
    if (MagicBottleForm) MagicBottleForm->OpenWithKind(kind);
  };
  ItemWindowLinks().OpenMagicBottle = [](uint8_t slot, uint8_t kind) {
    if (MagicBottleForm) MagicBottleForm->DropPotion(slot, kind);
  };
  ItemWindowLinks().OpenHardDrive = [](const std::string& request) {
    if (!MemHddForm) return;
    MemHddForm->CardText = request;
    MemHddForm->SendCards();
  };
  ItemWindowLinks().SetBottleKind = [](uint8_t kind) {
    if (MagicBottleForm) MagicBottleForm->BottleKind = kind;
  };
  ItemWindowLinks().ReplenishBottle = [] {
    if (MagicBottleForm) MagicBottleForm->ReplenishAll();
  };
  ItemWindowLinks().ReplenishDrive = [] {
    if (MemHddForm) MemHddForm->AddAllCards();
  };
  ItemUseLinks().OpenPetEgg = &OpenPetEgg;
}
