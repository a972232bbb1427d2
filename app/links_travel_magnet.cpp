// The charm magnet: the bag's magnet item opens its window and its item
// menu cancels a pull under way; the interserver verdict is told.
#include "app/links.h"
#include "features/travel/interserver_reply.h"
#include "features/travel/magnet_form.h"
#include "hud/service_messages.h"
#include "items/item_window_links.h"

void WireTravelMagnetLinks() {
  TItemWindowLinks& items = ItemWindowLinks();
  items.OpenMagnet = [](uint8_t slot) {
    if (MagnetForm) MagnetForm->OpenForSlot(slot);
  };
  items.MagnetPullMarked = [] { return MagnetForm && MagnetForm->LockedSlot != 0; };
  items.CancelMagnetPull = [] {
    if (MagnetForm) MagnetForm->UseMagnet();
  };
  ServiceMessageLinks().InterserverReply = [](std::string_view payload) {
    InterserverReply(payload);
  };
}
