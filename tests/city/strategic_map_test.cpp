// The strategic map window: its two files, scrolling by keys, thumbnail and
// centring within each handler's limits, Show's requests, closing off the
// city maps, and what it draws.
#include <gtest/gtest.h>
#include <algorithm>

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "features/city/map/strategic_map.h"
#include "features/city/map/strategic_map_links.h"
#include "features/city/model/city_registration.h"
#include "features/city/model/struct_manage.h"
#include "fixtures/strategic_map_writers.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Map = TVillageStrategicMap;
using nettest::B;

// The full tracer cache, made once for the binary: 26 MB.
const fixtures::Bytes& StratTracerCache() {
  static const fixtures::Bytes bytes = fixtures::StrategicMapCache(fixtures::StrategicTracerPixel);
  return bytes;
}

std::string_view StratView(const fixtures::Bytes& b, size_t n) {
  return {reinterpret_cast<const char*>(b.data()), std::min(n, b.size())};
}

class StrategicMapTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    session_ = std::make_unique<nettest::NetSession>(std::initializer_list<nettest::Family>{
        RegisterCityMessages,
        [](net::Dispatcher&, net::Composer& builders) { RegisterStrategicMapRequests(builders); }});
    player_.CharId = 7001;
    player_.SceneNumber = 61001;
    LocalPlayer = &player_;
    StructManage = &city_;
    box_ = std::make_unique<fixtures::RecordingTimedMsgBox>(
        [this](const std::string& text, int32_t) { Shown.push_back(text); });
    Map::MainThread = std::this_thread::get_id();
  }
  void TearDown() override {
    map_.reset();
    StrategicMapLinks() = {};
    Map::MainThread = {};
    box_.reset();
    StructManage = nullptr;
    LocalPlayer = nullptr;
    session_.reset();
    PicDbTest::TearDown();
  }

  Map& MakeMap() {
    map_ = std::make_unique<Map>();
    session_->ClearSent();
    return *map_;
  }
  std::vector<std::string> Sent() const { return session_->Sent(); }
  void WriteData(const std::string& name, const fixtures::Bytes& bytes) {
    Write("Data/" + name, bytes);
  }

  std::unique_ptr<nettest::NetSession> session_;
  std::unique_ptr<fixtures::RecordingTimedMsgBox> box_;
  std::vector<std::string> Shown;
  TPlayer player_;
  TStructManage city_;
  std::unique_ptr<Map> map_;
};

// --- Files ---------------------------------------------------------------------------------------

TEST(StrategicMapFilesTest, CacheCellsLandWhereTheirTilesAreAndWriteBackTheSameFile) {
  const fixtures::Bytes& file = StratTracerCache();
  ASSERT_EQ(file.size(), Map::kCacheBytes);
  std::vector<uint16_t> thumb(size_t(Map::kThumbWidth) * Map::kThumbHeight, 0);
  std::vector<uint16_t> world(size_t(Map::kWorldWidth) * Map::kWorldHeight, 0);
  ReadStrategicMapCache(StratView(file, file.size()), thumb.data(), world.data());
  for (const auto& [x, y] :
       std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 2}, {4, 0}, {251, 199}, {130, 77}}) {
    EXPECT_EQ(thumb[size_t(y) * Map::kThumbWidth + size_t(x)],
              fixtures::StrategicTracerPixel(false, x, y))
        << x << "," << y;
  }
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {0, 0}, {63, 17}, {64, 64}, {4031, 3199}, {2000, 1500}}) {
    EXPECT_EQ(world[size_t(y) * Map::kWorldWidth + size_t(x)],
              fixtures::StrategicTracerPixel(true, x, y))
        << x << "," << y;
  }
  const std::string back = WriteStrategicMapCache(thumb.data(), world.data());
  EXPECT_TRUE(back == StratView(file, file.size()));
}

// A short cache stops each part at its first incomplete cell; a short
// thumbnail part leaves the world black as well.
TEST(StrategicMapFilesTest, ShortCachesKeepWhatWasReadInFull) {
  const fixtures::Bytes& file = StratTracerCache();
  struct Case {
    size_t Size;
    int32_t ThumbCells;  // cells read in full, in file order
    int32_t WorldCells;
  } cases[] = {
      {Map::kThumbPartBytes, 3150, 0},
      {Map::kThumbPartBytes + 3 * 8192 + 100, 3150, 3},
      {32 * 51 + 5, 51, 0},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> thumb(size_t(Map::kThumbWidth) * Map::kThumbHeight, 0);
    std::vector<uint16_t> world(size_t(Map::kWorldWidth) * Map::kWorldHeight, 0);
    ReadStrategicMapCache(StratView(file, c.Size), thumb.data(), world.data());
    // Cell n is tile column n / 50, row n % 50; its top-left pixel tells.
    for (int32_t n : {0, 1, 50, 51, 2, 3149}) {
      const int32_t tx = n / 50, ty = n % 50;
      const uint16_t t = thumb[size_t(ty * 4) * Map::kThumbWidth + size_t(tx * 4)];
      EXPECT_EQ(t != 0, n < c.ThumbCells) << c.Size << " thumb cell " << n;
      const uint16_t w = world[size_t(ty * 64 + 63) * Map::kWorldWidth + size_t(tx * 64 + 63)];
      const bool read = n < c.WorldCells;
      EXPECT_EQ(w, read ? fixtures::StrategicTracerPixel(true, tx * 64 + 63, ty * 64 + 63) : 0)
          << c.Size << " world cell " << n;
    }
  }
}

TEST_F(StrategicMapTest, BlockMapFilesMissingShortAndFull) {
  // Missing: all free, as 2,500 zeros would be.
  {
    Map& m = MakeMap();
    for (uint16_t x = 1; x <= 50; ++x)
      for (uint16_t y = 1; y <= 50; ++y)
        ASSERT_FALSE(m.IsBlocked(x, y));
  }
  // Block (x, y) at offset (x - 1) x 50 + (y - 1); a 1,000-byte file fills
  // columns 1..20 and leaves the rest free.
  const auto pattern = [](int32_t x, int32_t y) { return uint8_t((x * 7 + y) % 3 == 0); };
  const fixtures::Bytes full = fixtures::StrategicBlockMap(pattern);
  WriteData("VillMapBlock.dat", fixtures::Bytes(full.begin(), full.begin() + 1000));
  {
    Map& m = MakeMap();
    EXPECT_EQ(m.BlockMap[2][1], pattern(2, 1));
    EXPECT_EQ(m.IsBlocked(20, 50), pattern(20, 50) != 0);
    EXPECT_FALSE(m.IsBlocked(21, 3));  // marked in the file, past the cut
    int32_t set = 0;
    for (int32_t x = 21; x <= 50; ++x)
      for (int32_t y = 1; y <= 50; ++y)
        set += m.BlockMap[size_t(x)][size_t(y)];
    EXPECT_EQ(set, 0);
  }
  WriteData("VillMapBlock.dat", full);
  Map& m = MakeMap();
  EXPECT_TRUE(m.IsBlocked(1, 2));  // 7 + 2 = 9
  EXPECT_FALSE(m.IsBlocked(1, 1));
  EXPECT_EQ(m.BlockMap[50][48], pattern(50, 48));
  // Saving right after loading gives the file back.
  m.SaveBlockMap();
  std::vector<uint8_t> saved;
  ASSERT_TRUE(platform::ReadWholeFile("Data\\VillMapBlock.dat", saved));
  EXPECT_EQ(saved, full);
}

TEST_F(StrategicMapTest, BlocksOutsideTheGridAreAlwaysBlocked) {
  WriteData("VillMapBlock.dat", fixtures::Bytes(2500, 0));
  Map& m = MakeMap();
  for (const auto& [x, y] : std::vector<std::pair<uint16_t, uint16_t>>{
           {0, 10}, {51, 10}, {10, 0}, {10, 51}, {65535, 1}}) {
    EXPECT_TRUE(m.IsBlocked(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(m.IsBlocked(50, 50));
  EXPECT_FALSE(m.IsBlocked(1, 1));
}

// --- Show, its requests and the request of the constructor
// ----------------------------------------

TEST_F(StrategicMapTest, ShowAsksForTheCityStateThenTheCityListAndCentresOnNoCity) {
  Map& m = MakeMap();
  m.ViewCentreX = 50;
  m.Show();
  EXPECT_TRUE(m.Visible);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({92, 11}), B({90, 1})}));
  EXPECT_EQ(m.ViewCentreX, 106);
  EXPECT_EQ(m.ViewCentreY, 57);
  // A watch request keeps the view for the next Show, once.
  m.Hide();
  m.ViewCentreX = 50;
  m.RecentreOnShow = false;
  m.Show();
  EXPECT_EQ(m.ViewCentreX, 50);
  EXPECT_TRUE(m.RecentreOnShow);
}

TEST_F(StrategicMapTest, TheConstructorsListRequestLeavesOnlyFromTheMainThread) {
  map_ = std::make_unique<Map>();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({90, 1})});
  session_->ClearSent();
  std::unique_ptr<Map> loaded;
  std::thread loader([&] { loaded = std::make_unique<Map>(); });
  loader.join();
  EXPECT_TRUE(Sent().empty());
  // Before login the socket is closed and nothing leaves either.
  SocketOpenedFlag = 0;
  map_ = std::make_unique<Map>();
  EXPECT_TRUE(Sent().empty());
  SocketOpenedFlag = 1;
}

// --- Scrolling -----------------------------------------------------------------------------------

TEST_F(StrategicMapTest, ArrowKeysCombineIntoEightDirections) {
  constexpr uint16_t L = 37, U = 38, R = 39, D = 40;
  struct Step {
    uint16_t Key;
    bool Up;
  };
  struct Case {
    std::vector<Step> Steps;
    uint8_t Dir;
  } cases[] = {
      {{{L, false}, {U, false}}, 8},             // left then up: up-left
      {{{L, false}, {U, false}, {L, true}}, 1},  // releasing left goes on up
      {{{L, false}, {U, false}, {U, true}}, 4},  // releasing up goes on left
      {{{R, false}, {L, false}}, 2},             // a second key on one axis
      {{{D, false}, {R, false}}, 6},
      {{{D, false}, {L, false}}, 7},
      {{{U, false}, {R, false}}, 5},
      {{{D, false}, {L, false}, {L, true}}, 3},
      {{{L, false}, {L, true}}, 0},
      {{{R, false}, {D, true}}, 0},  // any other release stops
      {{{R, false}, {13, false}, {13, true}}, 2},
  };
  Map& m = MakeMap();
  for (const Case& c : cases) {
    m.ScrollDir = 0;
    for (const Step& s : c.Steps) {
      if (s.Up) {
        m.ScrollKeyUp(s.Key);
      } else {
        m.ScrollKeyDown(s.Key);
      }
    }
    EXPECT_EQ(m.ScrollDir, c.Dir) << c.Steps.size() << " steps, first " << c.Steps[0].Key;
  }
}

TEST_F(StrategicMapTest, KeyScrollStepsTwoPixelsWithItsOwnLimits) {
  Map& m = MakeMap();
  m.ViewCentreX = 235;
  m.ViewCentreY = 183;
  m.ScrollDir = 6;  // down-right
  std::vector<std::pair<int32_t, int32_t>> seen;
  for (int i = 0; i < 3; ++i) {
    m.ScrollStep();
    seen.push_back({m.ViewCentreX, m.ViewCentreY});
  }
  // 237, then past 237 back to 236, where it stays; down stops at 185.
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{237, 185}, {236, 185}, {236, 185}}));
  m.ViewCentreX = 15;
  m.ViewCentreY = 15;
  m.ScrollDir = 8;
  m.ScrollStep();
  EXPECT_EQ(m.ViewCentreX, 14);
  EXPECT_EQ(m.ViewCentreY, 14);
  // The step closes an open action menu.
  m.BtnAttack->Visible = true;
  m.ScrollStep();
  EXPECT_FALSE(m.BtnAttack->Visible);
}

TEST_F(StrategicMapTest, ThumbnailPressAndDragCentreWithinTheirLimits) {
  Map& m = MakeMap();
  const TPoint t = m.ThumbScreenCorner();
  EXPECT_EQ(t.X, (800 - 763) / 2 + 496);
  EXPECT_EQ(t.Y, (600 - 558) / 2 + 47);
  const int32_t cx = t.X + 251, cy = t.Y + 199;  // the bottom-right corner
  m.LeftButtonDown({}, cx, cy);
  EXPECT_TRUE(m.Dragging);
  EXPECT_EQ(std::make_pair(m.ViewCentreX, m.ViewCentreY), std::make_pair(230, 180));
  m.MouseMove({}, cx, cy);
  EXPECT_EQ(std::make_pair(m.ViewCentreX, m.ViewCentreY), std::make_pair(237, 185));
  m.MouseMove({}, t.X + 2, t.Y + 3);
  EXPECT_EQ(std::make_pair(m.ViewCentreX, m.ViewCentreY), std::make_pair(14, 14));
  m.LeftButtonUp({}, t.X + 100, t.Y + 50);
  EXPECT_FALSE(m.Dragging);
  EXPECT_EQ(std::make_pair(m.ViewCentreX, m.ViewCentreY), std::make_pair(100, 50));
  // Off the thumbnail a move ends the drag and keeps the centre.
  m.LeftButtonDown({}, t.X + 60, t.Y + 60);
  m.MouseMove({}, t.X - 1, t.Y + 60);
  EXPECT_FALSE(m.Dragging);
  m.MouseMove({}, t.X + 120, t.Y + 60);
  EXPECT_EQ(m.ViewCentreX, 60);
}

TEST_F(StrategicMapTest, CentringOnABlockKeepsTheViewInsideTheWorld) {
  struct Case {
    int32_t X, Y, Cx, Cy;
  } cases[] = {
      {1, 1, 14, 14}, {47, 46, 231, 182}, {48, 1, 236, 14}, {50, 47, 236, 185}, {25, 25, 121, 98},
  };
  Map& m = MakeMap();
  for (const Case& c : cases) {
    m.CentreOnBlock(c.X, c.Y);
    EXPECT_EQ(std::make_pair(m.ViewCentreX, m.ViewCentreY), std::make_pair(c.Cx, c.Cy))
        << c.X << "," << c.Y;
  }
}

// --- Closing
// ---------------------------------------------------------------------------------------

TEST_F(StrategicMapTest, AFrameOffTheCityMapsInABattleOrAMiniGameClosesIt) {
  bool miniGame = false;
  StrategicMapLinks().MiniGameRunning = [&] { return miniGame; };
  struct Case {
    uint16_t Map;
    uint8_t Battle;
    bool MiniGame;
    bool Stays;
  } cases[] = {
      {61001, 0, false, true},  {61501, 0, false, true}, {1001, 0, false, false},
      {61001, 1, false, false}, {61001, 0, true, false},
  };
  Map& m = MakeMap();
  TFq_HInputDevice device;
  for (const Case& c : cases) {
    m.Show();
    m.ScrollDir = 3;
    player_.SceneNumber = c.Map;
    player_.BattleState = c.Battle;
    miniGame = c.MiniGame;
    m.PaintTree(device);
    EXPECT_EQ(m.Visible, c.Stays) << c.Map << " " << int(c.Battle) << " " << c.MiniGame;
    if (!c.Stays) {
      EXPECT_EQ(m.ScrollDir, 0);
    }
  }
}

// The map reads its cache file from disk cell by cell: the thumbnail when it
// is made, the world picture at its first opening (kept from then on).
// Whole, cut inside the world part and cut inside the thumbnail part, the
// file fills the same pixels as the reader of its bytes.
TEST_F(StrategicMapTest, TheCacheFileFillsThePicturesAsItsBytesDo) {
  const fixtures::Bytes& file = StratTracerCache();
  for (size_t size :
       {size_t(Map::kCacheBytes), Map::kThumbPartBytes + 3 * 8192 + 100, size_t(32 * 51 + 5)}) {
    WriteData("S62332V.dat", fixtures::Bytes(file.begin(), file.begin() + std::ptrdiff_t(size)));
    platform::ForgetDirectoryCache();
    std::vector<uint16_t> thumb(size_t(Map::kThumbWidth) * Map::kThumbHeight, 0);
    std::vector<uint16_t> world(size_t(Map::kWorldWidth) * Map::kWorldHeight, 0);
    ReadStrategicMapCache(StratView(file, size), thumb.data(), world.data());
    Map& m = MakeMap();
    EXPECT_TRUE(m.ThumbPicture == thumb) << size;
    EXPECT_TRUE(m.WorldPicture.empty()) << "made before the first opening";
    m.Show();
    m.ReadWholeWorld();
    EXPECT_TRUE(m.WorldPicture == world) << size;
    m.Hide();
    WriteData("S62332V.dat", {});
    m.Show();
    EXPECT_TRUE(m.WorldPicture == world) << "read again at a later opening";
  }
}

// --- Drawing
// ---------------------------------------------------------------------------------------

class StrategicMapPaintTest : public StrategicMapTest {
 protected:
  Map& PaintedMap(int32_t cx, int32_t cy) {
    Map& m = MakeMap();
    m.MakeWorldPicture();
    ReadStrategicMapCache(StratView(StratTracerCache(), Map::kCacheBytes), m.ThumbPicture.data(),
                          m.WorldPicture.data());
    m.Visible = true;
    m.ViewCentreX = cx;
    m.ViewCentreY = cy;
    m.UpdateViewRect();
    return m;
  }
};

TEST_F(StrategicMapPaintTest, ThumbnailAndViewAreCopiedFromTheirPictures) {
  Map& m = PaintedMap(100, 60);
  m.Paint();
  const TPoint t = m.ThumbScreenCorner();
  const TPoint s = m.ViewScreenCorner();
  EXPECT_EQ(Fb(t.X + 5, t.Y + 190), fixtures::StrategicTracerPixel(false, 5, 190));
  EXPECT_EQ(Fb(t.X + 250, t.Y + 1), fixtures::StrategicTracerPixel(false, 250, 1));
  // The view's top-left world pixel is (86 x 16, 46 x 16).
  EXPECT_EQ(Fb(s.X, s.Y + 1), fixtures::StrategicTracerPixel(true, 1376, 737));
  EXPECT_EQ(Fb(s.X + 447, s.Y + 463), fixtures::StrategicTracerPixel(true, 1376 + 447, 736 + 463));
  // Nothing of the view lies right of or below its 448 x 464 (the
  // sample-less window picture leaves the rest black).
  EXPECT_EQ(Fb(s.X + 448, s.Y + 10), 0);
  EXPECT_EQ(Fb(s.X + 10, s.Y + 464), 0);
}

// Opened on the cache file, the map reads the world's cells as the view
// first shows them: each view, wherever it goes, shows the file's pixels.
TEST_F(StrategicMapPaintTest, TheViewShowsTheCellsOfTheFileWhereverItGoes) {
  WriteData("S62332V.dat", StratTracerCache());
  platform::ForgetDirectoryCache();
  Map& m = MakeMap();
  m.Show();
  const TPoint s = m.ViewScreenCorner();
  for (const auto& [cx, cy] : {std::pair{100, 60}, std::pair{14, 14}, std::pair{238, 185}}) {
    SCOPED_TRACE(cx * 1000 + cy);
    m.ViewCentreX = cx;
    m.ViewCentreY = cy;
    m.UpdateViewRect();
    m.Paint();
    const TPoint v = m.ViewWorldOrigin();
    for (const auto& [dx, dy] : {std::pair{0, 1}, std::pair{447, 463}, std::pair{200, 230}})
      EXPECT_EQ(Fb(s.X + dx, s.Y + dy), fixtures::StrategicTracerPixel(true, v.X + dx, v.Y + dy))
          << dx << "," << dy;
  }
}

TEST_F(StrategicMapPaintTest, TheViewFrameOutlinesTheViewOnTheThumbnail) {
  Map& m = PaintedMap(100, 60);
  for (uint16_t& p : m.ThumbPicture)
    p = 0x0001;
  m.Paint();
  const TPoint t = m.ThumbScreenCorner();
  const uint16_t frame = P565(0, 255, 255);  // TColor $FFFF00: blue and green
  // Left edge at thumbnail x 86 + 3, top at 46.
  EXPECT_EQ(Fb(t.X + 89, t.Y + 50), frame);
  EXPECT_EQ(Fb(t.X + 95, t.Y + 46), frame);
  EXPECT_EQ(Fb(t.X + 95, t.Y + 50), 0x0001);
  EXPECT_EQ(Fb(t.X + 88, t.Y + 50), 0x0001);
}

TEST_F(StrategicMapPaintTest, GridLinesFallOnTheBlockEdgesInTheView) {
  Map& m = PaintedMap(100, 60);  // vx 1376, vy 736
  m.ShowGrid = true;
  m.Paint();
  const TPoint s = m.ViewScreenCorner();
  const uint16_t red = P565(255, 0, 0);
  // Column edges 1440 (i = 18) and 1520; row edges 768 and 832.
  EXPECT_EQ(Fb(1440 - 1376 + s.X, s.Y + 5), red);
  EXPECT_EQ(Fb(1520 - 1376 + s.X, s.Y + 463), red);
  EXPECT_NE(Fb(1441 - 1376 + s.X, s.Y + 5), red);
  EXPECT_EQ(Fb(s.X + 3, 768 - 736 + s.Y), red);
  EXPECT_EQ(Fb(s.X + 447, 832 - 736 + s.Y), red);
  EXPECT_NE(Fb(s.X + 3, 769 - 736 + s.Y), red);
}

TEST_F(StrategicMapPaintTest, AnObstacleHalfInsideTheViewIsSqueezedIntoItsVisiblePart) {
  fixtures::Picture pic(80, 64, fixtures::Rgb{0, 0, 255});
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 40; x < 80; ++x)
      pic.At(x, y) = fixtures::Rgb{255, 0, 0};
  WriteBmp("menu/skins/default/BlockTestBmp.bmp", pic);
  // View origin x 1376: block 18 spans 1360..1440, its right 64 pixels
  // visible; block 20 (1520..1600) lies wholly inside.
  Map& m = PaintedMap(100, 60);
  m.BlockMap[18][13] = 1;
  m.BlockMap[20][13] = 1;
  m.ShowBarriers = true;
  m.Paint();
  const TPoint s = m.ViewScreenCorner();
  const int32_t y = 12 * 64 - 736 + s.Y + 10;
  const uint16_t blue = P565(0, 0, 255), red = P565(255, 0, 0);
  // Squeezed: the whole picture, left half blue, in 64 columns.
  EXPECT_EQ(Fb(s.X, y), blue);
  EXPECT_EQ(Fb(s.X + 30, y), blue);
  EXPECT_EQ(Fb(s.X + 34, y), red);
  EXPECT_EQ(Fb(s.X + 63, y), red);
  EXPECT_NE(Fb(s.X + 64, y), red);
  // Inside the view: drawn 1:1.
  const int32_t x20 = 1520 - 1376 + s.X;
  EXPECT_EQ(Fb(x20 + 39, y), blue);
  EXPECT_EQ(Fb(x20 + 40, y), red);
}

// --- Tools
// ------------------------------------------------------------------------------------------

TEST_F(StrategicMapTest, TheObstacleEditorTogglesTheClickedBlockInsideTheWorldOnly) {
  Map& m = MakeMap();
  m.ViewCentreX = 237;  // after a drag: view x 3568..4016
  m.ViewCentreY = 14;
  m.UpdateViewRect();
  const TPoint s = m.ViewScreenCorner();
  EXPECT_TRUE(m.ToggleBarrierAt(s.X + 10, s.Y + 10));  // world (3578, 10): block 45, 1
  EXPECT_EQ(m.BlockMap[45][1], 1);
  EXPECT_TRUE(m.ToggleBarrierAt(s.X + 10, s.Y + 10));
  EXPECT_EQ(m.BlockMap[45][1], 0);
  EXPECT_TRUE(m.ToggleBarrierAt(s.X + 440, s.Y + 10));  // world x 4008: beyond block 50
  EXPECT_FALSE(m.ToggleBarrierAt(s.X - 1, s.Y + 10));
  int32_t set = 0;
  for (const auto& column : m.BlockMap)
    for (uint8_t b : column)
      set += b;
  EXPECT_EQ(set, 0);
}

TEST_F(StrategicMapTest, TheBarrierButtonSwitchesTheEditorWithItsOverlays) {
  Map& m = MakeMap();
  m.BarrierClick();
  EXPECT_TRUE(m.EditBarriers && m.ShowGrid && m.ShowBarriers && m.BtnSaveBarriers->Visible);
  EXPECT_EQ(m.ChkGrid->PictureName, "btn_Check_1");
  m.BarrierClick();
  EXPECT_FALSE(m.EditBarriers || m.ShowGrid || m.ShowBarriers || m.BtnSaveBarriers->Visible);
  EXPECT_EQ(m.ChkBarriers->PictureName, "btn_UnCheck_1");
  m.NewCityClick();
  m.BarrierClick();
  EXPECT_FALSE(m.EditBarriers);
  m.DeleteCityClick();
  EXPECT_FALSE(m.DeleteCityMode);
}

TEST_F(StrategicMapTest, MovingTheOwnCityIsRefusedUntilTheCityMayMove) {
  struct Case {
    bool Fort, Fighting, Attacking, UnderAttack;
    const char* Text;
  } cases[] = {
      {false, false, false, false, "Upgrade Fort to LV2"},
      {true, true, false, false, "Can't do while in battle"},
      {true, false, true, false, "First cancel attack"},
      {true, false, false, true, "City is about to be attacked"},
      {true, false, false, false, "Choose location for City on Map"},
  };
  Map& m = MakeMap();
  for (const Case& c : cases) {
    city_.FortLv2 = c.Fort;
    city_.Fighting = c.Fighting;
    city_.Attacking = c.Attacking;
    m.OwnCityUnderAttack = c.UnderAttack;
    m.MoveCityMode = false;
    m.BtnMove->Visible = true;
    Shown.clear();
    m.MoveCityClick();
    EXPECT_EQ(Shown, std::vector<std::string>{c.Text});
    EXPECT_FALSE(m.BtnMove->Visible);
    EXPECT_EQ(m.MoveCityMode, std::string(c.Text) == "Choose location for City on Map");
  }
}

TEST_F(StrategicMapTest, AlarmsTakeOnlyTheirRangesAndWorldEntryClearsThem) {
  Map& m = MakeMap();
  m.SetCityAlarm(2000, 5);
  m.SetCityAlarm(2001, 1);
  m.SetCityAlarm(0, 1);
  m.SetBaseAlarm(10, 1);
  m.SetBaseAlarm(11, 1);
  EXPECT_EQ(int(m.CityAlarm(2000)), 1);
  EXPECT_EQ(int(m.CityAlarm(0)), 0);
  EXPECT_EQ(int(m.BaseAlarm(10)), 1);
  m.SetCityAlarm(1999, 1);
  m.SetCityAlarm(1999, 0);
  EXPECT_EQ(int(m.CityAlarm(1999)), 0);
  m.ClearAlarms();
  EXPECT_EQ(int(m.CityAlarm(2000)), 0);
  EXPECT_EQ(int(m.BaseAlarm(10)), 0);
}

// The whole window on the sample installation's pictures, with the grid and
// the obstacles of its block map shown: the golden frame.
TEST_F(StrategicMapTest, TheSampleMapDrawsItsWindowViewThumbnailGridAndObstacles) {
  fixtures::WriteSampleStrategicMap(platform::InstallRoot());
  platform::ForgetDirectoryCache();
  Map& m = MakeMap();
  m.Show();
  m.CentreOnBlock(2, 2);
  m.GridBoxClick();
  m.BarriersBoxClick();
  m.UpdateViewRect();
  m.Paint();
  for (TFq_GrBasic* child : m.Children)
    child->Paint();
  const TPoint p = m.AbsolutePos();
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < Map::kHeight; ++y)
    for (int32_t x = 0; x < Map::kWidth; ++x)
      crop.push_back(Fb(p.X + x, p.Y + y));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/city/golden/strategic_map.png", crop, Map::kWidth, Map::kHeight),
      "");
}

}  // namespace
