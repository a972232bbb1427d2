/*
 * Ends cut-scenes with EndMovie and reads back the global state it leaves in Movie, MovieOwnMap
 * and MovieQueue. The fixture points the queue and the movie links at its own members, so a test
 * sets the zoom step and view mode there and finds the calls recorded. The last test asks
 * MovieHasPoseRole about the current movie's role list.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "features/events/end_movie.h"
#include "features/events/movie.h"
#include "platform/clock.h"
#include "world/map.h"

namespace {

class EndMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    MovieQueue = &queue_;
    MovieLinks().ZoomStep = [this] { return zoomStep_; };
    MovieLinks().SetViewMode = [this](uint8_t mode) { viewMode_ = mode; };
  }
  // The links' lambdas capture this fixture and MovieQueue points at its member, so both are
  // dropped before it dies. Movie is deleted because EndMovie may have started a new one.
  void TearDown() override {
    delete Movie;
    Movie = nullptr;
    MovieOwnMap = 0;
    MovieQueue = nullptr;
    MovieLinks() = {};
    platform::SetClock(nullptr);
  }
  platform::SteppedClock clock_;
  std::deque<std::string> queue_;
  int32_t zoomStep_ = 0;
  uint8_t viewMode_ = 0;
};

TEST_F(EndMovieTest, NothingPlayingAnswersFalse) {
  bool shown = false;
  MovieLinks().ShowGameUi = [&](int32_t, int32_t) { shown = true; };
  viewMode_ = 3;
  EXPECT_FALSE(EndMovie());
  EXPECT_FALSE(shown);
  EXPECT_EQ(viewMode_, 3);
}

TEST_F(EndMovieTest, StartsTheNextQueuedCutScene) {
  Movie = new TMovie();
  queue_ = {"../evil", "first", "second"};
  std::vector<std::string> calls;
  zoomStep_ = 2;
  MovieLinks().ShowGameUi = [&](int32_t kind, int32_t) {
    calls.push_back("ui" + std::to_string(kind));
  };
  // ZoomStep reads the same zoomStep_ that this lambda lowers, so the growing comes to an end:
  // from 2 it runs twice and leaves 0.
  MovieLinks().GrowZoomRect = [&] {
    --zoomStep_;
    calls.push_back("grow");
  };
  MovieLinks().PressMessageBox = [&] { calls.push_back("press"); };
  viewMode_ = 1;
  EXPECT_TRUE(EndMovie());
  ASSERT_NE(Movie, nullptr);
  EXPECT_EQ(Movie->Playing, 1);  // "first": the bad name was dropped
  EXPECT_EQ(queue_, std::deque<std::string>{"second"});
  EXPECT_EQ(calls, (std::vector<std::string>{"ui1", "grow", "grow", "press"}));
  // The started cut-scene keeps its view mode and plays before any other.
  EXPECT_EQ(viewMode_, 1);
}

TEST_F(EndMovieTest, OwnMapPutsTheSceneMapBackOnThePlayer) {
  TMap scene;
  scene.Width = 2000;
  scene.Height = 2000;
  SceneMap = &scene;
  // queue_ is empty here, so no cut-scene follows and Movie ends up null. The scene is a local,
  // hence SceneMap is nulled before the test returns.
  Movie = new TMovie();
  MovieOwnMap = 1;
  EXPECT_TRUE(EndMovie());
  EXPECT_EQ(MovieOwnMap, 0);
  EXPECT_EQ(Movie, nullptr);
  SceneMap = nullptr;
}

}  // namespace

// Only a playing cut-scene with a role 99901 to 99904 asks for the movie
// pose.
TEST_F(EndMovieTest, TheMoviePoseRolesAre99901To99904) {
  EXPECT_FALSE(MovieHasPoseRole());
  Movie = new TMovie();
  const struct {
    std::vector<uint32_t> roles;
    bool pose;
  } cases[] = {
      {{}, false}, {{99900}, false}, {{99901}, true}, {{7, 99904}, true}, {{99905, 12}, false},
  };
  for (const auto& c : cases) {
    Movie->RoleIds = c.roles;
    EXPECT_EQ(MovieHasPoseRole(), c.pose) << c.roles.size();
  }
}
