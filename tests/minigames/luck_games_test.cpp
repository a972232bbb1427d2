// The timed score games: the shared countdown and result repeat, the lucky
// game's catches and dropper, the pumpkin game's arrow, bomb and ghosts, and
// the second claw machine's scoring and buttons.
#include <memory>
#include <string>
#include <vector>

#include "actors/human.h"
#include "gui/input/input_device.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw2/catch_doll2_form.h"
#include "minigames/claw2/catch_doll2_game.h"
#include "minigames/claw2/doll_manage2.h"
#include "minigames/frame/score_round.h"
#include "minigames/lucky/luckey_game.h"
#include "minigames/lucky/obj_manage.h"
#include "minigames/pumpkin/ghost_manage.h"
#include "minigames/pumpkin/pumpkin_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

class LuckGamesTest : public MiniGameTest {
 protected:
  LuckGamesTest() { InputDevice = &input_; }
  ~LuckGamesTest() override {
    frame_.EndGame();
    InputDevice = nullptr;
  }
  // Starts the type with the rules page closed, as after Start.
  void StartType(uint8_t type, uint16_t param = 0) {
    ASSERT_TRUE(Receive(B({57, 1, type, param & 0xFF, param >> 8, 0})));
    start_.Visible = false;
    frame_.Running()->PageStart();
  }
  // Frames of 30 ms until the round plays.
  void ToPlay(const TScoreRound& round) {
    for (int i = 0; i < 300 && round.State != TScoreRound::kPlaying; ++i) {
      Step(30);
      frame_.UpdateGame();
    }
    ASSERT_EQ(round.State, TScoreRound::kPlaying);
  }
  size_t Results() const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s.size() == 3 && s[0] == 57 && s[1] == 1;
    return n;
  }
  TFq_HInputDevice input_;
};

TEST_F(LuckGamesTest, TheCountdownStepsASecondApartAndTheResultRepeatsEvery3000Ms) {
  TScoreRound round(2, 3);
  const auto at = [&](uint32_t ms) {
    Step(ms);
    round.CountdownStep();
    return round.Countdown;
  };
  EXPECT_EQ(at(999), 3);
  EXPECT_EQ(at(1), 2);
  EXPECT_EQ(at(1000), 1);
  EXPECT_EQ(at(1000), 0);  // "Go"
  EXPECT_EQ(round.State, TScoreRound::kCountdown);
  EXPECT_EQ(at(1000), -1);
  EXPECT_EQ(round.State, TScoreRound::kCountdown) << "one more frame before play";
  at(30);
  EXPECT_EQ(round.State, TScoreRound::kPlaying);
  round.End();
  // Due at 3000 ms after the end, then at most once per 3000 ms.
  std::vector<bool> due;
  for (uint32_t ms : {2999u, 1u, 30u, 2969u, 1u, 30u})
    Step(ms), due.push_back(round.ReportDue());
  EXPECT_EQ(due, (std::vector<bool>{false, true, false, false, true, false}));
}

TEST_F(LuckGamesTest, TheLuckyDropperTakesItsLookFromTheParameter) {
  struct Case {
    uint16_t Param;
    uint32_t CharId;
    uint16_t Body;
  };
  for (const Case& c : {Case{12000, 12000, 206}, Case{17043, 17043, 23}, Case{1, 12000, 483}}) {
    THuman h(-1);
    TLuckey::SetDropperLook(h, c.Param);
    EXPECT_EQ(h.CharId, c.CharId) << c.Param;
    EXPECT_EQ(h.BodyPicture, c.Body) << c.Param;
    EXPECT_EQ(h.FrameSet, 5);
  }
}

TEST_F(LuckGamesTest, TheLuckyPlayerFollowsTheMouseAndCatches) {
  StartType(13, 12000);
  TLuckey& g = *frame_.Game<TLuckey>(13);
  rng_.Set({14});  // no drops
  input_.MouseX = 400;
  ToPlay(g.Round);
  // Within 10 pixels at once, farther 10 a frame.
  input_.MouseX = 391;
  frame_.UpdateGame();
  EXPECT_EQ(g.PlayerSpot.X, 391);
  EXPECT_EQ(g.Player->FrameSet, 12);
  input_.MouseX = 300;
  frame_.UpdateGame();
  EXPECT_EQ(g.PlayerSpot.X, 381);
  EXPECT_EQ(g.Player->FrameSet, 2);
  // A good object over the spot scores; two bad ones take the lives down
  // to 0, not below, and end the game at once.
  lucky::TobjManage& o = *g.Objects;
  o.Spawn(g.PlayerSpot.X, 560, lucky::TobjManage::kGood, -1, 1, 0);
  o.CatchTest(g.PlayerSpot.X, g.PlayerSpot.Y);
  EXPECT_EQ(g.Score, 1);
  g.Lives = 1;
  o.Spawn(g.PlayerSpot.X, 560, lucky::TobjManage::kBad, -1, 1, 0);
  o.Spawn(g.PlayerSpot.X, 560, lucky::TobjManage::kBad, -1, 1, 0);
  input_.MouseX = g.PlayerSpot.X;
  frame_.UpdateGame();
  EXPECT_EQ(g.Lives, 0);
  EXPECT_EQ(g.Player->FrameSet, 27);
  EXPECT_EQ(g.Round.State, TScoreRound::kEnded);
  EXPECT_STREQ(g.Verdict(), "Game Over");
  EXPECT_EQ(g.Outcome(), 0);
  // A full pool drops nothing more.
  for (int32_t i = 0; i < 60; ++i)
    o.Spawn(100, 200, lucky::TobjManage::kGood, -1, 1, 10);
  EXPECT_EQ(o.ActiveCount(), lucky::TobjManage::kSlots);
}

TEST_F(LuckGamesTest, TheLuckyResultGoesOutThreeSecondsAfterTheEndAndThenEvery3000Ms) {
  StartType(13);
  TLuckey& g = *frame_.Game<TLuckey>(13);
  rng_.Set({14});
  ToPlay(g.Round);
  g.Score = 30;
  g.Round.Time = 0;
  frame_.UpdateGame();
  ASSERT_EQ(g.Round.State, TScoreRound::kEnded);
  EXPECT_STREQ(g.Verdict(), "You Win");
  net_.ClearSent();
  for (int i = 0; i < 300; ++i) {  // 9 s of frames
    Step(30);
    frame_.UpdateGame();
    frame_.DrawGame();
  }
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({57, 1, 1}), B({57, 1, 1}), B({57, 1, 1})}));
}

TEST_F(LuckGamesTest, ThePumpkinArrowSweepsAndTheBombFliesOnce) {
  StartType(17);
  TPumpkin& g = *frame_.Game<TPumpkin>(17);
  ToPlay(g.Round);
  AimAngle = 0;
  AimSweep = 0;
  g.Aim();
  EXPECT_EQ(g.AimX, 400);
  EXPECT_EQ(g.AimY, 359) << "straight down";
  EXPECT_EQ(g.SideX[0], 419);  // 400 + 40 sin 0.5
  EXPECT_EQ(g.SideY[1], 344);  // 309 + 40 cos 0.5
  AimAngle = 1.59;
  g.Aim();
  EXPECT_EQ(AimSweep, 1) << "past 1.6 the sweep turns";
  pumpkin::TBomb& b = g.Objects->Bomb();
  // A steep shot to the right goes down 15 a step, its x on the slope.
  g.AimX = 410, g.AimY = 359;
  g.MouseDown(0, 0, 5, 5);
  ASSERT_EQ(b.Active, 1);
  EXPECT_DOUBLE_EQ(g.Slope, 0.2);
  b.PosX = 410, b.PosY = 359;
  g.MouseDown(0, 0, 5, 5);  // a press while it flies does nothing
  g.MoveBomb();
  EXPECT_EQ(b.PosY, 374);
  EXPECT_EQ(b.PosX, 413);  // 410 + round(15 x 0.2)
  // Out of the field it comes back to the arrow.
  b.PosX = 805;
  g.MoveBomb();
  EXPECT_EQ(b.Active, 0);
  EXPECT_EQ(b.PosX, 410);
  // A shot above y 310 keeps its height.
  g.Fire(300, 309);
  b.Active = 1;
  b.PosX = 350, b.PosY = 309;
  g.MoveBomb();
  EXPECT_EQ(b.PosY, 309);
  EXPECT_EQ(b.PosX, 335);
}

TEST_F(LuckGamesTest, APumpkinGhostHomeWithItsPrizeCostsALifeAndStays) {
  StartType(17);
  TPumpkin& g = *frame_.Game<TPumpkin>(17);
  ToPlay(g.Round);
  pumpkin::TGhost& ghost = g.Objects->Ghost(3);
  EXPECT_EQ(ghost.PosX, 165);
  EXPECT_EQ(g.Objects->Ghost(6).PosX, 722);
  ghost.Active = 1;
  ghost.Returning = 1;
  ghost.PosY = 600;
  g.Objects->Bomb().Active = 1;
  g.Objects->Bomb().PosX = 2000;  // far away
  g.MoveGhosts();
  EXPECT_EQ(g.Lives, 2);
  EXPECT_EQ(ghost.Hit, 1);
  EXPECT_EQ(ghost.PosY, 600);
  g.MoveGhosts();
  EXPECT_EQ(g.Lives, 2) << "a stuck ghost costs nothing more";
  // A bomb falling onto a rising ghost knocks it down and scores once.
  pumpkin::TGhost& other = g.Objects->Ghost(4);
  other.Active = 1;
  other.PosX = 390;
  other.PosY = 400;
  pumpkin::TBomb& b = g.Objects->Bomb();
  g.Objects->BombW = g.Objects->BombH = 24;
  g.Fire(400, 450);  // straight down: x stays, y + 15 a step
  b.Active = 1;
  b.Hit = 0;
  b.PosX = 400;
  b.PosY = 400;
  g.MoveGhosts();
  EXPECT_EQ(b.PosY, 415);
  EXPECT_EQ(g.Score, 1);
  EXPECT_EQ(other.Hit, 1);
  EXPECT_EQ(b.Hit, 1);
  g.MoveGhosts();
  EXPECT_EQ(g.Score, 1) << "the spent bomb goes back to the arrow";
  EXPECT_EQ(b.Active, 0);
  // With no lives left the game ends at once and is lost.
  g.Score = 40;
  g.Lives = 0;
  frame_.UpdateGame();
  EXPECT_EQ(g.Round.State, TScoreRound::kEnded);
  EXPECT_STREQ(g.Verdict(), "You Lose");
}

TEST_F(LuckGamesTest, TheSecondClawScoresFirmTakesByKindAndWinsAt20) {
  TCatchDollForm2 form;
  CatchDollForm2 = &form;
  StartType(36);
  TSportCatchDoll2& g = *frame_.Game<TSportCatchDoll2>(36);
  EXPECT_EQ(DollManage2->Count(), 16);
  form.ButtonDown(2);
  EXPECT_EQ(Catcher->State, TCatcher::kIdle) << "no steering in the countdown";
  ToPlay(g.Round);
  form.ButtonDown(2);
  EXPECT_EQ(Catcher->State, TCatcher::kRight);
  form.ButtonUp(2);
  EXPECT_EQ(Catcher->State, TCatcher::kIdle);
  struct Case {
    int32_t Kind, GrabKind, Points;
  };
  for (const Case& c :
       {Case{1, 2, 10}, Case{2, 2, 5}, Case{3, 2, 2}, Case{4, 2, 1}, Case{1, 1, 0}}) {
    g.Score = 0;
    Catcher->Target = 15;
    Catcher->GrabKind = c.GrabKind;
    DollManage2->Doll(15)->DollKind = c.Kind;
    g.ScoreDoll();
    EXPECT_EQ(g.Score, c.Points) << c.Kind << "/" << c.GrabKind;
  }
  g.Score = 19;
  EXPECT_EQ(g.Outcome(), 0);
  g.Score = 20;
  EXPECT_EQ(g.Outcome(), 1);
  EXPECT_STREQ(g.Verdict(), "You Win");
  frame_.EndGame();
  EXPECT_EQ(Catcher, nullptr);
  EXPECT_EQ(DollManage2, nullptr);
  CatchDollForm2 = nullptr;
}

}  // namespace
}  // namespace minitest
