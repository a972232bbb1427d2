// The program's wiring of the guild model: the member list into the mall's
// gift window (the members offered as receivers, without the empty slots
// and the player's own record), the stronghold NPC's scene rule and the
// members' nicknames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/links.h"
#include "features/events/event_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/mall/mall_links.h"
#include "features/mall/shopping_gift_form.h"
#include "features/social/profile_messages.h"
#include "gui/lists/select_text.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// Sets only the id and the name; the remaining fields keep their defaults.
TGuildMemberRec GuildLinksMember(uint32_t Id, const char* Name) {
  TGuildMemberRec m;
  m.Id = Id;
  m.Name = Name;
  return m;
}

TEST(GuildLinks, TheGiftWindowOffersTheGuildsMembers) {
  WireGuildLinks();
  GuildMembers = {};
  // The slots are filled with gaps between them, so the list has to go on past empty ones up to
  // slot 100. Slot 3 carries the player's own id, 500, and is left out, which gives Ben and Cid in
  // slot order.
  GuildMembers[1] = GuildLinksMember(7, "Ben");
  GuildMembers[3] = GuildLinksMember(500, "Me");
  GuildMembers[100] = GuildLinksMember(9, "Cid");
  TPlayer self;
  self.CharId = 500;
  LocalPlayer = &self;
  {
    // The inner scope destroys the window while the player and the member list are still in place.
    THv_ShoppingGiftForm window;
    window.Show();
    EXPECT_EQ(window.NameList->Lines, (std::vector<std::string>{"Ben", "Cid"}));
  }
  LocalPlayer = nullptr;
  GuildMembers = {};
  // Tests here have no fixture, so each one undoes its own wiring and clears its globals at the
  // end.
  MallLinks().GuildNames = nullptr;
}

TEST(GuildLinks, TheStrongholdNpcAndTheNicknamesReadTheGuildModel) {
  WireGuildLinks();
  WireSocialProfileLinks();
  EXPECT_EQ(links::Ask(MapNpcLinks().GuildMap, uint16_t(1)), 0) << "no model";
  TWk_OrganManage organ;
  OrganManage = &organ;
  organ.StrongholdId = 3'001;
  organ.StrongholdState = 3;
  EXPECT_EQ(MapNpcLinks().GuildMap(), 3'001);
  EXPECT_EQ(MapNpcLinks().GuildState(), 3);
  GuildMembers = {};
  GuildMembers[2] = GuildLinksMember(7, "Ben");
  // The member is found by id 7, not by slot number, and the text lands in Title. It has 16
  // characters, so the last two are dropped.
  ProfileLinks().GuildMemberNickname(7, "Guardian of oaks");
  EXPECT_EQ(GuildMembers[2].Title, "Guardian of oa") << "cut to 14 bytes";
  OrganManage = nullptr;
  GuildMembers = {};
  MapNpcLinks() = {};
  ProfileLinks() = {};
}

TEST(GuildLinks, AStrongholdPlaceIsTheOwnGuildsOnlyWhileItHoldsThatPlace) {
  WireSocialGuildLinks();
  EXPECT_EQ(EventLinks().PlaceOwnerName(63'260), "") << "no model";
  TWk_OrganManage organ;
  OrganManage = &organ;
  organ.GuildName = "Oak";
  organ.StrongholdId = 63'260;
  // The first row meets both conditions, state 3 and the matching place. Each of the others breaks
  // one of them, and either is enough to make the owner empty.
  const struct {
    uint8_t State;
    uint16_t Place;
    std::string Owner;
  } cases[] = {{3, 63'260, "Oak"}, {1, 63'260, ""}, {3, 63'261, ""}};
  for (const auto& c : cases) {
    organ.StrongholdState = c.State;
    EXPECT_EQ(EventLinks().PlaceOwnerName(c.Place), c.Owner) << int(c.State) << " " << c.Place;
  }
  OrganManage = nullptr;
  ResetEventLinks();
}

}  // namespace
