// The name replies' copies into the guild's member list (features/guild):
// the name and the nickname (the member's title).
#include <cstdint>
#include <string_view>

#include "app/links.h"
#include "features/guild/guild_members.h"
#include "features/social/profile_messages.h"

namespace {

constexpr size_t kMemberName = 14;

}  // namespace

void WireSocialProfileLinks() {
  TProfileLinks& links = ProfileLinks();
  links.GuildMemberName = [](uint32_t id, std::string_view name) {
    if (const int32_t slot = IndexOfNameListKey(id))
      GuildMembers[size_t(slot)].Name = CutName(name, kMemberName);
  };
  // The nickname is the member's title.
  links.GuildMemberNickname = [](uint32_t id, std::string_view nickname) {
    if (const int32_t slot = IndexOfNameListKey(id))
      GuildMembers[size_t(slot)].Title = CutName(nickname, kMemberName);
  };
}
