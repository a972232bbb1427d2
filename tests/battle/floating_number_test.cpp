// Floating numbers: the way from start to end at their speed, the delay,
// the range limit, a wrapped tick count, and the drawn digits and words.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/fighters/floating_number.h"
#include "fixtures/strip_writers.h"
#include "graphics/digit_pictures.h"
#include "platform/arith_errors.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Fixture for TNumber tests. Time passes only through clock_, so a test starts a number, advances
// the clock, calls Update and then reads the position or the frame buffer. The digit pictures
// outlive a single test, so they are reset on both sides of it.
class NumberTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    ResetDigitPictures();
  }
  void TearDown() override {
    ResetDigitPictures();
    PicDbTest::TearDown();
  }
  // A number rising `rise` px from (100, 300) at `speed`.
  TNumber Rising(int32_t rise, double speed, const std::string& text = "250", uint8_t style = 3) {
    // Screen y grows downward, so a rise of 150 ends at y 150. The closing 8 is the colour whose
    // digit strip AddDigits supplies.
    TNumber n;
    n.Start(text, style, 100, 300, 100, 300 - rise, 0, 0, speed, 8);
    return n;
  }
  static constexpr int32_t kDigitW = 7, kDigitH = 9;
  // The digit strip of colour 8 and the letter strips of set 1 (20 x 24).
  void AddDigits() {
    // The strips must be in the picture database before the two Load calls look for them. Digits
    // and letters get different tints so that a test can tell them apart by pixel colour.
    AddStrip("Num_YellowRed10_2", kDigitW, kDigitH, fixtures::kDigitGlyphs, 3);
    AddStrip("Word_Red_64L", 20, 24, fixtures::kLetterGlyphs, 1);
    AddStrip("Word_Red_64U", 20, 24, fixtures::kLetterGlyphs, 2);
    LoadNumberPictures();
    LoadLetterPictures();
  }
  void AddStrip(const std::string& name, int32_t w, int32_t h, int32_t glyphs, uint8_t tint) {
    Db().AddPicture(fixtures::MakeBmp(fixtures::MakeGlyphStrip(w, h, glyphs, tint)), name, "", 0,
                    true);
  }
  void Step(TNumber& n, uint32_t ms) {
    // The clock moves first because Update works out the elapsed time from it.
    clock_.Advance(ms);
    n.Update(0, 0);
  }
};

TEST_F(NumberTest, NumbersArriveWhenTheirWayAtTheirSpeedIsDone) {
  struct Case {
    int32_t rise;
    double speed;
    uint32_t arriveMs;
  };
  // Travel time is distance over speed: 150 / 0.12 = 1250 ms and 150 / 0.24 = 625 ms. With no
  // distance, the first Update arrives even though 0 ms have passed.
  for (const Case& c : {Case{150, 0.12, 1250}, Case{150, 0.24, 625}, Case{0, 0.24, 0}}) {
    TNumber n = Rising(c.rise, c.speed);
    EXPECT_EQ(n.FTotalDist, c.rise);
    if (c.arriveMs > 10) {
      Step(n, c.arriveMs - 10);
      EXPECT_FALSE(n.FArrived) << c.speed;
      Step(n, 10);
    } else {
      Step(n, c.arriveMs);
    }
    EXPECT_TRUE(n.FArrived) << c.rise << " px at " << c.speed;
    EXPECT_EQ(n.FCurY, 300 - c.rise);
  }
}

TEST_F(NumberTest, ADiagonalWayKeepsItsSlopeAndStopsOnTheEnd) {
  TNumber n;
  // A 3-4-5 triangle: 300 across and 400 up make 500 px. After 200 ms at 0.5 px/ms a fifth is
  // done, giving 60 and -80.
  n.Start("9", 3, 0, 0, 300, -400, 0, 0, 0.5, 8);
  EXPECT_EQ(n.FTotalDist, 500);
  Step(n, 200);  // 100 px along the line
  EXPECT_EQ(n.FCurX, 60);
  EXPECT_EQ(n.FCurY, -80);
  // 5000 ms would cover 2500 px, so this checks that the position stops at the end point.
  Step(n, 5000);
  EXPECT_EQ(n.FCurX, 300);
  EXPECT_EQ(n.FCurY, -400);
  EXPECT_TRUE(n.FArrived);
}

TEST_F(NumberTest, ADelayHoldsTheNumberStillAndUndrawn) {
  AddDigits();
  TNumber n = Rising(150, 0.12);
  n.FDelay = 300;
  Step(n, 299);
  EXPECT_EQ(n.FCurY, 300);
  n.Draw();
  EXPECT_EQ(CountDrawn(), 0);
  Step(n, 1);  // the delay ends; the way starts from here
  EXPECT_EQ(n.FDelay, 0);
  EXPECT_EQ(n.FCurY, 300);
  Step(n, 100);
  EXPECT_EQ(n.FCurY, 300 - 12);
  n.Draw();
  EXPECT_GT(CountDrawn(), 0);
}

TEST_F(NumberTest, AWayTooLongForSixteenBitsIsARangeError) {
  TNumber n;
  // The limit is on the length of the way: 70,000 exceeds the 16-bit maximum, while exactly 65,535
  // still fits.
  EXPECT_THROW(n.Start("1", 3, 0, 0, 70'000, 0, 0, 0, 0.24, 8), ERangeError);
  EXPECT_NO_THROW(n.Start("1", 3, 0, 0, 65'535, 0, 0, 0, 0.24, 8));
}

TEST_F(NumberTest, AWrappedTickCountMovesTheNumberOnward) {
  // Set before the number starts. Adding 100 carries the count past its maximum to 49, yet the
  // elapsed time must still come out as 100 ms, or 12 px.
  clock_.SetTicks(UINT32_MAX - 50);
  TNumber n = Rising(150, 0.12);
  Step(n, 100);  // the tick count wraps past 0
  EXPECT_EQ(n.FCurY, 300 - 12);
  EXPECT_FALSE(n.FArrived);
}

TEST_F(NumberTest, DigitsAndWordsRiseFromTheStartColumn) {
  AddDigits();
  TNumber n = Rising(150, 0.12);
  n.Draw();
  const TRect start = DrawnBox();
  ASSERT_GE(start.Left, 0);
  EXPECT_EQ(start.Top, 300);
  EXPECT_EQ(start.Bottom - start.Top + 1, kDigitH);
  EXPECT_EQ(start.Right - start.Left + 1, 3 * kDigitW) << "three digits of 250";
  const uint16_t digitColour = Fb(start.Left, start.Top);
  Step(n, 500);  // 60 px up
  // Without clearing, the box would also take in the digits drawn at the old height.
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  n.Draw();
  const TRect risen = DrawnBox();
  EXPECT_EQ(risen.Top, 300 - 60);
  EXPECT_EQ(risen.Left, start.Left) << "the column stays";

  // A word is drawn with the letters, not the digits.
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  TNumber word = Rising(150, 0.12, "Fail");
  word.Draw();
  const TRect box = DrawnBox();
  ASSERT_GE(box.Left, 0) << "Fail is drawn";
  EXPECT_NE(Fb(box.Left, box.Top), digitColour);
}

}  // namespace
