/*
 * Checks the point mapping of the slanted view against fixed examples, then the ending of a cut
 * scene through EndMovie. The cut-scene tests share a fixture that points the program's globals at
 * its own members, so each test sets Movie, the queue and the hooks, calls EndMovie and reads back
 * the globals and the recorded calls.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "features/events/movie.h"
#include "platform/clock.h"
#include "shell/frame/in_game_hooks.h"
#include "shell/frame/movie_queue.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/end_movie.h"
#include "world/map.h"
#include "world/slanted_view.h"
#include "world/world_hooks.h"

namespace {

TEST(SlantedViewPoint, WorkedExamples) {
  ViewMode = 1;
  struct Case {
    TPoint in;
    TPoint want;
  };
  // At y 600 the distance from centre x 400 grows by 16/9: 175 lies 225 to the left, and 225 x 16
  // / 9 = 400 puts it at 0.
  const std::vector<Case> cases = {
      {{400, 600}, {400, 640}},
      {{400, -299}, {400, 105}},
      {{175, 600}, {0, 640}},
      {{625, 600}, {800, 640}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlantedViewPoint(c.in), c.want) << c.in.X << "," << c.in.Y;
  }
  EXPECT_EQ(SlantedViewPoint({400, -300}).Y, 0);  // above the horizon band
  for (uint8_t mode : {uint8_t(0), uint8_t(2)}) {
    ViewMode = mode;
    EXPECT_EQ(SlantedViewPoint({400, 600}), (TPoint{400, 0}));
  }
  // ViewMode is a global that outlives this test, so the loop's last value, 2, must not stay
  // behind.
  ViewMode = 1;
}

class EndMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    FCtrl = &ctrl_;
    Form1 = &form_;
    MovieQueue = &queue_;
  }
  void TearDown() override {
    // EndMovie may have put a new movie here, so whichever one is left is freed; deleting null
    // does nothing.
    delete Movie;
    Movie = nullptr;
    MovieOwnMap = 0;
    MovieQueue = nullptr;
    FCtrl = nullptr;
    Form1 = nullptr;
    // The hooks hold lambdas that capture locals of the finished test by reference.
    world::ResetHooks();
    shell::ResetInGameHooks();
    platform::SetClock(nullptr);
  }
  platform::SteppedClock clock_;
  TFCtrl ctrl_;
  TForm1 form_;
  std::deque<std::string> queue_;
};

TEST_F(EndMovieTest, NothingPlayingAnswersFalse) {
  bool shown = false;
  shell::InGame().ShowGameUi = [&](int32_t, int32_t) { shown = true; };
  // A value other than the 0 that a real ending leaves, so any reset would show.
  ctrl_.ViewMode = 3;
  EXPECT_FALSE(EndMovie());
  EXPECT_FALSE(shown);
  EXPECT_EQ(ctrl_.ViewMode, 3);
}

TEST_F(EndMovieTest, StartsTheNextQueuedCutScene) {
  Movie = new TMovie();
  queue_ = {"../evil", "first", "second"};
  std::vector<std::string> calls;
  form_.ZoomStep = 2;
  shell::InGame().ShowGameUi = [&](int32_t kind, int32_t) {
    calls.push_back("ui" + std::to_string(kind));
  };
  shell::InGame().GrowZoomRect = [&] {
    // Two calls bring ZoomStep from 2 to 0, hence the two "grow" entries expected below.
    --form_.ZoomStep;
    calls.push_back("grow");
  };
  world::Hooks().PressMessageBox = [&] { calls.push_back("press"); };
  ctrl_.ViewMode = 1;
  EXPECT_TRUE(EndMovie());
  ASSERT_NE(Movie, nullptr);
  EXPECT_EQ(Movie->Name, MovieFilePath("first"));  // the bad name was dropped
  EXPECT_EQ(queue_, std::deque<std::string>{"second"});
  EXPECT_EQ(calls, (std::vector<std::string>{"ui1", "grow", "grow", "press"}));
  EXPECT_EQ(ctrl_.ViewMode, 0);
}

TEST_F(EndMovieTest, OwnMapPutsTheSceneMapBackOnThePlayer) {
  TMap scene;
  scene.Width = 2000;
  scene.Height = 2000;
  SceneMap = &scene;
  Movie = new TMovie();
  MovieOwnMap = 1;
  EXPECT_TRUE(EndMovie());
  EXPECT_EQ(MovieOwnMap, 0);
  EXPECT_EQ(Movie, nullptr);
  // scene lives on this test's stack, so the global must let go of it before the return.
  SceneMap = nullptr;
}

}  // namespace
