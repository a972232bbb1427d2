// The arrow dance: the keys judged against the hit zone in every state,
// the misses, the spawning and its spacing, the ends and their one result.
#include <string>
#include <vector>

#include "minigames/arrow_dance/dance_form.h"
#include "minigames/arrow_dance/dance_game.h"
#include "tests/minigames/game_pictures.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// Each test gets a game opened by the message in the constructor, and reaches into its public
// fields to set up exact positions. game_ is a plain pointer to the running game, so a test that
// calls EndGame and receives the message again must fetch it anew before going on.
class DanceTest : public MiniGameTest {
 protected:
  DanceTest() {
    for (const char* n : {"Dance_Top", "Dance_Right", "Dance_Down", "Dance_Left"}) {
      pictures_.Add(n, 60, 60);
      pictures_.Add(std::string(n) + "_N", 60, 60);
    }
    // The global form pointer is set before the opening message arrives, and the destructor clears
    // it so that it does not outlive form_.
    DanceForm = &form_;
    rng_.Set({10});  // no spawns
    EXPECT_TRUE(Receive(B({57, 1, 40, 0, 0, 0})));
    game_ = RunningDance();
  }
  ~DanceTest() override { DanceForm = nullptr; }
  // The clock moves first, so Update sees the new time and Draw shows the state Update left
  // behind.
  void Frame(uint32_t ms = 30) {
    Step(ms);
    game_->Update();
    game_->Draw();
  }
  // Five one-second frames use up the countdown and the short sixth one enters play. Sent messages
  // are then dropped, so Results() counts only what play itself sends.
  void Play() {
    start_.StartClick(1);
    for (int i = 0; i < 5; ++i)
      Frame(1000);
    Frame();
    ASSERT_EQ(game_->State, CDance_Chack::kPlaying);
    net_.ClearSent();
  }
  void Press(uint16_t key) { game_->KeyDown(key, 0); }
  // Places an arrow at an exact x, whatever the pacer and the random draw would allow. Its slot is
  // then found by x, so two arrows put at the same x in one lane would both yield the first slot.
  arrow_dance::TTobj& Put(int32_t lane, int32_t x) {
    arrow_dance::CDance_Run& run = game_->Lanes[size_t(lane)];
    run.Spawn(x, CDance_Chack::kLaneRows[size_t(lane)], 1, game_->ArrowPics[size_t(lane)], 1, 5);
    for (arrow_dance::TTobj& a : run.Arrows)
      if (a.Active && a.X == x) return a;
    return run.Arrows[0];
  }
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }

  GamePictures pictures_;
  CDance_Form form_;
  CDance_Chack* game_ = nullptr;
};

TEST_F(DanceTest, AKeyOnTheRulesPageOrInTheCountdownIsJudgedToo) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 40);
  // No arrow is in the zone, so the press costs a life, 3 to 2, even before Start.
  Press(38);
  EXPECT_EQ(game_->Lives, 2) << "no arrow in the zone";
  uint16_t other = 65;
  game_->KeyDown(other, 0);
  EXPECT_EQ(game_->Lives, 2) << "only the arrow keys count";
  start_.StartClick(1);
  EXPECT_TRUE(form_.Visible);
  std::vector<int32_t> shown;
  for (int i = 0; i < 4; ++i) {
    Frame(1000);
    shown.push_back(game_->Countdown);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 2, 1, 0}));
  Press(40);
  EXPECT_EQ(game_->Lives, 1);
  Frame(1000);
  EXPECT_EQ(game_->State, CDance_Chack::kCountdown);
  Frame();
  EXPECT_EQ(game_->State, CDance_Chack::kPlaying) << "a second after Go";
}

// No frame runs between Put and Press, so the arrows are judged at exactly the x given in the
// table. Any arrow in the zone on another key's lane costs a life and is removed, while a hit one
// stays active for the moment. In the two-lane case key 38 scores lane 0 and loses lane 2: score
// 1, lives 3 to 2, one arrow left.
TEST_F(DanceTest, TheKeysAreJudgedAgainstTheArrowsInTheZone) {
  struct TArrow {
    int32_t Lane, X;
  };
  struct TCase {
    const char* What;
    std::vector<TArrow> Arrows;
    uint16_t Key;
    int32_t Score, Lives, StillActive;
  };
  const TCase cases[] = {
      {"no arrow", {}, 38, 0, 2, 0},
      {"the zone's edges are outside", {{0, 85}, {0, 185}}, 38, 0, 2, 2},
      {"the right key", {{0, 120}}, 38, 1, 3, 1},
      {"a wrong key", {{1, 120}}, 37, 0, 2, 0},
      {"two lanes: one scores, the other goes", {{0, 100}, {2, 150}}, 38, 1, 2, 1},
      {"two arrows of the lane", {{3, 100}, {3, 180}}, 37, 2, 3, 2},
  };
  for (const TCase& c : cases) {
    Play();
    for (const TArrow& a : c.Arrows)
      Put(a.Lane, a.X);
    Press(c.Key);
    EXPECT_EQ(game_->Score, c.Score) << c.What;
    EXPECT_EQ(game_->Lives, c.Lives) << c.What;
    EXPECT_EQ(game_->Judged, 0);
    int32_t active = 0;
    for (const arrow_dance::CDance_Run& run : game_->Lanes)
      for (const arrow_dance::TTobj& a : run.Arrows)
        active += a.Active;
    EXPECT_EQ(active, c.StillActive) << c.What;
    // A new game for each case brings score and lives back to their starting values.
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 40, 0, 0, 0})));
    game_ = RunningDance();
  }
}

TEST_F(DanceTest, AHitArrowScoresAgainWithinFiftyMsThenRetires) {
  Play();
  arrow_dance::TTobj& a = Put(1, 150);
  Press(39);
  EXPECT_NE(a.HitTime, 0);
  Press(39);
  EXPECT_EQ(game_->Score, 2) << "still in play";
  // Draw alone changes the picture; a whole Frame would also move the clock towards the 50 ms at
  // which the arrow retires.
  game_->Draw();
  EXPECT_EQ(a.PicIndex, game_->HitPics[1]) << "the hit picture";
  Frame(50);
  EXPECT_FALSE(a.Active);
  EXPECT_EQ(a.HitTime, 0);
  // Retiring after a hit costs no life, unlike slipping past.
  EXPECT_EQ(game_->Lives, 3);
}

TEST_F(DanceTest, ArrowsSlippingPastCostOneLifeAFrame) {
  Play();
  // Both arrows go from x 10 to 5 in the first frame. The miss check takes the one in lane 0 and
  // one life, and the second arrow goes at x 0 in the next frame without costing another.
  arrow_dance::TTobj& a = Put(0, 10);
  arrow_dance::TTobj& b = Put(2, 10);
  Frame();
  EXPECT_EQ(game_->Lives, 2) << "two left in one frame: one life";
  EXPECT_FALSE(a.Active);
  EXPECT_TRUE(b.Active) << "left over at x 5";
  Frame();
  EXPECT_FALSE(b.Active) << "the move takes it at x 0";
  EXPECT_EQ(game_->Lives, 2);
}

TEST_F(DanceTest, ArrowsSpawnBehindThePacerAndNotInTheLastSeconds) {
  Play();
  struct TCase {
    uint32_t Draw;
    int32_t Lane;
  };
  // Draws that add up to 29 pick the same lane, such as 1 and 28 for lane 1. Lane -1 matches no
  // lane in the loop below, so those draws must leave all four empty.
  const TCase cases[] = {{0, 0},  {29, 0}, {1, 1},  {28, 1}, {2, 2},
                         {27, 2}, {3, 3},  {26, 3}, {4, -1}, {25, -1}};
  for (const TCase& c : cases) {
    for (arrow_dance::CDance_Run& run : game_->Lanes)
      for (arrow_dance::TTobj& a : run.Arrows)
        a.Active = 0;
    // Without this reset the spacing rule could hold back the next case's arrow, and its draw
    // would seem to pick no lane.
    game_->LastSpawnX = 0;
    rng_.Set({c.Draw});
    Frame();
    for (int32_t lane = 0; lane < 4; ++lane) {
      const arrow_dance::TTobj& a = game_->Lanes[size_t(lane)].Arrows[0];
      EXPECT_EQ(a.Active != 0, lane == c.Lane) << c.Draw << " lane " << lane;
      if (lane == c.Lane) {
        EXPECT_EQ(a.X, 750);
        EXPECT_EQ(a.Y, CDance_Chack::kLaneRows[size_t(lane)]);
      }
    }
  }
  // The next arrow waits until the pacer is an arrow's width + 20 away.
  rng_.Set({0});
  game_->Pacer.X = game_->LastSpawnX = 400;
  game_->PacerDirection = 1;
  const int32_t from = game_->Pacer.X;
  int32_t frames = 0;
  // The limit of 100 frames ends the loop if no arrow comes.
  while (!game_->Lanes[0].Arrows[0].Active && frames < 100) {
    Frame();
    ++frames;
  }
  // The distance must be more than 80, not equal to it, and the pacer's steps make 85 the first
  // that is.
  EXPECT_EQ(std::abs(game_->Pacer.X - from), 85) << "60 + 20 exceeded";
  game_->Time = 4;
  for (arrow_dance::CDance_Run& run : game_->Lanes)
    for (arrow_dance::TTobj& a : run.Arrows)
      a.Active = 0;
  // The lanes are empty, the spacing is reset and the draw is still 0, which picks lane 0 above,
  // so only the time left can stop the spawn.
  game_->LastSpawnX = 0;
  Frame();
  EXPECT_FALSE(game_->Lanes[0].Arrows[0].Active) << "none with fewer than 5 s left";
}

TEST_F(DanceTest, TheEndsReportOnceAfterThreeSeconds) {
  struct TCase {
    int32_t Lives, Time;
    std::string Result;
  };
  // The last byte is 0 for a loss and 1 for a win: running out of lives loses, also below zero,
  // and running out of time with lives left wins.
  const TCase cases[] = {{0, 20, B({57, 1, 0})}, {-1, 20, B({57, 1, 0})}, {2, 0, B({57, 1, 1})}};
  for (const TCase& c : cases) {
    Play();
    game_->Lives = c.Lives;
    game_->Time = c.Time;
    Frame();
    EXPECT_EQ(game_->State, CDance_Chack::kFinished);
    Frame(2900);
    EXPECT_TRUE(Results().empty());
    // The first of these frames completes the 3000 ms; the others show that the result is not sent
    // again.
    for (int i = 0; i < 5; ++i)
      Frame(100);
    EXPECT_EQ(Results(), std::vector<std::string>{c.Result}) << c.Lives;
    game_->Quit(0);
    EXPECT_EQ(Results().size(), 1u) << "leaving after the result sends nothing";
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 40, 0, 0, 0})));
    game_ = RunningDance();
  }
}

TEST_F(DanceTest, LeavingReportsALossOnceAndTheGameRunsOnUntilTheEnd) {
  start_.StartClick(2);
  EXPECT_EQ(Results(), std::vector<std::string>{B({57, 1, 0})});
  EXPECT_FALSE(start_.Visible);
  Frame();
  EXPECT_TRUE(form_.Visible) << "its next update shows the window again";
  // The loss has already been reported, so neither the close button nor the finished state, run
  // well past its three seconds, may add a second message.
  form_.CloseButton->OnLeftDown();
  game_->Lives = 0;
  game_->State = CDance_Chack::kFinished;
  for (int i = 0; i < 5; ++i)
    Frame(1000);
  EXPECT_EQ(Results(), std::vector<std::string>{B({57, 1, 0})}) << "nothing more";
}

}  // namespace
}  // namespace minitest
