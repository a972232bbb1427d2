// The house store's replies of major 62 as the furniture manager reads them
// into the garage list and the store window.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/store_messages.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/frame_writer.h"
#include "items/garage_form.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;

constexpr uint16_t kLamp = 4001;   // 1 x 1
constexpr uint16_t kTable = 4002;  // 2 x 2

// The 29-byte store record after its cell (or the item of 62/10 and 62/11).
BodyWriter& Item(BodyWriter& w, uint16_t id, uint8_t count, uint8_t wear = 0) {
  // The fields add up to 2+1+1+1+1+4+2+2+8+1+1+2+2 = 28 bytes. For 62/7 the caller writes the cell
  // first, as in Item(w.u8(3), ...), which makes 29; for 62/10 an announce byte follows instead.
  return w.u16(id)
      .u8(count)
      .u8(wear)
      .u8(1)
      .u8(2)
      .u32(77)
      .u16(5)
      .u16(0)
      .f64(45'000.25)
      .u8(3)
      .u8(4)
      .u16(0)
      .u16(0);
}

class HouseStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kLamp, "Lamp");
    AddItem(w, kTable, "Table").U8(tables::item_field::Width, 2).U8(tables::item_field::Height, 2);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    GarageForm = &garage_;
  }
  // The globals point into this fixture, whose members die after TearDown, so they are cleared
  // here lest the next test meet dangling pointers.
  void TearDown() override {
    GarageForm = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
  // The first byte is the major that picks the handler. The rest, starting with the minor, goes on
  // as a view into body, which lives until the call returns.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TGy_GarageForm garage_;
  std::vector<std::pair<std::string, int32_t>> shown_;
  // The callback writes to shown_, so shown_ must stay declared above box_: members are built in
  // order and destroyed in reverse.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  // The payload still begins with its minor: the handler reads p[0] to tell the five replies apart
  // and passes p on whole.
  nettest::NetSession net_{{[](net::Dispatcher& h, net::Composer&) {
    h.on(
        62, {7, 10, 11, 12, 13}, [](std::string_view p) { RecvHouseStoreReply(uint8_t(p[0]), p); },
        "test");
  }}};
};

TEST_F(HouseStoreTest, TheListReplacesTheStoreAndNamesItsFurniture) {
  garage_.AddItem(kLamp, 1, {}, 20, false);
  BodyWriter w(62, 7);
  // The cells arrive as 3, then 1, so an entry's place must come from its cell byte and not from
  // its position in the list.
  Item(w.u8(3), kTable, 1, 9);
  Item(w.u8(1), kLamp, 4);
  // The body carries no entry count: two entries of 29 bytes leave two bytes over, the furniture
  // number. Its unequal bytes would show a swapped order.
  w.u16(0x0203);
  Receive(w.take());
  EXPECT_EQ(player_.GarageItems[20].ItemId, 0) << "what the store held before is gone";
  EXPECT_EQ(player_.GarageItems[3].ItemId, kTable);
  EXPECT_EQ(player_.GarageItems[3].Wear, 9);
  EXPECT_EQ(player_.GarageItems[3].Value1, 77u);
  EXPECT_EQ(player_.GarageItems[3].TimeValue, 45'000.25);
  EXPECT_EQ(player_.GarageItems[1].Count, 4);
  EXPECT_EQ(garage_.FurnitureNumber, 0x0203);
  EXPECT_TRUE(shown_.empty()) << "the list announces nothing";

  // An empty list with its furniture number empties the store.
  Receive(BodyWriter(62, 7).u16(9).take());
  EXPECT_EQ(player_.GarageItems[3].ItemId, 0);
  EXPECT_EQ(garage_.FurnitureNumber, 9);
}

TEST_F(HouseStoreTest, AdditionsFindTheirPlaceAndAnnounceWhenAsked) {
  BodyWriter a(62, 10);
  Item(a, kTable, 1).u8(1);
  Receive(a.take());
  BodyWriter b(62, 10);
  Item(b, kLamp, 2).u8(0);
  Receive(b.take());
  EXPECT_EQ(player_.GarageItems[1].ItemId, kTable);
  EXPECT_EQ(player_.GarageItems[3].ItemId, kLamp) << "the table covers cells 1, 2, 6 and 7";
  EXPECT_EQ(
      shown_,
      (std::vector<std::pair<std::string, int32_t>>{{"[Table] 1 pcs gone to Item Finder", 1500}}));
  // Three bytes stand where 28 and the announce byte are due. With cells 1, 2, 3, 6 and 7 taken, a
  // lamp added by mistake would land in cell 4, which is checked next.
  EXPECT_THROW(Receive(BodyWriter(62, 10).u16(kLamp).u8(1).take()), net::RangeError)
      << "a cut record adds nothing";
  EXPECT_EQ(player_.GarageItems[4].ItemId, 0);
}

TEST_F(HouseStoreTest, TheCellOf62_11SitsInsideItsEntry) {
  // The entry's first twelve bytes, the cell, the other sixteen, the
  // announce byte; the eight value bytes are a pattern no double rounds.
  BodyWriter w(62, 11);
  w.u16(kTable).u8(1).u8(7).u8(1).u8(2).u32(0xA1B2C3D4).u16(5);
  // This is the cell number; it merely equals the count of bytes before it, 2+1+1+1+1+4+2 = 12.
  w.u8(12);
  // The low half of the double goes first, so 0x89ABCDEF and 0x40E5F3A4 read back as
  // 0x40E5F3A489ABCDEF.
  w.u16(0x0102).u32(0x89ABCDEF).u32(0x40E5F3A4).u8(8).u8(9).u16(0x0304).u16(0x0506).u8(0);
  Receive(w.take());
  const TThing& t = player_.GarageItems[12];
  EXPECT_EQ(t.ItemId, kTable);
  EXPECT_EQ(t.Count, 1);
  EXPECT_EQ(t.Wear, 7);
  EXPECT_EQ(t.Value1, 0xA1B2C3D4u);
  EXPECT_EQ(t.InsertedItemId, 0x0102);
  uint64_t bits = 0;
  static_assert(sizeof bits == sizeof t.TimeValue);
  // The raw bits are compared, since equality of doubles would not prove that each bit came
  // through.
  std::memcpy(&bits, &t.TimeValue, sizeof bits);
  EXPECT_EQ(bits, 0x40E5F3A489ABCDEFull);
  EXPECT_EQ(t.PlusLevel, 8);
  EXPECT_EQ(t.LookItemId, 0x0304);
  EXPECT_EQ(t.AmmoItemId, 0x0506);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(HouseStoreTest, TheFullFlagFollowsTheStoreAndRemovalsClearIt) {
  // 24 items leave the store open, the 25th fills it.
  BodyWriter list(62, 7);
  for (uint8_t cell = 1; cell <= 24; ++cell)
    Item(list.u8(cell), kLamp, 1);
  Receive(list.u16(4).take());
  EXPECT_EQ(player_.GarageFull, 0);
  BodyWriter one(62, 10);
  Receive(Item(one, kLamp, 1).u8(0).take());
  EXPECT_EQ(player_.GarageFull, 1);
  // A removal of an item the store does not hold still clears the flag.
  Receive(BodyWriter(62, 12).u16(kTable).u8(1).take());
  // The flag drops although all 25 lamps are still there: a removal clears it without counting the
  // cells again.
  EXPECT_EQ(player_.GarageFull, 0);
  EXPECT_EQ(player_.GarageItems[25].ItemId, kLamp);
}

TEST_F(HouseStoreTest, RemovalsByItemAndBySlotWithTheSlotRangeChecked) {
  garage_.AddItem(kLamp, 5, {}, 4, false);
  garage_.AddItem(kLamp, 5, {}, 9, false);
  // Two stacks of five hold the same item; the removal takes both pieces from the one in the lower
  // cell, 5 - 2 = 3, and leaves cell 9 alone.
  Receive(BodyWriter(62, 12).u16(kLamp).u8(2).take());
  EXPECT_EQ(player_.GarageItems[4].Count, 3);
  const struct {
    uint8_t slot;
    bool ends;
  } cases[] = {{0, true}, {51, true}, {255, true}, {26, false}, {9, false}};
  // Slots 1 to 50 are in range. Slot 26 is empty yet accepted and changes nothing, while slot 9
  // loses one piece, 5 - 1 = 4.
  for (const auto& c : cases) {
    if (c.ends) {
      EXPECT_THROW(Receive(BodyWriter(62, 13).u8(c.slot).u8(1).take()), net::RangeError)
          << int(c.slot);
    } else {
      EXPECT_NO_THROW(Receive(BodyWriter(62, 13).u8(c.slot).u8(1).take())) << int(c.slot);
    }
  }
  EXPECT_EQ(player_.GarageItems[9].Count, 4);
  EXPECT_EQ(player_.GarageItems[4].Count, 3);

  TUtensilManage manage;
  // The manager has no link to the window here; it reaches garage_ through the GarageForm global
  // set in SetUp.
  manage.OpenStore(0x0304);
  EXPECT_TRUE(garage_.Visible);
  EXPECT_EQ(garage_.FurnitureNumber, 0x0304);
}

}  // namespace
