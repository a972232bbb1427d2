// The guild pages of the social window and the guild state the other
// subsystems ask about (features/guild).
#include <memory>
#include <string>

#include "app/links.h"
#include "features/events/event_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/social/personal_page.h"
#include "features/social/social_form_links.h"
#include "graphics/mouse_info.h"
#include "hud/chat_links.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/actor_click.h"
#include "world/look_messages.h"
#include "world/world_players.h"

namespace {

TGuildMemberRec* MemberById(uint32_t id) {
  const int32_t slot = IndexOfNameListKey(id);
  return slot ? &GuildMembers[size_t(slot)] : nullptr;
}

}  // namespace

void WireSocialGuildLinks() {
  SocialFormLinks().MakeGuildPages = [](TFq_FixedForm& owner) {
    return std::unique_ptr<TSocialGuildPagesBase>(std::make_unique<TSocialGuildPage>(owner));
  };
  ChatLinks().GuildListName = [](uint32_t id) {
    const TGuildMemberRec* m = MemberById(id);
    return m ? m->Name : std::string();
  };
  // A member is offline when the world list does not know him.
  ChatLinks().GuildMemberByName = [](const std::string& name, uint32_t& id, bool& offline) {
    const int32_t slot = IndexOfNameListName(name);
    if (slot == 0) return false;
    id = GuildMembers[size_t(slot)].Id;
    offline = !(WHumManage && WHumManage->WorldPlayerById(id));
    return true;
  };
  LookMessageLinks().SetGuildMemberLevel = [](uint32_t id, uint8_t level) {
    if (TGuildMemberRec* m = MemberById(id)) m->Level = level;
  };
  LookMessageLinks().SetGuildMemberPattern = [](uint32_t id, uint8_t which, int32_t number) {
    TGuildMemberRec* m = MemberById(id);
    if (!m) return;
    if (which == 1) m->LookCode1 = number;
    if (which == 2) m->LookCode2 = number;
  };
  EventLinks().GuildState = [] { return OrganManage ? OrganManage->StrongholdState : uint8_t(0); };
  // A stronghold place is titled with its owner: the player's own guild
  // while it holds that place. The allied guilds' places wait for the
  // alliance list.
  EventLinks().PlaceOwnerName = [](uint16_t place) {
    if (!OrganManage || OrganManage->StrongholdState <= 1 || OrganManage->StrongholdId != place)
      return std::string();
    return OrganManage->GuildName;
  };
  PersonalPageLinks().GuildCard = [] {
    std::pair<std::string, std::string> card;
    if (!LocalPlayer || LocalPlayer->GuildId == 0 || !OrganManage) return card;
    card.first = OrganManage->GuildName;
    const int32_t slot = IndexOfNameListKey(LocalPlayer->CharId);
    card.second = slot == 1 ? "Leader" : slot >= 2 && slot <= 5 ? "Vice" : "";
    return card;
  };
  ActorClickLinks().InviteToGuild = [](TPlayers& player) {
    if (!OrganManage || !LocalPlayer) return;
    OrganManage->InviteTarget(MouseMode, player.CharId, player.Busy != 0, LocalPlayer->MapNo);
  };
}
