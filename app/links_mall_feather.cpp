// The bag's feather message items and partner gifts reach their windows.
#include "app/links.h"
#include "features/mall/god_feather_form.h"
#include "features/mall/pet_gift_form.h"
#include "gui/manager/ui_handler.h"
#include "items/item_window_links.h"

void WireMallFeatherLinks() {
  TItemWindowLinks& items = ItemWindowLinks();
  items.OpenFeather = [](uint8_t slot) {
    if (GodFeatherForm) GodFeatherForm->OpenForItem(slot);
  };
  items.OpenPetGift = [](uint8_t slot) {
    if (PetGiftForm) PetGiftForm->OpenForItem(slot);
  };
  items.RaisePetGift = [] {
    if (!PetGiftForm || PetGiftForm->Raised) return;
    // Only the order changes: a hidden window stays hidden.
    if (UIHandler) UIHandler->ActivateWindow(PetGiftForm, true);
    PetGiftForm->Raised = true;
  };
}
