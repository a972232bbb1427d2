// The hit-mouse game: the countdown, the spawn limits, hits and bombs, the
// hammer swing and the reported result.
#include <string>
#include <vector>

#include "minigames/hit_mouse/hit_mouse_game.h"
#include "tests/minigames/game_pictures.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using Game = Pv_THitMouseGame;

// Starts the game through the frame with a real start message and then sets its state directly, so
// a test can begin in mid-play without running the countdown. The frame owns the game; game_ is
// borrowed.
class HitMouseTest : public MiniGameTest {
 protected:
  HitMouseTest() {
    // Param is sent low byte first: 0x5F, 0x4A is 0x4A5F = 19039.
    EXPECT_TRUE(Receive(B({57, 1, 3, 0x5F, 0x4A, 0})));  // Param 19039: mice
    game_ = frame_.Game<Game>(3);
  }
  // Playing, with nothing risen yet.
  void Play(int32_t timeLeft = 40) {
    // Skips the countdown. ClockTick is set to the present tick so that the first second of play
    // is counted from this call and not from the game's creation.
    game_->Started = 1;
    game_->State = Game::kPlaying;
    game_->TimeLeft = timeLeft;
    game_->ClockTick = double(GetTickCount());
  }
  // A creature or bomb fully up in a hole.
  void Raise(int32_t hole, uint8_t kind, uint8_t frame = 5) {
    // Kind 0 is a bomb, and the tests use 1 for a creature. The timer starts now with 600 ms of up
    // time, so the target stays up unless the test moves the clock that far.
    Game::THole& h = game_->Holes[size_t(hole)];
    h.State = Game::kUp;
    h.Kind = kind;
    h.Frame = frame;
    h.Timer = double(GetTickCount());
    h.UpTime = 600;
  }
  // Counts the holes in every state but empty, so one showing its hit frames counts as busy too.
  // Holes are numbered from 1, which leaves slot 0 out.
  int32_t Busy() const {
    int32_t n = 0;
    for (int32_t h = 1; h <= Game::kHoles; ++h)
      n += game_->Holes[size_t(h)].State != Game::kEmpty;
    return n;
  }
  // A point inside a hole's creature box at frame 5.
  int32_t X(int32_t hole) const { return game_->Holes[size_t(hole)].X + 40; }
  int32_t Y(int32_t hole) const { return game_->Holes[size_t(hole)].Y; }

  Game* game_ = nullptr;
};

TEST_F(HitMouseTest, ParamChoosesTheCreatureAndTheRulesPageVariant) {
  EXPECT_EQ(game_->Kind, Game::kMouse);
  EXPECT_EQ(start_.PageType, 3);
  EXPECT_EQ(start_.Left, 206) << "the mouse page is centred";
  // Different Params can give the same creature: 11000 is the mouse just like the 19039 the
  // fixture starts with.
  EXPECT_EQ(Game::KindOf(11000), Game::kMouse);
  EXPECT_EQ(Game::KindOf(17928), Game::kTurtle);
  EXPECT_EQ(Game::KindOf(1), Game::kRabbit);
  EXPECT_EQ(explain_.GameType, 3);
  EXPECT_EQ(explain_.ExitButton->Left, 700);
  EXPECT_EQ(explain_.ExitButton->Top, 500);
  EXPECT_EQ(mouse_.NormalKind, 13);
}

TEST_F(HitMouseTest, NothingMovesBeforeStartThenTheCountdownRunsToPlay) {
  // Five seconds pass before Start. They must not be made up afterwards: the first count to 3
  // comes a full second after the click.
  Step(5000);
  game_->Update();
  EXPECT_EQ(game_->Countdown, 4);
  start_.StartClick(1);
  ASSERT_EQ(game_->Started, 1);
  std::vector<int32_t> counts;
  for (int i = 0; i < 5; ++i) {
    Step(1000);
    game_->Update();
    counts.push_back(game_->Countdown);
  }
  // The count goes one step past 0. At -1 the state is still the countdown, and it takes one more
  // Update, with no time passing, to begin play.
  EXPECT_EQ(counts, (std::vector<int32_t>{3, 2, 1, 0, -1}));
  EXPECT_EQ(game_->State, Game::kCountdown);
  game_->Update();
  EXPECT_EQ(game_->State, Game::kPlaying);
  EXPECT_TRUE(explain_.Visible) << "the exit button shows once play begins";
}

TEST_F(HitMouseTest, SpawnsRiseWithTheClock) {
  struct Case {
    int32_t TimeLeft;
    int32_t AlreadyBusy;
    int32_t BusyAfter;
  };
  // The busy count is compared with a limit before a group rises, and the group then rises whole.
  // With 10 s left, 3 busy holes get 3 more and reach 6, while 4 busy holes get none; with 30 s
  // left the group is 2, with 40 s left it is 1.
  const Case cases[] = {{40, 0, 1}, {40, 1, 2}, {40, 2, 2}, {30, 0, 2}, {30, 2, 4},
                        {30, 3, 3}, {10, 0, 3}, {10, 3, 6}, {10, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.TimeLeft) + " left, " + std::to_string(c.AlreadyBusy) + " busy");
    for (Game::THole& h : game_->Holes)
      h.State = Game::kEmpty;
    // Busy holes are filled from 7 downwards, so the scripted picks, which begin at hole 1, find
    // empty ones. In the fullest row 5, 6 and 7 are taken and 1, 2 and 3 rise.
    for (int32_t h = 7; h > 7 - c.AlreadyBusy; --h)
      Raise(h, 1);
    Play(c.TimeLeft);
    // Picks walk the holes 1, 2, 3, ...; every kind draw gives a creature.
    rng_.Set({0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0});
    game_->Update();
    EXPECT_EQ(Busy(), c.BusyAfter);
  }
}

TEST_F(HitMouseTest, HitsScoreBombsCostThreeAndOneSwingHitsOnce) {
  Play();
  Raise(1, 1);
  Raise(2, 0);
  // A bomb costs 3, so starting from 2 would give -1; the score stops at 0.
  game_->Score = 2;
  game_->MouseUp(0, 0, X(2), Y(2));
  EXPECT_EQ(game_->Score, 0) << "never below 0";
  EXPECT_EQ(game_->Holes[2].State, Game::kEmpty);
  // Inside the 100 ms swing a click does nothing.
  game_->MouseUp(0, 0, X(1), Y(1));
  EXPECT_EQ(game_->Holes[1].State, Game::kUp);
  // The swing advances in Update, so the clock alone doesn't end it. Two steps of 50 ms, each with
  // an update, complete the 100 ms and let the next click count.
  Step(50);
  game_->Update();
  Step(50);
  game_->Update();
  ASSERT_EQ(game_->Swing, 0);
  game_->MouseUp(0, 0, X(1), Y(1));
  EXPECT_EQ(game_->Score, 1);
  EXPECT_EQ(game_->Holes[1].State, Game::kHit);
}

TEST_F(HitMouseTest, OverlappingBoxesGiveTheHitToTheLowerHole) {
  Play();
  // Hole 5 is moved exactly onto hole 2, so the click lies in both boxes and the order of the
  // search decides.
  game_->Holes[5].X = game_->Holes[2].X;
  game_->Holes[5].Y = game_->Holes[2].Y;
  Raise(2, 1);
  Raise(5, 1);
  game_->MouseUp(0, 0, X(2), Y(2));
  EXPECT_EQ(game_->Holes[2].State, Game::kHit);
  EXPECT_EQ(game_->Holes[5].State, Game::kUp);
}

TEST_F(HitMouseTest, ACreatureHitFullyUpShowsHitFramesOneToFour) {
  Play();
  Raise(3, 1, 5);
  game_->MouseUp(0, 0, X(3), Y(3));
  // The first value is read right after the click, before time passes. Each 200 ms then moves one
  // frame on, and after frame 4 the hole is empty with its hit frame back at 0.
  std::vector<int> frames{game_->Holes[3].HitFrame};
  for (int i = 0; i < 4; ++i) {
    Step(200);
    game_->Update();
    frames.push_back(game_->Holes[3].HitFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_EQ(game_->Holes[3].State, Game::kEmpty);
}

TEST_F(HitMouseTest, TheTurtlesBoxesLie20PixelsHigher) {
  Raise(4, 1, 5);
  const int32_t ax = game_->Holes[4].X;
  const int32_t ay = game_->Holes[4].Y;
  struct Case {
    uint8_t Kind;
    int32_t Dx, Dy;
    bool Hit;
  };
  // Offsets from the hole's corner at frame 5, with both edges inside: x runs from 26 to 83, and y
  // from -28 to 48 for the mouse. The turtle's y range is the same one moved up by 20, from -48 to
  // 28, so 29 misses.
  const Case cases[] = {{Game::kMouse, 26, -28, true},  {Game::kMouse, 26, 48, true},
                        {Game::kMouse, 25, 0, false},   {Game::kMouse, 84, 0, false},
                        {Game::kTurtle, 26, -48, true}, {Game::kTurtle, 26, 28, true},
                        {Game::kTurtle, 26, 29, false}, {Game::kRabbit, 83, -28, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + " at " + std::to_string(c.Dx) + "," +
                 std::to_string(c.Dy));
    game_->Kind = c.Kind;
    EXPECT_EQ(game_->HitTest(4, ax + c.Dx, ay + c.Dy), c.Hit);
  }
  // A bomb's first frame is a low, narrow box.
  Raise(4, 0, 1);
  EXPECT_TRUE(game_->HitTest(4, ax + 38, ay + 32));
  EXPECT_FALSE(game_->HitTest(4, ax + 38, ay + 31));
}

// The frame under the game is not cleared while its background, once
// drawn, covers the screen; a smaller one, or a game that has reported
// (and draws nothing), leaves the clear to be done.
TEST_F(HitMouseTest, TheGameCoversTheScreenOnlyWithAWholeBackgroundDrawn) {
  // A local database, so the game has to end before this object goes out of scope; EndGame below
  // sees to that.
  GamePictures pictures;
  game_->Background = pictures.AddJpg("Mouse_Back", 800, 600);
  ASSERT_GE(game_->Background, 0);
  EXPECT_FALSE(frame_.DrawCoversScreen()) << "its tiles not decoded yet";
  // The first draw decodes the background's tiles, and after it the same question gets the
  // opposite answer.
  frame_.DrawGame();
  EXPECT_TRUE(frame_.DrawCoversScreen());
  game_->State = Game::kReported;
  EXPECT_FALSE(frame_.DrawCoversScreen());
  game_->State = Game::kPlaying;
  // 560 rows leave the bottom 40 of the 600 uncovered, so even a drawn picture doesn't spare the
  // clear.
  game_->Background = pictures.AddJpg("Mouse_Small", 800, 560);
  frame_.DrawGame();
  EXPECT_FALSE(frame_.DrawCoversScreen());
  frame_.EndGame();
  EXPECT_FALSE(frame_.DrawCoversScreen());
}

TEST_F(HitMouseTest, TimeUpReportsOnceAfterThreeSeconds) {
  // 30 is the lowest score that reports 1, and 29 reports 0. The second pass reuses the game that
  // has already reported: Play sets its state back to playing.
  for (int32_t score : {30, 29}) {
    SCOPED_TRACE(score);
    net_.ClearSent();
    Play(1);
    game_->Score = score;
    Step(1000);
    game_->Update();
    ASSERT_EQ(game_->State, Game::kTimeUp);
    // The wait runs from the moment time is up and ends at exactly 3000 ms: nothing is sent at
    // 2999, and the next millisecond sends the result.
    Step(2999);
    game_->Update();
    EXPECT_TRUE(Sent().empty());
    Step(1);
    game_->Update();
    EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, score >= 30 ? 1 : 0})});
    EXPECT_EQ(game_->State, Game::kReported);
    Step(5000);
    game_->Update();
    EXPECT_EQ(Sent().size(), 1u);
  }
}

}  // namespace
}  // namespace minitest
