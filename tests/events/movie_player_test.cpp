#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "features/events/event_links.h"
#include "features/events/movie.h"
#include "fixtures/movie_writers.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"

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
  std::deque<std::string> queue_;
  uint8_t mode_ = 0;
};

// A walk of one actor over three frames: each frame waits for its actor and
// its duration, and the movie ends in mode 2 after an event started it.
TEST_F(MoviePlayerTest, FramesWaitForTheirActorsAndDurationsThenEndInMode2) {
  MovieFile m;
  fixtures::MovieActor a;
  a.Identity = 10001;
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

}  // namespace
