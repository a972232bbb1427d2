// The durability bar and text over a placed element, on pixels.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "tests/support/pic_db_fixture.h"
#include "world/scene_element_placed.h"

namespace {

using fixtures::Rgb;

constexpr Rgb kRail{40, 40, 40};
constexpr Rgb kFill{220, 40, 40};

// Gives the element three pictures of known colours and a width of 100 set by hand, as no template
// is assigned here. Each test then reads single pixels of the frame buffer.
class ElementBarTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    SceElementLinks() = {};
    Add("icon_rail2", fixtures::Picture(40, 4, kRail));
    Add("icon_HP2", fixtures::Picture(40, 4, kFill));
    // Twelve 8 x 10 cells, each a colour of its own: red d * 20 + 10.
    fixtures::Picture digits(8, 120, Rgb{0, 0, 0});
    // The highest cell, 11, has red 11 * 20 + 10 = 230, which still fits a byte, and steps of 20
    // stay apart in the five red bits of a 565 pixel.
    for (int32_t g = 0; g < 12; ++g)
      for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 8; ++x)
          digits.At(x, g * 10 + y) = GlyphColour(g);
    Add("Num_MainInfo", digits);
    element_.LoadBarPictures();
    element_.PicW = 100;
  }
  void TearDown() override {
    // The links are global, so a city answer set by one test must not reach the next.
    SceElementLinks() = {};
    PicDbTest::TearDown();
  }
  static Rgb GlyphColour(int32_t g) { return Rgb{uint8_t(g * 20 + 10), 200, 0}; }
  static uint16_t Glyph(int32_t g) { return P565(uint8_t(g * 20 + 10), 200, 0); }
  static void Add(const std::string& name, const fixtures::Picture& p) {
    PicDB->AddPicture(fixtures::MakeBmp(p), name, "", 0, true);
  }
  // The width of the fill on the bar's first row, from its left end.
  static int32_t FillWidth(int32_t left, int32_t top) {
    // Counts until the first pixel that is not the fill colour. The limit of 40 is the width of
    // the picture, and 0 means that the rail shows at the left end.
    int32_t w = 0;
    while (w < 40 && Fb(left + w, top) == P565(kFill.R, kFill.G, kFill.B))
      ++w;
    return w;
  }

  TSetSceElement element_;
};

TEST_F(ElementBarTest, TheFillFollowsTheDurabilityLeft) {
  // The width is 40 * (max - lost) / max, rounded: 3 with 1 lost gives 26.67, so 27. A maximum of
  // 0 has to be caught before the division.
  struct Case {
    uint16_t max, lost;
    int32_t width;
  };
  // 75 of 100 rounds to 30 px; no maximum and more lost than held leave the
  // rail empty; nothing lost fills it.
  for (const Case c : {Case{100, 25, 30}, Case{0, 0, 0}, Case{0, 5, 0}, Case{50, 80, 0},
                       Case{120, 0, 40}, Case{3, 1, 27}}) {
    // A black buffer for each case gives meaning to the zeros expected beside and below the rail.
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
    element_.Durability = c.max;
    element_.Damage = c.lost;
    element_.DrawDurabilityBar(200, 300, 0, 0, false, 0);
    // Centred over the 100 px element: 200 + 50 - 20.
    EXPECT_EQ(Fb(230, 303), P565(c.width > 0 ? kFill.R : kRail.R, c.width > 0 ? kFill.G : kRail.G,
                                 c.width > 0 ? kFill.B : kRail.B))
        << c.max << "/" << c.lost;
    EXPECT_EQ(FillWidth(230, 300), c.width) << c.max << "/" << c.lost;
    EXPECT_EQ(Fb(269, 300),
              c.width == 40 ? P565(kFill.R, kFill.G, kFill.B) : P565(kRail.R, kRail.G, kRail.B));
    EXPECT_EQ(Fb(270, 300), 0) << "the rail is 40 px";
    EXPECT_EQ(Fb(230, 304), 0) << "and 4 px high";
  }
}

TEST_F(ElementBarTest, GivenValuesOverrideTheElementsOwn) {
  element_.Durability = 100;
  element_.BarOffsetY = -12;
  // 50 of 200 gives 40 * 50 / 200 = 10, and 30 of 10 would give 120 but is held at 40. The pair -4
  // and -2 has a positive quotient, so a maximum below zero needs its own check to give 0.
  struct Case {
    int32_t max, current, width;
  };
  for (const Case c :
       {Case{200, 50, 10}, Case{10, 30, 40}, Case{0, 30, 0}, Case{-4, -2, 0}, Case{100, -50, 0}}) {
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
    element_.DrawDurabilityBar(200, 300, c.max, c.current, true, 0);
    // Row 288 is the given 300 plus BarOffsetY of -12.
    EXPECT_EQ(FillWidth(230, 288), c.width) << c.max << "/" << c.current;
  }
  // The product 40 * 65535 = 2,621,400 does not fit 16 bits, so the width has to be calculated in
  // a wider type.
  EXPECT_EQ(TSetSceElement::DurabilityFillWidth(65535, 65535), 40);
}

TEST_F(ElementBarTest, TheTextStandsOneCellACharacterUnderTheBar) {
  element_.DrawDurabilityBar(200, 300, 120, 5, true, 3);
  // "5/120" from the bar's left end, 10 px lower.
  const std::vector<int32_t> glyphs{5, 11, 1, 2, 0};
  // Cell k covers x 230 + 8k to 237 + 8k and rows 310 to 319; its first and last corners are read.
  // Glyph 11 is the slash.
  for (size_t k = 0; k < glyphs.size(); ++k) {
    const int32_t x = 230 + 8 * int32_t(k);
    EXPECT_EQ(Fb(x, 310), Glyph(glyphs[k])) << k;
    EXPECT_EQ(Fb(x + 7, 319), Glyph(glyphs[k])) << k;
  }
  // Five cells of 8 px end at 269, so 270 is the first column after the text and 320 the first row
  // below it.
  EXPECT_EQ(Fb(270, 310), 0);
  EXPECT_EQ(Fb(230, 320), 0);
}

TEST_F(ElementBarTest, ACityUnitsTextComesFromTheCity) {
  // Without a city to answer only the bar is drawn.
  element_.DrawDurabilityBar(200, 300, 0, 0, false, 4);
  EXPECT_EQ(Fb(230, 310), 0);
  int32_t asked = 0;
  SceElementLinks().CityUnitDurability = [&](int32_t unit, int32_t& current, int32_t& max) {
    asked = unit;
    current = 7;
    max = 9;
    return true;
  };
  // Called directly, the text starts at the x given, without the centring the bar does. The city's
  // 7 and 9 are shown in place of the zeros passed in.
  element_.DrawDurabilityText(100, 100, 0, 0, false, 4);
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(Fb(100, 110), Glyph(7));
  EXPECT_EQ(Fb(108, 110), Glyph(11));
  EXPECT_EQ(Fb(116, 110), Glyph(9));
}

// The whole name has to be a number: "12a" gives 0 and not 12, and a value too large for 32 bits
// gives 0 as well.
TEST_F(ElementBarTest, TheNameReadAsANumber) {
  struct Case {
    const char* name;
    int32_t value;
  };
  for (const Case c : {Case{"21150", 21150}, Case{"", 0}, Case{"FM20", 0}, Case{"12a", 0},
                       Case{"99999999999", 0}}) {
    element_.Name = c.name;
    EXPECT_EQ(element_.NameNumber(), c.value) << c.name;
  }
}

}  // namespace
