/*
 * Checks fishing from both ends: calls made directly on the local player, and 23/x bodies
 * dispatched as if the server had sent them. StartFishing reads the player's state, the rod slot
 * and grade, and the map cells around it, then either shows a notice or sets the fishing state and
 * sends 23/53. The fixture turns each outcome into something countable: notices in shown_,
 * requests in sent_, and rod slots released in freed_. Area reports work separately, since
 * SetFishingMap decides whether the map counts and FishingAreaTick then reports crossings.
 */
#include "player/fishing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "actors/traffic_tool.h"
#include "player/player_frame.h"
#include "tests/player/walk_fixture.h"

namespace {

// Cell bytes handed to Put: StartFishing searches for cells holding 2, while FishingAreaTick
// reports on cells holding 8.
constexpr uint8_t kWater = 2;
constexpr uint8_t kArea = 8;

// The walking world with the fishing family behind the composer; the
// player stands on cell (20, 20) with rod slot 7 of grade 3 ready, as the
// item windows leave it.
class FishingTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    // Registers the family only when no builder for 23/53 exists yet, so it is not registered
    // twice.
    if (!builders_.find(23, 53)) RegisterFishingMessages(handlers_, builders_);
    WalkLinks().ClearRodBusy = [this](uint8_t slot) { freed_.push_back(slot); };
    Stand(20, 20);
    player_->FishingRodSlot = 7;
    player_->FishingRodGrade = 3;
  }
  void TearDown() override {
    // The pet test installs a link that captures one of its local variables by reference, so the
    // links must be emptied before the next test runs.
    PlayerFrameLinks() = {};
    WalkTest::TearDown();
  }

  // Stands the player on a cell; the view is at the map's origin.
  void Stand(int32_t c, int32_t r) {
    StandOnCell(c, r);
    player_->ScreenX = player_->PosX;
    player_->ScreenY = player_->PosY;
  }
  // False when the handler refused the body.
  bool Receive(const std::string& body) {
    try {
      // The first byte picks the handler and the handler gets the rest, so {23, 121} arrives at
      // handler 23 as the one-byte body {121}.
      handlers_.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  std::vector<int> freed_;
};

TEST_F(FishingTest, EachRefusalIsToldAndSendsNothing) {
  struct Case {
    const char* what;
    std::function<void(TPlayer&)> set;
    const char* text;
  };
  const Case cases[] = {
      {"battle", [](TPlayer& p) { p.BattleState = 1; }, "Can't fish in battle 2000"},
      {"team", [](TPlayer& p) { p.TeamRole = 2; }, "Leave team before fishing 2000"},
      {"walking", [](TPlayer& p) { p.Idle = 0; }, "Stop before fishing 2000"},
      {"pet stall", [](TPlayer& p) { p.PetStallOpen = 1; }, "Close stall before fishing 2000"},
      {"on land in a vehicle", [](TPlayer& p) { p.VehicleState = 2; },
       "Exit vehicle before fishing 2000"},
      {"fishing", [](TPlayer& p) { p.Fishing = 1; }, "You're fishing 2000"},
  };
  // Water five cells to the left is within reach, so each refusal below comes from the player's
  // state and not from a lack of water.
  Put(15, 20, kWater);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    // A new player for each case keeps one case's state out of the next. LocalPlayer has to be
    // pointed at it again, because the assignment destroys the player it pointed to.
    player_ = std::make_unique<TPlayer>(0);
    LocalPlayer = player_.get();
    Stand(20, 20);
    c.set(*player_);
    player_->StartFishing();
    EXPECT_EQ(shown_, (std::vector<std::string>{c.text}));
    EXPECT_EQ(Count(23, 53), 0);
  }
}

// The block looked at runs from 7 cells before the player's cell to 6 after.
TEST_F(FishingTest, WaterSevenCellsBeforeIsFoundSevenAfterIsNot) {
  // With the player at column 20, the block covers columns 13 to 26: 20 - 7 = 13 is the first
  // column inside and 20 + 7 = 27 the first one outside.
  Put(13, 20, kWater);
  player_->StartFishing();
  EXPECT_EQ(player_->Fishing, 1);
  EXPECT_EQ(player_->Action, 46) << "the fishing pose";
  EXPECT_EQ(LastBody(23, 53), Bytes({23, 53, 7, 3}));
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(THuman::DirectionOfFrameSet(player_->FrameSet), 2) << "facing left, to the water";

  Put(13, 20, 0);
  Put(27, 20, kWater);
  player_ = std::make_unique<TPlayer>(0);
  LocalPlayer = player_.get();
  Stand(20, 20);
  player_->FishingRodSlot = 7;
  player_->FishingRodGrade = 3;
  player_->StartFishing();
  EXPECT_EQ(shown_, (std::vector<std::string>{"No fish around, can't fish here 2000"}));
  // The one request counted is from the first half of the test; the refusal adds none, yet it does
  // give up the rod.
  EXPECT_EQ(Count(23, 53), 1);
  EXPECT_EQ(player_->Fishing, 0);
  EXPECT_EQ(player_->FishingRodSlot, 0);
  EXPECT_EQ(player_->FishingRodGrade, 0);
  EXPECT_EQ(freed_, (std::vector<int>{7})) << "the rod's icon is free again";

  Put(26, 20, kWater);  // six after: inside the block
  // The refusal cleared slot and grade, and only the slot is set again here: fishing starts with
  // grade 0 too.
  player_->FishingRodSlot = 7;
  player_->StartFishing();
  EXPECT_EQ(player_->Fishing, 1);
  EXPECT_EQ(THuman::DirectionOfFrameSet(player_->FrameSet), 6) << "facing right, to the water";
}

TEST_F(FishingTest, NearTheGridEdgeTheSearchSkipsCellsOffTheGrid) {
  // From column 0 the block would begin at column -7, so the search has to pass over negative
  // indexes and still find the water at (0, 2).
  Stand(0, 0);
  Put(0, 2, kWater);
  player_->StartFishing();
  EXPECT_EQ(player_->Fishing, 1);
}

TEST_F(FishingTest, ARodUsedOnAFishingAreaCellDoesNothingAtAll) {
  player_->DrawnInWater = 1;
  Put(15, 20, kWater);
  player_->StartFishing();
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(player_->Fishing, 0);
  // Unlike the refusal for missing water, this early return keeps the rod slot, even though water
  // is within reach.
  EXPECT_EQ(player_->FishingRodSlot, 7);
}

TEST_F(FishingTest, FromAFishingBoatOnWaterTheRodGoesOutAtOnce) {
  // The water lies under the player itself. The same VehicleState of 2 is refused on land, so the
  // cell and the boat's TrafficKind make the difference.
  Put(20, 20, kWater);
  player_->VehicleState = 2;
  auto boat = std::make_unique<Pv_TTrafficTool>(0);
  boat->TrafficKind = 2;
  player_->Vehicle = std::move(boat);
  player_->StartFishing();
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(player_->Fishing, 1);
  EXPECT_EQ(LastBody(23, 53), Bytes({23, 53, 7, 3}));
}

TEST_F(FishingTest, RidingAPetPutsThePetDownFirst) {
  std::vector<int> states;
  PlayerFrameLinks().SetPetState = [&](uint8_t slot, uint8_t, uint8_t state) {
    // Packs slot and state into one number: slot 4 with state 0 gives 4 * 10 + 0 = 40. The single
    // entry also shows that the link is called just once.
    states.push_back(slot * 10 + state);
  };
  player_->RidingPet = 1;
  player_->RidePetSlot = 4;
  player_->StartFishing();
  EXPECT_EQ(states, (std::vector<int>{40}));
}

TEST_F(FishingTest, StopFishingTellsTheServerAndFreesTheRod) {
  player_->Fishing = 1;
  player_->StopFishing();
  EXPECT_EQ(Count(23, 54), 1);
  // The freed slot is 7, so the slot is read for the link before it is cleared to 0.
  EXPECT_EQ(freed_, (std::vector<int>{7}));
  EXPECT_EQ(std::tuple(player_->Fishing, player_->FishingRodSlot, player_->FishingRodGrade),
            std::tuple(0, 0, 0));
}

TEST_F(FishingTest, FishingMapsAndHouseFloorsReportTheirAreas) {
  struct Case {
    uint16_t map;
    uint8_t floor;
    uint8_t expected;
  };
  // The map number and the floor both count: 63600 qualifies on floors 2 and 7 but not on floor 1,
  // and floor 2 does not make 10001 a fishing map.
  for (const Case& c : {Case{11034, 0, 1}, Case{11911, 0, 1}, Case{10001, 0, 0}, Case{63600, 2, 1},
                        Case{63600, 7, 1}, Case{63600, 1, 0}, Case{10001, 2, 0}}) {
    player_->MapNo = c.map;
    player_->FloorKind = c.floor;
    player_->SetFishingMap();
    EXPECT_EQ(player_->FishingMap, c.expected) << c.map << " floor " << int(c.floor);
  }
}

TEST_F(FishingTest, EnteringAnAreaTellsOnceAndLeavingTellsOnce) {
  Put(20, 20, kArea);
  player_->FishingAreaTick();
  EXPECT_TRUE(sent_.empty()) << "not a fishing map";
  player_->FishingMap = 1;
  player_->FishingAreaTick();
  // The second tick on the same cell sends nothing, because InFishingArea remembers that the entry
  // was already reported.
  player_->FishingAreaTick();
  EXPECT_EQ(Count(23, 51), 1);
  EXPECT_EQ(player_->InFishingArea, 1);
  Stand(21, 20);
  player_->FishingAreaTick();
  player_->FishingAreaTick();
  EXPECT_EQ(Count(23, 52), 1);
  EXPECT_EQ(sent_.size(), 2u);

  // The server's reset: the player reports leaving, and enters afresh.
  Stand(20, 20);
  player_->FishingAreaTick();
  ASSERT_TRUE(Receive(Bytes({23, 121})));
  EXPECT_EQ(player_->InFishingArea, 0);
  EXPECT_EQ(Count(23, 52), 2);
  player_->FishingAreaTick();
  // Three entries by now: the first one, the return to (20, 20), and this tick, which reports
  // again because the reset cleared InFishingArea while the player stayed on the cell.
  EXPECT_EQ(Count(23, 51), 3);
}

TEST_F(FishingTest, TheServerStartsAndEndsFishingOfAnyPlayer) {
  TPlayers& other = AddPlayer(3, 900);
  // The id is four bytes, low byte first: 0x84 + 3 * 256 = 900, the player just added. The last
  // byte is the rod grade.
  ASSERT_TRUE(Receive(Bytes({23, 123, 0x84, 3, 0, 0, 5})));
  EXPECT_EQ(std::tuple(other.Fishing, other.FishingRodGrade, other.Action), std::tuple(1, 5, 46));
  ASSERT_TRUE(Receive(Bytes({23, 122, 0x84, 3, 0, 0})));
  EXPECT_EQ(other.Fishing, 0);
  EXPECT_TRUE(freed_.empty()) << "another player's rod is none of ours";

  // Id 5 is the local player. The message carries a grade but no slot, so slot 7 from SetUp
  // remains and is the one freed when fishing ends.
  ASSERT_TRUE(Receive(Bytes({23, 123, 5, 0, 0, 0, 4})));
  EXPECT_EQ(player_->Fishing, 1);
  EXPECT_EQ(player_->FishingRodGrade, 4);
  ASSERT_TRUE(Receive(Bytes({23, 122, 5, 0, 0, 0})));
  EXPECT_EQ(std::tuple(player_->Fishing, player_->FishingRodSlot), std::tuple(0, 0));
  EXPECT_EQ(freed_, (std::vector<int>{7}));
  EXPECT_EQ(Count(23, 54), 0) << "the server knows already";

  // Bodies cut short change nothing; an unknown id is ignored.
  EXPECT_FALSE(Receive(Bytes({23, 123, 5, 0, 0, 0})));
  EXPECT_FALSE(Receive(Bytes({23, 122, 5, 0})));
  EXPECT_EQ(player_->Fishing, 0);
  EXPECT_TRUE(Receive(Bytes({23, 123, 77, 0, 0, 0, 1})));
}

}  // namespace
