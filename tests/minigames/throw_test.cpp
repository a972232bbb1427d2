// The throw game: the two sides' set-up, the player's press, charge, throw
// and walk, hits and lives, the ball limit and the reported result.
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "minigames/throw/throw_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using ThrowGame = Pv_TThrowGame;

// Plays the throw game by hand: the fixture starts a match from a server message, Play presses
// Start, and the tests then move the clock with Step and let Update carry out what has come due.
// Presses only change the own fighter's state; walking, charging, throwing, hits and the end are
// worked out in Update. Lives, frames and balls are often set directly to reach a rule without
// playing up to it.
class ThrowTest : public MiniGameTest {
 protected:
  ThrowTest() {
    me_.CharId = 77;
    EXPECT_TRUE(Receive(B({57, 1, 1, 0x0B, 0x2B, 0, 1})));  // foes 11019, stage 1
    game_ = frame_.Game<ThrowGame>(1);
  }
  // There is no countdown here: one click and one Update start the match. Some tests call this
  // again on a running game to drop what was sent before.
  void Play() {
    start_.StartClick(1);
    game_->Update();
    net_.ClearSent();
  }
  THuman& Fig() { return *game_->Mine().Figure; }
  // A flying side-1 ball lying on a figure.
  void BallOn(ThrowGame::TBall& b, const THuman& h, uint8_t side) {
    b.State = ThrowGame::kFlying;
    b.Side = side;
    b.X = h.ScreenX;
    b.Y = h.ScreenY;
    // Side 1 throws to the left and side 2 to the right, so the target lies 50 px further on and
    // the ball has not yet arrived.
    b.TargetX = side == 1 ? h.ScreenX - 50 : h.ScreenX + 50;
    b.TargetY = h.ScreenY;
    // With both ticks at the present moment the ball does not move before it is tested for a hit.
    b.XTick = b.YTick = double(GetTickCount());
    // Set by hand because the ball does not come from ThrowBall; a hit takes it back to 0.
    game_->InFlight = 1;
  }

  ThrowGame* game_ = nullptr;
};

TEST_F(ThrowTest, SidesStandInTheirZonesWithThreeLives) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(game_->Playing, 1);
  EXPECT_EQ(game_->OwnCount, 4);
  EXPECT_EQ(game_->FoeCount, 4);
  EXPECT_EQ(game_->Me, 1) << "the first figure carrying the player's id";
  EXPECT_EQ(game_->NpcId, 11019);
  EXPECT_EQ(explain_.GameType, 1);
  // Both sides start on the same rows and spread away from each other: fighter 4 stands at 675 on
  // the own side and at 125 on the other, both on row 525.
  for (int32_t j = 1; j <= 4; ++j) {
    const THuman& own = *game_->Own[size_t(j)].Figure;
    const THuman& foe = *game_->Foes[size_t(j)].Figure;
    EXPECT_EQ(own.ScreenX, 600 + 25 * (j - 1));
    EXPECT_EQ(own.ScreenY, 450 + 25 * (j - 1));
    EXPECT_EQ(foe.ScreenX, 200 - 25 * (j - 1));
    EXPECT_EQ(foe.DestY, 450 + 25 * (j - 1));
    EXPECT_EQ(own.FrameSet, 16);
    EXPECT_EQ(foe.FrameSet, 17);
    EXPECT_EQ(game_->Own[size_t(j)].Lives, 3);
  }
}

TEST_F(ThrowTest, NothingMovesBeforeStart) {
  game_->MouseDown(0, 0, Fig().ScreenX, Fig().ScreenY - 5);
  // Released with frame 3 is what lets a ball go during play, and two seconds would give the
  // computer throwers time to act. None of it may count before Start.
  game_->Released = 1;
  Fig().FrameIndex = 3;
  Step(2000);
  game_->Update();
  EXPECT_EQ(game_->InFlight, 0);
  EXPECT_EQ(game_->MusicOn, 0);
}

TEST_F(ThrowTest, PressesChargeWalkOrDoNothing) {
  Play();
  const int32_t fx = Fig().ScreenX, fy = Fig().ScreenY;
  struct Case {
    uint8_t Button;
    int32_t X, Y;
    uint8_t State;
  };
  // The walking zone is 500 to 800 by 430 to 550, edges included. The press at fx + 21 just misses
  // the figure but lies in the zone, so it asks for a walk instead of a charge.
  const Case cases[] = {
      {0, fx, fy - 5, ThrowGame::kCharging}, {0, fx + 21, fy - 5, ThrowGame::kWalkAsked},
      {0, 500, 430, ThrowGame::kWalkAsked},  {0, 800, 550, ThrowGame::kWalkAsked},
      {0, 499, 430, ThrowGame::kIdle},       {0, 300, 500, ThrowGame::kIdle},
      {1, fx, fy - 5, ThrowGame::kIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    // Put back for each case, since a press during a charge is ignored.
    game_->Mine().State = ThrowGame::kIdle;
    game_->Held = 0;
    game_->MouseDown(c.Button, 0, c.X, c.Y);
    EXPECT_EQ(game_->Mine().State, c.State);
    // The left button counts as held even where the press starts nothing.
    EXPECT_EQ(game_->Held, c.Button == 0 ? 1 : 0);
  }
  // A second press while charging changes nothing.
  game_->Mine().State = ThrowGame::kCharging;
  const int32_t before = game_->TargetX;
  game_->MouseDown(0, 0, 650, 500);
  EXPECT_EQ(game_->Mine().State, ThrowGame::kCharging);
  EXPECT_EQ(game_->TargetX, before);
}

TEST_F(ThrowTest, ChargeRisesSlowThenFastToFifteenAndTheReleaseThrows) {
  Play();
  game_->MouseDown(0, 0, Fig().ScreenX, Fig().ScreenY - 5);
  std::vector<int32_t> powers;
  // Up to 8 a point takes 60 ms, so these eight steps give 8. The ninth still needs the full 60,
  // shown below by 59 and then 1.
  for (int i = 0; i < 8; ++i) {
    Step(60);
    game_->Update();
  }
  powers.push_back(game_->Power);
  Step(59);
  game_->Update();
  powers.push_back(game_->Power);
  Step(1);
  game_->Update();
  powers.push_back(game_->Power);
  // Above 8 a point takes 30 ms. Ten steps would lead from 9 to 19, but the power stops at 15.
  for (int i = 0; i < 10; ++i) {
    Step(30);
    game_->Update();
  }
  powers.push_back(game_->Power);
  EXPECT_EQ(powers, (std::vector<int32_t>{8, 8, 9, 15}));
  EXPECT_EQ(Fig().FrameSet, 34);
  EXPECT_EQ(Fig().FrameLoop, 0) << "held at the wind-up frame";

  game_->MouseUp(0, 0, 0, 0);
  game_->Update();
  EXPECT_EQ(game_->InFlight, 0) << "the ball leaves on the release frame";
  // Frame 3 is the release frame; it is set here because the clock alone is not relied on to reach
  // it.
  Fig().FrameIndex = 3;
  // Read before the Update that throws, so the target is compared with the place the throw was
  // made from.
  const int32_t fx = Fig().ScreenX, fy = Fig().ScreenY;
  game_->Update();
  ASSERT_EQ(game_->InFlight, 1);
  const ThrowGame::TBall& b = game_->Balls[1];
  EXPECT_EQ(b.Side, 1);
  // With power 15 the target is 860 px to the left. Each point adds 40 px, and the row stays the
  // same.
  EXPECT_EQ(b.TargetX, fx - 30 - 250 - 15 * 40 + 20);
  EXPECT_EQ(b.TargetY, fy);
  EXPECT_EQ(game_->Mine().State, ThrowGame::kIdle);
  EXPECT_EQ(game_->Recoil, 1);
  EXPECT_EQ(game_->Power, 0);
}

TEST_F(ThrowTest, AWalkHeldToTheEndBecomesAChargeAndAReleasedOneStops) {
  for (bool hold : {true, false}) {
    SCOPED_TRACE(hold);
    Play();
    // The first round ends elsewhere and in another state, so the second needs the figure idle and
    // back at its start.
    game_->Mine().State = ThrowGame::kIdle;
    Fig().ScreenX = 600, Fig().ScreenY = 450;
    game_->MouseDown(0, 0, 660, 450);
    // The press only asks for the walk; this Update begins it.
    game_->Update();
    ASSERT_EQ(game_->Mine().State, ThrowGame::kOwnWalk);
    // Letting go early does not cut the walk short. The figure still reaches 660, and only what
    // follows there differs.
    if (!hold) game_->MouseUp(0, 0, 660, 450);
    Step(100);
    game_->Update();
    EXPECT_EQ(Fig().ScreenX, 630) << "0.3 px/ms";
    EXPECT_EQ(Fig().FrameSet, 65);
    // 200 ms would cover 60 px but only 30 are left, so the walk must stop at its goal and not run
    // on to 690.
    Step(200);
    game_->Update();
    EXPECT_EQ(Fig().ScreenX, 660);
    EXPECT_EQ(game_->Mine().State, hold ? ThrowGame::kCharging : ThrowGame::kIdle);
    // Lets go of the button, so that the next round does not begin with it held.
    game_->MouseUp(0, 0, 0, 0);
  }
}

TEST_F(ThrowTest, HitsTakeLivesAndAnOutFigureCannotBeHit) {
  Play();
  ThrowGame::TFighter& foe = game_->Foes[2];
  for (uint8_t lives : {2, 1, 0}) {
    // A figure in the hit state cannot be hit again, so it is made idle to take the next ball.
    foe.State = ThrowGame::kIdle;
    BallOn(game_->Balls[5], *foe.Figure, 1);
    game_->Update();
    EXPECT_EQ(foe.Lives, lives);
    EXPECT_EQ(game_->Balls[5].State, ThrowGame::kHitFlash);
    EXPECT_EQ(game_->InFlight, 0);
  }
  EXPECT_EQ(foe.Figure->FrameSet, 27);
  // The figure is out, so the ball passes over it and stays in flight.
  BallOn(game_->Balls[5], *foe.Figure, 1);
  game_->Update();
  EXPECT_EQ(foe.Lives, 0);
  EXPECT_EQ(game_->Balls[5].State, ThrowGame::kFlying);
  // A figure already hit is not hit again.
  ThrowGame::TFighter& other = game_->Foes[3];
  other.State = ThrowGame::kHit;
  // A fresh tick keeps the figure from standing up within the Update that tests it.
  other.HitTick = double(GetTickCount());
  BallOn(game_->Balls[6], *other.Figure, 1);
  game_->Update();
  EXPECT_EQ(other.Lives, 3);
}

TEST_F(ThrowTest, AHitComputerThrowerStandsUpAfterOneSecond) {
  Play();
  ThrowGame::TFighter& foe = game_->Foes[1];
  foe.State = ThrowGame::kHit;
  foe.Figure->FrameSet = 31;
  foe.HitTick = double(GetTickCount());
  Step(999);
  game_->Update();
  EXPECT_EQ(foe.State, ThrowGame::kHit);
  Step(1);
  game_->Update();
  EXPECT_EQ(foe.State, ThrowGame::kIdle);
  EXPECT_EQ(foe.Figure->FrameSet, 17);
  // The drawn part is 0 here, so only the fixed 500 ms remains.
  EXPECT_EQ(foe.IdleInterval, 500) << "Random(500) + 500";
}

TEST_F(ThrowTest, BallHitBoxEdges) {
  ThrowGame::TBall b;
  b.Side = 1;
  // The ball is still 50 px from its target, so the first checks depend on the figure's distance
  // from the ball and from the target row.
  b.TargetX = 100, b.TargetY = 500, b.X = 150, b.Y = 480;
  EXPECT_TRUE(game_->BallHitsFigure(b, 150, 500));
  // Both limits are inclusive: 20 px beside the ball and 15 rows below the target row.
  EXPECT_TRUE(game_->BallHitsFigure(b, 170, 515));
  EXPECT_FALSE(game_->BallHitsFigure(b, 150, 516)) << "beyond the target row";
  EXPECT_FALSE(game_->BallHitsFigure(b, 171, 500)) << "the ball beside the figure";
  b.X = 80;
  EXPECT_TRUE(game_->BallHitsFigure(b, 80, 500));
  // The ball is only 1 px away here, so it is the target that decides: a figure at 79 lies 21 px
  // past 100, and 20 is the most allowed.
  EXPECT_FALSE(game_->BallHitsFigure(b, 79, 500)) << "short of the target";
  b.Side = 2, b.X = 50;
  EXPECT_TRUE(game_->BallHitsFigure(b, 30, 500));
  // For side 2 the ball at 50 reaches back 20 px, to 30.
  EXPECT_FALSE(game_->BallHitsFigure(b, 29, 500));
}

TEST_F(ThrowTest, TheFiftyFirstBallReusesTheOldestSlotAndTheFiftySecondIsRefused) {
  Play();
  // The limit is tested before the count goes up: 50 in flight still lets one more out, and 51
  // does not.
  game_->InFlight = 50;
  game_->NextBall = 0;
  game_->ThrowBall(1, 1, 0);
  EXPECT_EQ(game_->InFlight, 51);
  EXPECT_EQ(game_->NextBall, 1);
  EXPECT_EQ(game_->Balls[1].State, ThrowGame::kFlying);
  game_->ThrowBall(1, 1, 0);
  EXPECT_EQ(game_->InFlight, 51);
  // A refused throw must not use up a slot either.
  EXPECT_EQ(game_->NextBall, 1);
}

TEST_F(ThrowTest, TheResultGoesOutThreeSecondsAfterTheEndAndAgainEveryThree) {
  for (uint8_t win : {1, 0}) {
    SCOPED_TRACE(int(win));
    Play();
    // The second round uses the same game, so the end of the first has to be undone.
    game_->Playing = 1;
    game_->EndTick = 0;
    for (int32_t j = 1; j <= 4; ++j) {
      game_->Foes[size_t(j)].Lives = win ? 0 : 3;
      // For the loss only the own figure goes out; the three others keep their lives and the match
      // ends all the same.
      game_->Own[size_t(j)].Lives = win ? 3 : (j == 1 ? 0 : 3);
    }
    game_->Update();
    ASSERT_EQ(game_->Playing, 0);
    game_->ThrowBall(2, 1, 0);
    EXPECT_EQ(game_->InFlight, 0) << "no throw after the end";
    // The three seconds run straight from the end here: 2999 ms send nothing and the next
    // millisecond sends the result.
    Step(2999);
    game_->Update();
    EXPECT_TRUE(Sent().empty());
    Step(1);
    game_->Update();
    EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, win})});
    Step(3000);
    game_->Update();
    EXPECT_EQ(Sent().size(), 2u);
  }
}

// In a team the own side is the player and the members, shown with their
// looks and run by nobody; the opponents match its size, and beating them
// wins although the win test counts four.
TEST_F(ThrowTest, ATeamPlaysWithItsMembersAgainstAsManyOpponents) {
  frame_.EndGame();
  PlayersArray[7] = std::make_unique<TPlayers>(0);
  // Frees the seats when the test leaves early through a failed ASSERT as well.
  struct Unseat {
    ~Unseat() { FreePlayersArray(); }
  } unseat;
  PlayersArray[7]->CharId = 501;
  PlayersArray[7]->BodyPicture = 321;
  me_.TeamLeaderId = me_.CharId;
  // The size does not count the player, so two members make an own side of three.
  me_.TeamSize = 2;
  me_.TeamMembers[1].CharId = 501;
  // No seat in PlayersArray carries this id, yet the member must still get a figure.
  me_.TeamMembers[2].CharId = 502;  // not in view
  ASSERT_TRUE(Receive(B({57, 1, 1, 0x0B, 0x2B, 0, 1})));
  game_ = frame_.Game<ThrowGame>(1);
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(game_->OwnCount, 3);
  EXPECT_EQ(game_->FoeCount, 3);
  EXPECT_EQ(game_->Companions, 0);
  EXPECT_EQ(game_->Me, 1);
  EXPECT_EQ(game_->Own[2].Figure->CharId, 501u);
  EXPECT_EQ(game_->Own[2].Figure->BodyPicture, 321);
  ASSERT_TRUE(game_->Own[3].Figure) << "a member out of view still stands";
  // The unused fourth places start with no lives. That is how a win test over four places is met
  // once the three real opponents are down.
  EXPECT_EQ(game_->Own[4].Lives, 0);
  EXPECT_EQ(game_->Foes[4].Lives, 0);
  Play();
  for (int32_t j = 1; j <= 3; ++j)
    game_->Foes[size_t(j)].Lives = 0;
  game_->Update();
  EXPECT_EQ(game_->Playing, 0);
  EXPECT_EQ(game_->Result, 1);
  me_.TeamLeaderId = 0;
  me_.TeamSize = 0;
}

TEST_F(ThrowTest, WithoutTheLocalPlayerTheGameGivesUpAtOnce) {
  frame_.EndGame();
  net_.ClearSent();
  LocalPlayer = nullptr;
  ThrowGame game;
  // Init itself sends the lost result, with neither an Update nor the three second wait.
  game.Init(11019, 0, 1);
  EXPECT_EQ(game.Playing, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 0})});
}

TEST_F(ThrowTest, StepTowardsFollowsTheLongerAxis) {
  int32_t x = 0, y = 0;
  double xt = double(GetTickCount()), yt = xt;
  Step(100);
  // 100 ms at 0.5 px is 50 px along x, the longer axis. y follows in proportion, 20 / 100 of that,
  // which is 10; true comes back only on arrival.
  EXPECT_FALSE(ThrowGame::StepTowards(x, y, 100, 20, 100, 20, 0.5, xt, yt));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 10);
  Step(100);
  EXPECT_TRUE(ThrowGame::StepTowards(x, y, 100, 20, 100, 20, 0.5, xt, yt));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 20);
}

}  // namespace
}  // namespace minitest
