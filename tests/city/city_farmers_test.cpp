// The own city's farmers (one for each group of farms that roads join) and
// its two flying units circling the air bases.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/rules/battle_grid.h"
#include "features/city/model/air_manage.h"
#include "features/city/model/farmer_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "tests/city/city_fixture.h"

namespace {

using citytest::CityRecord;
using Recs = std::vector<std::pair<uint8_t, TStructRec>>;

class CityFarmers : public ::testing::Test, public citytest::CityFixture {
 protected:
  CityFarmers() {
    platform::SetClock(&clock_);
    platform::SetRng(&rng_);
    FarmerManage = &farmers_;
    AirManage = &air_;
    // The air base's second picture.
    swm_.Numbers.push_back("1381");
    TSceElement& t = *swm_.Templates[swm_.Numbers.size() - 1];
    t.FootprintW = t.FootprintH = 1;
  }
  ~CityFarmers() override {
    AirManage = nullptr;
    FarmerManage = nullptr;
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
  }
  void City(const Recs& recs) {
    Recv(citytest::Layout(citytest::kOwnId, recs));
    session_.ClearSent();
  }
  // Road cells along x on row y, in road slot 1.
  void Road(int32_t x0, int32_t x1, int32_t y) {
    for (int32_t x = x0; x <= x1; ++x)
      ASSERT_TRUE(Grid().SetCellValue({x, y}, 101));
  }
  int32_t ObjectOf(int32_t slot) const { return city_.ObjectOfSlot(slot); }
  // The farms of the farmers in use, by farmer.
  std::vector<int32_t> FarmsWorked() const {
    std::vector<int32_t> farms;
    for (int32_t i = 1; i <= TFarmerManage::kFarmers; ++i)
      if (farmers_.Farmer(i)->InUse) farms.push_back(farmers_.Farmer(i)->Farm);
    return farms;
  }
  int32_t FieldOf(int32_t slot) const { return farmers_.FieldOfFarm(ObjectOf(slot)); }

  platform::SteppedClock clock_;
  platform::ScriptedRng rng_{{0}};
  TFarmerManage farmers_;
  TAirManage air_;
};

// Two 2 x 2 farms on row 40, four cells apart.
const Recs kTwoFarms = {{1, CityRecord(140, 30, 40)}, {2, CityRecord(140, 36, 40)}};

TEST_F(CityFarmers, EveryGroupOfFarmsThatRoadsJoinGetsOneFarmer) {
  City(kTwoFarms);
  EXPECT_EQ(farmers_.FarmerCount, 2);
  EXPECT_EQ(FarmsWorked(), (std::vector<int32_t>{ObjectOf(1), ObjectOf(2)}));
  EXPECT_EQ(farmers_.Farmer(1)->Field, FieldOf(1));
  // Each farmer stands on its farm's field.
  const TPoint at = farmers_.FieldPos(FieldOf(2));
  EXPECT_EQ(farmers_.Farmer(2)->PosX, at.X);
  EXPECT_EQ(farmers_.Farmer(2)->DestY, at.Y);

  // A road between them makes one group: one farmer.
  Road(32, 35, 40);
  farmers_.RebuildAll();
  EXPECT_EQ(farmers_.FarmerCount, 1);
  EXPECT_EQ(FarmsWorked(), (std::vector<int32_t>{ObjectOf(1)}));
  EXPECT_NE(FieldOf(2), 0) << "the second farm still offers its field";

  // A farm placed by the server (92/2) beyond the road's end has a farmer
  // of its own; removed, it takes the farmer with it.
  Recv(nettest::B({2, 3}) + citytest::RecBytes(CityRecord(140, 44, 44)));
  EXPECT_EQ(farmers_.FarmerCount, 2);
  const int32_t third = ObjectOf(3);
  ASSERT_NE(third, 0);
  EXPECT_NE(farmers_.FieldOfFarm(third), 0);
  Recv(nettest::B({9, 3, 140, 0}));
  EXPECT_EQ(farmers_.FieldOfFarm(third), 0);
  EXPECT_EQ(farmers_.FarmerCount, 1);
}

TEST_F(CityFarmers, FarmsUnderConstructionAreLeftOutAndFifteenFieldsAreAll) {
  City({{1, CityRecord(140, 30, 40, 2)}, {2, CityRecord(140, 36, 40)}});
  // It offers no field but still forms a group, whose farmer is never
  // placed on a field.
  EXPECT_EQ(FieldOf(1), 0) << "under construction";
  EXPECT_EQ(FarmsWorked(), (std::vector<int32_t>{ObjectOf(1), ObjectOf(2)}));
  EXPECT_EQ(farmers_.Farmer(1)->Field, 0);

  // Sixteen farms, none joined: all sixteen are grouped, fifteen get fields,
  // and the farmer of the last one has none to stand on.
  Recs farms;
  for (uint8_t i = 0; i < 16; ++i)
    farms.push_back(
        {uint8_t(i + 1), CityRecord(140, uint8_t(24 + 3 * (i % 8)), uint8_t(i < 8 ? 36 : 42))});
  City(farms);
  for (int32_t slot = 1; slot <= 16; ++slot)
    ASSERT_EQ(Grid().Building(slot)->Kind, 140) << slot;

  EXPECT_EQ(farmers_.FreeField(), 0);
  EXPECT_EQ(FieldOf(16), 0);
  // The last farmer keeps its farm across a regrouping, uncounted.
  EXPECT_EQ(farmers_.FarmerCount, 15);
  const TFarmer& last = *farmers_.Farmer(16);
  EXPECT_EQ(last.Farm, ObjectOf(16));
  EXPECT_EQ(last.Field, 0);
  farmers_.Update();
  EXPECT_EQ(last.Field, 0) << "it stays where it was spawned";
  EXPECT_EQ(last.Started, 1);
}

TEST_F(CityFarmers, AFarmerRestsWhereNoneRestsAndForThirtySeconds) {
  City(kTwoFarms);
  TFarmer& f = *farmers_.Farmer(1);
  // Arrived on its field: a draw of 0 (below 20) lets it rest.
  rng_.Set({0});
  farmers_.UpdateFarmer(f);
  ASSERT_EQ(f.Resting, 1);
  EXPECT_EQ(farmers_.Fields[size_t(FieldOf(1))].Busy, 1);

  // Another farmer that comes onto that field finds it busy and walks on.
  TFarmer& g = *farmers_.Farmer(2);
  g.Farm = uint8_t(ObjectOf(1));
  g.Field = FieldOf(1);
  g.Started = 1;
  g.PosX = g.DestX;
  g.PosY = g.DestY;
  farmers_.UpdateFarmer(g);
  EXPECT_EQ(g.Resting, 0);

  // The rest ends at the first drawing after 30 s.
  f.Idle = 1;
  clock_.Advance(29'999);
  farmers_.DrawFarmer(1);
  EXPECT_EQ(f.Resting, 1);
  clock_.Advance(1);
  farmers_.DrawFarmer(1);
  EXPECT_EQ(f.Resting, 0);
  EXPECT_EQ(farmers_.Fields[size_t(FieldOf(1))].Busy, 0);
}

TEST_F(CityFarmers, TheWayBackIsDeclinedOnceThenTaken) {
  // Farm 2 lies beside farm 1's anchor, in direction 1.
  City({{1, CityRecord(140, 30, 40)}, {2, CityRecord(140, 28, 40)}});
  TFarmer& f = *farmers_.Farmer(1);
  ASSERT_EQ(f.Farm, ObjectOf(1));
  f.PrevField = FieldOf(2);
  f.Hesitated = 0;
  // Only the first direction is looked at.
  rng_.Set({0, 99, 99, 99});
  farmers_.NextStep(f);
  EXPECT_EQ(f.Field, FieldOf(1));
  EXPECT_EQ(f.Hesitated, 1);
  rng_.Set({0, 99, 99, 99});
  farmers_.NextStep(f);
  EXPECT_EQ(f.Field, FieldOf(2));
  EXPECT_EQ(f.Farm, ObjectOf(2));
  EXPECT_EQ(f.PrevField, FieldOf(1));
  EXPECT_EQ(f.ComeFrom, 4);
  EXPECT_EQ(f.Hesitated, 0);
  const TPoint at = farmers_.FieldPos(FieldOf(2));
  EXPECT_EQ(TPoint(f.DestX, f.DestY), at);
}

TEST_F(CityFarmers, TheFarmerOfAFarmThatChangedKindIsReset) {
  City(kTwoFarms);
  TFarmer& f = *farmers_.Farmer(1);
  farmers_.UpdateFarmer(f);
  Grid().Building(1)->Kind = 101;
  farmers_.DrawFarmer(1);
  EXPECT_EQ(f.Farm, 0);
  EXPECT_EQ(f.PosX, -2000);
  EXPECT_EQ(f.Speed, 0.05);
}

// The air bases of a city: the first two are kept.
const Recs kBases = {
    {1, CityRecord(138, 30, 40)}, {2, CityRecord(138, 34, 40)}, {3, CityRecord(138, 38, 40)}};

TEST_F(CityFarmers, TwoFlyingUnitsComeThreeAndAHalfSecondsApartAfterARestart) {
  City(kBases);
  EXPECT_EQ(air_.Bases, (std::array<int32_t, 3>{0, 1, 2})) << "a third base is dropped";
  FrameTime = 10'000;
  air_.Update();
  EXPECT_EQ(air_.Unit(1)->StartTime, 13'500);
  EXPECT_EQ(air_.Unit(2)->StartTime, 17'000);
  int32_t y = 0;
  bool inAir = false;
  for (const auto& [at, shown1, shown2] :
       std::vector<std::tuple<uint32_t, bool, bool>>{{13'499, false, false},
                                                     {13'500, true, false},
                                                     {16'999, true, false},
                                                     {17'000, true, true}}) {
    FrameTime = at;
    air_.Update();
    EXPECT_EQ(air_.UnitShown(1, y, inAir), shown1) << at;
    EXPECT_EQ(air_.UnitShown(2, y, inAir), shown2) << at;
  }
  // A removed base is given up; the unit waits for the next restart.
  const int32_t base = air_.Unit(1)->Base;
  Recv(nettest::B({9, base, 138, 0}));
  EXPECT_EQ(air_.Bases[size_t(base)], 0);
  air_.Update();
  EXPECT_FALSE(air_.UnitShown(1, y, inAir));
}

TEST_F(CityFarmers, WithoutAnAirBaseNoUnitAppears) {
  City(kTwoFarms);
  FrameTime = 100'000;
  air_.Update();
  FrameTime = 200'000;
  air_.Update();
  int32_t y = 0;
  bool inAir = false;
  EXPECT_FALSE(air_.UnitShown(1, y, inAir));
  EXPECT_FALSE(air_.UnitShown(2, y, inAir));
}

TEST_F(CityFarmers, ACircuitIsEightLegsOfThreeStepsInTheBaseTablesOrder) {
  struct Case {
    uint8_t Variant;
    std::vector<uint8_t> Headings;
  };
  for (const Case& c : {Case{0, {8, 7, 6, 5, 4, 3, 2, 1}}, Case{1, {2, 3, 4, 5, 6, 7, 8, 1}}}) {
    TStructRec base = CityRecord(138, 30, 40);
    base.Variant = c.Variant;
    City({{5, base}});
    TAirHum& u = *air_.Unit(1);
    u.Base = 5;
    u.Circling = 0;
    air_.NextLeg(u);
    ASSERT_EQ(u.Circling, 1);
    const TPoint start = u.Cell;
    EXPECT_EQ(TPoint(u.DestX, u.DestY), TAirManage::BasePoint(5));
    std::vector<uint8_t> headings;
    int32_t steps = 0;
    while (u.Circling == 1 && steps < 100) {
      const TPoint from = u.Cell;
      air_.NextLeg(u);
      if (u.Circling == 0) break;
      ++steps;
      const TBattleCell next = BattleOneStep(from.X, from.Y, u.Heading);
      EXPECT_EQ(u.Cell, TPoint(next.X, next.Y));
      if (headings.empty() || headings.back() != u.Heading || steps % 3 == 1)
        headings.push_back(u.Heading);
    }
    EXPECT_EQ(steps, 24) << int(c.Variant);
    EXPECT_EQ(headings, c.Headings) << int(c.Variant);
    // Back to the start of a new circuit over the base.
    air_.NextLeg(u);
    EXPECT_EQ(u.Cell, start);
  }
}

}  // namespace
