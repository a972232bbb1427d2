// The tree chopping: the stepped countdown, charge and swing, small and big
// trees, the full charge kept until a big tree is replaced, the clock, the
// ends and the result sent once.
#include <string>
#include <vector>

#include "actors/human.h"
#include "minigames/tree_chop/ktree.h"
#include "minigames/tree_chop/ktree_form.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

constexpr uint8_t kTree = 29;

class KtreeTest : public MiniGameTest {
 protected:
  KtreeTest() { KtreeForm = &form_; }
  ~KtreeTest() override {
    frame_.EndGame();
    KtreeForm = nullptr;
  }
  TKtree& Begin() {
    EXPECT_TRUE(Receive(B({57, 1, kTree, 0, 0, 0})));
    start_.Visible = false;
    frame_.Running()->PageStart();
    return *RunningKtree();
  }
  TKtree& Playing(uint32_t tree) {
    TKtree& g = Begin();
    rng_.Set({tree - 1});
    g.Countdown = -1;
    g.Update();
    EXPECT_EQ(g.State, TKtree::kPlaying);
    return g;
  }
  void Frame(TKtree& g) {
    Step(30);
    g.Update();
  }
  // Presses for Ms, lets go, and lands the axe as the figure's third frame.
  void Swing(TKtree& g, uint32_t ms) {
    g.MouseDown(0, 0, 400, 400);
    for (uint32_t t = 0; t < ms; t += 30)
      Frame(g);
    g.MouseUp(0, 0, 400, 400);
    Frame(g);
    g.Figure->FrameIndex = 3;
    Frame(g);
    // Back to standing.
    for (int i = 0; i < 10 && g.SwingingBack; ++i)
      Frame(g);
  }
  size_t Results(uint8_t r) const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s == std::string{57, 1, char(r)};
    return n;
  }
  TKtreeForm form_;
};

TEST_F(KtreeTest, TheCountdownStepsASecondApartAndPlayStartsASecondAfterGo) {
  const double created = double(GetTickCount());
  TKtree& g = Begin();
  EXPECT_TRUE(form_.Visible);
  std::vector<int32_t> counts;
  int frames = 0;
  while (g.State == TKtree::kCountdown && frames < 400) {
    Frame(g);
    ++frames;
    if (counts.empty() || counts.back() != g.Countdown) counts.push_back(g.Countdown);
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{4, 3, 2, 1, 0, -1, -2}));
  // Five steps a second apart (the page took no time), and the two 50 ms
  // pauses at "Go" and at the start; each step waits for its frame.
  EXPECT_GE(double(GetTickCount()) - created, 5000.0);
  EXPECT_LT(double(GetTickCount()) - created, 5000.0 + 100 + 6 * 30);
  EXPECT_TRUE(g.TreeKind == 1 || g.TreeKind == 2);
  g.MouseDown(1, 0, 0, 0);
  EXPECT_FALSE(g.Swinging) << "the right button never swings";
}

TEST_F(KtreeTest, AnySwingFellsASmallTreeButABigOneOnlyAfterAFullCharge) {
  struct Case {
    uint32_t Tree;
    uint32_t ChargeMs;
    int32_t Score;
    bool Full;
  };
  for (const Case c : {Case{1, 0, 1, false}, Case{2, 0, 0, false}, Case{2, 300, 0, false},
                       Case{2, 900, 2, true}}) {
    TKtree& g = Playing(c.Tree);
    Swing(g, c.ChargeMs);
    EXPECT_EQ(g.Score, c.Score) << c.Tree << " " << c.ChargeMs;
    EXPECT_EQ(g.FullCharge, c.Full) << c.ChargeMs;
    EXPECT_EQ(g.Figure->FrameSet, 14) << "standing again";
    frame_.EndGame();
  }
}

TEST_F(KtreeTest, AFullChargeStaysUntilAFelledBigTreeIsReplaced) {
  TKtree& g = Playing(2);
  g.UpdateCounter = 1;  // no tree replaced during the charge
  Swing(g, 900);
  ASSERT_TRUE(g.BigFelled);
  // Twice at the same felled small tree scores twice; the counter is kept
  // off its twentieth update, when felled trees are replaced.
  g.TreeKind = 1;
  g.BigFelled = false;
  g.UpdateCounter = 1;
  Swing(g, 0);
  g.UpdateCounter = 1;
  Swing(g, 0);
  EXPECT_EQ(g.Score, 4);
  EXPECT_TRUE(g.FullCharge) << "kept: no big tree was replaced";
  g.TreeKind = 2;
  g.SmallFelled = false;
  g.UpdateCounter = 1;
  Swing(g, 0);
  EXPECT_EQ(g.Score, 6) << "a big tree without charging again";
  rng_.Set({0});
  g.UpdateCounter = 19;
  Frame(g);
  EXPECT_FALSE(g.BigFelled);
  EXPECT_FALSE(g.FullCharge);
  EXPECT_EQ(g.TreeKind, 1);
}

TEST_F(KtreeTest, FifteenPointsWinFourteenLoseAndTheResultGoesOnce) {
  struct Case {
    int32_t Score;
    uint8_t Result;
  };
  for (const Case c : {Case{15, 1}, Case{14, 0}}) {
    TKtree& g = Playing(1);
    g.Score = c.Score;
    g.TimeLeft = 1;
    for (int i = 0; i < 40 && g.State == TKtree::kPlaying; ++i)
      Frame(g);
    ASSERT_EQ(g.State, TKtree::kFinished);
    // Every finished frame pauses 50 ms; the result comes 3000 ms after the end.
    int frames = 0;
    while (Results(c.Result) == 0 && frames < 100) {
      g.Draw();
      ++frames;
    }
    EXPECT_EQ(frames, 60);
    for (int i = 0; i < 5; ++i)
      g.Draw();
    g.Quit(0);
    EXPECT_EQ(Results(0) + Results(1), 1u);
    frame_.EndGame();
    net_.ClearSent();
  }
  // Leaving on the page before Start reports a loss at once.
  EXPECT_TRUE(Receive(B({57, 1, kTree, 0, 0, 0})));
  start_.StartClick(2);
  EXPECT_EQ(Results(0), 1u);
}

}  // namespace
}  // namespace minitest
