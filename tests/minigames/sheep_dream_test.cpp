// The sheep dream: strikes by kind and hammer frame, the figures' pace,
// the two ends and the result sent once.
#include <string>
#include <vector>

#include "minigames/sheep_dream/sheep_dream.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

constexpr uint8_t kSheep = 5;

// Starts the game through PageStart instead of a click, and ends it after each test.
class SheepDreamTest : public MiniGameTest {
 protected:
  ~SheepDreamTest() override { frame_.EndGame(); }
  // The last byte of the opening body carries the variant. The reference returned is valid until
  // EndGame.
  Tsport_SheepDream& Begin(uint8_t variant = 1) {
    EXPECT_TRUE(Receive(B({57, 1, kSheep, 0, 0, variant})));
    start_.Visible = false;
    frame_.Running()->PageStart();
    return *RunningSheepDream();
  }
  // One 30 ms frame as the frame runs it.
  void Frame(Tsport_SheepDream& g) {
    Step(30);
    g.Update();
  }
  // The point 350, 280 lies in one of the boxes in which a strike counts.
  static void Strike(Tsport_SheepDream& g) { g.MouseDown(0, 0, 350, 280); }
  // Counts bodies that are exactly 57, 1, r, so a win and a loss are told apart.
  size_t Results(uint8_t r) const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s == std::string{57, 1, char(r)};
    return n;
  }
};

TEST_F(SheepDreamTest, AStrikeCountsOncePerFigureByItsKind) {
  struct Case {
    int32_t Kind;
    int32_t Score, Lives;
  };
  // Odd kinds are to be struck and score 1; even kinds cost a life.
  for (const Case c :
       {Case{1, 1, 3}, Case{3, 1, 3}, Case{5, 1, 3}, Case{0, 0, 2}, Case{2, 0, 2}, Case{4, 0, 2}}) {
    Tsport_SheepDream& g = Begin();
    g.Kind = c.Kind;
    Strike(g);
    // With the hammer ready again, just the figure's Struck flag can stop the second strike from
    // counting.
    g.Swing = 11;  // the hammer back up
    g.HammerFrame = 0;
    Strike(g);
    EXPECT_EQ(g.Score, c.Score) << c.Kind;
    EXPECT_EQ(g.Lives, c.Lives) << c.Kind;
    EXPECT_TRUE(g.Struck);
    frame_.EndGame();
  }
}

TEST_F(SheepDreamTest, TheHammerTakesAStrikeOnlyDownAndOverTheFigure) {
  Tsport_SheepDream& g = Begin();
  g.Kind = 1;
  g.MouseDown(0, 0, 100, 100);  // outside the three boxes
  EXPECT_FALSE(g.Struck);
  Strike(g);
  EXPECT_EQ(g.Score, 1);
  // The swing: frames 0, 0, 0, 1 (4-7), 2 (8-10), then 0.
  std::vector<int32_t> frames;
  for (int i = 0; i < 11; ++i) {
    g.DreamStep();
    frames.push_back(g.HammerFrame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 0}));
  g.Swing = 4;
  g.HammerFrame = 1;
  // Cleared by hand, so that a strike taken in mid swing would show.
  g.Struck = false;
  Strike(g);
  EXPECT_FALSE(g.Struck) << "ignored while the hammer swings";
}

TEST_F(SheepDreamTest, AFigureToStrikeLetGoCostsALifeAndTheNextComesFasterLater) {
  Tsport_SheepDream& g = Begin();
  // Counts the steps until ShownFrames returns to 0, when the next figure takes over. It starts at
  // 0 as well, hence the do loop: a test before the first step would end it at once.
  const auto shownFor = [&](int32_t time) {
    g.TimeLeft = time;
    g.Kind = 0;
    g.ShownFrames = 0;
    int32_t frames = 0;
    do {
      g.DreamStep();
      ++frames;
    } while (g.ShownFrames != 0);
    return frames;
  };
  // The time shown shrinks in stages as the clock runs down: 25 steps down to 25 seconds left, 24
  // at 24 seconds, 22 at 7 and 21 at 6.
  EXPECT_EQ(shownFor(30), 25);
  EXPECT_EQ(shownFor(25), 25);
  EXPECT_EQ(shownFor(24), 24);
  EXPECT_EQ(shownFor(7), 22);
  EXPECT_EQ(shownFor(6), 21);
  EXPECT_EQ(g.Lives, 3) << "kind 0 may go";
  // Kind 3 should have been struck. 30 shown frames are past the longest time of 25, so the next
  // step lets it go and takes the life.
  g.Kind = 3;
  g.Struck = false;
  g.ShownFrames = 30;
  g.DreamStep();
  EXPECT_EQ(g.Lives, 2);
  EXPECT_EQ(g.Rise, 100) << "the next figure rises";
}

TEST_F(SheepDreamTest, TimeOutWithALifeWinsAndTheResultGoesOutOnceFiveSecondsLater) {
  Tsport_SheepDream& g = Begin();
  g.TimeLeft = 1;
  // One second takes 34 frames of 30 ms (1020 ms), so 40 are enough and the bound just stops an
  // endless loop.
  for (int i = 0; i < 40 && !g.Over; ++i)
    Frame(g);
  ASSERT_TRUE(g.Over);
  EXPECT_EQ(g.EndCountdown, 5);
  // 136 frames are 4080 ms, before the five seconds are over; 102 more make 7140 ms, long enough
  // to show a repeat if there were one.
  for (int i = 0; i < 4 * 34; ++i)
    Frame(g);
  EXPECT_EQ(Results(1), 0u);
  for (int i = 0; i < 3 * 34; ++i)
    Frame(g);
  EXPECT_EQ(Results(1), 1u) << "once, not once a second";
  // Leaving after the result must not add a loss to the win.
  g.Quit(0);
  EXPECT_EQ(Results(0), 0u);
}

TEST_F(SheepDreamTest, NoLivesLeftLosesAndVariantZeroIsThePig) {
  Tsport_SheepDream& g = Begin(0);
  // Variant 0 in the message is stored as 2.
  EXPECT_EQ(g.Variant, 2);
  EXPECT_EQ(g.PageVariant(), 2);
  EXPECT_EQ(g.DreamPicture(1), g.Dreams[3]) << "kind 1 is the same in both";
  EXPECT_EQ(g.DreamPicture(0), g.Dreams[6]);
  // Having no lives is noticed in the next frame, without any strike.
  g.Lives = 0;
  Frame(g);
  ASSERT_TRUE(g.Over);
  for (int i = 0; i < 8 * 34; ++i)
    Frame(g);
  EXPECT_EQ(Results(0), 1u);
  EXPECT_EQ(Results(1), 0u);
}

}  // namespace
}  // namespace minitest
