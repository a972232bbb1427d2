// The item bank's, the warehouse's, the blueprint and the share-card
// windows' slots.
#include "app/links.h"
#include "features/crafting/bank_item_form.h"
#include "features/crafting/blueprint_form.h"
#include "features/crafting/to_share_form.h"
#include "features/crafting/ware_menu.h"
#include "features/events/scene_change_messages.h"
#include "items/item_window_links.h"

void WireCraftingStorageLinks() {
  // The bank manager's end replies take the window's marks off.
  ItemWindowLinks().BankWithdrawDone = [] {
    if (BankItemForm) BankItemForm->WithdrawDone();
  };
  ItemWindowLinks().BankDepositDone = [] {
    if (BankItemForm) BankItemForm->DepositDone();
  };
  ItemWindowLinks().ToggleBlueprint = [](uint16_t id) {
    if (BlueprintForm) BlueprintForm->ToggleFor(id);
  };
  ItemWindowLinks().OpenShareCards = [] {
    if (ToShareForm) ToShareForm->Open();
  };
  SceneChangeLinks().HideWarehouse = [] {
    if (WareMenu && WareMenu->Visible) WareMenu->Hide();
  };
}
