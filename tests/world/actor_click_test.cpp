/*
 * Clicks on map NPCs, a parked vehicle, a camp, another player and own pets, and checks which
 * owner the click reaches. A test selects a target id through the actor set and then calls
 * ClickTargetActor; the outcome is read from the notices in shown_, the network messages seen by
 * Count and LastBody, the recorders calls_ and talks_, or the player's own fields. Selection comes
 * before the click, in the helpers as in the arrival link. Much of the state hangs on global
 * pointers, so SetUp wires them and TearDown lets go of them.
 */
#include "world/actor_click.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/traffic_tool.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/story_msg_box.h"
#include "net/field_codec.h"
#include "player/player_frame.h"
#include "player/traffic_manage.h"
#include "tests/player/walk_fixture.h"
#include "world/actor_set.h"
#include "world/camp_manage.h"
#include "world/camp_messages.h"

namespace {

// The skill row gets this id but key 40, and the grade is stored under the key, so SkillGrades[40]
// is what says whether the player can ride.
constexpr uint16_t kRidingSkillId = 14023;
constexpr uint16_t kTentItem = 39105;

// The walking world with the actor set, map NPCs and the click's owners as
// recorders; the re-click on arrival is wired as the program wires it.
class ActorClickTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    set_ = std::make_unique<THumManage>();
    if (!builders_.find(65, 1)) {
      RegisterActorClickMessages(handlers_, builders_);
      RegisterCampMessages(handlers_, builders_);
    }
    TActorClickLinks& click = ActorClickLinks();
    click.EventClickNpc = [this] { ++talks_; };
    click.SetEventInteraction = [this] { calls_.push_back("interaction"); };
    click.HideRidingMenu = [this] { calls_.push_back("menu hidden"); };
    PlayerFrameLinks().ClickNpc = [](TMapNpc& npc) {
      HumManage->SetSelectedTarget(npc.TargetId);
      ClickTargetActor(npc, true);
    };
    MsgBox = &msgBox_;
    StoryMsgBox = &story_;
  }
  // Tests point ItemTable and CampManage at their own locals and leave them set, so they are
  // cleared here before the next test could read them. TrafficManage is not in this list: a test
  // that sets it has to clear it itself.
  void TearDown() override {
    MsgBox = nullptr;
    StoryMsgBox = nullptr;
    ItemTable = nullptr;
    SkillTable = nullptr;
    CampManage = nullptr;
    MouseMode = 0;
    ResetActorClickLinks();
    PlayerFrameLinks() = {};
    ClearMapNpcs();
    FreePlayersArray();
    set_.reset();
    WalkTest::TearDown();
  }

  // The target id is 1500 plus the slot, so slot 3 answers to 1503. An NPC already in the slot is
  // replaced, which gives a table row a fresh one.
  TMapNpc& AddNpc(int32_t slot, int32_t x, int32_t y) {
    MapNpcs[size_t(slot)] = std::make_unique<TMapNpc>(1500 + slot);
    TMapNpc& npc = *MapNpcs[size_t(slot)];
    npc.Id = 20001;
    npc.PosX = x;
    npc.PosY = y;
    return npc;
  }
  // The mouse click: the NPC becomes the selection, then the click.
  void ClickNpc(int32_t slot) {
    set_->SetSelectedTarget(1500 + slot);
    ClickTargetActor(*MapNpcs[size_t(slot)], true);
  }
  void ClickSelected(int32_t targetId) {
    set_->SetSelectedTarget(targetId);
    ClickTargetActor(true);
  }

  std::unique_ptr<THumManage> set_;
  int talks_ = 0;
  std::vector<std::string> calls_;
  TFq_TalkMsgFormPlus msgBox_;
  TAvgMsgForm story_;
};

struct ReachCase {
  const char* name;
  uint16_t map;
  uint8_t floorKind;
  int32_t dx, dy;
  bool near;
};

// Reach is measured on each axis by itself and the limit is included: 170 by -170 is near although
// the straight distance is about 240, while 171 on one axis is far. Map 10991 widens the limit to
// 250, and map 12064 or a house with floor kind 5 lets 900 px through.
TEST_F(ActorClickTest, AnNpcTalksWhenNearElseThePlayerSetsOffTowardIt) {
  const ReachCase cases[] = {
      {"170 px is near", 1000, 2, 170, -170, true},
      {"171 px across is far", 1000, 2, 171, 0, false},
      {"171 px down is far", 1000, 2, 0, 171, false},
      {"250 px on map 10991", 10991, 2, 250, 250, true},
      {"251 px on map 10991", 10991, 2, 251, 0, false},
      {"every NPC on map 12064", 12064, 2, 900, 900, true},
      {"house floor kind 5", 63600, 5, 900, 0, true},
      {"house floor kind 2", 63600, 2, 900, 0, false},
  };
  for (const ReachCase& c : cases) {
    StandOnCell(10, 10);
    player_->MapNo = c.map;
    player_->FloorKind = c.floorKind;
    // A far row leaves slot 3 pending, and a second click on a pending NPC gives up instead of
    // setting off, so the field is cleared for every row.
    player_->ApproachNpcSlot = 0;
    talks_ = 0;
    AddNpc(3, player_->PosX + c.dx, player_->PosY + c.dy);
    ClickNpc(3);
    EXPECT_EQ(talks_, c.near ? 1 : 0) << c.name;
    EXPECT_EQ(player_->ApproachNpcSlot, c.near ? 0 : 3) << c.name;
    EXPECT_TRUE(shown_.empty()) << c.name;
  }
}

struct AccountCase {
  const char* name;
  uint32_t charId;
  uint16_t map;
  uint8_t walkBlocked;
  int talks;
};

// Both ends of the range are refused, 100 and 500 alike. Id 150 shows the two exceptions: map
// 10136, or a blocked walk.
TEST_F(ActorClickTest, AccountsOneHundredToFiveHundredTalkOnlyOnTheirExceptions) {
  const AccountCase cases[] = {
      {"an ordinary id", 600, 1000, 0, 1},
      {"id 100", 100, 1000, 0, 0},
      {"id 500", 500, 1000, 0, 0},
      {"id 150 on map 10136", 150, 10136, 0, 1},
      {"id 150 while walking is blocked", 150, 1000, 1, 1},
  };
  for (const AccountCase& c : cases) {
    player_->CharId = c.charId;
    player_->MapNo = c.map;
    player_->WalkBlocked = c.walkBlocked;
    talks_ = 0;
    AddNpc(1, player_->PosX + 10, player_->PosY);
    ClickNpc(1);
    EXPECT_EQ(talks_, c.talks) << c.name;
  }
  // On map 10136 an NPC whose one-shot frame set has ended ignores it.
  player_->MapNo = 10136;
  // The player still has id 150 and a blocked walk from the last row, and now stands on map 10136,
  // so the ended frame set is all that can stop the talk.
  MapNpcs[1]->FrameLoop = 1;
  talks_ = 0;
  ClickNpc(1);
  EXPECT_EQ(talks_, 0);
}

// ApproachNpcSlot carries the state: the first far click sets it to 2, and a second click, an
// arrival in reach or an arrival out of reach sets it back to 0.
TEST_F(ActorClickTest, AFarNpcIsWalkedToThenClickedAgainOnArrival) {
  StandOnCell(5, 5);  // (102, 115)
  AddNpc(2, 502, 315);
  AddNpc(7, 110, 115);
  // The mouse hovers another NPC: the walk goes to the one selected.
  set_->SetHoverTarget(1507);
  ClickNpc(2);
  EXPECT_TRUE(shown_.empty()) << "the first far click says nothing";
  EXPECT_EQ(Count(6, 1), 1);
  EXPECT_EQ(player_->ApproachNpcSlot, 2);
  // 40 px short on the player's side: (462, 275), a path point of the grid.
  EXPECT_EQ(std::pair(player_->DestX, player_->DestY), std::pair(462, 275));
  // The message ids take bytes 0 and 1 and the target point starts at byte 3, low byte first: 462
  // is CE 01 and 275 is 13 01.
  EXPECT_EQ(LastBody(6, 1).substr(3, 4), Bytes({462 & 0xFF, 462 >> 8, 275 & 0xFF, 275 >> 8}));

  // A second click before arrival gives up.
  ClickNpc(2);
  EXPECT_EQ(shown_, std::vector<std::string>{"Too far away 1500"});
  EXPECT_EQ(player_->ApproachNpcSlot, 0);
  EXPECT_EQ(Count(6, 1), 1);
  EXPECT_EQ(talks_, 0);

  // Clicked again, walked and arrived: the NPC is clicked once and talks.
  StandOnCell(5, 5);
  ClickNpc(2);
  ASSERT_EQ(player_->ApproachNpcSlot, 2);
  // With the selection emptied, the index 2 found after arrival can only have been set by the
  // ClickNpc link.
  set_->SetSelectedTarget(-1);
  StandAt(*player_, player_->DestX, player_->DestY);
  // The first call uses up the pending slot, so the second has nothing to click and talks_ stays
  // at 1.
  player_->TalkToPendingNpc();
  player_->TalkToPendingNpc();
  EXPECT_EQ(talks_, 1);
  EXPECT_EQ(player_->ApproachNpcSlot, 0);
  EXPECT_EQ(set_->SelectedTarget.Index, 2) << "the arrival selects the NPC first";
  EXPECT_EQ(shown_.size(), 1u);

  // Arrived but the NPC has moved off: too far, and forgotten.
  StandOnCell(5, 5);
  ClickNpc(2);
  StandAt(*player_, player_->DestX, player_->DestY);
  // The player stands at x 462 and the NPC is now at 1102, 640 px across and far beyond the limit
  // of 170.
  MapNpcs[2]->PosX += 600;
  shown_.clear();
  const int walks = Count(6, 1);
  player_->TalkToPendingNpc();
  EXPECT_EQ(shown_, std::vector<std::string>{"Too far away 1500"});
  EXPECT_EQ(Count(6, 1), walks) << "no new walk";
  EXPECT_EQ(player_->ApproachNpcSlot, 0);
  EXPECT_EQ(talks_, 1);
}

TEST_F(ActorClickTest, ACollectingNpcStartsTheToolActionWithItsSlot) {
  fixtures::TableFileWriter items(tables::kItemLayout);
  namespace f = tables::item_field;
  items.Add().U16(f::Id, 30001).U8(f::SubKind, 117);
  tables::ListNoticeSink notices;
  TFItem table;
  table.LoadFromBytes(items.Write(), {}, notices);
  ItemTable = &table;
  ASSERT_TRUE(table.IsCollectingTool(30001)) << "the fixture's tool";
  player_->EquipLooks[6].ItemId = 30001;
  AddNpc(6, player_->PosX + 30, player_->PosY).Id = 19058;
  player_->Fishing = 1;
  ClickNpc(6);
  EXPECT_EQ(player_->ToolAction, 0) << "not while fishing";
  player_->Fishing = 0;
  ClickNpc(6);
  EXPECT_EQ(player_->ToolAction, 1);
  EXPECT_EQ(player_->ToolNpcSlot, 6);
  // The third byte is the NPC's slot, not its Id 19058 or its target id 1506.
  EXPECT_EQ(LastBody(23, 73), Bytes({23, 73, 6}));
}

struct TeamCase {
  const char* name;
  uint8_t firstRides, firstTransformed, secondRides;
  const char* text;  // nullptr: boards
};

// Members are checked in team order, not by kind of hindrance: with a transformed first and a
// riding second member, the text is the one for the transformed member.
TEST_F(ActorClickTest, AParkedVehicleTakesTheFirstTeamMemberThatHinders) {
  CreatePlayersArray();
  for (int32_t slot : {1, 2})
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
  player_->TeamRole = 1;
  player_->TeamSize = 2;
  player_->TeamMembers[1].TargetId = 1;
  player_->TeamMembers[2].TargetId = 2;
  // Vehicle 3 is the player's own, parked where it stands, with a seat for
  // everyone: the vehicle manager boards it (and takes it as its selection).
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;
  Pv_TTrafficTool& parked = *traffic.Vehicles[3];
  parked.Deployed = 1;
  parked.OwnerCharId = int32_t(player_->CharId);
  parked.MapX = player_->PosX;
  parked.MapY = player_->PosY;
  parked.Seats = 4;
  const TeamCase cases[] = {
      {"transformed first, riding second", 0, 1, 1, "Teammate can't use"},
      {"riding first", 1, 0, 0, "Can't use vehicle when riding"},
      {"riding second", 0, 0, 1, "Can't use vehicle when riding"},
      {"nobody hinders", 0, 0, 0, nullptr},
  };
  for (const TeamCase& c : cases) {
    shown_.clear();
    calls_.clear();
    PlayersArray[1]->RidingPet = c.firstRides;
    PlayersArray[1]->TransformNpcId = c.firstTransformed ? 10501 : 0;
    PlayersArray[2]->RidingPet = c.secondRides;
    // Zeroed so that a nonzero index afterwards proves this click reached the manager. Id 3402
    // means vehicle 3, since 3400 is vehicle 1.
    traffic.SelectedIndex = 0;
    ClickSelected(3402);
    if (traffic.SelectedIndex != 0)
      calls_.push_back("board " + std::to_string(traffic.SelectedIndex));
    if (c.text) {
      EXPECT_EQ(shown_, std::vector<std::string>{std::string(c.text) + " 1500"}) << c.name;
      EXPECT_TRUE(calls_.empty()) << c.name;
    } else {
      EXPECT_TRUE(shown_.empty()) << c.name;
      EXPECT_EQ(calls_, std::vector<std::string>{"board 3"}) << c.name;
    }
  }
  // The player's own state comes before the team's.
  shown_.clear();
  player_->RidingPet = 1;
  ClickSelected(3402);
  // RidingPet is still 1, so the remote control text shows that this check comes before the riding
  // one.
  player_->AutoPlayRunning = 1;
  ClickSelected(3402);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Can't use while riding 1500",
                                              "Can't use during remote control 1500"}));
  // The manager dies with this body and TearDown leaves TrafficManage alone, so the pointer is
  // cleared here.
  TrafficManage = nullptr;
}

TEST_F(ActorClickTest, ACampNamesItsItemWhileMiningAndOpensOtherwise) {
  fixtures::TableFileWriter items(tables::kItemLayout);
  namespace f = tables::item_field;
  items.Add().U16(f::Id, kTentItem).Str(f::Name, f::NameCapacity, "Tent");
  tables::ListNoticeSink notices;
  TFItem table;
  table.LoadFromBytes(items.Write(), {}, notices);
  ItemTable = &table;
  TGy_CampManage camps;
  // The final 4 is the camp's index, which target id 4963 decodes to (4963 - 4959).
  camps.AddCamp(777, kTentItem, 0, 0, 0, 0, 4);
  CampManage = &camps;

  player_->Gathering = 1;
  ClickSelected(4963);
  EXPECT_EQ(shown_, std::vector<std::string>{"Mining, can't use Tent 1500"});
  EXPECT_EQ(Count(65, 1), 0);

  player_->Gathering = 0;
  ClickSelected(4963);
  // The body is the two message ids, the camp's 777 in four bytes (09 03 00 00) and the item 39105
  // in two (C1 98), low byte first.
  EXPECT_EQ(LastBody(65, 1), Bytes({65, 1, 0x09, 0x03, 0, 0, kTentItem & 0xFF, kTentItem >> 8}));
  EXPECT_EQ(calls_, std::vector<std::string>{"interaction"});
  // While the event manager is busy the camp stays shut.
  ActorClickLinks().EventBusy = [] { return true; };
  ClickSelected(4963);
  EXPECT_EQ(Count(65, 1), 1);
}

struct PlayerModeCase {
  uint8_t mode;
  uint8_t battleState;
  std::vector<std::string> calls;
};

// A battle state of 0 adds the clear call and a state of 1 leaves it out, so rows with state 1
// show the request alone. In mode 2 the clear comes before the request, in mode 9 after it.
TEST_F(ActorClickTest, AnotherPlayerGetsTheRequestOfThePendingActionOnly) {
  CreatePlayersArray();
  PlayersArray[3] = std::make_unique<TPlayers>(3);
  PlayersArray[3]->CharId = 4242;
  TActorClickLinks& click = ActorClickLinks();
  const auto record = [this](const char* name) {
    return [this, name](TPlayers& p) {
      calls_.push_back(std::string(name) + " " + std::to_string(p.CharId));
    };
  };
  click.RequestItemTrade = record("item trade");
  click.RequestPartnerTrade = record("partner trade");
  click.RequestFurnitureTrade = record("furniture trade");
  click.RequestAddFriend = record("friend");
  click.PickTargetA = record("gm A");
  click.PickTargetC = record("gm C");
  click.InviteToGuild2 = record("guild 2");
  click.RequestJoinTeam = record("join team");
  click.InviteToTeam = record("invite");
  click.RequestPKFromMenu = record("duel");
  click.RequestJoinBattle = [this] { calls_.push_back("join battle"); };
  click.RequestWatchBattle = [this] { calls_.push_back("watch battle"); };
  click.ClearPending = [this] { calls_.push_back("clear"); };
  const PlayerModeCase cases[] = {
      {0, 0, {"clear"}},
      {0, 1, {}},
      {9, 0, {"item trade 4242", "clear"}},
      {10, 1, {"partner trade 4242"}},
      {19, 1, {"furniture trade 4242"}},
      {5, 1, {"friend 4242"}},
      {6, 1, {"gm A 4242"}},
      {8, 1, {"gm C 4242"}},
      {21, 1, {"guild 2 4242"}},
      {2, 0, {"clear", "join team 4242"}},
      {16, 1, {"invite 4242"}},
      {1, 1, {"duel 4242"}},
      {4, 1, {"join battle"}},
      {3, 1, {"watch battle"}},
  };
  for (const PlayerModeCase& c : cases) {
    calls_.clear();
    MouseMode = c.mode;
    PlayersArray[3]->BattleState = c.battleState;
    set_->SetSelectedTarget(3);
    ClickTargetActor(*PlayersArray[3], true);
    EXPECT_EQ(calls_, c.calls) << int(c.mode);
  }
}

// Adds two own pets of type 9 and the skill that lets the player ride. Slot 1 is the current pet,
// so slot 2 serves as the one to change to.
class PetClickTest : public ActorClickTest {
 protected:
  void SetUp() override {
    ActorClickTest::SetUp();
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    namespace sf = tables::skill_field;
    skills.Add().U16(sf::Id, kRidingSkillId).U16(sf::Key, 40).U8(sf::MaxGrade, 10);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
    player_->SkillGrades[40] = 1;
    player_->BodyType = 1;
    for (uint8_t slot : {1, 2}) {
      TFollowNpc& pet = *player_->Pets[slot];
      pet.CharId = 900 + slot;
      pet.OwnerId = player_->CharId;
      pet.NpcType = 9;
    }
    player_->CurrentPetSlot = 1;
    player_->CurrentPetId = 901;
  }
  void ClickPet(uint8_t slot) {
    // Own pets start at id 3450 for slot 1, so slot 2 is 3451.
    set_->SetSelectedTarget(3449 + slot);
    ClickTargetActor(*player_->Pets[slot], true);
  }
  TFSkill skills_;
};

TEST_F(PetClickTest, TheCurrentPetSaysCaptainOnceUntilTheReset) {
  // Type 0 instead of 9 takes the pet out of the riding branch, which leaves the click to its
  // talk.
  player_->Pets[1]->NpcType = 0;
  ClickPet(1);
  EXPECT_EQ(story_.Text, "Captain?");
  story_.Text.clear();
  ClickPet(1);
  EXPECT_EQ(story_.Text, "");
  player_->ResetState();
  ClickPet(1);
  EXPECT_EQ(story_.Text, "Captain?");
}

struct RideCase {
  const char* name;
  uint8_t slot;
  uint8_t onHorse, bodyType, stall;
  const char* text;  // nullptr: asks "Want to ride?"
};

// The asking row must stay last: the message box callbacks called after the loop are those it set,
// and the player state it leaves is one in which riding is allowed.
TEST_F(PetClickTest, ARidePetRefusesOrAsksToRide) {
  const RideCase cases[] = {
      {"the current ride pet", 1, 0, 1, 0, "Can't change ride!"},
      {"already on a horse", 2, 1, 1, 0, "Turn ride off and on"},
      {"body type 0", 2, 0, 0, 0, "Unable to ride!"},
      {"stall open", 2, 0, 1, 1, "Can't ride now"},
      {"another own ride pet", 2, 0, 1, 0, nullptr},
  };
  for (const RideCase& c : cases) {
    shown_.clear();
    msgBox_.Text.clear();
    player_->OnHorse = c.onHorse;
    player_->BodyType = c.bodyType;
    player_->ItemStallOpen = c.stall;
    ClickPet(c.slot);
    if (c.text) {
      EXPECT_EQ(shown_, std::vector<std::string>{std::string(c.text) + " 1500"}) << c.name;
      EXPECT_EQ(msgBox_.Text, "") << c.name;
    } else {
      EXPECT_TRUE(shown_.empty()) << c.name;
      EXPECT_EQ(msgBox_.Text, "Want to ride?") << c.name;
    }
  }
  ASSERT_TRUE(msgBox_.OnOK && msgBox_.OnCancel);
  // OK sends the one (15, 4) message and Cancel sends none, yet both hide the menu.
  msgBox_.OnOK();
  EXPECT_EQ(Count(15, 4), 1);
  msgBox_.OnCancel();
  EXPECT_EQ(Count(15, 4), 1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"menu hidden", "menu hidden"}));
  // Without the riding skill a ride pet is just a pet.
  player_->SkillGrades[40] = 0;
  msgBox_.Text.clear();
  // Player and pet are as in the row that asked, so the missing grade is what keeps the box empty.
  ClickPet(2);
  EXPECT_EQ(msgBox_.Text, "");
}

// The body's first byte is 1 and the second is the NPC slot. Slot 0 and an empty slot are ignored,
// while slot 101 or a missing slot byte throws and leaves talks_ at 0.
TEST_F(ActorClickTest, MessageEightyEightOneClicksTheNpcOfItsSlot) {
  AddNpc(1, player_->PosX, player_->PosY);
  set_->SetHoverTarget(-1);
  RecvClickNpc(Bytes({1, 0}));  // slot 0: nothing
  EXPECT_EQ(talks_, 0);
  RecvClickNpc(Bytes({1, 5}));  // an empty slot
  EXPECT_EQ(talks_, 0);
  EXPECT_THROW(RecvClickNpc(Bytes({1, 101})), net::RangeError);
  EXPECT_THROW(RecvClickNpc(Bytes({1})), net::RangeError);
  EXPECT_EQ(talks_, 0);
  RecvClickNpc(Bytes({1, 1}));
  EXPECT_EQ(talks_, 1);
  const TTargetRecord& t = set_->SelectedTarget;
  EXPECT_EQ(std::tuple(t.Active, t.Kind, t.Index), std::tuple(1, 3, 1));
}

}  // namespace
