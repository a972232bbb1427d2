#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "features/events/event_links.h"
#include "features/events/movie.h"
#include "fixtures/movie_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/random.h"
#include "player/player.h"

namespace {

using fixtures::MovieFile;

class MoviePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    savedRoot_ = platform::InstallRoot();
    savedExeDir_ = ExeDir;
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    MovieQueue = &queue_;
    EventLinks().MovieMode = [this] { return mode_; };
    EventLinks().SetMovieMode = [this](uint8_t mode) { mode_ = mode; };
    MovieLinks().SoundName = [](int32_t n) { return n == 3 ? std::string("BGM3.wav") : ""; };
    platform::SetRng(&rng_);
    player_.CharId = 5001;
    LocalPlayer = &player_;
  }
  void TearDown() override {
    delete Movie;
    Movie = nullptr;
    MovieQueue = nullptr;
    MovieJrpFlag = MovieOwnMap = 0;
    MemoryMode = FullMemory;
    EventLinks() = {};
    MovieLinks() = {};
    platform::SetClock(nullptr);
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
    platform::SetInstallRoot(savedRoot_);
    ExeDir = savedExeDir_;
  }
  void Write(const std::string& name, const MovieFile& m) {
    dir_.Write("sty/" + name + ".sty", fixtures::MakeMovieFile(m));
  }
  // Updates until the cut-scene ends (or the limit), each after ms.
  int32_t UpdatesToEnd(TMovie& movie, uint32_t ms, int32_t limit = 10'000) {
    for (int32_t n = 1; n <= limit; ++n) {
      clock_.Advance(ms);
      movie.Update();
      if (!movie.Playing) return n;
    }
    return -1;
  }

  fixtures::TempDir dir_;
  std::string savedRoot_, savedExeDir_;
  platform::SteppedClock clock_;
  platform::ScriptedRng rng_;
  TPlayer player_;
  std::deque<std::string> queue_;
  uint8_t mode_ = 0;
};

// A walk of one actor over three frames: each frame waits for its actor and
// its duration, and the movie ends in mode 2 after an event started it.
TEST_F(MoviePlayerTest, FramesWaitForTheirActorsAndDurationsThenEndInMode2) {
  MovieFile m;
  fixtures::MovieActor a;
  a.Identity = 99909;  // the viewer, outside a party
  // 0.12 px/ms: 120 px take 1,000 ms.
  a.Actions = {{255, 100, 100}, {255, 220, 100}, {255, 220, 100}};
  m.Actors = {a};
  m.Frames = {{0}, {0}, {500}};
  Write("1", m);
  mode_ = 4;
  StartMovie("1", 4);
  ASSERT_NE(Movie, nullptr);
  TMovie& movie = *Movie;
  EXPECT_EQ(movie.Name, "1.sty");
  ASSERT_EQ(movie.Playing, 1);

  clock_.Advance(1);
  movie.Update();  // frame 0: on its start point, duration 0 passed
  EXPECT_EQ(movie.CurrentFrame, 1);
  for (int i = 0; i < 9; ++i) {
    clock_.Advance(100);
    movie.Update();
  }
  EXPECT_EQ(movie.CurrentFrame, 1) << "still walking after 900 ms";
  // The 50 ms wait before frame 1's scene music counts as walking time.
  EXPECT_EQ(movie.Actors[1].X, 214);
  clock_.Advance(100);
  movie.Update();
  EXPECT_EQ(movie.Actors[1].X, 220);
  EXPECT_EQ(movie.CurrentFrame, 2);
  clock_.Advance(500);
  movie.Update();
  EXPECT_EQ(movie.CurrentFrame, 2) << "a duration counts only once more than it has passed";
  clock_.Advance(1);
  movie.Update();
  EXPECT_EQ(movie.CurrentFrame, 3);
  EXPECT_EQ(mode_, 4);
  clock_.Advance(1);
  movie.Update();
  EXPECT_EQ(movie.Playing, 0);
  EXPECT_EQ(mode_, 2);
}

// No event may hang on a cut-scene: a missing file, a bad name, a file cut
// in its header and a lying one all end within a few updates.
TEST_F(MoviePlayerTest, BrokenCutScenesEndWithinAFewUpdates) {
  MovieFile lying = fixtures::SampleMovie();
  lying.ActorCountOverride = 20;
  lying.LastFrameOverride = 2;
  Write("lying", lying);
  dir_.Write("sty/cut.sty", fixtures::Truncated(fixtures::MakeMovieFile(lying), 9));
  for (const std::string name : {"missing", "cut", "lying"}) {
    SCOPED_TRACE(name);
    mode_ = 1;
    StartMovie(name, 1);
    ASSERT_NE(Movie, nullptr);
    EXPECT_LE(UpdatesToEnd(*Movie, 30), 40);
    EXPECT_EQ(mode_, 0);
    delete Movie;
    Movie = nullptr;
  }
  mode_ = 0;
  StartMovie("..\\sty\\1", 1);
  EXPECT_EQ(Movie, nullptr);
  EXPECT_EQ(mode_, 0);
}

TEST_F(MoviePlayerTest, PlayingWhileOnePlaysQueuesTheName) {
  Write("a", fixtures::SampleMovie());
  StartMovie("a", 1);
  TMovie* first = Movie;
  StartMovie("b", 3);
  EXPECT_EQ(Movie, first);
  EXPECT_EQ(queue_, std::deque<std::string>{MovieFilePath("b")});
}

TEST_F(MoviePlayerTest, AFadeHoldsTheMovieUntilItsBrightnessIsReached) {
  MovieFile m;
  m.Frames = {{0}, {0, 1, 0, 0, 0, 9, 9, 9}, {0}};
  Write("fade", m);
  StartMovie("fade", 1);
  TMovie& movie = *Movie;
  clock_.Advance(1);
  movie.Update();
  ASSERT_EQ(movie.CurrentFrame, 1);
  EXPECT_EQ(MovieBrightness, 0);
  EXPECT_EQ(movie.Fading, 1);
  int32_t updates = 0;
  while (movie.Fading && updates < 100) {
    clock_.Advance(30);
    movie.Update();
    ++updates;
  }
  EXPECT_EQ(updates, 52) << "51 steps of 5, then one that ends the fade";
  EXPECT_EQ(MovieBrightness, 255);
}

TEST_F(MoviePlayerTest, ShortMemoryEndsAJrpMovieAtItsFirstUpdate) {
  MovieFile m = fixtures::SampleMovie();
  m.Ground->Name = "JRPSky01";
  Write("jrp", m);
  MemoryMode = ShortMemory;
  StartMovie("jrp", 1);
  EXPECT_EQ(UpdatesToEnd(*Movie, 30), 1);
}

// Shuffled party actors take free positions in a random order; outside a
// party only position 1 (the viewer) shows, and a fifth shuffled actor finds
// no position left and is hidden instead of waiting for one.
TEST_F(MoviePlayerTest, ShuffledPartyActorsTakeEachPositionOnce) {
  MovieFile m;
  for (int i = 0; i < 5; ++i)
    m.Actors.push_back({99901 + i % 4, 0, 4, {{}}});
  m.Actors.push_back({99909, 0, 4, {{}}});
  m.Actors.push_back({99910, 0, 4, {{}}});
  m.Actors.push_back({12345, 0, 4, {{}}});  // no NPC table: unknown
  Write("party", m);
  // Free lists 1234, 134, 13, 3: picks 2, 4, 1 (the viewer), 3.
  rng_.Set({1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
  StartMovie("party", 1);
  const TMovie& movie = *Movie;
  std::vector<int32_t> ids;
  for (int32_t a = 1; a <= movie.ActorCount(); ++a)
    ids.push_back(movie.Actors[size_t(a)].Identity);
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 0, 99903, 0, 0, 99909, 0, 0}));
  EXPECT_TRUE(movie.Actors[3].Cast.Viewer);
  EXPECT_EQ(movie.Actors[6].Cast.PlayerId, 5001u);
  EXPECT_EQ(MovieOtherPlayerShown, 0);
  EXPECT_TRUE(MovieHasPoseRole());
}

TEST_F(MoviePlayerTest, MoveStepsRoundHalvesToEvenAndSpeedSevenArrivesAtOnce) {
  struct Case {
    int32_t Speed;
    uint32_t Ms;
    int32_t TargetX, TargetY, X, Y;
  };
  const std::vector<Case> cases = {
      {3, 25, 100, 0, 2, 0},                                  // 2.0
      {4, 25, 100, 0, 3, 0},                                  // 3.0
      {2, 62, 100, 0, 0, 0},                                  // 0.496
      {2, 63, 100, 0, 1, 0},                                  // 0.504
      {5, 5, 100, 0, 2, 0},                                   // 2.0
      {3, 31, 100, 0, 2, 0},                                  // 2.48
      {1, 625, 100, 0, 0, 0},                                 // 0.5 rounds to 0
      {1, 1875, 100, 0, 2, 0},                                // 1.5 rounds to 2
      {4, 1000, 120, 60, 120, 60},                            // exactly there
      {4, 500, 100, 50, 60, 30},                              // the shorter axis in proportion
      {7, 30, 800, -600, 800, -600}, {99, 25, 100, 0, 3, 0},  // any other code moves like 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Speed << " " << c.Ms);
    int32_t x = 0, y = 0;
    uint32_t moveClock = GetTickCount();
    clock_.Advance(c.Ms);
    MovieMoveStep(x, y, c.TargetX, c.TargetY, c.Speed, moveClock);
    EXPECT_EQ(x, c.X);
    EXPECT_EQ(y, c.Y);
    EXPECT_EQ(moveClock, GetTickCount());
  }
}

// The camera never leaves the ground; a key past its edge counts as reached.
TEST_F(MoviePlayerTest, TheCameraStopsAtTheGroundEdge) {
  Tkq_Ground g;
  g.Width = 1000;
  g.Height = 700;
  g.Keys[1] = {5000, -900};
  g.AimAt(1);
  g.Speed = 7;
  g.MoveClock = GetTickCount();
  clock_.Advance(30);
  g.MoveStep();
  EXPECT_EQ(std::vector<int32_t>({g.X, g.Y, g.TargetX, g.TargetY}),
            std::vector<int32_t>({200, 0, 200, 0}));
  EXPECT_TRUE(g.OnTarget());
}

// A camera with a single key stays on it instead of heading for an empty
// second key at the ground's corner.
TEST_F(MoviePlayerTest, ASingleKeyCameraStaysOnItsKey) {
  MovieFile m;
  m.Ground = fixtures::MovieGround{"Sky01", 0, {{900, 700}}};
  Write("one", m);
  StartMovie("one", 1);
  TMovie& movie = *Movie;
  movie.Ground.Width = 2000;
  movie.Ground.Height = 2000;
  clock_.Advance(30);
  movie.Update();
  EXPECT_EQ(std::pair(movie.Ground.X, movie.Ground.Y), std::pair(500, 400));
}

// Steps 255 and the spare one past them: the actor walks its 255th action
// and the movie ends normally.
TEST_F(MoviePlayerTest, AnActorWithAFullActionTableEndsNormally) {
  MovieFile m;
  fixtures::MovieActor a;
  a.Identity = 65535;
  for (int i = 0; i < 256; ++i)
    a.Actions.push_back({255, i, 0, 7, 255});
  m.Lead = a;
  m.Frames.assign(256, {0});
  Write("full", m);
  StartMovie("full", 1);
  EXPECT_GT(UpdatesToEnd(*Movie, 5), 255);
  EXPECT_EQ(Movie->Lead.X, 254) << "the last action is never walked to";
  EXPECT_EQ(Movie->Lead.ActionIndex, 256);
}

// Shake channel A, code 1: one step per update through its cycle; code 2:
// from one step per 180 ms down by 8 ms a step.
TEST_F(MoviePlayerTest, ShakesStepThroughTheirCycles) {
  MovieFile m;
  m.Frames = {{0}, {100000, 0, 1}, {0}};
  Write("shake1", m);
  StartMovie("shake1", 1);
  TMovie& movie = *Movie;
  clock_.Advance(1);
  movie.Update();
  ASSERT_EQ(movie.CurrentFrame, 1);
  std::vector<std::pair<int32_t, int32_t>> offsets;
  for (int i = 0; i < 8; ++i) {
    clock_.Advance(30);
    movie.Update();
    offsets.emplace_back(movie.CameraX, movie.CameraY);
  }
  EXPECT_EQ(offsets, (std::vector<std::pair<int32_t, int32_t>>{
                         {5, -5}, {-5, 5}, {5, 2}, {-5, -5}, {0, 0}, {5, 5}, {0, -2}, {5, -5}}));
  delete Movie;
  Movie = nullptr;

  m.Frames = {{0}, {100000, 0, 0, 2}, {0}};
  Write("shake2", m);
  StartMovie("shake2", 1);
  TMovie& quick = *Movie;
  clock_.Advance(1);
  quick.Update();
  ASSERT_EQ(quick.ShakeInterval, 180);
  clock_.Advance(180);
  quick.Update();
  EXPECT_EQ(quick.ShakeInterval, 180) << "more than the interval must pass";
  int32_t steps = 0;
  while (quick.ShakeInterval > 0 && steps < 100) {
    clock_.Advance(uint32_t(quick.ShakeInterval) + 1);
    quick.Update();
    ++steps;
  }
  EXPECT_EQ(steps, 23);
}

// A talk holds the movie for its minimum time and while a box is open; a
// talk whose speaker is missing still holds it for its minimum time.
TEST_F(MoviePlayerTest, ATalkHoldsTheMovieForItsTimeAndWhileABoxIsOpen) {
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  for (const int32_t speaker : {65535, 0}) {
    SCOPED_TRACE(speaker);
    MovieFile m;
    m.Frames = {{0}, {0}};
    m.Talks = {{}, {speaker, 1, 0, 500}};
    Write("talk", m);
    StartMovie("talk", 1);
    TMovie& movie = *Movie;
    clock_.Advance(1);
    movie.Update();
    EXPECT_EQ(movie.WaitingTalk, 1);
    clock_.Advance(500);
    movie.Update();
    EXPECT_EQ(movie.CurrentFrame, 0) << "only once more than the time has passed";
    box.Visible = true;
    clock_.Advance(1);
    movie.Update();
    EXPECT_EQ(movie.WaitingTalk, 1) << "the box is still open";
    box.Visible = false;
    clock_.Advance(500);
    movie.Update();
    EXPECT_EQ(movie.WaitingTalk, 1) << "the time counts again from the last look";
    clock_.Advance(1);
    movie.Update();
    EXPECT_EQ(movie.WaitingTalk, 0);
    EXPECT_EQ(movie.Talks[1].Done, 1);
    EXPECT_EQ(movie.CurrentFrame, 1);
    delete Movie;
    Movie = nullptr;
  }
  MsgBox = nullptr;
}

}  // namespace
