// Drawing operations of the picture database, checked on exact pixels.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "graphics/draw_switches.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using fixtures::Rgb;
using PicDbDrawTest = PicDbTest;

constexpr uint16_t kRed = P565(255, 0, 0);
constexpr uint16_t kBlue = P565(0, 0, 255);

// A 4 x 4 picture whose pixel (x, y) has red 8x+8 and green 8y+8 (so none
// is the key), except that (3, 3) is pure green, the key.
fixtures::Picture Grid4() {
  fixtures::Picture p(4, 4);
  // The colours rise in steps of 8 because RGB565 keeps five bits of red, so neighbouring columns
  // stay distinct after conversion. Pixel (0, 0) has red 8 and green 8, which become 1 and 2, the
  // word 0x0840.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      p.At(x, y) = Rgb{uint8_t(8 * x + 8), uint8_t(8 * y + 8), 0};
  p.At(3, 3) = {0, 255, 0};
  return p;
}
// The word a Grid4 pixel is stored as. The key is stored as 0: opaque draws write that 0 and keyed
// draws skip it, so on a cleared buffer both look alike, and tests that must tell them apart put
// down a background first.
constexpr uint16_t GridPixel(int x, int y) {
  return (x == 3 && y == 3) ? 0 : P565(uint8_t(8 * x + 8), uint8_t(8 * y + 8), 0);
}

class PicDbDrawPixelsTest : public PicDbDrawTest {
 protected:
  // The base SetUp has to run first, since the pictures are added to the database it prepares. The
  // indices are looked up by name, so tests do not depend on the order of registration.
  void SetUp() override {
    PicDbTest::SetUp();
    Db().AddPicture(fixtures::MakeBmp(Grid4()), "Grid", "", 0, true);
    Db().AddPicture(Bmp(10, 10, {0, 0, 255}), "Blue", "", 0, true);
    grid_ = Db().IndexOfName("Grid");
    blue_ = Db().IndexOfName("Blue");
  }
  int32_t grid_ = -1;
  int32_t blue_ = -1;
};

TEST_F(PicDbDrawPixelsTest, SoftDrawKeyedAndOpaque) {
  // A marker where the key pixel (3, 3) lands when the picture is drawn at (10, 10). The keyed
  // draw must leave it and the opaque draw must replace it with 0, which is why 15 of 16 pixels
  // count as drawn.
  FrameBuffer[size_t(13) * 800 + 13] = 0x1234;
  Db().Draw(grid_, 10, 10, true, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(Fb(10 + x, 10 + y), (x == 3 && y == 3) ? 0x1234 : GridPixel(x, y));
  Db().Draw(grid_, 10, 10, false, 0);
  EXPECT_EQ(Fb(13, 13), 0);
  EXPECT_EQ(CountDrawn(), 15);
}

TEST_F(PicDbDrawPixelsTest, SoftDrawRectDrawsTheVisiblePartAtXY) {
  // Rect excludes its right and bottom edges while DrawnBox includes them, so this 2 x 2 source
  // covers 20 to 21 and 30 to 31.
  Db().DrawRect(grid_, 20, 30, Rect(1, 2, 3, 4), true, 0);
  EXPECT_EQ(DrawnBox(), (TRect{20, 30, 21, 31}));
  EXPECT_EQ(Fb(20, 30), GridPixel(1, 2));
  EXPECT_EQ(Fb(21, 31), GridPixel(2, 3));
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  // Only columns 2 and 3 of row 0 lie inside the picture. They land at (20, 30) itself: the five
  // rows cut off above do not push the result down, unlike in DrawRectToBuffer.
  Db().DrawRect(grid_, 20, 30, Rect(2, -5, 9, 1), false, 0);
  EXPECT_EQ(DrawnBox(), (TRect{20, 30, 21, 30}));
  EXPECT_EQ(Fb(20, 30), GridPixel(2, 0));
}

TEST_F(PicDbDrawPixelsTest, NullMainFormMeansSoftMode) {
  // The hook reports that there is no main display, and the draw has to end up in FrameBuffer: 10
  // * 10 = 100 pixels.
  PicDBLinks().MainDisplay = [](platform::Display*&) { return false; };
  Db().Draw(blue_, 0, 0, false, 0);
  EXPECT_EQ(CountDrawn(), 100);
}

TEST_F(PicDbDrawPixelsTest, DrawsIntoMemory) {
  std::vector<uint16_t> other(size_t(800) * 600, 0);
  // The target is addressed with 800 pixels per row, so pixel (1, 1) is element 801. Nothing may
  // reach FrameBuffer when a target is given.
  Db().DrawToBuffer(grid_, 1, 1, other.data());
  EXPECT_EQ(other[801], GridPixel(0, 0));
  EXPECT_EQ(other[size_t(4) * 800 + 4], 0);
  EXPECT_EQ(CountDrawn(), 0);

  // A null target means the frame buffer. At x = -1 the first source column falls off the screen,
  // so column 1 shows at x = 0 and two of the three pixels remain.
  Db().DrawRectToBuffer(grid_, -1, 0, Rect(0, 0, 3, 1), nullptr);
  EXPECT_EQ(Fb(0, 0), GridPixel(1, 0));
  EXPECT_EQ(Fb(1, 0), GridPixel(2, 0));
  EXPECT_EQ(CountDrawn(), 2);

  // A source rectangle beyond the picture is cut to it; the part inside
  // lands where it would have.
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  // The source starts two pixels outside the picture on both axes, so its first real pixel lands
  // at 100 + 2. Four columns and two rows are left, 102 to 105 and 102 to 103.
  Db().DrawRectToBuffer(grid_, 100, 100, Rect(-2, -2, 40, 2), nullptr);
  EXPECT_EQ(DrawnBox(), (TRect{102, 102, 105, 103}));
  EXPECT_EQ(Fb(102, 102), GridPixel(0, 0));
}

TEST_F(PicDbDrawPixelsTest, AlphaAndAdditiveDraws) {
  Db().AddPicture(Bmp(2, 2, {255, 0, 0}), "Red", "", 0, true);
  const int32_t red = Db().IndexOfName("Red");
  // Alpha 128 over black halves the five-bit red: 31 becomes 15, rounded down. Alpha 0 leaves the
  // target black.
  Db().DrawAlpha(red, 0, 0, 128);
  EXPECT_EQ(Fb(0, 0), 15 << 11);
  Db().DrawAlphaRect(red, 10, 0, 0, Rect(0, 0, 2, 2));
  EXPECT_EQ(Fb(10, 0), 0);
  // For additive draws 32 is full strength and 0 adds nothing, unlike the alpha draws, whose scale
  // goes beyond 128.
  Db().DrawAdd(red, 20, 0, 32);
  EXPECT_EQ(Fb(21, 1), kRed);
  Db().DrawAddRect(red, 30, 0, 0, Rect(0, 0, 2, 2));
  EXPECT_EQ(Fb(30, 0), 0);
  // The one-pixel source taken from (1, 1) lands at the given position, so the column next to it
  // stays black.
  Db().DrawAddRectFast(red, 40, 0, Rect(1, 1, 2, 2), 32);
  EXPECT_EQ(Fb(40, 0), kRed);
  EXPECT_EQ(Fb(41, 0), 0);
}

TEST_F(PicDbDrawPixelsTest, DrawAddScaledKeepsTheCentre) {
  struct Case {
    uint16_t percent;
    TRect src;
    TRect box;  // inclusive; all -1 when nothing is drawn
  };
  // The size comes from the whole 10 x 10 picture, not from src, and half the difference is taken
  // off the position. 200 % gives 20 pixels from 100 - 5 = 95 to 114, and 50 % gives 5 pixels from
  // 100 + 2 = 102 to 106. 0 % counts as 100 %, 5 % rounds down to no pixels, and a src without
  // width or height draws nothing.
  const Case cases[] = {
      {200, Rect(0, 0, 1, 1), TRect{95, 95, 114, 114}},
      {0, Rect(0, 0, 10, 10), TRect{100, 100, 109, 109}},
      {100, Rect(50, 50, 51, 51), TRect{100, 100, 109, 109}},
      {50, Rect(0, 0, 10, 10), TRect{102, 102, 106, 106}},
      {150, Rect(0, 0, 10, 10), TRect{98, 98, 112, 112}},
      {200, Rect(3, 3, 3, 8), TRect{-1, -1, -1, -1}},
      {200, Rect(3, 3, 8, 3), TRect{-1, -1, -1, -1}},
      {5, Rect(0, 0, 10, 10), TRect{-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    std::memset(FrameBuffer, 0, kFrameBufferBytes);
    Db().DrawAddScaled(blue_, 100, 100, c.src, 32, c.percent);
    EXPECT_EQ(DrawnBox(), c.box) << c.percent;
    if (c.box.Left >= 0) {
      // The box is inclusive, so one is added to its width and height. Comparing the area with the
      // count shows that the scaled picture has no gaps.
      EXPECT_EQ(CountDrawn(), (c.box.Width() + 1) * (c.box.Height() + 1));
      EXPECT_EQ(Fb(c.box.Left, c.box.Top), kBlue);
    }
  }
}

TEST_F(PicDbDrawPixelsTest, DrawScaledToBufferGoesToTheFrameBufferKeyed) {
  std::vector<uint16_t> other(size_t(800) * 600, 0);
  // Another buffer is set as the target on purpose: this draw must still write to FrameBuffer and
  // leave the other at zero.
  Db().SetBuffer(other.data());
  // The background is not 0, so a skipped key pixel can be told from one written as 0.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, 0x1234);
  // With the corner at (-2, -2), screen pixel s shows source pixel (s + 2) / 2. Screen 0 shows
  // source 1, screens 4 and 5 show source 3, and screen 6 is already past the eight pixels.
  Db().DrawScaledToBuffer(grid_, 0, 0, Rect(0, 0, 4, 4), 200);
  // 4 x 4 at 200 % is 8 x 8 at (-2, -2).
  EXPECT_EQ(Fb(0, 0), GridPixel(1, 1));
  EXPECT_EQ(Fb(4, 4), 0x1234);  // the key pixel (3, 3)
  EXPECT_EQ(Fb(5, 5), 0x1234);
  EXPECT_EQ(Fb(6, 0), 0x1234);
  EXPECT_EQ(Fb(3, 0), GridPixel(2, 1));
  for (uint16_t p : other)
    ASSERT_EQ(p, 0);
}

TEST_F(PicDbDrawPixelsTest, SoftStretchDraw) {
  // Opaque: SrcRect unscaled at DstRect's corner.
  Db().StretchDraw(grid_, Rect(10, 10, 30, 30), Rect(1, 1, 3, 3), false, 0);
  EXPECT_EQ(DrawnBox(), (TRect{10, 10, 11, 11}));
  EXPECT_EQ(Fb(10, 10), GridPixel(1, 1));
  EXPECT_EQ(Fb(11, 11), GridPixel(2, 2));

  // Transparent: stretched, keyed.
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  // Each source pixel becomes a 2 x 2 block. The key's block is skipped, which leaves 64 - 4 = 60
  // pixels.
  Db().StretchDraw(grid_, Rect(10, 10, 18, 18), Rect(0, 0, 4, 4), true, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(Fb(10 + x, 10 + y), GridPixel(x / 2, y / 2));
  EXPECT_EQ(CountDrawn(), 60);

  // Negative coordinates, or rectangles leaving picture or target: nothing.
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  // These rectangles are refused whole, not cut: the first starts left of the screen, the second
  // ends at 804 on an 800-pixel row, and the third asks for five columns of a four-column picture.
  Db().StretchDraw(grid_, Rect(-2, 0, 6, 8), Rect(0, 0, 4, 4), true, 0);
  Db().StretchDraw(grid_, Rect(796, 0, 804, 8), Rect(0, 0, 4, 4), true, 0);
  Db().StretchDraw(grid_, Rect(0, 0, 8, 8), Rect(0, 0, 5, 4), true, 0);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(PicDbDrawPixelsTest, StretchToBufferSkipsRectanglesOutsidePictureOrTarget) {
  struct Case {
    TRect dst;
    TRect src;
    bool drawn;
  };
  // Right and bottom edges are exclusive, so a destination ending at (800, 600) still fits. A
  // source without width is judged by its corner: column 4 is outside the picture and draws
  // nothing, while (2, 2) is inside and fills the whole destination.
  const Case cases[] = {
      {Rect(0, 0, 8, 8), Rect(0, 0, 4, 4), true},
      {Rect(792, 592, 800, 600), Rect(0, 0, 4, 4), true},
      {Rect(-1, 0, 7, 8), Rect(0, 0, 4, 4), false},
      {Rect(795, 0, 805, 8), Rect(0, 0, 4, 4), false},
      {Rect(0, 595, 8, 605), Rect(0, 0, 4, 4), false},
      {Rect(0, 0, 8, 8), Rect(0, 0, 5, 4), false},
      {Rect(0, 0, 8, 8), Rect(-1, 0, 3, 4), false},
      {Rect(0, 0, 8, 8), Rect(4, 0, 4, 4), false},
      {Rect(0, 0, 3, 3), Rect(2, 2, 2, 2), true},  // zero-size source repeats its corner
  };
  for (const Case& c : cases) {
    std::memset(FrameBuffer, 0, kFrameBufferBytes);
    Db().StretchRectToBuffer(grid_, c.dst, c.src, nullptr);
    EXPECT_EQ(CountDrawn() > 0, c.drawn)
        << c.dst.Left << "," << c.dst.Top << " src " << c.src.Left << "," << c.src.Right;
  }
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  Db().StretchRectToBuffer(grid_, Rect(0, 0, 3, 3), Rect(2, 2, 2, 2), nullptr);
  EXPECT_EQ(Fb(2, 2), GridPixel(2, 2));

  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  Db().StretchToBuffer(blue_, Rect(0, 0, 5, 5), nullptr);
  EXPECT_EQ(DrawnBox(), (TRect{0, 0, 4, 4}));
  // The rectangle ends at 806 and is refused. The buffer was not cleared in between, so the count
  // stays at the 5 * 5 pixels of the previous call.
  Db().StretchToBuffer(blue_, Rect(796, 0, 806, 5), nullptr);
  EXPECT_EQ(CountDrawn(), 25);
}

TEST_F(PicDbDrawPixelsTest, TiledRectMatchesOneKeyedDrawRectPerTile) {
  struct Case {
    const char* What;
    TRect Tile;
    int32_t X, Y, SpanW, SpanH;
  };
  const Case cases[] = {
      {"whole and cut tiles with the key", Rect(1, 1, 4, 4), 10, 20, 8, 7},
      {"off the left and top", Rect(0, 0, 3, 2), -4, -3, 11, 9},
      {"off the right and bottom", Rect(0, 1, 4, 4), 793, 595, 20, 20},
      {"a span smaller than the tile", Rect(0, 0, 4, 4), 50, 50, 2, 3},
      {"a tile leaving the picture", Rect(2, 2, 6, 5), 30, 40, 9, 8},
      {"nothing on screen", Rect(0, 0, 2, 2), 900, 10, 5, 5},
      // Tiles without the key are laid by copies: cut first tiles, doubled
      // runs, rows copied a tile down.
      {"opaque, cut on the left and top", Rect(0, 0, 3, 3), -5, -4, 40, 20},
      {"opaque, one pixel wide", Rect(2, 0, 3, 3), 100, 7, 37, 11},
      {"opaque, wider than the screen", Rect(0, 0, 3, 2), -7, 590, 820, 15},
      {"opaque, narrower than the tile and cut", Rect(0, 0, 3, 3), -1, 5, 3, 2},
      {"opaque, odd tile over an odd span", Rect(1, 0, 4, 3), 11, 13, 101, 29},
      // Keyed tiles go through one laid row per tile row.
      {"keyed, cut on the left and top", Rect(1, 1, 4, 4), -8, -2, 50, 9},
      {"keyed, taller than the tile, cut mid-tile", Rect(0, 2, 4, 4), 3, -3, 13, 12},
      {"keyed, wider than the screen", Rect(0, 0, 4, 4), -9, 20, 815, 6},
  };
  // The background changes from pixel to pixel, so a key pixel that is overwritten, or a row
  // copied together with the background below it, shows up as a difference.
  const auto background = [] {
    for (size_t i = 0; i < size_t(800) * 600; ++i)
      FrameBuffer[i] = uint16_t(i * 7);
  };
  const auto snapshot = [] { return std::vector<uint16_t>(FrameBuffer, FrameBuffer + 800 * 600); };
  for (const Case& c : cases) {
    background();
    const int32_t tw = c.Tile.Right - c.Tile.Left, th = c.Tile.Bottom - c.Tile.Top;
    // Builds the expected image with one keyed DrawRect per tile, cutting the last tile of each
    // row and column to the span. A span of 8 with a tile of 3 gives widths of 3, 3 and 2.
    for (int32_t y = 0; y < c.SpanH; y += th)
      for (int32_t x = 0; x < c.SpanW; x += tw)
        Db().DrawRect(grid_, c.X + x, c.Y + y,
                      Rect(c.Tile.Left, c.Tile.Top, c.Tile.Left + std::min(tw, c.SpanW - x),
                           c.Tile.Top + std::min(th, c.SpanH - y)),
                      true, 0);
    const std::vector<uint16_t> want = snapshot();
    // The second image has to start from the same background, because pixels below the key are
    // part of the comparison.
    background();
    Db().DrawTiledRect(grid_, c.X, c.Y, c.Tile, c.SpanW, c.SpanH);
    EXPECT_TRUE(snapshot() == want) << c.What;
  }

  // Surface mode draws on the back surface, tile by tile.
  DrawSwitches().ChkUseSoft = false;
  // A 2 x 2 tile over a 3 x 2 span gives one whole tile at x = 5 and a single column at x = 7. The
  // pixel at x = 8 is outside the span and stays black.
  Db().DrawTiledRect(grid_, 5, 6, Rect(0, 0, 2, 2), 3, 2);
  const std::vector<uint16_t> back = display_.BackSurfaceAs565();
  EXPECT_EQ(back[size_t(6) * 800 + 5], GridPixel(0, 0));
  EXPECT_EQ(back[size_t(7) * 800 + 6], GridPixel(1, 1));
  EXPECT_EQ(back[size_t(7) * 800 + 7], GridPixel(0, 1)) << "the cut tile starts at the top-left";
  EXPECT_EQ(back[size_t(7) * 800 + 8], 0);
}

// Tiles eight pixels wide and more are searched for the key many pixels at
// a time: one key pixel anywhere in the tile, the last columns included,
// keeps what lies below it; a key outside the tile leaves it opaque.
TEST_F(PicDbDrawPixelsTest, TiledRectFindsAKeyPixelAnywhereInAWideTile) {
  // The columns lie on both sides of 8 and 16 and at the very end of the picture, where a search
  // in steps of several pixels could miss one.
  for (const int32_t keyColumn : {0, 6, 7, 8, 13, 15, 16, 19}) {
    fixtures::Picture pic(20, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 20; ++x)
        pic.At(x, y) = Rgb{uint8_t(8 * x + 8), uint8_t(40 * y + 8), 0};
    pic.At(keyColumn, 2) = {0, 255, 0};
    const std::string name = "Wide" + std::to_string(keyColumn);
    Db().AddPicture(fixtures::MakeBmp(pic), name, "", 0, true);
    const int32_t index = Db().IndexOfName(name);
    // A key at column 19 is inside the tile only for width 20. With width 16 the tile is opaque
    // and every pixel must be covered.
    for (const int32_t width : {8, 9, 14, 16, 17, 20}) {
      const TRect tile = Rect(0, 0, width, 3);
      for (size_t i = 0; i < size_t(800) * 600; ++i)
        FrameBuffer[i] = uint16_t(i * 7);
      // The span covers two whole tiles and three columns of a third, and one tile and two rows in
      // height. The key sits in tile row 2, so it shows only in span row 2.
      Db().DrawTiledRect(index, 10, 10, tile, 2 * width + 3, 5);
      for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 2 * width + 3; ++x) {
          const int32_t u = x % width, v = y % 3;
          // Recomputes the background word from the pixel's place in the buffer, (10 + y) * 800 +
          // (10 + x), times 7 and cut to 16 bits, so no copy of the buffer is needed.
          const uint16_t under = uint16_t(size_t(10 + y) * 800 * 7 + size_t(10 + x) * 7);
          const uint16_t want =
              (u == keyColumn && v == 2) ? under : P565(uint8_t(8 * u + 8), uint8_t(40 * v + 8), 0);
          ASSERT_EQ(Fb(10 + x, 10 + y), want)
              << "key at " << keyColumn << ", tile " << width << ", pixel " << x << "," << y;
        }
    }
  }
}

// Whether a large tile holds the key is answered once per tile and pixels:
// another tile of the picture, or the picture loaded again with other
// pixels, is looked at anew.
TEST_F(PicDbDrawPixelsTest, ALargeTileKeysAsItsOwnPixelsSay) {
  // Adds a plain 100 x 60 picture with a single key pixel. The name is the same on each call, so a
  // second call after FreePicture loads other pixels under the same name.
  const auto add = [this](int32_t keyX, int32_t keyY) {
    fixtures::Picture pic(100, 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 100; ++x)
        pic.At(x, y) = Rgb{200, 40, 40};
    pic.At(keyX, keyY) = {0, 255, 0};
    Db().AddPicture(fixtures::MakeBmp(pic), "Skin", "", 0, true);
    return Db().IndexOfName("Skin");
  };
  const uint16_t red = P565(200, 40, 40);
  // The tile (left, 0)-(left + 80, 60) drawn at (0, 0) over grey: the
  // pixel at the picture's (keyX, keyY) shows grey when it is the key.
  const auto shown = [&](int32_t index, int32_t left, int32_t keyX, int32_t keyY) {
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0x4208));
    Db().DrawTiledRect(index, 0, 0, Rect(left, 0, left + 80, 60), 80, 60);
    // The tile's left column is drawn at x = 0, so picture column keyX shows at keyX - left.
    return Fb(keyX - left, keyY);
  };
  int32_t index = add(90, 30);
  // The second pass asks for tiles already looked at. The two tiles alternate and give different
  // answers, so an answer kept per picture instead of per tile would fail here.
  for (int pass = 0; pass < 2; ++pass) {
    // The left tile covers columns 0 to 79 and cannot show column 90, so its last column is read
    // instead.
    EXPECT_EQ(shown(index, 0, 79, 30), red) << "no key in the left tile, pass " << pass;
    EXPECT_EQ(shown(index, 20, 90, 30), 0x4208) << "the right tile holds it, pass " << pass;
  }
  Db().FreePicture(index);
  index = add(10, 10);
  ASSERT_GE(index, 0);
  // The same left tile had no key in the old pixels, so an answer kept from before the reload
  // would paint over the grey. The right tile starts at column 20 and now has no key.
  EXPECT_EQ(shown(index, 0, 10, 10), 0x4208) << "the new pixels hold the key";
  EXPECT_EQ(shown(index, 20, 90, 30), red);
}

// A display taller than the frame buffer holds draws only as far as the
// buffer goes: 1024-pixel rows leave room for 768 of them.
TEST_F(PicDbDrawPixelsTest, ADisplayTallerThanTheBufferIsCutAtTheBuffer) {
  platform::NullDisplay tall(1024, 1600, 16);
  Db().SetDXDraw(&tall);
  // Rows 760 to 769 are asked for but the buffer ends after row 767, so 8 rows of 10 pixels
  // remain. The second draw starts at row 768, past the end, and must add nothing.
  Db().DrawRect(blue_, 0, 760, Rect(0, 0, 10, 10), false, 0);
  Db().DrawRect(blue_, 20, 768, Rect(0, 0, 10, 10), false, 0);
  // The database was given the address of a local display, so the fixture's own display is put
  // back before that one goes out of scope.
  Db().SetDXDraw(&display_);
  int drawn = 0;
  // Counts over the whole buffer without using a row length, since the rows here are 1024 pixels
  // and not 800.
  for (size_t i = 0; i < kFrameBufferBytes / 2; ++i)
    drawn += FrameBuffer[i] != 0;
  EXPECT_EQ(drawn, 8 * 10);
  EXPECT_EQ(FrameBuffer[size_t(767) * 1024 + 9], kBlue);
}

TEST_F(PicDbDrawPixelsTest, SurfaceModeDrawsOntoTheBackSurface) {
  DrawSwitches().ChkUseSoft = false;
  Db().Draw(grid_, 5, 6, true, 0);
  Db().DrawRect(grid_, 20, 6, Rect(1, 1, 3, 2), false, 0);
  EXPECT_EQ(CountDrawn(), 0);
  // FrameBuffer stayed empty, so the pixels are checked on a copy of the back surface. It starts
  // black, which is why the skipped key pixel also compares equal to 0.
  const std::vector<uint16_t> back = display_.BackSurfaceAs565();
  const auto at = [&](int x, int y) { return back[size_t(y) * 800 + size_t(x)]; };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(at(5 + x, 6 + y), GridPixel(x, y));
  EXPECT_EQ(at(20, 6), GridPixel(1, 1));
  EXPECT_EQ(at(21, 6), GridPixel(2, 1));
  EXPECT_EQ(at(22, 6), 0);
  // Both draws use the one 4 x 4 surface of the picture: 4 * 4 * 2 = 32 bytes.
  EXPECT_EQ(Db().SurfaceBytes, 32);

  // Soft mode needs a target buffer too.
  DrawSwitches().ChkUseSoft = true;
  // Soft mode is on again, but without a target buffer the draw falls back to the surface route.
  Db().SetBuffer(nullptr);
  Db().Draw(blue_, 100, 100, false, 0);
  EXPECT_EQ(display_.BackSurfaceAs565()[size_t(100) * 800 + 100], kBlue);
}

TEST_F(PicDbDrawPixelsTest, SurfaceStretchKeysOutDecodedBlackInTheCorner) {
  // The top row is black and the bottom row red. Black is stored as 1, because 0 is the key, and
  // the opaque stretch further down shows that 1.
  fixtures::Picture pic(2, 2, {255, 0, 0});
  pic.At(0, 0) = {0, 0, 0};
  pic.At(1, 0) = {0, 0, 0};
  Db().AddPicture(fixtures::MakeBmp(pic), "Dark", "", 0, true);
  const int32_t dark = Db().IndexOfName("Dark");
  DrawSwitches().ChkUseSoft = false;
  // Each pixel becomes a 2 x 2 block. The two rows made from black are keyed out and leave the
  // surface at 0, not 1, while rows 2 and 3 are red.
  Db().StretchDraw(dark, Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), true, 0);
  std::vector<uint16_t> back = display_.BackSurfaceAs565();
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[3], 0);
  EXPECT_EQ(back[size_t(2) * 800], kRed);
  EXPECT_EQ(back[size_t(3) * 800 + 3], kRed);
  Db().StretchDraw(dark, Rect(10, 0, 14, 4), Rect(0, 0, 2, 2), false, 0);
  back = display_.BackSurfaceAs565();
  EXPECT_EQ(back[10], 1);
}

// Surface mode on a 15-bit display: the presented words are RGB555, each
// colour converted from RGB565 exactly once.
TEST_F(PicDbDrawPixelsTest, SurfaceDrawOn15BitDisplayShowsRgb555) {
  // One row of four pixels gives each colour a pixel of its own.
  platform::NullDisplay display15(4, 1, 15);
  Db().SetDXDraw(&display15);
  DrawSwitches().ChkUseSoft = false;
  // Converting twice would show: white becomes 0x7FFF, and reading that as RGB565 again would give
  // 0x3FFF. In the last case red 8, green 132 and blue 16 become 1, 33 and 2 in RGB565. Green then
  // drops to 16, which gives 0x0400 + 0x0200 + 2 = 0x0602.
  const struct {
    const char* name;
    Rgb colour;
    uint16_t shown;
  } cases[] = {
      {"White", {255, 255, 255}, 0x7FFF},
      {"Red", {255, 0, 0}, 0x7C00},
      {"Magenta", {255, 0, 255}, 0x7C1F},
      {"Odd green", {8, 132, 16}, 0x0602},  // RGB565 green 33 loses its low bit
  };
  for (int32_t i = 0; i < 4; ++i) {
    Db().AddPicture(Bmp(1, 1, cases[i].colour), cases[i].name, "", 0, true);
    Db().Draw(Db().IndexOfName(cases[i].name), i, 0, false, 0);
  }
  // LastFrame holds what was presented, so the drawn pixels have to be flipped before they are
  // read. It is read as bytes, two for each pixel.
  display15.Flip();
  for (int32_t i = 0; i < 4; ++i) {
    uint16_t word = 0;
    std::memcpy(&word, display15.LastFrame().data() + 2 * i, 2);
    EXPECT_EQ(word, cases[i].shown) << cases[i].name;
  }
}

TEST_F(PicDbDrawPixelsTest, DrawAddSurfaceIgnoresSoftMode) {
  // The draw reaches the back surface and leaves FrameBuffer empty. Pixel (9, 9) is the last one
  // inside the destination and (10, 10) the first one outside on the diagonal.
  Db().DrawAddSurface(blue_, Rect(0, 0, 10, 10), Rect(0, 0, 10, 10), 255, true, 0);
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_EQ(display_.BackSurfaceAs565()[size_t(9) * 800 + 9], kBlue);
  EXPECT_EQ(display_.BackSurfaceAs565()[size_t(10) * 800 + 10], 0);
}

struct SweepCase {
  int32_t phase;
  // Tells for a picture pixel (x, y) whether it is visible at this phase; the other pixels are
  // expected to be black.
  std::function<bool(int, int)> shown;
};

TEST_F(PicDbDrawTest, DrawSweepPhases) {
  Db().AddPicture(Bmp(60, 4, {255, 0, 0}), "Gauge", "", 0, true);
  // At phase 0 only the top row shows, up to column 51. At 70 the first 52 columns are full and
  // column 52 shows from row 1 down. From 100 on everything but the top row shows, and a negative
  // phase gives that same final image.
  const SweepCase cases[] = {
      {0, [](int x, int y) { return y == 0 && x < 52; }},
      {70, [](int x, int y) { return x < 52 || (x == 52 && y > 0); }},
      {100, [](int, int y) { return y > 0; }},
      {150, [](int, int y) { return y > 0; }},
      {-3, [](int, int y) { return y > 0; }},
  };
  for (const SweepCase& c : cases) {
    std::memset(FrameBuffer, 0, kFrameBufferBytes);
    EXPECT_TRUE(Db().DrawSweep(c.phase, 0, 100, 50));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 60; ++x) {
        ASSERT_EQ(Fb(100 + x, 50 + y), c.shown(x, y) ? kRed : 0)
            << "phase " << c.phase << " at " << x << "," << y;
        // StillBuffer receives the same image at its top-left corner, whatever position is drawn
        // to. It is not cleared between cases, so pixels hidden at this phase must be written back
        // to 0.
        ASSERT_EQ(StillBuffer[size_t(y) * 800 + size_t(x)], c.shown(x, y) ? kRed : 0);
      }
    }
  }
  EXPECT_EQ(CountDrawn(), 60 * 3);
}

TEST_F(PicDbDrawTest, DrawSweepWaitsForHoldAndTransitions) {
  Db().AddPicture(Bmp(60, 4, {255, 0, 0}), "Gauge", "", 0, true);
  struct Case {
    bool hold, transition;
    bool inBattle;  // the local player
    bool drawn;
  };
  // A hold stops the sweep in every case. A transition stops it too, unless the local player is in
  // battle, and the return value says whether anything was drawn.
  const Case cases[] = {
      {true, false, false, false}, {false, true, false, false}, {false, true, true, true},
      {true, true, true, false},   {false, false, false, true},
  };
  TPicDBLinks& hooks = PicDBLinks();
  for (const Case& c : cases) {
    std::memset(FrameBuffer, 0, kFrameBufferBytes);
    // The hooks capture the loop's case by reference, so they are set anew each round and removed
    // after the loop, before the next calls use them.
    hooks.DrawingHeld = [&] { return c.hold; };
    hooks.TransitionRunning = [&] { return c.transition; };
    hooks.LocalPlayerInBattle = [&] { return c.inBattle; };
    EXPECT_EQ(Db().DrawSweep(100, 0, 0, 0), c.drawn);
    EXPECT_EQ(CountDrawn() > 0, c.drawn);
  }
  hooks = {};
  // Only picture 0 exists, so -1 and 1 lie just outside the valid range on either side.
  EXPECT_FALSE(Db().DrawSweep(100, -1, 0, 0));
  EXPECT_FALSE(Db().DrawSweep(100, 1, 0, 0));
}

TEST_F(PicDbDrawTest, DrawTgaDrawsNothingAndStaysInsideTheScratch) {
  // Three bytes are too few for a picture, yet the file still gets an entry at index 0. Drawing
  // it, or an index without an entry, must leave the frame buffer empty.
  Write("SkillLight/Glow.tga", fixtures::Bytes{1, 2, 3});
  Db().LoadTgaFolder(ExeDir + "SkillLight\\");
  const int32_t glow = Db().IndexOfTga("Glow");
  ASSERT_EQ(glow, 0);
  Db().DrawTga(glow, 0, 0, Rect(0, 0, 100, 100), 32);
  Db().DrawTga(-1, 0, 0, Rect(0, 0, 100, 100), 32);
  Db().DrawTga(5, 0, 0, Rect(0, 0, 100, 100), 32);
  // An entry larger than the scratch holds is refused whole.
  TTgaEntry& big = PicDB->Tgas[0];
  // One column more than the 800 x 600 that fits. The pixels and the alpha map are filled
  // completely, so only the size can be the reason that nothing is drawn.
  big.Width = 801;
  big.Height = 600;
  big.Pixels.assign(size_t(801) * 600, kRed);
  big.Alpha.assign(size_t(801) * 600, 31);
  Db().DrawTga(glow, 0, 0, Rect(0, 0, 801, 600), 32);
  EXPECT_EQ(CountDrawn(), 0);
  // One that fits blends by its scaled map.
  big.Width = 2;
  big.Height = 2;
  Db().DrawTga(glow, 10, 10, Rect(0, 0, 2, 2), 32);
  EXPECT_EQ(Fb(10, 10), kRed);
  EXPECT_EQ(CountDrawn(), 4);
}

TEST_F(PicDbDrawPixelsTest, NoPictureAndMinimisedDrawNothing) {
  const TRect r = Rect(0, 0, 4, 4);
  // Each draw is wrapped as a function of the picture index, so one loop can run them all with bad
  // indices and another with a valid picture while minimised.
  const std::vector<std::function<void(int32_t)>> draws = {
      [&](int32_t i) { Db().Draw(i, 0, 0, true, 0); },
      [&](int32_t i) { Db().DrawRect(i, 0, 0, r, false, 0); },
      [&](int32_t i) { Db().DrawToBuffer(i, 0, 0, nullptr); },
      [&](int32_t i) { Db().DrawRectToBuffer(i, 0, 0, r, nullptr); },
      [&](int32_t i) { Db().DrawAlpha(i, 0, 0, 200); },
      [&](int32_t i) { Db().DrawAlphaRect(i, 0, 0, 200, r); },
      [&](int32_t i) { Db().DrawAdd(i, 0, 0, 32); },
      [&](int32_t i) { Db().DrawAddRect(i, 0, 0, 32, r); },
      [&](int32_t i) { Db().DrawAddRectFast(i, 0, 0, r, 32); },
      [&](int32_t i) { Db().DrawAddScaled(i, 0, 0, r, 32, 100); },
      [&](int32_t i) { Db().DrawScaledToBuffer(i, 0, 0, r, 100); },
      [&](int32_t i) { Db().StretchDraw(i, r, r, true, 0); },
      [&](int32_t i) { Db().StretchToBuffer(i, r, nullptr); },
      [&](int32_t i) { Db().StretchRectToBuffer(i, r, r, nullptr); },
      [&](int32_t i) { Db().DrawWave(i, 0, 0, 8, 2, 0, 255, false); },
      [&](int32_t i) { Db().DrawSweep(100, i, 0, 0); },
  };
  // The count is checked after each draw and k is printed, so a failure names the entry in the
  // list that drew.
  for (size_t k = 0; k < draws.size(); ++k) {
    draws[k](-1);
    draws[k](99);
    ASSERT_EQ(CountDrawn(), 0) << k;
  }
  platform::SetAppMinimised(true);
  for (size_t k = 0; k < draws.size(); ++k) {
    draws[k](blue_);
    ASSERT_EQ(CountDrawn(), 0) << k;
  }
  // The minimised state belongs to the process and not to the fixture, so it has to be reset for
  // the draws below and for later tests.
  platform::SetAppMinimised(false);
  // A 0 as the fourth argument or a negative fifth one draws nothing. The last call differs only
  // in these values and does draw, so the empty results come from them.
  Db().DrawWave(blue_, 0, 0, 0, 2, 0, 255, false);
  Db().DrawWave(blue_, 0, 0, 8, -1, 0, 255, false);
  EXPECT_EQ(CountDrawn(), 0);
  Db().DrawWave(blue_, 0, 0, 8, 2, 0, 255, false);
  EXPECT_GT(CountDrawn(), 0);
}

TEST_F(PicDbDrawTest, OnDemandPictureIsDecodedOnFirstDraw) {
  Write("Pic/p.Bmg", fixtures::MakePackFirstFormat({{"Lazy.bmp", Bmp(3, 3, {0, 0, 255})}}));
  Db().OpenPack(ExeDir + "pic\\p.Bmg");
  Db().LoadFromPacks("Lazy", PackKindBmp, 0, false);
  const int32_t lazy = Db().IndexOfName("Lazy");
  // Registering with false as the last argument stores no pixels. The first draw has to decode
  // them and leaves 3 * 3 * 2 = 18 bytes in PixelBytes.
  ASSERT_EQ(Db().PicPixels(lazy), nullptr);
  Db().DrawAdd(lazy, 0, 0, 32);
  EXPECT_EQ(CountDrawn(), 9);
  EXPECT_EQ(Fb(2, 2), kBlue);
  EXPECT_EQ(Db().PixelBytes, 18);
}

}  // namespace

// A picture registered without its pixels from a folder of its own, not a
// skin folder nor "pic\": every soft draw, the pixel reads and the pixels
// after an eviction come from that folder.
TEST_F(PicDbDrawTest, OnDemandLooseFileOutsideTheSearchedFoldersDrawsFromItsFolder) {
  WriteBmp("default/Own.bmp", Solid(4, 3, {0, 0, 255}));
  Db().LoadBmpFile(ExeDir + "default\\", "Own", 0, false);
  const int32_t own = Db().IndexOfName("Own");
  ASSERT_GE(own, 0);
  // Each entry draws the whole 4 x 3 picture at (5, 6) through a different method, so a single
  // expected box, (5, 6) to (8, 8), serves them all.
  const struct {
    const char* Name;
    std::function<void()> Draw;
  } draws[] = {
      {"Draw", [&] { Db().Draw(own, 5, 6, true, 0); }},
      {"DrawRect", [&] { Db().DrawRect(own, 5, 6, Rect(0, 0, 4, 3), true, 0); }},
      {"DrawRectToBuffer", [&] { Db().DrawRectToBuffer(own, 5, 6, Rect(0, 0, 4, 3), nullptr); }},
      {"DrawTiledRect", [&] { Db().DrawTiledRect(own, 5, 6, Rect(0, 0, 4, 3), 4, 3); }},
  };
  for (const auto& d : draws) {
    SCOPED_TRACE(d.Name);
    // The first use, then the use after an eviction.
    for (int use = 0; use < 2; ++use) {
      SCOPED_TRACE(use);
      // Asking for one byte is enough to drop the pixels of this picture, the only one there. In
      // the first round nothing has been loaded yet, so the same code covers the first use and the
      // reload.
      Db().EvictPixels(1);
      ASSERT_EQ(Db().PicPixels(own), nullptr);
      std::memset(FrameBuffer, 0, kFrameBufferBytes);
      d.Draw();
      EXPECT_EQ(DrawnBox(), (TRect{5, 6, 8, 8}));
      EXPECT_EQ(Fb(8, 8), kBlue);
    }
  }
  EXPECT_EQ(Db().GetPixel(own, 3, 2), kBlue);
  // PixelHit must also load the pixels by itself, so they are dropped again after GetPixel.
  Db().EvictPixels(1);
  EXPECT_TRUE(Db().PixelHit(own, 0, 0, 0));
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{}) << "nothing is reported missing";
}
