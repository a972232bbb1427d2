// The battle start's kind, command time and music, and the battle scene laid
// out from the entry and chip tables.
#include "battle/flow/battle_scene_setup.h"
#include "battle/flow/battle_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/battle_grid.h"
#include "data/fight_scene_tables.h"
#include "data/table_file.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/map_writers.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/archive.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/timed_msg_box.h"
#include "world/ground_obj.h"
#include "world/map.h"

namespace {

// Sets the precedence of the rules. For the command time, a special scene gives 50 and wins over
// the long flag's 60, which wins over the kind's own 50 or 40: kind 8 with the long flag gets 60,
// but only 50 in scene 99997. For the music, a number other than 0 wins over the kind's tune, so
// kind 18 with number 3 plays BGM0003. Numbers are padded to four digits and longer ones are kept
// whole. With neither a number nor a tune for the kind, the field's music stays.
TEST(BattleKind, CommandTimeAndMusicByKindFlagsSceneAndNumber) {
  struct Case {
    const char* name;
    uint8_t kind;
    bool longTime;
    int32_t scene;
    uint16_t music;
    uint8_t seconds;
    std::optional<std::string> file;  // under ExeDir; none: the field's own kept
  };
  const std::vector<Case> cases = {
      {"duel kind", 2, false, 0, 0, 50, "Sound\\BGM0024.wav"},
      {"kind 15", 15, false, 0, 0, 50, "Sound\\BGM0024.wav"},
      {"kind 8 long", 8, true, 0, 0, 60, "Sound\\BGM0024.wav"},
      {"other kind", 1, false, 0, 0, 40, std::nullopt},
      {"other kind long", 1, true, 0, 0, 60, std::nullopt},
      {"special scene", 3, false, 99993, 0, 50, std::nullopt},
      {"special scene wins over long", 8, true, 99997, 0, 50, "Sound\\BGM0024.wav"},
      {"just outside the special scenes", 3, false, 99998, 0, 40, std::nullopt},
      {"city battle without number", 5, false, 0, 0, 40, "Sound\\BGM0046.wav"},
      {"city battle with number", 18, false, 0, 3, 40, "Sound\\BGM0003.wav"},
      {"number padded", 1, false, 0, 7, 40, "Sound\\BGM0007.wav"},
      {"five-digit number", 2, false, 0, 12345, 50, "Sound\\BGM12345.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    // A marker value, so that a case without a file shows the music was left alone rather than set
    // to something else.
    field.BattleMusic = "created";
    ApplyBattleKind(field, c.kind, c.longTime, c.scene, c.music);
    EXPECT_EQ(field.BattleKind, c.kind);
    EXPECT_EQ(field.CommandSeconds, c.seconds);
    EXPECT_EQ(field.BattleMusic, c.file ? ExeDir + *c.file : "created");
  }
}

// The chip argument is the scene number that ties an entry to its chip record; the key is what the
// kind or the scene looks up.
fixtures::EnterFileRecord Entry(int32_t key, uint16_t chip, std::vector<TEnterPoint> points = {}) {
  fixtures::EnterFileRecord r;
  r.Key = key;
  r.SceneNumber = chip;
  r.Points = std::move(points);
  return r;
}

// Tables loaded from the fixture writers' bytes and installed for one test.
class SceneSetup : public ::testing::Test {
 protected:
  // Both tables must load without a notice before the globals point at them; a failed assertion
  // returns from here with the globals as they were. It may run several times in one test, each
  // time with new records.
  void Load(std::vector<fixtures::EnterFileRecord> entries,
            std::vector<fixtures::ChipFileRecord> chips) {
    tables::ListNoticeSink notices;
    enter_.LoadFromBytes(fixtures::MakeEnterFile(entries), notices);
    chips_.LoadFromBytes(fixtures::MakeChipFile(chips), notices);
    ASSERT_TRUE(notices.Notices.empty());
    FightEnterTable = &enter_;
    FightSceneTable = &chips_;
  }
  // The globals point into this fixture's own members, which die with it, and the two name lists
  // are shared by all tests, so both are reset here.
  void TearDown() override {
    FightEnterTable = nullptr;
    FightSceneTable = nullptr;
    BattlePictureNames().clear();
    BattlePackNames().clear();
  }

  // Runs the set-up on a fresh field; answers the entry key chosen (0: none)
  // and the texts shown.
  std::pair<int32_t, std::vector<std::string>> Run(uint8_t kind, int32_t scene, bool useKind,
                                                   uint8_t fixedView = 0) {
    std::vector<std::string> shown;
    // Text and duration are joined into one string, so "Wrong data" shown for 2000 ms is compared
    // as "Wrong data/2000".
    fixtures::RecordingTimedMsgBox box([&](const std::string& text, int32_t ms) {
      shown.push_back(text + "/" + std::to_string(ms));
    });
    fixtures::FightFieldBuilder b;
    TFightField& field = b.FixedView(fixedView).Open();
    SetupBattleScene(field, nullptr, kind, scene, useKind);
    // The code keeps the scene asked for even when another entry is used: scene 888 falls back to
    // entry 59001, yet the code stays 888.
    EXPECT_EQ(field.BattleCode, scene);
    // EnterIndex counts records from 1, so 0 is free to mean that no entry was found.
    const int32_t key = field.EnterIndex ? enter_.Record(field.EnterIndex).Key : 0;
    return {key, shown};
  }

  TFightEnterInfo enter_;
  TFightSceInfo chips_;
};

// The kind's entry has the key 59000 + kind, so kind 2 takes 59002. The scene's entry is used only
// for a scene other than 0, and then only when the use-kind flag is off or the view is fixed. A
// key without an entry falls back to 59001, and the message appears only if a scene was given.
TEST_F(SceneSetup, EntryByKindOrSceneWithWrongDataFallback) {
  // All three entries share one scene number, so only the chosen key can tell the cases apart.
  Load({Entry(59001, 100), Entry(59002, 100), Entry(777, 100)}, fixtures::SampleChipRecords());
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t scene;
    bool useKind;
    uint8_t fixedView;
    int32_t key;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"kind entry", 2, 0, true, 0, 59002, {}},
      {"scene 0 ignores the use-kind flag", 2, 0, false, 0, 59002, {}},
      {"scene 0, kind without entry: quiet fallback", 4, 0, true, 0, 59001, {}},
      {"scene entry", 2, 777, false, 0, 777, {}},
      {"use-kind flag wins over the scene", 2, 777, true, 0, 59002, {}},
      {"fixed view takes the scene", 2, 777, true, 1, 777, {}},
      {"unknown scene", 2, 888, false, 0, 59001, {"Wrong data/2000"}},
      {"kind without entry, scene given", 4, 888, true, 0, 59001, {"Wrong data/2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [key, shown] = Run(c.kind, c.scene, c.useKind, c.fixedView);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(shown, c.shown);
  }
}

// Two separate lookups can fail. Kind 3 finds neither its own entry nor the fallback and chooses
// nothing; kind 2 finds its entry, but scene number 4242 has no chip record, so the grid is not
// laid out.
TEST_F(SceneSetup, NoFallbackEntryOrNoChipLeavesTheGridAlone) {
  Load({Entry(59002, 4242)}, fixtures::SampleChipRecords());
  EXPECT_EQ(Run(3, 0, true).first, 0) << "neither 59003 nor 59001";
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const auto pass = field.PassMap;
  SetupBattleScene(field, nullptr, 2, 0, true);
  EXPECT_EQ(field.EnterIndex, 1) << "the entry is taken although its chip is missing";
  EXPECT_EQ(field.PassMap, pass);
  EXPECT_EQ(field.CellMaxX, 0);
}

TEST_F(SceneSetup, ChipCellsGiveKindsPassabilityLinksAndBox) {
  fixtures::ChipFileRecord chip;
  chip.SceneNumber = 300;
  chip.Mode = 2;
  chip.GroundMap = 71;
  chip.SecondGround = 72;
  chip.GroundValue1 = -40;
  chip.GroundValue2 = 90;
  chip.Cells = {
      {10, 20, 1, 0, 0, 0, 0},  {11, 21, 4, 0, 0, 0, 0},  // listed, but not a walkable kind
      {12, 22, 2, 3, 9, 30, 2},                           // linked to (9, 30), raised two levels
      {13, 19, 0, 0, 5, 5, 0},                            // kind 0: its link is not recorded
      {60, 20, 1, 0, 0, 0, 0},                            // off the grid
  };
  Load({Entry(59001, 300)}, {chip});
  Pv_TBattleGround ground(nullptr);
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  // A leftover from an earlier state; the set-up has to clear it, which is checked below.
  field.Cells[BattleCellIndex(10, 20)].SavedKind = 7;
  SetupBattleScene(field, &ground, 1, 0, true);

  // Reads the map at the time of the call, so it sees the result of the set-up: 0 is open, 255
  // closed.
  const auto pass = [&](int32_t x, int32_t y) { return field.PassMap[BattleCellIndex(x, y)]; };
  EXPECT_EQ(pass(10, 20), 0);
  EXPECT_EQ(pass(11, 21), 255);
  EXPECT_EQ(pass(12, 22), 0);
  EXPECT_EQ(pass(13, 19), 255);
  EXPECT_EQ(pass(0, 0), 255) << "unlisted cells are closed";
  const TFightCell& raised = *field.CellAt(12, 22);
  EXPECT_EQ(raised.Kind, 2);
  EXPECT_EQ(raised.ChipValue, 6);
  EXPECT_EQ(raised.Height, 2);
  EXPECT_EQ(raised.LinkX, 9);
  EXPECT_EQ(raised.LinkY, 30);
  EXPECT_EQ(field.CellAt(10, 20)->SavedKind, 0);
  // The link is followed backwards: the position a cell names as its link leads to that cell. Kind
  // 0 records no link, so (5, 5) finds nothing and gives (0, 0).
  EXPECT_EQ(field.SnapCell(9, 30, false), (TBattleCell{12, 22}));
  EXPECT_EQ(field.SnapCell(5, 5, false), (TBattleCell{0, 0}));
  // The box spans the listed cells on the grid whatever their kind: the closed cell (13, 19) sets
  // both the largest x and the smallest y, while (60, 20) is left out and does not stretch it.
  EXPECT_EQ(std::vector<int>({field.CellMinX, field.CellMinY, field.CellMaxX, field.CellMaxY}),
            std::vector<int>({10, 19, 13, 22}));

  EXPECT_EQ(ground.Mode(), 2);
  EXPECT_EQ(ground.FMapOffsetX, -40);
  EXPECT_EQ(ground.FMapOffsetY, 90);
  // Three fixed places: the ground first and the second ground last in mode 2, with "0" for a
  // place not used.
  EXPECT_EQ(BattlePictureNames(), (std::vector<std::string>{"71", "0", "72"}));
  EXPECT_EQ(BattlePackNames(), (std::vector<std::string>{"71", "0", "72"}));
}

TEST_F(SceneSetup, MapGroundLoadsItsMapAndSurvivesAMissingOne) {
  fixtures::TempDir dir;
  // Both roots are process-wide, so they are kept here and put back at the end for the tests that
  // follow.
  const std::string savedRoot = platform::InstallRoot(), savedExeDir = ExeDir;
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  fixtures::WriteSampleGround(dir.Path());
  platform::ForgetDirectoryCache();
  Load(fixtures::SampleEnterRecords(), fixtures::SampleChipRecords());  // 59002: map 100
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed ? "map installed" : "no ground archive");
    // ExeDir is put straight in front of the path with no separator added, so it has to end in
    // one. A null pack stands for a missing archive.
    GroundPack = installed ? new TWk_WmgData(ExeDir + "Data\\Ground.MMG") : nullptr;
    {
      // The ground and the field live in an inner block so that they are gone before the pack is
      // deleted.
      Pv_TBattleGround ground(nullptr);
      fixtures::FightFieldBuilder b;
      TFightField& field = b.Open();
      SetupBattleScene(field, &ground, 2, 0, true);
      EXPECT_EQ(ground.Mode(), 1);
      ASSERT_NE(ground.Map(), nullptr);
      // The map object exists either way; number 0 shows that nothing was loaded into it.
      EXPECT_EQ(ground.Map()->MapNumber, installed ? 100 : 0);
      EXPECT_EQ(ground.FMapOffsetX, 400);
      EXPECT_EQ(ground.FMapOffsetY, 300);
      EXPECT_EQ(field.CellAt(11, 21)->Height, 1) << "the cells are laid out either way";
    }
    delete GroundPack;
    GroundPack = nullptr;
  }
  platform::SetInstallRoot(savedRoot);
  ExeDir = savedExeDir;
}

// With the cross flag, scene 59003 takes 59066 and 59004 takes 59290 as the far ground; 59005, or
// 59003 without the flag, keeps the chip's own 59209. In mode 3 the name stands in the third
// place.
TEST_F(SceneSetup, FarGroundOfCrossServerScenes) {
  fixtures::ChipFileRecord chip;
  chip.SceneNumber = 300;
  chip.Mode = 3;
  chip.GroundMap = 59209;
  Load({Entry(59003, 300), Entry(59004, 300), Entry(59005, 300)}, {chip});
  struct Case {
    int32_t scene;
    bool cross;
    const char* far;
  };
  for (const Case& c : std::vector<Case>{{59003, true, "59066"},
                                         {59004, true, "59290"},
                                         {59005, true, "59209"},
                                         {59003, false, "59209"}}) {
    SCOPED_TRACE(c.scene);
    // Cleared for each case so that names left by the one before cannot pass the check.
    BattlePictureNames().clear();
    Pv_TBattleGround ground(nullptr);
    fixtures::FightFieldBuilder b;
    SetupBattleScene(b.Open(), &ground, 0, c.scene, false, c.cross);
    EXPECT_EQ(ground.Mode(), 3);
    EXPECT_EQ(BattlePictureNames(), (std::vector<std::string>{"0", "0", c.far}));
  }
}

TEST_F(SceneSetup, ChipSceneGivesWeatherFacingLayoutObjectsAndMiniMap) {
  fixtures::ChipFileRecord chip;
  chip.SceneNumber = 300;
  chip.GroundMap = 71;
  // The corners of the middle view layout.
  for (const auto& [x, y] :
       std::vector<std::pair<uint8_t, uint8_t>>{{6, 9}, {3, 15}, {7, 23}, {10, 17}})
    chip.Cells.push_back({x, y, 1, 0, 0, 0, 0});
  chip.Seconds = {{7001, 5, 6}, {7002, 7, 8}};
  // The kind-2 point right of the kind-3 one on its row: side 2 faces RB.
  const TEnterPoint p{10, 20, 3}, q{12, 20, 2};
  for (const uint8_t mode : {1, 2}) {
    SCOPED_TRACE(int(mode));
    chip.Mode = mode;
    // Loaded again in each pass because the mode has changed. The sample record goes first, so the
    // chip under test is record 2, the index the weather must report.
    Load({Entry(59001, 300, {p, q})}, {fixtures::SampleChipRecords()[0], chip});
    std::vector<std::string> shown;
    FightManageLinks().ShowFightMap = [&](const std::string& map) { shown.push_back(map); };
    Pv_TBattleGround ground(nullptr);
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    SetupBattleScene(field, &ground, 1, 0, true);
    // The link holds a reference to a local of this pass, so it is dropped before the first
    // assertion that could leave the test early.
    FightManageLinks().ShowFightMap = nullptr;
    ASSERT_NE(field.Weather, nullptr);
    EXPECT_EQ(field.Weather->SceneIndex, 2);
    EXPECT_EQ(field.DefaultFacing, 4);
    EXPECT_EQ(field.ViewKind, 2);
    EXPECT_EQ(field.GroundObjectCount, 2);
    // Ground objects count from 1, so index 2 is the second listed one, (7, 8).
    EXPECT_EQ(field.GroundObjects[2]->Y, 8);
    // Only mode 1 passes its ground map on to the mini map.
    EXPECT_EQ(shown, mode == 1 ? std::vector<std::string>{"71"} : std::vector<std::string>{});
  }
}

// Each pass cuts one table and leaves the other whole. Load is not used here because it accepts no
// notices, and exactly one is expected.
TEST_F(SceneSetup, TruncatedTablesKeepTheDefaultScene) {
  for (const auto which : {fixtures::FightTableFile::Enter, fixtures::FightTableFile::Chip}) {
    const bool enterCut = which == fixtures::FightTableFile::Enter;
    SCOPED_TRACE(enterCut ? "Enter.dat cut" : "Chip.dat cut");
    tables::ListNoticeSink notices;
    const auto bytes = [&](fixtures::FightTableFile file, auto whole) {
      return file == which ? fixtures::CutSampleFightTable(file) : whole;
    };
    enter_.LoadFromBytes(bytes(fixtures::FightTableFile::Enter,
                               fixtures::MakeEnterFile(fixtures::SampleEnterRecords())),
                         notices);
    chips_.LoadFromBytes(bytes(fixtures::FightTableFile::Chip,
                               fixtures::MakeChipFile(fixtures::SampleChipRecords())),
                         notices);
    EXPECT_EQ(notices.Notices.size(), 1u);
    FightEnterTable = &enter_;
    FightSceneTable = &chips_;
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    const auto pass = field.PassMap;
    SetupBattleScene(field, nullptr, 2, 0, true);
    // With the chip table cut, the entry is still found as the second record, but no scene is laid
    // out from it.
    EXPECT_EQ(field.EnterIndex, enterCut ? 0 : 2);
    EXPECT_EQ(field.PassMap, pass);
    EXPECT_EQ(field.Weather->SceneIndex, 0);
    EXPECT_EQ(field.ViewKind, 0);
    EXPECT_EQ(field.GroundObjectCount, 0);
  }
}

// The kind of the first point picks the rule, and positions count all listed points from 1,
// whatever their kind. Swapping the first two points therefore changes both exits. In the second
// case both sides reach (3, 3) by different ways: side 1 as the third point, side 2 as the last of
// kind 3. A single kind-3 point gives ceil(ceil(1 / 2) / 2) = 1 for side 2, while side 1 finds no
// kind 2 and keeps its cell.
TEST_F(SceneSetup, ExitCellsFromTheListedCells) {
  const TEnterPoint a{1, 1, 3}, b{2, 2, 2}, c{3, 3, 3}, d{4, 4, 1}, e{5, 5, 2};
  struct Case {
    const char* name;
    std::vector<TEnterPoint> points;
    TBattleCell side1, side2;
  };
  const TBattleCell kept{40, 90};
  const std::vector<Case> cases = {
      // ceil(ceil(5 / 2) / 2) = 2 for side 2; side 1 the last kind 2.
      {"starts with kind 3", {a, b, c, d, e}, {5, 5}, {2, 2}},
      // ceil(5 / 2) = 3 for side 1; side 2 the last kind 3.
      {"starts with kind 2", {b, a, c, d, e}, {3, 3}, {3, 3}},
      {"neither kind listed", {d, d}, kept, kept},
      {"nothing listed", {}, kept, kept},
      {"single kind-3 cell", {a}, kept, {1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load({Entry(59001, 100, k.points)}, fixtures::SampleChipRecords());
    fixtures::FightFieldBuilder fb;
    TFightField& field = fb.Open();
    // Filled beforehand with a cell that no list contains, so an exit left alone can be told from
    // one that was set.
    field.LeaveCells = {kept, kept};
    SetupBattleScene(field, nullptr, 1, 0, true);
    EXPECT_EQ(field.LeaveCells[0], k.side1);
    EXPECT_EQ(field.LeaveCells[1], k.side2);
  }
}

}  // namespace
