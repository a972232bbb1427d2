// The pieces of a battle scene beside its grid: the view layout chosen from
// the laid-out cells, the ground objects of a scene record, the weather's
// scene record, and the event battle entry that gives a field its music.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/flow/battle_scene_setup.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/battle_grid.h"
#include "data/fight_scene_tables.h"
#include "data/table_file.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/wem_writers.h"
#include "sound/archive.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "world/ground_obj.h"

namespace {

// The corner cells of the three layouts: top, left, bottom, right.
const std::vector<TBattleCell> kLayout1 = {{5, 4}, {2, 10}, {6, 18}, {9, 12}};
const std::vector<TBattleCell> kLayout2 = {{6, 9}, {3, 15}, {7, 23}, {10, 17}};
const std::vector<TBattleCell> kLayout3 = {{8, 13}, {5, 19}, {9, 27}, {12, 21}};

TEST(FieldLayout, MiddleLayoutFirstThenNearFarAndTheSideModeRule) {
  struct Case {
    const char* name;
    std::vector<std::vector<TBattleCell>> open;  // cells made battle area
    uint8_t sideMode;
    std::optional<std::pair<int32_t, int32_t>> farGround;  // none: no ground
    uint8_t viewKind;                                      // from a start of 9
  };
  // The top corner of layout 2 with its up-left neighbour open as well.
  const std::vector<TBattleCell> spoiled = {BattleOneStep(6, 9, GridLT)};
  const std::vector<Case> cases = {
      {"layout 2", {kLayout2}, 0, std::nullopt, 2},
      {"layouts 1 and 2: the middle one", {kLayout1, kLayout2}, 0, std::nullopt, 2},
      {"layout 1", {kLayout1}, 0, std::nullopt, 1},
      {"layout 3", {kLayout3}, 0, std::nullopt, 3},
      {"a corner not at the edge", {kLayout2, spoiled}, 0, std::nullopt, 9},
      {"three corners", {{{6, 9}, {3, 15}, {7, 23}}}, 0, std::nullopt, 9},
      {"none, side mode, no ground", {}, 1, std::nullopt, 2},
      {"none, side mode, wide ground", {}, 1, std::pair{1664, 640}, 2},
      {"none, side mode, still ground", {}, 1, std::pair{832, 640}, 9},
      {"none, no side mode", {}, 0, std::pair{1664, 640}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Pv_TBattleGround> ground;
    if (c.farGround) {
      ground.emplace(nullptr);
      ground->FFarWidth = c.farGround->first;
      ground->FFarHeight = c.farGround->second;
      BattleGround = &*ground;
    }
    fixtures::FightFieldBuilder b;
    TFightField& field = b.SideMode(c.sideMode).Open();
    for (const auto& cells : c.open)
      for (const TBattleCell& cell : cells)
        field.CellAt(cell.X, cell.Y)->Kind = 1;
    field.ViewKind = 9;
    field.ChooseFieldLayout();
    EXPECT_EQ(field.ViewKind, c.viewKind);
    BattleGround = nullptr;
  }
  fixtures::FightFieldBuilder b;
  EXPECT_FALSE(b.Open().LayoutFits(0));
  EXPECT_FALSE(b.Open().LayoutFits(4));
}

// One loaded battle-scene table for the test.
class LoadedChipTable {
 public:
  explicit LoadedChipTable(const std::vector<fixtures::ChipFileRecord>& chips) {
    tables::ListNoticeSink notices;
    table_.LoadFromBytes(fixtures::MakeChipFile(chips), notices);
    FightSceneTable = &table_;
  }
  ~LoadedChipTable() { FightSceneTable = nullptr; }

 private:
  TFightSceInfo table_;
};

fixtures::ChipFileRecord Chip(uint16_t scene, std::vector<TChipSecond> objects = {}) {
  fixtures::ChipFileRecord chip;
  chip.SceneNumber = scene;
  chip.Seconds = std::move(objects);
  return chip;
}

TEST(FieldWeather, TakesALoadedSceneRecordOnly) {
  LoadedChipTable table({Chip(0), Chip(300)});  // record 1 holds no scene number
  TRz_FieldWeather weather;
  for (const int32_t index : {1, 3, 0, -1, 701})
    weather.SetScene(index);
  EXPECT_EQ(weather.SceneIndex, 0);
  weather.SetScene(2);
  EXPECT_EQ(weather.SceneIndex, 2);
  weather.SetScene(1);
  EXPECT_EQ(weather.SceneIndex, 2) << "a record without a scene keeps the last one";
}

TEST(FieldWeather, TruncatedTableGivesNoScene) {
  TFightSceInfo cut;
  tables::ListNoticeSink notices;
  cut.LoadFromBytes(fixtures::CutSampleFightTable(fixtures::FightTableFile::Chip), notices);
  FightSceneTable = &cut;
  TRz_FieldWeather weather;
  weather.SetScene(1);
  EXPECT_EQ(weather.SceneIndex, 0) << "records read before the cut are not the table";
  FightSceneTable = nullptr;
}

// Ground objects read from "Data\Wem.MMG" with their pictures in a pack.
class GroundObjects : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WemRecord standing;
    standing.Number = 7001;
    standing.Width = 20;
    standing.Height = 40;
    standing.Level = 3;
    fixtures::WemRecord flat = standing;
    flat.Number = 7002;
    flat.Level = 1;
    Write("Data/Wem.MMG", fixtures::MakeWemArchive({standing, flat}));
    WemPack = new TWk_WmgData(ExeDir + "Data\\Wem.MMG");
    // Only the standing object has its picture.
    Write("pic/objects.Bmg", fixtures::MakePackFirstFormat({{"7001.bmp", Bmp(20, 40, {9, 9, 9})}}));
    PicDB->OpenPack(ExeDir + "pic\\objects.Bmg");
  }
  void TearDown() override {
    delete WemPack;
    WemPack = nullptr;
    PicDbTest::TearDown();
  }
};

TEST_F(GroundObjects, PlacedFromTheSceneRecordEachOnItsOwn) {
  // Placement words are signed; an unknown object is skipped, not fatal.
  LoadedChipTable table({Chip(300, {{7001, 100, 0xFFF6}, {9999, 1, 1}, {7002, 30, 40}})});
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  field.LoadGroundObjects(1);
  ASSERT_EQ(field.GroundObjectCount, 3);
  const TGroundObj& standing = *field.GroundObjects[1];
  EXPECT_EQ(standing.X, 100);
  EXPECT_EQ(standing.Y, -10);
  EXPECT_EQ(standing.Level, 3);
  EXPECT_EQ(standing.PictureIndex, PicDB->IndexOfName("7001"));
  EXPECT_GE(standing.PictureIndex, 0);
  EXPECT_EQ(field.GroundObjects[2]->PictureIndex, -1);
  EXPECT_EQ(field.GroundObjects[3]->Level, 1);
  EXPECT_EQ(field.GroundObjects[3]->PictureIndex, -1) << "no picture in the packs";
}

TEST_F(GroundObjects, CountKeptToTheFieldsSlotsAndRecordZeroLoadsNothing) {
  std::vector<TChipSecond> many(52, TChipSecond{7002, 1, 2});
  many.back() = {7001, 3, 4};
  LoadedChipTable table({Chip(300, many)});
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  field.LoadGroundObjects(0);
  field.LoadGroundObjects(2);  // beyond the table
  EXPECT_EQ(field.GroundObjectCount, 0);
  field.LoadGroundObjects(1);
  EXPECT_EQ(field.GroundObjectCount, TFightField::kGroundObjects - 1);
  EXPECT_EQ(field.GroundObjects[50]->X, 1);
}

// The event manager's battle entries as the battle manager sees them.
class EventEntries : public ::testing::Test {
 protected:
  void TearDown() override { FightManageLinks().EventBattleKind = nullptr; }
  void Kinds(std::vector<std::optional<int32_t>> kinds) {  // entry 1 first
    FightManageLinks().EventBattleKind = [kinds](uint8_t entry) -> std::optional<int32_t> {
      if (entry < 1 || entry > kinds.size()) return std::nullopt;
      return kinds[entry - 1];
    };
  }
};

TEST_F(EventEntries, FirstEntryOfTheKindWithinTheHundred) {
  EXPECT_EQ(EventEntryOfKind(7), 0) << "no event manager";
  std::vector<std::optional<int32_t>> kinds(101, std::nullopt);
  kinds[1] = 7;    // entry 2
  kinds[4] = 7;    // entry 5
  kinds[5] = 300;  // entry 6: a kind word a byte never equals
  kinds[100] = 9;  // entry 101: beyond the entries
  Kinds(kinds);
  EXPECT_EQ(EventEntryOfKind(7), 2);
  EXPECT_EQ(EventEntryOfKind(300 & 0xFF), 0);
  EXPECT_EQ(EventEntryOfKind(9), 0);
  EXPECT_EQ(EventEntryOfKind(0), 0) << "empty entries match nothing";
}

}  // namespace
