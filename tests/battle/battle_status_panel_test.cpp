// The command bar's status panel: the team rows, which fighter the panel
// shows, the own data while watching, the class icon, the team heads, the
// portrait clicks and the bar areas, and one picture of the whole panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/mini_pet_info.h"
#include "battle/ui/partner_panel.h"
#include "battle/ui/team_head.h"
#include "data/attribute_codes.h"
#include "fixtures/sample_screens.h"
#include "graphics/mouse_info.h"
#include "gui/components/panel.h"
#include "gui/widgets/element_icon_panel.h"
#include "hud/main_status.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Six adds leave the rows 1, 2, 3, 4, 6: the count stops at 5 and slot 6 replaces slot 5. Removing
// 2 moves the rest up to 1, 3, 4, 6, 0, and the panels of the emptied fifth row must be hidden
// with it. Removing 9, or 0 from an empty team, leaves the count as it is.
TEST(BattleTeamRows, RowsFillUpMoveUpHideTheLastRowsPanelsAndReset) {
  TGY_BattleMainForm bar;
  for (uint8_t slot = 1; slot <= 6; ++slot)
    bar.AddTeamRow(slot);
  EXPECT_EQ(bar.FTeamCount, 5);
  EXPECT_EQ(bar.TeamRow(5), 6) << "a sixth player takes the last row";
  bar.FElementPanels[5]->Visible = true;
  bar.FMiniPetPanels[5]->Visible = true;
  bar.RemoveTeamRow(2);
  EXPECT_EQ(bar.FTeamCount, 4);
  EXPECT_EQ(bar.TeamRow(2), 3);
  EXPECT_EQ(bar.TeamRow(4), 6);
  EXPECT_EQ(bar.TeamRow(5), 0);
  EXPECT_FALSE(bar.FElementPanels[5]->Visible);
  EXPECT_FALSE(bar.FMiniPetPanels[5]->Visible);
  bar.RemoveTeamRow(9);
  EXPECT_EQ(bar.FTeamCount, 4);
  bar.ResetTeam();
  EXPECT_EQ(bar.FTeamCount, 0);
  EXPECT_EQ(bar.TeamRow(1), 0);
  bar.RemoveTeamRow(0);
  EXPECT_EQ(bar.FTeamCount, 0);
}

// Sets up the bar with the player's own fighter in slot 1 and in team row 1. The globals point at
// members of the fixture, so TearDown has to clear them before those members are destroyed.
class StatusPanelTest : public PicDbTest {
 protected:
  static constexpr uint32_t kMe = 77;

  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    platform::ForgetDirectoryCache();
    SendQueue = new StringQueue();
    player_.Id = kMe;
    player_.BattleRole = 1;
    player_.Name = "Mira";
    LocalPlayer = &player_;
    MouseInfo = &mouse_;
    // Keeps the mouse outside every bar and portrait until a test passes a point of its own.
    mouse_.x = mouse_.y = -1000;
    status_ = std::make_unique<TFq_MainStatus>();
    MainStatus = status_.get();
    bar_ = std::make_unique<TGY_BattleMainForm>();
    BattleMainForm = bar_.get();
    field_ = &builder_.Open();
    field_->PlayerSide = 1;
    me_ = &builder_.Place({.Slot = 1, .Id = kMe, .Kind = 1, .Side = 1, .X = 20, .Y = 50});
    bar_->AddTeamRow(1);
  }
  void TearDown() override {
    // The bar and the status form are destroyed while the player, mouse and queue globals are
    // still set.
    bar_.reset();
    status_.reset();
    MainStatus = nullptr;
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }
  // Sets the values of a fighter on the field, which are separate from the ones stored in player_.
  static void Stats(TFightHum& f, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
    f.StoreAttribute(attr::kMaxHp, maxHp);
    f.StoreAttribute(attr::kHp, hp);
    f.StoreAttribute(attr::kMaxSp, maxSp);
    f.StoreAttribute(attr::kSp, sp);
  }

  TPlayer player_;
  TMouseInfo mouse_;
  std::unique_ptr<TFq_MainStatus> status_;
  std::unique_ptr<TGY_BattleMainForm> bar_;
  fixtures::FightFieldBuilder builder_;
  TFightField* field_ = nullptr;
  TFightHum* me_ = nullptr;
};

TEST_F(StatusPanelTest, ThePanelShowsTheCommandedOrTheLastActingOwnFighter) {
  TFightHum& pet = builder_.Place({.Slot = 4, .Id = 900, .Kind = 4, .Side = 1, .Owner = kMe});
  TFightHum& partner = builder_.Place({.Slot = 6, .Id = 901, .Kind = 24, .Side = 1, .Owner = kMe});
  TFightHum& stranger = builder_.Place({.Slot = 8, .Id = 55, .Kind = 3, .Side = 1});
  builder_.Place({.Slot = 9, .Id = 0, .Kind = 3, .Side = 1});  // an empty slot
  struct Case {
    const char* name;
    int32_t commanded;
    std::vector<TFightHum*> acting;
    uint8_t shown;
  };
  // Slot 1 is the fallback. With 4 and 6 both acting, the later slot 6 is shown; a commanded 6
  // wins over an acting 4. The stranger has no Owner of kMe, and slot 9 holds a fighter with id 0,
  // which counts as empty.
  const std::vector<Case> cases = {
      {"none commanded, none acting", 0, {}, 1},
      {"the commanded one", 6, {&pet}, 6},
      {"the last own acting one", 0, {&pet, &partner}, 6},
      {"another's acting fighter is not own", 0, {&stranger}, 1},
      {"a commanded slot without a fighter", 9, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fighters are shared by the cases, so the marks of the case before are wiped first.
    for (TFightHum* f : {&pet, &partner, &stranger})
      f->FActing = 0;
    for (TFightHum* f : c.acting)
      f->FActing = 1;
    field_->CommandedSlot = c.commanded;
    EXPECT_EQ(bar_->PanelFighter(), c.shown);
  }
}

TEST_F(StatusPanelTest, WatchingShowsThePlayersOwnData) {
  me_->CharId = 0;  // slot 1 holds no fighter: a watcher
  // With the slot's id at 0, the values have to come from the player itself; nothing is stored on
  // the fighter.
  player_.StoreAttribute(attr::kMaxHp, 100);
  player_.StoreAttribute(attr::kHp, 100);
  EXPECT_EQ(bar_->DrawStatusPanel(), 1);
  EXPECT_TRUE(bar_->FElementPanels[1]->Visible);
  // The own HP bar, full, at the panel's HP point.
  EXPECT_NE(Fb(118 + 50, 5 + 35 + 3), 0);
  // Entry 0 is not one of the panels, so the loop begins at 1.
  for (size_t k = 1; k < bar_->FPartnerPanels.size(); ++k)
    EXPECT_FALSE(bar_->FPartnerPanels[k]->Visible) << k;
}

TEST_F(StatusPanelTest, TheClassIconIsTheLocalPlayersWhileAPetIsShown) {
  // The job is stored on the player only. The pet in slot 4 has none, so the icon can only come
  // from the local player; job 3 then shows that some jobs have no icon.
  player_.StoreAttribute(attr::kJob, 8);
  builder_.Place({.Slot = 4, .Id = 900, .Kind = 4, .Side = 1, .Owner = kMe});
  field_->CommandedSlot = 4;
  EXPECT_EQ(bar_->DrawStatusPanel(), 4);
  EXPECT_TRUE(bar_->FClassIcon->Visible);
  EXPECT_EQ(bar_->FClassIcon->PictureName, "Icon_Defender_1");
  // A pet's panel puts the owner's panel in slot 1 and hides the auto button.
  EXPECT_TRUE(bar_->FPartnerPanels[12]->Visible);
  EXPECT_EQ(bar_->FPartnerPanels[12]->FFighterSlot, 1);
  player_.StoreAttribute(attr::kJob, 3);
  bar_->DrawStatusPanel();
  EXPECT_FALSE(bar_->FClassIcon->Visible);
}

TEST_F(StatusPanelTest, PartnerPanelsStackForTheFightingPetsOnly) {
  // Each pair is a pet row and an id. Pet 2 fights in slot 12 and pet 5 in slot 10, so the
  // stacking order by pet row can be told from one by slot.
  const std::vector<std::pair<uint8_t, uint32_t>> pets = {{2, 900}, {5, 901}, {7, 902}};
  for (const auto& [k, id] : pets) {
    player_.Pets[k] = std::make_unique<TFollowNpc>(3450 + k, 0);
    player_.Pets[k]->CharId = id;
  }
  // Pets 2 and 5 fight; pet 7 stays out of the battle.
  builder_.Place({.Slot = 12, .Id = 900, .Kind = 24, .Side = 1, .Owner = kMe});
  builder_.Place({.Slot = 10, .Id = 901, .Kind = 24, .Side = 1, .Owner = kMe});
  bar_->DrawStatusPanel();
  // The pairs are now pet row and field slot.
  const std::vector<std::pair<uint8_t, uint8_t>> shown = {{2, 12}, {5, 10}};
  for (uint8_t k = 1; k <= 10; ++k) {
    SCOPED_TRACE(int(k));
    const auto it = std::find_if(shown.begin(), shown.end(), [k](auto p) { return p.first == k; });
    EXPECT_EQ(bar_->FPartnerPanels[k]->Visible, it != shown.end());
    if (it == shown.end()) continue;
    EXPECT_EQ(bar_->FPartnerPanels[k]->FFighterSlot, it->second);
    EXPECT_EQ(bar_->FPartnerPanels[k]->Left, 15);
    // The first shown panel stands at 233 and the next at 279. Pets 3 and 4 leave no gap, since
    // the place depends on the position in `shown` and not on k.
    EXPECT_EQ(bar_->FPartnerPanels[k]->Top, 5 + 228 + 46 * int32_t(it - shown.begin()));
  }
}

TEST_F(StatusPanelTest, ATeamMemberListedTwiceGetsOneHead) {
  TFightHum& friendly = builder_.Place({.Slot = 6, .Id = 300, .Kind = 2, .Side = 1});
  builder_.Place({.Slot = 7, .Id = 301, .Kind = 2, .Side = 2});
  builder_.Place({.Slot = 8, .Id = 300, .Kind = 2, .Side = 1});  // the same player again
  // Row 2 gets slot 8, which repeats id 300, and row 3 gets slot 7 from side 2. Both rows are
  // filled, yet their heads stay without a fighter.
  for (uint8_t s : {6, 8, 7})
    bar_->AddTeamRow(s);
  EXPECT_EQ(friendly.CharId, 300u);
  bar_->ShowTeamHeads();
  EXPECT_EQ(bar_->FTeamHeads[1]->FFighterSlot, 6);
  EXPECT_EQ(bar_->FTeamHeads[2]->FFighterSlot, 0) << "listed already";
  EXPECT_EQ(bar_->FTeamHeads[3]->FFighterSlot, 0) << "the other side";
  EXPECT_TRUE(bar_->FTeamHeads[1]->Visible);
  EXPECT_EQ(bar_->FTeamHeads[1]->Left, 230);
  EXPECT_EQ(bar_->FTeamHeads[1]->Top, 15);
  EXPECT_FALSE(bar_->FTeamHeads[2]->Visible);
  // In a party battle the side's mark follows the last head.
  EXPECT_EQ(Fb(310 + 10, 15 + 10), 0);
  field_->BattleKind = 9;
  bar_->ShowTeamHeads();
  EXPECT_NE(Fb(310 + 10, 15 + 10), 0);
}

TEST_F(StatusPanelTest, APortraitClickAppliesTheChosenSkillToTheRowsFighter) {
  field_->CommandedSlot = 1;
  struct Case {
    const char* name;
    TPoint mouse;
    uint16_t skill;
    bool applied;
  };
  const std::vector<Case> cases = {
      {"row 1's portrait with a chosen skill", {73 + 10, 18 + 10}, 10001, true},
      {"nothing chosen", {73 + 10, 18 + 10}, 0, false},
      {"the pet portrait: its mini panel stays hidden", {30 + 5, 200 + 5}, 10001, false},
      {"row 2 is empty", {73 + 206 + 10, 18 + 10}, 10001, false},
      {"outside every portrait", {500, 500}, 10001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An applied click may change the choice, so skill and item are set afresh for each case.
    me_->FSkillId = c.skill;
    me_->FItemId = 0;
    // The click takes no point of its own: it works on the portrait stored as hovered, so this has
    // to come first.
    bar_->FHoverPortrait = bar_->PortraitAt(c.mouse);
    EXPECT_EQ(bar_->ClickTeamPortrait(), c.applied);
  }
}

TEST_F(StatusPanelTest, BarAreasAnswerOnlyForRowsThatHoldAFighter) {
  // The bar rectangles have to be laid out before ValueBarAt can match a point against them.
  bar_->LayoutValueBars();
  const TRect hp = bar_->FValueBars[1];
  EXPECT_EQ(hp.Left, 25 + 93);
  EXPECT_EQ(hp.Top, 21 + 5 + 14);
  EXPECT_EQ(bar_->ValueBarAt({hp.Left + 1, hp.Top + 1}), 1);
  EXPECT_EQ(bar_->ValueBarAt({bar_->FValueBars[2].Left + 1, bar_->FValueBars[2].Top + 1}), 2);
  const TRect row2 = bar_->FValueBars[5];
  EXPECT_EQ(bar_->ValueBarAt({row2.Left + 1, row2.Top + 1}), 0);
  // Bar 5 belongs to row 2. No fighter is placed in slot 6, so the row's entry alone is enough to
  // make the bar answer.
  bar_->AddTeamRow(6);
  EXPECT_EQ(bar_->ValueBarAt({row2.Left + 1, row2.Top + 1}), 5);
}

TEST_F(StatusPanelTest, TheOwnFightersPanel) {
  player_.StoreAttribute(attr::kJob, 7);
  player_.Gold = 12345;
  me_->Name = "Mira";
  Stats(*me_, 60, 100, 10, 40);
  me_->StoreAttribute(attr::kLevel, 12);
  me_->StoreAttribute(66, 150);
  // Anything drawn earlier would show in the crop, so the 800 by 600 pixels are blacked out first.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  bar_->FBarMode = 3;
  EXPECT_EQ(bar_->DrawStatusPanel(), 1);
  // The element panel is a component with its own Paint, so it is painted over the drawn panel by
  // a separate call.
  bar_->FElementPanels[1]->Paint();
  constexpr int32_t kW = 240, kH = 200;
  // Pixels go in row by row, the order that matches the width and height passed to CheckGolden.
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      crop.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/battle_status_panel.png", crop, kW, kH), "");
}

}  // namespace
