// The alliance part of the guild model and its windows as the chat bar, the
// map clicks and the social window's guild pages reach them (features/guild).
#include <cstdint>
#include <vector>

#include "actors/base_player.h"
#include "app/links.h"
#include "features/guild/alliance_info_form.h"
#include "features/guild/alliance_manage.h"
#include "features/social/guild_page_links.h"
#include "features/travel/module_bar_links.h"
#include "graphics/mouse_info.h"
#include "hud/chat_links.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/actor_click.h"

void WireGuildAllianceLinks() {
  ChatLinks().InAlliance = [] { return OrganAlliance().InAlliance(); };
  ActorClickLinks().InviteToGuild2 = [](TPlayers& player) {
    OrganAlliance().InviteTargetToAlliance(MouseMode, player.CharId, player.Busy != 0,
                                           LocalPlayer ? LocalPlayer->MapNo : uint16_t(0));
  };
  GuildPageLinks().AllianceGuildIds = [] {
    std::vector<uint32_t> ids;
    for (const TFq_OrgData& e : OrganAlliance().AllyList)
      ids.push_back(e.GuildId);
    return ids;
  };
  GuildPageLinks().DrawLabelledNumber = [](int32_t value, int32_t x, int32_t y) {
    TAllianceInfoForm::DrawLabelledNumber(value, x, y);
  };
  ModuleBarLinks().ShowAllianceInfo = [] {
    if (AllianceInfoForm) AllianceInfoForm->Show();
  };
}
