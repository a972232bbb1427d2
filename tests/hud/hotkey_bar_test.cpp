#include "hud/hotkey_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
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

constexpr uint16_t kHerb = 30001;   // stackable
constexpr uint16_t kSword = 30002;  // worn: refused
constexpr uint16_t kFire = 12001;   // a skill id

class HotKeyBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kSword, "Sword").U8(itf::EquipPos, 1);
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    player_.Inventory[4].ItemId = kHerb;
    player_.Inventory[4].Count = 3;
    player_.Inventory[4].Wear = 7;
    player_.Inventory[9].ItemId = kSword;
    player_.Inventory[9].Count = 1;
    HotKeyForm = &bar_;
  }
  void TearDown() override {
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

  nettest::NetSession net_{RegisterHotKeyMessages};
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& t, int32_t) { shown_.push_back(t); }};
  std::unique_ptr<TFItem> items_;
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

TEST_F(HotKeyBarTest, FunctionKeysArmTheSlotOfTheShownPageEvenWhenMini) {
  bar_.PlaceItem(3, kHerb, false, -1);
  bar_.PlaceSkill(4, kFire, false, -1);
  bar_.ToggleMini();
  EXPECT_EQ(bar_.Layout, 3);
  EXPECT_TRUE(bar_.UseSlot(3));
  EXPECT_EQ(bar_.PendingKind, 1);
  EXPECT_EQ(bar_.PendingId, kHerb);
  EXPECT_TRUE(bar_.UseSlot(4));
  EXPECT_EQ(bar_.PendingKind, 2);
  player_.Inventory[4] = TThing(4);  // used up: silently nothing
  EXPECT_FALSE(bar_.UseSlot(3));
  EXPECT_EQ(bar_.PendingKind, 0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_FALSE(bar_.UseSlot(0));
  EXPECT_FALSE(bar_.UseSlot(9));
  bar_.ToggleMini();
  EXPECT_EQ(bar_.Layout, 1);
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
