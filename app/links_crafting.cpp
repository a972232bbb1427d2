#include "app/links.h"
#include "features/crafting/compound_form.h"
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
}
