// Loading the scene map from "Data\Ground.MMG", its cells, sound areas,
// layers and view.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/scene_table.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/map_writers.h"
#include "fixtures/scene_city_writers.h"
#include "graphics/pic_db.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/window_group_links.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "sound/archive.h"
#include "world/map.h"
#include "world/map_requests.h"
#include "world/world_links.h"

namespace {

using fixtures::Bytes;
using fixtures::GroundMap;
using fixtures::MapRecord;

// Each test writes its own archive under a temporary install root and loads it with a TMap. The
// globals set here are shared by the whole process, so TearDown has to undo them before the
// fixture's members are destroyed.
class MapLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    // Paths are built as ExeDir plus "Data\\Ground.MMG" with nothing between them, so the root has
    // to end in a separator.
    ExeDir = platform::InstallRoot();
    platform::SetClock(&clock_);
    LocalPlayer = &player_;
    // Records the size asked for instead of building a grid, so a test can check both the
    // arguments and how often a load asks.
    player_.RebuildWalkGrid = [this](int32_t across, int32_t down) {
      walkGrids_.emplace_back(across, down);
    };
    // The index is not checked: a test may only use house kinds 0 to 7, the size of houseStyle_.
    world::WorldLinks().HouseStyle = [this](uint32_t kind) { return houseStyle_[kind]; };
    world::WorldLinks().CityStage = [this] { return cityStage_; };
  }
  void TearDown() override {
    // GroundPack is an owning raw pointer. Tests may replace it or set it to null themselves, and
    // deleting null does nothing.
    delete GroundPack;
    GroundPack = nullptr;
    LocalPlayer = nullptr;
    AllFormManager = nullptr;
    ResetWindowGroupLinks();
    platform::SetClock(nullptr);
    world::ResetWorldLinks();
    ExeDir.clear();
  }

  // Replaces the whole archive, so a test that needs several maps has to pass them together. The
  // reader is made anew after the file is written and the directory cache dropped, so that later
  // loads see the new entries.
  void WriteGround(const std::vector<GroundMap>& maps) {
    dir_.Write("Data/Ground.MMG", fixtures::MakeGroundArchive(maps));
    platform::ForgetDirectoryCache();
    delete GroundPack;
    GroundPack = new TWk_WmgData(ExeDir + "Data\\Ground.MMG");
  }
  // A map with the record loaded as map 1.
  std::unique_ptr<TMap> Loaded(const Bytes& record, const std::string& name = "1") {
    // The name doubles as the entry number, so it must be decimal digits and at most 65535 to
    // survive the cast.
    WriteGround({{uint16_t(std::stoi(name)), record}});
    auto map = std::make_unique<TMap>(&display_, "C:\\Game");
    // This folder is not the temporary one. The map still loads, because the number in the file
    // name picks the entry in GroundPack; other tests pass a bare "2.Map".
    map->LoadMap("C:\\Game\\DATA\\" + name + ".Map", false);
    return map;
  }

  fixtures::TempDir dir_;
  // The expected view numbers rest on this size: half of it is 400 x 300, and the last origin on a
  // map is its width less 800 and its height less 600.
  platform::NullDisplay display_{800, 600};
  platform::SteppedClock clock_;
  TPlayer player_;
  // The event state the hooks report: each house kind's style, the city stage.
  std::array<uint8_t, 8> houseStyle_{};
  uint8_t cityStage_ = 0;
  std::vector<std::pair<int32_t, int32_t>> walkGrids_;
};

// A record with a distinct value in nearly every field, so that a field read from the wrong place
// shows up. Tests that check positions in the record depend on the two layers, six cells and two
// sound areas.
MapRecord FullRecord() {
  MapRecord r;
  r.Width = 1000;
  r.Height = 700;
  r.Layers = {{7, 30, 40}, {8, 50, 60}};
  r.CellsAcross = 3;
  r.CellsDown = 2;
  // The tens digit is the column and the units digit the row. Cell (3, 1) is at index (3 - 1) * 2
  // + (1 - 1) = 4, which holds 31.
  r.Cells = {11, 12, 21, 22, 31, 32};  // by columns
  // The first two numbers are the centre in cells and the last is the range. The two areas overlap
  // on purpose, for the lookup that has to choose between them.
  r.SoundAreas = {{10, 10, 3, 2}, {11, 10, 4, 5}};
  r.GroundObjs = {{5001, 300, -20}, {5002, 900, 620}};
  r.ByteA = 7;
  r.ByteB = 8;
  r.Regions = {{4, 1, 2, 3, 4}};
  r.SmallMapName = "m100";
  r.IntC = -5;
  r.IntD = 9;
  r.GroundColour = {10, 20, 30};
  return r;
}

TEST_F(MapLoadTest, LoadsWhatTheRecordCarries) {
  const auto map = Loaded(fixtures::MakeMapRecord(FullRecord()), "100");
  EXPECT_EQ(map->MapNumber, 100);
  EXPECT_EQ(map->Width, 1000);
  EXPECT_EQ(map->Height, 700);
  EXPECT_EQ(map->ScreenOffsetX, 0);
  EXPECT_EQ(map->ScreenOffsetY, 0);
  ASSERT_EQ(map->LayerCount, 2);
  // The record puts this layer at 30, 40, so zeros here show that the position was overridden and
  // not just read.
  EXPECT_EQ(map->Layers[1].X, 0);  // the first layer always starts the map
  EXPECT_EQ(map->Layers[1].Y, 0);
  EXPECT_EQ(map->Layers[2].Picture, 8);
  EXPECT_EQ(map->Layers[2].X, 50);
  EXPECT_EQ(map->LayerNames, (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(map->LayerPictures[1], -1);  // no picture pack holds them
  EXPECT_EQ(map->CellsAcross, 3);
  EXPECT_EQ(map->CellsDown, 2);
  EXPECT_EQ(map->Cell(1, 2), 12);
  EXPECT_EQ(map->Cell(3, 1), 31);
  EXPECT_EQ(map->Cell(4, 1), 1);  // beyond the record's grid
  ASSERT_EQ(map->SoundAreaCount, 2);
  EXPECT_EQ(map->SoundAreas[2].Range, 5);
  EXPECT_EQ(GroundObjEntries[1].Number, 5001);
  EXPECT_EQ(GroundObjEntries[1].Y, -20);
  EXPECT_EQ(GroundObjEntries[2].X, 900);
  // Entries count from 1, and a number of 0 marks the first one not in use.
  EXPECT_EQ(GroundObjEntries[3].Number, 0);
  EXPECT_EQ(map->GroundObjNames, (std::vector<std::string>{"5001", "5002"}));
  EXPECT_EQ(map->RecordByteA, 7);
  EXPECT_EQ(map->RecordByteB, 8);
  ASSERT_EQ(map->RegionCount, 1);
  EXPECT_EQ(map->Regions[1].Number, 4);
  EXPECT_EQ(map->Regions[1].Bottom, 4);
  EXPECT_EQ(map->SmallMapName, "m100");
  EXPECT_EQ(map->RecordIntC, -5);
  EXPECT_EQ(map->GroundColour.B, 30);
  EXPECT_EQ(map->TileKind, 0);
  // Comparing the whole list also proves that one load asks for the walk grid once, with the
  // record's 3 x 2 cells.
  EXPECT_EQ(walkGrids_, (std::vector<std::pair<int32_t, int32_t>>{{3, 2}}));

  // The next load keeps the colour it replaces; a reset empties the rest.
  player_.BattleCounter = 9;
  MapRecord second;
  second.GroundColour = {1, 2, 3};
  WriteGround({{100, fixtures::MakeMapRecord(FullRecord())}, {2, fixtures::MakeMapRecord(second)}});
  // The same TMap is loaded again. A new one from Loaded would have no earlier colour to keep and
  // no old contents to clear.
  map->LoadMap("2.Map", false);
  EXPECT_EQ(map->PrevGroundColour.B, 30);
  EXPECT_EQ(map->GroundColour.B, 3);
  EXPECT_EQ(map->LayerCount, 0);
  EXPECT_EQ(map->SoundAreaCount, 0);
  EXPECT_EQ(map->Cell(1, 2), 1);
  EXPECT_EQ(GroundObjEntries[1].Number, 0);
  EXPECT_EQ(map->RecordByteA, 100);
  EXPECT_EQ(player_.BattleCounter, 0);
}

TEST_F(MapLoadTest, TilePartFollowsOnlyWhileTheEntryHasBytes) {
  MapRecord r;
  Bytes exact = fixtures::MakeMapRecord(r);
  // Makes sure the record ends exactly where the tile part would begin, so the byte appended below
  // lands on the tile kind.
  ASSERT_EQ(exact.size(), fixtures::MapRecordTileOffset(r));
  auto map = Loaded(exact);
  EXPECT_EQ(map->TileKind, 0);

  // One byte more is a tile kind, even when the rest is missing.
  exact.push_back(2);
  map = Loaded(exact);
  EXPECT_EQ(map->TileKind, 2);
  EXPECT_EQ(map->TileRows, 0);

  // The isometric grid starts the view over its middle column.
  r.HasTiles = true;
  r.TileKind = 1;
  r.TileRows = 2;
  r.TileColumns = 10;
  r.TileSlots.resize(20);
  // With 2 rows of 10 columns, index 19 is the last slot and must arrive at [2][10], as rows and
  // columns count from 1. 513 does not fit in one byte and -8 needs a signed read, so a field read
  // too narrow or unsigned fails.
  r.TileSlots[19] = {513, 7, 3, 2, 4, -8};
  map = Loaded(fixtures::MakeMapRecord(r));
  EXPECT_EQ(map->ViewX, 1404);
  EXPECT_EQ(map->ViewY, 0);
  const TTileSlot& last = map->TileSlots[2][10];
  EXPECT_EQ(last.TileNumber, 513);
  EXPECT_EQ(last.OverlayBase, 7);
  EXPECT_EQ(last.TileLetter, 3);
  EXPECT_EQ(last.OverlayLetter, 4);
  EXPECT_EQ(last.OverlayDepth, -8);

  // Without tiles the view stays where it was.
  map->SetViewOrigin(33, 44);
  WriteGround({{1, fixtures::MakeMapRecord(MapRecord{})}});
  map->LoadMap("1.Map", false);
  EXPECT_EQ(map->ViewX, 33);
  EXPECT_EQ(map->ViewY, 44);
  EXPECT_EQ(map->TileSlots[2][10].TileNumber, 0);
}

TEST_F(MapLoadTest, SmallMapsAreCentredOnWholeCells) {
  const struct {
    int32_t Width, Height, OffsetX, OffsetY;
  } cases[] = {{500, 600, 140, 0}, {790, 600, 0, 0}, {800, 900, 0, 0}, {1200, 500, 0, 40}};
  for (const auto& c : cases) {
    MapRecord r;
    r.Width = c.Width;
    r.Height = c.Height;
    const auto map = Loaded(fixtures::MakeMapRecord(r));
    EXPECT_EQ(map->ScreenOffsetX, c.OffsetX) << c.Width;
    EXPECT_EQ(map->ScreenOffsetY, c.OffsetY) << c.Height;
  }
}

TEST_F(MapLoadTest, CellAtAndSoundAreaAt) {
  MapRecord r = FullRecord();
  auto map = Loaded(fixtures::MakeMapRecord(r));
  const struct {
    int32_t X, Y;
    uint8_t Cell;
  } plain[] = {{0, 0, 0},
               {1, 1, 11},
               {20, 20, 11},
               {21, 20, 21},
               {21, 21, 22},
               {-1, 5, 0},
               {5, -30, 0},
               {18000, 5, 1},
               {18001, 5, 0},
               {5, 18001, 0},
               {INT32_MIN, INT32_MIN, 0},
               {INT32_MAX, 5, 0}};
  for (const auto& c : plain)
    EXPECT_EQ(map->CellAt(c.X, c.Y), c.Cell) << c.X << "," << c.Y;
  // Ranges are square distances in cells. (12, 12) is 2 from the first centre and within 5 of the
  // second, so the lower number wins. (15, 10) is 5 from the first, beyond its range of 2, but 4
  // from the second. (17, 10) is 6 from the second and so outside both.
  EXPECT_EQ(map->SoundAreaAt(12, 12), 1);  // in both squares: the first
  EXPECT_EQ(map->SoundAreaAt(15, 10), 2);
  EXPECT_EQ(map->SoundAreaAt(17, 10), 0);

  // On a map 500 wide everything shifts by the screen offset, 140 pixels.
  r.Width = 500;
  map = Loaded(fixtures::MakeMapRecord(r));
  ASSERT_EQ(map->ScreenOffsetX, 140);
  EXPECT_EQ(map->CellAt(140, 1), 0);
  EXPECT_EQ(map->CellAt(141, 1), 11);
  EXPECT_EQ(map->CellAt(161, 21), 22);
  // The 140 pixels are 7 cells, so column 19 is tested as 12 and hits the first area. Column 12
  // becomes 5, which is 5 from the first centre and 6 from the second, out of range of both.
  EXPECT_EQ(map->SoundAreaAt(19, 12), 1);
  EXPECT_EQ(map->SoundAreaAt(12, 12), 0);
}

TEST_F(MapLoadTest, AddLayerPlacesAndCaps) {
  TMap map(&display_, "");
  // Pictures 10003 and 10196 ignore the position passed in and go to -173, -139, whichever layer
  // they are. Picture 7 keeps the position it is given.
  map.AddLayer(5, 5, 10003);
  map.AddLayer(30, 40, 7);
  map.AddLayer(30, 40, 10196);
  EXPECT_EQ((std::vector<int32_t>{map.Layers[1].X, map.Layers[1].Y, map.Layers[1].Picture}),
            (std::vector<int32_t>{-173, -139, 10003}));
  EXPECT_EQ((std::vector<int32_t>{map.Layers[2].X, map.Layers[2].Y}),
            (std::vector<int32_t>{30, 40}));
  EXPECT_EQ((std::vector<int32_t>{map.Layers[3].X, map.Layers[3].Y}),
            (std::vector<int32_t>{-173, -139}));
  // Three layers exist already, so 17 of these 20 fit. The last one kept is 100 + 16 = 116, and
  // the remaining three calls change nothing.
  for (int i = 0; i < 20; ++i)
    map.AddLayer(1, 1, 100 + i);
  EXPECT_EQ(map.LayerCount, 20);
  EXPECT_EQ(map.Layers[20].Picture, 116);
}

TEST_F(MapLoadTest, MapsThatChooseTheirGround) {
  MapRecord r;
  r.Layers = {{10003, 5, 5}, {7, 30, 40}};
  const Bytes record = fixtures::MakeMapRecord(r);
  // Copies out the pictures in use; the list starts at 1, so i runs up to and including
  // LayerCount.
  auto pictures = [](const TMap& m) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= m.LayerCount; ++i)
      out.push_back(m.Layers[size_t(i)].Picture);
    return out;
  };

  auto map = Loaded(record, "20");
  EXPECT_EQ(pictures(*map), (std::vector<int32_t>{10003, 7}));
  // The fixed place of picture 10003 wins over the rule that puts the first layer at 0, 0.
  EXPECT_EQ(map->Layers[1].X, -173);
  EXPECT_EQ(map->Layers[2].Y, 40);

  map = Loaded(record, "10186");
  // Both layers are replaced, not only the first. The new picture also brings its fixed place, so
  // layer 2 loses its 30, 40, and the names follow the pictures shown.
  EXPECT_EQ(pictures(*map), (std::vector<int32_t>{10191, 10191}));
  EXPECT_EQ(map->Layers[2].X, -173);
  EXPECT_EQ(map->Layers[2].Y, -139);
  EXPECT_EQ(map->LayerNames, (std::vector<std::string>{"10191", "10191"}));

  // The style is read through the hook during the load, so it has to be set before Loaded is
  // called.
  houseStyle_[1] = 2;
  player_.HouseKind = 1;
  map = Loaded(record, "10000");
  EXPECT_EQ(pictures(*map), (std::vector<int32_t>{10004, 10004}));
  // A style without a ground of its own leaves the record's pictures alone.
  houseStyle_[1] = 9;
  map = Loaded(record, "10000");
  EXPECT_EQ(pictures(*map), (std::vector<int32_t>{10003, 7}));

  // Inside the home, map 10000 is map 10186.
  player_.HouseKind = 5;
  // The entry for 10000 is left without layers, so two layers below prove that the record of 10186
  // was read and not merely its number reported.
  WriteGround({{10000, fixtures::MakeMapRecord(MapRecord{})}, {10186, record}});
  map->LoadMap("C:\\Game\\DATA\\10000.map", false);
  EXPECT_EQ(map->MapNumber, 10186);
  EXPECT_EQ(pictures(*map), (std::vector<int32_t>{10191, 10191}));

  cityStage_ = 3;
  map = Loaded(record, "10500");
  EXPECT_EQ(pictures(*map), (std::vector<int32_t>{59252, 59252}));
  cityStage_ = 0;
  map = Loaded(record, "10500");
  EXPECT_EQ(pictures(*map), (std::vector<int32_t>{10003, 7}));
}

TEST_F(MapLoadTest, RobotMapsReportTheStyleOnEveryLoad) {
  TFConnect connect;
  // connect and sent are locals reached through globals, so the composer and FConnect are cleared
  // again before the test returns.
  FConnect = &connect;
  SocketOpenedFlag = 1;
  std::vector<std::pair<int, int>> sent;
  // Stands in for the real request builders: it notes the two codes and returns an empty string,
  // so only the requests are counted here.
  TFConnect::SetComposer([&](uint8_t major, uint8_t minor, int32_t) {
    sent.emplace_back(major, minor);
    return std::string();
  });
  player_.RobotStyle = 1;
  const Bytes record = fixtures::MakeMapRecord(MapRecord{});
  auto map = Loaded(record, "58002");
  map->LoadMap("58002.Map", false);
  EXPECT_EQ(player_.ReportedRobotStyle, 1);
  map = Loaded(record, "11099");
  map = Loaded(record, "58003");
  // Four loads give exactly three requests, so a request on every map would fail here just as a
  // missing one would.
  EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{23, 132}, {23, 132}, {23, 132}}));
  TFConnect::SetComposer(nullptr);
  SocketOpenedFlag = 0;
  FConnect = nullptr;

  net::Composer builders;
  RegisterMapRequests(builders);
  net::BodyList bodies;
  ASSERT_TRUE(builders.Build(23, 132, 0, bodies));
  ASSERT_EQ(bodies.size(), 1u);
  // 0x17 is 23 and 0x84 is 132, the two codes, and the last byte is the player's RobotStyle, 1.
  EXPECT_EQ(bodies.entries()[0].Body, std::string("\x17\x84\x01", 3));
}

TEST_F(MapLoadTest, CenterViewKeepsTheViewOnTheMap) {
  TMap map(&display_, "");
  // The origin is the point less 400 and 300, held on the map. In the first case 1000 - 400 = 600
  // is past the last origin, 1200 - 800 = 400, and x then stops 20 short at 380. In the second
  // case 600 is exactly the last origin and is kept. For y, 1000 - 300 = 700 stops at 1000 - 600 =
  // 400, with no such gap.
  const struct {
    int32_t Width, Height, X, Y, ViewX, ViewY;
  } cases[] = {
      {1200, 400, 1000, 200, 380, 0},  // right edge: 20 pixels short on x only
      {1400, 1000, 1000, 500, 600, 200},
      {1400, 1000, 300, 1000, 0, 400},  // bottom edge
      {700, 500, 650, 450, 0, 0},       // narrower than the display
      {1400, 1000, INT32_MAX, INT32_MAX, 580, 400},
  };
  for (const auto& c : cases) {
    map.Width = c.Width;
    map.Height = c.Height;
    map.CenterView(c.X, c.Y);
    EXPECT_EQ(map.ViewX, c.ViewX) << c.X;
    EXPECT_EQ(map.ViewY, c.ViewY) << c.Y;
    EXPECT_EQ(map.ParallaxX, 0);
  }
}

TEST_F(MapLoadTest, ChangeMapLoadsTheNumberAndCentres) {
  // The house group's furniture step shows that group ran.
  int closed = 0;
  TAllFormManager manager;
  AllFormManager = &manager;
  // Counting in this hook shows that the change of map closes windows; returning false tells the
  // caller that no furniture was in use.
  WindowGroupLinks().TakeFurnitureUse = [&] {
    ++closed;
    return false;
  };
  MapRecord r;
  r.Width = 1400;
  r.Height = 1000;
  WriteGround({{42, fixtures::MakeMapRecord(r)}});
  TMap map(&display_, ExeDir);
  const uint32_t before = clock_.TickCount();
  map.ChangeMap(42, 1000, 500);
  EXPECT_EQ(closed, 1);
  // Time comes from the stepped clock, so the 200 ticks are exact and do not depend on the
  // machine.
  EXPECT_EQ(clock_.TickCount() - before, 200u);
  EXPECT_EQ(map.MapNumber, 42);
  EXPECT_EQ(map.Width, 1400);
  // 1000 - 400 = 600 and 500 - 300 = 200, which need the new width and height. Centring before the
  // load would work with the old size.
  EXPECT_EQ(map.ViewX, 600);
  EXPECT_EQ(map.ViewY, 200);
}

TEST_F(MapLoadTest, MissingEntryGivesAnEmptyMap) {
  // The archive's first bytes are a well-formed map: never read as another.
  WriteGround({{1, fixtures::MakeMapRecord(FullRecord())}});
  platform::DebugLog log;
  platform::SetDeveloperLog(&log);
  // A file is reported once until this list is cleared, so a report from an earlier test could
  // otherwise keep the expected line out of the log.
  platform::ForgetReportedFiles();
  TMap map(&display_, "");
  map.LoadMap("1.Map", false);
  // The map has to hold something first, or the zeros after the failed load would prove nothing.
  ASSERT_EQ(map.LayerCount, 2);
  EXPECT_TRUE(log.Lines().empty());
  map.LoadMap("2.Map", false);
  map.LoadMap("2.Map", false);
  // Named once in the developer log, however often it is asked for.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{
                             "Cannot load Data\\Ground.MMG 2.Map: no such map in the archive"});
  platform::SetDeveloperLog(nullptr);
  EXPECT_EQ(map.MapNumber, 0);
  EXPECT_EQ(map.Width, 0);
  EXPECT_EQ(map.LayerCount, 0);
  EXPECT_TRUE(map.LayerNames.empty());
  EXPECT_EQ(map.CellsAcross, 0);
  EXPECT_EQ(map.Cell(1, 1), 1);
  EXPECT_EQ(GroundObjEntries[1].Number, 0);
  // A failed load still rebuilds the walk grid, at size 0 x 0, so the player does not keep the
  // grid of the map before.
  EXPECT_EQ(walkGrids_.back(), (std::pair<int32_t, int32_t>{0, 0}));

  delete GroundPack;
  GroundPack = nullptr;
  // Entry 1 is still in the file on disk, but without an open pack the load gives an empty map.
  map.LoadMap("1.Map", false);
  EXPECT_EQ(map.Width, 0);
}

TEST_F(MapLoadTest, CountsBeyondTheirBoundStopTheReading) {
  MapRecord objects = FullRecord();
  // Too many objects are refused as a whole, not cut to the bound: even entry 1 stays empty. What
  // came earlier in the record, such as the sound areas, is kept.
  objects.GroundObjCount = 301;
  objects.GroundObjs.assign(301, {5001, 1, 1});
  auto map = Loaded(fixtures::MakeMapRecord(objects));
  EXPECT_EQ(map->SoundAreaCount, 2);
  EXPECT_EQ(GroundObjEntries[1].Number, 0);
  EXPECT_TRUE(map->GroundObjNames.empty());
  EXPECT_EQ(map->RecordByteA, 100);  // never reached
  EXPECT_EQ(map->LayerCount, 2);     // the later steps still run
  EXPECT_EQ(walkGrids_.back(), (std::pair<int32_t, int32_t>{3, 2}));

  MapRecord cells = FullRecord();
  cells.CellsAcross = 901;
  cells.CellsDown = 1;
  cells.Cells.assign(901, 0);
  map = Loaded(fixtures::MakeMapRecord(cells));
  // The refused size is not stored, so the walk grid is asked for at 0 x 0 and cells read as the
  // default 1.
  EXPECT_EQ(map->CellsAcross, 0);
  EXPECT_EQ(map->Cell(1, 1), 1);
  EXPECT_EQ(map->SoundAreaCount, 0);
  EXPECT_EQ(map->LayerCount, 2);
  EXPECT_EQ(walkGrids_.back(), (std::pair<int32_t, int32_t>{0, 0}));

  MapRecord sounds = FullRecord();
  // Only the count is raised; the record still carries two areas. None of them is taken, while the
  // width read before them stays.
  sounds.SoundAreaCount = 256;
  map = Loaded(fixtures::MakeMapRecord(sounds));
  EXPECT_EQ(map->SoundAreaCount, 0);
  EXPECT_EQ(map->Width, 1000);

  MapRecord tiles;
  tiles.HasTiles = true;
  tiles.TileKind = 1;
  tiles.TileRows = 38;
  tiles.TileColumns = 1;
  map = Loaded(fixtures::MakeMapRecord(tiles));
  EXPECT_EQ(map->TileRows, 0);
  // The isometric view is not centred when its tile rows were refused.
  EXPECT_EQ(map->ViewX, 0);
}

TEST_F(MapLoadTest, EveryCutOfARecordLoadsWhatItHolds) {
  MapRecord r = FullRecord();
  r.HasTiles = true;
  r.TileKind = 2;
  r.TileRows = 2;
  r.TileColumns = 2;
  const Bytes whole = fixtures::MakeMapRecord(r);
  platform::DebugLog log;
  platform::SetDeveloperLog(&log);
  platform::ForgetReportedFiles();
  TMap map(&display_, "");
  // Tries each length from one byte to one short of the whole. The same map is reused, so anything
  // a reset leaves behind from a longer cut could show in the next.
  for (size_t size = 1; size < whole.size(); ++size) {
    WriteGround({{1, fixtures::Truncated(whole, size)}});
    map.LoadMap("1.Map", false);
    EXPECT_EQ(map.MapNumber, 1) << size;
    // The count may only cover areas really read; it must not be taken from the record before they
    // are.
    EXPECT_LE(map.SoundAreaCount, 2) << size;
  }
  // One line for all the cuts together, because the same map name is reported once.
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"Cannot load Data\\Ground.MMG 1.Map: map cut short"});
  platform::SetDeveloperLog(nullptr);
  // Cut inside the sound areas: the first one stays, the rest is as reset.
  const size_t firstSound = 8 + 1 + 12 + 4 + 6 + 2 + 6;
  WriteGround({{1, fixtures::Truncated(whole, firstSound + 3)}});
  map.LoadMap("1.Map", false);
  EXPECT_EQ(map.SoundAreaCount, 1);
  EXPECT_EQ(map.Cell(3, 2), 32);
  EXPECT_EQ(map.RegionCount, 0);
  EXPECT_EQ(map.LayerCount, 2);
}

TEST_F(MapLoadTest, LayerPicturesComeFromTheJpegPacks) {
  dir_.Write("pic/map.Jmg",
             fixtures::MakeJpegPack({{"7", fixtures::MakeJpeg(fixtures::Picture(128, 64))},
                                     {"8", fixtures::MakeJpeg(fixtures::Picture(64, 64))}}));
  platform::ForgetDirectoryCache();
  TFq_CachePicDB db;
  PicDB = &db;
  db.OpenPack(ExeDir + "pic\\map.Jmg");
  const Bytes other = fixtures::MakeJpeg(fixtures::Picture(64, 64));

  auto map = Loaded(fixtures::MakeMapRecord(FullRecord()));
  ASSERT_GE(map->LayerPictures[1], 0);
  EXPECT_EQ(map->LayerPictures[1], db.IndexOfJpg("7"));
  EXPECT_EQ(db.JpgWidth(map->LayerPictures[1]), 128);
  EXPECT_EQ(map->LayerPictures[2], db.IndexOfJpg("8"));
  // Layer 3 is not in use, and an unused layer holds -1 like one whose picture was not found.
  EXPECT_EQ(map->LayerPictures[3], -1);

  // A load frees the other large pictures, unless told to keep them or
  // mini-game 18 runs.
  uint8_t game = 0;
  world::WorldLinks().MiniGame = [&] { return game; };
  // Game 17 is there to show that 18 itself keeps the pictures, not just any running game.
  const struct {
    bool Keep;
    uint8_t Game;
    bool Kept;
  } cases[] = {{false, 0, false}, {true, 0, true}, {false, 18, true}, {false, 17, false}};
  for (const auto& c : cases) {
    // Added again in each round, as the load or FreeJpgs has removed it. FreeJpgs at the end keeps
    // the rounds independent.
    db.AddJpgFromStream(other, "99");
    game = c.Game;
    map->LoadMap("1.Map", c.Keep);
    EXPECT_EQ(db.IndexOfJpg("99") >= 0, c.Kept) << c.Keep << " " << int(c.Game);
    EXPECT_EQ(map->LayerPictures[1], db.IndexOfJpg("7"));
    db.FreeJpgs();
  }

  // On a scene of kind 9 the first layer follows the point, centred on its
  // picture (128 x 64), and the far view keeps the view origin.
  map->LoadMap("1.Map", false);
  tables::ListNoticeSink notices;
  TFSceneData scenes;
  ASSERT_TRUE(scenes.ReadBytes(fixtures::SampleSceneTable().Write(), {}, notices));
  SceneTable = &scenes;
  player_.SceneNumber = 11197;
  ASSERT_EQ(scenes.GetSceneType(11197), 9);
  // The view becomes 500 - 400 = 100 and 0. The layer goes to 500 - 64 = 436, and 20 - 32 = -12 is
  // held at 0.
  map->CenterView(500, 20);
  EXPECT_EQ(
      (std::vector<int32_t>{map->ParallaxX, map->ParallaxY, map->Layers[1].X, map->Layers[1].Y}),
      (std::vector<int32_t>{100, 0, 436, 0}));
  player_.SceneNumber = 100;
  map->CenterView(500, 20);
  // On another kind of scene the far view returns to 0, while the layer stays at the 436 it was
  // given before.
  EXPECT_EQ((std::vector<int32_t>{map->ParallaxX, map->FirstLayerX, map->Layers[1].X}),
            (std::vector<int32_t>{0, 0, 436}));
  // Both point at locals of this test and TearDown does not clear them, so it is done here.
  SceneTable = nullptr;
  PicDB = nullptr;
}

TEST_F(MapLoadTest, SampleInstallationShowsItsMeadow) {
  fixtures::WriteSampleGround(dir_.Path());
  platform::ForgetDirectoryCache();
  // Assigned without deleting, since GroundPack is null at the start of a test; TearDown frees it.
  GroundPack = new TWk_WmgData(ExeDir + "Data\\Ground.MMG");
  TFq_CachePicDB db;
  PicDB = &db;
  db.OpenPack(ExeDir + "pic\\map.Jmg");
  TMap map(&display_, ExeDir);
  map.LoadMap(ExeDir + "DATA\\100.Map", false);
  EXPECT_EQ(map.Width, 1200);
  EXPECT_EQ(map.Height, 900);
  ASSERT_EQ(map.LayerCount, 1);
  ASSERT_GE(map.LayerPictures[1], 0);
  EXPECT_GE(db.JpgWidth(map.LayerPictures[1]), 1200);
  EXPECT_EQ(map.CellAt(10, 10), 0);    // open ground
  // 600 / 20 = 30 and 440 / 20 = 22, so this reads column 30, row 22.
  EXPECT_EQ(map.CellAt(600, 440), 2);  // the pond's water
  EXPECT_EQ(GroundObjEntries[2].Number, 5002);
  PicDB = nullptr;
}

}  // namespace
