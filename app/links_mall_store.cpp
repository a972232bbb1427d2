#include "app/links.h"
#include "features/mall/obt_item_form.h"
#include "items/item_window_links.h"

// The bag's store button reaches the obtained-items store.
void WireMallStoreLinks() {
  ItemWindowLinks().StoreHasItems = [] { return ObtItemForm && ObtItemForm->HasItems; };
  ItemWindowLinks().ToggleStore = [] {
    if (ObtItemForm) ObtItemForm->Toggle();
  };
}
