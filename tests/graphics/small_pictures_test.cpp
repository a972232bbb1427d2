// The small picture routines: "Num_MainInfo" counters, life icons, tiling
// and item icon rectangles, checked on the frame buffer.
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "graphics/small_pictures.h"
#include "graphics/text_background.h"
#include "tests/graphics/strip_canvas.h"

namespace {

// "Num_MainInfo": twelve 8 x 10 glyphs of tint 14, so a glyph height of 10
// whether the strip is cut in elevenths or twelfths; its colour variants
// have tints 21 to 23.
constexpr int32_t kW = 8, kG = 10;

// All boxes sit at row 50, the row the tests pass to the draw calls, so a case states just the
// column, the glyph number and the strip's tint.
GlyphBox Glyph(int32_t left, int32_t glyph, uint8_t tint = 14) {
  return {left, 50, kW, kG, GlyphPixel(glyph, tint)};
}

// The routines under test keep state in globals: MainInfoPicture, the index of the counter strip,
// and ItemIconLinks, the callbacks into the item table. Both are put back around each test, so
// that no test depends on one that ran before it.
class SmallPicturesTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // -1 means not looked up yet. An index left by another test would be used in place of a lookup
    // and need not fit this test's pictures.
    MainInfoPicture = -1;
  }
  void TearDown() override {
    MainInfoPicture = -1;
    // The item icon test installs a callback that refers to a local map, so the links must not
    // outlive the test.
    ItemIconLinks() = {};
    PicDbTest::TearDown();
  }
  // Name is the key the drawing code looks up, and the tint makes the pixels tell which strip they
  // were cut from.
  void AddStrip(const std::string& name, int32_t glyphHeight, uint8_t tint) {
    Db().AddPicture(fixtures::MakeBmp(
                        fixtures::MakeGlyphStrip(kW, glyphHeight, fixtures::kMainInfoGlyphs, tint)),
                    name, "", 0, true);
  }
  void AddCounterStrips() {
    AddStrip("Num_MainInfo", kG, 14);
    AddStrip("Num_MainInfo_Red", kG, 21);
    AddStrip("Num_MainInfo_yellow", kG, 22);
    AddStrip("Num_MainInfo_2", kG, 23);
  }
};

// Draw is a callable, not a finished result, so that the loop can clear the frame buffer right
// before each case draws.
struct CounterCase {
  const char* What;
  std::function<void()> Draw;
  std::vector<GlyphBox> Boxes;
};

// Worked positions: 25 with its suffix steps by 6, so the digits are at 100 and 106, 112 stays
// empty and glyph 10 follows at 118. The pair 5 and 12 steps by 4, with separator glyph 11 at 104.
// Glyphs are 8 wide and so overlap; the boxes must be listed in drawing order, as later ones cover
// earlier ones.
TEST_F(SmallPicturesTest, CountersDrawDigitsSignsAndNothingForNegatives) {
  AddCounterStrips();
  // Counters step by the glyph height less 4 (6) or the width less 4 (4).
  const CounterCase cases[] = {
      {"a number with its suffix one empty step after it",
       [] { DrawMainInfoNumber(100, 50, 25, true); },
       {Glyph(100, 2), Glyph(106, 5), Glyph(118, 10)}},
      {"a number without suffix",
       [] { DrawMainInfoNumber(100, 50, 25, false); },
       {Glyph(100, 2), Glyph(106, 5)}},
      {"a negative number", [] { DrawMainInfoNumber(100, 50, -5, true); }, {}},
      {"a pair with its separator",
       [] { DrawMainInfoPair(100, 50, 5, 12); },
       {Glyph(100, 5), Glyph(104, 11), Glyph(108, 1), Glyph(112, 2)}},
      {"a pair with a negative half", [] { DrawMainInfoPair(100, 50, 5, -12); }, {}},
      {"red",
       [] { DrawColouredNumber(1, 100, 50, 7, true); },
       {Glyph(100, 7, 21), Glyph(112, 10, 21)}},
      {"yellow", [] { DrawColouredNumber(2, 100, 50, 7, false); }, {Glyph(100, 7, 22)}},
      {"the second strip", [] { DrawColouredNumber(3, 100, 50, 7, false); }, {Glyph(100, 7, 23)}},
      {"any other colour", [] { DrawColouredNumber(9, 100, 50, 7, false); }, {Glyph(100, 7)}},
      {"a coloured negative number", [] { DrawColouredNumber(1, 100, 50, -7, true); }, {}},
      {"bare digits", [] { DrawMainInfoDigits(42, 100, 50); }, {Glyph(100, 4), Glyph(104, 2)}},
      {"bare digits of a negative number", [] { DrawMainInfoDigits(-1, 100, 50); }, {}},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.What);
    // ShowsBoxes wants black outside the listed boxes, so pixels left from the previous case would
    // fail this one.
    ClearFrameBuffer();
    c.Draw();
    EXPECT_TRUE(ShowsBoxes(c.Boxes));
  }
}

TEST_F(SmallPicturesTest, CountersCutTheStripInElevenths) {
  // Glyphs of 11 rows: an eleventh of the strip is 12 rows, so digit 0
  // takes the first row of digit 1 along.
  AddStrip("Num_MainInfo", 11, 14);
  // The strip is 12 x 11 = 132 rows and 132 / 11 = 12, so the piece for digit 0 spans rows 0 to
  // 11. Row 11 belongs to glyph 1 and lands on screen row 61.
  DrawMainInfoNumber(100, 50, 0, false);
  EXPECT_TRUE(
      ShowsBoxes({{100, 50, kW, 11, GlyphPixel(0, 14)}, {100, 61, kW, 1, GlyphPixel(1, 14)}}));
}

TEST_F(SmallPicturesTest, TheCounterStripIsLookedUpUntilFoundThenKept) {
  DrawMainInfoNumber(100, 50, 1, false);
  // A failed lookup must leave -1 behind. If it stored anything else, the strips added next would
  // not be found.
  EXPECT_EQ(MainInfoPicture, -1);
  AddCounterStrips();
  DrawMainInfoPair(100, 50, 1, 2);
  EXPECT_EQ(MainInfoPicture, Db().IndexOfName("Num_MainInfo"));
  EXPECT_TRUE(ShowsBoxes({Glyph(100, 1), Glyph(104, 11), Glyph(108, 2)}));
}

TEST_F(SmallPicturesTest, LifeIconsFillTwoRowsOfFiveAtMost) {
  Db().AddPicture(Bmp(6, 5, {200, 0, 0}), "Icon_Life", "", 0, true);
  constexpr uint16_t red = P565(200, 0, 0);
  // The expected grid has steps of 16 across and 14 down: icon 7 is in column 2 of row 1, at (132,
  // 64).
  const auto icons = [](int32_t n) {
    std::vector<GlyphBox> boxes;
    for (int32_t i = 0; i < n; ++i)
      boxes.push_back({100 + (i % 5) * 16, 50 + (i / 5) * 14, 6, 5, red});
    return boxes;
  };
  // Pairs of the count asked for and the icons expected: 12 is cut to 10, and a negative count
  // draws none.
  const std::pair<int32_t, int32_t> counts[] = {{12, 10}, {10, 10}, {7, 7}, {0, 0}, {-3, 0}};
  for (const auto& [count, shown] : counts) {
    SCOPED_TRACE(count);
    ClearFrameBuffer();
    DrawLifeIcon(count, 100, 50);
    EXPECT_TRUE(ShowsBoxes(icons(shown)));
  }
}

// A 10 x 8 picture whose every pixel has its own colour.
fixtures::Rgb TilePixel(int32_t x, int32_t y) {
  // Steps of 8 survive the reduction to five bits of red, so neighbouring pixels stay distinct.
  // The constant blue keeps each pixel from being black, which stands for undrawn.
  return {uint8_t(8 + 8 * x), uint8_t(8 + 8 * y), 96};
}

struct TileCase {
  const char* What;
  TRect Given;
  // The screen area covered and the point the tiling starts from.
  TRect Covered;
  // 64 bits, because 799 - INT32_MIN does not fit in 32.
  int64_t OriginX, OriginY;
};

// Both edges are inclusive: 100 to 124 is 25 columns, two copies of 10 and a cut one of 5. With
// reversed edges the area starts at the given Left and Top and extends by the absolute size, 124 +
// 24 = 148 and 66 + 16 = 82.
TEST_F(SmallPicturesTest, TilingCoversTheRectangleWithCopiesCutAtItsFarEdges) {
  fixtures::Picture picture(10, 8);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 10; ++x)
      picture.At(x, y) = TilePixel(x, y);
  Db().AddPicture(fixtures::MakeBmp(picture), "Tile", "", 0, true);
  const int32_t tile = Db().IndexOfName("Tile");
  const TileCase cases[] = {
      {"whole copies and cut ones", Rect(100, 50, 124, 66), Rect(100, 50, 124, 66), 100, 50},
      {"smaller than the picture: the corner piece", Rect(100, 50, 104, 52), Rect(100, 50, 104, 52),
       100, 50},
      {"edges in reverse order", Rect(124, 66, 100, 50), Rect(124, 66, 148, 82), 124, 66},
      {"partly off the screen", Rect(-15, -3, 20, 10), Rect(0, 0, 20, 10), -15, -3},
      {"the widest rectangle", Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX),
       Rect(0, 0, 799, 599), INT32_MIN, INT32_MIN},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.What);
    ClearFrameBuffer();
    TilePicture(c.Given, tile);
    // Mismatches are counted and checked once, since an expectation per pixel could print up to
    // 480,000 failures.
    int wrong = 0;
    for (int32_t y = 0; y < 600; ++y) {
      for (int32_t x = 0; x < 800; ++x) {
        uint16_t want = 0;
        if (x >= c.Covered.Left && x <= c.Covered.Right && y >= c.Covered.Top &&
            y <= c.Covered.Bottom) {
          // The pattern is anchored at the origin, not at the visible edge. With origin (-15, -3),
          // screen pixel (0, 0) shows column 15 % 10 = 5 and row 3.
          const fixtures::Rgb p = TilePixel(int32_t((x - c.OriginX) % 10 + 10) % 10,
                                            int32_t((y - c.OriginY) % 8 + 8) % 8);
          want = P565(p.R, p.G, p.B);
        }
        wrong += Fb(x, y) != want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  ClearFrameBuffer();
  // -1 is the index of no picture, and nothing may be drawn for it.
  TilePicture(Rect(0, 0, 50, 50), -1);
  EXPECT_EQ(CountDrawn(), 0);
}

struct IconCase {
  const char* What;
  uint16_t ItemId;
  const char* Picture;  // nullptr: looked up by the item's picture number
  bool Found;
  TRect Rect;
};

// The expected sizes follow 34 x n - 2 pixels for n cells: 32, 66 and 100. The offset is half the
// spare room less one, but not below 0: one cell in a 66 pixel icon starts at (66 - 32) / 2 - 1 =
// 16.
TEST_F(SmallPicturesTest, ItemIconRectCutsTheFootprintFromTheIconsMiddle) {
  Db().AddPicture(Bmp(66, 34, {200, 0, 0}), "501", "", 0, true);
  Db().AddPicture(Bmp(66, 66, {200, 0, 0}), "502", "", 0, true);
  struct Item {
    uint16_t Picture;
    uint8_t Wide, High;
  };
  // Item id to picture number and size in cells. The number is also the picture's name, as in
  // "501"; 999 has no picture, which gives the failing lookup.
  const std::map<uint16_t, Item> items = {
      {1, {501, 2, 1}}, {2, {502, 1, 1}}, {3, {501, 3, 3}}, {4, {999, 1, 1}}};
  ItemIconLinks().ItemFootprint = [&items](uint16_t id, uint16_t& picture, uint8_t& wide,
                                           uint8_t& high) {
    const auto it = items.find(id);
    if (it == items.end()) return false;
    picture = it->second.Picture;
    wide = it->second.Wide;
    high = it->second.High;
    return true;
  };
  const IconCase cases[] = {
      {"2 x 1 cells in a 66 x 34 icon", 1, nullptr, true, Rect(0, 0, 66, 32)},
      {"one cell centred", 2, nullptr, true, Rect(16, 16, 48, 48)},
      {"a footprint larger than the icon starts at its corner", 3, nullptr, true,
       Rect(0, 0, 100, 100)},
      {"a picture given takes the place of the item's", 1, "502", true, Rect(0, 16, 66, 48)},
      {"no item of that id", 9, nullptr, false, {}},
      {"no icon picture", 4, nullptr, false, {}},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.What);
    // No expected rectangle contains -7, so a side that ItemIconRect fails to set shows up in the
    // comparison.
    TRect got{-7, -7, -7, -7};
    const bool found = ItemIconRect(c.ItemId, got, c.Picture ? Db().IndexOfName(c.Picture) : -1);
    EXPECT_EQ(found, c.Found);
    // On failure just the return value is checked; the rectangle's content is left open.
    if (c.Found) {
      EXPECT_EQ(got, c.Rect);
    }
  }
  // Cleared while items is still alive, because the callback holds a reference to it.
  ItemIconLinks() = {};
  TRect got;
  EXPECT_FALSE(ItemIconRect(1, got, -1));  // no item table
}

struct BarCase {
  bool Inverted;
  const char* Text;
  int32_t Kind;
  char Colour;  // 'r', 'b', 'g' or 0 for none
  TRect Box;    // inclusive
};

// The bar starts 2 pixels left of and above the text point and is 6 pixels per byte plus 4 wide:
// "abc" gives 22, columns 98 to 119, and an empty text still gives 4. Inverted swaps blue and red
// between kinds 1 and 2.
TEST_F(SmallPicturesTest, TextBarsTakeTheSidesColourAndSixPixelsPerByte) {
  Db().AddPicture(Bmp(100, 20, {0, 0, 255}), "Icon_TextBgBlue", "", 0, true);
  Db().AddPicture(Bmp(100, 20, {255, 0, 0}), "Icon_TextbgRed", "", 0, true);
  Db().AddPicture(Bmp(100, 20, {128, 128, 128}), "Icon_TextBgGray", "", 0, true);
  const BarCase cases[] = {
      {false, "abc", 1, 'b', Rect(98, 48, 119, 62)},
      {true, "abc", 1, 'r', Rect(98, 48, 119, 62)},
      {false, "abc", 2, 'r', Rect(98, 48, 119, 62)},
      {true, "abc", 2, 'b', Rect(98, 48, 119, 62)},
      {false, "", 4, 'g', Rect(98, 48, 101, 62)},
      {false, "abc", 3, 0, {}},
      {false, "abc", 0, 0, {}},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Kind << (c.Inverted ? " inverted" : "") << " '" << c.Text << "'");
    ClearFrameBuffer();
    DrawTextBackground(c.Inverted, 100, 50, c.Text, c.Kind);
    // Kinds without a bar have no box to compare, so the test is that no pixel was drawn.
    if (c.Colour == 0) {
      EXPECT_EQ(CountDrawn(), 0);
      continue;
    }
    EXPECT_EQ(DrawnBox(), c.Box);
    const uint16_t p = Fb(c.Box.Left, c.Box.Top);
    // Pixels are 5-6-5: red in the top five bits, blue in the low five. Gray is recognised by
    // having both, while the red and blue bars have one each.
    const int red = p >> 11, blue = p & 31;
    EXPECT_EQ(c.Colour, red > 0 && blue > 0 ? 'g' : red > 0 ? 'r' : 'b');
  }
}

}  // namespace
