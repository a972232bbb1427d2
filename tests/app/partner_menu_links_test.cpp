// The partner menus under the program's wiring: Ctrl+P opens the partner
// list, the ride question's answers hide the riding menu, a ridden partner
// that leaves loses the team window's mount mark, and the player's partner
// offer opens the recruit question.
#include <gtest/gtest.h>

#include <memory>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "app/links.h"
#include "features/social/partner_menus.h"
#include "features/social/team_form.h"
#include "features/social/team_form_fields.h"
#include "gui/base/gui_types.h"
#include "gui/components/button.h"
#include "gui/lists/select_text.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_links.h"
#include "shell/frame/display_helpers.h"
#include "world/actor_click.h"

namespace {

// Puts a player with one partner in slot 3 and three menu windows behind the program's globals,
// then runs the wiring. The tests reach the windows through the shortcut table and the link
// tables, and read the outcome from the windows' own fields. Globals and link tables outlive a
// single test, so the destructor clears them again.
class PartnerMenuLinks : public ::testing::Test {
 protected:
  PartnerMenuLinks() {
    LocalPlayer = &player_;
    player_.Pets[3]->CharId = 3001;
    player_.Pets[3]->Name = "Rex";
    player_.Pets[3]->LookReady = 1;
    player_.Pets[3]->ListOrder = 1;
    player_.PetCount = 1;
    // The reset has to come before the wiring, which adds Ctrl+P to this table; the other way
    // round the shortcut would be lost.
    shell::ShortcutKeyTable().Reset();
    WireSocialPartnerMenuLinks();
    FNpcTeamMenuForm = &menu_;
    FNpcManageMenuForm = &list_;
    RidingMenuForm = &riding_;
  }
  ~PartnerMenuLinks() override {
    // This body runs before the members are destroyed, so the three menu globals let go of their
    // windows while those still exist.
    FNpcTeamMenuForm = nullptr;
    FNpcManageMenuForm = nullptr;
    RidingMenuForm = nullptr;
    HvTeamForm = nullptr;
    LocalPlayer = nullptr;
    ClearMapNpcs();
    ResetTeamFormFields();
    ActorClickLinks() = {};
    PetListLinks() = {};
    PlayerPetLinks() = {};
    shell::ShortcutKeyTable().Reset();
  }

  TPlayer player_;
  TWk_FNpcTeamMenu menu_;
  TWk_FNpcManageMenu list_;
  TWk_RidingMenu riding_;
};

TEST_F(PartnerMenuLinks, CtrlPTogglesTheFilledPartnerList) {
  uint16_t key = 'P';
  EXPECT_EQ(shell::ShortcutKeyTable().Run(key, ssCtrl), shell::KeyAnswer::Used);
  EXPECT_TRUE(list_.Visible);
  ASSERT_EQ(list_.PartnerList->Count(), 1);
  // A partner that joins refreshes the shown list.
  player_.Pets[5]->CharId = 3002;
  player_.Pets[5]->Name = "Bart";
  player_.Pets[5]->LookReady = 1;
  player_.Pets[5]->ListOrder = 2;
  player_.PetCount = 2;
  // The list is still open from the first key press, so going from one row to two comes from this
  // hook and not from opening the window again.
  links::Call(PetListLinks().RefreshPartnerMenu);
  EXPECT_EQ(list_.PartnerList->Count(), 2);
  EXPECT_EQ(shell::ShortcutKeyTable().Run(key, ssCtrl), shell::KeyAnswer::Used);
  EXPECT_FALSE(list_.Visible);
}

TEST_F(PartnerMenuLinks, TheRideAndOfferSlotsReachTheirWindows) {
  riding_.Show();
  links::Call(ActorClickLinks().HideRidingMenu);
  EXPECT_FALSE(riding_.Visible);

  THv_TeamForm team;
  HvTeamForm = &team;
  team.RideFlag[3] = 1;
  links::Call(PetListLinks().ClearRidingMark, uint8_t(3));
  links::Call(PetListLinks().ClearRidingMark, uint8_t(11));  // no slot 11: nothing
  EXPECT_EQ(team.RideFlag[3], 0);

  MapNpcs[7] = std::make_unique<TMapNpc>(1507);
  MapNpcs[7]->Id = 3005;
  MapNpcs[7]->Name = "Nora";
  // The offer passes an index into MapNpcs: Target becomes 7, not the NPC's Id 3005 or the 1507 it
  // was made with.
  links::Call(PlayerPetLinks().OpenNpcTeamMenu, int32_t(7), std::string("ignored"));
  EXPECT_TRUE(menu_.Visible);
  EXPECT_EQ(FNpcTeamMenu.Target, 7);
  EXPECT_TRUE(menu_.JoinButton->Visible);
}

}  // namespace
