// The small map's cache file: what a revisit takes back, and the files it
// refuses.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/travel/small_map_fixture.h"

namespace {

TEST_F(SmallMapTest, RevisitedMapShowsAtOnceFromItsCache) {
  MapWithLayer(7, 6);
  TFq_SmallMap& s = Attached();
  BuildToEnd(s);
  ASSERT_EQ(s.Parts[0].Complete, 1);
  const std::vector<uint16_t> built = s.Pixels;
  const std::string name = s.CacheFileName();
  EXPECT_EQ(name, "user\\Map\\" + std::to_string(1200 ^ TFq_SmallMap::kNameMask) + ".MapData");
  s.Release();
  ASSERT_TRUE(platform::FileExists(name));

  s.Attach(map_.get());
  EXPECT_EQ(s.Parts[0].Complete, 1);
  EXPECT_EQ(CellsDrawn(s.Parts[0]), s.Parts[0].InnerCells());
  // The ground tiles come back; the objects and grid are drawn again.
  EXPECT_EQ(s.Pixels, built);
}

TEST_F(SmallMapTest, HalfBuiltMapKeepsItsDrawnCells) {
  MapWithLayer(7, 6);
  TFq_SmallMap& s = Attached();
  s.Build();
  const std::vector<uint16_t> built = s.Pixels;
  const std::vector<uint8_t> cells = s.Parts[0].Cells;
  s.Release();
  s.Attach(map_.get());
  EXPECT_EQ(s.Parts[0].Complete, 0);
  EXPECT_EQ(s.Parts[0].Cells, cells);
  EXPECT_EQ(s.Pixels, built);
  // The builder goes on with the cells still missing only.
  BuildToEnd(s);
  EXPECT_EQ(CellsDrawn(s.Parts[0]), s.Parts[0].InnerCells());
}

TEST_F(SmallMapTest, CacheOfOtherPicturesOrDamagedIsNotUsed) {
  MapWithLayer(7, 6);
  TFq_SmallMap& s = Attached();
  s.Build();
  const std::vector<uint8_t> good = s.CacheBytes();
  ASSERT_GT(good.size(), 12u);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool damaged;  // true: starts over from black; false: left as it was
  };
  auto changed = [&](size_t at) {
    std::vector<uint8_t> b = good;
    b[at] ^= 0x40;
    return b;
  };
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
  const Case cases[] = {
      {"another version", changed(0), false},
      {"another check", changed(3), false},
      {"another stamp (game data changed)", changed(7), false},
      {"empty", {}, true},
      {"cut inside the header", cut(7), true},
      {"cut inside the cell flags", cut(15), true},
      {"cut inside the pixels", cut(good.size() - 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ReloadMap();
    std::fill(s.Pixels.begin(), s.Pixels.end(), uint16_t{7});
    s.Parts[0].Cell(2, 2) = 1;
    EXPECT_FALSE(s.ApplyCacheBytes(c.bytes));
    EXPECT_EQ(s.Parts[0].Complete, 0);
    EXPECT_EQ(CellsDrawn(s.Parts[0]), c.damaged ? 0 : 1);
    EXPECT_EQ(s.Pixels[0], c.damaged ? 0 : 7);
  }

  // The same refusal through the file: a map whose picture changed is built
  // afresh.
  BuildToEnd(s);
  s.Release();
  Db().FreeJpgs();
  MapWithLayer(7, 6);
  TFq_SmallMap& again = Attached();
  again.Parts[0].Stamp += 1;
  again.Parts[0].ClearCells();
  again.LoadMapData();
  EXPECT_EQ(CellsDrawn(again.Parts[0]), 0);
}

TEST_F(SmallMapTest, OnAHouseFloorTheCacheIsNamedAfterTheGroundPicture) {
  MapWithLayer(7, 6);
  TFq_SmallMap& s = Attached();
  player_.FloorKind = 5;
  EXPECT_EQ(s.CacheFileName(),
            "user\\Map\\" + std::to_string(10003 ^ TFq_SmallMap::kNameMask) + ".MapData");
}

}  // namespace
