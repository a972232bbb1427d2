// The whole city from 92/1 and the buildings that single messages add,
// change, move and remove.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/field_codec.h"
#include "tests/city/city_fixture.h"

namespace {

using citytest::CityFixture;
using citytest::CityRecord;
using citytest::kOwnId;
using citytest::Layout;
using nettest::B;

class CityLayout : public ::testing::Test, public CityFixture {};

TEST_F(CityLayout, OwnLayoutPlacesEveryRecordAndReportsItsBrokenUnits) {
  Recv(Layout(kOwnId, {{5, CityRecord(100, 25, 40)},
                       {2, CityRecord(137, 30, 40, 7)},
                       {9, CityRecord(142, 32, 40, 9)},
                       {4, CityRecord(101, 34, 40)}}));
  EXPECT_EQ(city_.OwnerId, int32_t(kOwnId));
  EXPECT_EQ(city_.ObjectCount, 4);
  EXPECT_EQ(Grid().BuildingCount, 4);
  // Objects are handed out from the lowest free one, whatever the slot.
  EXPECT_EQ(city_.ObjectOfSlot(5), 1);
  EXPECT_EQ(city_.ObjectOfSlot(2), 2);
  EXPECT_EQ(city_.ObjectOfSlot(9), 3);
  EXPECT_EQ(city_.Object(1)->Kind, 100);
  EXPECT_EQ(city_.Object(1)->FootWidth, 2);
  EXPECT_EQ(city_.Object(1)->FootDepth, 3);
  // The fort's footprint holds its slot.
  EXPECT_EQ(Grid().OccupantAt({26, 38}), 5);
  EXPECT_TRUE(city_.FortBuilt);
  EXPECT_EQ(city_.Shared->Kind, 98) << "the shared building is placed after the layout";
  // One 92/33 with the two units shown as their bases, in list order.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({92, 33, 2, 2, 9})}));
}

TEST_F(CityLayout, AForeignLayoutOrOneWithoutBrokenUnitsSendsNothing) {
  Recv(Layout(kOwnId + 1, {{2, CityRecord(137, 30, 40, 7)}}));
  Recv(Layout(kOwnId, {{2, CityRecord(137, 30, 40, 1)}, {3, CityRecord(101, 32, 40, 7)}}));
  EXPECT_TRUE(Sent().empty());
  // Count 0 leaves an empty city and still places the shared building.
  Recv(Layout(kOwnId, {}));
  EXPECT_EQ(city_.ObjectCount, 0);
  EXPECT_EQ(Grid().BuildingCount, 0);
  EXPECT_EQ(city_.Shared->Kind, 98);
  EXPECT_FALSE(city_.Shared->Shown()) << "no fort, no shared building";
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CityLayout, ATruncatedLayoutKeepsTheEntriesReadAndStopsThere) {
  std::string body =
      Layout(kOwnId, {{1, CityRecord(101, 25, 40)}, {2, CityRecord(137, 30, 40, 7)}}, 3);
  body += std::string(1, char(3)) + "\x01\x02";  // entry 3 ends inside its record
  EXPECT_THROW(Recv(body), net::RangeError);
  EXPECT_EQ(city_.ObjectCount, 2);
  EXPECT_EQ(Grid().BuildingCount, 2);
  // The steps after the loop did not run: no report, no shared building.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(city_.Shared->Kind, 0);
  // Too short for owner and count: an empty city.
  EXPECT_THROW(Recv(B({1, 1, 2})), net::RangeError);
  EXPECT_EQ(city_.ObjectCount, 0);
  EXPECT_EQ(city_.OwnerId, 0);
}

TEST_F(CityLayout, BadSlotsAndUnknownKindsCreateNoObject) {
  Recv(Layout(kOwnId, {{0, CityRecord(101, 25, 40)},
                       {101, CityRecord(101, 27, 40)},
                       {3, CityRecord(555, 29, 40)}}));
  EXPECT_EQ(city_.ObjectCount, 0);
  EXPECT_EQ(Grid().BuildingCount, 0);
}

TEST_F(CityLayout, TaskStateChangesOnlyTheSlotOfThatKind) {
  Recv(Layout(kOwnId, {{3, CityRecord(109, 30, 40, 2, 2, 40)}}));
  EXPECT_FALSE(city_.TaxFlag);
  // Another kind: nothing changes, nothing is said.
  Recv(B({6, 3, 101, 0, 1, 90, 0, 5, 1}));
  EXPECT_EQ(Grid().Building(3)->State, 2);
  EXPECT_TRUE(Shown.empty());
  // Construction ends; level 0 keeps the level; the announcement.
  Recv(B({6, 3, 109, 0, 1, 90, 0, 0, 1}));
  EXPECT_EQ(Grid().Building(3)->State, 1);
  EXPECT_EQ(Grid().Building(3)->Hp, 90);
  EXPECT_EQ(Grid().Building(3)->Level, 2);
  EXPECT_TRUE(city_.TaxFlag);
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Text,
            "\xA4\x77\xA4\xA4\xA4\xEE\xAD\xD7\xB4\x5F"
            "TaxHall");
  EXPECT_EQ(Shown[0].Ms, 2000);
  // The view flag makes the building messages wait.
  city_.ViewMode = true;
  Recv(B({6, 3, 109, 0, 5, 10, 0, 0, 0}));
  EXPECT_EQ(Grid().Building(3)->State, 1);
}

TEST_F(CityLayout, RemovalLeavesARuinButAFarmLeavesNone) {
  Recv(Layout(
      kOwnId,
      {{1, CityRecord(101, 25, 40)}, {2, CityRecord(140, 30, 40)}, {3, CityRecord(100, 34, 40)}}));
  Recv(B({9, 1, 101, 0}));
  Recv(B({9, 2, 140, 0}));
  Recv(B({9, 3, 100, 0}));
  EXPECT_EQ(city_.ObjectCount, 0);
  EXPECT_EQ(Grid().BuildingCount, 0);
  EXPECT_FALSE(city_.FortBuilt);
  EXPECT_EQ(city_.Ruins[1].Active, 1);
  EXPECT_EQ(city_.Ruins[1].CellX, 25);
  EXPECT_EQ(city_.Ruins[2].Active, 1);
  EXPECT_EQ(city_.Ruins[2].CellX, 34);
  EXPECT_EQ(city_.Ruins[3].Active, 0);
  // With all 50 marks taken a further ruin is dropped.
  for (int32_t i = 1; i <= TStructManage::kRuins; ++i)
    city_.Ruins[size_t(i)].Active = 1;
  Recv(B({2, 4}) + citytest::RecBytes(CityRecord(101, 25, 40)));
  Recv(B({9, 4, 101, 0}));
  EXPECT_EQ(Grid().BuildingCount, 0);
}

TEST_F(CityLayout, RemovingManyFreesTheirTasks) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 25, 40, 2)}, {2, CityRecord(105, 30, 40, 2)}}));
  Recv(B({3, 2, 1, 101, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 105, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  Recv(B({16, 2, 1, 200, 1, 7}));
  EXPECT_EQ(city_.Tasks[1].Kind, 0);
  EXPECT_EQ(city_.Tasks[2].Kind, 105);
  EXPECT_EQ(Grid().BuildingCount, 1);
  // The removal's road slot 7 is taken away and the pieces chosen again.
  EXPECT_EQ(roads_.WalkersRestart, 1);
}

TEST_F(CityLayout, MovesStocksAndWordsGoToTheRightSlot) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 25, 40)}, {2, CityRecord(137, 30, 40)}}));
  Recv(B({37, 1, 27, 42}));
  EXPECT_EQ(Grid().Building(1)->X, 27);
  EXPECT_EQ(Grid().Building(1)->Y, 42);
  EXPECT_EQ(Grid().OccupantAt({27, 42}), 1);
  EXPECT_EQ(Grid().OccupantAt({25, 40}), 0);
  Recv(B({55, 0x59, 0x1B, 0, 0, 1, 44, 1, 0, 0}));  // own id 7001, 300
  EXPECT_EQ(Grid().Building(1)->Stock, 300.0f);
  Recv(B({55, 1, 0, 0, 0, 1, 9, 0, 0, 0}));  // another owner
  EXPECT_EQ(Grid().Building(1)->Stock, 300.0f);
  Recv(B({71, 2, 137, 0, 77, 0}));
  Recv(B({71, 2, 101, 0, 88, 0}));  // the kind does not match
  EXPECT_EQ(Grid().Building(2)->AuxWord, 77);
  Recv(B({18, 2, 137, 0, 6}));
  EXPECT_EQ(Grid().Building(2)->PictureParam, 6);
  Recv(B({34, 2, 4}));
  EXPECT_EQ(Grid().Building(2)->State, 4);
}

TEST_F(CityLayout, ClearCityEmptiesStateAndGrid) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 25, 40)}}));
  city_.Gold = 5;
  Recv(B({200}));
  EXPECT_EQ(city_.ObjectCount, 0);
  EXPECT_EQ(city_.OwnerId, 0);
  EXPECT_EQ(city_.Gold, 0);
  EXPECT_EQ(Grid().BuildingCount, 0);
}

}  // namespace
