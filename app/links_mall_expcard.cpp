#include "app/links.h"
#include "features/mall/exp_card_form.h"
#include "items/item_use.h"
#include "items/item_window_links.h"

// Using a partner EXP card, and the bag's right-click on a stack of them.
void WireMallExpCardLinks() {
  ItemUseLinks().UseExpCard = [](uint8_t slot) {
    if (NpcExpCardForm) NpcExpCardForm->UseCard(slot);
  };
  ItemWindowLinks().OpenShareCardMenu = [](uint8_t slot, int32_t x, int32_t y) {
    if (ShareCardBtnForm) ShareCardBtnForm->OpenAt(slot, x, y);
  };
}
