// The friends window's guild list reads the guild model (features/social
// asks features/guild), and the world list refreshes the window.
#include <algorithm>
#include <cstdint>

#include "app/links.h"
#include "features/guild/alliance_list_form.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/social/friend_list.h"
#include "features/social/friend_list_links.h"

namespace {

TFriendListGuild GuildForFriendList() {
  TFriendListGuild guild;
  guild.MemberCount = std::clamp(GuildMemberCount, 0, kGuildMemberSlots);
  guild.Members.resize(size_t(guild.MemberCount) + 1);
  for (int32_t n = 1; n <= guild.MemberCount; ++n) {
    const TGuildMemberRec& from = GuildMembers[size_t(n)];
    TFriendListMember& m = guild.Members[size_t(n)];
    m.Id = from.Id;
    m.Name = from.Name;
    m.Level = from.Level;
    m.Element = from.Look1;
    m.BodyType = from.Look2;
    m.Head = from.Look3;
    m.Look1 = from.LookCode1;
    m.Look5 = from.LookCode2;
  }
  if (OrganManage) {
    guild.Name = OrganManage->GuildName;
    guild.SizeCountByte = OrganManage->SizeCountByte;
    guild.OnlineCount = OrganManage->OnlineCount;
    guild.Established = OrganManage->EstablishedDate;
  }
  // Slot 1 is the leader, slots 2..4 the vice places.
  for (int32_t k = 1; k <= 4 && k <= GuildMemberSlotsInUse(); ++k)
    guild.OfficerIds[size_t(k)] = GuildMembers[size_t(k)].Id;
  return guild;
}

}  // namespace

void RefreshFriendListOnLeave(uint32_t id) {
  if (FriendList && FriendList->Visible && (IsFriendOrGM(id) || IsGuildMemberId(id)))
    FriendList->Refresh();
  if (AllyListForm && AllyListForm->Visible && OrganAlliance().IsAllyLeader(id))
    AllyListForm->UpdateLayout();
}

void WireSocialFriendListLinks() {
  TFriendListLinks& links = FriendListLinks();
  // Slot 1 of the member table is the leader.
  links.GuildLeaderId = [] { return GuildMemberCount >= 1 ? GuildMembers[1].Id : 0u; };
  links.Guild = GuildForFriendList;
}
