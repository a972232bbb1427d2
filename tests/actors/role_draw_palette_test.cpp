// Layer colours (palette packing, dyes, colour kinds, silhouettes) and layer
// geometry (placement, flips, hit pixel, strips, pose offsets).
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "actors/role_draw_geometry.h"
#include "actors/role_draw_palette.h"

namespace {

using namespace role_draw;

// The index is narrowed to a byte, so i must stay within 0..255; 256 would silently write entry 0.
void Put(TJmaPalette& p, int i, uint8_t r, uint8_t g, uint8_t b) {
  SetEntry(p, uint8_t(i), r, g, b);
}
// An entry is four bytes in the order blue, green, red, spare, so red of entry 16 sits at byte 66.
// The tests that index p directly use +0 for blue and +1 for green.
uint8_t Red(const TJmaPalette& p, int i) {
  return p[size_t(i) * 4 + 2];
}

TEST(RoleDrawPalette, PaletteTo16Packing) {
  TJmaPalette p{};
  // White here and again in entry 4: the same colour packs to 0 in one and 0xFFFF in the other, so
  // it is the index that makes entry 0 transparent.
  Put(p, 0, 255, 255, 255);
  Put(p, 1, 0, 0, 0);
  Put(p, 2, 0, 255, 0);
  Put(p, 3, 0, 0, 255);
  Put(p, 4, 255, 255, 255);
  // The smallest values that survive the cut to 5, 6 and 5 bits: 8 >> 3, 4 >> 2 and 8 >> 3 are
  // each 1, so every field shows its lowest bit.
  Put(p, 5, 8, 4, 8);
  // Red 1 is lost in the shift (1 >> 3 = 0) and green gives 63 << 5 = 0x07E0. The pure-colour
  // check therefore has to look at the full bytes, before they are packed.
  Put(p, 6, 1, 255, 0);  // not pure green: packed
  TPalette16 t;
  PaletteTo16(p, t);
  EXPECT_EQ(t[0], 0) << "entry 0 is always transparent";
  EXPECT_EQ(t[1], 0x0020) << "black becomes green 4, never transparent";
  EXPECT_EQ(t[2], 0);
  EXPECT_EQ(t[3], 0);
  EXPECT_EQ(t[4], 0xFFFF);
  EXPECT_EQ(t[5], (1 << 11) | (1 << 5) | 1);
  EXPECT_EQ(t[6], 0x07E0);
}

// Digits 3t to 3t + 2 shift red, green and blue of the 16 entries from 16 + 16t. A digit d adds (d
// - 4) * 25, so 4 is neutral; results are held within 5..250.
TEST(RoleDrawPalette, DyeTriplesClampAndStayInTheirRange) {
  TJmaPalette p{};
  for (int i = 0; i < 256; ++i)
    Put(p, i, 200, 100, 100);
  // Entry 17 shares triple 0 with entry 16 but starts darker: 50 + 125 = 175 stays under the
  // limit, while 200 + 125 is cut to 250. The pair shows both the shift and the clamp.
  Put(p, 17, 50, 100, 100);
  TLookDigits digits;
  digits.fill(4);
  digits[0] = 9;   // triple 0 red +125
  digits[4] = 0;   // triple 1 green -100
  digits[36] = 5;  // triple 12 red +25 (entries 208..223)
  ApplyDyeTriples(p, digits);
  EXPECT_EQ(Red(p, 16), 250) << "clamped at 250";
  EXPECT_EQ(Red(p, 17), 175);
  EXPECT_EQ(Red(p, 15), 200) << "below the dyed entries";
  EXPECT_EQ(p[32 * 4 + 1], 5) << "green 100 - 100 never below 5";
  EXPECT_EQ(Red(p, 32), 200);
  EXPECT_EQ(Red(p, 208), 225);
  EXPECT_EQ(Red(p, 224), 200) << "beyond the 13 triples";

  TJmaPalette q{};
  for (int i = 0; i < 256; ++i)
    Put(q, i, 150, 150, 150);
  digits.fill(4);
  digits[0] = 0;
  ApplyDyeTriples(q, digits);
  EXPECT_EQ(Red(q, 16), 50);
}

// Only entries 32..47, 48..63 and 208..223 take a dye here. The indices sit on both sides of each
// border, so a range that is off by one entry fails.
TEST(RoleDrawPalette, SimpleDyeUsesThreeTriples) {
  TJmaPalette p{};
  for (int i = 0; i < 256; ++i)
    Put(p, i, 100, 100, 100);
  TLookDigits digits;
  digits.fill(8);  // +100 wherever applied
  ApplySimpleDye(p, digits);
  for (int i : {16, 31, 64, 207, 224})
    EXPECT_EQ(Red(p, i), 100) << i;
  for (int i : {32, 47, 48, 63, 208, 223})
    EXPECT_EQ(Red(p, i), 200) << i;
}

TEST(RoleDrawPalette, ColourKindsSilhouetteAndLookDigits) {
  TJmaPalette p{};
  // Blue starts lower than red so that one shift of -100 shows both outcomes: red 150 becomes 50,
  // and blue 50 stops at the floor of 5.
  for (int i = 0; i < 256; ++i)
    Put(p, i, 150, 150, 50);
  ApplyColourKind(p, 8);
  EXPECT_EQ(Red(p, 15), 150);
  EXPECT_EQ(Red(p, 16), 50);
  EXPECT_EQ(p[16 * 4], 5) << "blue 50 - 100 floors at 5";
  EXPECT_EQ(Red(p, 223), 50);
  EXPECT_EQ(Red(p, 224), 150);
  // Taken after kind 8 has run, so kinds 9 and 0 must leave even an already shifted palette alone,
  // byte for byte.
  TJmaPalette before = p;
  ApplyColourKind(p, 9);
  ApplyColourKind(p, 0);
  EXPECT_EQ(p, before);

  // The silhouette covers entries 16..239, sixteen more than the colour kinds, which end at 223.
  // Entry 240 still holds its first red of 150.
  MakeSilhouette(p);
  EXPECT_EQ(Red(p, 15), 150);
  EXPECT_EQ(Red(p, 240), 150);
  for (int i : {16, 100, 239})
    EXPECT_EQ(p[size_t(i) * 4 + 1], 255) << i;

  TLookDigits zero{};
  FixZeroLook(zero);
  EXPECT_EQ(zero[44], 4);
  TLookDigits one{};
  one[7] = 1;
  FixZeroLook(one);
  EXPECT_EQ(one[0], 0) << "only all-zero digits count as 4";

  TLookDigits own;
  own.fill(7);
  TLookDigits out;
  LookDigitsFor(9000, own, out);
  EXPECT_EQ(out[3], 4);
  // 6027 and 6028 are the two sides of a border: up to it the layer gets neutral 4s, from 6028 on
  // the character's own digits. The high id 9000 is neutral again, so this is not a single
  // threshold.
  LookDigitsFor(6027, own, out);
  EXPECT_EQ(out[3], 4);
  LookDigitsFor(6028, own, out);
  EXPECT_EQ(out[3], 7);
}

// The ids next to each exception are tested as well, because the exceptions are not one run: 1188
// is keyed although 1187 and 1189 are not.
TEST(RoleDrawPalette, IdRules) {
  for (int id : {1159, 1161, 1164, 1185, 1187, 1189})
    EXPECT_FALSE(KeysEntry254(id)) << id;
  for (int id : {1158, 1160, 1165, 1184, 1188, 1190})
    EXPECT_TRUE(KeysEntry254(id)) << id;
  for (int id : {9071, 9074})
    EXPECT_FALSE(CanHighlight(id));
  for (int id : {9070, 9075})
    EXPECT_TRUE(CanHighlight(id));
  EXPECT_TRUE(IsSimpleDyeSet("005Sh"));
  EXPECT_FALSE(IsSimpleDyeSet("005"));
}

// Canvas 100 x 120 with a 30 x 40 picture at (10, 20).
constexpr TFrameBox kBox{100, 120, 10, 20, 30, 40};

// At scale 1 the left is 400 - 100 / 2 + 10 = 360 and the top 300 - 120 + 32 + 20 = 232. The whole
// offset from the anchor scales, the 32 included: at 20/10 the top is 300 - 2 * 68 = 164. FlipV
// mirrors the picture inside its canvas, so its 20 rows above become 120 - 20 - 40 = 60 and the
// top 272.
TEST(RoleDrawGeometry, PlacementAndFlipV) {
  struct Case {
    TLayerScale Scale;
    bool FlipV;
    TPlacement Want;
  };
  // The first fraction scales width and height alike; the second scales height on top of that. So
  // {50, 100, 10, 10} gives 15 x 20, while {10, 10, 5, 10} keeps the width of 30 and halves only
  // the height.
  const Case cases[] = {
      {{}, false, {360, 232, 390, 272}},
      {{}, true, {360, 272, 390, 312}},
      {{15, 10, 10, 10}, false, {340, 198, 385, 258}},
      {{20, 10, 10, 10}, false, {320, 164, 380, 244}},
      {{50, 100, 10, 10}, false, {380, 266, 395, 286}},
      {{10, 10, 5, 10}, false, {360, 266, 390, 286}},
  };
  for (const Case& c : cases) {
    const TPlacement p = PlaceFrame(400, 300, kBox, c.Scale, c.FlipV);
    EXPECT_EQ(p.Left, c.Want.Left) << c.Scale.XNum << "/" << c.Scale.XDen;
    EXPECT_EQ(p.Top, c.Want.Top) << c.Scale.XNum << "/" << c.Scale.XDen;
    EXPECT_EQ(p.Right, c.Want.Right);
    EXPECT_EQ(p.Bottom, c.Want.Bottom);
  }
  const TPlacement s = Shifted(PlaceFrame(400, 300, kBox, {}, false), 5, -7);
  EXPECT_EQ(s.Left, 365);
  EXPECT_EQ(s.Top, 225);
}

// All four sides are exclusive on the left and top and on the right, so column 0 at scale 1 is
// never reported: x = 361 gives column 1.
TEST(RoleDrawGeometry, HitPixelEdgesScaleAndZero) {
  const TPlacement p = PlaceFrame(400, 300, kBox, {}, false);  // 360, 232 .. 390, 272
  int32_t row = -1, column = -1;
  EXPECT_FALSE(HitPixel(360, 250, p, kBox, {}, row, column)) << "the left edge";
  ASSERT_TRUE(HitPixel(361, 250, p, kBox, {}, row, column));
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 18);
  EXPECT_FALSE(HitPixel(390, 250, p, kBox, {}, row, column)) << "the right edge";
  EXPECT_FALSE(HitPixel(370, 232, p, kBox, {}, row, column));

  const TLayerScale twice{20, 10, 10, 10};
  const TPlacement q = PlaceFrame(400, 300, kBox, twice, false);
  // Screen offsets are divided back by the scale and rounded down: 9 / 2 = 4 and 79 / 2 = 39, the
  // last of the 40 rows.
  ASSERT_TRUE(HitPixel(int32_t(q.Left) + 9, int32_t(q.Top) + 79, q, kBox, twice, row, column));
  EXPECT_EQ(column, 4);
  EXPECT_EQ(row, 39);

  // A zero scale gives an empty rectangle; forced through a wide one it is
  // still never a hit, and no index leaves the frame.
  const TPlacement wide{0, 0, 1000, 1000};
  EXPECT_FALSE(HitPixel(5, 5, wide, kBox, {0, 10, 10, 10}, row, column));
  EXPECT_FALSE(HitPixel(5, 5, wide, kBox, {10, 10, 0, 10}, row, column));
  EXPECT_FALSE(HitPixel(500, 5, wide, kBox, {}, row, column)) << "column past the frame";
}

TEST(RoleDrawGeometry, FlipsMirrorWholeRows) {
  // 13 wide: stride 16, three fill bytes per row.
  std::vector<uint8_t> src(32);
  // Each byte holds its index plus one, so an expected value names its source: 16 is the last byte
  // of row 0, 17 the first of row 1.
  std::iota(src.begin(), src.end(), uint8_t(1));
  std::vector<uint8_t> dst(32);
  MirrorRows(src, dst, 16, 2);
  EXPECT_EQ(dst[0], 16) << "the fill comes first";
  EXPECT_EQ(dst[15], 1);
  EXPECT_EQ(dst[16], 32);
  FlipRows(src, dst, 16, 2);
  EXPECT_EQ(dst[0], 17);
  EXPECT_EQ(dst[16], 1);
  std::vector<uint8_t> small(8, 0xAB);
  MirrorRows(src, small, 16, 2);  // too small a target: untouched
  EXPECT_EQ(small[0], 0xAB);
}

// A count of n gives n + 1 strips, so 3 cuts the 100 columns into four of 25. Each target is one
// pixel longer than its source, overlapping the next strip, and mode 0 moves the strips by +offset
// and -offset in turn: tops 25, 15, 25, 15.
TEST(RoleDrawGeometry, SliceStrips) {
  const TFrameBox box{100, 60, 0, 0, 100, 60};
  TStrip strips[256];
  ASSERT_EQ(SliceStrips(10, 20, box, {}, 3, 96, 0, 5, strips), 4);
  const TRect wantSrc[] = {{0, 0, 25, 60}, {25, 0, 50, 60}, {50, 0, 75, 60}, {75, 0, 100, 60}};
  const TRect wantDst[] = {{10, 25, 36, 85}, {35, 15, 61, 75}, {60, 25, 86, 85}, {85, 15, 111, 75}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(strips[i].Src, wantSrc[i]) << i;
    EXPECT_EQ(strips[i].Dst, wantDst[i]) << i;
  }
  // Mode 1 spreads by offset · k div count.
  ASSERT_EQ(SliceStrips(10, 20, box, {}, 3, 100, 1, 6, strips), 4);
  // k is counted from -1 here, not 0: the first strip moves 6 * -1 / 3 = -2, from 10 to 8, and the
  // last 6 * 2 / 3 = 4, from 85 to 89.
  EXPECT_EQ(strips[0].Dst, (TRect{8, 20, 34, 80}));
  EXPECT_EQ(strips[3].Dst, (TRect{89, 20, 115, 80}));
  // Horizontal strips (kind 104..111), 60 rows / 3 = 20.
  ASSERT_EQ(SliceStrips(10, 20, box, {}, 2, 104, 0, 3, strips), 3);
  EXPECT_EQ(strips[0].Src, (TRect{0, 0, 100, 20}));
  EXPECT_EQ(strips[0].Dst, (TRect{13, 20, 113, 41}));
  EXPECT_EQ(strips[1].Dst, (TRect{7, 40, 107, 61}));
  EXPECT_EQ(strips[2].Src, (TRect{0, 40, 100, 60}));
  // Nothing for no strips, another group or another mode.
  EXPECT_EQ(SliceStrips(10, 20, box, {}, 0, 96, 0, 0, strips), 0);
  EXPECT_EQ(SliceStrips(10, 20, box, {}, 3, 112, 0, 0, strips), 0);
  EXPECT_EQ(SliceStrips(10, 20, box, {}, 3, 96, 2, 0, strips), 0);
  // The largest count fills the 256-element array exactly, so a caller's array must not be
  // shorter. It also exceeds the 100 columns, yet the strips are still counted.
  EXPECT_EQ(SliceStrips(10, 20, box, {}, 255, 96, 0, 0, strips), 256);
}

// The second argument is bounded below by 45 and above by 53; 5 is already too large for the
// first, even with a valid second.
TEST(RoleDrawGeometry, PoseOffsetTable) {
  int32_t dx = 0, dy = 0;
  ASSERT_TRUE(PoseOffset(0, 50, dx, dy));
  EXPECT_EQ(dx, 40);
  EXPECT_EQ(dy, 66);
  ASSERT_TRUE(PoseOffset(4, 53, dx, dy));
  EXPECT_EQ(dx, -17);
  EXPECT_EQ(dy, 60);
  EXPECT_FALSE(PoseOffset(5, 45, dx, dy));
  EXPECT_FALSE(PoseOffset(1, 44, dx, dy));
  EXPECT_FALSE(PoseOffset(1, 54, dx, dy));
}

TEST(RoleDrawPalette, DyeCacheMatchesAFreshDyeAndStaysBounded) {
  TJmaPalette base{};
  std::iota(base.begin(), base.end(), uint8_t(0));
  TDyeRecipe recipe;
  recipe.Kind = TDyeRecipe::Triples;
  recipe.Digits.fill(4);
  recipe.Key254 = true;
  TDyeCache cache;
  // More distinct looks than the cache holds, each asked twice.
  for (size_t n = 0; n < TDyeCache::kCapacity + 5; ++n) {
    recipe.Digits[n % 45] = uint8_t(n % 9);
    recipe.ColourKind = uint8_t(n % 9);
    recipe.Warm = n % 2 == 1;
    // The expected dye is built without the cache, and dyed before packing, since the 16-bit table
    // must come from the final colours.
    TJmaPalette want = base;
    DyePalette(want, recipe);
    TPalette16 wantTable;
    PaletteTo16(want, wantTable);
    for (int ask = 0; ask < 2; ++ask) {
      // The entry is compared before the next Get, which may reuse its slot once the cache is
      // full.
      const TDyeCache::TEntry& got = cache.Get(base, recipe);
      EXPECT_EQ(got.Dyed, want) << n << " ask " << ask;
      EXPECT_EQ(got.Table, wantTable) << n << " ask " << ask;
    }
    EXPECT_LE(cache.Size(), TDyeCache::kCapacity);
  }
}

// Palettes that differ only in bytes the cache's quick look passes over
// still get their own dye.
TEST(RoleDrawPalette, DyeCacheTellsApartPalettesThatDifferAnywhere) {
  TDyeRecipe recipe;
  TDyeCache cache;
  // The first byte, one early on and the last of the 1024. Asking for a again after b shows that
  // neither palette is answered with the other's entry.
  for (size_t at : {size_t(0), size_t(63), size_t(1023)}) {
    TJmaPalette a{}, b{};
    std::iota(a.begin(), a.end(), uint8_t(7));
    b = a;
    b[at] = uint8_t(b[at] + 40);
    EXPECT_EQ(cache.Get(a, recipe).Base, a) << at;
    EXPECT_EQ(cache.Get(b, recipe).Base, b) << at;
    EXPECT_EQ(cache.Get(a, recipe).Base, a) << at;
  }
}

// A crowd's palettes lie at one offset into blocks of one size: each is
// found again by where it lies, for its own recipe and bytes generation
// only, and not after the cache starts over or another source took its dye.
TEST(RoleDrawPalette, DyeCacheFindsEachOfManySourcesByWhereItLies) {
  // Sources are exactly 64 KiB apart, so their addresses agree in the low 16 bits; a lookup that
  // used only those would confuse them. All 40 must be held at once for the searches below to
  // succeed.
  constexpr size_t kSources = 40, kBlock = 64 * 1024;
  std::vector<uint8_t> blocks(kSources * kBlock);
  // Only the address matters: the blocks stay zero and the palette bytes come separately from
  // base(k).
  const auto source = [&](size_t k) { return blocks.data() + k * kBlock + 14; };
  const auto base = [](size_t k) {
    TJmaPalette p{};
    std::iota(p.begin(), p.end(), uint8_t(k));
    return p;
  };
  TDyeRecipe recipe;
  recipe.Kind = TDyeRecipe::Triples;
  recipe.Digits.fill(4);
  TDyeCache cache;
  for (size_t k = 0; k < kSources; ++k)
    cache.Get(base(k), recipe, source(k), 7);
  for (size_t round = 0; round < 2; ++round)
    for (size_t k = 0; k < kSources; ++k) {
      // 17 and 40 share no factor, so each round visits every source once, out of insertion order:
      // 0, 17, 34, 11 and so on.
      const size_t at = (k * 17 + round) % kSources;
      const TDyeCache::TEntry* found = cache.FindBySource(source(at), 7, recipe);
      ASSERT_NE(found, nullptr) << at;
      EXPECT_EQ(found->Base, base(at)) << at;
      EXPECT_EQ(found->Recipe, recipe) << at;
    }
  TDyeRecipe other = recipe;
  // Digit 44 lies past the 39 digits the 13 triples read, so the recipe must be compared whole and
  // not by the colours it yields.
  other.Digits[44] = 5;
  EXPECT_EQ(cache.FindBySource(source(3), 7, other), nullptr) << "another recipe";
  other = recipe;
  other.Warm = true;
  EXPECT_EQ(cache.FindBySource(source(3), 7, other), nullptr) << "another flag";
  EXPECT_EQ(cache.FindBySource(source(3), 8, recipe), nullptr) << "another generation";
  EXPECT_EQ(cache.FindBySource(source(3) + 1, 7, recipe), nullptr) << "another place";
  // A palette elsewhere with source 3's bytes takes its dye: the dye is
  // found for the new place alone.
  const uint8_t* elsewhere = blocks.data() + 100;
  cache.Get(base(3), recipe, elsewhere, 7);
  EXPECT_EQ(cache.FindBySource(source(3), 7, recipe), nullptr);
  EXPECT_NE(cache.FindBySource(elsewhere, 7, recipe), nullptr);
  cache.Clear();
  // Source 5 was still found before Clear; source 3 would prove nothing, having already lost its
  // dye.
  EXPECT_EQ(cache.FindBySource(source(5), 7, recipe), nullptr) << "after starting over";
}

}  // namespace
