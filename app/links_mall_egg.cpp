#include "app/links.h"
#include "features/mall/shopping_form.h"
#include "features/trade/stall_windows.h"
#include "items/item_window_links.h"

// A box contents request from the bag's item menu or from a stall keeps its
// item in the mall window, whose contents window titles the reply with it.
void WireMallEggLinks() {
  const auto keep = [](uint16_t item) {
    if (ShoppingForm) ShoppingForm->BoxQueryItem = item;
  };
  ItemWindowLinks().SetMallBoxQueryItem = keep;
  StallWindowLinks().SetMallBoxQueryItem = keep;
}
