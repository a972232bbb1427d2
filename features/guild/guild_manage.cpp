#include "features/guild/guild_manage.h"

#include <algorithm>

#include "data/map_rules.h"
#include "features/guild/guild_members.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"

TWk_OrganManage* OrganManage = nullptr;
uint8_t TWk_OrganManage::MemberIndexOf(uint32_t Id) const {
  if (Id == 0) return 0;
  const int32_t count = GuildMemberSlotsInUse();
  for (int32_t slot = 1; slot <= count; ++slot)
    if (GuildMemberList[size_t(slot)].Id == Id) return uint8_t(slot);
  return 0;
}

uint8_t TWk_OrganManage::OwnMemberIndex(uint32_t OwnId) {
  if (OwnIndex >= 1 && OwnIndex <= kGuildMemberSlots && OwnId != 0 &&
      GuildMemberList[OwnIndex].Id == OwnId)
    return OwnIndex;
  OwnIndex = MemberIndexOf(OwnId);
  return OwnIndex;
}

int32_t TWk_OrganManage::MemberNumber() const {
  return GuildMemberCount + ViceCount - 4;
}

void TWk_OrganManage::KickMember(uint32_t PlayerId) {
  TargetId = PlayerId;
  if (FConnect) FConnect->Send(39, 7, 0);
  TargetId = 0;
}

void TWk_OrganManage::InviteTarget(uint8_t ClickMode, uint32_t PlayerId, bool PlayerBusy,
                                   uint16_t OwnMap) {
  if (ClickMode != 18) return;
  if (IsMapNotAvailable(OwnMap)) return ShowTimedMessage("Can't invite here", 1200);
  if (PlayerBusy) return ShowTimedMessage("Unable to apply, player is busy", 1500);
  TargetId = PlayerId;
  const uint8_t kind = AccountKind(int32_t(PlayerId));
  if (kind >= 105 && kind <= 107) return ShowTimedMessage("Can't invite Cupid", 1500);
  if (FConnect) FConnect->Send(39, 2, 0);
}
