// The battle map's cache files: what the next battle on the same picture
// takes back, the files it refuses, and the names it never writes.
#include <gtest/gtest.h>
#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/small_map_writers.h"
#include "platform/files.h"
#include "tests/travel/small_map_fight_fixture.h"

namespace {

// Builds the expected name separately from the code under test: prefix, number XOR kNameMask,
// suffix. The number is unsigned 32 bits wide, so 4294967295 passes through unchanged.
std::string FightFile(const char* prefix, uint32_t n, const char* suffix) {
  return "user\\Map\\" + std::string(prefix) + std::to_string(n ^ TFq_SmallMap::kNameMask) +
         suffix + ".MapData";
}

// For each kind: build, free, show again. The second ShowKind is followed by no BuildFight, so
// equal pixels can only have come from the file.
TEST_F(SmallMapFightTest, EachKindShowsAtOnceFromTheCacheFreeCellsWrote) {
  const struct {
    int kind;
    const char* prefix;
    const char* suffix;
  } kinds[] = {{1, "M", ""}, {2, "J", "G"}, {3, "J", ""}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    TFq_SmallMap& s = ShowKind(k.kind);
    // Kind 2 is numbered by the index of picture "4711" in the picture database, while kinds 1 and
    // 3 use the ground picture's number, 10003.
    const uint32_t number = k.kind == 2 ? uint32_t(Db().IndexOfName("4711")) : 10003;
    const std::string name = FightFile(k.prefix, number, k.suffix);
    EXPECT_EQ(s.FightCacheFileName(), name);
    // Checked before building, so that the file found later must be the one FreeCells wrote.
    EXPECT_FALSE(platform::FileExists(name));
    BuildFightToEnd();
    ASSERT_EQ(s.BattlePart.Complete, 1);
    const std::vector<uint16_t> built = s.BattlePixels;
    s.FreeCells();
    EXPECT_TRUE(s.BattlePixels.empty());
    EXPECT_EQ(s.BattleActive, 0);
    ASSERT_TRUE(platform::FileExists(name));

    ShowKind(k.kind);
    EXPECT_EQ(s.BattlePart.Complete, 1);
    EXPECT_EQ(s.BattlePixels, built);
    s.FreeCells();
  }
}

TEST_F(SmallMapFightTest, HalfBuiltLargePictureKeepsItsDrawnTiles) {
  TFq_SmallMap& s = ShowKind(3);
  // A single call leaves the picture unfinished; the flags and pixels are copied now because
  // FreeCells empties them.
  s.BuildFight();
  const std::vector<uint16_t> built = s.BattlePixels;
  const std::vector<uint8_t> cells = s.BattlePart.Cells;
  s.FreeCells();
  ShowKind(3);
  EXPECT_EQ(s.BattlePart.Complete, 0);
  EXPECT_EQ(s.BattlePart.Cells, cells);
  EXPECT_EQ(s.BattlePixels, built);
}

TEST_F(SmallMapFightTest, FileOfTheWriterIsReadTileByTile) {
  // A complete file: 8 x 6 inner tiles of 8 x 8 pixels, each tile one value.
  std::vector<uint16_t> pixels;
  // 48 runs of 64 equal pixels: the file holds whole tiles one after another, not rows of the
  // picture.
  for (int32_t tile = 0; tile < 48; ++tile)
    pixels.insert(pixels.end(), 64, uint16_t(0x100 + tile));
  const std::string file =
      "user/Map/J" + std::to_string(10003 ^ TFq_SmallMap::kNameMask) + ".MapData";
  // Written before ShowKind, which is the call that looks for the file.
  Write(file, fixtures::MakeFightMapCache({.Kind = 3, .Complete = 1}, {}, pixels));
  TFq_SmallMap& s = ShowKind(3);
  EXPECT_EQ(s.BattlePart.Complete, 1);
  // Column by column: tile (c, r) is number (c - 1) x 6 + (r - 1).
  EXPECT_EQ(BattleAt(30 + 8, 13 + 8), 0x100);
  // The inner tiles start 8 pixels in from the map's corner at (30, 13). This is tile (1, 2),
  // number 0 x 6 + 1; the next check hits the far corner of tile (2, 1), number 6, and the one
  // after it tile (8, 6), number 7 x 6 + 5 = 47.
  EXPECT_EQ(BattleAt(30 + 8, 13 + 16), 0x101);
  EXPECT_EQ(BattleAt(30 + 16 + 7, 13 + 8 + 7), 0x106);
  EXPECT_EQ(BattleAt(30 + 64 + 7, 13 + 48 + 7), 0x100 + 47);
  // Column 0 belongs to the outer ring, which the file does not hold, so it stays black.
  EXPECT_EQ(BattleAt(30 + 7, 13 + 8), 0);

  // The same file for another version of the picture is not used.
  s.FreeCells();
  // Has to follow FreeCells, which writes a cache under this same name and could replace the
  // altered file.
  Write(file, fixtures::MakeFightMapCache({.Stamp = 1, .Kind = 3, .Complete = 1}, {}, pixels));
  ShowKind(3);
  EXPECT_EQ(s.BattlePart.Complete, 0);
  EXPECT_EQ(s.BattlePixels, std::vector<uint16_t>(141 * 90, 0));
}

TEST_F(SmallMapFightTest, CacheOfOtherPicturesOrDamagedIsNotUsed) {
  for (int kind : {1, 3}) {
    SCOPED_TRACE(kind);
    TFq_SmallMap& s = ShowKind(kind);
    s.BuildFight();
    if (kind == 1) s.BattlePart.Complete = 1;  // kind 1 keeps a complete picture only
    const std::vector<uint8_t> good = s.FightCacheBytes();
    // Kind 1 has three more header bytes than kind 3, so the cut positions below are worked out
    // from this size.
    const size_t header = kind == 3 ? 12 : 15;
    // Makes sure that cutting at header + 2 really shortens the file.
    ASSERT_GT(good.size(), header + 2);
    auto changed = [&](size_t at) {
      std::vector<uint8_t> b = good;
      // Flipping one bit changes the byte whatever it held.
      b[at] ^= 0x40;
      return b;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    struct Case {
      const char* what;
      std::vector<uint8_t> bytes;
      bool damaged;  // true: black; false: the picture as it was
    };
    // A file that does not match is refused before the pixels are touched, whereas one that ends
    // early leaves them black. With kind 3 the two header cuts fall at 10 and 14 bytes, with kind
    // 1 at 13 and 17.
    const Case cases[] = {
        {"another version", changed(0), false},
        {"another check", changed(3), false},
        {"another stamp (game data changed)", changed(7), false},
        {"another kind", changed(10), false},
        {"empty", {}, true},
        {"cut inside the header", cut(header - 2), true},
        {"cut inside the cell flags or pixels", cut(header + 2), true},
        {"cut inside the pixels", cut(good.size() - 1), true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Pixels, one cell flag and Complete are set afresh for each case, so a refusal has
      // something to reset. Flag and Complete must be cleared in both sorts of refusal; only the
      // pixels differ.
      std::fill(s.BattlePixels.begin(), s.BattlePixels.end(), uint16_t{7});
      s.BattlePart.Cell(2, 2) = 1;
      s.BattlePart.Complete = 1;
      EXPECT_FALSE(s.ApplyFightCacheBytes(c.bytes));
      EXPECT_EQ(s.BattlePart.Complete, 0);
      EXPECT_EQ(s.BattlePart.Cell(2, 2), 0);
      EXPECT_EQ(s.BattlePixels[0], c.damaged ? 0 : 7);
    }
    // The refused files must not stop the unchanged bytes from being accepted afterwards.
    EXPECT_TRUE(s.ApplyFightCacheBytes(good));
    s.FreeCells();
  }
}

TEST_F(SmallMapFightTest, OnlyANumberNamesAFile) {
  // Accepted names are plain decimal digits that fit 32 bits: 4294967295 is the last, and one more
  // is refused. Signs, blanks, letters and path parts give an empty file name.
  const struct {
    const char* name;
    bool file;
  } names[] = {{"59209", true}, {"0", true},     {"4294967295", true},  {"", false},
               {"abc", false},  {"12ab", false}, {"-5", false},         {"+5", false},
               {" 12", false},  {"12 ", false},  {"4294967296", false}, {"..\\..\\x", false}};
  TFq_SmallMap& s = ShowKind(3);
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    s.BattlePart.Name = n.name;
    const std::string file = s.FightCacheFileName();
    if (n.file)
      EXPECT_EQ(file, FightFile("J", uint32_t(std::stoul(n.name)), ""));
    else
      EXPECT_EQ(file, "");
  }

  // A battle picture named otherwise is built but never cached.
  s.BattlePart.Name = "abc";
  BuildFightToEnd();
  s.FreeCells();
  // Either no folder or an empty one will do, as it may never have been created.
  const std::filesystem::path folder = std::filesystem::path(dir_.Path()) / "user" / "Map";
  EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
}

TEST_F(SmallMapFightTest, SceneMapBlockIsClippedToThePicture) {
  // The ground layer 400 pixels right (origin 50) or left (origin -50) of
  // the map: its 80 x 64 block starts at x 30 + 50 or 30 - 50 of the
  // 141-pixel picture.
  for (int32_t layerX : {400, -400}) {
    SCOPED_TRACE(layerX);
    TFq_SmallMap& s = ShowKind(1, layerX);
    // The picture is an eighth of the map's size, so x0 is 80 or -20. The block then covers
    // columns 80 to 159 or -20 to 59, passing the right or the left edge of the picture.
    const int32_t x0 = 30 + layerX / 8;
    ASSERT_EQ(s.BattlePart.OriginX, layerX / 8);
    // Every pixel gets its own nonzero value, at most 1 + 140 + 141 x 89 = 12690, so a 0 in the
    // block can only mean a column outside the picture.
    for (int32_t y = 0; y < 90; ++y)
      for (int32_t x = 0; x < 141; ++x)
        s.BattlePixels[size_t(y) * 141 + size_t(x)] = uint16_t(1 + x + 141 * y);
    s.BattlePart.Complete = 1;
    const std::vector<uint16_t> drawn = s.BattlePixels;
    const std::vector<uint8_t> bytes = s.FightCacheBytes();
    ASSERT_EQ(bytes.size(), 15u + 80 * 64 * 2);
    // Steps of 9 still take in both the first row and the last, 63.
    for (int32_t by = 0; by < 64; by += 9)
      for (int32_t bx = 0; bx < 80; ++bx) {
        const int32_t x = x0 + bx;
        const int32_t y = 13 + by;
        // Pixels follow the 15 header bytes row by row, two bytes each with the low one first. The
        // block keeps its full 80 columns, and those outside the picture are stored as 0.
        const size_t at = 15 + (size_t(by) * 80 + size_t(bx)) * 2;
        const uint16_t v = uint16_t(bytes[at] | bytes[at + 1] << 8);
        ASSERT_EQ(v, x >= 0 && x < 141 ? drawn[size_t(y) * 141 + size_t(x)] : 0) << bx << "," << by;
      }

    // Read back, only the block's part inside the picture is written.
    std::fill(s.BattlePixels.begin(), s.BattlePixels.end(), uint16_t{0});
    ASSERT_TRUE(s.ApplyFightCacheBytes(bytes));
    for (int32_t y = 0; y < 90; ++y)
      for (int32_t x = 0; x < 141; ++x) {
        const bool inBlock = x >= x0 && x < x0 + 80 && y >= 13 && y < 13 + 64;
        ASSERT_EQ(s.BattlePixels[size_t(y) * 141 + size_t(x)],
                  inBlock ? drawn[size_t(y) * 141 + size_t(x)] : 0)
            << x << "," << y;
      }
    s.BattleActive = 0;  // nothing written for the next round
    s.FreeCells();
  }
}

}  // namespace
