#include "app/links.h"
#include "features/crafting/compound_form.h"
#include "features/crafting/make_thing_form.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/time_effect_status.h"
#include "hud/main_buttons.h"
#include "items/item_window_links.h"
#include "player/usability_checks.h"

// The status window's compound button toggles the compound window, and the
// game windows' hide (ShowGameUi kind 2) takes it and the guild storehouse
// away.
void WireCraftingLinks() {
  ItemWindowLinks().ToggleCompound = [] {
    if (CompoundForm) CompoundForm->Toggle();
  };
  GameUiLinks().HideStoreAndCompound = [] { CloseStoreAndCompound(); };
  // A job slot crafting the product under its hourglass bit.
  CraftTreeLinks().HourglassJob = [](uint16_t productId) {
    if (!UtensilManage) return false;
    for (uint8_t i = 1; i <= TUtensilManage::kCraftJobs; ++i)
      if (UtensilManage->CraftJobs[i].ItemId == productId && TTimeEffectStatusForm::HasStatusBit(i))
        return true;
    return false;
  };
}
