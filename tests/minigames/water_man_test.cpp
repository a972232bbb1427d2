// The pipe game: the pieces' openings, the water's way and the way check,
// laying from the queue, the countdown, the ends and the result.
#include <string>
#include <vector>

#include "minigames/water_man/water_man.h"
#include "minigames/water_man/water_man_form.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

constexpr uint8_t kWaterMan = 25;
using W = TSportWaterMan;

class WaterManTest : public MiniGameTest {
 protected:
  WaterManTest() { WaterManForm = &window_; }
  ~WaterManTest() override {
    frame_.EndGame();
    WaterManForm = nullptr;
  }
  W& Begin() {
    EXPECT_TRUE(Receive(B({57, 1, kWaterMan, 0, 0, 0})));
    start_.StartClick(1);
    return *RunningWaterMan();
  }
  void Frame(W& g) {
    Step(30);
    g.Update();
    g.Draw();
  }
  void ToPlay(W& g) {
    for (int i = 0; i < 300 && g.State == W::kCountdown; ++i)
      Frame(g);
    ASSERT_EQ(g.State, W::kPlaying);
  }
  static void Lay(W& g, int32_t row, int32_t col) {
    const TRect r = g.CellRect(row, col);
    g.MouseDown(0, 0, r.Left + 5, r.Top + 5);
  }
  size_t Results(uint8_t r) const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s == B({57, 1, r});
    return n;
  }
  TWaterManForm window_;
};

TEST_F(WaterManTest, EachKindOpensItsSides) {
  const std::vector<uint8_t> masks{0, 15, 7, 11, 13, 14, 3, 9, 12, 6, 10, 5, 0};
  for (int32_t k = 0; k <= 12; ++k)
    EXPECT_EQ(W::Mask(k), masks[size_t(k)]) << k;
  EXPECT_TRUE(W::Connects(W::kDown, W::Mask(10)));   // a vertical piece below takes it
  EXPECT_FALSE(W::Connects(W::kDown, W::Mask(11)));  // a horizontal one does not
  EXPECT_TRUE(W::Connects(W::kLeft, W::Mask(11)));
  EXPECT_FALSE(W::Connects(W::kRight, W::Mask(8)));  // up and right: no left
}

TEST_F(WaterManTest, TheWaterOutOfTheBottomLeftCellsLeftSideWins) {
  rng_.Set({0});  // every queued piece a crossing
  W& g = Begin();
  ToPlay(g);
  for (int32_t r = 0; r <= 7; ++r)
    Lay(g, r, 7);
  for (int32_t c = 6; c >= 1; --c)
    Lay(g, 7, c);
  Frame(g);
  EXPECT_EQ(g.State, W::kPlaying);
  Lay(g, 7, 0);
  Frame(g);
  EXPECT_EQ(g.State, W::kWon);
  // The end: sound, verdict, and 3000 ms later the result, once.
  for (int i = 0; i < 90; ++i)
    Frame(g);
  EXPECT_EQ(Results(1), 0u);
  for (int i = 0; i < 20; ++i)
    Frame(g);
  EXPECT_EQ(Results(1), 1u);
  EXPECT_FALSE(window_.Visible);
  for (int i = 0; i < 200; ++i)
    Frame(g);
  EXPECT_EQ(Results(1), 1u) << "the hidden window stops the game";
}

TEST_F(WaterManTest, AnInletPieceWithoutAnUpwardOpeningLosesAtOnce) {
  rng_.Set({10});  // kind 11: right and left
  W& g = Begin();
  ToPlay(g);
  Lay(g, 0, 7);
  Frame(g);
  EXPECT_EQ(g.State, W::kLost);
}

TEST_F(WaterManTest, APieceThatLeavesNoWayLosesWithTimeLeft) {
  rng_.Set({5});  // kind 6: down and left
  W& g = Begin();
  ToPlay(g);
  Lay(g, 0, 7);  // no up: lost at the inlet; try the way check instead
  Frame(g);
  EXPECT_EQ(g.State, W::kLost);
  frame_.EndGame();

  // Crossings down the right edge, then a dead end under them.
  rng_.Set({0, 0, 10});
  W& h = Begin();
  ToPlay(h);
  EXPECT_EQ(h.Queue[4].Kind, 1);
  Lay(h, 0, 7);
  Frame(h);
  EXPECT_EQ(h.State, W::kPlaying) << "every empty cell counts as a crossing";
  // Box the inlet in: horizontal pieces left of and under it.
  h.Board[1][7].Kind = 11;
  h.Board[0][6].Kind = 10;
  Frame(h);
  EXPECT_EQ(h.State, W::kLost);
  EXPECT_GT(h.TimeLeft, 0);
}

TEST_F(WaterManTest, ALaidPieceStaysAndTheQueueMovesUp) {
  rng_.Set({1, 2, 3, 4, 5, 6, 7});
  W& g = Begin();
  Frame(g);
  const int32_t next = g.Queue[4].Kind, after = g.Queue[3].Kind;
  Lay(g, 3, 3);
  EXPECT_EQ(g.Board[3][3].Kind, 0) << "no laying in the countdown";
  ToPlay(g);
  Lay(g, 3, 3);
  EXPECT_EQ(g.Board[3][3].Kind, next);
  EXPECT_EQ(g.Queue[4].Kind, after);
  Lay(g, 3, 3);
  EXPECT_EQ(g.Board[3][3].Kind, next) << "never replaced";
}

TEST_F(WaterManTest, TheTimeRunsOutAndExitGivesUpAtOnce) {
  rng_.Set({0});
  W& g = Begin();
  ToPlay(g);
  EXPECT_EQ(g.TimeLeft, 30);
  Step(30'000);
  Frame(g);
  Frame(g);
  EXPECT_EQ(g.State, W::kLost);
  frame_.EndGame();

  W& h = Begin();
  window_.ExitClick();
  EXPECT_EQ(Results(0), 1u);
  EXPECT_FALSE(window_.Visible);
  for (int i = 0; i < 50; ++i)
    Frame(h);
  EXPECT_EQ(Results(0), 1u);
}

}  // namespace
}  // namespace minitest
