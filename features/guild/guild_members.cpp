/*
 * Keeps the guild's member table in one shared array and answers lookups on it by id or name. The
 * two index lookups scan slots 1 to 100 whatever the count says, while the membership test stops
 * at the count. Slot 0 holds no member, so 0 serves as the answer for not found.
 */
#include "features/guild/guild_members.h"

#include <algorithm>

std::array<TGuildMemberRec, kGuildMemberSlots + 1> GuildMembers;
int32_t GuildMemberCount = 0;

int32_t GuildMemberSlotsInUse() {
  return GuildMemberCount < 0                   ? 0
         : GuildMemberCount > kGuildMemberSlots ? kGuildMemberSlots
                                                : GuildMemberCount;
}

void ResetGuildMembers() {
  GuildMembers.fill(TGuildMemberRec{});
  GuildMemberCount = 0;
}

int32_t IndexOfNameListKey(uint32_t MemberId) {
  if (MemberId == 0) return 0;
  for (int32_t slot = 1; slot <= kGuildMemberSlots; ++slot)
    if (GuildMembers[size_t(slot)].Id == MemberId) return slot;
  return 0;
}

int32_t IndexOfNameListName(std::string_view Name) {
  if (Name.empty()) return 0;
  for (int32_t slot = 1; slot <= kGuildMemberSlots; ++slot)
    if (GuildMembers[size_t(slot)].Name == Name) return slot;
  return 0;
}

std::vector<uint32_t> TakeGuildMailTicks() {
  std::vector<uint32_t> ids;
  for (int32_t slot = 1; slot <= kGuildMemberSlots; ++slot) {
    TGuildMemberRec& m = GuildMembers[size_t(slot)];
    if (!m.MailMark) continue;
    // The tick is cleared on an empty slot too, though only ids other than 0 are returned.
    m.MailMark = false;
    if (m.Id != 0) ids.push_back(m.Id);
  }
  return ids;
}

bool IsGuildMemberId(uint32_t MemberId) {
  if (MemberId == 0) return false;
  // Only the upper end needs a clamp: with a negative count the loop has nothing to visit.
  const int32_t last = std::min(GuildMemberCount, kGuildMemberSlots);
  for (int32_t slot = 1; slot <= last; ++slot)
    if (GuildMembers[size_t(slot)].Id == MemberId) return true;
  return false;
}
