// The field's own picks of a city war and the castle joins: the town-target
// order of a soldier (90/21 in its two forms, or the refusal), the command
// bar's lock on a target within 20 steps, and a watcher's join through the
// guild's mercenaries or the monsters' attack (11/1 then 11/2).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/fight_form1.h"
#include "battle/ui/soldier_orders.h"
#include "fixtures/fake_game_server.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "tests/battle/command_fixture.h"
#include "text/constant_tables.h"

namespace {

using Strings = std::vector<std::string>;

constexpr uint32_t kFoeOwner = 777;

class TownTarget : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{RegisterRoundMessages,
                                                        RegisterSoldierOrderMessages});
    TownTactic() = {};
    b_.BattleKind(13);  // a city war
    Player();
    manage_.FPickingTownTarget = 1;
  }
  void TearDown() override {
    TownTactic() = {};
    CommandTest::TearDown();
  }

  // The player's soldiers of tactic 4 (id 11529, slot 5) and of the heal
  // and repair tactic 5 (id 11535, slot 6).
  TFightHum& Soldier(uint8_t side = 1) {
    b_.Place({.Slot = 6,
              .Id = 11535,
              .Kind = 7,
              .Side = side,
              .X = Away(11).X,
              .Y = Away(11).Y,
              .Owner = kPlayerId});
    return b_.Place({.Slot = 5,
                     .Id = 11529,
                     .Kind = 7,
                     .Side = side,
                     .X = Away(1).X,
                     .Y = Away(1).Y,
                     .Owner = kPlayerId});
  }
  TFightHum& Other(int32_t slot, TBattleCell at, uint8_t side, int32_t hp = 100) {
    return b_.Place({.Slot = slot,
                     .Id = 6000u + uint32_t(slot),
                     .Kind = 3,
                     .Side = side,
                     .X = at.X,
                     .Y = at.Y,
                     .Hp = hp});
  }
  // A standing building in element slot e.
  TFieldElement& Building(int32_t e, TBattleCell at, uint8_t side, uint16_t id = 0) {
    TFightField& f = *FightField();
    auto made = std::make_unique<TFieldElement>();
    made->BuildingId = id;
    made->Shown = 1;
    made->Side = side;
    made->CellCount = 1;
    made->Cells[0] = {int16_t(at.X), int16_t(at.Y)};
    TFieldElement& b = *made;
    f.Elements[size_t(e)] = std::move(made);
    f.ElementCount = std::max<int32_t>(f.ElementCount, e);
    f.ElementMapBuilt = 0;
    f.CellAt(at.X, at.Y)->Kind = 1;
    return b;
  }
  // The mouse on a cell of the grid's snap map (cells off it point at
  // (0, 0) in these picks).
  void Aim(TBattleCell at) {
    auto& snap = FightField()->SnapMap[BattleCellIndex(at.X, at.Y)];
    snap[0] = uint8_t(at.X);
    snap[1] = uint8_t(at.Y);
    MouseOn(at);
  }
  bool ClickOn(TBattleCell at, uint8_t tactic) {
    Aim(at);
    return manage_.TownTargetClick(tactic);
  }
  static std::string Order(std::initializer_list<int> command) {
    std::string body = Body({90, 21});
    return body + Body(command);
  }
};

TEST_F(TownTarget, AnOrderSendsTheCommandOfItsFormAndEndsThePick) {
  TFightHum& soldier = Soldier();
  const TBattleCell foe = Away(3), friendCell = Away(4), ownBase = Away(6);
  Other(8, foe, 2);
  Other(9, friendCell, 1);
  Building(1, ownBase, 1);
  struct Case {
    const char* name;
    uint8_t tactic;
    uint8_t chosen;
    TBattleCell at;
    std::string sent;
  };
  const auto x = [](TBattleCell c) { return c.X; };
  const auto y = [](TBattleCell c) { return c.Y; };
  const std::vector<Case> cases = {
      // Tactic 4 names soldier 11529 (0x2D09); form 1 carries no cell.
      {"attack a foe, form 1", 4, 0, foe, Order({0x09, 0x2D, 1, 2, x(foe), y(foe)})},
      {"heal a friend, form 1", 5, 0, friendCell,
       Order({0x0F, 0x2D, 1, 2, x(friendCell), y(friendCell)})},
      {"repair the own base", 5, 0, ownBase, Order({0x0F, 0x2D, 1, 1, x(ownBase), y(ownBase)})},
      // The unit chosen by its buttons: its id, form 2 and its cell.
      // No soldier of tactic 1 stands on the field: slot 0's empty record
      // stands in for it, and the order still names the tactic's id.
      {"no soldier of the tactic", 1, 0, foe, Order({0x08, 0x2D, 1, 2, x(foe), y(foe)})},
      {"attack a foe, form 2", 0, 5, foe,
       Order({0x09, 0x2D, 2, soldier.FCellX, soldier.FCellY, 2, x(foe), y(foe)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manage_.FPickingTownTarget = 1;
    TownTactic().SelectedSoldier = c.chosen;
    EXPECT_TRUE(ClickOn(c.at, c.tactic));
    EXPECT_EQ(Sent(), Strings{c.sent});
    net_->ClearSent();
    EXPECT_EQ(manage_.FPickingTownTarget, 0);
    EXPECT_EQ(TownTactic().TacticKind, 0);
    EXPECT_EQ(TownTactic().SelectedSoldier, 0);
    EXPECT_EQ(TownTactic().TargetCommand, "");
  }
  EXPECT_EQ(shown_, Strings{});
}

TEST_F(TownTarget, RefusalsSayWhyAndKeepThePickOpen) {
  Soldier();
  const TBattleCell foe = Away(3), friendCell = Away(4), deadFoe = Away(5), ownBase = Away(6),
                    foeBase = Away(7), trapped = Away(8), deadFriend = Away(9);
  Other(8, foe, 2);
  Other(9, friendCell, 1);
  Other(10, deadFoe, 2, 0);
  Other(11, trapped, 2);
  Other(12, deadFriend, 1, 0);
  Building(1, ownBase, 1);
  Building(2, foeBase, 2);
  ListTraps({{uint8_t(trapped.X), uint8_t(trapped.Y), 1}});
  struct Case {
    const char* name;
    uint8_t tactic;
    TBattleCell at;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"a foe on a trap cell", 4, trapped, "Cant attack in safe area 2000"},
      {"a friend under an attack", 4, friendCell, "Do not attack staff 2000"},
      {"a fallen foe", 4, deadFoe, "Can't target corpse 2000"},
      {"healing a foe", 5, foe, "Can't heal enemy 2000"},
      {"healing the fallen", 5, deadFriend, "Can't target corpse 2000"},
      {"attacking the own base", 4, ownBase, "Do not attack base 2000"},
      {"repairing the foe's base", 5, foeBase, "Can't repair 2000"},
      {"an empty cell", 4, Away(10), "No target 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    TownTactic().TacticKind = c.tactic;
    EXPECT_FALSE(ClickOn(c.at, c.tactic));
    EXPECT_EQ(shown_, Strings{c.said});
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(manage_.FPickingTownTarget, 1);
    EXPECT_EQ(TownTactic().TacticKind, c.tactic) << "a refusal changes nothing";
  }
}

TEST_F(TownTarget, TheKeepShieldsBeforeTheTargetIsLookedAt) {
  // Without a building table the keep's level value is 1: any standing keep
  // shelters. Raised cells are out of the soldier's reach.
  TFightHum& soldier = Soldier();
  const TBattleCell reachable = Away(3), raisedFoe = Away(5), raisedEmpty = Away(7);
  Other(8, reachable, 2);
  Other(9, raisedFoe, 2);
  for (const TBattleCell c : {raisedFoe, raisedEmpty})
    FightField()->CellAt(c.X, c.Y)->Height = 5;
  TFieldElement& keep = Building(1, Away(15), 2, 130);
  keep.MaxDurability = 5;
  FightField()->BattleKind = 12;
  struct Case {
    const char* name;
    std::function<void()> change;
    TBattleCell at;
    bool ordered;
    const char* said;
  };
  const char* kShielded = "Can't attack. Target within protection area 2000";
  const std::vector<Case> cases = {
      {"a foe out of reach", [] {}, raisedFoe, false, kShielded},
      {"an empty cell out of reach", [] {}, raisedEmpty, false, kShielded},
      {"a foe in reach", [] {}, reachable, true, nullptr},
      {"a fallen keep", [&] { keep.Destroyed = 1; }, raisedFoe, true, nullptr},
      {"a sunk keep", [&] { keep.Sunk = 1; }, raisedFoe, true, nullptr},
      {"the defenders' soldier", [&] { soldier.FSide = 2; }, raisedEmpty, false, "No target 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keep.Destroyed = keep.Sunk = 0;
    soldier.FSide = 1;
    c.change();
    shown_.clear();
    net_->ClearSent();
    manage_.FPickingTownTarget = 1;
    EXPECT_EQ(ClickOn(c.at, 4), c.ordered);
    EXPECT_EQ(shown_, c.said ? Strings{c.said} : Strings{});
    EXPECT_EQ(Sent().size(), c.ordered ? 1u : 0u);
  }
}

TEST_F(TownTarget, NoOrderWithoutAPickARoleOrInTheFixedView) {
  Soldier();
  const TBattleCell foe = Away(3);
  Other(8, foe, 2);
  // Another tactic reaches the end step: the choice is cleared, the pick
  // stays open and nothing is sent.
  TownTactic().SelectedSoldier = 0;
  EXPECT_TRUE(ClickOn(foe, 7));
  EXPECT_EQ(manage_.FPickingTownTarget, 1);
  // A chosen slot beyond the field names no soldier.
  TownTactic().SelectedSoldier = 150;
  EXPECT_FALSE(ClickOn(foe, 0));
  TownTactic().SelectedSoldier = 0;
  FightField()->FixedView = 1;
  EXPECT_FALSE(manage_.TownTargetClick(4));
  FightField()->FixedView = 0;
  player_.BattleRole = 0;
  EXPECT_FALSE(ClickOn(foe, 4));
  player_.BattleRole = 1;
  manage_.FPickingTownTarget = 0;
  EXPECT_FALSE(ClickOn(foe, 4));
  EXPECT_EQ(Sent(), Strings{});
  EXPECT_EQ(shown_, Strings{});
}

// --- The lock pick --------------------------------------------------------------------------

class LockTarget : public TownTarget {
 protected:
  void SetUp() override {
    TownTarget::SetUp();
    BattleMainForm = &bar_;
    manage_.FPickingMoveTarget = 1;
  }
  void TearDown() override {
    BattleMainForm = nullptr;
    TownTarget::TearDown();
  }
  // The first cell on the grid at exactly n steps from the player.
  static TBattleCell CellAtDistance(int32_t n) {
    for (int32_t x = 0; x <= 50; ++x)
      for (int32_t y = 0; y <= 100; ++y)
        if (IsValidBattleCell(x, y) && BattleCellDistance(x, y, kHome.X, kHome.Y) == n)
          return {x, y};
    return {0, 0};
  }
  bool PickOn(TBattleCell at) {
    Aim(at);
    return manage_.PickLockTarget();
  }
  const TBattleMember& Own() const { return bar_.Members.FMembers[1]; }

  TGY_BattleMainForm bar_;
};

TEST_F(LockTarget, LocksWithinTwentyStepsAndABuildingComesFirst) {
  const TBattleCell near = CellAtDistance(20), far = CellAtDistance(21);
  ASSERT_NE(near, (TBattleCell{0, 0}));
  Other(8, far, 2);
  EXPECT_TRUE(PickOn(far));
  EXPECT_EQ(shown_, Strings{"Exceeded lock range 2000"});
  EXPECT_EQ(Own().Locked, 0);
  EXPECT_EQ(manage_.FPickingMoveTarget, 1);

  // A friend is no target: silently refused.
  Other(9, Away(2), 1);
  shown_.clear();
  EXPECT_TRUE(PickOn(Away(2)));
  EXPECT_EQ(shown_, Strings{});
  EXPECT_EQ(Own().Locked, 0);

  Other(10, near, 2);
  EXPECT_TRUE(PickOn(near));
  EXPECT_EQ(Own().Locked, 1);
  EXPECT_EQ(Own().LockKind, 1);
  EXPECT_EQ(Own().LockTarget, 10);
  EXPECT_EQ(manage_.FPickingMoveTarget, 0);
  EXPECT_FALSE(PickOn(near)) << "the pick had ended";

  // A foe standing in the foe's building: the building is locked.
  manage_.FPickingMoveTarget = 1;
  Building(3, near, 2);
  EXPECT_TRUE(PickOn(near));
  EXPECT_EQ(Own().LockKind, 2);
  EXPECT_EQ(Own().LockTarget, 3);
  EXPECT_EQ(shown_, Strings{});
}

TEST_F(LockTarget, NoCommandedFighterOrNoTarget) {
  shown_.clear();
  EXPECT_TRUE(PickOn(Away(3)));
  EXPECT_EQ(shown_, Strings{"No target 2000"});
  FightField()->CommandedSlot = 0;
  shown_.clear();
  EXPECT_TRUE(PickOn(Away(3)));
  EXPECT_EQ(shown_, Strings{});
  // In the fixed view without a hovered fighter the cell is (0, 0).
  FightField()->CommandedSlot = 1;
  FightField()->FixedView = 1;
  manage_.FHoverActive = 0;
  EXPECT_TRUE(manage_.PickLockTarget());
  EXPECT_EQ(shown_, Strings{"No target 2000"});
}

// --- The castle joins -----------------------------------------------------------------------

class CastleJoin : public TownTarget {
 protected:
  void SetUp() override {
    TownTarget::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        RegisterRoundMessages, RegisterSoldierOrderMessages, RegisterBattleMessages,
        [](net::Dispatcher&, net::Composer& builders) { RegisterBattleRequests(builders); }});
    form_ = std::make_unique<TFightForm1>();
    FightForm1 = form_.get();
    player_.BattleRole = 4;
    FightManageLinks().CastleWarOn = [this] { return warOn_; };
    FightManageLinks().CastleNpcAttackOn = [this] { return attackOn_; };
    FightManageLinks().FindMercenary = [this](int32_t word, uint32_t& id, uint8_t& index) {
      if (word != 0x1234) return false;
      id = 0x1234;
      index = 7;
      ++searches_;
      return true;
    };
    FightField()->CastleJoinRef = 0x1234;
  }
  void TearDown() override {
    net::FreeGameSockets();
    FightManageLinks() = {};
    FightForm1 = nullptr;
    form_.reset();
    TownTarget::TearDown();
  }
  void Mercenary(int32_t slot, int32_t which) {
    b_.Place({.Slot = slot,
              .Id = MercenaryNpcIds.At(which),
              .Kind = 7,
              .Side = 1,
              .X = Away(slot).X,
              .Y = Away(slot).Y,
              .Owner = 4242});
  }
  // 11/1 with the stop-watching mode, then 11/2 with kind, target and index.
  static Strings Join(int kind, uint32_t target, uint16_t index) {
    return {Body({11, 1, 3}), Body({11, 2, kind, int(target & 0xFF), int(target >> 8 & 0xFF), 0, 0,
                                    index & 0xFF, index >> 8})};
  }

  std::unique_ptr<TFightForm1> form_;
  bool warOn_ = true;
  bool attackOn_ = false;
  int searches_ = 0;
};

TEST_F(CastleJoin, AWatcherJoinsOnceThroughTheMercenaries) {
  // A unit that is no mercenary, and a mercenary's id on a fighter that is
  // no unit, start no search.
  b_.Place({.Slot = 20,
            .Id = 11528,
            .Kind = 7,
            .Side = 1,
            .X = Away(20).X,
            .Y = Away(20).Y,
            .Owner = 4242});
  b_.Place({.Slot = 21,
            .Id = MercenaryNpcIds.At(1),
            .Kind = 3,
            .Side = 1,
            .X = Away(21).X,
            .Y = Away(21).Y});
  EXPECT_FALSE(manage_.JoinCastleMercenaryBattle());
  EXPECT_EQ(searches_, 0);
  for (int32_t which : {1, 2}) {
    SCOPED_TRACE(which);
    Mercenary(22 + which, which);
    EXPECT_TRUE(manage_.JoinCastleMercenaryBattle());
    EXPECT_EQ(Sent(), Join(41, 0x1234, 7));
    EXPECT_EQ(searches_, 1);
    net_->ClearSent();
    searches_ = 0;
    FightField()->Fighter(22 + which)->Kind = 3;  // each kind on its own
  }
  // Several mercenaries, but no entry of that reference: nothing is sent.
  Mercenary(23, 1);
  Mercenary(24, 2);
  FightField()->CastleJoinRef = 1;
  EXPECT_FALSE(manage_.JoinCastleMercenaryBattle());
  EXPECT_EQ(Sent(), Strings{});
}

// The watcher's join without an ally player tries the mercenaries, then the
// monsters' attack, and asks for the ordinary join only when both fail.
TEST_F(CastleJoin, TheWatchersJoinTriesBothCastleJoinsFirst) {
  FightField()->BattleCode = 99991;
  attackOn_ = true;
  manage_.FTargetId = 5;
  const Strings ordinary = {Body({11, 11, 5, 5, 0, 0, 0, 0, 0})};
  struct Case {
    const char* name;
    bool mercenary, attack;
    Strings sent;
  };
  const Case cases[] = {
      {"mercenaries fight", true, true, Join(41, 0x1234, 7)},
      {"the monsters attack", false, true, Join(43, 1, 0)},
      {"neither", false, false, ordinary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.mercenary) Mercenary(20, 1);
    attackOn_ = c.attack;
    net_->ClearSent();
    manage_.JoinAllyBattle();
    EXPECT_EQ(Sent(), c.sent);
    if (c.mercenary) FightField()->Fighter(20)->Kind = 3;
    manage_.FTargetId = 5;
  }
}

TEST_F(CastleJoin, EachJoinNeedsTheWarTheSceneAndAWatcher) {
  Mercenary(20, 1);
  FightField()->BattleCode = 99991;
  attackOn_ = true;
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"no castle war or castle scene", [this] { warOn_ = false; }},
      {"a fighting player", [this] { player_.BattleRole = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_FALSE(manage_.JoinCastleMercenaryBattle());
    EXPECT_FALSE(manage_.JoinCastleMonsterBattle());
    EXPECT_EQ(Sent(), Strings{});
    warOn_ = true;
    player_.BattleRole = 4;
  }
  // The monsters' battle needs its code and the attack.
  attackOn_ = false;
  EXPECT_FALSE(manage_.JoinCastleMonsterBattle());
  attackOn_ = true;
  FightField()->BattleCode = 99990;
  EXPECT_FALSE(manage_.JoinCastleMonsterBattle());
  EXPECT_EQ(Sent(), Strings{});
  FightField()->BattleCode = 99991;
  EXPECT_TRUE(manage_.JoinCastleMonsterBattle());
  EXPECT_EQ(Sent(), Join(43, 1, 0));
}

TEST_F(TownTarget, TheInvitationIsTold) {
  const std::string body = Body({50, 14});
  net_->Connect.Handlers.DispatchMessage(50, std::string_view(body).substr(1));
  EXPECT_EQ(shown_, Strings{"You're invited 3000"});
}

// The requests leave on the game connection byte for byte: the town-target
// order in both forms, the unit's and the army's retreat, and the castle
// join's pair.
TEST_F(CastleJoin, TheRequestsReachTheServer) {
  TFightHum& soldier = Soldier();
  const TBattleCell foe = Away(3);
  Other(8, foe, 2);
  Mercenary(20, 1);
  const Strings expected = {
      Order({0x09, 0x2D, 1, 2, foe.X, foe.Y}),
      Order({0x09, 0x2D, 2, soldier.FCellX, soldier.FCellY, 2, foe.X, foe.Y}),
      Body({90, 15, soldier.FCellX, soldier.FCellY}),
      Body({90, 16, soldier.FCellX, soldier.FCellY}),
      Join(41, 0x1234, 7)[0],
      Join(41, 0x1234, 7)[1],
  };
  fixtures::FakeGameServer server;
  for (const std::string& body : expected)
    server.ExpectBody(body);
  server.Start();
  net::MakeGameSockets({{}, [](platform::TcpSocket& socket) { socket.ReceiveText(); }, {}, {}}, {});
  ClientSocket1->Open("127.0.0.1", server.Port());

  EXPECT_TRUE(ClickOn(foe, 4));
  manage_.FPickingTownTarget = 1;
  TownTactic().SelectedSoldier = 5;
  EXPECT_TRUE(ClickOn(foe, 0));
  THv_SoldierRetreatBtnAry buttons;
  SoldierRetreatBtnAry = &buttons;
  buttons.FUnitSlot = 5;
  buttons.RetreatUnitClick();
  buttons.RetreatArmyClick();
  SoldierRetreatBtnAry = nullptr;
  EXPECT_TRUE(manage_.JoinCastleMercenaryBattle());

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!server.Done() && std::chrono::steady_clock::now() < end) {
    net::PollGameSockets();
    net_->Clock.Advance(100);
    net::Wk_DelSedQueue();
    usleep(1000);
  }
  EXPECT_TRUE(server.Wait());
  EXPECT_EQ(server.Failures(), Strings{});
  EXPECT_EQ(server.Received(), expected);
}

}  // namespace
