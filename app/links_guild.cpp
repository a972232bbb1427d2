#include <vector>

#include "app/links.h"
#include "features/guild/guild_members.h"
#include "features/mall/mall_links.h"

// The mall's gift window offers the guild's members as receivers; it leaves
// out the empty slots and the player's own record itself.
void WireGuildLinks() {
  MallLinks().GuildNames = [] {
    std::vector<TGiftName> names;
    names.reserve(kGuildMemberSlots);
    for (int32_t k = 1; k <= kGuildMemberSlots; ++k)
      names.push_back({GuildMemberList[size_t(k)].Id, GuildMemberList[size_t(k)].Name});
    return names;
  };
}
