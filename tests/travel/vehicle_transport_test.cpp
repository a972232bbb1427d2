// The vehicle transport window: the destinations by kind, the fuel check,
// the submarine's sea rule, the departure light and the arrival's restart.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <tuple>
#include <vector>

#include "gui/lists/select_text.h"
#include "tests/travel/vehicle_fixture.h"

namespace vehicle_test {
namespace {

// The tank holds 1,800 times a whole factor: level 2 gives 3 and level 10 gives 20. Rounding after
// the multiplication instead could leave a capacity that is no multiple of 1,800.
TEST(VehicleFuel, CapacityRoundsTheLevelPowerUpFirst) {
  const std::vector<std::tuple<uint8_t, int64_t>> cases = {
      {0, 0}, {1, 1'800}, {2, 5'400}, {10, 36'000}, {255, 1'800 * 1'345}};
  for (const auto& [level, capacity] : cases)
    EXPECT_EQ(transport::FuelCapacity(level), capacity) << int(level);
}

// A choice weighs capacity - used + added against 500 and must exceed it. The rocket with 36,000
// used and 501 added leaves on an empty tank: 0 + 501.
TEST_F(VehicleTest, AJourneyNeedsMoreThan500OfFuel) {
  struct Case {
    uint16_t Vehicle;
    uint32_t Used;
    uint16_t Added;
    bool Leaves;
  };
  const std::vector<Case> cases = {
      {kLandingCraft, 1'300, 0, false},                                // exactly 500 left
      {kLandingCraft, 1'299, 0, true},                                 // 501
      {kRocket, 35'500, 0, false},                                     // level 10 holds 36,000
      {kRocket, 35'499, 0, true},       {kRocket, 36'000, 501, true},  // what was added counts
  };
  for (const Case& c : cases) {
    Drive(c.Vehicle, c.Used, c.Added);
    player_.TransportLightOn = 0;
    texts_.clear();
    // The kind comes from the same item that is ridden, as a choice for another kind is ignored
    // and would reach no fuel check.
    transmi_->OpenForKind(ItemTable->GetKind48013(c.Vehicle));
    ASSERT_TRUE(transmi_->Visible);
    transmi_->ChooseDestination(2);
    EXPECT_EQ(transmi_->Destination, 3);
    EXPECT_EQ(player_.TransportLightOn, c.Leaves ? 1 : 0) << c.Used;
    EXPECT_EQ(texts_, c.Leaves ? Texts{} : (Texts{{"Not enough fuel", 2000}})) << c.Used;
    // Refused or not, the window closes.
    EXPECT_FALSE(transmi_->Visible);
  }
}

// Capacity is 0 at level 0, so with nothing used the sum is 0 + added: 500 stays, 501 leaves.
TEST_F(VehicleTest, AVehicleOfLevelZeroRunsOnlyOnWhatWasAdded) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, kLandingCraft).U8(f::Rank, 0);
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> levelZero = LoadItems(w, notices);
  ItemTable = levelZero.get();
  for (const auto& [added, leaves] :
       std::vector<std::pair<uint16_t, bool>>{{500, false}, {501, true}}) {
    Drive(kLandingCraft, 0, added);
    player_.TransportLightOn = 0;
    transmi_->OpenForKind(1);
    transmi_->ChooseDestination(0);
    EXPECT_EQ(player_.TransportLightOn, leaves ? 1 : 0) << added;
  }
  // levelZero dies at the end of this body, before TearDown destroys the windows, so the global
  // must point back to the fixture's table by then.
  ItemTable = items_.get();
}

TEST_F(VehicleTest, TheSubmarineEmergesOnlyFromUnderTheSea) {
  // (scene, line, leaves): line 0 "Emerge", line 1 "Seabed".
  const std::vector<std::tuple<uint16_t, int32_t, bool>> cases = {
      {kSea, 0, true}, {kSea, 1, false}, {kLand, 0, false}, {kLand, 1, true}};
  for (const auto& [scene, line, leaves] : cases) {
    Drive(kSubmarine);
    player_.SceneNumber = scene;
    player_.TransportLightOn = 0;
    transmi_->OpenForKind(2);
    transmi_->ChooseDestination(line);
    EXPECT_EQ(player_.TransportLightOn, leaves ? 1 : 0) << scene << " " << line;
    // The refused direction leaves the window open.
    EXPECT_EQ(transmi_->Visible, !leaves) << scene << " " << line;
    transmi_->Hide();
  }
  EXPECT_TRUE(texts_.empty());
}

TEST_F(VehicleTest, TheListFollowsTheKindAndAChoiceNeedsThatKindRidden) {
  for (const uint8_t kind : {0, 4}) {
    transmi_->OpenForKind(kind);
    EXPECT_FALSE(transmi_->Visible) << int(kind);
  }
  transmi_->OpenForKind(1);
  ASSERT_EQ(transmi_->DestinationList->Count(), 12);
  std::string line;
  ASSERT_TRUE(transmi_->DestinationList->GetLine(6, line));
  EXPECT_EQ(line, "\xB4\xCB\xAA\x4C(10123)");  // the forest, in Big5
  transmi_->OpenForKind(3);
  EXPECT_EQ(transmi_->DestinationList->Count(), 3);
  // The window lists the rocket's places while the player rides the
  // landing craft: a choice does nothing.
  Drive(kLandingCraft);
  transmi_->Arrived = true;
  transmi_->ChooseDestination(0);
  EXPECT_EQ(transmi_->Destination, 0);
  EXPECT_TRUE(transmi_->Arrived);
  EXPECT_TRUE(transmi_->Visible);
  EXPECT_EQ(player_.TransportLightOn, 0);
}

TEST_F(VehicleTest, AJourneyClearsArrivalAndHidesTheMainPanel) {
  bool panelHidden = false;
  TransmiLinks().HideMainPanel = [&] { panelHidden = true; };
  Drive(kRocket);
  transmi_->OpenForKind(3);
  transmi_->Arrived = true;
  transmi_->DestinationList->OnItemSelect(1);
  EXPECT_EQ(transmi_->Destination, 2);
  EXPECT_FALSE(transmi_->Arrived);
  EXPECT_TRUE(panelHidden);
  EXPECT_EQ(player_.TransportLightOn, 1);
}

TEST_F(VehicleTest, TheKindPictureIsDrawnForTheSubmarineAndTheRocketOnly) {
  // Kind is set directly, so no vehicle or opening is needed. The buffer is cleared per call, or
  // the colour left by the kind 3 paint would still be there for kind 1.
  const auto badgeAt = [this](uint8_t kind) {
    transmi_->Kind = kind;
    transmi_->Visible = true;
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    transmi_->Paint();
    const TPoint o = transmi_->AbsolutePos();
    return FrameBuffer[size_t(o.Y + 11 + 30) * 800 + size_t(o.X + 57 + 40)];
  };
  EXPECT_EQ(badgeAt(2), P565(30, 70, 140));
  EXPECT_EQ(badgeAt(3), P565(140, 60, 30));
  EXPECT_NE(badgeAt(1), P565(30, 70, 140));
  EXPECT_NE(badgeAt(1), P565(140, 60, 30));
}

// The kind listed by the window is compared with the kind ridden, 3 for the rocket. It takes a
// mismatch with the light on to set Arrived and move TransportDue from 0 to 1.
TEST_F(VehicleTest, AnArrivalRestartsTheLightOfAVehicleOfAnotherKind) {
  Drive(kRocket);
  transmi_->Kind = 3;
  player_.TransportLightOn = 1;
  player_.TransportDue = 0;
  transport::RestartTravelEffects();
  EXPECT_FALSE(transmi_->Arrived);  // the same kind: the light runs on
  EXPECT_EQ(player_.TransportDue, 0);
  transmi_->Kind = 1;
  transport::RestartTravelEffects();
  EXPECT_TRUE(transmi_->Arrived);
  EXPECT_EQ(player_.TransportDue, 1);
  // Without a running light nothing starts.
  player_.TransportLightOn = 0;
  // Kind is still 1, a mismatch, so the light being off is the sole reason that Arrived stays
  // false.
  transmi_->Arrived = false;
  transport::RestartTravelEffects();
  EXPECT_FALSE(transmi_->Arrived);
  EXPECT_EQ(player_.TransportLightOn, 0);
}

}  // namespace
}  // namespace vehicle_test
