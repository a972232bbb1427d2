#include "hud/hotkey_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/mouse_info.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/arith_errors.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
namespace itf = tables::item_field;

constexpr uint16_t kHerb = 30001;    // stackable
constexpr uint16_t kSword = 30002;   // worn: refused
constexpr uint16_t kFire = 12001;    // a skill of battle only
constexpr uint16_t kPotion = 30003;  // heals HP: a target item
constexpr uint16_t kHeal = 12002;    // heals the target's HP: a target skill
constexpr uint16_t kKey = 40;

class HotKeyBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kSword, "Sword").U8(itf::EquipPos, 1);
    AddItem(w, kPotion, "Potion").U16(itf::BonusAttr1, 25).I32(itf::BonusValue1, 150);
    AddItem(w, 30004, "Tonic").U8(itf::Kind, 24).U16(itf::BonusAttr1, 25);
    AddItem(w, 30005, "Lamp").U8(itf::SubKind, 130);
    AddItem(w, 30006, "Torch").U8(itf::SubKind, 58);
    AddItem(w, 30007, "Mirror").U8(itf::Kind, 236);
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    skills.Add().U16(sf::Id, kFire).U16(sf::Key, kKey).U8(sf::ActionKind, 1);
    skills.Add().U16(sf::Id, kHeal).U16(sf::Key, kKey).U8(sf::ActionKind, 7).U16(sf::SpCost, 20);
    skills.Add().U16(sf::Id, 12003).U16(sf::Key, kKey + 1).U8(sf::ActionKind, 7);
    skills.Add().U16(sf::Id, 12004).U16(sf::Key, kKey).U8(sf::ActionKind, 6);
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
    MouseInfo = &mouse_;
    player_.SkillGrades[kKey] = 1;
    for (const auto& [attr, value] :
         std::vector<std::pair<int32_t, int32_t>>{{205, 100}, {206, 100}, {25, 100}, {26, 30}})
      player_.SetAttribute(attr, value);
    for (uint8_t s = 10; s <= 14; ++s) {
      player_.Inventory[s].ItemId = uint16_t(kPotion + s - 10);
      player_.Inventory[s].Count = 1;
    }
    LocalPlayer = &player_;
    player_.Inventory[4].ItemId = kHerb;
    player_.Inventory[4].Count = 3;
    player_.Inventory[4].Wear = 7;
    player_.Inventory[9].ItemId = kSword;
    player_.Inventory[9].Count = 1;
    HotKeyForm = &bar_;
  }
  void TearDown() override {
    MouseInfo = nullptr;
    SkillTable = nullptr;
    HotKeyForm = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  void Receive(const std::string& records) {
    net_.Connect.Handlers.DispatchMessage(40, B({1}) + records);
  }
  static std::string Record(int kind, int id, int page, int slot) {
    return B({kind, id & 0xFF, id >> 8, page, slot});
  }

  nettest::NetSession net_{
      [](net::Dispatcher& h, net::Composer& b) { RegisterHotKeyMessages(h, b); }};
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& t, int32_t) { shown_.push_back(t); }};
  std::unique_ptr<TFItem> items_;
  TFSkill skills_;
  TMouseInfo mouse_;
  TPlayer player_;
  TFq_HotKeyForm bar_;
};

TEST_F(HotKeyBarTest, DroppingItemsAndSkillsSendsOneRequestEach) {
  struct Case {
    const char* name;
    uint8_t kind;
    uint16_t id;
    uint8_t slot;
    bool placed;
    std::vector<std::string> sent;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"carried stackable item", 1, kHerb, 3, true, {B({40, 1, 1, 0x31, 0x75, 1, 3})}, {}},
      {"worn item refused", 1, kSword, 2, false, {}, {"Can't place"}},
      {"item not carried", 1, 30099, 5, false, {}, {}},
      {"skill", 2, kFire, 8, true, {B({40, 1, 2, 0xE1, 0x2E, 1, 8})}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.ClearSent();
    shown_.clear();
    bar_.ClearAll();
    const bool placed = c.kind == 1 ? bar_.PlaceItem(c.slot, c.id, true, -1)
                                    : bar_.PlaceSkill(c.slot, c.id, true, -1);
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(shown_, c.messages);
    EXPECT_EQ(bar_.Assignments[1][c.slot].Id, c.placed ? c.id : 0);
    EXPECT_EQ(bar_.Slots[c.slot].Id, c.placed ? c.id : 0);
    EXPECT_TRUE(bar_.RequestBuffer.empty());
  }
  EXPECT_EQ(bar_.Slots[8].Kind, 2);
}

TEST_F(HotKeyBarTest, TheServerListFillsAllThreePagesAndSkipsBadRecords) {
  Receive(Record(1, kHerb, 1, 1) + Record(2, kFire, 3, 8) + Record(1, kHerb, 0, 2) +
          Record(2, kFire, 4, 2) + Record(2, kFire, 2, 9) + Record(2, kFire, 2, 0) +
          Record(1, 30099, 2, 4) + Record(7, kFire, 2, 5) + B({2, 0xE1, 0x2E, 2}));
  EXPECT_EQ(bar_.Slots[1].Id, kHerb);
  EXPECT_EQ(bar_.Slots[1].Wear, 7);
  EXPECT_EQ(bar_.Assignments[3][8].Kind, 2);
  EXPECT_EQ(bar_.Assignments[3][8].Id, kFire);
  for (uint8_t p = 1; p <= 3; ++p)
    for (uint8_t s = 1; s <= 8; ++s) {
      const bool filled = (p == 1 && s == 1) || (p == 3 && s == 8);
      EXPECT_EQ(bar_.Assignments[p][s].Id != 0, filled) << int(p) << "/" << int(s);
    }
  EXPECT_TRUE(net_.Sent().empty());  // the server's own list is not echoed
  const std::vector<std::string>& log = net_.Log.Lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "hot key record skipped: page 0, slot 2"), log.end());
}

TEST_F(HotKeyBarTest, APageByteOf128EndsTheListKeepingWhatCameBefore) {
  EXPECT_THROW(Receive(Record(1, kHerb, 1, 2) + Record(2, kFire, 128, 3) + Record(2, kFire, 1, 4)),
               ERangeError);
  EXPECT_EQ(bar_.Assignments[1][2].Id, kHerb);
  EXPECT_EQ(bar_.Assignments[1][4].Id, 0);
  std::string many;
  for (int i = 0; i < 256; ++i)
    many += Record(2, kFire, 1, 5);
  EXPECT_THROW(Receive(many), ERangeError);
  EXPECT_EQ(bar_.Assignments[1][5].Id, 0);
}

TEST_F(HotKeyBarTest, PagesWrapAndShowTheirOwnAssignments) {
  bar_.PlaceSkill(2, kFire, false, 3);
  EXPECT_EQ(bar_.Slots[2].Id, 0);  // another page: stored only
  const std::vector<std::pair<bool, uint8_t>> steps = {{false, 3}, {true, 1},  {true, 2}, {true, 3},
                                                       {true, 1},  {false, 3}, {false, 2}};
  for (const auto& [next, page] : steps) {
    next ? bar_.NextPage() : bar_.PrevPage();
    EXPECT_EQ(bar_.Page, page);
    EXPECT_EQ(bar_.Slots[2].Id, page == 3 ? kFire : 0);
    EXPECT_EQ(bar_.Slots[2].Page, page);
  }
}

TEST_F(HotKeyBarTest, UsingASlotArmsATargetUseOrSaysWhyNot) {
  struct Case {
    const char* name;
    uint8_t kind;
    uint16_t id;
    bool armed;
    const char* message;  // nullptr: none
  };
  const std::vector<Case> cases = {
      {"potion", 1, kPotion, true, nullptr},
      {"item without a bonus", 1, kHerb, false, "Not needed now"},
      {"battle item", 1, 30004, false, "For use in battle"},
      {"sub-kind 130", 1, 30005, false, nullptr},
      {"sub-kind 58", 1, 30006, false, "Fire effect"},
      {"kind 236", 1, 30007, false, "Can't use on yourself"},
      {"item no longer carried", 1, 30099, false, nullptr},
      {"heal skill", 2, kHeal, true, nullptr},
      {"battle skill", 2, kFire, false, "Can only use in battle"},
      {"skill not learned", 2, 12003, false, "Can't use this"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    bar_.ShowSlot(6, c.kind, c.id, -1, 0);
    EXPECT_EQ(bar_.UseSlot(6), c.armed);
    EXPECT_EQ(bar_.PendingKind, c.armed ? c.kind : 0);
    EXPECT_EQ(bar_.PendingId, c.armed ? c.id : 0);
    EXPECT_EQ(mouse_.NormalKind, c.armed ? 7 : 0);
    EXPECT_EQ(shown_, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(HotKeyBarTest, SlotsAreRefusedOnTheClosedMapForLowSpAndIgnoredInBattle) {
  bar_.PlaceSkill(2, kHeal, false, -1);
  player_.SetAttribute(26, 10);
  EXPECT_FALSE(bar_.UseSlot(2));
  player_.SetAttribute(26, 30);
  player_.MapNo = 10701;
  EXPECT_FALSE(bar_.UseSlot(2));
  player_.MapNo = 1;
  player_.BattleState = 1;
  EXPECT_FALSE(bar_.UseSlot(2));
  EXPECT_EQ(shown_, (std::vector<std::string>{"Low SP", "Temporarily unavailable here"}));
  EXPECT_EQ(bar_.PendingKind, 0);
  EXPECT_FALSE(bar_.UseSlot(0));
  EXPECT_FALSE(bar_.UseSlot(9));
}

TEST_F(HotKeyBarTest, FunctionKeysWorkInTheMiniLayoutOnTheShownPage) {
  bar_.PlaceSkill(3, kHeal, false, 2);
  bar_.ToggleMini();
  EXPECT_EQ(bar_.Layout, 3);
  EXPECT_FALSE(bar_.UseSlot(3));  // page 1 shows nothing there
  bar_.NextPage();
  EXPECT_TRUE(bar_.UseSlot(3));
  bar_.ToggleMini();
  EXPECT_EQ(bar_.Layout, 1);
}

TEST_F(HotKeyBarTest, TheTargetClickOnThePlayerSendsTheUseOnlyWhenItHelps) {
  struct Case {
    const char* name;
    uint8_t kind;
    uint16_t id;
    int32_t hp;
    std::vector<std::string> sent;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"potion at full HP", 1, kPotion, 100, {}, {"Not needed now"}},
      {"potion when hurt", 1, kPotion, 40, {B({23, 20, 1, 0x33, 0x75, 0, 2, 0, 0, 0, 0, 0})}, {}},
      {"heal at full HP", 2, kHeal, 100, {}, {"No need to heal"}},
      {"heal when hurt", 2, kHeal, 40, {B({23, 20, 2, 0xE2, 0x2E, 0, 2, 0, 0, 0, 0, 0})}, {}},
      {"self heal of kind 6", 2, 12004, 40, {}, {"Can't use on yourself"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.ClearSent();
    shown_.clear();
    player_.SetAttribute(25, c.hp);
    bar_.ShowSlot(1, c.kind, c.id, -1, 0);
    ASSERT_TRUE(bar_.UseSlot(1));
    bar_.UsePendingOnPlayer();
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(shown_, c.messages);
    EXPECT_EQ(bar_.PendingKind, 0);
    EXPECT_EQ(mouse_.NormalKind, 0);
  }
  net_.ClearSent();
  bar_.UsePendingOnPlayer();  // nothing pending: nothing sent
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(HotKeyBarTest, DraggingASlotOntoAnotherSwapsThemAndReportsTheSourceFirst) {
  bar_.PlaceItem(1, kHerb, false, -1);
  bar_.PlaceSkill(5, kFire, false, -1);
  bar_.SwapSlots(1, 5);
  EXPECT_EQ(bar_.Assignments[1][5].Id, kHerb);
  EXPECT_EQ(bar_.Assignments[1][1].Id, kFire);
  EXPECT_EQ(bar_.Slots[1].Kind, 2);
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({40, 1, 2, 0xE1, 0x2E, 1, 1}),
                                                   B({40, 1, 1, 0x31, 0x75, 1, 5})}));
}

TEST_F(HotKeyBarTest, RemovalClearsAndReportsCancelRestores) {
  bar_.PlaceItem(1, kHerb, false, -1);
  bar_.PlaceSkill(2, kFire, false, -1);
  bar_.AskRemove(1);
  bar_.CancelRemove();  // an item comes back without a request
  EXPECT_EQ(bar_.Slots[1].Id, kHerb);
  EXPECT_TRUE(net_.Sent().empty());
  bar_.AskRemove(2);
  bar_.CancelRemove();  // a skill is reported again
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({40, 1, 2, 0xE1, 0x2E, 1, 2})}));
  net_.ClearSent();
  bar_.AskRemove(2);
  bar_.ConfirmRemove();
  EXPECT_EQ(bar_.Assignments[1][2].Id, 0);
  EXPECT_EQ(bar_.Slots[2].Id, 0);
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({40, 1, 0, 0, 0, 1, 2})}));
  EXPECT_EQ(bar_.RemovalSlot, 0);
  bar_.AskRemove(2);  // an empty slot asks nothing
  EXPECT_EQ(bar_.RemovalSlot, 0);
}

TEST_F(HotKeyBarTest, HintsNameTheShortcut) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 30010, "Charm")
      .U16(itf::BonusAttr1, 210)
      .I32(itf::BonusValue1, 115)
      .U16(itf::BonusAttr2, 100)
      .I32(itf::BonusValue2, 90);
  AddItem(w, 30011, "Stone")
      .U16(itf::BonusAttr1, 99)
      .I32(itf::BonusValue1, 103)
      .U16(itf::BonusAttr2, 250)
      .I32(itf::BonusValue2, 150);
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  namespace sf = tables::skill_field;
  fixtures::TableFileWriter skills(tables::kSkillLayout);
  skills.Add().Str(sf::Name, sf::NameCapacity, "Mend").U16(sf::Id, 12010).U16(sf::SpCost, 12);
  skills.Add()
      .Str(sf::Name, sf::NameCapacity, "Blast")
      .U16(sf::Id, 12011)
      .U16(sf::SpCost, 5)
      .U16(122, 40);
  skills.Add().Str(sf::Name, sf::NameCapacity, "Surge").U16(sf::Id, 12012).U8(117, 30).U16(122, 7);
  TFSkill table;
  table.LoadFromBytes(skills.Write(), {}, notices);
  SkillTable = &table;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {TFq_HotKeyForm::ItemHint(30010), "Charm ATK: +15 Bulletproof: -10%"},
      {TFq_HotKeyForm::ItemHint(30011), "Stone +3"},
      {TFq_HotKeyForm::SkillHint(10001), "Basic Attack"},
      {TFq_HotKeyForm::SkillHint(12010), "Mend SP:12"},
      {TFq_HotKeyForm::SkillHint(12011), "Blast SP:5 Pow:40"},
      {TFq_HotKeyForm::SkillHint(12012), "Surge 30%MaxSP Pow:7"},
  };
  for (const auto& [hint, expected] : cases)
    EXPECT_EQ(hint, expected);
  SkillTable = nullptr;
  ItemTable = items_.get();
}

TEST_F(HotKeyBarTest, LayoutsPlaceTheSlots) {
  bar_.SetLayout(2);
  EXPECT_EQ(bar_.Slots[1].X, 25);
  EXPECT_EQ(bar_.Slots[8].Y, 15);
  EXPECT_EQ(bar_.Width, 274);
  bar_.SetLayout(1);
  EXPECT_EQ(bar_.Slots[8].X, 5);
  EXPECT_EQ(bar_.Slots[8].Y, 215);
  bar_.SetLayout(5);
  EXPECT_EQ(bar_.Layout, 1);
}

}  // namespace
