// The vehicle manager: the checks before using a vehicle item and boarding,
// the vehicle messages through the dispatcher (parking, boarding, getting
// out, collecting, the lists of a new map) and the wrecks of broken
// vehicles.
#include "player/traffic_manage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/light.h"
#include "actors/traffic_tool.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/scene_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "player/player_frame.h"
#include "tests/player/player_net.h"
#include "tests/support/pic_db_fixture.h"

namespace traffic_test {

using fixtures::BodyWriter;
using Strings = std::vector<std::string>;

constexpr uint32_t kLocal = 1000;
constexpr uint32_t kOther = 900;       // slot 5
constexpr uint16_t kCar = 48001;       // kind 6, one seat, land
constexpr uint16_t kBoat = 48006;      // kind 10, four seats, water
constexpr uint16_t kCart = 48007;      // kind 1, two seats
constexpr uint16_t kRankless = 48002;  // kind 8, land
constexpr uint16_t kMonsterTruck = 48016;

class TrafficTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    w_ = std::make_unique<PlayerNet>();
    traffic_ = std::make_unique<Pv_TTrafficManage>();
    RegisterTrafficMessages(w_->Connect.Handlers, w_->Connect.Builders);
    fixtures::TableFileWriter items(tables::kItemLayout);
    namespace f = tables::item_field;
    for (const uint16_t id : {kCar, kBoat, kCart, kMonsterTruck})
      items.Add().U16(f::Id, id).U8(f::Kind, 39).U8(f::Rank, 2).U16(f::Picture, 700);
    items.Add().U16(f::Id, kRankless).U8(f::Kind, 39).U8(f::Rank, 0);
    items.Add().U16(f::Id, 30001).U8(f::Kind, 5);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    ItemTable = &items_;
    TrafficManage = traffic_.get();
    w_->World.View.HasMap = true;
    for (int32_t c = 0; c <= 120; ++c)
      for (int32_t r = 0; r <= 120; ++r)
        w_->World.Cells().SetCell(c, r, 0);
    TPlayer& p = w_->Player;
    p.CharId = kLocal;
    StandAt(1000, 800);
    PlayersArray[5] = std::make_unique<TPlayers>(5);
    PlayersArray[5]->CharId = kOther;
    TTrafficLinks& links = TrafficLinks();
    links.MarkVehicleIcon = [this](uint8_t slot, uint8_t mark) { icons_[slot] = mark; };
    links.HideInventory = [this] { ++hidden_; };
  }
  void TearDown() override {
    TrafficLinks() = {};
    PlayerFrameLinks() = {};
    TrafficManage = nullptr;
    ItemTable = nullptr;
    FreePlayersArray();
    traffic_.reset();
    w_.reset();
    PicDbTest::TearDown();
  }

  void StandAt(int32_t x, int32_t y) {
    TPlayer& p = w_->Player;
    p.PosX = p.DestX = x;
    p.PosY = p.DestY = y;
    p.CellX = x / 20;
    p.CellY = y / 20;
  }
  bool Dispatch(BodyWriter& body) { return w_->Connect.DispatchBody(body.take()); }
  bool Dispatch(BodyWriter&& body) { return Dispatch(body); }
  // 15/12 (or 15/18) for a vehicle parked at (x, y).
  bool Park(uint32_t owner, uint8_t slot, uint16_t item, int32_t x, int32_t y, uint8_t minor = 12) {
    return Dispatch(BodyWriter(15, minor).u8(slot).u32(owner).u16(item).i32(x).i32(y));
  }
  std::string Text() const { return w_->Timed.Text + " " + std::to_string(w_->Timed.DurationMs); }

 public:
  std::unique_ptr<PlayerNet> w_;
  TFItem items_;
  std::unique_ptr<Pv_TTrafficManage> traffic_;
  uint8_t icons_[51] = {};
  int hidden_ = 0;
};

// --- Using a vehicle item ------------------------------------------------------------

TEST_F(TrafficTest, UsingAVehicleItemSendsItsSlotAndId) {
  w_->Player.Inventory[3].ItemId = kCar;
  w_->Player.Inventory[3].Value1 = 5399;  // one below the limit of byte 45 = 2
  traffic_->UseVehicleItem(3);
  EXPECT_EQ(w_->Sent(), Strings{B({15, 9, 3, 0x81, 0xBB})});
  EXPECT_EQ(traffic_->PendingSlot, 3);
  // Not a vehicle, or no slot of the bag: nothing at all.
  w_->ClearSent();
  w_->Player.Inventory[4].ItemId = 30001;
  for (const uint8_t slot : {4, 0, 51})
    traffic_->UseVehicleItem(slot);
  EXPECT_TRUE(w_->Sent().empty());
  EXPECT_EQ(w_->Timed.Text, "");
}

TEST_F(TrafficTest, UsingAVehicleItemIsRefusedWithItsReason) {
  struct Row {
    const char* Name;
    uint16_t Item;
    std::function<void(TrafficTest&)> Setup;
    const char* Text;
  };
  const auto water = [](TrafficTest& t, int32_t c, int32_t r, uint8_t v) {
    t.w_->World.Cells().SetCell(c, r, v);
  };
  const std::vector<Row> rows = {
      {"worn out", kCar, [](TrafficTest& t) { t.w_->Player.Inventory[3].Value1 = 5400; },
       "Vehicle is damaged"},
      {"byte 45 is 0", kRankless, [](TrafficTest&) {}, "Vehicle is damaged"},
      {"the ridden vehicle", kCar, [](TrafficTest& t) { t.w_->Player.VehicleItemId = kCar; },
       "Vehicle is in use"},
      {"parked already", kCar, [](TrafficTest& t) { t.w_->Player.Inventory[3].VehicleState = 1; },
       "Vehicle is in use"},
      {"the map is full", kCar, [](TrafficTest& t) { t.traffic_->DeployedCount = 50; },
       "This map is full"},
      {"the same vehicle parked", kCar,
       [](TrafficTest& t) { t.traffic_->Deploy(7, kLocal, false, 9, 0, 0, kCar); },
       "Deployed same vehicle"},
      {"map 12065", kCar, [](TrafficTest& t) { t.w_->Player.MapNo = 12065; },
       "Vehicle not allowed here"},
      {"a house", kCar, [](TrafficTest& t) { t.w_->Player.MapNo = 63600; },
       "Can't use vehicle in house"},
      // The player stands on cell (50, 40); the block reaches 44..56, 34..46.
      {"water only beyond the block", kBoat,
       [&](TrafficTest& t) {
         water(t, 57, 40, 2);
         water(t, 50, 33, 8);
         water(t, 50, 40, 1);
       },
       "Too far from water"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    w_->Player.Inventory[3].ItemId = row.Item;
    row.Setup(*this);
    traffic_->UseVehicleItem(3);
    EXPECT_EQ(Text(), std::string(row.Text) + " 2000");
    EXPECT_TRUE(w_->Sent().empty());
  }
}

TEST_F(TrafficTest, AWaterVehicleNeedsOneWaterOrDockCellInTheBlock) {
  w_->Player.Inventory[3].ItemId = kBoat;
  w_->World.Cells().SetCell(56, 34, 8);  // the far corner of the block
  traffic_->UseVehicleItem(3);
  EXPECT_EQ(w_->Sent(), Strings{B({15, 9, 3, 0x86, 0xBB})});
  // At the grid's corner the block reaches past the grid; only cells on it
  // are read.
  w_->ClearSent();
  w_->World.Cells().SetCell(56, 34, 0);
  w_->World.Cells().SetCell(0, 0, 2);
  StandAt(10, 10);
  traffic_->UseVehicleItem(3);
  EXPECT_EQ(w_->Sent().size(), 1u);
}

TEST_F(TrafficTest, UsingAVehicleWhileRidingAPetTakesThePlayerOffFirst) {
  std::vector<int> states;
  PlayerFrameLinks().SetPetState = [&](uint8_t slot, uint8_t, uint8_t state) {
    states = {slot, state};
  };
  w_->Player.Inventory[3].ItemId = kCar;
  w_->Player.RidingPet = 1;
  w_->Player.RidePetSlot = 2;
  traffic_->UseVehicleItem(3);
  EXPECT_EQ(states, (std::vector<int>{2, 0}));
  EXPECT_EQ(w_->Sent().size(), 1u);
}

// --- Boarding a parked vehicle -------------------------------------------------------

TEST_F(TrafficTest, BoardingReachesOnlyVehiclesCloseBy) {
  traffic_->Deploy(4, kLocal, false, 3, 1000, 800, kCart);
  // (dx, dy) of the player from the vehicle; the edges are strict.
  const struct {
    int32_t Dx, Dy;
    bool Boards;
  } cases[] = {{-100, 0, false}, {-99, 0, true},   {99, 0, true}, {100, 0, false},
               {0, -149, true},  {0, -150, false}, {0, 99, true}, {0, 100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Dx) + "," + std::to_string(c.Dy));
    w_->ClearSent();
    w_->Timed.Text.clear();
    StandAt(1000 + c.Dx, 800 + c.Dy);
    traffic_->RequestBoard(4);
    if (c.Boards) {
      EXPECT_EQ(w_->Sent(), Strings{B({15, 7, 3, 0x87, 0xBB})});
    } else {
      EXPECT_TRUE(w_->Sent().empty());
      EXPECT_EQ(Text(), "Too far away 2000");
    }
  }
}

TEST_F(TrafficTest, BoardingIsRefusedWithItsReason) {
  struct Row {
    const char* Name;
    std::function<void(TrafficTest&)> Setup;
    const char* Text;  // nullptr: nothing shown
  };
  const std::vector<Row> rows = {
      {"a stall", [](TrafficTest& t) { t.w_->Player.PetStallOpen = 1; },
       "Not allowed. Stall is open 1500"},
      {"a bath", [](TrafficTest& t) { t.w_->Player.Bathing = 1; },
       "Can't use vehicle in bath 2000"},
      {"mining", [](TrafficTest& t) { t.w_->Player.Gathering = 1; }, "Mining now 2000"},
      {"a blocked cell", [](TrafficTest& t) { t.w_->World.Cells().SetCell(51, 41, 3); },
       "Vehicle not allowed here 2000"},
      {"transformed", [](TrafficTest& t) { t.w_->Player.TransformNpcId = 10501; },
       "Can't use transport 2000"},
      {"in a vehicle", [](TrafficTest& t) { t.w_->Player.VehicleState = 2; }, "Vehicle taken 2000"},
      {"another's vehicle", [](TrafficTest& t) { t.traffic_->Vehicles[4]->OwnerCharId = kOther; },
       "ID doesn't match 2000"},
      {"not parked", [](TrafficTest& t) { t.traffic_->Vehicles[4]->Deployed = 0; }, nullptr},
      // A leader and two members do not fit into two seats.
      {"a team too big",
       [](TrafficTest& t) {
         t.w_->Player.TeamRole = 1;
         t.w_->Player.TeamSize = 2;
       },
       "Reached player limit 2000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    traffic_->Deploy(4, kLocal, false, 3, 1000, 800, kCart);
    row.Setup(*this);
    traffic_->RequestBoard(4);
    EXPECT_EQ(w_->Timed.Text.empty() ? std::string() : Text(), row.Text ? row.Text : "");
    EXPECT_TRUE(w_->Sent().empty());
  }
  // Four seats take the leader and two members.
  w_->Player.TeamRole = 1;
  w_->Player.TeamSize = 2;
  traffic_->Deploy(6, kLocal, false, 8, 1000, 800, kBoat);
  traffic_->RequestBoard(6);
  EXPECT_EQ(w_->Sent(), Strings{B({15, 7, 8, 0x86, 0xBB})});
}

TEST_F(TrafficTest, ParkingTheRiddenVehicleSendsItsSlot) {
  TPlayer& p = w_->Player;
  p.VehicleSlot = 6;
  p.VehicleItemId = kCar;
  traffic_->RequestPark(p);  // the slot is not marked ridden
  EXPECT_TRUE(w_->Sent().empty());
  p.Inventory[6].VehicleState = 2;
  traffic_->RequestPark(p);
  EXPECT_EQ(w_->Sent(), Strings{B({15, 8, 6, 0x81, 0xBB})});
}

// --- Messages --------------------------------------------------------------------------

TEST_F(TrafficTest, ParkedThenBoardedThenLeftFollowsTheSlotMarks) {
  TPlayer& p = w_->Player;
  p.Inventory[3].ItemId = kCart;
  p.Inventory[8].ItemId = kCar;
  p.Inventory[8].VehicleState = 2;  // an older ride still marked
  ASSERT_TRUE(Park(kLocal, 3, kCart, 1040, 820));
  const Pv_TTrafficTool& parked = *traffic_->Vehicles[1];
  EXPECT_EQ(parked.Deployed, 1);
  EXPECT_EQ(parked.TargetId, 3400);
  EXPECT_EQ(parked.MapX, 1040);
  EXPECT_EQ(parked.Seats, 2);
  EXPECT_NE(parked.DeployLight->Number, 0);  // flies from the player
  EXPECT_EQ(traffic_->DeployedCount, 1);
  EXPECT_EQ(p.Inventory[3].VehicleState, 1);
  EXPECT_EQ(icons_[3], 1);
  EXPECT_EQ(hidden_, 1);

  ASSERT_TRUE(Dispatch(BodyWriter(15, 10).u8(3).u32(kLocal).u16(kCart)));
  EXPECT_EQ(p.VehicleState, 2);
  EXPECT_EQ(p.VehicleSlot, 3);
  EXPECT_EQ(p.VehicleItemId, kCart);
  ASSERT_NE(RiddenVehicle(p), nullptr);
  EXPECT_EQ(RiddenVehicle(p)->TargetId, p.TargetId);
  EXPECT_EQ(p.Inventory[3].VehicleState, 2);
  EXPECT_EQ(p.Inventory[8].VehicleState, 0);
  EXPECT_EQ(icons_[8], 0);
  EXPECT_EQ(parked.Deployed, 0);  // off the map
  EXPECT_EQ(traffic_->DeployedCount, 0);

  ASSERT_TRUE(Dispatch(BodyWriter(15, 11).u8(3).u32(kLocal)));
  EXPECT_EQ(p.VehicleState, 0);
  EXPECT_EQ(p.Vehicle, nullptr);
  EXPECT_EQ(p.Inventory[3].VehicleState, 0);
}

TEST_F(TrafficTest, CollectingAsksForTheParkedOrMarkedVehicleOnly) {
  TPlayer& p = w_->Player;
  p.Inventory[3].ItemId = kCart;
  ASSERT_TRUE(Park(kLocal, 3, kCart, 1040, 820));
  w_->ClearSent();
  // A right click on the parked cart: its slot and item, and its mark.
  traffic_->RequestCollect(1);
  EXPECT_EQ(w_->Sent(), Strings{B({15, 10, 3, 0x87, 0xBB})});
  EXPECT_EQ(traffic_->Vehicles[1]->Clicked, 1);
  // From the bag: only a vehicle item that is out on the map or ridden.
  w_->ClearSent();
  p.Inventory[4].ItemId = kCar;  // never used: mark 0
  p.Inventory[5].ItemId = 30001;
  p.Inventory[5].VehicleState = 1;  // a stray mark on an item that is no vehicle
  for (const uint8_t slot : {4, 5, 0, 51})
    traffic_->StopVehicleItem(slot);
  EXPECT_TRUE(w_->Sent().empty());
  traffic_->StopVehicleItem(3);
  EXPECT_EQ(w_->Sent(), Strings{B({15, 10, 3, 0x87, 0xBB})});
}

TEST_F(TrafficTest, GettingOutWithSlotZeroKeepsTheVehicleObject) {
  ASSERT_TRUE(Dispatch(BodyWriter(15, 10).u8(3).u32(kLocal).u16(kCart)));
  ASSERT_TRUE(Dispatch(BodyWriter(15, 11).u8(0).u32(kLocal)));
  EXPECT_EQ(w_->Player.VehicleState, 0);
  EXPECT_NE(w_->Player.Vehicle, nullptr);
  // Another player gets out and loses its copy.
  ASSERT_TRUE(Dispatch(BodyWriter(15, 10).u8(0).u32(kOther).u16(kCar)));
  EXPECT_EQ(PlayersArray[5]->VehicleState, 2);
  ASSERT_TRUE(Dispatch(BodyWriter(15, 11).u8(0).u32(kOther)));
  EXPECT_EQ(PlayersArray[5]->Vehicle, nullptr);
}

TEST_F(TrafficTest, ParkedMessagesOutsideTheBagOrTheTableAreIgnored) {
  for (const uint8_t slot : {0, 51})
    ASSERT_TRUE(Park(kLocal, slot, kCar, 0, 0));
  // An unknown owner with an item that is no vehicle.
  ASSERT_TRUE(Park(0, 3, 30001, 0, 0));
  EXPECT_EQ(traffic_->DeployedCount, 0);
  // Another player's vehicle parks without a light and leaves the bag alone.
  ASSERT_TRUE(Park(kOther, 3, kCar, 500, 500));
  EXPECT_EQ(traffic_->DeployedCount, 1);
  EXPECT_EQ(traffic_->Vehicles[1]->DeployLight->Number, 0);
  EXPECT_EQ(w_->Player.Inventory[3].VehicleState, 0);
  // Cut short: a range error, nothing parked.
  EXPECT_FALSE(Dispatch(BodyWriter(15, 12).u8(3).u32(kOther).u16(kCart).i32(1)));
  EXPECT_EQ(traffic_->DeployedCount, 1);
  // Removed by its owner and item.
  ASSERT_TRUE(Dispatch(BodyWriter(15, 22).u32(kOther).u16(kCar)));
  EXPECT_EQ(traffic_->DeployedCount, 0);
}

TEST_F(TrafficTest, ParkedThenBoardPlacesThePlayerAndAsksToBoard) {
  TPlayer& p = w_->Player;
  p.TransportCellX = 52;
  p.TransportCellY = 41;
  ASSERT_TRUE(Park(kLocal, 4, kBoat, 1040, 820, 18));
  EXPECT_EQ(p.PosX, 1040);
  EXPECT_EQ(p.PosY, 820);
  EXPECT_EQ(p.TransportCellX, 0);
  EXPECT_EQ(hidden_, 0);  // the bag stays open
  EXPECT_EQ(w_->Sent(), Strings{B({15, 7, 4, 0x86, 0xBB})});
}

TEST_F(TrafficTest, CollectedPutsTheVehicleBackInTheBag) {
  w_->Player.Inventory[3].ItemId = kCar;
  ASSERT_TRUE(Park(kLocal, 3, kCar, 0, 0));
  ASSERT_TRUE(Dispatch(BodyWriter(15, 13).u8(3)));
  EXPECT_EQ(Text(), "Vehicle collected 2000");
  EXPECT_EQ(w_->Player.Inventory[3].VehicleState, 0);
  EXPECT_EQ(traffic_->DeployedCount, 0);
}

TEST_F(TrafficTest, TheListsOfANewMapParkVehiclesAndSeatRiders) {
  BodyWriter list(23, 102);
  for (const uint8_t index : {2, 51, 9})
    list.u8(index).u32(kOther).u16(kCar).i32(300).i32(400).u8(5);
  std::string body = list.take();
  body.resize(body.size() - 16 + 1);  // the record of index 9 cut to one byte
  // Two whole records and one byte: 33 bytes.
  ASSERT_EQ(body.size() - 2, 33u);
  traffic_->Wrecks[2].Active = 1;
  ASSERT_TRUE(w_->Connect.DispatchBody(body));
  EXPECT_EQ(traffic_->DeployedCount, 1);  // index 51 has no place
  EXPECT_EQ(traffic_->Vehicles[2]->Deployed, 1);
  EXPECT_EQ(traffic_->Vehicles[2]->BagSlot, 5);
  EXPECT_EQ(traffic_->Wrecks[2].Active, 0);

  ASSERT_TRUE(Dispatch(BodyWriter(23, 115).u32(kOther).u16(kBoat).u32(777).u16(kCar)));
  EXPECT_EQ(PlayersArray[5]->VehicleState, 2);
  EXPECT_EQ(PlayersArray[5]->VehicleItemId, kBoat);
  ASSERT_NE(RiddenVehicle(*PlayersArray[5]), nullptr);
  EXPECT_EQ(RiddenVehicle(*PlayersArray[5])->Seats, 4);
}

TEST_F(TrafficTest, NotEnoughFuelIsShownByTheDispatcher) {
  ASSERT_TRUE(Dispatch(BodyWriter(15, 23)));
  EXPECT_EQ(Text(), "Not enough fuel 2000");
}

// --- Wrecks ----------------------------------------------------------------------------

TEST_F(TrafficTest, AWreckPlaysItsLightThenShowsItsLastThirdAndReportsOnce) {
  WriteBmp("Pic/48010_B.bmp", Solid(30, 60, {255, 0, 0}));
  w_->Player.PosX = 400;
  w_->Player.PosY = 300;
  ASSERT_TRUE(Dispatch(BodyWriter(15, 15).u32(kLocal).u16(kMonsterTruck)));
  const Pv_TTrafficManage::TWreck& wreck = traffic_->Wrecks[1];
  EXPECT_EQ(wreck.PictureId, 48010);  // 48016 shows 48010's wreck
  EXPECT_NE(wreck.PictureIndex, -1);
  EXPECT_EQ(Text(), "Vehicle is damaged 2000");
  // Three frames of 70 ms, then the picture's bottom third stands.
  for (int frame = 0; frame < 5; ++frame) {
    traffic_->DrawWrecks();
    w_->Clock.Advance(80);
  }
  ASSERT_TRUE(wreck.Light->Finished);
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
  traffic_->DrawWrecks();
  // 30 x 20 at (400 - 15, 300 - 20).
  EXPECT_EQ(DrawnBox(), (TRect{385, 280, 414, 299}));
  EXPECT_EQ(w_->Sent(), Strings{B({15, 13, 0xE8, 0x03, 0, 0})});
  traffic_->DrawWrecks();
  EXPECT_EQ(w_->Sent().size(), 1u);
  // After a minute it is gone.
  w_->Clock.Advance(60001);
  traffic_->DrawWrecks();
  EXPECT_EQ(wreck.Active, 0);
}

TEST_F(TrafficTest, WreckPicturesFallBackAndSlotsAreReused) {
  WriteBmp("Pic/48005_B.bmp", Solid(30, 60, {0, 255, 0}));
  ASSERT_TRUE(Dispatch(BodyWriter(15, 15).u32(kOther).u16(kCar)));
  EXPECT_EQ(traffic_->Wrecks[1].PictureId, 48005);
  EXPECT_NE(traffic_->Wrecks[1].PictureIndex, -1);
  EXPECT_EQ(w_->Timed.Text, "");  // another player's wreck says nothing
  for (int w = 2; w <= 5; ++w)
    ASSERT_TRUE(Dispatch(BodyWriter(15, 15).u32(kOther).u16(kCar)));
  // All five lights run: a sixth shows nothing.
  ASSERT_TRUE(Dispatch(BodyWriter(15, 15).u32(kLocal).u16(kCar)));
  EXPECT_EQ(traffic_->FreeWreckSlot(), 0);
  EXPECT_EQ(w_->Timed.Text, "");
  // The third's light ends: the next takes its slot.
  traffic_->Wrecks[3].Light->Finished = true;
  ASSERT_TRUE(Dispatch(BodyWriter(15, 15).u32(kLocal).u16(kCar)));
  EXPECT_EQ(traffic_->Wrecks[3].OwnerId, kLocal);
}

TEST_F(TrafficTest, AWreckWithoutAnyPictureKeepsItsSlotUntilTheNextList) {
  ASSERT_TRUE(Dispatch(BodyWriter(15, 15).u32(kLocal).u16(kCar)));
  EXPECT_EQ(traffic_->Wrecks[1].Active, 1);
  EXPECT_EQ(traffic_->Wrecks[1].PictureIndex, -1);
  EXPECT_EQ(traffic_->FreeWreckSlot(), 2);
  ASSERT_TRUE(Dispatch(BodyWriter(23, 102)));
  EXPECT_EQ(traffic_->FreeWreckSlot(), 1);
  // A name made from the id never leaves the picture folder: an unknown id
  // is only looked up under Pic\.
  EXPECT_FALSE(Dispatch(BodyWriter(15, 15).u32(kLocal)));
}

}  // namespace traffic_test
