// Digit and letter strips: the two tables as loaded, numbers in the box
// kinds, scaled numbers and banner words, checked on the frame buffer.
#include <climits>
#include <string>
#include <vector>

#include "graphics/digit_pictures.h"
#include "tests/graphics/strip_canvas.h"

namespace {

// Set 1 ("Num_White3_1") has 7 x 9 digits of tint 1; the letter sets 1 and
// 2 have 20 x 24 letters of tints 1 and 2.
constexpr int32_t kW = 7, kH = 9;
constexpr int32_t kLW = 20, kLH = 24;

// Describes where one digit is expected and in which colour. The colour depends on digit and tint,
// so a wrong digit, a wrong strip and a wrong place can all be told apart.
GlyphBox Digit(int32_t left, int32_t top, int32_t w, int32_t h, int32_t digit, uint8_t tint = 1) {
  return {left, top, w, h, GlyphPixel(digit, tint)};
}
// Letter c of the lower-case (tint 1) or upper-case (tint 2) strip at its
// natural size.
GlyphBox Letter(int32_t left, int32_t top, char c) {
  // Glyphs are numbered from 0 in both strips, so 'b' and 'B' share index 1 and differ by tint
  // alone.
  const bool upper = c >= 'A' && c <= 'Z';
  return {left, top, kLW, kLH, GlyphPixel(upper ? c - 'A' : c - 'a', upper ? 2 : 1)};
}

// The digit and letter tables are global and hold picture indexes, so they are reset before and
// after each test; otherwise entries could refer to pictures of an earlier test.
class StripTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    ResetDigitPictures();
  }
  void TearDown() override {
    ResetDigitPictures();
    PicDbTest::TearDown();
  }
  // Adds a strip of the given number of glyphs, each w x h, under the name that loading looks for.
  void AddStrip(const std::string& name, int32_t w, int32_t h, int32_t glyphs, uint8_t tint) {
    Db().AddPicture(fixtures::MakeBmp(fixtures::MakeGlyphStrip(w, h, glyphs, tint)), name, "", 0,
                    true);
  }
};

// The digit strip is picture 0, so a set that read entry 0 as picture 0
// would show it.
class DigitTest : public StripTest {
 protected:
  void SetUp() override {
    StripTest::SetUp();
    AddStrip("Num_White3_1", kW, kH, fixtures::kDigitGlyphs, 1);
    // The big set, number 17. Its own tint tells it from set 1, although the digits have the same
    // size.
    AddStrip("Num_YellowRed10_5", kW, kH, fixtures::kDigitGlyphs, 17);
    // Loading looks the strips up by name, so it has to come after they are added.
    LoadNumberPictures();
  }
};

// Loads the red pair, sets 1 and 2, and the lower-case pink set 5. Its upper-case partner, set 6,
// is left out on purpose for the missing-strip cases.
class LetterTest : public StripTest {
 protected:
  void SetUp() override {
    StripTest::SetUp();
    AddStrip("Word_Red_64L", kLW, kLH, fixtures::kLetterGlyphs, 1);
    AddStrip("Word_Red_64U", kLW, kLH, fixtures::kLetterGlyphs, 2);
    AddStrip("Word_Pink_55L", kLW, kLH, fixtures::kLetterGlyphs, 5);
    LoadLetterPictures();
  }
};

TEST_F(StripTest, LoadingMeasuresEachStripAndMarksWhatDoesNotFitMissing) {
  AddStrip("Num_White3_1", kW, kH, 10, 1);
  // The tables hold sizes up to 255, so 256 in either direction makes a set missing instead of
  // wrapping to 0.
  AddStrip("Num_Black1_1", 256, 1, 10, 2);    // too wide for the table
  AddStrip("Num_Blue1_1", 1, 256, 10, 3);     // glyphs too tall
  AddStrip("Num_Red1_1", 255, 255, 10, 4);    // the largest that fits
  // This strip is divided by twelve glyphs where the other number strips are divided by ten, so a
  // common divisor would give it a wrong size.
  AddStrip("Num_MainInfo", 8, 10, 12, 14);    // twelve glyphs
  AddStrip("Num_white4_1", 5, 6, 10, 15);     // after the missing ones
  AddStrip("Word_Red_64U", kLW, kLH, 26, 2);  // a letter strip
  LoadNumberPictures();
  LoadLetterPictures();

  struct Want {
    int32_t Set;
    const char* Name;  // nullptr: missing
    uint8_t Width, Height;
  };
  // Missing sets have picture index -1 and size 0. Set 15 after them shows that a missing strip
  // does not end the loading or shift later entries.
  const Want digits[] = {
      {0, nullptr, 0, 0},          {1, "Num_White3_1", 7, 9},   {2, nullptr, 0, 0},
      {3, nullptr, 0, 0},          {4, "Num_Red1_1", 255, 255}, {5, nullptr, 0, 0},
      {14, "Num_MainInfo", 8, 10}, {15, "Num_white4_1", 5, 6},  {17, nullptr, 0, 0},
  };
  for (const Want& w : digits) {
    SCOPED_TRACE(w.Set);
    const TDigitSet& set = DigitSets[size_t(w.Set)];
    EXPECT_EQ(set.Index, w.Name ? Db().IndexOfName(w.Name) : -1);
    EXPECT_EQ(set.Width, w.Width);
    EXPECT_EQ(set.DigitHeight, w.Height);
  }
  EXPECT_EQ(LetterSets[0].Index, -1);
  EXPECT_EQ(LetterSets[1].Index, -1);
  EXPECT_EQ(LetterSets[1].Upper, 0);
  EXPECT_EQ(LetterSets[2].Index, Db().IndexOfName("Word_Red_64U"));
  EXPECT_EQ(LetterSets[2].Width, kLW);
  EXPECT_EQ(LetterSets[2].LetterHeight, kLH);
  EXPECT_EQ(LetterSets[2].Upper, 1);
  // Upper and lower case are marked even for a set whose strip is missing, as here.
  EXPECT_EQ(LetterSets[6].Upper, 1);
}

// Call holds the arguments of DrawNumberWithSet in their order, except the last, which the test
// runs with both values. Boxes is all that may show on the screen; an empty list means nothing is
// drawn.
struct NumberCase {
  const char* What;
  struct {
    int32_t X, Y, Number;
    uint8_t Set, Kind;
    bool Align;
  } Call;
  std::vector<GlyphBox> Boxes;
};

TEST_F(DigitTest, NumbersDrawTheirDigitsInTheBoxOfTheirKind) {
  // The kind sets box and advance: 16 x 17 for kind 3, 20 x 28 for kind 8. Aligned kind 3 starts
  // half the width left, 100 - 48 / 2 = 76, and kind 8 the whole width, 100 - 60 = 40. Kind 10
  // advances by 10 but centres on its 14-wide boxes, 100 - 28 / 2 = 86. Aligned kind 11 still
  // draws the 2 at 17, as it would unaligned, so there the shift decides only whether a digit is
  // drawn. A box must lie wholly on the 800 x 600 screen: 784 + 16 = 800 just fits.
  const NumberCase cases[] = {
      {"zero is one digit", {100, 50, 0, 1, 3, false}, {Digit(100, 50, 16, 17, 0)}},
      {"a negative number shows its magnitude",
       {100, 50, -45, 1, 3, false},
       {Digit(100, 50, 16, 17, 4), Digit(116, 50, 16, 17, 5)}},
      {"the most negative number",
       {100, 50, INT32_MIN, 1, 0, false},
       {Digit(100, 50, 4, 6, 2), Digit(104, 50, 4, 6, 1), Digit(108, 50, 4, 6, 4),
        Digit(112, 50, 4, 6, 7), Digit(116, 50, 4, 6, 4), Digit(120, 50, 4, 6, 8),
        Digit(124, 50, 4, 6, 3), Digit(128, 50, 4, 6, 6), Digit(132, 50, 4, 6, 4),
        Digit(136, 50, 4, 6, 8)}},
      {"kind 3 aligned centres on X",
       {100, 50, 123, 1, 3, true},
       {Digit(76, 50, 16, 17, 1), Digit(92, 50, 16, 17, 2), Digit(108, 50, 16, 17, 3)}},
      {"kind 8 aligned ends at X",
       {100, 50, 123, 1, 8, true},
       {Digit(40, 50, 20, 28, 1), Digit(60, 50, 20, 28, 2), Digit(80, 50, 20, 28, 3)}},
      {"kind 10 centres boxes wider than its advance",
       {100, 50, 12, 1, 10, true},
       {Digit(86, 50, 14, 19, 1), Digit(96, 50, 14, 19, 2)}},
      {"kind 11 draws at natural size",
       {10, 50, 12, 1, 11, false},
       {Digit(10, 50, kW, kH, 1), Digit(17, 50, kW, kH, 2)}},
      {"kind 11 aligned skips a digit whose shifted box leaves the screen",
       {10, 50, 12, 1, 11, true},
       {Digit(17, 50, kW, kH, 2)}},
      {"a digit left of the screen is skipped",
       {-10, 50, 12, 1, 3, false},
       {Digit(6, 50, 16, 17, 2)}},
      {"a box ending at the right and bottom edges is drawn",
       {784, 583, 5, 1, 3, false},
       {Digit(784, 583, 16, 17, 5)}},
      {"one pixel further right is skipped", {785, 583, 5, 1, 3, false}, {}},
      {"one pixel further down is skipped", {784, 584, 5, 1, 3, false}, {}},
      {"a kind above 11 draws nothing", {100, 50, 5, 1, 12, false}, {}},
      {"set 0 is no set", {100, 50, 5, 0, 3, false}, {}},
      {"set 18 draws nothing", {100, 50, 5, 18, 3, false}, {}},
      {"a missing set draws nothing", {100, 50, 5, 2, 3, false}, {}},
  };
  for (const NumberCase& c : cases) {
    for (const bool toBuffer : {true, false}) {
      SCOPED_TRACE(std::string(c.What) + (toBuffer ? ", into the buffer" : ", general draw"));
      // Needed before each run, or pixels of the previous one would count as drawn.
      ClearFrameBuffer();
      const auto& a = c.Call;
      DrawNumberWithSet(a.X, a.Y, a.Number, a.Set, a.Kind, a.Align, toBuffer);
      EXPECT_TRUE(ShowsBoxes(c.Boxes));
    }
  }
}

// Like NumberCase, for DrawScaledNumber; the test fixes Y at 50 and the set at 1.
struct ScaledCase {
  const char* What;
  struct {
    int32_t X, Number;
    uint16_t Percent;
    bool RightAlign;
  } Call;
  std::vector<GlyphBox> Boxes;
};

TEST_F(DigitTest, ScaledNumbersStretchEveryDigitByThePercentage) {
  // Sizes and offsets are truncated one by one. At 150 percent a 7 x 9 digit becomes 10 x 13, and
  // three of them take 31 of 31.5 pixels, so the number starts at 100 - 31 = 69. The third digit's
  // offset is 2 x 10.5 = 21, which puts it at 90, not at 89 as two truncated widths would. In the
  // last case the second digit would end at 804 and is left out.
  const ScaledCase cases[] = {
      {"100 right-aligned ends at X",
       {100, 12, 100, true},
       {Digit(86, 50, kW, kH, 1), Digit(93, 50, kW, kH, 2)}},
      {"200", {100, 12, 200, false}, {Digit(100, 50, 14, 18, 1), Digit(114, 50, 14, 18, 2)}},
      {"50 truncates", {100, -12, 50, false}, {Digit(100, 50, 3, 4, 1), Digit(103, 50, 3, 4, 2)}},
      {"150 right-aligned truncates each step",
       {100, 123, 150, true},
       {Digit(69, 50, 10, 13, 1), Digit(79, 50, 10, 13, 2), Digit(90, 50, 10, 13, 3)}},
      {"0 leaves every box empty", {100, 12, 0, false}, {}},
      {"a box past the right edge is skipped", {790, 12, 100, false}, {Digit(790, 50, kW, kH, 1)}},
  };
  for (const ScaledCase& c : cases) {
    for (const bool toBuffer : {true, false}) {
      SCOPED_TRACE(std::string(c.What) + (toBuffer ? ", into the buffer" : ", general draw"));
      ClearFrameBuffer();
      const auto& a = c.Call;
      DrawScaledNumber(a.X, 50, a.Number, 1, a.Percent, a.RightAlign, toBuffer);
      EXPECT_TRUE(ShowsBoxes(c.Boxes));
    }
  }
}

TEST_F(DigitTest, ByNameFindsTheSetOfThatExactName) {
  DrawNumberByName(100, 50, 7, "Num_White3_1", 11, false, true);
  EXPECT_TRUE(ShowsBoxes({Digit(100, 50, kW, kH, 7)}));
  // Another letter case, a known name whose strip is not loaded, no name, and an unknown one: all
  // must draw nothing, through both functions.
  for (const char* name : {"num_white3_1", "Num_Blue1_1", "", "Nope"}) {
    SCOPED_TRACE(name);
    ClearFrameBuffer();
    DrawNumberByName(100, 50, 7, name, 11, false, true);
    DrawScaledNumberByName(100, 50, 7, name, 100, false, false, true);
    EXPECT_TRUE(ShowsBoxes({}));
  }
  DrawScaledNumberByName(100, 50, 7, "Num_White3_1", 200, false, false, true);
  EXPECT_TRUE(ShowsBoxes({Digit(100, 50, 14, 18, 7)}));
  ClearFrameBuffer();
  // The big set replaces whatever name is given.
  DrawScaledNumberByName(100, 50, 7, "Nope", 100, true, false, true);
  // Tint 17 belongs to the big set alone, so this shows that the flag chose the set and the
  // unknown name did not stop the drawing.
  EXPECT_TRUE(ShowsBoxes({Digit(100, 50, kW, kH, 7, 17)}));
}

// Call holds the arguments of DrawLetterText in their order, again without the last.
struct LetterCase {
  const char* What;
  struct {
    int32_t X, Y;
    const char* Text;
    uint8_t Set;
    float Scale;
    int32_t StepX, StepY;
    bool Centre;
  } Call;
  std::vector<GlyphBox> Boxes;  // in drawing order: the last letter first
};

TEST_F(LetterTest, BannerWordsStepEveryCharacterAndDrawLetters) {
  // Every byte takes a step, drawn or not. Centring moves the start back by half of all steps:
  // "You Win" has 7 x 80 = 560, so it starts at 400 - 280 = 120 and the W, four steps on, lands at
  // 440. With steps of -15, three make -45, half is -22, and the start is 122. Set numbers 0 and 7
  // draw with the red pair, as set 1 does. In the double-byte case the 'A' is the second half of a
  // character, so it is skipped and 'b' stands two steps on, at 70.
  const LetterCase cases[] = {
      {"a centred banner starts half its steps left",
       {400, 300, "You Win", 0, 1.0f, 80, 0, true},
       {Letter(600, 300, 'n'), Letter(520, 300, 'i'), Letter(440, 300, 'W'), Letter(280, 300, 'u'),
        Letter(200, 300, 'o'), Letter(120, 300, 'Y')}},
      {"two spaces leave two empty steps",
       {0, 0, "You  Win", 1, 1.0f, 80, 0, false},
       {Letter(560, 0, 'n'), Letter(480, 0, 'i'), Letter(400, 0, 'W'), Letter(160, 0, 'u'),
        Letter(80, 0, 'o'), Letter(0, 0, 'Y')}},
      {"an upper-case set takes lower case from its partner",
       {10, 10, "Ab", 2, 1.0f, 30, 0, false},
       {Letter(40, 10, 'b'), Letter(10, 10, 'A')}},
      {"an earlier letter covers a later one",
       {10, 10, "ab", 7, 1.0f, 10, 0, false},
       {Letter(20, 10, 'b'), Letter(10, 10, 'a')}},
      {"centring truncates toward zero, also for negative steps",
       {100, 10, "abc", 1, 1.0f, -15, 0, true},
       {Letter(92, 10, 'c'), Letter(107, 10, 'b'), Letter(122, 10, 'a')}},
      {"vertical steps centre too",
       {100, 100, "ab", 1, 1.0f, 0, 30, true},
       {Letter(100, 100, 'b'), Letter(100, 70, 'a')}},
      {"scale stretches the box",
       {10, 10, "a", 1, 2.0f, 0, 0, false},
       {{10, 10, 40, 48, GlyphPixel(0, 1)}}},
      {"scale truncates the box",
       {10, 10, "z", 1, 0.5f, 0, 0, false},
       {{10, 10, 10, 12, GlyphPixel(25, 1)}}},
      {"both bytes of a double-byte character only step",
       {10, 10,
        "\xA4"
        "Ab",
        1, 1.0f, 30, 0, false},
       {Letter(70, 10, 'b')}},
      {"digits and signs are not drawn", {10, 10, "1-!", 1, 1.0f, 30, 0, false}, {}},
      {"a box ending at the screen's edges is drawn",
       {780, 576, "a", 1, 1.0f, 0, 0, false},
       {Letter(780, 576, 'a')}},
      {"one pixel further right is skipped", {781, 576, "a", 1, 1.0f, 0, 0, false}, {}},
      {"one pixel further down is skipped", {780, 577, "a", 1, 1.0f, 0, 0, false}, {}},
      {"a letter whose partner strip is missing is not drawn",
       {10, 10, "aB", 5, 1.0f, 30, 0, false},
       {{10, 10, kLW, kLH, GlyphPixel(0, 5)}}},
      {"a box larger than the screen never shows", {0, 0, "a", 1, 1e30f, 0, 0, false}, {}},
  };
  for (const LetterCase& c : cases) {
    // Both drawing paths must give the same picture, including which letters are left out.
    for (const bool toBuffer : {true, false}) {
      SCOPED_TRACE(std::string(c.What) + (toBuffer ? ", into the buffer" : ", general draw"));
      ClearFrameBuffer();
      const auto& a = c.Call;
      DrawLetterText(a.X, a.Y, a.Text, a.Set, a.Scale, a.StepX, a.StepY, a.Centre, toBuffer);
      EXPECT_TRUE(ShowsBoxes(c.Boxes));
    }
  }
}

TEST_F(LetterTest, ByNameFindsTheSetOfThatExactName) {
  EXPECT_EQ(FindLetterSet("Word_Red_64U"), 2);
  // Names are compared with their case, and 0 means not found; a known name with a missing strip
  // gives 0 too.
  EXPECT_EQ(FindLetterSet("word_red_64u"), 0);
  EXPECT_EQ(FindLetterSet("Word_Pink_55U"), 0);  // missing
  EXPECT_EQ(FindLetterSet(""), 0);
  DrawLetterTextByName(10, 10, "Ab", "Word_Red_64U", 1.0f, 30, 0, false, true);
  EXPECT_TRUE(ShowsBoxes({Letter(40, 10, 'b'), Letter(10, 10, 'A')}));
  ClearFrameBuffer();
  // A name that is not found draws nothing, although DrawLetterText given set number 0 does draw.
  DrawLetterTextByName(10, 10, "Ab", "Nope", 1.0f, 30, 0, false, true);
  EXPECT_TRUE(ShowsBoxes({}));
}

}  // namespace
