// The timed-effect bar: which icons a frame shows and where, their hints and
// paused marks, the slot rules, and the requests its clicks send, through
// the real composer; one frame compared with a golden image.
#include "features/pets/time_effect_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/battle_member_table.h"
#include "battle/ui/auto_play_form.h"
#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/forage_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "player/island_status.h"
#include "player/player.h"
#include "player/timed_effects.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;
namespace f = tables::item_field;

constexpr const char* kPaused = "\xBC\xC8\xB0\xB1\xA4\xA4";
constexpr const char* kInUse = "\xA8\xCF\xA5\xCE\xA4\xA4";

// A picture with a white frame, so its place and size show.
fixtures::Picture Framed(int32_t w, int32_t h, fixtures::Rgb c) {
  fixtures::Picture p(w, h, c);
  for (int32_t x = 0; x < w; ++x)
    p.At(x, 0) = p.At(x, h - 1) = {255, 255, 255};
  for (int32_t y = 0; y < h; ++y)
    p.At(0, y) = p.At(w - 1, y) = {255, 255, 255};
  return p;
}

class TimeEffectBarTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    const auto add = [this](const std::string& name, const fixtures::Picture& p) {
      Db().AddPicture(fixtures::MakeBmp(p), name, "", 0, true);
    };
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    const std::pair<uint16_t, fixtures::Rgb> items[] = {{34102, {30, 160, 30}},
                                                        {34026, {40, 60, 200}},
                                                        {34334, {200, 160, 40}},
                                                        {34108, {150, 40, 200}}};
    for (const auto& [id, colour] : items) {
      AddItem(w, id, "Item" + std::to_string(id)).U16(f::Picture, id);
      add(std::to_string(id), Framed(49, 49, colour));
    }
    AddItem(w, 34335, "Card").I32(f::BonusValue1, 140);
    AddItem(w, 34352, "Guild").I32(f::BonusValue1, 100);
    AddItem(w, 34210, "Prop");
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    // The war button: three looks of 28 x 28 stacked.
    fixtures::Picture war(28, 84, {90, 90, 90});
    for (int32_t y = 28; y < 56; ++y)
      for (int32_t x = 2; x < 26; ++x)
        war.At(x, y) = {240, 240, 0};
    add("Btn_ExitGuest_1", war);
    fixtures::Picture forbid(31, 31, {0, 255, 0});
    for (int32_t i = 0; i < 31; ++i)
      forbid.At(i, i) = forbid.At(30 - i, i) = {255, 0, 0};
    add("Icon_Forbid_1", forbid);
    add("1672", Framed(49, 49, {120, 0, 120}));

    LocalPlayer = &player_;
    MsgBox = &question_;
    bar_ = std::make_unique<TTimeEffectStatusForm>();
    TimeEffectStatusForm = bar_.get();  // the composer reads its modes
    bar_->Show();
    device_.MouseX = device_.MouseY = -100;
  }
  void TearDown() override {
    bar_.reset();
    TimeEffectLinks() = {};
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }

  void Frame() { bar_->PaintTree(device_); }
  // The kinds of the visible icons from left to right, with their x.
  std::vector<std::pair<int32_t, int32_t>> Row() const {
    std::vector<std::pair<int32_t, int32_t>> row;
    for (int32_t i = 1; i <= TTimeEffectStatusForm::kSlots; ++i) {
      const TTimeEffectIcon* icon = bar_->Icons[size_t(i)];
      if (icon->Visible) row.emplace_back(icon->Left, icon->Kind);
    }
    std::sort(row.begin(), row.end());
    return row;
  }
  const TTimeEffectIcon& IconOf(uint8_t kind) const {
    return *bar_->Icons[size_t(bar_->SlotOf(kind))];
  }
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }

  nettest::NetSession net_{[](net::Dispatcher& h, net::Composer& c) {
    RegisterTimeEffectRequests(c);
    RegisterIslandStatusMessages(h, c);
    RegisterAutoPlayMessages(h, c);
    RegisterForageMessages(h, c);
  }};
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TFq_TalkMsgFormPlus question_;
  TFq_HInputDevice device_;
  std::unique_ptr<TTimeEffectStatusForm> bar_;
  Lines shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(TimeEffectBarTest, SlotsAreTakenOnceAndLostWhenFull) {
  bar_->ShowEffect(3);
  bar_->ShowEffect(3);
  EXPECT_EQ(bar_->SlotOf(3), 1);
  for (uint8_t kind = 4; kind <= 22; ++kind)
    bar_->ShowEffect(kind);
  // Kind 16 takes no slot; 3..21 without 16 fill all 18, so 22 gets none.
  EXPECT_EQ(bar_->SlotOf(21), 18);
  EXPECT_TRUE(bar_->Shown[22]);
  EXPECT_EQ(bar_->SlotOf(22), 0);
  bar_->HideEffect(5);
  bar_->ShowEffect(22);  // still marked shown: no slot until it drops and returns
  EXPECT_EQ(bar_->SlotOf(22), 0);
  bar_->HideEffect(22);
  bar_->ShowEffect(22);
  EXPECT_EQ(bar_->SlotOf(22), 3);
  bar_->Reset();
  EXPECT_EQ(bar_->SlotOf(3), 0);
  EXPECT_FALSE(bar_->Shown[3]);
}

TEST_F(TimeEffectBarTest, FrameShowsActiveEffectsRightToLeftAndFollowsTheirEnd) {
  player_.CloverActive = 1;
  player_.ExpPotionState = 1;
  player_.ProtectionActive = 1;
  Frame();
  // Clover, potion and protection took slots 1, 2, 3; the highest slot
  // stands rightmost at 750, 50 apart, 20 above the bar.
  EXPECT_EQ(Row(), (std::vector<std::pair<int32_t, int32_t>>{{650, 3}, {700, 2}, {750, 9}}));
  EXPECT_EQ(IconOf(9).Top, -20);
  EXPECT_EQ(IconOf(3).Hint, "Clover");
  EXPECT_EQ(bar_->Left, 0);
  EXPECT_EQ(bar_->Top, 500);

  player_.CloverActive = 0;
  Frame();
  EXPECT_EQ(Row(), (std::vector<std::pair<int32_t, int32_t>>{{700, 2}, {750, 9}}));
  // After a reset every active effect is back at the next frame.
  bar_->Reset();
  Frame();
  EXPECT_EQ(Row().size(), 2u);
}

TEST_F(TimeEffectBarTest, HintsAndTheBonusExpPicture) {
  player_.ExpPotionState = 1;
  player_.ExpPotionRate = 12;
  player_.ExpBonusItemState = 1;
  player_.GuildExpBonusState = 1;
  Frame();
  EXPECT_EQ(IconOf(2).PictureIndex, Db().IndexOfName("34108"));
  EXPECT_EQ(IconOf(2).Hint, std::string("Bonus EXP: ") + kInUse);
  // No cards: an empty hint; the guild item's value of 100 gives none either
  // until the frame's own text.
  EXPECT_EQ(IconOf(27).Hint, "");
  EXPECT_EQ(IconOf(28).Hint, "Personal EXP+50%");
  player_.ExpPotionPaused = 1;
  Frame();
  EXPECT_EQ(IconOf(2).Hint, std::string("Bonus EXP: ") + kPaused);

  // A potion rate without an item falls back to "1672".
  bar_->ShowPotion(99);
  EXPECT_EQ(IconOf(2).PictureIndex, Db().IndexOfName("1672"));
  bar_->SetKindHint(27, "EXP Bonus 40%");
  EXPECT_EQ(IconOf(27).Hint, "EXP Bonus 40%");
}

TEST_F(TimeEffectBarTest, StatusBitsAreTheHourglassBits) {
  player_.HourglassBits = 0b100001;
  EXPECT_FALSE(TTimeEffectStatusForm::HasStatusBit(0));
  EXPECT_TRUE(TTimeEffectStatusForm::HasStatusBit(1));
  EXPECT_FALSE(TTimeEffectStatusForm::HasStatusBit(2));
  EXPECT_TRUE(TTimeEffectStatusForm::HasStatusBit(6));
  EXPECT_FALSE(TTimeEffectStatusForm::HasStatusBit(200));
}

TEST_F(TimeEffectBarTest, SuppliesOutStepIsPacedAndTheModeGoesOut) {
  clock_.Advance(10'000);
  EXPECT_TRUE(bar_->SuppliesOutDue());
  clock_.Advance(4'999);
  EXPECT_FALSE(bar_->SuppliesOutDue());
  clock_.Advance(1);
  EXPECT_TRUE(bar_->SuppliesOutDue());
  bar_->BonusExpMode = 3;
  FConnect->Send(5, 14, 0);
  TimeEffectStatusForm = nullptr;
  FConnect->Send(5, 14, 0);
  EXPECT_EQ(net_.Sent(), (Lines{B({5, 14, 3}), B({5, 14, 0})}));
}

TEST_F(TimeEffectBarTest, ShipIconKeepsItsStateOnTheRecruitingScene) {
  bool ship = true;
  TimeEffectLinks().KindActive = [&ship](uint8_t kind) { return kind == 12 && ship; };
  player_.SceneNumber = 11804;
  Frame();
  EXPECT_EQ(bar_->SlotOf(12), 0);  // not there on arrival: stays away
  player_.SceneNumber = 10001;
  Frame();
  EXPECT_NE(bar_->SlotOf(12), 0);
  player_.SceneNumber = 11804;
  ship = false;
  Frame();
  EXPECT_NE(bar_->SlotOf(12), 0);
  EXPECT_EQ(IconOf(12).Left, 750 - 15);
}

TEST_F(TimeEffectBarTest, WarIconOffTheWarMapsAsksOnceToLeave) {
  player_.WarFlag = 1;
  player_.SceneNumber = 10066;
  Frame();
  EXPECT_TRUE(IconOf(6).Visible);
  EXPECT_TRUE(net_.Sent().empty());
  player_.SceneNumber = 10001;
  Frame();
  Frame();
  EXPECT_EQ(net_.Sent(), Lines{B({70, 4})});
  EXPECT_EQ(player_.WarFlag, 0);
  Frame();
  EXPECT_EQ(bar_->SlotOf(6), 0);
}

TEST_F(TimeEffectBarTest, LeftClicksSendTheirRequests) {
  player_.TeamRole = 0;
  const std::pair<int32_t, std::string> cases[] = {
      {2, B({5, 14, 1})}, {3, B({5, 15})},       {4, B({5, 16})},     {6, B({70, 3})},
      {8, B({15, 16})},   {9, B({74, 3, 1})},    {16, B({92, 31})},   {17, B({92, 32, 1})},
      {18, B({50, 4})},   {19, B({90, 13})},     {20, B({92, 2})},    {25, B({23, 158, 2})},
      {27, B({5, 19})},   {28, B({5, 20, 1})},   {30, B({5, 23, 1})}, {31, B({5, 24, 1})},
      {32, B({70, 9})},   {33, B({23, 110, 1})}, {35, B({5, 25, 1})},
  };
  for (const auto& [kind, body] : cases) {
    net_.ClearSent();
    bar_->IconLeftClick(kind);
    EXPECT_EQ(net_.Sent(), Lines{body}) << kind;
  }
  TimeEffectLinks().CityViewMode = [] { return true; };
  net_.ClearSent();
  bar_->IconLeftClick(22);
  EXPECT_EQ(net_.Sent(), Lines{B({92, 36})});
  // The bag reads an ability scroll through the same request: kind 3 and
  // the scroll's slot in the argument's second byte.
  net_.ClearSent();
  FConnect->Send(23, 158, 3u | 12u << 8);
  EXPECT_EQ(net_.Sent(), Lines{B({23, 158, 3, 12})});

  // Refusals and the clicks another subsystem answers.
  std::vector<int32_t> other;
  TimeEffectLinks().OtherAction = [&other](uint8_t kind, bool) { other.push_back(kind); };
  net_.ClearSent();
  player_.TeamRole = 2;
  bar_->IconLeftClick(6);
  player_.BattleState = 1;
  bar_->IconLeftClick(12);
  player_.BattleState = 0;
  bar_->IconLeftClick(12);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(Shown(), (Lines{"Cant do in team/3000", "Can't use here/1500"}));
  EXPECT_EQ(other, (std::vector<int32_t>{12}));
}

TEST_F(TimeEffectBarTest, TheForageIconShowsWhileAPartnerSearchesAndCancelsTheSearch) {
  TForageForm forage;
  ForageForm = &forage;
  std::vector<int32_t> other;
  TimeEffectLinks().OtherAction = [&other](uint8_t kind, bool) { other.push_back(kind); };
  Frame();
  EXPECT_EQ(bar_->SlotOf(7), 0);
  forage.ForageRunning = true;
  Frame();
  EXPECT_NE(bar_->SlotOf(7), 0);
  // Either button cancels: the server hears 23/91 and the window resets.
  for (const bool right : {false, true}) {
    net_.ClearSent();
    forage.ForageRunning = true;
    forage.Show();
    right ? bar_->IconRightClick(7) : bar_->IconLeftClick(7);
    EXPECT_EQ(net_.Sent(), Lines{B({23, 91})});
    EXPECT_FALSE(forage.ForageRunning);
    EXPECT_FALSE(forage.Visible);
  }
  EXPECT_TRUE(other.empty());
  ForageForm = nullptr;
}

TEST_F(TimeEffectBarTest, RightClicksConfirmBeforeSwitching) {
  player_.ExpPotionRate = 12;
  bar_->IconRightClick(2);
  EXPECT_EQ(question_.Text, "Toggle use of #RItem34108/#R ?");
  question_.OkClick();
  EXPECT_EQ(bar_->BonusExpMode, 2);
  const std::pair<int32_t, std::string> toggles[] = {
      {30, B({5, 23, 2})}, {31, B({5, 24, 2})}, {35, B({5, 25, 2})}, {17, B({92, 32, 2})}};
  for (const auto& [kind, body] : toggles) {
    bar_->IconRightClick(kind);
    question_.OkClick();
  }
  Lines expected{B({5, 14, 2})};
  for (const auto& [kind, body] : toggles)
    expected.push_back(body);
  EXPECT_EQ(net_.Sent(), expected);

  // While the castle fight runs the city prop cannot be switched.
  net_.ClearSent();
  TimeEffectLinks().KindActive = [](uint8_t kind) { return kind == 16; };
  bar_->IconRightClick(17);
  EXPECT_EQ(Shown(), Lines{"Can't switch Prop status/1500"});
  // On map 13050 the island icon asks nothing.
  player_.SceneNumber = 13050;
  bar_->IconRightClick(33);
  EXPECT_EQ(net_.Sent(), Lines{B({23, 110, 1})});
}

TEST_F(TimeEffectBarTest, GoldenFrameWithAPausedPotionAndTheWarButton) {
  player_.CloverActive = 1;
  player_.ExpPotionState = 1;
  player_.ExpPotionRate = 12;
  player_.ExpPotionPaused = 1;
  player_.ExpBonusItemState = 1;
  player_.ProtectionActive = 1;
  player_.WarFlag = 1;
  player_.SceneNumber = 10066;
  Frame();
  // Hover the war button for its second look.
  const TTimeEffectIcon& war = IconOf(6);
  device_.MouseX = war.Left + 5;
  device_.MouseY = 500 + war.Top + 5;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  Frame();

  constexpr int32_t kX = 540, kY = 470, kW = 260, kH = 70;
  std::vector<uint16_t> pixels;
  for (int32_t y = kY; y < kY + kH; ++y)
    for (int32_t x = kX; x < kX + kW; ++x)
      pixels.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/pets/golden/time_effect_bar.png", pixels, kW, kH), "");
}

}  // namespace

namespace {

// The "Remote" icon (kind 1) belongs to the automatic-play window: a left
// click shows it, a right click stops automatic play.
TEST_F(TimeEffectBarTest, TheRemoteIconShowsAndStopsAutomaticPlay) {
  TZi_AutoPlayForm autoPlay;
  AutoPlayForm = &autoPlay;
  bar_->IconLeftClick(1);
  EXPECT_TRUE(autoPlay.Visible);
  player_.AutoPlayRunning = 1;
  net_.ClearSent();
  bar_->IconRightClick(1);
  EXPECT_EQ(player_.AutoPlayRunning, 0);
  EXPECT_FALSE(autoPlay.Visible);
  EXPECT_EQ(net_.Sent(), (Lines{nettest::B({23, 79})}));
  AutoPlayForm = nullptr;
}

// A watcher gets the exit button at the bar's right end and the join
// button left of it; the castle war takes the join away, and a team member
// who does not lead may not join.
TEST_F(TimeEffectBarTest, AWatcherHasTheExitAndJoinButtons) {
  TFightManage manage;
  FightManage = &manage;
  struct Case {
    const char* name;
    uint8_t role;
    bool castleWar;
    bool exitShown, joinShown;
  };
  const Case cases[] = {
      {"not in a battle", 0, false, false, false},
      {"fighting", 1, false, false, false},
      {"watching", 4, false, true, true},
      {"watching in the castle war", 4, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player_.BattleRole = c.role;
    TimeEffectLinks().InCastleWar = [&c] { return c.castleWar; };
    Frame();
    EXPECT_EQ(bar_->ExitViewButton->Visible, c.exitShown);
    EXPECT_EQ(bar_->JoinButton->Visible, c.joinShown);
    if (c.exitShown) {
      EXPECT_EQ(std::pair(bar_->ExitViewButton->Left, bar_->ExitViewButton->Top),
                std::pair(761, 0));
    }
    if (c.joinShown) {
      EXPECT_EQ(std::pair(bar_->JoinButton->Left, bar_->JoinButton->Top), std::pair(811 - 95, 0));
    }
  }
  player_.BattleRole = 4;
  player_.CharId = 900;
  player_.TeamRole = 2;
  player_.TeamLeaderId = 901;
  bar_->JoinButton->OnLeftUp();
  EXPECT_EQ(Shown(), Lines{"Can't attack/1000"});
  EXPECT_EQ(manage.FRequestKind, 0);
  player_.TeamRole = 1;
  player_.TeamLeaderId = 900;
  bar_->JoinButton->OnLeftUp();
  EXPECT_EQ(Shown(), Lines{});
  EXPECT_EQ(manage.FRequestKind, 5) << "the battle manager's join";
  FightManage = nullptr;
}

// The battle buttons by the battle's state: which show, and where they line
// up from the bar's right end (1, 2, 3, 7, 6, 4, 5 after the watcher's).
TEST_F(TimeEffectBarTest, TheBattleButtonsShowByStateAndLineUpFromTheRight) {
  const auto shown = [this] {
    std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> out;
    for (int32_t n = 1; n <= 10; ++n) {
      const TFq_panel* b = bar_->BattleButtons[size_t(n)];
      if (b->Visible) out.push_back({n, {b->Left, b->Top}});
    }
    return out;
  };
  using Row = std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>>;
  // Outside battles nothing (button 10 waits for a house task).
  Frame();
  EXPECT_EQ(shown(), Row{});
  TFightField* field = OpenFightField(0, 0, 0);
  ASSERT_TRUE(field);
  Pv_TBattleGround ground(nullptr);
  BattleGround = &ground;
  TBattleMemberTable* members = CommandBarMembers();
  // Fighting with a commanded fighter: all-leave, sweep (fighter 1 on the
  // acting side) and the grid switch.
  player_.BattleRole = 1;
  field->CommandedSlot = 1;
  TFightHum& own = *field->Fighter(1);
  own.FShown = 1;
  own.FSide = 1;
  field->ActingSide = 1;
  Frame();
  EXPECT_EQ(shown(), (Row{{1, {750, -10}}, {3, {705, -10}}, {4, {660, -10}}}));
  // The grid switch turns into its other button, and stays over battles.
  bar_->BattleButtons[4]->OnLeftUp();
  EXPECT_TRUE(bar_->GridShown());
  Frame();
  EXPECT_FALSE(bar_->BattleButtons[4]->Visible);
  EXPECT_TRUE(bar_->BattleButtons[5]->Visible);
  // Automatic commands: none of the hand buttons; a member on auto brings
  // the stop button, whose click clears the members.
  field->AutoInEffect = 1;
  if (members) members->FMembers[2].AutoMode = 1;
  Frame();
  if (members) {
    EXPECT_EQ(shown(), (Row{{2, {750, -10}}}));
    bar_->BattleButtons[2]->OnLeftUp();
    EXPECT_EQ(members->FMembers[2].AutoMode, 0);
    EXPECT_EQ(field->AutoInEffect, 0);
  }
  // A spectator of a city battle with own units: exit, then retreat and
  // tactics; a city battle takes no joining watcher.
  player_.BattleRole = 4;
  field->CommandedSlot = 0;
  field->OwnUnitInCityWar = 1;
  field->BattleKind = 5;
  Frame();
  EXPECT_EQ(shown(), (Row{{6, {660, -10}}, {7, {705, -10}}, {8, {761, 0}}}));
  BattleGround = nullptr;
  CloseFightField();
  EXPECT_TRUE(bar_->GridShown());
}

// All-leave with no living own fighter sends nothing and only hides; the
// retreat asks first, or says a retreat is under way.
TEST_F(TimeEffectBarTest, TheBattleButtonClicksActOnTheField) {
  TFightField* field = OpenFightField(0, 0, 0);
  ASSERT_TRUE(field);
  bar_->BattleButtons[1]->Visible = true;
  net_.ClearSent();
  bar_->BattleButtons[1]->OnLeftUp();
  EXPECT_FALSE(bar_->BattleButtons[1]->Visible);
  EXPECT_TRUE(net_.Sent().empty());
  bar_->BattleButtons[7]->OnLeftUp();
  EXPECT_TRUE(question_.Visible);
  // A living own fighter takes the skill; a unit-less field has no soldiers.
  TFightHum& own = *field->Fighter(1);
  own.FShown = 1;
  own.FSide = 1;
  own.SetAttribute(attr::kHp, 50);
  field->OwnSide = 1;
  TFightHum& foe = *field->Fighter(2);
  foe.FShown = 1;
  foe.FSide = 2;
  foe.SetAttribute(attr::kHp, 50);
  // (Without a skill table the choice is refused and the fighter's check
  // falls back on the quick attack.)
  bar_->BattleButtons[3]->OnLeftUp();
  EXPECT_NE(own.FSkillId, 0);
  CloseFightField();
  // Without a field the grid switch does nothing.
  bar_->BattleButtons[4]->OnLeftUp();
  EXPECT_FALSE(bar_->GridShown());
  // On a house map with a house task the fast finish stands left of the
  // watcher's place.
  player_.MapNo = 63'600;
  TimeEffectLinks().KindActive = [](uint8_t kind) { return kind == 24; };
  Frame();
  EXPECT_TRUE(bar_->BattleButtons[10]->Visible);
  EXPECT_EQ(std::pair(bar_->BattleButtons[10]->Left, bar_->BattleButtons[10]->Top),
            std::pair(765 - 50, -10));
  bool finished = false;
  TimeEffectLinks().FastFinish = [&finished] { finished = true; };
  bar_->BattleButtons[10]->OnLeftUp();
  EXPECT_TRUE(finished);
}

}  // namespace
