/*
 * Draws fills, frames, lines and 50 % blends on small 16-bit canvases and checks which pixels
 * changed and to what value. A typical test fills a canvas with a known background, makes one
 * drawing call, then compares the inclusive box and the number of changed pixels with a table.
 * IsRGB565 and the minimised flag are shared state that the drawing calls depend on, so the tests
 * that set them do so before the call. Rectangles are passed as named variables because several
 * calls normalise them in place.
 */
#include <gtest/gtest.h>

#include "graphics/primitives.h"
#include "pixel_canvas.h"

namespace {
// Differs from every colour that is drawn over it here, such as 0x0000, 0xFFFF, 0x1234 and 0x0841,
// so a written pixel cannot pass for background.
constexpr uint16_t kBg = 0xAAAA;
// The box expected when no pixel changed. Canvas coordinates start at 0, so no real box can equal
// it.
constexpr TRect kNone{-1, -1, -1, -1};
}  // namespace

TEST(FillRect, ReversedRectangleIsNormalisedInPlaceAndFilledInclusively) {
  PixelCanvas c(16, 16, kBg);
  TRect r = Rect(10, 10, 5, 5);
  FillRect16(16, 16, c.Data(), r, 0xFFFFFF);
  EXPECT_EQ(r, Rect(5, 5, 10, 10));
  EXPECT_EQ(c.ChangedBox(kBg), Rect(5, 5, 10, 10));
  // Both edges count: 5 to 10 is six columns and six rows, hence 36 pixels.
  EXPECT_EQ(c.CountNot(kBg), 36);
  EXPECT_EQ(c.At(5, 5), 0xFFFF);
}

TEST(FillRect, ClipsToTheTarget) {
  struct Case {
    TRect r;
    TRect changed;  // inclusive box, kNone when nothing changes
  };
  const Case cases[] = {
      {Rect(0, 0, 800, 600), Rect(0, 0, 799, 599)},
      {Rect(-5, -5, 2, 3), Rect(0, 0, 2, 3)},
      {Rect(798, 598, 900, 700), Rect(798, 598, 799, 599)},
      {Rect(800, 0, 810, 10), kNone},
      {Rect(-10, 0, -1, 10), kNone},
      {Rect(0, 600, 10, 610), kNone},
      {Rect(0, -10, 10, -1), kNone},
  };
  for (const Case& k : cases) {
    PixelCanvas c(800, 600, kBg);
    // A copy, because the call may rewrite its rectangle while the table entry is const and still
    // needed for the failure message.
    TRect r = k.r;
    FillRect16(800, 600, c.Data(), r, 0x000000);
    EXPECT_EQ(c.ChangedBox(kBg), k.changed) << k.r.Left << "," << k.r.Top;
  }
}

// The four fill routines must agree although they describe the same w pixels differently.
// FillRect16 takes inclusive edges, so w = 5 at column 3 ends at column 7, while HLine16 and
// FillRectARGB16 take a length or size.
TEST(FillRect, SmallWidthsChangeExactlyTheirPixels) {
  for (int32_t w = 1; w <= 5; ++w) {
    PixelCanvas fill(10, 3, kBg);
    TRect r = Rect(3, 1, 3 + w - 1, 1);
    FillRect16(10, 3, fill.Data(), r, 0xFFFFFF);
    EXPECT_EQ(fill.ChangedBox(kBg), Rect(3, 1, 3 + w - 1, 1)) << w;
    EXPECT_EQ(fill.CountNot(kBg), w);

    PixelCanvas line(10, 3, kBg);
    HLine16(10, 3, line.Data(), 3, 1, w, 0xFFFFFF);
    EXPECT_EQ(line.px, fill.px) << w;

    PixelCanvas argb(10, 3, kBg);
    FillRectARGB16(10, 3, argb.Data(), argb.Pitch(), 3, 1, w, 1, 0xFFFFFFFF);
    EXPECT_EQ(argb.px, fill.px) << w;

    PixelCanvas raw(10, 3, kBg);
    // The raw fill takes an already packed word and a rectangle with exclusive right and bottom
    // edges, so Rect(0, 0, w, 1) is w pixels wide and one high.
    FillRect16Raw(10, 3, raw.Data(), raw.Pitch(), 0xFFFF, 3, 1, Rect(0, 0, w, 1));
    EXPECT_EQ(raw.px, fill.px) << w;
  }
}

// A TColor keeps red in its low byte, so 0x0000FF packs to 0xF800 in 565 and 0x7C00 in 555. For
// 0x080808 the 565 channels are 1, 2 and 1, which gives 0x0841.
TEST(FillRect, ColourFollowsTheLayout) {
  ScopedPixelGlobals guard;
  struct Case {
    bool is565;
    TColor colour;
    uint16_t expect;
  };
  const Case cases[] = {
      {true, 0x0000FF, 0xF800},   {false, 0x0000FF, 0x7C00}, {true, 0x00FF00, 0x07E0},
      {false, 0x00FF00, 0x03E0},  {true, 0xFF0000, 0x001F},  {false, 0xFF0000, 0x001F},
      {true, 0xFFFFFFFF, 0xFFFF}, {false, 0xFFFFFF, 0x7FFF}, {true, 0x080808, 0x0841},
  };
  for (const Case& k : cases) {
    IsRGB565 = k.is565;
    PixelCanvas c(8, 8, kBg);
    // Each of the four routines draws one pixel of its own on the diagonal: the fill at 0, the
    // frame at 2, the horizontal line at 4 and the vertical line at 6.
    TRect fill = Rect(0, 0, 0, 0);
    FillRect16(8, 8, c.Data(), fill, k.colour);
    TRect frame = Rect(2, 2, 2, 2);
    FrameRect16(8, 8, c.Data(), frame, k.colour, 1);
    HLine16(8, 8, c.Data(), 4, 4, 1, k.colour);
    VLine16(8, 8, c.Data(), 6, 6, 1, k.colour);
    for (int32_t p : {0, 2, 4, 6}) {
      EXPECT_EQ(c.At(p, p), k.expect) << std::hex << k.colour << (k.is565 ? " 565" : " 555");
    }
    EXPECT_EQ(c.CountNot(kBg), 4);
  }
}

// Here red sits in bits 16 to 23, the reverse of TColor. 0xFF123456 gives red 2, green 13 and blue
// 10 in 565, which is 0x11AA.
TEST(FillRectARGB, BlendsWithTheAlphaByte) {
  ScopedPixelGlobals guard;
  struct Case {
    bool is565;
    uint32_t colour;
    uint16_t dst, expect;
  };
  const Case cases[] = {
      {true, 0xFF123456, 0xFFFF, 0x11AA},  // alpha 255: the packed colour exactly
      {true, 0xFFFFFFFF, 0x0000, 0xFFFF},  {true, 0xFF000000, 0xFFFF, 0x0000},
      {true, 0x00FFFFFF, 0x1234, 0x1234},  // alpha 0: unchanged
      {true, 0x80FFFFFF, 0x0000, 0x7BEF},  // 31 / 63 over 0 at 128
      {false, 0xFF123456, 0x7FFF, 0x08CA}, {false, 0x00FFFFFF, 0x1234, 0x1234},
      {false, 0x80FFFFFF, 0x0000, 0x3DEF},
  };
  for (const Case& k : cases) {
    IsRGB565 = k.is565;
    PixelCanvas c(3, 1, k.dst);
    FillRectARGB16(3, 1, c.Data(), c.Pitch(), 0, 0, 3, 1, k.colour);
    for (int32_t x = 0; x < 3; ++x) {
      EXPECT_EQ(c.At(x, 0), k.expect) << std::hex << k.colour << (k.is565 ? " 565" : " 555");
    }
  }
}

// Position and size replace edges here: x = -5 with width 8 covers columns -5 to 2, of which 0 to
// 2 remain. A zero or negative size draws nothing.
TEST(FillRectARGB, ClipsInItsOwnCoordinates) {
  struct Case {
    int32_t x, y, w, h;
    TRect changed;
  };
  const Case cases[] = {
      {-5, 0, 8, 2, Rect(0, 0, 2, 1)},  // starts at column 0 with its sixth column
      {8, 3, 10, 10, Rect(8, 3, 9, 5)},
      {10, 0, 4, 4, kNone},
      {0, -6, 4, 6, kNone},
      {2, 2, 0, 3, kNone},
      {2, 2, -3, 3, kNone},
  };
  for (const Case& k : cases) {
    PixelCanvas c(10, 6, kBg);
    FillRectARGB16(10, 6, c.Data(), c.Pitch(), k.x, k.y, k.w, k.h, 0xFF000000);
    EXPECT_EQ(c.ChangedBox(kBg), k.changed) << k.x << "," << k.y;
  }
}

TEST(FillRectRaw, ClipsLikeABlitAndFillsWideRows) {
  PixelCanvas c(10, 6, kBg);
  // Rect (2,1)-(8,4) placed at (-3, 4): columns 0..2 of rows 4..5 remain.
  FillRect16Raw(10, 6, c.Data(), c.Pitch(), 0x1234, -3, 4, Rect(2, 1, 8, 4));
  // The rectangle is 6 x 3 with exclusive edges, so it would cover columns -3 to 2 and rows 4 to 6
  // before clipping.
  EXPECT_EQ(c.ChangedBox(kBg), Rect(0, 4, 2, 5));
  EXPECT_EQ(c.At(0, 4), 0x1234);
  // Rows wider than 16,384 pixels are filled completely.
  PixelCanvas wide(20000, 1, kBg);
  FillRect16Raw(20000, 1, wide.Data(), wide.Pitch(), 0x0841, 0, 0, Rect(0, 0, 20000, 1));
  EXPECT_EQ(wide.CountNot(kBg), 20000);
}

// The halves are truncated per channel: white over black gives 31 div 2 = 15 and 63 div 2 = 31,
// packed as 0x7BEF.
TEST(BlendRect, HalfOfTheColourInBothLayouts) {
  ScopedPixelGlobals guard;
  struct Case {
    bool is565;
    bool raw;
    uint32_t colour;  // TColor, or an RGB565 word when raw
    uint16_t dst, expect;
  };
  const Case cases[] = {
      {true, false, 0xFFFFFF, 0x0000, 0x7BEF},  // white on black: 15 / 31 / 15
      {true, true, 0xFFFF, 0x0000, 0x7BEF},
      {true, false, 0x000000, 0xFFFF, 0x7BEF},
      {true, false, 0x0000FF, 0x0841, 0x8020},  // (31+1)/2, (0+2)/2, (0+1)/2
      {false, false, 0xFFFFFF, 0x0000, 0x3DEF},
      {false, true, 0xFFFF, 0x0000, 0x3DEF},     // the raw colour is read as RGB565
      {false, false, 0x00FF00, 0x0280, 0x0320},  // green (2*63 + 4*20) div 8 = 25
      {false, true, 0x07E0, 0x0280, 0x0320},
  };
  for (const Case& k : cases) {
    IsRGB565 = k.is565;
    PixelCanvas c(4, 3, k.dst);
    // Left and right are swapped on purpose, so the blend must also normalise the rectangle to
    // columns 1 to 2 and touch two pixels.
    TRect r = Rect(2, 1, 1, 1);
    if (k.raw) {
      BlendRect50Raw(4, 3, c.Data(), r, static_cast<uint16_t>(k.colour));
    } else {
      BlendRect50(4, 3, c.Data(), r, k.colour);
    }
    EXPECT_EQ(r, Rect(1, 1, 2, 1));
    EXPECT_EQ(c.At(1, 1), k.expect) << std::hex << k.colour << (k.is565 ? " 565" : " 555");
    EXPECT_EQ(c.At(2, 1), k.expect);
    EXPECT_EQ(c.CountNot(k.dst), 2);
  }
  // Clipped to the target on every side.
  IsRGB565 = true;
  PixelCanvas c(4, 3, 0);
  TRect r = Rect(-3, -3, 10, 10);
  BlendRect50(4, 3, c.Data(), r, 0xFFFFFF);
  EXPECT_EQ(c.CountNot(0), 12);
  TRect outside = Rect(5, 0, 9, 2);
  BlendRect50(4, 3, c.Data(), outside, 0x000000);
  // The canvas is all 0x7BEF after the first blend. A rectangle starting at column 5 of a 4-pixel
  // target must leave it so.
  EXPECT_EQ(c.CountNot(0x7BEF), 0);
}

TEST(FrameRect, BandsOfTheLineWidth) {
  // Rect(0,0,9,4), width 1: the border of a 10 x 5 area.
  PixelCanvas one(12, 6, kBg);
  TRect r = Rect(0, 0, 9, 4);
  FrameRect16(12, 6, one.Data(), r, 0xFFFFFF, 1);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 12; ++x) {
      const bool border = x <= 9 && y <= 4 && (x == 0 || x == 9 || y == 0 || y == 4);
      EXPECT_EQ(one.At(x, y) != kBg, border) << x << "," << y;
    }
  }
  // Width 3 on Rect(0,0,20,20): bands three pixels wide on every side.
  PixelCanvas three(24, 24, kBg);
  r = Rect(0, 0, 20, 20);
  FrameRect16(24, 24, three.Data(), r, 0xFFFFFF, 3);
  for (int32_t y = 0; y < 24; ++y) {
    for (int32_t x = 0; x < 24; ++x) {
      const bool inside = x <= 20 && y <= 20;
      // The edges are inclusive, so the area is 21 pixels wide and the bands are 0 to 2 and 18 to
      // 20.
      const bool band = inside && (x < 3 || x > 17 || y < 3 || y > 17);
      EXPECT_EQ(three.At(x, y) != kBg, band) << x << "," << y;
    }
  }
}

// A frame whose bands meet becomes a fill: a 6 x 4 area with width 2 has 2 + 2 = 4 rows of band
// and all 24 pixels change.
TEST(FrameRect, WidthsThatFillOrDrawNothing) {
  struct Case {
    const char* what;
    TRect r;
    uint16_t lineWidth;
    TRect changed;
    // The box alone would miss a hole. In the partly outside case 4 x 4 pixels are visible, and
    // the 2 x 2 interior stays background, leaving 12.
    int count;
    TRect after;
  };
  const Case cases[] = {
      {"half the size fills", Rect(2, 2, 7, 5), 2, Rect(2, 2, 7, 5), 24, Rect(2, 2, 7, 5)},
      {"wider than the rectangle", Rect(2, 2, 4, 3), 60000, Rect(2, 2, 4, 3), 6, Rect(2, 2, 4, 3)},
      {"reversed, normalised", Rect(7, 5, 2, 2), 9, Rect(2, 2, 7, 5), 24, Rect(2, 2, 7, 5)},
      {"width zero", Rect(2, 2, 7, 5), 0, kNone, 0, Rect(2, 2, 7, 5)},
      // Only the bottom and right bands reach the target.
      {"partly outside", Rect(-4, -4, 3, 3), 2, Rect(0, 0, 3, 3), 12, Rect(-4, -4, 3, 3)},
      // The rejection looks at the rectangle as given, before normalising.
      {"reversed right edge left of target", Rect(5, 1, -1, 3), 1, kNone, 0, Rect(5, 1, -1, 3)},
      {"right of target", Rect(10, 0, 12, 3), 1, kNone, 0, Rect(10, 0, 12, 3)},
  };
  for (const Case& k : cases) {
    PixelCanvas c(10, 8, kBg);
    TRect r = k.r;
    FrameRect16(10, 8, c.Data(), r, 0xFFFFFF, k.lineWidth);
    EXPECT_EQ(c.ChangedBox(kBg), k.changed) << k.what;
    EXPECT_EQ(c.CountNot(kBg), k.count) << k.what;
    EXPECT_EQ(r, k.after) << k.what;
  }
}

// A line starting at -10 with length 12 covers columns -10 to 1, so clipping must shorten it to
// two pixels and not just move its start.
TEST(Lines, ClipToTheTarget) {
  struct Case {
    const char* what;
    bool vertical;
    int32_t x, y, length;
    TRect changed;
  };
  const Case cases[] = {
      {"H left of target", false, -10, 5, 5, kNone},
      {"H into the left edge", false, -10, 5, 12, Rect(0, 5, 1, 5)},
      {"H past the right edge", false, 795, 5, 20, Rect(795, 5, 799, 5)},
      {"H above", false, 0, -1, 5, kNone},
      {"H below", false, 0, 600, 5, kNone},
      {"H zero length", false, 3, 3, 0, kNone},
      {"V at TargetWidth", true, 800, 0, 5, kNone},
      {"V left of target", true, -1, 0, 5, kNone},
      {"V past the bottom", true, 7, 590, 30, Rect(7, 590, 7, 599)},
      {"V from above", true, 7, -3, 5, Rect(7, 0, 7, 1)},
  };
  for (const Case& k : cases) {
    PixelCanvas c(800, 600, kBg);
    if (k.vertical) {
      VLine16(800, 600, c.Data(), k.x, k.y, k.length, 0x000000);
    } else {
      HLine16(800, 600, c.Data(), k.x, k.y, k.length, 0x000000);
    }
    EXPECT_EQ(c.ChangedBox(kBg), k.changed) << k.what;
  }
}

TEST(Fills, NothingDrawnWhileMinimisedOrWithoutATarget) {
  ScopedPixelGlobals guard;
  platform::SetAppMinimised(true);
  PixelCanvas c(8, 8, kBg);
  TRect r = Rect(5, 5, 0, 0);
  FillRect16(8, 8, c.Data(), r, 0);
  BlendRect50(8, 8, c.Data(), r, 0);
  BlendRect50Raw(8, 8, c.Data(), r, 0);
  FrameRect16(8, 8, c.Data(), r, 0, 1);
  HLine16(8, 8, c.Data(), 0, 0, 8, 0);
  VLine16(8, 8, c.Data(), 0, 0, 8, 0);
  FillRectARGB16(8, 8, c.Data(), 16, 0, 0, 8, 8, 0xFF000000);
  FillRect16Raw(8, 8, c.Data(), 16, 0, 0, 0, Rect(0, 0, 8, 8));
  EXPECT_EQ(c.CountNot(kBg), 0);
  // The rectangle is still reversed, so a call that draws nothing because of the minimised state
  // must return before it normalises.
  EXPECT_EQ(r, Rect(5, 5, 0, 0));
  // Cleared first, so that the null target is the only reason left for the next calls to draw
  // nothing.
  platform::SetAppMinimised(false);
  FillRect16(8, 8, nullptr, r, 0);
  FrameRect16(8, 8, nullptr, r, 0, 1);
  HLine16(8, 8, nullptr, 0, 0, 8, 0);
  FillRectARGB16(8, 8, nullptr, 16, 0, 0, 8, 8, 0xFF000000);
  FillRect16Raw(8, 8, nullptr, 16, 0, 0, 0, Rect(0, 0, 8, 8));
  // Extreme coordinates neither wrap nor crash.
  HLine16(8, 8, c.Data(), INT32_MAX, 0, INT32_MAX, 0);
  // INT32_MIN + INT32_MAX is -1, so the line ends left of column 0. A start of INT32_MAX plus the
  // same length would not fit in 32 bits.
  HLine16(8, 8, c.Data(), INT32_MIN, 0, INT32_MAX, 0);
  FillRectARGB16(8, 8, c.Data(), 16, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0xFF000000);
  EXPECT_EQ(c.CountNot(kBg), 0);
}
