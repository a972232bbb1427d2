// The house replies of major 62 through the furniture manager's router:
// the whole house, single pieces placed, removed, moved, stacked, kept in
// the depot and brought back, the coverings, and the placement requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/craft_job_messages.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "net/composer.h"
#include "net/field_codec.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"

namespace {
namespace house_message_cases {

using fixtures::BodyWriter;
using nettest::B;

constexpr uint16_t kBed = 39061;    // 2 x 2
constexpr uint16_t kTable = 39085;  // 2 x 1, supports others, lifts by 20
constexpr uint16_t kLamp = 39086;   // rests on supporters above level 1
constexpr uint16_t kVase = 39052;   // takes no cells: stands on other pieces
constexpr uint16_t kDisplayStand = 39001;
constexpr uint16_t kHouseMap = 63600;
constexpr uint32_t kOwner = 77;

class HouseMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    const auto piece = [&](uint16_t id, uint8_t wide, uint8_t deep, uint8_t flags) {
      AddItem(w, id, "Piece")
          .U8(f::PlaceByte2, wide)
          .U8(f::PlaceByte1, deep)
          .U8(f::PlaceByte3, 1)
          .U8(f::FurnitureFlags, flags)
          .U16(f::PlaceWord1, 7000)
          .U16(f::PlaceWord2, 7001);
    };
    piece(kBed, 2, 2, 0);
    piece(kTable, 2, 1, 1);
    piece(kLamp, 1, 1, 2);
    piece(kVase, 1, 1, 0);
    piece(kDisplayStand, 1, 1, 0);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    player_ = std::make_unique<TPlayer>(0);
    player_->Id = kOwner;
    player_->MapNo = kHouseMap;
    player_->FloorKind = 0;
    player_->HomeLayout->SetItemTable(items_.get());
    LocalPlayer = player_.get();
    UtensilManage = &manage_;
  }
  void TearDown() override {
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    player_.reset();
    ItemTable = nullptr;
  }
  static std::string Record(uint16_t item, int32_t x, int32_t y, int32_t z, uint16_t on = 0) {
    TFurnitureRec r;
    r.ItemId = item;
    r.X = x;
    r.Y = y;
    r.Z = z;
    r.StandsOn = on;
    return r.Encode();
  }
  void Recv(BodyWriter& w) { manage_.RecvHome(std::string_view(w.take()).substr(1)); }
  // The ground floor of a house content is kind 1 (x 29..44, y 38..50).
  // The bed (entry 3), the table (entry 8) and a lamp on it (entry 9), a
  // lamp standing on the table as a stacked record (entry 10).
  void EnterHouse(const std::string& tail = "") {
    BodyWriter w(62, 4);
    w.u32(kOwner);
    w.u16(3).bytes(Record(kBed, 30, 40, 1));
    w.u16(8).bytes(Record(kTable, 35, 45, 1));
    w.u16(9).bytes(Record(kLamp, 35, 45, 2));
    w.u16(10).bytes(Record(kLamp, 0, 0, 0, 8));
    w.bytes(tail);
    Recv(w);
  }
  TGY_FurnitureMng& Home() { return *player_->HomeLayout; }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TPlayer> player_;
  TUtensilManage manage_;
};

TEST_F(HouseMessagesTest, TheWholeHouseBuildsRecordsCellsAndObjects) {
  manage_.Objects[60].FurnitureNo = 99;  // an object of the house before
  EnterHouse(std::string(3, '\x7f'));    // a short tail is ignored
  EXPECT_EQ(manage_.OwnerId, kOwner);
  EXPECT_EQ(manage_.IndexOfUtensil(99), 0);
  // Objects take the first free slots in record order; the stacked record
  // has none.
  EXPECT_EQ(manage_.UtensilOfNumber[3], 1);
  EXPECT_EQ(manage_.UtensilOfNumber[8], 2);
  EXPECT_EQ(manage_.UtensilOfNumber[9], 3);
  EXPECT_EQ(manage_.IndexOfUtensil(10), 0);
  EXPECT_EQ(Home().ItemOf(10), kLamp);
  EXPECT_EQ(manage_.PlacedCount, 3);
  EXPECT_EQ(Home().GridValueAt(31, 41, 1, 0), 3);
  EXPECT_EQ(Home().GridValueAt(36, 45, 1, 0), 8);
  EXPECT_EQ(Home().GridValueAt(35, 45, 2, 0), 9);
  EXPECT_EQ(Home().FloorKinds[5], 6);
  // The lamp rests on the table: marked, and drawn lower by the table's lift.
  EXPECT_EQ(manage_.Objects[3].StackLevel, 200);
  EXPECT_GE(manage_.Objects[2].StackLevel, 1);
  EXPECT_EQ(manage_.Objects[3].StackOffset.Y, 20);

  // An empty house of another owner.
  BodyWriter w(62, 4);
  w.u32(500);
  Recv(w);
  EXPECT_EQ(manage_.OwnerId, 500u);
  EXPECT_EQ(manage_.PlacedCount, 0);
  EXPECT_EQ(Home().Count, 0);
  EXPECT_EQ(Home().GridValueAt(31, 41, 1, 0), 0);
}

// Entering a house empties the goods and prizes of the house before. The
// own house's pieces are kept in the player's own list, which a visit to
// another house leaves as it was.
TEST_F(HouseMessagesTest, AnEntryEmptiesTheGoodsAndKeepsTheOwnHouseList) {
  TUtensilGoods& goods = UtensilGoods();
  goods.SaleItems[7].ItemId = 1001;
  goods.SaleItems[7].FurnitureNo = 8;
  goods.VendItems[20].ItemId = 1002;
  goods.VendItems[20].Price = 90;
  goods.CaseItems[4].ItemId = 1003;
  goods.CaseItems[4].OwnerSlot = 5;
  goods.EggPrizes[60].ItemId = 1004;
  EnterHouse();
  EXPECT_EQ(goods.SaleItems[7].ItemId, 0);
  EXPECT_EQ(goods.SaleItems[7].FurnitureNo, 0);
  EXPECT_EQ(goods.VendItems[20].ItemId, 0);
  EXPECT_EQ(goods.VendItems[20].Price, 0);
  EXPECT_EQ(goods.CaseItems[4].ItemId, 0);
  EXPECT_EQ(goods.CaseItems[4].OwnerSlot, 0);
  EXPECT_EQ(goods.EggPrizes[60].ItemId, 0);

  TPlayer& p = *player_;
  EXPECT_EQ(p.OwnHouseCount, 4);
  EXPECT_EQ(p.OwnHouseRecords[9].ItemId, kLamp);
  EXPECT_EQ(p.OwnHouseRecords[10].StandsOn, 8) << "a stacked piece is listed too";
  for (int i = 0; i < 2; ++i) {  // the same piece again is one entry
    BodyWriter add(62, 1);
    add.u16(5).bytes(Record(kBed, 40, 40, 1));
    Recv(add);
  }
  EXPECT_EQ(p.OwnHouseCount, 5);
  BodyWriter take(62, 2);
  take.u16(3);
  Recv(take);
  EXPECT_EQ(p.OwnHouseCount, 4);
  EXPECT_EQ(p.OwnHouseRecords[3].ItemId, 0);

  BodyWriter visit(62, 4);
  visit.u32(500);
  visit.u16(3).bytes(Record(kBed, 30, 40, 1));
  Recv(visit);
  EXPECT_EQ(p.OwnHouseCount, 4);
  EXPECT_EQ(p.OwnHouseRecords[5].ItemId, kBed);
  EXPECT_EQ(p.OwnHouseRecords[3].ItemId, 0);
  // Back home: the list is built afresh.
  BodyWriter home(62, 4);
  home.u32(kOwner);
  Recv(home);
  EXPECT_EQ(p.OwnHouseCount, 0);
  EXPECT_EQ(p.OwnHouseRecords[5].ItemId, 0);
}

// On floor 5 the entry narrows the floor to the room the player stands in,
// in the house and off it alike.
TEST_F(HouseMessagesTest, OnFloorFiveTheEntrySetsUpTheFloor) {
  player_->FloorKind = 5;
  for (const uint16_t map : {kHouseMap, uint16_t(100)}) {
    player_->MapNo = map;
    EnterHouse();
    EXPECT_EQ(Home().FloorRects[5], FloorAreaRect(4)) << map;
  }
  player_->FloorKind = 0;
  EnterHouse();
  EXPECT_EQ(Home().FloorRects[5], FloorAreaRect(6));
}

TEST_F(HouseMessagesTest, GoodsRoomLastsWhileFortyShelfRecordsAreUsed) {
  for (int32_t k = 1; k <= 40; ++k)
    manage_.ShelfGoods[size_t(50 - k + 1)].Number = 3;
  EXPECT_TRUE(manage_.HasGoodsRoom());
  manage_.ShelfGoods[1].Number = 8;
  EXPECT_FALSE(manage_.HasGoodsRoom());
}

TEST_F(HouseMessagesTest, OnePiecePlacedRemovedAndMoved) {
  EnterHouse();
  BodyWriter add(62, 1);
  add.u16(5).bytes(Record(kBed, 40, 40, 1));
  Recv(add);
  const int32_t slot = manage_.IndexOfUtensil(5);
  ASSERT_EQ(slot, 4);
  EXPECT_EQ(Home().GridValueAt(41, 41, 1, 0), 5);
  // Moved: the slot and the goods shown on it stay.
  manage_.Objects[size_t(slot)].Contents[2] = 7;
  BodyWriter move(62, 3);
  move.u16(5).u32(38).u32(44).u32(1).u8(0);
  Recv(move);
  EXPECT_EQ(manage_.IndexOfUtensil(5), slot);
  EXPECT_EQ(manage_.Objects[size_t(slot)].Contents[2], 7);
  EXPECT_EQ(Home().GridValueAt(41, 41, 1, 0), 0);
  EXPECT_EQ(Home().GridValueAt(39, 45, 1, 0), 5);
  BodyWriter remove(62, 2);
  remove.u16(5);
  Recv(remove);
  EXPECT_EQ(manage_.IndexOfUtensil(5), 0);
  EXPECT_EQ(manage_.UtensilOfNumber[5], 0);
  EXPECT_EQ(Home().ItemOf(5), 0);
  EXPECT_EQ(Home().GridValueAt(39, 45, 1, 0), 0);
  EXPECT_EQ(manage_.PlacedCount, 3);
}

// The piece someone is in stays when the server removes or moves it: in the
// own house the local player's ("Currently in use"), in another's house the
// owner's, silently.
TEST_F(HouseMessagesTest, APieceInUseIsNeitherRemovedNorMoved) {
  std::vector<std::pair<std::string, int32_t>> shown;
  fixtures::RecordingTimedMsgBox box{
      [&](const std::string& text, int32_t ms) { shown.emplace_back(text, ms); }};
  const auto remove = [this](uint16_t n) { Recv(BodyWriter(62, 2).u16(n)); };
  const auto move = [this](uint16_t n) {
    Recv(BodyWriter(62, 3).u16(n).u32(40).u32(40).u32(1).u8(0));
  };
  EnterHouse();
  player_->FurnitureInUse = 3;
  remove(3);
  move(3);
  EXPECT_EQ(manage_.IndexOfUtensil(3), 1);
  EXPECT_EQ(Home().Records[3].X, 30);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, int32_t>>{{"Currently in use", 2000},
                                                                 {"Currently in use", 2000}}));
  player_->FurnitureInUse = 0;

  // A visit: the owner (in view) lies in the bed.
  BodyWriter visit(62, 4);
  visit.u32(500);
  visit.u16(3).bytes(Record(kBed, 30, 40, 1));
  visit.u16(8).bytes(Record(kTable, 35, 45, 1));
  Recv(visit);
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  PlayersArray[4]->CharId = 500;
  PlayersArray[4]->FurnitureInUse = 3;
  shown.clear();
  remove(3);
  move(3);
  EXPECT_EQ(manage_.IndexOfUtensil(3), 1);
  EXPECT_EQ(Home().Records[3].X, 30);
  EXPECT_TRUE(shown.empty());
  remove(8);  // a piece nobody is in goes
  EXPECT_EQ(manage_.IndexOfUtensil(8), 0);
  PlayersArray[4]->FurnitureInUse = 0;
  remove(3);
  EXPECT_EQ(manage_.IndexOfUtensil(3), 0);
  PlayersArray[4].reset();
}

// A stand of a new house shows nothing of the house before until the
// server names its exhibit; a moved stand keeps its exhibit.
TEST_F(HouseMessagesTest, ANewHousesStandShowsNoExhibitOfTheHouseBefore) {
  TExhibitFurItem& exhibit = UtensilGoods().ExhibitItem;
  exhibit.ItemId = 4600;
  exhibit.OwnerStandNo = 9;
  BodyWriter visit(62, 4);
  visit.u32(500);
  visit.u16(9).bytes(Record(kDisplayStand, 40, 40, 1));
  Recv(visit);
  EXPECT_EQ(exhibit.ItemId, 0);
  EXPECT_EQ(exhibit.OwnerStandNo, 0u);
  exhibit.ItemId = 4600;
  Recv(BodyWriter(62, 3).u16(9).u32(42).u32(40).u32(1).u8(0));
  EXPECT_EQ(Home().Records[9].X, 42);
  EXPECT_EQ(exhibit.ItemId, 4600) << "a moved stand keeps its exhibit";
  exhibit.ItemId = 0;
}

// Pieces without a footprint stand in no cell: the scene's list names them
// for the house pass. A removal leaves a hole the next one fills; a piece
// moved or placed again is listed once; a whole house starts the list anew.
TEST_F(HouseMessagesTest, PiecesWithoutCellsAreListedForTheScene) {
  THumManage set;
  THumManage* const saved = HumManage;
  HumManage = &set;
  set.FurnitureShownCount = 1;
  set.FurnitureShown[7] = 99;  // a piece of the house before
  const auto place = [this](uint16_t n, uint16_t item, int32_t x) {
    BodyWriter w(62, 1);
    w.u16(n).bytes(Record(item, x, 44, 1));
    Recv(w);
  };
  const auto remove = [this](uint16_t n) {
    BodyWriter w(62, 2);
    w.u16(n);
    Recv(w);
  };
  EnterHouse();
  EXPECT_EQ(set.FurnitureShownCount, 0);
  EXPECT_EQ(set.FurnitureShown[7], 0);
  place(20, kVase, 31);
  place(21, kVase, 32);
  place(22, kBed, 40);  // has cells: not listed
  EXPECT_EQ(set.FurnitureShownCount, 2);
  EXPECT_EQ(set.FurnitureShown[1], 20);
  EXPECT_EQ(set.FurnitureShown[2], 21);
  EXPECT_EQ(set.FurnitureShown[3], 0);
  remove(20);
  EXPECT_EQ(set.FurnitureShownCount, 1);
  EXPECT_EQ(set.FurnitureShown[1], 0) << "a hole";
  place(23, kVase, 33);
  EXPECT_EQ(set.FurnitureShown[1], 23);
  place(21, kVase, 34);  // placed again
  BodyWriter move(62, 3);
  move.u16(23).u32(35).u32(44).u32(1).u8(0);
  Recv(move);
  EXPECT_EQ(set.FurnitureShownCount, 2);
  EXPECT_EQ(std::count(set.FurnitureShown.begin(), set.FurnitureShown.end(), 21), 1);
  EXPECT_EQ(std::count(set.FurnitureShown.begin(), set.FurnitureShown.end(), 23), 1);
  place(21, kBed, 38);  // its number now holds a piece with cells
  EXPECT_EQ(set.FurnitureShownCount, 1);
  EXPECT_EQ(std::count(set.FurnitureShown.begin(), set.FurnitureShown.end(), 21), 0);
  HumManage = saved;
}

// A login attempt clears what the pieces show: their first five content
// slots and the items of the sale and case goods.
TEST_F(HouseMessagesTest, ClearingTheContentSlotsLeavesNoGoodsShown) {
  TUtensilGoods& goods = UtensilGoods();
  manage_.Objects[4].Contents = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  goods.SaleItems[50].ItemId = 1001;
  goods.SaleItems[50].FurnitureNo = 8;
  goods.CaseItems[4].ItemId = 1003;
  goods.VendItems[3].ItemId = 1002;
  manage_.ClearContentSlots();
  EXPECT_EQ(manage_.Objects[4].Contents,
            (std::array<uint8_t, 11>{0, 0, 0, 0, 0, 0, 6, 7, 8, 9, 10}));
  EXPECT_EQ(goods.SaleItems[50].ItemId, 0);
  EXPECT_EQ(goods.SaleItems[50].FurnitureNo, 8);
  EXPECT_EQ(goods.CaseItems[4].ItemId, 0);
  EXPECT_EQ(goods.VendItems[3].ItemId, 1002);
  goods.VendItems[3].ItemId = 0;
  goods.SaleItems[50].FurnitureNo = 0;
}

// Numbers outside 1..130 and unknown items change nothing; a record cut
// short ends the handler.
TEST_F(HouseMessagesTest, BadPiecesChangeNothing) {
  EnterHouse();
  struct Case {
    const char* Name;
    std::string Body;
  } cases[] = {
      {"place 131", BodyWriter(62, 1).u16(131).bytes(Record(kBed, 40, 40, 1)).take()},
      {"place 0", BodyWriter(62, 1).u16(0).bytes(Record(kBed, 40, 40, 1)).take()},
      {"unknown item", BodyWriter(62, 1).u16(20).bytes(Record(39999, 40, 40, 1)).take()},
      {"remove 131", BodyWriter(62, 2).u16(131).take()},
      {"move 0", BodyWriter(62, 3).u16(0).u32(40).u32(40).u32(1).u8(0).take()},
      {"retain 200", BodyWriter(62, 16).u16(200).u8(1).take()},
      {"restore 131", BodyWriter(62, 17).u16(131).u32(40).u32(40).u32(1).u8(0).u8(0).take()},
      {"depot item 131", BodyWriter(62, 52).u16(131).u8(1).u16(kBed).u8(1).take()},
      {"stack 131", BodyWriter(62, 5).u16(131).u16(kVase).u16(3).take()},
      {"stack on 200", BodyWriter(62, 5).u16(12).u16(kVase).u16(200).take()},
      {"stack on 0", BodyWriter(62, 5).u16(12).u16(kVase).u16(0).take()},
      {"firecracker 200", BodyWriter(62, 62).u8(1).u8(0).u8(200).take()},
      {"switch 131", BodyWriter(62, 65).u8(0).u8(131).u8(1).take()},
      {"minor 99", BodyWriter(62, 99).u16(3).take()},
  };
  for (const Case& c : cases) {
    manage_.RecvHome(std::string_view(c.Body).substr(1));
    EXPECT_EQ(manage_.PlacedCount, 3) << c.Name;
    EXPECT_EQ(Home().Count, 4) << c.Name;
  }
  const std::string cut =
      BodyWriter(62, 1).u16(20).bytes(Record(kBed, 40, 40, 1).substr(0, 30)).take();
  EXPECT_THROW(manage_.RecvHome(std::string_view(cut).substr(1)), net::RangeError);
  EXPECT_EQ(Home().ItemOf(20), 0);
}

TEST_F(HouseMessagesTest, StackDepotAndCoverings) {
  EnterHouse();
  // 62/5: a piece on another, in the layout only.
  BodyWriter stack(62, 5);
  stack.u16(12).u16(kVase).u16(3);
  Recv(stack);
  EXPECT_EQ(Home().ItemOf(12), kVase);
  EXPECT_EQ(Home().Records[12].StandsOn, 3);
  EXPECT_EQ(Home().Records[3].Stacked[1], 12);
  EXPECT_EQ(manage_.IndexOfUtensil(12), 0);
  // 62/16 into the depot, 62/17 back onto the floor elsewhere.
  BodyWriter retain(62, 16);
  retain.u16(3).u8(1);
  Recv(retain);
  EXPECT_EQ(manage_.IndexOfUtensil(3), 0);
  EXPECT_EQ(Home().Records[3].Retained, 1);
  EXPECT_EQ(Home().Records[3].X, 0);
  EXPECT_EQ(Home().GridValueAt(31, 41, 1, 0), 0);
  BodyWriter restore(62, 17);
  restore.u16(3).u32(40).u32(40).u32(1).u8(0).u8(0);
  Recv(restore);
  EXPECT_NE(manage_.IndexOfUtensil(3), 0);
  EXPECT_EQ(Home().Records[3].Retained, 0);
  EXPECT_EQ(Home().GridValueAt(41, 41, 1, 0), 3);
  // Coverings: without the kind byte the kind is 0.
  Recv(BodyWriter(62, 14).u16(39400));
  Recv(BodyWriter(62, 15).u16(39401).u8(3));
  EXPECT_EQ(manage_.FloorCoverings[0], 39400);
  EXPECT_EQ(manage_.WallCoverings[3], 39401);
  // A kind outside 1..4 is area 0.
  Recv(BodyWriter(62, 15).u16(39402).u8(9));
  EXPECT_EQ(manage_.WallCoverings, (std::array<uint16_t, 5>{39402, 0, 0, 39401, 0}));
}

TEST_F(HouseMessagesTest, PlacementRequestBodiesByteForByte) {
  manage_.PlaceSlot = 0x105;
  manage_.PlaceRecord = {0, 40, -2, 1, 1};
  EXPECT_EQ(manage_.PlacementBody(1), B({5, 40, 0, 0, 0, 254, 255, 255, 255, 1, 0, 0, 0, 1}));
  EXPECT_EQ(manage_.PlacementBody(10), B({5}));
  EXPECT_EQ(manage_.PlacementBody(11), B({5}));
  EXPECT_EQ(manage_.PlacementBody(2), "");
}

TEST_F(HouseMessagesTest, LinkedPiecesAndTheNthOfAKind) {
  manage_.Objects[1].FurnitureNo = 9;
  manage_.Objects[1].ItemId = 39112;
  manage_.Objects[2].FurnitureNo = 3;
  manage_.Objects[2].ItemId = 39112;
  EXPECT_EQ(manage_.NthOfKind(39198, 2), 9);
  EXPECT_EQ(manage_.NthOfKind(39198, 1), 3);
  EXPECT_EQ(manage_.NthOfKind(39198, 3), 0);
  EXPECT_EQ(manage_.NthOfKind(39061, 1), 0);
}

}  // namespace house_message_cases
}  // namespace
