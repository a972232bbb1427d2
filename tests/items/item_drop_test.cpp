// Dropping, destroying and pouring bag items, with every request read as
// bytes leaving the real composer and every question answered on the box.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/ground_items.h"
#include "items/inventory_messages.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "player/player_values.h"
#include "tests/items/items_fixture.h"
#include "tests/support/net_session.h"

namespace itemtest {
namespace {
namespace drop {

using nettest::B;
using Strings = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kPurse = 34232;
constexpr uint16_t kCoin = 30000;     // one unit of money
constexpr uint16_t kGoldBar = 30328;  // fifty units
constexpr uint16_t kPotion = 30010;   // fills the HP bottle
constexpr uint16_t kHpBottle = 34284;
constexpr uint16_t kFragile = 30011;  // asks before its loss
constexpr uint16_t kBound = 30012;    // cannot be discarded
constexpr uint16_t kTable = 30013;    // furniture placed on the floor
constexpr uint16_t kRug = 30014;      // floor furniture (sub-kind 152)
constexpr uint16_t kBench = 30015;    // floor furniture of place kind 2
constexpr uint16_t kVase = 30016;     // furniture that asks before its loss
constexpr uint16_t kTacticsBag = 25154;
constexpr uint16_t kLantern = 30017;
constexpr uint16_t kHouseMap = 63600;

// Stands in for the message box: it records text and duration instead of drawing, so a test can
// read a question and then answer it by calling OnOK itself. In these tests a question arrives
// with duration 0 and a plain notice with its milliseconds.
struct TBox : TFq_TalkMsgFormPlus {
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Told.emplace_back(text, ms);
  }
  Shown Told;
};

// Runs the drop code on an item table built here, with the box, the ground and the connection held
// as members. The globals point at those members, so they are set up afresh for each test.
class ItemDropTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kSword, "Sword").U8(itf::EquipPos, 1);
    AddItem(w, kPurse, "Purse");
    AddItem(w, kCoin, "Coin");
    AddItem(w, kGoldBar, "Gold bar");
    AddItem(w, kPotion, "Potion").U8(itf::SubKind, 154).U16(itf::BonusAttr1, 25);
    AddItem(w, kHpBottle, "Bottle");
    AddItem(w, kFragile, "Glass").U16(itf::RestrictFlags, 1);
    AddItem(w, kBound, "Bound ring").U16(itf::RestrictFlags, 128);
    AddItem(w, kTable, "Table")
        .U8(itf::Kind, 28)
        .U8(itf::Width, 2)
        .U8(itf::PlaceByte1, 1)
        .U8(itf::PlaceByte2, 1)
        .U8(itf::PlaceByte3, 1);
    AddItem(w, kRug, "Rug").U8(itf::Kind, 29).U8(itf::SubKind, 152).U8(itf::Width, 2);
    // Apart from its width, the bench differs from the rug only in its sub-kind: in the house, 152
    // leads to a placement request and 153 to the Work Platform text.
    AddItem(w, kBench, "Bench").U8(itf::Kind, 29).U8(itf::SubKind, 153);
    AddItem(w, kVase, "Vase").U8(itf::Kind, 29).U16(itf::RestrictFlags, 1);
    AddItem(w, kTacticsBag, "Tactics bag");
    AddItem(w, kLantern, "Lantern");
    // The fixture keeps ownership of the loaded table; ItemTable is only a raw pointer to it, so
    // items_ has to live as long as items are looked up.
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();

    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    SocketOpenedFlag = 1;
    MsgBox = &box_;
    GdThingManage = &ground_;
    // Level 30 and enough online time keep a plain drop from asking. Without them every drop of
    // the sword below would bring up a question, whatever the case prepared.
    player_->StoreAttribute(attr::kLevel, 30);
    player_->OnlineTimeEnough = 1;
    player_->SceneNumber = 10001;
  }

  // The window links are global and some tests store lambdas that capture their own locals, so
  // they must be emptied before the next test. The ground and box pointers are dropped while the
  // members they name still exist.
  void TearDown() override {
    ItemWindowLinks().PitchedTentItem = nullptr;
    ItemWindowLinks().OpenMagicBottle = nullptr;
    ItemWindowLinks().FurniturePlacement = nullptr;
    GdThingManage = nullptr;
    MsgBox = nullptr;
    ItemsTest::TearDown();
  }

  // Puts the pieces into the slot without the grid (drops never look at it).
  void Hold(uint8_t slot, uint16_t id, uint8_t count) {
    player_->Inventory[slot].AddItems(id, count, {});
  }

  // Forgets only what was sent and shown, and the pending answer. Slots, the drop queue and the
  // mode left by the last automatic drop carry over, and several tests rely on that.
  void Clear() {
    net_.ClearSent();
    shown_.clear();
    box_.Told.clear();
    box_.OnOK = nullptr;
  }

  TBox box_;
  TGdThingManage ground_;
  nettest::NetSession net_{{[](net::Dispatcher& h, net::Composer& b) {
    RegisterInventoryMessages(h, b);
    RegisterGroundItemMessages(h, b);
    RegisterPlayerValueMessages(h, b);
  }}};
};

TEST_F(ItemDropTest, APlainDropGoesAtOnceAndFeedsTheQueue) {
  Hold(4, kHerb, 7);
  manage_.DropItem(4, 5, 0, 0);
  // After 23/3 come the slot, the count, the mode and the item id, low byte first. A drop by hand
  // leaves the last three bytes 0; the automatic one below sends mode 1 and 0x31 0x75, which is
  // 0x7531, the herb.
  EXPECT_EQ(net_.Sent(), Strings{B({23, 3, 4, 5, 0, 0, 0})});
  EXPECT_EQ(player_->DropQueue[1].ItemId, kHerb);
  EXPECT_EQ(player_->DropQueue[1].Count, 5);

  // The automatic drop carries its mode and its item id.
  Clear();
  manage_.DropItem(4, 2, -1, kHerb);
  EXPECT_EQ(net_.Sent(), Strings{B({23, 3, 4, 2, 1, 0x31, 0x75})});
  // The second drop of the same herb gets its own entry: 5 pieces in entry 1 and 2 in entry 2, not
  // 7 in one.
  EXPECT_EQ(player_->DropQueue[2].Count, 2);
}

TEST_F(ItemDropTest, TheGroundHoldsAtMost255Items) {
  Hold(4, kHerb, 9);
  // With 250 on the floor, 6 more would make 256 and are refused, while 5 make exactly 255 and go
  // out.
  ground_.Count = 250;
  manage_.DropItem(4, 6, 0, 0);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, (Shown{{"Max number of items on floor", 1500}}));
  manage_.DropItem(4, 5, 0, 0);
  EXPECT_EQ(net_.Sent().size(), 1u);
  Clear();
  manage_.DropItem(4, 6, -1, kHerb);  // the automatic drop is not counted
  EXPECT_EQ(net_.Sent().size(), 1u);
}

TEST_F(ItemDropTest, LossesThatNeedAConfirmationAsk) {
  const std::string q = "Want #RSword/#R to be destroyed?";
  struct Case {
    const char* Name;
    void (*Prepare)(TPlayer&, TThing&);
    std::string Question;  // empty: dropped at once
  } cases[] = {
      {"forged", [](TPlayer&, TThing& t) { t.ForgeLevel = 3; }, q},
      {"forged with ammunition",
       [](TPlayer&, TThing& t) {
         t.ForgeLevel = 3;
         t.AmmoItemId = 777;
       },
       ""},
      {"with an inserted item", [](TPlayer&, TThing& t) { t.InsertedItemId = 30001; }, q},
      {"with another look", [](TPlayer&, TThing& t) { t.LookItemId = 30001; }, q},
      {"with its own look", [](TPlayer&, TThing& t) { t.LookItemId = kSword; }, ""},
      {"a player below level 10", [](TPlayer& p, TThing&) { p.StoreAttribute(attr::kLevel, 9); },
       "Player LV below 10!" + q},
      {"not online long enough", [](TPlayer& p, TThing&) { p.OnlineTimeEnough = 0; },
       "Lacking online time" + q},
  };
  for (const Case& c : cases) {
    Clear();
    // Slot, level and online time go back to their defaults before each case; otherwise a forge
    // level or the level 9 of one case would make the next one ask too.
    player_->Inventory[6].Clear();
    player_->StoreAttribute(attr::kLevel, 30);
    player_->OnlineTimeEnough = 1;
    Hold(6, kSword, 1);
    c.Prepare(*player_, player_->Inventory[6]);
    manage_.DropItem(6, 1, 0, 0);
    if (c.Question.empty()) {
      EXPECT_EQ(net_.Sent(), Strings{B({23, 3, 6, 1, 0, 0, 0})}) << c.Name;
      EXPECT_TRUE(box_.Told.empty()) << c.Name;
    } else {
      EXPECT_TRUE(net_.Sent().empty()) << c.Name;
      EXPECT_EQ(box_.Told, (Shown{{c.Question, 0}})) << c.Name;
    }
  }
}

TEST_F(ItemDropTest, TheAnswerSendsThePendingDropWithTheLastModeWhileTheSlotHoldsIt) {
  Hold(4, kHerb, 9);
  manage_.DropItem(4, 1, -1, kHerb);  // leaves mode 1 and the herb's id
  Hold(7, kFragile, 3);
  Clear();
  // This call passes mode 0 and no id, but because it stops at the question it does not replace
  // the mode 1 and herb id left by the automatic drop. The answer therefore sends slot 7 and count
  // 2 with 1, 0x31, 0x75.
  manage_.DropItem(7, 2, 0, 0);
  ASSERT_EQ(box_.Told, (Shown{{"Want #RGlass/#R to be destroyed?", 0}}));
  box_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({23, 3, 7, 2, 1, 0x31, 0x75})});
  // An item that asks is destroyed by the server: it joins no queue.
  EXPECT_EQ(player_->DropQueue[2].Count, 0);

  Clear();
  manage_.DropItem(7, 3, 0, 0);
  // The question was for 3 pieces and the slot now has 2, so OK finds too few and sends nothing.
  player_->Inventory[7].Count = 2;  // a piece went elsewhere before the answer
  box_.OnOK();
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(ItemDropTest, RefusalsSayWhyAndSendNothing) {
  Hold(1, kHerb, 1);
  Hold(2, kPurse, 1);
  player_->Inventory[2].Content = 10;
  Hold(3, kBound, 1);
  Hold(5, kTacticsBag, 1);
  ItemWindowLinks().PitchedTentItem = [] { return kTacticsBag; };
  struct Case {
    const char* Name;
    uint8_t Slot;
    // Timed texts arrive in shown_, the others on the message box, so each case states both. Slot
    // 51, just past the last slot, and an empty slot are refused silently.
    Shown Timed, OnBox;
  } cases[] = {
      {"a purse with money", 2, {{"Can't trade this", 2000}}, {}},
      {"a bound item", 3, {}, {{"Can't discard", 1500}}},
      {"the pitched tent", 5, {}, {{"Tent is open", 1500}}},
      {"outside the bag", 51, {}, {}},
      {"an empty slot", 9, {}, {}},
  };
  for (const Case& c : cases) {
    Clear();
    manage_.DropItem(c.Slot, 1, 0, 0);
    EXPECT_TRUE(net_.Sent().empty()) << c.Name;
    EXPECT_EQ(shown_, c.Timed) << c.Name;
    EXPECT_EQ(box_.Told, c.OnBox) << c.Name;
  }
  Clear();
  player_->Bathing = 1;
  player_->BathFurniture = 4;
  manage_.DropItem(1, 1, 0, 0);
  manage_.DiscardItem(1, 1);
  player_->Bathing = 0;
  // The vehicle state is read from the bag icon of the slot, not from the inventory entry. Bathing
  // is cleared first so that the transport text is the one that appears.
  icons_[1].VehicleState = 1;
  manage_.DropItem(1, 1, 0, 0);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, (Shown{{"Keep hot springs clean and tidy!", 2000},
                           {"Keep hot springs clean and tidy!", 2000},
                           {"Can't do during transport", 2000}}));
}

TEST_F(ItemDropTest, FurnitureOffTheHouseIsOnlyDestroyedAfterAQuestion) {
  Hold(1, kVase, 1);
  Hold(2, kRug, 1);
  // The scene is not the house here. The rug has no restrict flag and is refused outright; the
  // vase carries flag 1 and gets a question, whose OK sends an ordinary 23/3.
  manage_.DropItem(2, 1, 0, 0);
  EXPECT_EQ(shown_, (Shown{{"Can't drop furniture", 1500}}));
  manage_.DropItem(1, 1, 0, 0);
  ASSERT_EQ(box_.Told, (Shown{{"Want to destroy this item?", 0}}));
  EXPECT_TRUE(net_.Sent().empty());
  box_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({23, 3, 1, 1, 0, 0, 0})});
}

TEST_F(ItemDropTest, InTheHouseFurnitureIsPlacedByItsKind) {
  player_->SceneNumber = kHouseMap;
  // The stub answers with one byte equal to the minor it was asked for, so the sent body shows
  // which request was chosen: 62, 10, 10 for the rug and 62, 1, 1 for the table.
  ItemWindowLinks().FurniturePlacement = [](uint8_t minor) { return std::string(1, char(minor)); };
  Hold(1, kRug, 1);
  Hold(2, kBench, 1);
  Hold(3, kTable, 1);
  Hold(4, kHerb, 1);
  manage_.DropItem(1, 1, 0, 0);
  manage_.DropItem(3, 1, 0, 0);
  EXPECT_EQ(net_.Sent(), (Strings{B({62, 10, 10}), B({62, 1, 1})}));
  Clear();
  manage_.DropItem(2, 1, 0, 0);  // place kind 2
  EXPECT_EQ(shown_, (Shown{{"Bench: put on Work Platform", 3000}}));
  manage_.DropItem(4, 1, 0, 0);  // not furniture: an ordinary drop
  EXPECT_EQ(net_.Sent(), Strings{B({23, 3, 4, 1, 0, 0, 0})});
  // Without a placement from the furniture manager nothing goes out.
  Clear();
  ItemWindowLinks().FurniturePlacement = nullptr;
  manage_.DropItem(3, 1, 0, 0);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(ItemDropTest, DiscardingAsksThenDestroysWithoutQueueing) {
  Hold(4, kLantern, 3);
  Hold(5, kTacticsBag, 1);
  player_->Inventory[5].ContentFlag = 2;
  manage_.DiscardItem(5, 1);
  EXPECT_EQ(box_.Told, (Shown{{"Clear and close Tactics bag", 1500}}));
  Clear();
  manage_.DiscardItem(4, 2);
  ASSERT_EQ(box_.Told, (Shown{{"Want #RLantern/#R to be destroyed?", 0}}));
  box_.OnOK();
  // A discard has its own message, 23/124, with just slot and count: no mode or item id follows.
  EXPECT_EQ(net_.Sent(), Strings{B({23, 124, 4, 2})});
  EXPECT_EQ(player_->DropQueue[1].Count, 0);
}

TEST_F(ItemDropTest, TheDropQueueKeepsTwentyAndPopsPieceByPiece) {
  // Entries count from 1, so twenty drops fill entries 1 to 20 and the next is turned away with
  // false.
  for (uint16_t i = 1; i <= 20; ++i)
    EXPECT_TRUE(player_->QueueDrop(i, 1));
  EXPECT_FALSE(player_->QueueDrop(21, 1));
  player_->DropQueue = {};
  player_->QueueDrop(kHerb, 2);
  player_->QueueDrop(kSword, 1);
  // Each pop takes one piece from entry 1, and an entry that runs out lets the next move up. Two
  // herbs and a sword thus last three pops; the fourth finds the queue empty, returns false and
  // sends 23/1.
  EXPECT_TRUE(player_->PopDropQueue());
  EXPECT_EQ(player_->DropQueue[1].ItemId, kHerb);
  EXPECT_EQ(player_->DropQueue[1].Count, 1);
  EXPECT_TRUE(player_->PopDropQueue());
  EXPECT_EQ(player_->DropQueue[1].ItemId, kSword);
  EXPECT_TRUE(player_->PopDropQueue());
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_FALSE(player_->PopDropQueue());
  EXPECT_EQ(net_.Sent(), Strings{B({23, 1})});

  // The player's own drop landing (23/3 of kind 1) takes its piece off the
  // head of the queue; another item is reported with 23/1.
  const auto landed = [this](uint16_t id) {
    const std::string body =
        fixtures::BodyWriter(23, 3).u16(id).u16(30).u16(40).u32(1).u8(1).take();
    // The first byte picks the handler group, and the rest, starting with the minor, is passed on
    // as the message.
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  };
  Clear();
  player_->QueueDrop(kHerb, 1);
  landed(kSword);
  EXPECT_EQ(net_.Sent(), Strings{B({23, 1})});
  EXPECT_EQ(player_->DropQueue[1].Count, 1);
  Clear();
  landed(kHerb);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(player_->DropQueue[1].Count, 0);
}

TEST_F(ItemDropTest, MoneyPoursIntoThePurseUpToItsCapacity) {
  Put(1, kCoin, 255);
  Put(2, kPurse, 1);
  // Each coin is one unit, so 200 coins bring 19800 to exactly 20000 and are accepted, while 201
  // would make 20001. The refused pour sends nothing at all, not even the swap.
  player_->Inventory[2].Content = 19800;
  manage_.MoveItem(1, 201, 2, false);
  EXPECT_TRUE(net_.Sent().empty());
  manage_.MoveItem(1, 200, 2, false);
  // The pour goes on to the swap of the two one-cell items.
  EXPECT_EQ(net_.Sent(), (Strings{B({23, 140, 1, 2, 1, 200, 0}), B({23, 8, 1, 2})}));
}

TEST_F(ItemDropTest, APotionOnAFullBottleSaysSoAndStillSwaps) {
  std::vector<int> opened;
  ItemWindowLinks().OpenMagicBottle = [&](uint8_t slot, uint8_t kind) {
    // Slot and kind are packed into one number: the 11 expected below is slot 1, kind 1.
    opened.push_back(slot * 10 + kind);
  };
  Put(1, kPotion, 1);
  Put(2, kHpBottle, 1);
  player_->HpBottleStore = 50000000;
  manage_.MoveItem(1, 1, 2, false);
  EXPECT_EQ(shown_, (Shown{{"Bottle is full", 2000}}));
  EXPECT_EQ(net_.Sent(), Strings{B({23, 8, 1, 2})});
  // One unit under the 50000000 limit is enough for the bottle window to open instead of the full
  // notice. The earlier swap was only requested, so the potion is still in slot 1.
  player_->HpBottleStore = 49999999;
  manage_.MoveItem(1, 1, 2, false);
  EXPECT_EQ(opened, std::vector<int>{11});
}

TEST_F(ItemDropTest, DropOneDropsASinglePieceOfItsSlot) {
  Hold(8, kHerb, 4);
  // Only the item is passed, so the slot number 8 in the request has to come from the item itself.
  // One piece is asked for although the stack holds 4.
  DropOne(player_->Inventory[8]);
  EXPECT_EQ(net_.Sent(), Strings{B({23, 3, 8, 1, 0, 0, 0})});
}

}  // namespace drop
}  // namespace
}  // namespace itemtest
