// The special-skill cut-in: its steps, its end by frames or by time, the
// band and the sliding figure, and the cases that draw nothing.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_light.h"
#include "fixtures/sample_screens.h"
#include "hud/main_buttons.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// One recorded DrawRole call. X and Y come from the actor's own screen position, not from the
// coordinate arguments, so the cut-in has to place the actor before it asks for the drawing.
struct DrawnFigure {
  std::string Set;
  int32_t Picture;
  uint8_t FrameSet;
  int32_t X, Y;
};

// Takes the place of the real figure drawing and paints no pixels. Whatever reaches the frame
// buffer in these tests therefore comes from the band, and the figure is checked through Drawn.
class FigureRecorder : public TRoleDrawer {
 public:
  std::vector<DrawnFigure> Drawn;
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t&, uint8_t&,
                THuman& actor, uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t,
                int32_t) override {
    // The set name is copied because a string_view need not outlive the call.
    Drawn.push_back({std::string(set), picture, frameSet, actor.ScreenX, actor.ScreenY});
    return false;
  }
};

// The fighter carries the local player's id, and the player's body type 3 and look 2 lead to the
// picture number expected below. The drawer, the player and the window callback are reached
// through globals that point into this object, so TearDown has to clear them before the members
// go.
class CutInTest : public PicDbTest {
 protected:
  static constexpr uint32_t kMe = 77;

  void SetUp() override {
    PicDbTest::SetUp();
    SetRoleDrawer(&drawer_);
    player_.Id = kMe;
    player_.BodyType = 3;
    player_.LookVariant = 2;
    LocalPlayer = &player_;
    MemoryMode = FullMemory;
    GameUiLinks().ShowHotKeyBar = [this] { ++windowsShown_; };
    fighter_.CharId = kMe;
    fighter_.Kind = 1;
    fighter_.FSide = 1;
    fighter_.FCutInActive = 1;
    // The sample installation's band.
    fixtures::WriteSampleScreenPictures(dir_.Path());
    // The pictures were written after the base SetUp, so the cached directory listing is dropped
    // before the band is looked up by name.
    platform::ForgetDirectoryCache();
    fighter_.FSpecEffectBg = PicDB->IndexOfName("SpecEffectBg");
    // A negative index means the band was not found. A fatal failure here also keeps the test body
    // from running.
    ASSERT_GE(fighter_.FSpecEffectBg, 0);
  }
  void TearDown() override {
    GameUiLinks() = {};
    SetRoleDrawer(nullptr);
    LocalPlayer = nullptr;
    MemoryMode = FullMemory;
    PicDbTest::TearDown();
  }
  // A backdrop light as the skill starts it: its frames, interval and side.
  void Light(const char* name, int32_t interval, uint8_t frames, uint8_t side = 1) {
    light_.FName = name;
    light_.FFrameTime = interval;
    light_.FLastFrame = frames;
    light_.FSide = side;
  }
  // Moves the clock first and draws afterwards. A plain Frame() thus starts the cut-in at the
  // current tick, and later calls count from there.
  void Frame(uint32_t advanceMs = 0) {
    clock_.Advance(advanceMs);
    fighter_.DrawCutIn(light_);
  }

  FigureRecorder drawer_;
  TPlayer player_;
  TFightHum fighter_{5};
  Pv_TLight light_;
  int windowsShown_ = 0;
};

TEST_F(CutInTest, ABandLightEndsOnTheFrameAfterItsFramesAreCountedOut) {
  Light("S60000", 100, 8);
  Frame();
  EXPECT_EQ(fighter_.FCutInStep, 0);
  // 900 ms at 100 ms a step is step 9, already past the last frame 8, yet this draw leaves the
  // cut-in active.
  Frame(900);
  EXPECT_EQ(fighter_.FCutInStep, 9);
  EXPECT_EQ(fighter_.FCutInActive, 1);
  EXPECT_EQ(windowsShown_, 0);
  // 930 ms is still step 9, so it is the next draw that ends the cut-in, not another step.
  Frame(30);
  EXPECT_EQ(fighter_.FCutInActive, 0);
  EXPECT_EQ(fighter_.FCutInStep, 0);
  EXPECT_EQ(fighter_.FCutInPrevStep, 0);
  EXPECT_EQ(windowsShown_, 1) << "the game windows come back";
  drawer_.Drawn.clear();
  Frame(100);
  EXPECT_TRUE(drawer_.Drawn.empty());
}

TEST_F(CutInTest, TheFigureSlidesInAndStops) {
  struct Case {
    const char* name;
    const char* light;
    uint8_t side;
    uint32_t ms;
    int32_t x, y;
    uint8_t frameSet;
  };
  // Started at the screen's edge (850 from the right, -50 from the left),
  // 90 px a step for three steps, or 40 px a step for ten.
  const std::vector<Case> cases = {
      {"band, step 2", "S60000", 1, 200, 850 - 180, 196, 0},
      {"band, stops after step 3", "S60000", 1, 700, 850 - 270, 196, 0},
      {"band from the left", "S60000", 2, 500, -50 + 270, 196, 1},
      {"figure light, step 4", "S60001", 1, 400, 850 - 160, 600, 2},
      {"figure light, stops after step 10", "S60001", 1, 1000, 850 - 400, 600, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fighter is shared by the cases, so its start and steps go back to zero and the next
    // Frame() begins a new slide.
    fighter_.FCutInActive = 1;
    fighter_.FCutInStart = 0;
    fighter_.FCutInStep = fighter_.FCutInPrevStep = 0;
    // A last frame of 30 lies well above the highest step reached here, 10, so no case ends while
    // it is being measured.
    Light(c.light, 100, 30, c.side);
    Frame();
    // Drops what the starting frame drew, which leaves exactly one figure to check.
    drawer_.Drawn.clear();
    Frame(c.ms);
    ASSERT_EQ(drawer_.Drawn.size(), 1u);
    EXPECT_EQ(drawer_.Drawn[0].Picture, 4710 + 2) << "body type 3's picture by the face";
    EXPECT_EQ(drawer_.Drawn[0].X, c.x);
    EXPECT_EQ(drawer_.Drawn[0].Y, c.y);
    EXPECT_EQ(drawer_.Drawn[0].FrameSet, c.frameSet);
  }
}

TEST_F(CutInTest, TheBandRepeatsEveryFortySteps) {
  // With 10 ms a step and 200 frames, the 44 steps below stay far from the end.
  Light("S60000", 10, 200);
  Frame();
  Frame(30);
  const std::vector<uint16_t> at3(FrameBuffer, FrameBuffer + size_t(800) * 200);
  // Cleared so that a match at step 43 must come from drawing the band again, not from pixels left
  // over from step 3.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  Frame(400);  // step 43
  EXPECT_EQ(fighter_.FCutInStep, 43);
  EXPECT_TRUE(std::equal(at3.begin(), at3.end(), FrameBuffer));
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  // One step past the repeat has to differ, which proves that the band moves at all. The golden
  // picture holds this step 44.
  Frame(10);  // step 44
  EXPECT_FALSE(std::equal(at3.begin(), at3.end(), FrameBuffer));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/battle/golden/cut_in_band.png",
                            std::vector<uint16_t>(FrameBuffer, FrameBuffer + 800 * 200), 800, 200),
      "");
}

// Nothing is drawn and the steps stand still; the figure light still ends
// after a second, the band light waits for the field's reset.
TEST_F(CutInTest, CasesThatDrawNothingStillEndByTime) {
  struct Case {
    const char* name;
    uint8_t memory;
    uint8_t kind;
    int32_t interval;
  };
  const std::vector<Case> cases = {
      {"short memory", ShortMemory, 1, 100},
      {"not a player character", FullMemory, 4, 100},
      {"a light without a frame interval", FullMemory, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryMode = c.memory;
    fighter_.Kind = c.kind;
    for (const char* name : {"S60001", "S60000"}) {
      SCOPED_TRACE(name);
      fighter_.FCutInActive = 1;
      fighter_.FCutInStart = 0;
      fighter_.FCutInStep = fighter_.FCutInPrevStep = 0;
      // With 100 ms a step, 1000 ms would be step 10, far past frame 3. The step staying 0 shows
      // that time alone can end these cases.
      Light(name, c.interval, 3);
      std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
      drawer_.Drawn.clear();
      Frame();
      Frame(1000);
      EXPECT_EQ(fighter_.FCutInActive, 1) << "a second is not more than a second";
      Frame(1);
      EXPECT_EQ(fighter_.FCutInStep, 0);
      EXPECT_TRUE(drawer_.Drawn.empty());
      EXPECT_EQ(CountDrawn(), 0);
      EXPECT_EQ(fighter_.FCutInActive, std::string(name) == "S60001" ? 0 : 1);
    }
  }
}

// The tick count wraps during a cut-in: the steps keep counting.
TEST_F(CutInTest, StepsCountAcrossTheTickCountsWrap) {
  // 0x100 ms before the 32-bit tick count returns to zero. Elapsed time must come from unsigned
  // subtraction, which gives 556 ms here and so step 5.
  clock_.SetTicks(0xFFFFFF00u);
  Light("S60001", 100, 3);
  Frame();
  Frame(0x100 + 300);  // 556 ms later, past the wrap
  EXPECT_EQ(fighter_.FCutInStep, 5);
  // Step 5 is past the last frame 3, but this light ends by time, and 556 ms is not yet over a
  // second.
  EXPECT_EQ(fighter_.FCutInActive, 1);
  // 556 + 500 = 1056 ms, more than a second.
  Frame(500);
  EXPECT_EQ(fighter_.FCutInActive, 0);
}

}  // namespace
