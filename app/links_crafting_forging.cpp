#include <cstdint>

#include "app/links.h"
#include "features/crafting/forging/enhance_equip_form.h"
#include "items/drop_windows.h"
#include "items/item_window_links.h"

// The status window's forge button, a stone used from the bag, drops on the
// window and the bag's forge level answer reach the forging window.
void WireForgingWindowLinks() {
  ItemWindowLinks().OpenForging = [](uint8_t kind, bool byUse) {
    if (!EnhanceEquipForm) return;
    if (byUse) {
      EnhanceEquipForm->OpenWithTool(kind);
      EnhanceEquipForm->Show();
      EnhanceEquipForm->StoneChosenByUse = true;
      EnhanceEquipForm->RaisedOnce = false;
      return;
    }
    EnhanceEquipForm->Show();
    EnhanceEquipForm->OpenWithTool(kind);
  };
  ItemWindowLinks().DropOnForging = [](uint8_t slot, uint16_t itemId) {
    if (EnhanceEquipForm) EnhanceEquipForm->DropItem(slot, itemId);
  };
  ItemWindowLinks().ForgeLevelChanged = [](uint8_t) {
    if (EnhanceEquipForm && EnhanceEquipForm->Visible) EnhanceEquipForm->Refresh();
  };
  DropWindowLinks().ForgingRaised = []() -> bool* {
    return EnhanceEquipForm ? &EnhanceEquipForm->RaisedOnce : nullptr;
  };
}
