/*
 * Points the item service and window group links at the crafting windows. Handlers read the window
 * pointer when called, not when wired, so wiring may run before the windows exist; a call that
 * finds a null pointer does nothing.
 */
#include "app/links.h"
#include "features/crafting/tools/fix_traffic_form.h"
#include "features/crafting/tools/packing_form.h"
#include "features/crafting/tools/refer_to_material.h"
#include "features/crafting/tools/sewing_kit_form.h"
#include "gui/manager/window_group_links.h"
#include "items/item_service_links.h"

// The bag's tools open the item service windows and the bag's drops reach
// their icons; the window groups close the material query.
void WireItemServiceLinks() {
  TItemServiceLinks& services = ItemServiceLinks();
  services.OpenPacking = [](uint8_t slot) {
    if (PackingForm) PackingForm->OpenWithTool(slot);
  };
  services.OpenSewingKit = [](uint8_t slot) {
    if (SewingKitForm) SewingKitForm->OpenWithTool(slot);
  };
  services.DropOnVehicleRepair = [](uint8_t slot) {
    if (FixTrafficForm) FixTrafficForm->DropItem(slot);
  };
  services.DropOnPacking = [](uint8_t slot) {
    if (PackingForm) PackingForm->DropItem(slot);
  };
  services.DropOnSewingKit = [](uint8_t slot, int32_t icon) {
    if (SewingKitForm) SewingKitForm->DropItem(slot, icon);
  };
  services.DropOnMaterialQuery = [](uint8_t slot, int32_t item) {
    if (ReferToMaterial) ReferToMaterial->DropItem(slot, item);
  };
  // This slot lives in the window groups' table, not among the item services, so both tables need
  // wiring before the material query can be dropped on and closed.
  WindowGroupLinks().CloseReferToMaterial = [] {
    if (ReferToMaterial) ReferToMaterial->CloseClick();
  };
}
