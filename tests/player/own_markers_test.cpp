/*
 * Draws a local player that has jobs running and checks which job bars appear and how full they
 * are. BarPictures installs itself as the global picture set and turns each draw into a string, so
 * tests compare text instead of pixels. The fixture starts the job at the current tick; tests then
 * move the clock or the start tick and draw. A draw can itself restart the job, so the order of
 * draws and checks matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "actors/figure_links.h"
#include "platform/rect.h"
#include "player/player.h"
#include "tests/player/player_fixture.h"

namespace {

// The bar pictures: frame 1 and fill 2; every draw is recorded.
class BarPictures : public TFigurePictures {
 public:
  BarPictures() { SetFigurePictures(this); }
  ~BarPictures() override { SetFigurePictures(nullptr); }
  // The global link holds this object's address; a copy would never register itself, yet would
  // clear the link when destroyed.
  BarPictures(const BarPictures&) = delete;
  BarPictures& operator=(const BarPictures&) = delete;

  int32_t IndexOfName(std::string_view name) override {
    if (name == "Panel_JobBarFrame_1") return 1;
    return name == "Panel_JobBar_1" ? 2 : -1;
  }
  void DrawToBuffer(int32_t index, int32_t x, int32_t y) override {
    Drawn.push_back("frame " + std::to_string(index) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  void DrawRectToBuffer(int32_t index, int32_t, int32_t, const TRect& source) override {
    Drawn.push_back("fill " + std::to_string(index) + " width " + std::to_string(source.Width()));
  }
  std::vector<std::string> Drawn;
};

// The local player at screen (400, 300) with a cycle started at the clock's
// tick.
class OwnMarkers : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    LocalPlayer = &player_;
    player_.CharId = 5;
    player_.ScreenX = 400;
    player_.ScreenY = 300;
    player_.JobStartTick = GetTickCount();
  }
  std::vector<std::string> Draw() {
    pictures_.Drawn.clear();
    player_.DrawHeadTexts(0, 0, 0);
    return pictures_.Drawn;
  }

  TPlayer player_{0};
  BarPictures pictures_;
};

TEST_F(OwnMarkers, AHalfCycleFillsElevenSteps) {
  player_.GuildStateB = 1;
  player_.JobDuration = 600'000;
  clock_.Advance(300'000);
  // 300,000 of 600,000 ticks is half of the bar's 22 steps, so 11; at 3 pixels a step the fill is
  // 33 wide.
  EXPECT_EQ(Draw(), (std::vector<std::string>{"frame 1 at 385,315", "fill 2 width 33"}));
}

TEST_F(OwnMarkers, DoneCyclesCountAndTheBarStopsFull) {
  struct Case {
    int32_t done;
    uint32_t duration;
    uint32_t elapsed;
    int32_t steps;
  };
  // Two done cycles alone give 9 steps, and a whole elapsed cycle on top stops at 22. A negative
  // count or a duration of 0 gives an empty bar.
  for (const Case& c : {Case{2, 600'000, 0, 9}, Case{2, 600'000, 600'000, 22},
                        Case{-9, 600'000, 0, 0}, Case{3, 0, 5'000, 0}}) {
    player_.JobStartTick = GetTickCount() - c.elapsed;
    player_.JobDoneCount = c.done;
    player_.JobDuration = c.duration;
    player_.FeatherMaking = 1;
    EXPECT_EQ(player_.JobBarSteps(true), c.steps) << c.done << " " << c.duration;
  }
}

// A job of guild state A runs its bar on the elapsed part only, capped full;
// a full bar at level 0 starts the next cycle.
TEST_F(OwnMarkers, AFullBarOfALevel0JobStartsAgain) {
  player_.GuildStateA = 2;
  player_.JobDuration = 1'000;
  clock_.Advance(5'000);
  EXPECT_EQ(Draw().back(), "fill 2 width 66");
  EXPECT_EQ(player_.JobStartTick, GetTickCount());
  // The first draw moved the start tick to now, so this one finds no elapsed time.
  EXPECT_EQ(Draw().size(), 1u) << "an empty bar: the frame alone";
}

TEST_F(OwnMarkers, AnOpenItemStallHidesEveryMarker) {
  player_.GuildStateA = 1;
  player_.GuildStateB = 2;
  player_.FeatherMaking = 1;
  player_.JobDuration = 600'000;
  player_.ItemStallOpen = 1;
  EXPECT_TRUE(Draw().empty());
  player_.ItemStallOpen = 0;
  EXPECT_EQ(Draw().size(), 3u) << "three frames, no fill yet";
}

}  // namespace
