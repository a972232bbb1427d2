/*
 * Finds members in the shared slot table by id and counts them. OwnMemberIndex remembers its last
 * answer and searches again through MemberIndexOf once that slot no longer holds the own id.
 */
#include "features/guild/guild_manage.h"

#include <algorithm>

#include "features/guild/guild_members.h"
#include "gui/boxes/talk_msg_form.h"

TWk_OrganManage* OrganManage = nullptr;

uint8_t TWk_OrganManage::MemberIndexOf(uint32_t Id) const {
  if (Id == 0) return 0;
  const int32_t count = GuildMemberSlotsInUse();
  for (int32_t slot = 1; slot <= count; ++slot)
    if (GuildMembers[size_t(slot)].Id == Id) return uint8_t(slot);
  return 0;
}

uint8_t TWk_OrganManage::OwnMemberIndex(uint32_t OwnId) {
  if (OwnIndex >= 1 && OwnIndex <= kGuildMemberSlots && OwnId != 0 &&
      GuildMembers[OwnIndex].Id == OwnId)
    return OwnIndex;
  // A failed search stores 0, which fails the range test above, so the next call searches again.
  OwnIndex = MemberIndexOf(OwnId);
  return OwnIndex;
}

int32_t TWk_OrganManage::MemberNumber() const {
  // With 15 slots in the count and 2 vice leaders this gives 13.
  return GuildMemberCount + ViceCount - 4;
}
