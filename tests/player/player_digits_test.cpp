// The local player's two on-screen numbers on the frame buffer: the
// countdown in white digits and the big digits 1..9.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/strip_writers.h"
#include "graphics/digit_pictures.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "tests/support/pic_db_fixture.h"

namespace {

class PlayerDigits : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    ResetDigitPictures();
    for (const char* name : {"Num_White5_1", "Num_YellowRed10_1"})
      Db().AddPicture(fixtures::MakeBmp(fixtures::MakeGlyphStrip(8, 10, fixtures::kDigitGlyphs, 1)),
                      name, "", 0, true);
    LoadNumberPictures();
  }
  void TearDown() override {
    PlayerFrameLinks() = {};
    ResetDigitPictures();
    PicDbTest::TearDown();
  }

  // The lit pixels of the frame buffer, which is cleared for the next draw;
  // the box they lie in goes to box.
  int32_t Lit(TRect& box) {
    int32_t n = 0;
    box = TRect{800, 600, 0, 0};
    for (int32_t y = 0; y < 600; ++y) {
      for (int32_t x = 0; x < 800; ++x) {
        uint16_t& px = FrameBuffer[size_t(y) * 800 + size_t(x)];
        if (px == 0) continue;
        ++n;
        px = 0;
        box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                    std::max(box.Bottom, y + 1)};
      }
    }
    return n;
  }

  TPlayer player_{-1};
};

TEST_F(PlayerDigits, BigDigitsShowOnlyOneToNineOutsideBattleAndMiniGames) {
  player_.BigDigitsOn = 1;
  TRect box;
  for (int32_t value : {0, 10, -3}) {
    player_.BigDigitsValue = value;
    player_.DrawBigDigits();
    EXPECT_EQ(Lit(box), 0) << value;
  }
  player_.BigDigitsValue = 9;
  player_.DrawBigDigits();
  ASSERT_GT(Lit(box), 0);
  EXPECT_EQ(box.Top, 250);
  EXPECT_EQ(box.Left + box.Right, 800);  // centred on x 400

  player_.BattleState = 1;
  player_.DrawBigDigits();
  EXPECT_EQ(Lit(box), 0);
  player_.BattleState = 4;  // a spectator sees them
  PlayerFrameLinks().MiniGameRunning = [] { return true; };
  player_.DrawBigDigits();
  EXPECT_EQ(Lit(box), 0);
  PlayerFrameLinks().MiniGameRunning = nullptr;
  player_.DrawBigDigits();
  EXPECT_GT(Lit(box), 0);
  player_.BigDigitsOn = 0;
  player_.DrawBigDigits();
  EXPECT_EQ(Lit(box), 0);
}

TEST_F(PlayerDigits, CountdownDrawsItsSecondsUntilTheyRunOut) {
  player_.CountdownOn = 1;
  player_.CountdownValue = 12;
  TRect box;
  player_.DrawCountdown();
  ASSERT_GT(Lit(box), 0);
  EXPECT_EQ(box.Top, 65);
  EXPECT_EQ(box.Left + box.Right, 800);
  player_.CountdownValue = -2;
  player_.DrawCountdown();
  EXPECT_EQ(Lit(box), 0);
  EXPECT_EQ(player_.CountdownOn, 0);
  EXPECT_EQ(player_.CountdownValue, 0);
}

}  // namespace
