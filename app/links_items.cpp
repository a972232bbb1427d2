#include "app/links.h"

#include "items/drop_windows.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "shell/main_form.h"

// The slots of the items' tables whose owner has landed; the rest wait on
// app/links_allowed_empty.txt.
void WireItemsLinks() {
  ItemImageLinks().RaiseDropWindows = RaiseDropWindows;
  ItemImageLinks().EquipFormOnPage1 = [] { return EquipForm && EquipForm->DisplayMode == 1; };
  ItemWindowLinks().SetupMouse = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
}
