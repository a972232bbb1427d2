// The inventory replies that change slots, through the real dispatcher:
// the whole list against the reload, items added, taken, counted, moved
// and swapped, and the warehouse, spare and sale lists. A slot outside its
// list ends the handler with the range error; what it applied stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "net/field_codec.h"
#include "tests/items/inventory_messages_fixture.h"

namespace itemtest {
namespace {

using fixtures::BodyWriter;
using nettest::B;

using InventoryRepliesTest = InventoryMessagesTest;

using fixtures::ItemRecord;

std::string ListBody(uint8_t minor, std::initializer_list<ItemRecord> records) {
  BodyWriter w(23, minor);
  for (const ItemRecord& r : records)
    w.bytes(fixtures::InventoryRecordBytes(r));
  return w.take();
}

// 23/5 keeps the slots offered on the stall, held by a feature or lent out;
// 23/88 clears all 50. Only 23/5 says the inventory has arrived.
TEST_F(InventoryRepliesTest, ListKeepsHeldSlotsAndReloadClearsThem) {
  struct Case {
    const char* Name;
    uint8_t Minor;
    bool Kept;
    bool Loaded;
  };
  for (const Case& c : {Case{"list", 5, true, true}, Case{"reload", 88, false, false}}) {
    for (uint8_t slot : {1, 2, 3, 4})
      Put(slot, kStone, 4);
    player_->Inventory[1].StallMarked = true;
    HoldSlot(2, TSlotHold::BusyAux);
    HoldSlot(3, TSlotHold::BusyKind);
    player_->InventoryReceived = 0;
    Receive(ListBody(c.Minor, {{10, kHerb, 7}}));
    for (uint8_t slot : {1, 2, 3})
      EXPECT_EQ(player_->Inventory[slot].Count, c.Kept ? 4 : 0) << c.Name << " slot " << int(slot);
    EXPECT_EQ(player_->Inventory[4].Count, 0) << c.Name;
    EXPECT_EQ(player_->Inventory[10].ItemId, kHerb) << c.Name;
    EXPECT_EQ(player_->Inventory[10].Count, 7) << c.Name;
    EXPECT_EQ(player_->InventoryReceived, c.Loaded ? 1 : 0) << c.Name;
    ReleaseSlots();
  }
}

TEST_F(InventoryRepliesTest, EmptyListClearsFreeSlotsAndStillCountsAsLoaded) {
  Put(5, kHerb, 3);
  Receive(B({23, 5}));
  EXPECT_EQ(player_->Inventory[5].Count, 0);
  EXPECT_EQ(player_->Inventory[5].PictureIndex, -1);
  EXPECT_EQ(player_->InventoryReceived, 1);
}

// Every field of the record reaches the slot.
TEST_F(InventoryRepliesTest, ListRecordFillsEveryField) {
  ItemRecord r{7, kSword, 1};
  r.Wear = 12;
  r.Attribute1 = 2;
  r.ForgeLevel = 3;
  r.Value1 = 0x01020304;
  r.Content = 500;
  r.InsertedItemId = 22'150;
  r.TimeValue = 46'000.5;
  r.PlusLevel = 7;
  r.Attribute3 = 8;
  r.LookItemId = 25'002;
  r.AmmoItemId = 20'002;
  r.Attribute4 = 9;
  r.Attribute5 = 10;
  r.ContentFlag = 4;
  r.Attribute6 = 11;
  Receive(ListBody(5, {r}));
  const TThing& t = player_->Inventory[7];
  EXPECT_EQ(t.ItemId, kSword);
  EXPECT_EQ(t.Count, 1);
  EXPECT_EQ(t.Wear, 12);
  EXPECT_EQ(t.Attribute1, 2);
  EXPECT_EQ(t.ForgeLevel, 3);
  EXPECT_EQ(t.Value1, 0x01020304u);
  EXPECT_EQ(t.Content, 500);
  EXPECT_EQ(t.InsertedItemId, 22'150);
  EXPECT_EQ(t.TimeValue, 46'000.5);
  EXPECT_EQ(t.PlusLevel, 7);
  EXPECT_EQ(t.Attribute3, 8);
  EXPECT_EQ(t.LookItemId, 25'002);
  EXPECT_EQ(t.AmmoItemId, 20'002);
  EXPECT_EQ(t.Attribute4, 9);
  EXPECT_EQ(t.Attribute5, 10);
  EXPECT_EQ(t.ContentFlag, 4);
  EXPECT_EQ(t.Attribute6, 11);
}

// Each record is placed on the inventory grid at its slot, a large item
// over its whole footprint.
TEST_F(InventoryRepliesTest, ListPlacesRecordsOnTheGrid) {
  Receive(ListBody(5, {{1, kHerb, 7}, {3, kArmour, 1}}));
  EXPECT_EQ(grid_.Cell(1), (TGY_ItemGrid::TGridCell{1, kHerb, 7}));
  for (const uint8_t cell : {3, 4, 8, 9, 13, 14})
    EXPECT_EQ(grid_.Cell(cell).Anchor, 3) << int(cell);
  EXPECT_EQ(grid_.Cell(3).ItemId, kArmour);
  EXPECT_EQ(grid_.Cell(5).Anchor, 0);
}

// Slot 0 and slots above 50 end the list: the records before stay, the
// ones after are not read, and 23/5 does not count as loaded.
TEST_F(InventoryRepliesTest, SlotOutsideTheBagEndsTheList) {
  for (const uint8_t bad : {0, 51, 255}) {
    for (const uint8_t minor : {5, 88}) {
      player_->InventoryReceived = 0;
      EXPECT_THROW(Receive(ListBody(minor, {{1, kHerb, 2}, {bad, kHerb, 3}, {3, kStone, 4}})),
                   net::RangeError)
          << int(bad) << " " << int(minor);
      EXPECT_EQ(player_->Inventory[1].Count, 2) << int(bad) << " " << int(minor);
      EXPECT_EQ(player_->Inventory[3].Count, 0) << int(bad) << " " << int(minor);
      EXPECT_EQ(player_->Inventory[0].ItemId, 0) << int(bad) << " " << int(minor);
      EXPECT_EQ(player_->InventoryReceived, 0);
    }
  }
}

// A short record at the end is not read; a count of 0 leaves the slot
// empty rather than holding an item of nothing.
TEST_F(InventoryRepliesTest, ShortRecordAndZeroCountLeaveSlotsEmpty) {
  std::string body = ListBody(5, {{1, kHerb, 2}, {2, kSword, 0}, {4, kStone, 5}});
  body.pop_back();
  Receive(body);
  EXPECT_EQ(player_->Inventory[1].Count, 2);
  EXPECT_EQ(player_->Inventory[2].Count, 0);
  EXPECT_EQ(player_->Inventory[2].ItemId, 0);
  EXPECT_EQ(player_->Inventory[4].Count, 0);
}

TEST_F(InventoryRepliesTest, TakenItemsComeFromTheStacksHoldingThem) {
  Put(3, kHerb, 5);
  Put(9, kHerb, 10);
  Receive(BodyWriter(23, 7).u16(kHerb).u8(7).take());
  EXPECT_EQ(player_->Inventory[3].Count + player_->Inventory[9].Count, 8);
}

// 23/8 puts the item into the named slot, plays the gain sound and marks
// the inventory changed.
TEST_F(InventoryRepliesTest, AddedItemGoesToItsSlotWithTheSound) {
  GainSoundCapture sound;
  Receive(
      BodyWriter(23, 8).bytes(fixtures::AddedItemRecordBytes({12, kSword, 1, 250, 1, 2})).take());
  EXPECT_EQ(player_->Inventory[12].ItemId, kSword);
  EXPECT_EQ(player_->Inventory[12].Wear, 250);
  EXPECT_EQ(player_->InventoryChanged, 1);
  EXPECT_EQ(sound.Played(), 1);

  EXPECT_THROW(
      Receive(BodyWriter(23, 8).bytes(fixtures::AddedItemRecordBytes({0, kSword, 1})).take()),
      net::RangeError);
  EXPECT_EQ(sound.Played(), 0);
}

TEST_F(InventoryRepliesTest, SlotCountTakesPiecesAndChecksTheSlot) {
  Put(4, kHerb, 30);
  Receive(B({23, 9, 4, 12}));
  EXPECT_EQ(player_->Inventory[4].Count, 18);
  Receive(B({23, 9, 4, 40}));
  EXPECT_EQ(player_->Inventory[4].Count, 0);
  EXPECT_EQ(player_->Inventory[4].ItemId, 0);
  for (const int bad : {0, 51})
    EXPECT_THROW(Receive(B({23, 9, bad, 1})), net::RangeError) << bad;
}

// Move and swap answers end the bag window's wait, even when they name a
// slot outside the bag.
TEST_F(InventoryRepliesTest, MoveAndSwapAnswersEndTheWait) {
  Put(1, kHerb, 30);
  Put(2, kSword, 1);
  WaitForMove(1);
  Receive(B({23, 10, 1, 10, 5}));
  EXPECT_EQ(player_->Inventory[1].Count, 20);
  EXPECT_EQ(player_->Inventory[5].ItemId, kHerb);
  EXPECT_EQ(player_->Inventory[5].Count, 10);
  EXPECT_FALSE(Waiting());

  WaitForMove(2);
  Receive(B({23, 29, 2, 5}));
  EXPECT_EQ(player_->Inventory[2].ItemId, kHerb);
  EXPECT_EQ(player_->Inventory[5].ItemId, kSword);
  EXPECT_FALSE(Waiting());

  for (const std::string& bad : {B({23, 10, 0, 1, 5}), B({23, 10, 1, 1, 51}), B({23, 29, 51, 1})}) {
    WaitForMove(1);
    EXPECT_THROW(Receive(bad), net::RangeError);
    EXPECT_FALSE(Waiting());
  }
}

TEST_F(InventoryRepliesTest, ExtraListsFillUntilASlotOutsideTheList) {
  struct Case {
    const char* Name;
    uint8_t ListMinor;
    uint8_t ClearMinor;
    std::array<TThing, 51>* List50;
    std::array<TThing, 11>* List10;
    uint8_t Last;
  };
  for (const Case& c : {Case{"warehouse", 43, 45, &player_->WarehouseItems, nullptr, 50},
                        Case{"spare", 47, 49, &player_->SpareItems, nullptr, 50},
                        Case{"sale", 61, 62, nullptr, &player_->SaleItems, 10}}) {
    const auto at = [&](uint8_t s) -> TThing& {
      return c.List50 ? (*c.List50)[s] : (*c.List10)[s];
    };
    BodyWriter w(23, c.ListMinor);
    w.bytes(fixtures::ShortListRecordBytes({1, kHerb, 5, 0, 0, 0}));
    w.bytes(fixtures::ShortListRecordBytes({c.Last, kSword, 1, 20, 1, 2}));
    w.bytes(fixtures::ShortListRecordBytes({uint8_t(c.Last + 1), kHerb, 1}));
    w.bytes(fixtures::ShortListRecordBytes({2, kHerb, 1}));
    EXPECT_THROW(Receive(w.take()), net::RangeError) << c.Name;
    EXPECT_EQ(at(1).Count, 5) << c.Name;
    EXPECT_EQ(at(c.Last).ItemId, kSword) << c.Name;
    EXPECT_EQ(at(c.Last).Wear, 20) << c.Name;
    EXPECT_EQ(at(c.Last).ForgeLevel, 2) << c.Name;
    EXPECT_EQ(at(2).Count, 0) << c.Name;
    // Nothing is cleared first: a second list adds to the stack.
    BodyWriter again(23, c.ListMinor);
    again.bytes(fixtures::ShortListRecordBytes({1, kHerb, 4}));
    Receive(again.take());
    EXPECT_EQ(at(1).Count, 9) << c.Name;

    Receive(B({23, c.ClearMinor, c.Last}));
    EXPECT_EQ(at(c.Last).ItemId, 0) << c.Name;
    for (const int bad : {0, c.Last + 1})
      EXPECT_THROW(Receive(B({23, c.ClearMinor, bad})), net::RangeError) << c.Name;
  }
}

// The single-item replies stack first, then take the first empty slot; the
// spare and sale replies count with the low byte of a 16-bit count.
TEST_F(InventoryRepliesTest, SingleItemsStackIntoTheLists) {
  player_->WarehouseItems[3].ItemId = kHerb;
  player_->WarehouseItems[3].Count = 45;
  Receive(BodyWriter(23, 44).u16(kHerb).u8(10).u8(0).u8(0).u8(0).take());
  EXPECT_EQ(player_->WarehouseItems[3].Count, 50);
  EXPECT_EQ(player_->WarehouseItems[1].Count, 5);

  Receive(BodyWriter(23, 48).u16(kStone).u16(0x0107).u8(0).u8(0).u8(0).take());
  EXPECT_EQ(player_->SpareItems[1].ItemId, kStone);
  EXPECT_EQ(player_->SpareItems[1].Count, 7);

  Receive(BodyWriter(23, 60).u16(kSword).u16(2).u8(30).u8(0).u8(0).take());
  EXPECT_EQ(player_->SaleItems[1].ItemId, kSword);
  EXPECT_EQ(player_->SaleItems[1].Wear, 30);
  EXPECT_EQ(player_->SaleItems[2].ItemId, kSword);
}

// 23/100 fills the named slots and tells them in one text with the sound;
// a slot outside the bag ends it before the text.
TEST_F(InventoryRepliesTest, GrantedListFillsSlotsAndTellsThem) {
  GainSoundCapture sound;
  Receive(BodyWriter(23, 100).u8(3).u16(kHerb).u8(4).u8(6).u16(kSword).u8(1).take());
  EXPECT_EQ(player_->Inventory[3].Count, 4);
  EXPECT_EQ(player_->Inventory[6].ItemId, kSword);
  EXPECT_EQ(shown_, (ShownList{{"Obtain Herb 4pcs Sword 1pcs", 1'200}}));
  EXPECT_EQ(sound.Played(), 1);

  shown_.clear();
  for (const int bad : {0, 51}) {
    EXPECT_THROW(
        Receive(
            BodyWriter(23, 100).u8(8).u16(kStone).u8(2).u8(uint8_t(bad)).u16(kHerb).u8(1).take()),
        net::RangeError)
        << bad;
    EXPECT_EQ(player_->Inventory[8].ItemId, kStone);
    EXPECT_EQ(player_->Inventory[0].ItemId, 0);
  }
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(sound.Played(), 0);
}

// The replies that change inventory slots tell the furniture-stall view;
// a count change on a slot lent to an express delivery empties its express
// entries first; the swap rebuilds the item pop-up and clears state flag 19.
TEST_F(InventoryRepliesTest, SlotChangesReachTheWindowsThatShowThem) {
  std::vector<std::string> calls;
  TInventoryMessageLinks& links = InventoryMessageLinks();
  links.RefreshStallView = [&] { calls.push_back("stall"); };
  links.ClearExpressSlot = [&](uint8_t slot) {
    calls.push_back("express " + std::to_string(slot));
  };
  links.RebuildItemPopup = [&] { calls.push_back("popup"); };
  Put(1, kHerb, 30);
  Put(2, kSword, 1);
  icons_[1].BusyAux = 2;
  player_->StateFlag19 = 1;
  struct Case {
    std::string Body;
    std::vector<std::string> Calls;
  };
  fixtures::ItemRecord grant;
  grant.ItemId = kStone;
  const Case cases[] = {
      {B({23, 9, 1, 2}), {"express 1", "stall"}},
      {B({23, 9, 2, 0}), {"stall"}},
      {B({23, 7, 0x31, 0x75, 1}), {"stall"}},  // kHerb
      {B({23, 10, 1, 1, 9}), {"stall"}},
      {B({23, 29, 1, 2}), {"popup", "stall"}},
      {BodyWriter(23, 6).bytes(fixtures::GrantRecordBytes(grant)).take(), {"stall"}},
      {BodyWriter(23, 8).bytes(fixtures::AddedItemRecordBytes({20, kStone, 1})).take(), {"stall"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    Receive(c.Body);
    EXPECT_EQ(calls, c.Calls) << fixtures::Hex(c.Body);
  }
  EXPECT_EQ(player_->StateFlag19, 0);
}

TEST_F(InventoryRepliesTest, NoOpRowsChangeNothing) {
  Put(1, kHerb, 3);
  Receive(B({23, 20, 1, 2, 3}));
  Receive(B({23, 50}));
  EXPECT_EQ(player_->Inventory[1].Count, 3);
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace itemtest
