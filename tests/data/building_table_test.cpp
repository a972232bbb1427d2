/*
 * Builds building tables in memory with TableFileWriter, loads them through
 * TFBuilding::LoadFromBytes and checks the answers and the notices. The fixture loads five
 * buildings whose numbers make every cost easy to work out by hand, and most lookups run against
 * it. The remaining tests use tables of their own for the empty, damaged and overfull cases. Rows
 * are numbered from 1 in the order they were added, and 0 stands for not found.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "fixtures/table_writers.h"
#include "platform/arith_errors.h"

namespace {

using fixtures::TableFileWriter;
using fixtures::TableRecord;
using Notices = std::vector<std::string>;
namespace F = tables::building_field;

// Writing and loading have to use the same keys, so both sides take this one constant.
constexpr tables::TableKeys kKeys{0x21, 0x4242, 0x13572468, 2};

// Copies the double's eight bytes as they lie in memory, which is also how the test reads them
// back.
TableRecord& PutDouble(TableRecord& r, uint16_t offset, double value) {
  fixtures::Bytes bytes(8);
  std::memcpy(bytes.data(), &value, 8);
  return r.Raw(offset, bytes);
}

// A building costing base x level^X x F of each resource.
TableRecord& AddBuilding(TableFileWriter& w, uint16_t id, uint16_t base, double factor,
                         double exponent) {
  // The four resources start one apart, so a mix-up between them changes the result: with base 100
  // and level 2 squared they cost 400, 404, 408 and 412. The record is returned so that a caller
  // can set further fields.
  TableRecord& r = w.Add()
                       .Str(F::Name, F::NameCapacity, "Hall")
                       .U16(F::Id, id)
                       .U16(F::CostGold, base)
                       .U16(F::CostOre, uint16_t(base + 1))
                       .U16(F::CostGrain, uint16_t(base + 2))
                       .U16(F::CostPeople, uint16_t(base + 3))
                       .U16(F::Duration, 30)
                       .Str(F::Description, F::DescriptionCapacity, "plain text");
  PutDouble(r, F::CostFactor, factor);
  return PutDouble(r, F::CostExponent, exponent);
}

class BuildingTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order of adding fixes the row numbers the lookups expect: 100 is row 1, 120 row 2, 104
    // row 3. Rows 2 and 3 both require building 100, which gives the prerequisite search two hits.
    TableFileWriter w(tables::kBuildingLayout, kKeys);
    AddBuilding(w, 100, 100, 1.0, 2.0);
    AddBuilding(w, 120, 100, 1.0, 2.0).U16(F::Prereq1, 100).U8(F::Kind, 3).U8(F::Byte333, 1);
    AddBuilding(w, 104, 10, 1.0, 1.0).U8(F::Byte334, 9).U16(F::Prereq1, 100);
    PutDouble(AddBuilding(w, 7, 10, 1.0, 1.0).U16(F::LevelBase, 40000), F::LevelFactor, 1.0);
    PutDouble(AddBuilding(w, 8, 10, 1.0, 1.0).U16(F::LevelBase, 100), F::LevelFactor, 0.25);
    table_.LoadFromBytes(w.Write(), kKeys, notices_);
    // Stops a test at once if loading complained, since its later failures would only mislead.
    ASSERT_TRUE(notices_.Notices.empty());
  }

  tables::ListNoticeSink notices_;
  TFBuilding table_;
};

TEST_F(BuildingTableTest, PlainFieldsAreReadAsStored) {
  const tables::RecordView r = table_.Record(table_.IndexOf(100));
  EXPECT_EQ(r.Str(F::Name, F::NameCapacity), "Hall");
  EXPECT_EQ(r.Str(F::Description, F::DescriptionCapacity), "plain text");
  double factor = 0;
  std::memcpy(&factor, r.Data + F::CostExponent, 8);
  EXPECT_EQ(factor, 2.0);
}

TEST_F(BuildingTableTest, CostsGrowWithTheLevel) {
  struct Case {
    uint8_t kind;
    int32_t id, level;
    uint8_t mode;
    int32_t cost;
  };
  // Columns are kind, id, level, mode and cost. Kind 4 is the duration: 30 x 3^2 = 270, halved to
  // 135. Mode 2 alters it for low cases only: building 120 costs 0 at level 1 but 60 at level 2,
  // which is 30 x 2^2 halved.
  const Case cases[] = {
      {1, 100, 0, 0, 100},  // level 0: the base
      {1, 100, 1, 0, 100}, {1, 100, 2, 0, 400}, {2, 100, 2, 0, 404},
      {3, 100, 2, 0, 408}, {5, 100, 2, 0, 412}, {4, 100, 3, 0, 135},  // ceil(270 x 0.5)
      {4, 100, 3, 2, 2},  // building 100 in mode 2: always 2
      {4, 100, 0, 2, 2},   {4, 120, 1, 2, 0},   {4, 120, 2, 2, 60},  // ceil(120 x 0.5)
      {4, 120, 1, 0, 15},  {6, 100, 2, 0, 0},                        // no such kind
      {1, 999, 2, 0, 0},                                             // absent
      {1, 104, 3, 0, 30},                                            // exponent 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(table_.GetCost(c.kind, c.id, c.level, c.mode), c.cost)
        << "kind " << int(c.kind) << " id " << c.id << " level " << c.level << " mode "
        << int(c.mode);
  // The separate getters must agree with kinds 1, 2, 3, 4 and 5 in mode 0, in that order.
  EXPECT_EQ(table_.GetCost49(100, 2), 400);
  EXPECT_EQ(table_.GetCost47(100, 2), 404);
  EXPECT_EQ(table_.GetCost51(100, 2), 408);
  EXPECT_EQ(table_.GetCost55(100, 3), 135);
  EXPECT_EQ(table_.GetCost53(100, 2), 412);
}

TEST_F(BuildingTableTest, LevelValueIsCappedAndNeutralWhenAbsent) {
  // 40000 + 40000 x 1.0 x 2 = 120000 does not fit in 16 bits and is held at 65535 instead of
  // wrapping.
  EXPECT_EQ(table_.GetLevelValue(7, 2), 65535);
  EXPECT_EQ(table_.GetLevelValue(8, 3), 175);  // 100 + trunc(75)
  EXPECT_EQ(table_.GetLevelValue(8, 0), 100);
  // An absent building gives 1, not 0, so a caller that multiplies by the value is left
  // unaffected.
  EXPECT_EQ(table_.GetLevelValue(999, 3), 1);
}

TEST_F(BuildingTableTest, LookupsAndPredicates) {
  EXPECT_EQ(table_.IndexOf(120), 2);
  EXPECT_EQ(table_.IndexOf(70000), 0);
  EXPECT_EQ(table_.IndexOf(-1), 0);
  EXPECT_TRUE(table_.IsBuilding100(100));
  EXPECT_TRUE(table_.IsBuilding120(120));
  EXPECT_FALSE(table_.IsBuilding120(100));
  EXPECT_FALSE(table_.IsBuilding101(101)) << "no building 101 in the table";
  EXPECT_TRUE(table_.IsByte331Kind3(120));
  EXPECT_FALSE(table_.IsByte331Kind3(100));
  EXPECT_TRUE(table_.GetByte333(120));
  EXPECT_FALSE(table_.GetByte333(999));
  EXPECT_EQ(table_.GetByte334(104), 9);
  EXPECT_EQ(table_.GetByte334(999), 0);
  EXPECT_FLOAT_EQ(table_.GetRate(104), 0.01F);
  EXPECT_EQ(table_.GetRate(100), 0);
  // The second argument is the row where the search starts, that row included: from 0 it finds row
  // 2, from 3 row 3 itself, from 4 nothing. To go on after a hit, a caller has to pass the hit
  // plus one.
  EXPECT_EQ(table_.FindByWord35(100, 0), 2);
  EXPECT_EQ(table_.FindByWord35(100, 3), 3);
  EXPECT_EQ(table_.FindByWord35(100, 4), 0);
  EXPECT_EQ(table_.FindByWord35(555, 1), 0);
  for (int32_t v : {0, 98, 99})
    EXPECT_TRUE(TFBuilding::IsBuildingType0Or98(v));
  EXPECT_FALSE(TFBuilding::IsBuildingType0Or98(97));
}

TEST(BuildingTable, RateOfAnAbsentBuildingIsZero) {
  TFBuilding empty;
  EXPECT_EQ(empty.GetRate(104), 0);
  EXPECT_EQ(empty.GetLevelValue(104, 1), 1);
}

TEST(BuildingTable, AddBonus) {
  EXPECT_EQ(TFBuilding::AddBonus(0, 100, 100), 0);
  // Each point of the second argument adds 3 percent: 10 x 10 x 0.03 = 3. Halves round to the even
  // neighbour, so 1.5 and 4.5 become 2 and 4.
  EXPECT_EQ(TFBuilding::AddBonus(10, 10, 0), 13);
  EXPECT_EQ(TFBuilding::AddBonus(10, 5, 0), 12) << "1.5 goes to the even 2";
  EXPECT_EQ(TFBuilding::AddBonus(10, 15, 0), 14) << "4.5 goes to the even 4";
  EXPECT_EQ(TFBuilding::AddBonus(1, 0, 100), 3);
  // A sum past the 32-bit range raises an error and does not wrap to a negative number.
  EXPECT_THROW(TFBuilding::AddBonus(INT32_MAX, 10, 0), EIntOverflow);
}

TEST(BuildingTable, FailuresShowTheirTexts) {
  TableFileWriter wrongVersion(tables::kBuildingLayout, kKeys);
  AddBuilding(wrongVersion, 100, 1, 1, 1);
  wrongVersion.SetVersion(1);
  TableFileWriter duplicate(tables::kBuildingLayout, kKeys);
  AddBuilding(duplicate, 100, 1, 1, 1);
  AddBuilding(duplicate, 100, 1, 1, 1);
  struct Case {
    const char* what;
    fixtures::Bytes bytes;
    Notices notices;
    uint16_t indexOf100;
  };
  // An empty or outdated file leaves no building to find. A duplicate keeps the first row, and the
  // 2 in its notice is the position of the second record, not the building id 100.
  const Case cases[] = {
      {"empty", {}, {"Range check error<Eror Building.Dat>"}, 0},
      {"wrong version",
       wrongVersion.Write(),
       {"Building.Dat outdated, please update<Eror Building.Dat>"},
       0},
      {"duplicate", duplicate.Write(), {"Failed to read Building.Dat, dupe in ID 2Fix this!"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tables::ListNoticeSink notices;
    TFBuilding table;
    table.LoadFromBytes(c.bytes, kKeys, notices);
    EXPECT_EQ(notices.Notices, c.notices);
    EXPECT_EQ(table.IndexOf(100), c.indexOf100);
  }
}

TEST(BuildingTable, FileBeyondCapacityKeepsTheFirst100) {
  TableFileWriter w(tables::kBuildingLayout, kKeys);
  // Ids equal row numbers here, so finding 100 at row 100 shows that the table is filled to its
  // limit, and only record 101 is lost.
  for (uint16_t id = 1; id <= 101; ++id)
    AddBuilding(w, id, 1, 1, 1);
  tables::ListNoticeSink notices;
  TFBuilding table;
  table.LoadFromBytes(w.Write(), kKeys, notices);
  EXPECT_EQ(notices.Notices, Notices{"Range check error<Eror Building.Dat>"});
  EXPECT_EQ(table.IndexOf(100), 100);
  EXPECT_EQ(table.IndexOf(101), 0);
}

}  // namespace
