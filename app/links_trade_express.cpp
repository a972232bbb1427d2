// The express delivery window's slots: the status window opens it and hands
// it the delivery state replies, logout and quit stop the delivery, a count
// change of a carried item empties its entries, the name panel lists the
// guild, and the team window asks for the running courier.
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "app/links.h"
#include "features/guild/guild_members.h"
#include "features/social/team_links.h"
#include "features/trade/express_form.h"
#include "hud/quit_links.h"
#include "items/inventory_messages.h"
#include "items/item_window_links.h"

void WireTradeExpressLinks() {
  QuitLinks().StopDelivery = [] {
    if (ExpressForm) ExpressForm->StopDelivery();
  };
  InventoryMessageLinks().ClearExpressSlot = [](uint8_t slot) {
    if (ExpressForm && ExpressForm->Visible) ExpressForm->DropSlot(slot);
  };
  ItemWindowLinks().OpenExpress = [](const TFollowNpc& courier) {
    if (ExpressForm) ExpressForm->OpenFor(courier);
  };
  ItemWindowLinks().ExpressStateChanged = [](uint8_t state) {
    if (ExpressForm) ExpressForm->StateChanged(state);
  };
  TeamLinks().PartnerIsCourier = [](uint32_t id) {
    return ExpressForm && id != 0 && ExpressForm->RunningCourier() == id;
  };
  ExpressLinks().GuildMembers = [] {
    std::vector<std::pair<uint32_t, std::string>> members;
    members.reserve(kGuildMemberSlots);
    for (int32_t k = 1; k <= kGuildMemberSlots; ++k)
      members.emplace_back(GuildMembers[size_t(k)].Id, GuildMembers[size_t(k)].Name);
    return members;
  };
}
