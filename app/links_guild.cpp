#include <vector>

#include "actors/map_npc.h"
#include "app/links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/mall/mall_links.h"

// The mall's gift window offers the guild's members as receivers; it leaves
// out the empty slots and the player's own record itself.
void WireGuildLinks() {
  MallLinks().GuildNames = [] {
    std::vector<TGiftName> names;
    names.reserve(kGuildMemberSlots);
    for (int32_t k = 1; k <= kGuildMemberSlots; ++k)
      names.push_back({GuildMembers[size_t(k)].Id, GuildMembers[size_t(k)].Name});
    return names;
  };
  // The stronghold NPC shows on the guild's stronghold map in state 3.
  MapNpcLinks().GuildMap = [] { return OrganManage ? OrganManage->StrongholdId : uint16_t(0); };
  MapNpcLinks().GuildState = [] { return OrganManage ? OrganManage->StrongholdState : uint8_t(0); };
}
