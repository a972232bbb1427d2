// The item bank: the server's replies of major 30 applied to the local
// player's fifty bank cells, read from real bodies through the dispatcher,
// and the store and withdraw requests as bytes leaving the composer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "items/bank_manage.h"
#include "tests/items/items_fixture.h"
#include "tests/support/net_session.h"

namespace itemtest {
namespace bank_manage_test {

using fixtures::BodyWriter;
using nettest::B;

constexpr const char* kBankFull =
    "\xBF\xFA\xB2\xF8\xAA\xAB\xAB\x7E\xA4\x76\xB9\x46\xA4\x57\xAD\xAD,"
    "\xB5\x4C\xAA\x6B\xA6\x41\xB7\x73\xBC\x57";

// The item attributes as every bank record carries them.
BodyWriter& Attributes(BodyWriter& w, uint8_t attr1 = 7) {
  return w.u8(attr1).u8(2).u8(3).u16(4).f64(45'000.5).u8(5).u8(6).u16(8);
}

// One 30-byte record of the list 30/1.
BodyWriter& ListRecord(BodyWriter& w, uint8_t slot, uint16_t id, uint8_t count) {
  Attributes(w.u8(slot).u16(id).u8(count)).u32(900).u16(11).u16(12).u8(13);
  return w;
}

std::string Added(uint16_t id, uint8_t count) {
  BodyWriter w(30, 2);
  Attributes(w.u16(id).u8(count)).u16(12).u32(900).u16(11);
  return w.take();
}

std::string AddedAt(uint8_t slot, uint16_t id, uint8_t count) {
  BodyWriter w(30, 4);
  Attributes(w.u8(slot).u16(id).u8(count)).u32(900).u16(11).u16(12);
  return w.take();
}

class BankTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    SocketOpenedFlag = 1;
    BankThingManage = &bank_;
  }
  void TearDown() override {
    BankThingManage = nullptr;
    ItemsTest::TearDown();
  }

  // As the receive loop runs a reply: a range error ends it and is logged.
  void Receive(const std::string& body) {
    try {
      net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
    } catch (const net::RangeError&) {
      ++rangeErrors_;
    }
  }
  TBankThing& Cell(uint8_t slot) { return player_->BankItems[slot]; }
  // The anchors of cells 1..50, for comparing footprints at a glance.
  std::vector<int> Anchors() {
    std::vector<int> out;
    for (uint8_t s = 1; s <= 50; ++s)
      out.push_back(Cell(s).Anchor);
    return out;
  }
  std::vector<int> AnchorsWith(std::initializer_list<std::pair<int, int>> set) {
    std::vector<int> out(50, 0);
    for (const auto& [cell, anchor] : set)
      out[size_t(cell - 1)] = anchor;
    return out;
  }

  int rangeErrors_ = 0;
  TBankThingManage bank_;
  nettest::NetSession net_{{RegisterBankMessages}};
};

TEST_F(BankTest, TheListReplacesTheBankAndMarksEachFootprint) {
  Receive(AddedAt(20, kSword, 1));
  BodyWriter w(30, 1);
  ListRecord(w, 3, kChest, 1);
  ListRecord(w, 1, kHerb, 40);
  ListRecord(w, 50, kSword, 1);
  Receive(w.take());

  EXPECT_EQ(Cell(20).ItemId, 0) << "the old contents are gone";
  EXPECT_EQ(Anchors(), AnchorsWith({{1, 1}, {3, 3}, {4, 3}, {8, 3}, {9, 3}, {50, 50}}));
  EXPECT_EQ(Cell(4).ItemId, 0) << "only the anchor cell holds the item";
  const TBankThing& sword = Cell(50);
  EXPECT_EQ(sword.SlotNo, 50);
  EXPECT_EQ(sword.Attr1, 7);
  EXPECT_EQ(sword.Word1, 4);
  EXPECT_EQ(sword.TimeValue, 45'000.5);
  EXPECT_EQ(sword.Word2, 8);
  EXPECT_EQ(sword.Value, 900u);
  EXPECT_EQ(sword.Word4, 11);
  EXPECT_EQ(sword.Word3, 12);
  EXPECT_EQ(sword.Attr6, 13);
  // A stackable item keeps only its value and last attribute.
  EXPECT_EQ(Cell(1).Count, 40);
  EXPECT_EQ(Cell(1).Attr1, 0);
  EXPECT_EQ(Cell(1).Value, 900u);
  EXPECT_EQ(Cell(1).Attr6, 13);

  Receive(B({30, 1}));
  EXPECT_EQ(Cell(1).ItemId, 0) << "an empty list empties the bank";
  EXPECT_EQ(Anchors(), AnchorsWith({}));
  EXPECT_EQ(Cell(1).SlotNo, 1);
  EXPECT_EQ(Cell(1).PictureIndex, -1);
}

TEST_F(BankTest, ABadSlotOrAShortRecordEndsTheListWithWhatCameBeforeKept) {
  for (const uint8_t bad : {0, 51, 255}) {
    BodyWriter w(30, 1);
    ListRecord(w, 2, kHerb, 5);
    ListRecord(w, bad, kSword, 1);
    ListRecord(w, 4, kHerb, 5);
    Receive(w.take());
    EXPECT_EQ(Cell(2).Count, 5) << int(bad);
    EXPECT_EQ(Cell(4).ItemId, 0) << int(bad);
  }
  BodyWriter cut(30, 1);
  ListRecord(cut, 2, kHerb, 5);
  // The records are counted by the length: 3 bytes past one record are none.
  Receive(cut.take() + B({6, 0x32, 0x75}));
  EXPECT_EQ(Cell(2).Count, 5);
  Receive(B({30, 4, 51, 0x32, 0x75, 1}));
  Receive(B({30, 5, 0, 1}));
  Receive(B({30, 2, 0x32, 0x75, 1, 0}));
  EXPECT_EQ(Cell(2).Count, 5) << "short and out-of-range replies change nothing";
  EXPECT_EQ(rangeErrors_, 6);
}

TEST_F(BankTest, StoredItemsFillStacksFirstThenTheFirstPlaceTheirFootprintFits) {
  Receive(AddedAt(2, kHerb, 40));
  Receive(Added(kHerb, 30));
  EXPECT_EQ(Cell(2).Count, 50);
  EXPECT_EQ(Cell(1).Count, 20) << "the rest goes to the first free cell";
  EXPECT_EQ(Cell(1).ItemId, kHerb);

  // Cells 1 and 2 are taken: a 2 x 2 chest goes to 3 (covering 3, 4, 8, 9),
  // a 2-wide plank next to 6, and a second chest to 11.
  Receive(Added(kChest, 1));
  Receive(Added(kPlank, 1));
  Receive(Added(kChest, 1));
  EXPECT_EQ(Anchors(), AnchorsWith({{1, 1},
                                    {2, 2},
                                    {3, 3},
                                    {4, 3},
                                    {8, 3},
                                    {9, 3},
                                    {6, 6},
                                    {7, 6},
                                    {11, 11},
                                    {12, 11},
                                    {16, 11},
                                    {17, 11}}));
  // Two swords go one to a cell.
  Receive(Added(kSword, 2));
  EXPECT_EQ(Cell(5).ItemId, kSword);
  EXPECT_EQ(Cell(10).ItemId, kSword);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(BankTest, AFootprintNeverCrossesTheRightEdgeOrTheLastRow) {
  // Swords everywhere but the last column.
  for (uint8_t s = 1; s <= 50; ++s)
    if (s % 5 != 0) Receive(AddedAt(s, kSword, 1));
  EXPECT_EQ(bank_.FindFreeSlot(kPlank), 0) << "a 2-wide item is never anchored at 5, 10 .. 50";
  EXPECT_EQ(bank_.FindFreeSlot(kChest), 0);
  EXPECT_EQ(bank_.FindFreeSlot(kSword), 5);
  EXPECT_EQ(bank_.FindFreeSlot(kUnknown), 5) << "an unknown item counts as one cell";
  // Free cells 46 and 47 of the last row: a 2-wide item may lie there, a
  // 2-high one may not.
  Receive(B({30, 5, 46, 1}));
  Receive(B({30, 5, 47, 1}));
  EXPECT_EQ(bank_.FindFreeSlot(kPlank), 46);
  EXPECT_EQ(bank_.FindFreeSlot(kChest), 0);
  EXPECT_EQ(bank_.FindFreeSlot(kArmour), 0);
}

TEST_F(BankTest, AFullBankSaysSoAndKeepsWhatWasPlaced) {
  for (uint8_t s = 1; s <= 49; ++s)
    Receive(AddedAt(s, kSword, 1));
  Receive(Added(kHerb, 120));
  EXPECT_EQ(Cell(50).Count, 50);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], std::make_pair(std::string(kBankFull), 2'000));
}

TEST_F(BankTest, RemovedPiecesEmptyCellsInOrderAndFreeTheirFootprints) {
  Receive(AddedAt(1, kHerb, 50));
  Receive(AddedAt(6, kHerb, 10));
  Receive(AddedAt(3, kChest, 1));
  Receive(B({30, 3, 0x31, 0x75, 55}));  // 55 herbs
  EXPECT_EQ(Cell(1).ItemId, 0);
  EXPECT_EQ(Cell(1).Anchor, 0);
  EXPECT_EQ(Cell(6).Count, 5);
  EXPECT_EQ(Cell(6).Anchor, 6) << "a stack that stays keeps its cell";
  Receive(B({30, 3, 0x33, 0x75, 1}));  // the chest
  EXPECT_EQ(Anchors(), AnchorsWith({{6, 6}}));
  EXPECT_EQ(bank_.FindFreeSlot(kChest), 2) << "the herbs in 6 keep 1 closed to a chest";
  Receive(B({30, 3, 0x31, 0x75, 200}));
  EXPECT_EQ(Cell(6).ItemId, 0) << "more than the bank holds takes all of it";
}

TEST_F(BankTest, TakingFromACellClearsItsFootprintOnlyWhenTheCountWasThere) {
  Receive(AddedAt(3, kChest, 1));
  Receive(B({30, 5, 3, 1}));
  EXPECT_EQ(Anchors(), AnchorsWith({}));
  EXPECT_EQ(Cell(3).PictureIndex, -1);

  // Asking for more than the cell holds empties it and keeps its anchors.
  Receive(AddedAt(3, kChest, 1));
  Receive(B({30, 5, 3, 4}));
  EXPECT_EQ(Cell(3).ItemId, 0);
  EXPECT_EQ(Anchors(), AnchorsWith({{3, 3}, {4, 3}, {8, 3}, {9, 3}}));
  EXPECT_EQ(bank_.FindFreeSlot(kChest), 1);

  // An emptied bank gives every cell back, anchors included.
  Receive(AddedAt(11, kHerb, 30));
  Receive(B({30, 8}));
  EXPECT_EQ(Cell(11).ItemId, 0);
  EXPECT_EQ(Anchors(), AnchorsWith({}));
  EXPECT_EQ(bank_.FindFreeSlot(kChest), 1);
}

TEST_F(BankTest, RequestsSendTheMarkedSlotsAndWaitForTheirAnswers) {
  EXPECT_FALSE(bank_.Withdraw());
  EXPECT_FALSE(bank_.Deposit());
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{
                        {"Select items to store", 2'000}, {"Select items to store", 2'000}}));
  EXPECT_TRUE(net_.Sent().empty());

  bank_.WithdrawMarks[9] = bank_.WithdrawMarks[2] = bank_.WithdrawMarks[50] = true;
  bank_.DepositMarks[1] = bank_.DepositMarks[33] = true;
  EXPECT_TRUE(bank_.Withdraw());
  EXPECT_FALSE(bank_.Withdraw()) << "a withdrawal waits for the answer";
  EXPECT_TRUE(bank_.Deposit()) << "a store does not";
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({30, 1, 2, 9, 50}), B({30, 2, 1, 33})}));

  Receive(B({30, 6}));
  EXPECT_FALSE(bank_.WithdrawPending);
  EXPECT_FALSE(bank_.WithdrawMarks[9]);
  EXPECT_FALSE(bank_.Withdraw()) << "the store is still pending";
  Receive(B({30, 7}));
  EXPECT_FALSE(bank_.DepositMarks[33]);
  bank_.WithdrawMarks[4] = true;
  EXPECT_TRUE(bank_.Withdraw());
  // Done answers without a pending request still clear the marks.
  bank_.DepositMarks[5] = true;
  Receive(B({30, 7}));
  EXPECT_FALSE(bank_.DepositMarks[5]);
}

}  // namespace bank_manage_test
}  // namespace itemtest
