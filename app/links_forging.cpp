/*
 * Fills slots of the item-window and drop-window tables with handlers that forward to the recovery
 * and potential windows. Each handler tests its form's global pointer when it runs, not when it is
 * wired, so the wiring itself needs no form to exist.
 */
#include <string_view>

#include "app/links.h"
#include "features/crafting/forging/enhance_recover_form.h"
#include "features/crafting/forging/potential_recover_form.h"
#include "features/pets/potential_form.h"
#include "items/drop_windows.h"
#include "items/item_window_links.h"

// The bag's recovery tools and drops reach the two recovery windows; the
// status window's potential button and the potential tools reach the
// partner potential window.
void WireForgingLinks() {
  TItemWindowLinks& items = ItemWindowLinks();
  items.OpenForgingRecovery = [](uint8_t slot) {
    if (EquipEnhanceRecoverForm) EquipEnhanceRecoverForm->OpenWithTool(slot);
  };
  items.OpenPotentialRecovery = [](uint8_t slot, uint8_t index) {
    if (PotentialRecoverForm) PotentialRecoverForm->OpenWithTool(slot, index);
  };
  items.DropOnForgingRecovery = [](uint8_t slot, uint16_t itemId) {
    if (EquipEnhanceRecoverForm) EquipEnhanceRecoverForm->DropItem(slot, itemId);
  };
  items.PotentialWithTool = [](uint8_t kind) {
    if (PotentialForm) PotentialForm->OpenWithTool(kind);
  };
  items.ShowPotential = [](uint8_t petSlot) {
    if (PotentialForm) PotentialForm->ShowFor(petSlot);
  };
  items.HidePotential = [] {
    if (PotentialForm && PotentialForm->Visible) PotentialForm->Hide();
  };
  // Returns the address of the form's own flag, so a write through it changes the form, and the
  // pointer must not outlive that form. A name that matches neither, or whose form is null, gives
  // nullptr.
  DropWindowLinks().PotentialRaised = [](std::string_view name) -> bool* {
    if (name == "TPotentialRecoverForm" && PotentialRecoverForm)
      return &PotentialRecoverForm->RaisedOnce;
    if (name == "TPotentialForm" && PotentialForm) return &PotentialForm->Registered;
    return nullptr;
  };
}
