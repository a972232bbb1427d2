/*
 * Fills the hook tables of the item-use, item-window and drop-window code with lambdas that
 * forward to the panel windows. Each lambda reads its global window pointer when it is called, not
 * when it is wired, so the wiring does not depend on the windows existing yet. While a window is
 * missing, its hook does nothing or answers false or null.
 */
#include <string_view>

#include "app/links.h"
#include "items/drop_windows.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "panels/equip_tool_forms.h"
#include "panels/exchange_exp_forms.h"
#include "panels/magic_spar_form.h"
#include "panels/pet_egg_forms.h"
#include "panels/pet_ticket.h"
#include "panels/ride_pet_exp_form.h"
#include "panels/status_icons.h"

// The bag's tools open their windows and the bag's drops reach their item
// places; the windows keep their own raised flags.
void WireServicePanel2Links() {
  ItemUseLinks().OpenEquipRestore = [](uint8_t slot) {
    if (EquipRestoreForm) EquipRestoreForm->OpenWithTool(slot);
  };
  ItemUseLinks().OpenElementChange = [](uint8_t slot) {
    if (ElementChangeForm) ElementChangeForm->OpenWithTool(slot);
  };
  ItemWindowLinks().DropOnEquipRestore = [](uint8_t slot, uint16_t item) {
    if (EquipRestoreForm) EquipRestoreForm->PlaceItem(slot, item);
  };
  ItemWindowLinks().DropOnElementChange = [](uint8_t place, uint8_t slot, uint16_t item) {
    if (ElementChangeForm) ElementChangeForm->PlaceItem(place, slot, item);
  };
  ItemUseLinks().UsePetTicket = [](uint16_t item, uint8_t slot) {
    return PetTicket && PetTicket->UseTicket(item, slot);
  };
  ItemWindowLinks().AutoTeachActive = [] { return AutoTeachInfo && AutoTeachInfo->Active == 1; };
  // Show takes no slot, so TargetSlot has to be set before it.
  ItemWindowLinks().OpenRidePetExp = [](uint8_t slot) {
    if (!RidePetEXPChang) return;
    RidePetEXPChang->TargetSlot = slot;
    RidePetEXPChang->Show();
  };
  // Both forms share one type, so the item id only picks the window: 34558 opens
  // RedExchangeExpForm, any other id ExchangeExpForm.
  ItemUseLinks().UseShareCard = [](uint16_t item, uint8_t slot, uint8_t pet) {
    TExchangeExpForm* form = item == 34558 ? RedExchangeExpForm : ExchangeExpForm;
    if (form) form->Open(slot, pet);
  };
  ItemWindowLinks().OpenMagicSpar = [](uint8_t slot, uint8_t kind) {
    if (MagicSparForm) MagicSparForm->OpenWithStone(slot, kind);
  };
  ItemWindowLinks().DropOnMagicSpar = [](uint8_t slot, uint16_t item) {
    if (MagicSparForm) MagicSparForm->DropWeapon(slot, item);
  };
  // Hands out the address of the window's own flag, so a write by the caller changes the window
  // itself. The name must match exactly, case included; an unknown name gives null, just as a
  // missing window does.
  DropWindowLinks().PanelRaised = [](std::string_view name) -> bool* {
    if (name == "TPetEggForm") return PetEggForm ? &PetEggForm->Raised : nullptr;
    if (name == "TMagicSparForm") return MagicSparForm ? &MagicSparForm->Raised : nullptr;
    if (name == "TEquipRestoreForm") return EquipRestoreForm ? &EquipRestoreForm->Raised : nullptr;
    if (name == "TElementChangeForm")
      return ElementChangeForm ? &ElementChangeForm->Raised : nullptr;
    return nullptr;
  };
}
