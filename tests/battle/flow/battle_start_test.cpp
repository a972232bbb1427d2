// The battle start, fighters joining, and the leave messages through the real
// dispatcher: who is placed where with which entry, the local player's role,
// the camera and the world, the team rows, and the leave of the scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/base_player.h"
#include "actors/map_npc.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/battle_start.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/ui/battle_main_form.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/battle_message_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace battle_start_test {

using fixtures::BattleFighterRecord;
using fixtures::BattleStartHead;

constexpr uint32_t kMe = 900;
constexpr uint32_t kOther = 901;
constexpr uint32_t kNpcId = 3001;

// A record of a kind on a cell, side by the cell's column half.
BattleFighterRecord Rec(uint8_t kind, uint32_t id, uint8_t x, uint8_t y, uint8_t join = 1) {
  BattleFighterRecord r;
  r.JoinCode = join;
  r.Kind = kind;
  r.Id = id;
  r.CellX = x;
  r.CellY = y;
  r.State.Side = x < 25 ? 1 : 2;
  return r;
}

BattleFighterRecord NpcRec(uint16_t slot, uint8_t x, uint8_t y) {
  BattleFighterRecord r = Rec(3, kNpcId, x, y);
  r.MapNpcSlot = slot;
  return r;
}

// (id, x, y) of a shown fighter.
using Placed = std::tuple<uint32_t, int, int>;

class BattleStart : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetClock(&net_.Clock);
    MouseInfo = &mouse_;
    LocalPlayer = &me_;
    me_.Id = kMe;
    me_.SetAttribute(205, 100);
    me_.SetAttribute(25, 100);
    FightManage = &manage_;
    BattleMainForm = &bar_;
    TBattleStartLinks& s = BattleStartLinks();
    s.SetSceneMode = [this](uint8_t mode) { sceneMode_ = mode; };
    s.SetWorldHidden = [this](bool hidden) { worldHidden_ = hidden; };
    s.TransitionKind = [this] { return runningTransition_; };
    s.MarkBattleStarting = [this] { ++battleStarting_; };
    FightFieldLinks().StartTransition = [this](int32_t kind, std::function<void()> done) {
      transitions_.push_back(kind);
      done_ = std::move(done);
    };
    CreatePlayersArray();
    Bar().ResetTeam();
  }
  void TearDown() override {
    CloseFightField();
    FreeBattleGround();
    ClearMapNpcs();
    FreePlayersArray();
    BattlePackNames().clear();
    Bar().ResetTeam();
    ResetBattleStartLinks();
    ResetFightFieldLinks();
    FightManage = nullptr;
    BattleMainForm = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    PicDbTest::TearDown();
  }

  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void Start(const std::vector<BattleFighterRecord>& records, fixtures::BodyCut cut = {}) {
    Receive(fixtures::BattleStartBody(BattleStartHead{}, records, cut));
  }
  void AddOtherInView() {
    PlayersArray[1] = std::make_unique<TPlayers>(1);
    PlayersArray[1]->CharId = kOther;
    PlayersArray[1]->BattleState = 1;
  }
  void AddMapNpc(size_t slot) {
    MapNpcs[slot] = std::make_unique<TMapNpc>(int32_t(slot));
    MapNpcs[slot]->CharId = kNpcId;
    MapNpcs[slot]->Kind = 3;
  }
  static std::vector<Placed> PlacedFighters() {
    std::vector<Placed> out;
    const TFightField* f = FightField();
    for (int32_t slot = 1; f && slot < TFightField::kSlots; ++slot)
      if (const TFightHum* h = f->Fighter(slot); h && h->FShown)
        out.emplace_back(h->CharId, h->FCellX, h->FCellY);
    return out;
  }
  // The slot of the shown fighter with this id; 0 when none.
  static int32_t SlotOf(uint32_t id) {
    const TFightField* f = FightField();
    for (int32_t slot = 1; f && slot < TFightField::kSlots; ++slot)
      if (const TFightHum* h = f->Fighter(slot); h && h->FShown && h->CharId == id) return slot;
    return 0;
  }
  static const TFightHum* FighterOf(uint32_t id) {
    const int32_t slot = SlotOf(id);
    return slot > 0 ? FightField()->Fighter(slot) : nullptr;
  }
  static int ActionOf(uint32_t id) {
    const int32_t slot = SlotOf(id);
    const TAttack* a = slot > 0 ? FightField()->Attacks[size_t(slot)].get() : nullptr;
    return a ? a->ActionKind : -1;
  }

  nettest::NetSession net_{RegisterBattleMessages};
  TFightManage manage_;
  // The command bar holds the team rows.
  TGY_BattleMainForm bar_;
  TGY_BattleMainForm& Bar() { return bar_; }
  TMouseInfo mouse_;
  TPlayer me_;
  uint8_t sceneMode_ = 0;
  bool worldHidden_ = false;
  std::vector<int32_t> transitions_;
  std::function<void()> done_;
  uint8_t runningTransition_ = 0;
  int battleStarting_ = 0;
};

// The records of a battle start, each placed by its kind, with the local
// player's role taken from its record whether it is placed or not.
TEST_F(BattleStart, RecordsArePlacedByKindAndBadOnesSkipped) {
  struct Case {
    const char* name;
    std::vector<BattleFighterRecord> records;
    fixtures::BodyCut cut;
    bool field;                  // a field was opened
    std::vector<Placed> placed;  // in slot order
    uint8_t role;                // the local player's battle role afterwards
    bool scrolled;               // the camera went to the local player
  };
  const BattleFighterRecord meAt = Rec(2, kMe, 5, 6);
  const std::vector<Case> cases = {
      {"exactly the head", {}, {}, true, {}, 0, false},
      {"cut inside the head", {meAt}, 14, false, {}, 0, false},
      {"the local player and a map NPC",
       {meAt, NpcRec(3, 40, 7)},
       {},
       true,
       {{kMe, 5, 6}, {kNpcId, 40, 7}},
       1,
       true},
      {"local record not placed", {Rec(2, kMe, 255, 255, 3)}, {}, true, {}, 3, false},
      {"joined during a round", {Rec(2, kMe, 5, 6, 100)}, {}, true, {{kMe, 5, 6}}, 5, true},
      {"map NPC slot 0", {NpcRec(0, 40, 7)}, {}, true, {}, 0, false},
      {"map NPC slot 101", {NpcRec(101, 40, 7)}, {}, true, {}, 0, false},
      {"empty map NPC slot", {NpcRec(4, 40, 7)}, {}, true, {}, 0, false},
      {"a cell off the grid", {Rec(4, 77, 60, 7)}, {}, true, {}, 0, false},
      {"unknown kind then a pet",
       {Rec(5, 70, 9, 9), Rec(4, 71, 10, 10)},
       {},
       true,
       {{71, 10, 10}},
       0,
       false},
      {"second record cut short",
       {Rec(4, 71, 10, 10), Rec(4, 72, 12, 12)},
       15 + 46 + 45,
       true,
       {{71, 10, 10}},
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    me_.BattleRole = 0;
    AddMapNpc(3);
    if (c.field) {
      Start(c.records, c.cut);
    } else {
      EXPECT_THROW(Start(c.records, c.cut), net::RangeError);
    }
    EXPECT_EQ(FightField() != nullptr, c.field);
    EXPECT_EQ(BattleGround != nullptr, c.field);
    EXPECT_EQ(PlacedFighters(), c.placed);
    EXPECT_EQ(me_.BattleRole, c.role);
    EXPECT_EQ(FightField() && FightField()->LastFollowed != 0, c.scrolled);
    if (c.role != 0) {
      EXPECT_EQ(sceneMode_, 2);
    }
    CloseFightField();
    FreeBattleGround();
  }
}

// Who enters with the entry action: the local player, pets, partners and
// clones at the start; everyone but a listed player when joining.
TEST_F(BattleStart, EntryActionsFollowTheKindAndTheArrival) {
  AddOtherInView();
  AddMapNpc(3);
  Start({Rec(2, kMe, 5, 6), Rec(2, kOther, 6, 8), NpcRec(3, 40, 7), Rec(4, 71, 5, 10),
         Rec(6, 72, 41, 10), Rec(32, 73, 7, 12)});
  EXPECT_EQ(ActionOf(kMe), 38);
  EXPECT_EQ(ActionOf(kOther), 0);
  EXPECT_EQ(ActionOf(kNpcId), 0);
  EXPECT_EQ(ActionOf(71), 38);
  EXPECT_EQ(ActionOf(72), 0);
  EXPECT_EQ(ActionOf(73), 38);
  EXPECT_TRUE(worldHidden_);
  EXPECT_EQ(battleStarting_, 1);
  EXPECT_EQ(FightField()->OwnFighterPlaced, 1);
  // Both players of side 1 have a row; the NPC and the pet none.
  EXPECT_EQ(Bar().FTeamCount, 2);
  EXPECT_EQ(Bar().TeamRow(1), SlotOf(kMe));
  EXPECT_EQ(Bar().TeamRow(2), SlotOf(kOther));

  // Joining: the message's join code for all; the second record lies at
  // 3 + 45.
  Receive(fixtures::FightersJoinBody(5, {Rec(6, 80, 42, 20), Rec(16, 81, 43, 22)}));
  ASSERT_NE(FighterOf(81), nullptr);
  EXPECT_EQ(FighterOf(81)->FCellX, 43);
  EXPECT_EQ(FighterOf(81)->FCellY, 22);
  EXPECT_EQ(ActionOf(80), 38);
  EXPECT_EQ(ActionOf(81), 38);
  EXPECT_EQ(me_.BattleRole, 1) << "a join never changes the local player's role";
}

TEST_F(BattleStart, AJoinWithoutAFieldOrWithACutRecordPlacesNoOne) {
  Receive(fixtures::FightersJoinBody(1, {Rec(4, 80, 10, 10)}));
  EXPECT_EQ(FightField(), nullptr);
  Start({});
  Receive(fixtures::FightersJoinBody(1, {Rec(4, 80, 10, 10)}, 3 + 44));
  Receive(fixtures::FightersJoinBody(1, {}, 2));
  EXPECT_TRUE(PlacedFighters().empty());
}

// A watcher: role 4, cursor 3, no counting down of per-battle effects, the
// spare fighter's figure off, the side byte of its unplaced record the side
// it watches, and the camera on the first fighter of that side.
TEST_F(BattleStart, AWatcherLooksAtTheSideItWatches) {
  for (const uint8_t side : {1, 2}) {
    SCOPED_TRACE(int(side));
    BattleFighterRecord watcher = Rec(2, kMe, 255, 255, 4);
    watcher.State.Side = side;
    Start({watcher, Rec(4, 71, 5, 10), Rec(4, 72, 40, 10)});
    ASSERT_EQ(me_.BattleRole, 4);
    EXPECT_EQ(manage_.FSpectating, 1);
    EXPECT_EQ(me_.RoundEffectSkip, 1);
    EXPECT_EQ(FightField()->WatchedSide, side);
    EXPECT_EQ(FightField()->Fighter(0)->FDrawable, 0);
    EXPECT_TRUE(worldHidden_);
    EXPECT_EQ(FightField()->LastFollowed, SlotOf(side == 1 ? 71 : 72));
    CloseFightField();
  }
}

// A watcher of a city war orders its own units on the side it watches only;
// a fighter's record watches no side.
TEST_F(BattleStart, AWatcherOrdersItsOwnUnitsOnTheWatchedSide) {
  std::vector<int32_t> opened;
  FightHumLinks().OpenArmyOrders = [&opened](int32_t slot) { opened.push_back(slot); };
  BattleStartHead head;
  head.BattleKind = 5;
  const auto unit = [](uint32_t id, uint8_t x) {
    BattleFighterRecord r = Rec(7, id, x, 10);
    r.OwnerId = kMe;
    return r;
  };
  BattleFighterRecord watcher = Rec(2, kMe, 255, 255, 4);
  watcher.State.Side = 2;
  Receive(fixtures::BattleStartBody(head, {watcher, unit(81, 5), unit(82, 40)}));
  ASSERT_TRUE(FightField() && FightField()->IsCityWarBattle());
  EXPECT_FALSE(FightField()->Fighter(SlotOf(81))->OpenSoldierOrders()) << "side 1 is not watched";
  EXPECT_TRUE(FightField()->Fighter(SlotOf(82))->OpenSoldierOrders());
  EXPECT_EQ(opened, std::vector<int32_t>{SlotOf(82)});
  CloseFightField();

  Receive(fixtures::BattleStartBody(head, {Rec(2, kMe, 30, 10, 1), unit(82, 40)}));
  EXPECT_EQ(FightField()->WatchedSide, 0);
  FightHumLinks().OpenArmyOrders = nullptr;
}

TEST_F(BattleStart, TheBattleCounterStaysAboveThirtyAndIsTidiedOnLeave) {
  for (const auto& [before, after] : {std::pair{0, 1}, {30, 31}, {254, 255}, {255, 31}}) {
    me_.BattleCounter = before;
    Start({});
    EXPECT_EQ(me_.BattleCounter, after) << before;
    manage_.LeaveBattleScene();
  }
  // A leave past the tidy count frees the large pictures when the third
  // battle picture is named, and only then resets the counter.
  for (const auto& [third, counter] : {std::pair{"0", 31}, {"59209", 0}}) {
    me_.BattleCounter = 31;
    BattlePackNames() = {"1", "0", third};
    Start({});
    me_.BattleCounter = 31;
    manage_.LeaveBattleScene();
    EXPECT_EQ(me_.BattleCounter, counter) << third;
    EXPECT_TRUE(BattlePackNames().empty());
  }
}

// Leaving with 1 HP or less suggests sitting down to restore HP and SP.
TEST_F(BattleStart, ALeaveWithLittleHpSuggestsSitting) {
  TTalkMsgForm log;
  TalkMsgForm = &log;
  for (const auto& [hp, told] : {std::pair{0, true}, {1, true}, {2, false}}) {
    log.ClearAll();
    me_.SetAttribute(25, hp);
    Start({});
    manage_.LeaveBattleScene();
    const auto& lines = log.ChatList->Lines;
    EXPECT_EQ(!lines.empty() && lines.back() == "(System):Ctrl+1 to sit and restore HP/SP", told)
        << hp;
  }
  TalkMsgForm = nullptr;
}

TEST_F(BattleStart, ASecondStartLeavesTheOldBattleFirst) {
  Start({Rec(4, 71, 10, 10)});
  int leaves = 0;
  BattleStartLinks().ResetMainView = [&leaves] { ++leaves; };
  Start({Rec(4, 72, 12, 12)});
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(PlacedFighters(), (std::vector<Placed>{{72, 12, 12}}));
}

// 11/0 of another player: its row goes; the fighter leaves the field unless
// the leave mode holds every animation back. A non-zero word changes nothing.
TEST_F(BattleStart, AnotherPlayersLeave) {
  struct Case {
    const char* name;
    uint16_t word;
    uint8_t leaveMode;
    bool leaves;  // it leaves the field or starts its leave action
    int rows;
  };
  for (const Case& c : {Case{"leaves", 0, 0, true, 1}, Case{"leave mode set", 0, 1, false, 1},
                        Case{"word not 0", 1, 0, false, 2}}) {
    SCOPED_TRACE(c.name);
    AddOtherInView();
    Start({Rec(2, kMe, 5, 6), Rec(2, kOther, 6, 8)});
    Receive(fixtures::LeaveModeBody(c.leaveMode));
    Receive(fixtures::LeaveBattleBody(kOther, c.word));
    EXPECT_EQ(SlotOf(kOther) == 0 || ActionOf(kOther) == 39, c.leaves);
    EXPECT_EQ(Bar().FTeamCount, c.rows);
    EXPECT_EQ(PlayersArray[1]->BattleState, c.word == 0 ? 0 : 1);
    EXPECT_TRUE(transitions_.empty() || transitions_.back() != 2);
    CloseFightField();
    Bar().ResetTeam();
  }
}

// A watcher's leave switches the scene with the transition last set by
// 11/15 (2 when none), and the scene goes once the transition is over.
TEST_F(BattleStart, AWatchersLeaveUsesTheLastTransitionKind) {
  struct Case {
    const char* name;
    std::string setting;  // an 11/15 body or none
    uint8_t running;      // the transition running when 11/15 arrives
    int kind;
  };
  const std::vector<Case> cases = {
      {"default", "", 0, 2},
      {"set to 5", fixtures::LeaveTransitionBody(5), 0, 5},
      {"short body", fixtures::LeaveTransitionBody(5, 2), 0, 2},
      {"while transition 16 runs", fixtures::LeaveTransitionBody(5), 16, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start({Rec(2, kMe, 255, 255, 4)});
    transitions_.clear();
    runningTransition_ = c.running;
    if (!c.setting.empty()) Receive(c.setting);
    runningTransition_ = 0;
    Receive(fixtures::LeaveBattleBody(kMe));
    EXPECT_EQ(me_.BattleRole, 0);
    EXPECT_EQ(sceneMode_, 3);
    ASSERT_EQ(transitions_, std::vector<int32_t>{c.kind});
    ASSERT_NE(FightField(), nullptr);
    done_();  // no scene switch wired: the leave runs at once
    EXPECT_EQ(FightField(), nullptr);
    EXPECT_EQ(sceneMode_, 0);
    EXPECT_FALSE(worldHidden_);
    manage_.FLeaveTransition = 2;
  }
}

// A new battle that starts while the old one's leave still waits for its
// frame: the old leave never frees the new battle, whether the old field
// was still there or already gone.
TEST_F(BattleStart, AnOldLeaveNeverFreesTheNextBattle) {
  for (const bool oldFieldGone : {false, true}) {
    SCOPED_TRACE(oldFieldGone ? "old field gone" : "old field there");
    std::function<void()> deferred;
    BattleStartLinks().DeferSceneSwitch = [&deferred](std::function<void()> run) {
      deferred = std::move(run);
    };
    Start({Rec(2, kMe, 255, 255, 4)});
    Receive(fixtures::LeaveBattleBody(kMe));
    ASSERT_TRUE(static_cast<bool>(done_));
    if (oldFieldGone) {
      CloseFightField();
    } else {
      done_();
      ASSERT_TRUE(static_cast<bool>(deferred));
    }
    Start({Rec(4, 71, 10, 10)});
    if (deferred) deferred();
    if (done_) done_();
    if (deferred) deferred();
    EXPECT_EQ(PlacedFighters(), (std::vector<Placed>{{71, 10, 10}}));
    EXPECT_FALSE(manage_.LeaveUnderway());
    CloseFightField();
    done_ = nullptr;
  }
}

TEST_F(BattleStart, TheLeaveModeNeedsAFieldAndAShortBodyIsZero) {
  Receive(fixtures::LeaveModeBody(3));
  Start({});
  Receive(fixtures::LeaveModeBody(3));
  EXPECT_EQ(FightField()->LeaveMode, 3);
  Receive(fixtures::LeaveModeBody(3, 2));
  EXPECT_EQ(FightField()->LeaveMode, 0);
}

// A fighting player's 11/0 slides the bars out but leaves the scene to its
// fighter's leave; the end handling runs only while the player fights.
TEST_F(BattleStart, AFightersOwnLeaveMessageRunsTheEndHandlingOnly) {
  // The end handling shows the result picture of a result battle.
  int ends = 0;
  const auto leave = [&](std::string body) {
    me_.ResultBannerShown = 0;
    Receive(body);
    ends += me_.ResultBannerShown;
  };
  Start({Rec(2, kMe, 5, 6)});
  FightField()->BattleCode = 59004;
  leave(fixtures::LeaveBattleBody(kMe, 7));
  leave(fixtures::LeaveBattleBody(kMe));
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(me_.BattleRole, 1);
  EXPECT_NE(FightField(), nullptr);
  EXPECT_TRUE(transitions_.size() <= 1) << "only the way into the battle";
  me_.BattleRole = 0;
  leave(fixtures::LeaveBattleBody(kMe));
  EXPECT_EQ(ends, 2);
}

// A partner or pet-like NPC shown in another NPC's look takes that NPC's
// four look numbers; a pet (kind 4) keeps its own, and so does a look id the
// NPC table does not know.
TEST_F(BattleStart, PartnersInAnotherLookTakeItsLookNumbers) {
  constexpr uint16_t kLook = 5500;
  constexpr int32_t kNumbers[] = {111111111, 222222222, 333333333, 444444444};
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  fixtures::TableRecord& look = npcs.Add().U16(tables::npc_field::Id, kLook);
  for (int i = 0; i < 4; ++i)
    look.I32(size_t(18 + 4 * i), kNumbers[i]);
  TFNpc table;
  tables::ListNoticeSink notices;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  const auto withLook = [](uint8_t kind, uint32_t id, uint8_t x, uint16_t lookId) {
    BattleFighterRecord r = Rec(kind, id, x, 10);
    r.State.LookId = lookId;
    return r;
  };
  Start({withLook(4, 70, 10, kLook), withLook(24, 71, 12, kLook), withLook(14, 72, 14, kLook),
         withLook(24, 73, 16, 777)});
  ASSERT_NE(FighterOf(70), nullptr);
  TPattDigits expected = FighterOf(70)->PattDigits;
  for (int part = 1; part <= 4; ++part)
    SeparatePatt(expected, kNumbers[part - 1], part, 255);
  EXPECT_NE(expected, FighterOf(70)->PattDigits);
  EXPECT_EQ(FighterOf(71)->PattDigits, expected);
  EXPECT_EQ(FighterOf(72)->PattDigits, expected);
  EXPECT_EQ(FighterOf(73)->PattDigits, FighterOf(70)->PattDigits);
  CloseFightField();
  NpcTable = nullptr;
}

}  // namespace battle_start_test
