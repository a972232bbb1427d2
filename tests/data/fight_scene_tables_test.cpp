// The battle-ground tables: records read as laid out, the halving search of
// the chip table, the entry table's first-match search, and the failures that
// leave a table empty.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/fight_scene_tables.h"
#include "fixtures/fight_scene_writers.h"
#include "platform/files.h"

namespace {

using fixtures::Bytes;
using fixtures::ChipFileRecord;
using fixtures::EnterFileRecord;

ChipFileRecord FightChip(uint16_t scene) {
  ChipFileRecord r;
  r.SceneNumber = scene;
  r.GroundMap = uint16_t(scene + 1);
  return r;
}

std::vector<ChipFileRecord> FightChips(uint16_t first, int32_t step, int32_t count) {
  std::vector<ChipFileRecord> records;
  for (int32_t i = 0; i < count; ++i)
    records.push_back(FightChip(uint16_t(first + step * i)));
  return records;
}

EnterFileRecord FightEnter(int32_t key, uint16_t scene = 0) {
  EnterFileRecord r;
  r.Key = key;
  r.SceneNumber = scene;
  return r;
}

template <typename Table>
std::unique_ptr<Table> LoadedFightTable(const Bytes& bytes, tables::ListNoticeSink& notices) {
  auto table = std::make_unique<Table>();
  table->LoadFromBytes(bytes, notices);
  return table;
}

TEST(FightSceneTable, ReadsEveryFieldOfAChipRecordInItsOrder) {
  ChipFileRecord r;
  r.GroundMap = 301;
  r.Mode = 2;
  r.SceneNumber = 4001;
  r.Word4 = 0xBEEF;
  r.Cells = {{3, 90, 1, 2, -1, 70000, 4}, {50, 7, 5, 6, 8, 9, 1}};
  r.SecondGround = 302;
  r.GroundValue1 = -5;
  r.GroundValue2 = 123456;
  r.Seconds = {{-7, 1, 2}, {8, 0xFFFF, 3}};
  tables::ListNoticeSink notices;
  // The second record shows the first was read to its last byte.
  const auto table =
      LoadedFightTable<TFightSceInfo>(fixtures::MakeChipFile({r, FightChip(4002)}), notices);
  EXPECT_TRUE(notices.Notices.empty());
  ASSERT_EQ(table->Count(), 2);
  const TChipRecord& c = table->Record(1);
  EXPECT_EQ(c.GroundMap, 301);
  EXPECT_EQ(c.Mode, 2);
  EXPECT_EQ(c.SceneNumber, 4001);
  EXPECT_EQ(c.Word4, 0xBEEF);
  EXPECT_EQ(c.SecondGround, 302);
  EXPECT_EQ(c.GroundValue1, -5);
  EXPECT_EQ(c.GroundValue2, 123456);
  EXPECT_EQ(c.MaxX, 50);
  EXPECT_EQ(c.MaxY, 90);
  ASSERT_EQ(c.CellCount, 2);
  ASSERT_EQ(c.Cells.size(), 3u);
  EXPECT_EQ(c.Cells[0].X + c.Cells[0].Y + c.Cells[0].LinkX, 0);  // entry 0 empty
  EXPECT_EQ(c.Cells[1].Y, 90);
  EXPECT_EQ(c.Cells[1].Kind, 1);
  EXPECT_EQ(c.Cells[1].Value, 2);
  EXPECT_EQ(c.Cells[1].LinkX, -1);
  EXPECT_EQ(c.Cells[1].LinkY, 70000);
  EXPECT_EQ(c.Cells[1].Height, 4);
  ASSERT_EQ(c.SecondCount, 2);
  EXPECT_EQ(c.Seconds[1].Value, -7);
  EXPECT_EQ(c.Seconds[2].Word1, 0xFFFF);
  EXPECT_EQ(c.Seconds[2].Word2, 3);
  EXPECT_EQ(table->Record(2).SceneNumber, 4002);
  EXPECT_EQ(table->Record(2).MaxX, 0);  // no cells
  EXPECT_EQ(table->Record(2).Cells.size(), 1u);
  EXPECT_EQ(&table->Record(701), &table->Record(0));
}

TEST(FightSceneTable, HalvingSearchOverFiftySortedRecords) {
  tables::ListNoticeSink notices;
  const auto table =
      LoadedFightTable<TFightSceInfo>(fixtures::MakeChipFile(FightChips(10, 10, 50)), notices);
  ASSERT_EQ(table->Count(), 50);
  const struct {
    uint16_t Key;
    uint16_t Record;
  } cases[] = {{250, 25}, {255, 0},  {10, 1}, {20, 2},  {490, 49},
               {500, 50}, {130, 13}, {5, 0},  {501, 0}, {0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(table->IndexOf(c.Key), c.Record) << c.Key;
}

TEST(FightSceneTable, ThirteenRecordsOrFewerAreScannedInOrder) {
  tables::ListNoticeSink notices;
  // Unsorted: a plain scan still finds every key, the first of a pair first.
  std::vector<ChipFileRecord> descending = FightChips(130, -10, 13);
  descending[12] = FightChip(70);  // 70 twice: records 7 and 13
  const auto scanned = LoadedFightTable<TFightSceInfo>(fixtures::MakeChipFile(descending), notices);
  for (uint16_t n = 1; n <= 12; ++n)
    EXPECT_EQ(scanned->IndexOf(uint16_t(140 - 10 * n)), n);
  EXPECT_EQ(scanned->IndexOf(70), 7);
  // Fourteen unsorted records: the halving runs and misses a key the scan
  // would find.
  const auto halved =
      LoadedFightTable<TFightSceInfo>(fixtures::MakeChipFile(FightChips(140, -10, 14)), notices);
  EXPECT_EQ(halved->IndexOf(80), 7);  // the middle record itself
  EXPECT_EQ(halved->IndexOf(130), 0);
  EXPECT_TRUE(notices.Notices.empty());
}

TEST(FightEnterTable, ReadsARecordKeepsTwoHundredPointsAndFindsTheFirstKey) {
  EnterFileRecord r;
  r.Key = -59001;
  r.Word2 = 2;
  r.Byte3 = 3;
  r.SceneNumber = 20001;
  r.Word5 = 5;
  for (int32_t i = 1; i <= 300; ++i)
    r.Points.push_back({uint8_t(i), uint8_t(i >> 8), uint8_t(i % 4)});
  r.Entries = {{1, -2, 3, 4, 5}, {6, 7, 8, 9, 0xFFFF}};
  EnterFileRecord twin = FightEnter(-59001, 77);
  tables::ListNoticeSink notices;
  const auto table = LoadedFightTable<TFightEnterInfo>(
      fixtures::MakeEnterFile({r, FightEnter(59002, 9), twin}), notices);
  EXPECT_TRUE(notices.Notices.empty());
  ASSERT_EQ(table->Count(), 3);
  const TEnterRecord& e = table->Record(1);
  EXPECT_EQ(e.Word2, 2);
  EXPECT_EQ(e.Byte3, 3);
  EXPECT_EQ(e.SceneNumber, 20001);
  EXPECT_EQ(e.Word5, 5);
  EXPECT_EQ(e.PointCount, 200);
  EXPECT_EQ(e.Points[1].X, 1);
  EXPECT_EQ(e.Points[200].X, 200);
  EXPECT_EQ(e.Points[200].Kind, 0);
  // The points past 200 are read over: the entries after them are right.
  ASSERT_EQ(e.EntryCount, 2);
  EXPECT_EQ(e.Entries[1].Value2, -2);
  EXPECT_EQ(e.Entries[2].Value3, 8);
  EXPECT_EQ(e.Entries[2].Word2, 0xFFFF);

  EXPECT_EQ(table->IndexOf(-59001), 1);  // the first of the two
  EXPECT_EQ(table->IndexOf(59002), 2);
  EXPECT_EQ(table->IndexOf(59003), 0);
  EXPECT_EQ(table->IndexOf(0), 0);  // the empty records past the count
}

// Every failure while reading shows the table's text, keeps the count 0 and
// so answers 0 to every search.
TEST(FightTables, AFailedReadingShowsTheMissingTextAndLeavesTheCountZero) {
  const Bytes two = fixtures::MakeChipFile(FightChips(10, 10, 2));
  ChipFileRecord lying = FightChip(30);
  lying.Cells = {{1, 1, 1, 1, 0, 0, 0}};
  lying.CellCountOverride = 60'000;
  struct Case {
    const char* Name;
    Bytes File;
  };
  const Case chipCases[] = {
      {"cut in its last fields", fixtures::Truncated(two, two.size() - 3)},
      {"cut in the last byte", fixtures::Truncated(two, two.size() - 1)},
      {"a cell count beyond the file",
       fixtures::MakeChipFile({FightChip(10), lying, FightChip(40)})},
      {"701 records", fixtures::MakeChipFile(FightChips(10, 1, 701))},
  };
  for (const Case& c : chipCases) {
    tables::ListNoticeSink notices;
    const auto table = LoadedFightTable<TFightSceInfo>(c.File, notices);
    EXPECT_EQ(notices.Notices, std::vector<std::string>{"Chip.dat missing"}) << c.Name;
    EXPECT_EQ(table->Count(), 0) << c.Name;
    EXPECT_EQ(table->IndexOf(10), 0) << c.Name;
    EXPECT_EQ(table->Record(1).SceneNumber, 10) << c.Name;  // read before the error
  }

  EnterFileRecord entries = FightEnter(59001);
  entries.Entries = {{}};
  entries.EntryCountOverride = 4000;
  std::vector<EnterFileRecord> many;
  for (int32_t i = 0; i < 2601; ++i)
    many.push_back(FightEnter(59001));
  EnterFileRecord pointed = FightEnter(2);
  pointed.Points.resize(5);
  const Case enterCases[] = {
      // 15 bytes of the first record, 13 of the second's head, 2 of its points.
      {"cut in the points",
       fixtures::Truncated(fixtures::MakeEnterFile({FightEnter(1), pointed}), 30)},
      {"an entry count beyond the file", fixtures::MakeEnterFile({FightEnter(59001), entries})},
      {"2601 records", fixtures::MakeEnterFile(many)},
  };
  for (const Case& c : enterCases) {
    tables::ListNoticeSink notices;
    const auto table = LoadedFightTable<TFightEnterInfo>(c.File, notices);
    EXPECT_EQ(notices.Notices, std::vector<std::string>{"Enter.dat missing"}) << c.Name;
    EXPECT_EQ(table->Count(), 0) << c.Name;
    EXPECT_EQ(table->IndexOf(59001), 0) << c.Name;
  }

  // The capacities themselves load.
  tables::ListNoticeSink notices;
  many.pop_back();
  EXPECT_EQ(LoadedFightTable<TFightEnterInfo>(fixtures::MakeEnterFile(many), notices)->Count(),
            2600);
  EXPECT_EQ(LoadedFightTable<TFightSceInfo>(fixtures::MakeChipFile(FightChips(1, 1, 700)), notices)
                ->Count(),
            700);
  EXPECT_EQ(LoadedFightTable<TFightSceInfo>({}, notices)->Count(), 0);  // an empty file is no error
  EXPECT_TRUE(notices.Notices.empty());
}

class FightTablesFile : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetInstallRoot(dir_.Path()); }
  void TearDown() override { platform::ForgetDirectoryCache(); }
  fixtures::TempDir dir_;
};

TEST_F(FightTablesFile, LoadsUnderTheInstallationFolderAndThrowsWhenAFileIsMissing) {
  tables::ListNoticeSink notices;
  TFightSceInfo chips(platform::InstallRoot());
  TFightEnterInfo entries(platform::InstallRoot());
  EXPECT_THROW(chips.LoadFromFile(notices), std::exception);
  EXPECT_THROW(entries.LoadFromFile(notices), std::exception);
  EXPECT_TRUE(notices.Notices.empty());  // not a reading error: start-up reports it

  dir_.Write("data/CHIP.DAT", fixtures::MakeChipFile(FightChips(10, 10, 3)));
  dir_.Write("data/enter.DAT", fixtures::MakeEnterFile({FightEnter(59001, 20)}));
  platform::ForgetDirectoryCache();
  chips.LoadFromFile(notices);
  entries.LoadFromFile(notices);
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_EQ(chips.IndexOf(30), 3);
  EXPECT_EQ(entries.Record(entries.IndexOf(59001)).SceneNumber, 20);

  // A second, shorter file replaces the first whole.
  dir_.Write("data/CHIP.DAT", fixtures::MakeChipFile(FightChips(50, 10, 1)));
  chips.LoadFromFile(notices);
  EXPECT_EQ(chips.Count(), 1);
  EXPECT_EQ(chips.IndexOf(30), 0);
  EXPECT_EQ(chips.Record(3).SceneNumber, 0);
}

}  // namespace

// A cut table in the installation keeps count 0, and the way a battle start
// takes to its scene (entry 59001 when its own is missing, then that entry's
// chip) stops where the cut table has nothing: at no entry, or at an entry
// whose chip is not found, so the field keeps its default grid.
TEST_F(FightTablesFile, ACutTableKeepsCountZeroAndTheFallbackSceneFindsNothingInIt) {
  using fixtures::FightTableFile;
  const struct {
    const char* Name;
    std::optional<FightTableFile> Cut;
    std::vector<std::string> Notices;
    uint16_t Chips, Entries, FallbackEntry, FallbackChip;
  } cases[] = {
      // Three records each, and the three castles of the fort editor.
      {"whole", std::nullopt, {}, 6, 6, 1, 2},
      {"Enter.dat cut", FightTableFile::Enter, {"Enter.dat missing"}, 6, 0, 0, 0},
      {"Chip.dat cut", FightTableFile::Chip, {"Chip.dat missing"}, 0, 6, 1, 0},
  };
  for (const auto& c : cases) {
    if (c.Cut) {
      fixtures::WriteCutFightSceneTables(dir_.Path(), *c.Cut);
    } else {
      fixtures::WriteSampleFightSceneTables(dir_.Path());
    }
    platform::ForgetDirectoryCache();
    tables::ListNoticeSink notices;
    TFightSceInfo chips(platform::InstallRoot());
    TFightEnterInfo entries(platform::InstallRoot());
    chips.LoadFromFile(notices);
    entries.LoadFromFile(notices);
    EXPECT_EQ(notices.Notices, c.Notices) << c.Name;
    EXPECT_EQ(chips.Count(), c.Chips) << c.Name;
    EXPECT_EQ(entries.Count(), c.Entries) << c.Name;
    const uint16_t entry = entries.IndexOf(59001);
    EXPECT_EQ(entry, c.FallbackEntry) << c.Name;
    const uint16_t chip = entry == 0 ? 0 : chips.IndexOf(entries.Record(entry).SceneNumber);
    EXPECT_EQ(chip, c.FallbackChip) << c.Name;
  }
}
