// The marriage windows (features/social): the guild's names for the partner
// list, the NPC event they end, and the married-only rule of the walk's
// couple request.
#include <string>
#include <vector>

#include "app/links.h"
#include "features/events/event_manage.h"
#include "features/guild/guild_members.h"
#include "features/social/marriage_messages.h"
#include "player/walk_requests.h"

void WireSocialMarriageLinks() {
  TMarriageLinks& marriage = MarriageLinks();
  marriage.GuildMemberNames = [] {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= kGuildMemberSlots; ++i)
      if (GuildMembers[size_t(i)].Id != 0) names.push_back(GuildMembers[size_t(i)].Name);
    return names;
  };
  marriage.EndNpcEvent = [] {
    if (!EventManage) return;
    EventManage->SetEventDone();
    EventManage->PendingFight = 0;
  };
  WalkLinks().MarriageActionValue = [] { return uint8_t(MarriedOnlyAllowed() ? 1 : 0); };
}
