// The frame's automatic use: when a supply is needed and which one is used,
// the pacing of supplies, returns, drops and the worn-equipment check, and
// the requests that go out.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/auto_play_return_log.h"
#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/pets/time_effect_status.h"
#include "hud/system_form.h"
#include "items/equip_manage.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/queues.h"
#include "panels/magic_bottle_forms.h"
#include "platform/clock.h"
#include "player/item_use_request.h"
#include "player/player.h"
#include "shell/frame/auto_use_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "tests/support/item_fixture.h"

namespace {

namespace auto_f = tables::item_field;
using Lines = std::vector<std::string>;

enum : uint16_t {
  kPotion500 = 2001,  // HP effect stored as 500
  kPotion300 = 2002,  // HP effect 300 as its second effect
  kEther = 2003,      // SP effect 200
  kStone = 2004,      // kind 24, with an HP effect
  kTrash = 2005,      // a plain item the drop list names
  kWornLong = 2006,   // 300 uses
  kWornTen = 2007,    // 10 uses
  kWornPlain = 2008,  // no uses
  kHpBottle = 34284,
};

class AutoUseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kPotion500).U16(auto_f::BonusAttr1, 25).I32(auto_f::BonusValue1, 500);
    AddItem(w, kPotion300).U16(auto_f::BonusAttr2, 25).I32(auto_f::BonusValue2, 300);
    AddItem(w, kEther).U16(auto_f::BonusAttr1, 26).I32(auto_f::BonusValue1, 200);
    AddItem(w, kStone)
        .U8(auto_f::Kind, 24)
        .U16(auto_f::BonusAttr1, 25)
        .I32(auto_f::BonusValue1, 500);
    AddItem(w, kTrash).U16(auto_f::BonusAttr1, 25).I32(auto_f::BonusValue1, 900);
    AddItem(w, kWornLong).U16(auto_f::UseCount, 300);
    AddItem(w, kWornTen).U16(auto_f::UseCount, 10);
    AddItem(w, kWornPlain);
    AddItem(w, kHpBottle);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices).release();
  }
  static void TearDownTestSuite() {
    delete items_;
    items_ = nullptr;
  }

  void SetUp() override {
    platform::SetClock(&clock_);
    ItemTable = items_;
    ctrl_.InWorld = 1;
    FCtrl = &ctrl_;
    LocalPlayer = &player_;
    FConnect = &connect_;
    SystemForm = &system_;
    SendQueue = new StringQueue();
    net::ResetConnection();
    SocketOpenedFlag = 1;
    TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t) {
      return std::to_string(major) + "/" + std::to_string(minor);
    });
    shell::ResetAutoUseLinks();
    ThingManage = &things_;
    MagicBottleForm = &bottle_;

    player_.AutoPlayRunning = 1;
    player_.AutoPlayOptions[3] = 1;
    player_.AutoPlayNumbers = {0, 50, 50, 50, 50, 0, 0, 0};
    player_.InventoryReceived = 1;
    SetHpSp(player_, 100, 100, 100, 100);
  }

  void TearDown() override {
    shell::ResetAutoUseLinks();
    ThingManage = nullptr;
    MagicBottleForm = nullptr;
    TFConnect::SetComposer(nullptr);
    SocketOpenedFlag = 0;
    delete SendQueue;
    SendQueue = nullptr;
    SystemForm = nullptr;
    FConnect = nullptr;
    LocalPlayer = nullptr;
    FCtrl = nullptr;
    ItemTable = nullptr;
    platform::SetClock(nullptr);
  }

  static void SetHpSp(THuman& who, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
    who.StoreAttribute(205, maxHp);
    who.StoreAttribute(25, hp);
    who.StoreAttribute(206, maxSp);
    who.StoreAttribute(26, sp);
  }

  static std::string Join(std::initializer_list<int32_t> values) {
    std::string out;
    for (int32_t v : values)
      out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
  }
  void Log(const std::string& line) { calls_.push_back(line); }
  void Bag(int32_t slot, uint16_t id, uint8_t count) {
    player_.Inventory[size_t(slot)].ItemId = id;
    player_.Inventory[size_t(slot)].Count = count;
  }

  // One tick; what it asked of the hooks and the requests it queued. An
  // item use (23/15, or 23/82 the alternate request) is listed among the
  // calls as "use slot count alternate kind target-pet-slot" from the
  // inventory manager's request; a drop (23/3) as "drop slot count mode
  // value".
  std::pair<Lines, Lines> Tick() {
    calls_.clear();
    SendQueue->clear();
    form_.AutoUseTick();
    Lines sent;
    for (const std::string& frame : *SendQueue) {
      sent.push_back(frame.substr(4));
      if (sent.back() == "94/2") Log("bottle " + Join({bottle_.Target, bottle_.BottleKind}));
      if (sent.back() == "23/3")
        Log("drop " + Join({things_.ReqSlot, things_.ReqCount, things_.DropMode,
                            int32_t(things_.DropValue)}));
      if (sent.back() != "23/15" && sent.back() != "23/82") continue;
      const TItemUseRequest& r = ItemUseRequest;
      Log("use " + Join({r.Slot, r.Amount, sent.back() == "23/82", r.TargetB, r.TargetA}));
    }
    return {calls_, sent};
  }
  Lines Calls() { return Tick().first; }

  static TFItem* items_;
  platform::SteppedClock clock_;
  TForm1 form_;
  TMagicBottleForm bottle_;
  TFCtrl ctrl_;
  TPlayer player_;
  TFConnect connect_;
  TFq_SystemForm system_;
  TThingManage things_;
  Lines calls_;
};

TFItem* AutoUseTest::items_ = nullptr;

TEST_F(AutoUseTest, AnHpSupplyIsUsedBelowTheRoundedUpShareAndNeverAtFullHp) {
  struct Case {
    int32_t Hp, MaxHp, Percent;
    bool Uses;
    int32_t StoredPercent;
  };
  const Case cases[] = {
      {99, 100, 99, false, 99},   // ceil(99) = 99: no need
      {98, 100, 99, true, 99},    // below it
      {100, 100, 99, false, 99},  // full HP never needs
      {99, 100, 300, false, 99},  // 300 % works, and is kept, as 99
      {98, 100, 300, true, 99},
      {50, 101, 50, true, 50},  // ceil(50.5) = 51: a share rounded down would miss it
      {51, 101, 50, false, 50},
  };
  Bag(4, kPotion500, 3);
  for (const Case& c : cases) {
    SetHpSp(player_, c.Hp, c.MaxHp, 100, 100);
    player_.AutoPlayNumbers[1] = c.Percent;
    player_.SupplyPause = 0;
    EXPECT_EQ(Calls(), c.Uses ? Lines{"use 4 1 1 3 0"} : Lines{}) << c.Hp << "/" << c.MaxHp;
    EXPECT_EQ(player_.AutoPlayNumbers[1], c.StoredPercent);
    EXPECT_EQ(player_.SupplyPause, c.Uses ? 1 : 0);
  }
}

TEST_F(AutoUseTest, TheWeakestSwitchPicksTheSmallestEffectAndSkipsWhatIsNoSupply) {
  SetHpSp(player_, 10, 100, 100, 100);
  player_.HpBottleStore = 1000;
  player_.AutoPlayOptions[10] = 1;
  player_.ThrowItems[2] = kTrash;
  Bag(1, kStone, 1);      // kind 24
  Bag(2, kTrash, 1);      // on the drop list
  Bag(3, kPotion500, 0);  // none left
  Bag(4, kHpBottle, 1);   // qualifies, but ranks after healing items
  Bag(5, kPotion500, 2);
  Bag(6, kPotion300, 2);
  Bag(7, kPotion300, 2);
  EXPECT_EQ(Calls(), Lines{"bottle 0 1"});  // first candidate, through the bottle window
  using Pick = std::pair<uint8_t, std::string>;
  for (const auto& [weakest, used] : {Pick{0, "use 5 1 1 3 0"}, Pick{1, "use 6 1 1 3 0"}}) {
    Bag(4, 0, 0);
    player_.AutoPlayOptions[7] = weakest;
    player_.SupplyPause = 0;
    EXPECT_EQ(Calls(), Lines{used});
  }
  // The bag range limits the search.
  player_.SupplySlotFirst = 7;
  player_.SupplyPause = 0;
  EXPECT_EQ(Calls(), Lines{"use 7 1 1 3 0"});
}

TEST_F(AutoUseTest, OneSupplyPerAnswerAndSpWaitsForATickWithoutAnHpUse) {
  SetHpSp(player_, 10, 100, 10, 100);
  Bag(1, kPotion500, 5);
  Bag(2, kEther, 5);
  EXPECT_EQ(Calls(), Lines{"use 1 1 1 3 0"});
  EXPECT_EQ(Calls(), Lines{});  // waits for the use's answer
  // The answer raises HP and clears the wait.
  player_.StoreAttribute(25, 100);
  player_.SupplyPause = 0;
  EXPECT_EQ(Calls(), Lines{"use 2 1 1 4 0"});

  // A battle clears the wait but uses nothing; the spectator keeps it.
  using RoleCase = std::pair<uint8_t, bool>;
  for (const auto& [role, cleared] : {RoleCase{4, false}, RoleCase{1, true}}) {
    player_.SupplyPause = 1;
    player_.BattleRole = role;
    EXPECT_EQ(Calls(), Lines{});
    EXPECT_EQ(player_.SupplyPause, cleared ? 0 : 1);
  }
}

// The partner, second in the pet list, is in pet slot 3.
TEST_F(AutoUseTest, ThePartnerIsServedWhenThePlayerNeedsNothing) {
  if (!player_.Pets[3]) player_.Pets[3] = std::make_unique<TFollowNpc>(-1, 0);
  TFollowNpc& partner = *player_.Pets[3];
  partner.LookReady = 1;
  partner.ListOrder = 2;
  partner.PartnerState = 1;
  SetHpSp(partner, 10, 100, 100, 100);
  shell::AutoUseLinks().CurrentPartner = [&] { return shell::TAutoUsePartner{&partner, 2}; };
  player_.AutoPlayNumbers[3] = 50;
  Bag(1, kPotion500, 5);
  EXPECT_EQ(Calls(), Lines{"use 1 1 1 3 3"});
}

TEST_F(AutoUseTest, SuppliesOutReturnOnceEveryThreeSecondsAndLeaveTheTeamFirst) {
  TTimeEffectStatusForm timeEffects;
  TimeEffectStatusForm = &timeEffects;
  SetHpSp(player_, 10, 100, 100, 100);
  player_.AutoPlayOptions[4] = 1;
  player_.TeamRole = 1;
  player_.Roaming = 1;
  TAutoPlayGoHomeSaveForm log;
  AutoPlayReturnLog = &log;
  auto [calls, sent] = Tick();
  AutoPlayReturnLog = nullptr;
  EXPECT_EQ(player_.Roaming, 0) << "the roaming stops";
  EXPECT_EQ(calls, Lines{});
  ASSERT_EQ(log.Entries.size(), 1u);
  EXPECT_TRUE(log.Entries[0].ends_with(":00 No supplies, return to Saved")) << log.Entries[0];
  EXPECT_EQ(timeEffects.BonusExpMode, 3);
  EXPECT_EQ(sent, (Lines{"23/81", "13/4", "5/8", "5/14", std::string("\x05\x18\x03", 3)}));

  clock_.Advance(2999);
  EXPECT_EQ(Tick().second, Lines{});
  clock_.Advance(1);
  EXPECT_EQ(Tick().second, Lines{});  // this tick clears the pending return
  EXPECT_EQ(player_.ReturnPending, 0);
  // Out of a team, with both timed effects on, and the bar not due yet.
  player_.TeamRole = 0;
  player_.BonusExpOn = player_.MemoryBoosterOn = 1;
  EXPECT_EQ(Tick().second, (Lines{"23/81", "5/8"}));

  // Without the inventory list, or with switch 4 off, nothing goes back.
  for (uint8_t* off : {&player_.InventoryReceived, &player_.AutoPlayOptions[4]}) {
    player_.ReturnPending = 0;
    *off = 0;
    EXPECT_EQ(Tick().second, Lines{});
    *off = 1;
  }
  TimeEffectStatusForm = nullptr;
}

TEST_F(AutoUseTest, DeathLimitsSendThePlayerBack) {
  player_.AutoPlayOptions[3] = 0;
  player_.AutoPlayOptions[6] = 1;
  player_.AutoPlayNumbers[6] = 3;
  player_.PartnerLossCount = 2;
  player_.Roaming = 1;
  EXPECT_EQ(Tick().second, Lines{});
  EXPECT_EQ(player_.Roaming, 1);
  player_.PartnerLossCount = 3;
  auto [calls, sent] = Tick();
  EXPECT_EQ(player_.Roaming, 0) << "the roaming stops";
  EXPECT_EQ(calls, Lines{});
  EXPECT_EQ(sent, Lines{"5/8"});
  EXPECT_EQ(Tick().second, Lines{});  // pending
}

TEST_F(AutoUseTest, ListedItemsDropOnTheSecondTickAfterAnArrival) {
  player_.AutoPlayOptions[10] = 1;
  player_.ThrowItems[5] = kTrash;
  player_.StoreAttribute(attr::kLevel, 30);  // no question before the drop
  player_.OnlineTimeEnough = 1;
  Bag(4, kTrash, 7);
  Bag(9, kTrash, 1);
  Bag(6, kEther, 2);
  TSlotState busy;
  busy.BusyKind = 1;
  things_.IconState = [&](uint8_t slot) { return slot == 9 ? &busy : nullptr; };
  EXPECT_EQ(Calls(), Lines{});  // idle
  player_.ThrowStep = 1;
  EXPECT_EQ(Calls(), Lines{});
  EXPECT_EQ(player_.ThrowStep, 2);
  EXPECT_EQ(Calls(), Lines{"drop 4 7 1 2005"});  // the busy slot stays
  EXPECT_EQ(player_.ThrowStep, 0);
}

TEST_F(AutoUseTest, OnceItemsAreUsedOnceEvenInBattleButNotDuringAnExpPotion) {
  player_.AutoPlayOptions[3] = 0;
  player_.AutoPlayOptions[11] = 1;
  player_.ExpItems = {0, 0, kEther};
  Bag(8, kEther, 1);
  player_.ExpPotionState = 1;
  EXPECT_EQ(Calls(), Lines{});
  player_.ExpPotionState = 0;
  player_.BattleRole = 1;
  EXPECT_EQ(Calls(), Lines{"use 8 1 0 0 0"});
  EXPECT_EQ(Calls(), Lines{});
}

// The take-offs go to the equipment manager as 23/12 requests, each piece to
// the next free place of the inventory grid.
TEST_F(AutoUseTest, WornPiecesComeOffOncePerBattleAndManyUsesNeverDivideByZero) {
  struct Case {
    uint16_t Item;
    uint8_t Wear;
    bool Worn;
  };
  const Case cases[] = {
      {kWornPlain, 229, false}, {kWornPlain, 230, true}, {kWornTen, 175, false},  // 75 div 25 = 3
      {kWornTen, 176, true},                                                      // 74 div 25 = 2
      {kWornLong, 250, false},  {kWornLong, 0, false},  // above 250 uses: never by this rule
  };
  player_.AutoPlayOptions[3] = 0;
  player_.AutoPlayOptions[9] = 1;
  TGY_ItemGrid bag(nullptr, 1, 50);
  uint8_t held = 0;
  bag.AddItem(kTrash, 1, held);  // place 1 is taken
  TThingManage things;
  things.InventoryGrid = &bag;
  ThingManage = &things;
  TEquipManage equip;
  EquipManage = &equip;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Item) + " " + std::to_string(c.Wear));
    player_.EquipLooks[3].ItemId = c.Item;
    player_.EquipLooks[3].Wear = c.Wear;
    player_.TakeOffChecked = player_.TakeOffPending = 0;
    equip.EquipSlot = equip.InvSlot = equip.AutoFlag = 0;
    EXPECT_EQ(Tick().second, c.Worn ? Lines{"23/12"} : Lines{});
    EXPECT_EQ(equip.EquipSlot, c.Worn ? 3u : 0u);
    EXPECT_EQ(equip.InvSlot, c.Worn ? 2u : 0u);
    EXPECT_EQ(equip.AutoFlag, c.Worn ? 1 : 0);
    EXPECT_EQ(player_.TakeOffChecked, 1);
    EXPECT_EQ(player_.TakeOffPending, c.Worn ? 1 : 0);
    EXPECT_EQ(Tick().second, Lines{});  // checked: once until the battle ends
  }

  // The partner's pieces follow the player's, each to its own place; a full
  // bag leaves the rest on.
  TPlayer partner(-1);
  shell::AutoUseLinks().CurrentPartner = [&] { return shell::TAutoUsePartner{&partner, 3}; };
  TGY_ItemGrid small(nullptr, 1, 3);
  small.AddItem(kTrash, 1, held = 0);
  things.InventoryGrid = &small;
  player_.EquipLooks[3] = {};
  player_.EquipLooks[1].ItemId = player_.EquipLooks[6].ItemId = kWornPlain;
  player_.EquipLooks[1].Wear = player_.EquipLooks[6].Wear = 240;
  partner.EquipLooks[2].ItemId = kWornPlain;
  partner.EquipLooks[2].Wear = 240;
  player_.TakeOffChecked = player_.TakeOffPending = 0;
  EXPECT_EQ(Tick().second, (Lines{"23/12", "23/12"}));
  EXPECT_EQ(equip.EquipSlot, 6u);
  EXPECT_EQ(equip.InvSlot, 3u);
  EXPECT_EQ(small.FreeCells(), 2) << "the plan ran on a copy of the grid";
  ThingManage = nullptr;
  EquipManage = nullptr;
}

TEST_F(AutoUseTest, NothingRunsOutsideTheWorldOrWithTheConnectionLost) {
  SetHpSp(player_, 10, 100, 100, 100);
  Bag(1, kPotion500, 5);
  ctrl_.InWorld = 0;
  EXPECT_EQ(Calls(), Lines{});
  ctrl_.InWorld = 1;
  ctrl_.ConnectionLost = 1;
  EXPECT_EQ(Calls(), Lines{});
  // Without the inventory's manager nothing is usable.
  ctrl_.ConnectionLost = 0;
  ThingManage = nullptr;
  EXPECT_EQ(Calls(), Lines{});
  EXPECT_EQ(player_.SupplyPause, 0);
}

}  // namespace
