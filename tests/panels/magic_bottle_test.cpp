// The magic bottles and the hard drive: when a bottle's use is sent, the
// potions poured one request each until the store would be full, the cards
// collected for the drive with their values, and the drive's replies.
#include "panels/magic_bottle_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace magic_bottle_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kHpPotion = 30'101;  // 20,000,000 points
constexpr uint16_t kSpPotion = 30'102;
constexpr uint16_t kCard0 = 34'356;  // grade 0
constexpr uint16_t kCard5 = 34'361;  // grade 5
constexpr uint16_t kPricedCard = 34'253;
constexpr uint16_t kPlain = 11'001;

// Puts the low byte first, as the reply bodies need it: 13,000 is 0x32C8 and becomes C8 32 00 00.
// The last shift needs no mask because v is unsigned and 32 bits wide.
std::string Le32(uint32_t v) {
  return B({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

class MagicBottleTest : public ::testing::Test {
 protected:
  MagicBottleTest() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // Both potions have sub-kind 154 and differ in BonusAttr1, 25 in the HP row and 26 in the SP
    // row. The stored value is 100 above the points noted at kHpPotion.
    AddItem(w, kHpPotion, "HP Potion")
        .U8(f::SubKind, 154)
        .U16(f::BonusAttr1, 25)
        .I32(f::BonusValue1, 20'000'100);
    AddItem(w, kSpPotion, "SP Potion")
        .U8(f::SubKind, 154)
        .U16(f::BonusAttr1, 26)
        .I32(f::BonusValue1, 1'100);
    AddItem(w, kCard0, "Card");
    AddItem(w, kCard5, "Card V").U8(f::Rank, 5);
    AddItem(w, kPricedCard, "Priced card");
    AddItem(w, 34'237, "Blank card");
    AddItem(w, kPlain, "Sword");
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    ThingManage = &things_;
    MagicBottleForm = &bottle_;
    MemHddForm = &drive_;
  }
  ~MagicBottleTest() override {
    // Members are destroyed only after this body has run, so clearing the globals here means none
    // of them points at a form or player that is gone.
    MemHddForm = nullptr;
    MagicBottleForm = nullptr;
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  // Writes only the id and the count. Other fields of the slot, such as Content, keep their old
  // values until a test assigns {}.
  void Put(uint8_t slot, uint16_t id, uint8_t count = 1) {
    player_.Inventory[slot].ItemId = id;
    player_.Inventory[slot].Count = count;
  }
  // Returns the messages recorded since the last call and empties the list, so an expectation sees
  // only its own step.
  Told Said() { return std::exchange(told_, {}); }

  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TThingManage things_;
  TMagicBottleForm bottle_;
  TMemHddForm drive_;
  nettest::NetSession net_{RegisterMagicBottleMessages};
  Told told_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(MagicBottleTest, ABottleIsUsedOnlyWhenItsStoreHasPointsTheCharacterLacks) {
  struct Case {
    const char* Name;
    uint8_t Kind;
    int32_t Hp, MaxHp, Sp, MaxSp, HpStore, SpStore;
    uint8_t Role;
    bool Sent;
    const char* Told;
  };
  // "HP store empty" leaves 5 points in the SP store to show that the other store does not count.
  // Only the battle refusal is spoken; a full pool or an empty store is silent.
  const Case cases[] = {
      {"HP below its top", 1, 99, 100, 0, 0, 1, 0, 0, true, ""},
      {"HP full", 1, 100, 100, 0, 0, 1, 0, 0, false, ""},
      {"HP store empty", 1, 10, 100, 0, 0, 0, 5, 0, false, ""},
      {"SP below its top", 2, 0, 0, 4, 5, 0, 1, 0, true, ""},
      {"SP full", 2, 0, 0, 5, 5, 9, 9, 0, false, ""},
      {"in battle", 1, 10, 100, 0, 0, 1, 0, 1, false, "Can't use here/1500"},
  };
  std::vector<std::string> sent;
  // The recorder holds a reference to the local list, so it has to be taken out again before the
  // test ends.
  TFConnect::SetComposer([&sent](uint8_t major, uint8_t minor, int32_t arg) {
    sent.push_back(std::to_string(major) + "/" + std::to_string(minor) + "/" + std::to_string(arg));
    return std::string();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    sent.clear();
    player_.StoreAttribute(attr::kMaxHp, c.MaxHp);
    player_.StoreAttribute(attr::kHp, c.Hp);
    player_.StoreAttribute(attr::kMaxSp, c.MaxSp);
    player_.StoreAttribute(attr::kSp, c.Sp);
    player_.HpBottleStore = c.HpStore;
    player_.SpBottleStore = c.SpStore;
    player_.BattleRole = c.Role;
    // Opening the window with a kind is itself the use of the bottle; no button is pressed. Kind 2
    // gives 2 << 8 = 512, so the request reads 94/2/512.
    bottle_.OpenWithKind(c.Kind);
    // The player is target 0; the kind rides in the second byte.
    EXPECT_EQ(sent, c.Sent ? std::vector<std::string>{"94/2/" + std::to_string(c.Kind << 8)}
                           : std::vector<std::string>{});
    EXPECT_EQ(Said(), c.Told[0] ? Told{c.Told} : Told{});
  }
  TFConnect::SetComposer(nullptr);
}

TEST_F(MagicBottleTest, ReplenishAllSendsOnePotionAtATimeUntilTheStoreWouldBeFull) {
  const auto pour = [](uint8_t slot) { return B({94, 3, 1, slot, 0, 0, 0, 0}); };
  Put(2, kSpPotion);
  Put(4, kHpPotion);
  Put(9, kHpPotion);
  Put(30, kHpPotion);
  // The potion that passes the top is still sent: slot 4 makes 35,000,000, slot 9 makes
  // 55,000,000, and slot 30 stays in the bag. Slot 2 is passed over because it holds an SP potion.
  player_.HpBottleStore = 15'000'000;
  bottle_.BottleKind = 1;
  bottle_.ReplenishAll();
  // 15,000,000 + 20,000,000 is still below the top; one more passes it.
  EXPECT_EQ(net_.Sent(), (Bodies{pour(4), pour(9)}));
  EXPECT_EQ(Said(), Told{});
  EXPECT_EQ(bottle_.SupplyList[1], 0) << "the list empties after each request";

  net_.ClearSent();
  player_.HpBottleStore = kBottleStoreFull;
  bottle_.ReplenishAll();
  EXPECT_EQ(Said(), Told{"Bottle is full/1500"});
  // HP potions are still in the bag, but they are no supply for the SP bottle once slot 2 is
  // emptied.
  player_.HpBottleStore = 0;
  bottle_.BottleKind = 2;
  player_.Inventory[2] = {};
  bottle_.ReplenishAll();
  EXPECT_EQ(Said(), Told{"No supply bottles/1500"});
  EXPECT_EQ(net_.Sent(), Bodies{});

  // A potion dropped on its bottle goes alone.
  bottle_.DropPotion(9, 1);
  EXPECT_EQ(net_.Sent(), Bodies{pour(9)});
}

TEST_F(MagicBottleTest, CardsAreWorthTheirGradeTimesTheirCount) {
  Put(1, kCard0);
  Put(2, kCard5, 2);
  Put(3, kPricedCard, 3);
  player_.Inventory[3].Content = 700;
  Put(4, kPlain);
  Put(5, 34'237);
  EXPECT_EQ(MemoryCardValue(1), 13'000);
  // A card without its own price is worth (1,300 x grade + 13,000) x count, here 2 x 19,500 =
  // 39,000. The priced card takes Content x count instead, 700 x 3 = 2,100.
  EXPECT_EQ(MemoryCardValue(2), 2 * (1'300 * 5 + 13'000));
  EXPECT_EQ(MemoryCardValue(3), 2'100);
  EXPECT_EQ(MemoryCardValue(4), 0);
  EXPECT_EQ(MemoryCardValue(5), 13'000);
  EXPECT_EQ(MemoryCardValue(51), 0);
}

TEST_F(MagicBottleTest, AddAllCardsStopsAtTheCardThatFillsTheDrive) {
  Put(3, kCard0);
  Put(5, kCard5);
  Put(8, kCard0);
  // Together the cards are worth 13,000 + 19,500 + 13,000 = 45,500, far below the drive's
  // 80,000,000, so one request takes all three: the count, then the slots in rising order.
  drive_.AddAllCards();
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 10, 3, 3, 5, 8})});

  // A single card worth more than the space left still goes.
  net_.ClearSent();
  // Only 10,000 is free and the first card is worth 13,000, so the collection ends with slot 3 and
  // leaves 5 and 8 out.
  player_.MemoryStore = 79'990'000;
  drive_.AddAllCards();
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 10, 1, 3})});
  // Exactly filling the drive ends the collection too.
  net_.ClearSent();
  player_.MemoryStore = 79'987'000;
  drive_.AddAllCards();
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 10, 1, 3})});

  net_.ClearSent();
  player_.MemoryStore = 80'000'000;
  drive_.AddAllCards();
  EXPECT_EQ(Said(), Told{"Hard Drive full/1500"});
  player_.MemoryStore = 0;
  player_.Inventory = {};
  Put(6, kPlain);
  drive_.AddAllCards();
  EXPECT_EQ(Said(), Told{"No memory card available/1500"});
  EXPECT_EQ(net_.Sent(), Bodies{});
  // A card text whose count does not match its slots is never sent.
  drive_.CardText = B({2, 3});
  drive_.SendCards();
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(MagicBottleTest, TheDriveRepliesSetTheStoreAndTellTheResult) {
  // 3,000,000,000 is too large for a signed 32-bit number, so the store has to be unsigned.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({104, 2}) + Le32(3'000'000'000u)));
  EXPECT_EQ(player_.MemoryStore, 3'000'000'000u);
  EXPECT_TRUE(net_.Connect.DispatchBody(B({104, 2, 1, 2})));
  EXPECT_EQ(player_.MemoryStore, 3'000'000'000u) << "a short body changes nothing";
  // Result 1 needs its four value bytes and result 2 needs none. Result 3, or a 1 with a single
  // byte after it, stays silent although the dispatch returns true.
  for (const std::string& body :
       {B({104, 3, 1}) + Le32(13'000), B({104, 3, 2}), B({104, 3, 3}) + Le32(5), B({104, 3, 1, 9})})
    EXPECT_TRUE(net_.Connect.DispatchBody(body));
  EXPECT_EQ(Said(), (Told{"Added to Drive 13000/1500", "Not enough space/1500"}));
}

}  // namespace
}  // namespace magic_bottle_test
