// The missile defence: the missiles' growth and arrival, the clicks, the
// launch pace, the walk and shake, the countdown and the result sent once.
#include <algorithm>
#include <string>
#include <vector>

#include "minigames/missile_defence/kboom_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

constexpr uint8_t kKBoom = 26;

// Runs the missile defence either from its countdown (Begin) or directly in play (Playing). Frame
// moves the clock 30 ms and calls Draw, which also advances the game: launches, the clock and the
// delayed result all happen there. MissileStep, WalkStep and ShakeOnce are called directly where a
// test needs one movement without the rest.
class KBoomTest : public MiniGameTest {
 protected:
  ~KBoomTest() override { frame_.EndGame(); }
  TSport_KBoom& Begin() {
    EXPECT_TRUE(Receive(B({57, 1, kKBoom, 0, 0, 0})));
    start_.Visible = false;
    frame_.Running()->PageStart();
    return *RunningKBoom();
  }
  // Past the countdown, as its last picture ends.
  TSport_KBoom& Playing() {
    TSport_KBoom& g = Begin();
    g.Countdown.Ended = true;
    // The time left is counted from PlayStart, so skipping the countdown has to stamp it as well.
    g.PlayStart = double(GetTickCount());
    return g;
  }
  void Frame(TSport_KBoom& g) {
    Step(30);
    g.Draw();
  }
  // Counts the packets with exactly this result, so a repeated report shows up as 2.
  size_t Results(uint8_t r) const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s == std::string{57, 1, char(r)};
    return n;
  }
};

TEST_F(KBoomTest, AMissileGrowsByItsStageAndTheFourthArrivalLosesOnce) {
  TSport_KBoom& g = Playing();
  rng_.Set({0});  // side 1
  // A launched missile's box is placed from the robot's position, so the robot is fixed first to
  // make the boxes below exact.
  g.Robot->ScreenX = 500;
  g.Robot->ScreenY = 490;
  g.Launch(0);
  const kboom::TMissile& m = g.Missiles[0];
  EXPECT_EQ(m.Box, (TRect{446, 338, 500, 390}));
  struct Case {
    uint8_t Stage;
    TRect Box;
  };
  // Stage 2: left -20, top -10, 62 x 64; stage 3: -25, -15, 72 x 74.
  for (const Case c : {Case{2, {426, 328, 488, 392}}, Case{3, {401, 313, 473, 387}},
                       Case{4, {371, 298, 459, 386}}}) {
    g.MissileStep();
    EXPECT_EQ(m.Stage, c.Stage);
    EXPECT_EQ(m.Box, c.Box) << int(c.Stage);
  }
  // Brings the missile from stage 4 to its last stage; only the step after that is the impact.
  for (int i = 4; i < TSport_KBoom::kStages; ++i)
    g.MissileStep();
  EXPECT_EQ(g.Impacts, 0);
  // Any value but 0 will do: ShakeFrame takes the frame of the impact, and 0 there means no shake.
  g.FrameCounter = 7;
  g.MissileStep();
  EXPECT_TRUE(m.Done);
  EXPECT_EQ(m.Stage, 0);
  EXPECT_EQ(g.Impacts, 1);
  EXPECT_EQ(g.ShakeFrame, 7);
  EXPECT_EQ(g.ImpactAt[1], (TPoint{m.Box.Left, m.Box.Top}));
  // Three more through: the fourth stamps the end and the game is lost.
  for (int32_t i = 1; i <= 3; ++i) {
    g.Launch(i);
    // One step more than the missile needs to arrive, so a finished missile is stepped too and
    // must not count again.
    for (int s = 0; s <= TSport_KBoom::kStages; ++s)
      g.MissileStep();
  }
  EXPECT_EQ(g.Impacts, 4);
  EXPECT_NE(g.EndAt, 0.0);
  Frame(g);
  EXPECT_TRUE(g.Over);
  const int32_t time = g.TimeLeft;
  // With the frame above this makes 99 frames, 2970 ms, just short of the 3000.
  for (int i = 0; i < 98; ++i)
    Frame(g);
  EXPECT_EQ(Results(0), 0u) << "the end text stays 3000 ms";
  EXPECT_EQ(g.TimeLeft, time) << "the clock froze";
  for (int i = 0; i < 40; ++i)
    Frame(g);
  EXPECT_EQ(Results(0), 1u) << "once, not every frame";
  g.Launch(5);
  for (int s = 0; s <= TSport_KBoom::kStages; ++s)
    g.MissileStep();
  EXPECT_EQ(g.Impacts, 4) << "impacts stop counting at four";
}

TEST_F(KBoomTest, AClickShootsEveryMissileUnderItAndHurtsTheRobotOnlyOverIt) {
  TSport_KBoom& g = Playing();
  rng_.Set({0, 1, 0});  // sides 1, 2, 1
  g.Launch(0);
  g.Launch(1);
  // Moves the robot so that the third missile starts away from the first two and outside the
  // click.
  g.Robot->ScreenX -= 200;
  g.Launch(2);
  g.Missiles[1].Box = g.Missiles[0].Box;  // two overlap
  const TRect a = g.Missiles[0].Box;
  g.Robot->MouseOver = 0;
  // Button 1 shoots as well as button 0, which is used below.
  g.MouseDown(1, 0, a.Left + 5, a.Top + 5);
  EXPECT_TRUE(g.Missiles[0].Done);
  EXPECT_TRUE(g.Missiles[1].Done);
  EXPECT_FALSE(g.Missiles[2].Done);
  EXPECT_EQ(g.Robot->Hp, 100) << "beside the robot's pixels";
  // Over the robot: 1 or 2 a click.
  g.Robot->MouseOver = 1;
  // The damage is the draw plus one: 0 takes 100 to 99, then 1 takes 99 to 97.
  rng_.Set({0, 1});
  g.MouseDown(0, 0, 500, 400);
  EXPECT_EQ(g.Robot->Hp, 99);
  EXPECT_TRUE(g.ClickFlashing);
  g.MouseDown(0, 0, 500, 400);
  EXPECT_EQ(g.Robot->Hp, 97);
  // With 1 HP left any click kills, whichever damage is drawn.
  g.Robot->Hp = 1;
  g.MouseDown(0, 0, 500, 400);
  EXPECT_TRUE(g.Robot->Dead);
  Frame(g);
  EXPECT_TRUE(g.Over);
  const int32_t next = g.NextMissile, frames = g.FrameCounter;
  // 99 frames after the click are 2970 ms, too early for the result; the five frames below pass
  // 3000.
  for (int i = 0; i < 98; ++i)
    Frame(g);
  EXPECT_EQ(g.NextMissile, next) << "nothing launches after the kill";
  EXPECT_EQ(g.FrameCounter, frames);
  EXPECT_EQ(Results(1), 0u);
  for (int i = 0; i < 5; ++i)
    Frame(g);
  EXPECT_EQ(Results(1), 1u) << "3000 ms after the killing click";
  // HP is given back so that a click which still counted would show.
  g.Robot->Hp = 50;
  g.MouseDown(0, 0, 500, 400);
  EXPECT_EQ(g.Robot->Hp, 50) << "nothing once over";
  g.Quit(0);
  EXPECT_EQ(Results(0), 0u);
}

TEST_F(KBoomTest, MissilesLaunchEveryThirtiethFrameThenEveryFifteenthAndRunOut) {
  TSport_KBoom& g = Playing();
  std::vector<int32_t> launchedAt;
  for (int i = 0; i < 60; ++i) {
    const int32_t before = g.NextMissile;
    Frame(g);
    if (g.NextMissile != before) launchedAt.push_back(g.FrameCounter);
  }
  EXPECT_EQ(launchedAt, (std::vector<int32_t>{30, 60}));
  // The last ten seconds.
  g.PlayStart -= 45000;
  launchedAt.clear();
  for (int i = 0; i < 30; ++i) {
    const int32_t before = g.NextMissile;
    Frame(g);
    if (g.NextMissile != before) launchedAt.push_back(g.FrameCounter);
  }
  EXPECT_EQ(launchedAt, (std::vector<int32_t>{75, 90}));
  g.NextMissile = TSport_KBoom::kMissiles;
  // The next frame is 90, when a missile would be due at either pace. Impacts is cleared too, so
  // that only the used-up supply can hold the launch back.
  g.FrameCounter = 89;
  g.Impacts = 0;
  Frame(g);
  EXPECT_EQ(g.NextMissile, TSport_KBoom::kMissiles) << "all 61 used";
}

TEST_F(KBoomTest, TheRobotWalksSixtyStepsOutAndBackAndAShakeCycleLeavesItInPlace) {
  TSport_KBoom& g = Playing();
  g.Direction = 1;
  const int32_t x0 = g.Robot->ScreenX;
  int32_t farthest = x0;
  // The walk takes 60 steps of 2 px each way, 120 in all, and Direction returns to 0 at its end;
  // 200 is only a limit.
  for (int i = 0; i < 200 && g.Direction != 0; ++i) {
    g.WalkStep();
    farthest = std::max(farthest, g.Robot->ScreenX);
  }
  EXPECT_EQ(farthest, x0 + 120);
  EXPECT_EQ(g.Robot->ScreenX, x0);
  EXPECT_FALSE(g.Returning);
  // An impact's shake: 49 steps, seven cycles, then still.
  const int32_t y0 = g.Robot->ScreenY;
  g.FrameCounter = 10;
  g.ShakeFrame = 10;
  g.ShakeOnce();
  EXPECT_EQ(g.ShakeX, 15);
  EXPECT_EQ(g.ShakeY, -15);
  // A shake moves the robot itself, so its offsets must cancel out over a cycle or the robot would
  // drift. It ends 49 frames after the impact, at 10 + 49 = 59.
  for (int i = 0; i < 60 && g.ShakeFrame != 0; ++i) {
    ++g.FrameCounter;
    g.ShakeOnce();
  }
  EXPECT_EQ(g.FrameCounter, 59);
  EXPECT_EQ(g.Robot->ScreenX, x0);
  EXPECT_EQ(g.Robot->ScreenY, y0);
  EXPECT_EQ(g.ShakeX, 0);
}

TEST_F(KBoomTest, TheCountdownShowsTenPicturesAndLeavingBeforeTheEndReportsAtOnce) {
  TSport_KBoom& g = Begin();
  // How long each counter shows, from 9 on.
  std::vector<int32_t> shown(11, 0);
  for (int32_t ms = 0; !g.Countdown.Ended && ms < 2000; ms += 10) {
    Step(10);
    g.Draw();
    // Each 10 ms slice goes to the counter shown after the Draw. The pictures for 6 and 1 stay 200
    // ms, the others 50.
    if (!g.Countdown.Ended) shown[size_t(g.Countdown.Counter)] += 10;
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 200, 50, 50, 50, 50, 200, 50, 50, 50, 0}));
  EXPECT_NE(g.PlayStart, 0.0);
  EXPECT_EQ(g.TimeLeft, 50);
  g.Quit(0);
  EXPECT_EQ(Results(0), 1u);
  // A second Quit adds no packet, as the result has already gone out.
  g.Quit(0);
  EXPECT_EQ(Results(0), 1u);
}

}  // namespace
}  // namespace minitest
