#include <cstdint>

#include "app/links.h"
#include "features/mall/forage_form.h"
#include "features/social/team_links.h"
#include "items/item_use.h"
#include "items/item_window_links.h"

// The bag's forage item and drops reach the forage window; the team window
// asks it whether a partner is out foraging.
void WireMallForageLinks() {
  ItemUseLinks().OpenForage = [](uint8_t slot) {
    if (ForageForm) ForageForm->OpenForDogbone(slot);
  };
  ItemWindowLinks().DropOnForage = [](uint8_t slot, int32_t itemId) {
    if (ForageForm) ForageForm->DropItem(slot, itemId);
  };
  TeamLinks().PartnerIsForaging = [](uint32_t id) {
    return ForageForm && ForageForm->PartnerIsForaging(id);
  };
}
