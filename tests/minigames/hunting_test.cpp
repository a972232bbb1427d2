// The hunting game: the animals' spawn, walk, charge and death, the shots,
// the shake, and the end with its result repeated no faster than every 3 s.
#include <string>
#include <vector>

#include "minigames/hunting/hunting_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using Hunt = TSport_Hunter;
using hunting::THunter_role;

// Drives the hunting game through the shared minigame fixture: a packet creates the game, Start
// begins the hunt, and the tests then call Update, MouseDown or MoveAnimal directly. Many tests
// write fields such as Arrived, Frames or TimeLeft by hand to reach a late state without playing
// up to it. Time has two measures here: Update counts Frames, while Step moves the clock, so a
// test that calls only Update leaves the clock still.
class HuntingTest : public MiniGameTest {
 protected:
  HuntingTest() {
    EXPECT_TRUE(Receive(B({57, 1, 4, 0, 0, 0})));
    game_ = frame_.Game<Hunt>(4);
  }
  // Clears what was sent up to the start, so that Results() holds only packets from the hunt
  // itself.
  void Start() {
    start_.StartClick(1);
    net_.ClearSent();
  }
  // Collects the three-byte packets that begin with 57, 1; their third byte is the result, 1 for a
  // win and 0 for a loss.
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }
  // Valid only while the slot is filled: a slot goes back to null once its dead animal is removed.
  // Numbering starts at 1.
  THunter_role& Animal(int32_t n) { return *game_->Animals[size_t(n)]; }

  Hunt* game_ = nullptr;
};

// The first animal is made inside Start, so the draws have to be scripted before it. They are used
// in the order kind, x, y offset, target x, target y offset.
TEST_F(HuntingTest, StartBringsTheFirstAnimalOfTheDrawnKind) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 4);
  EXPECT_EQ(explain_.GameType, 4);
  EXPECT_EQ(game_->Lives, 3);
  EXPECT_EQ(game_->TimeLeft, 30);
  EXPECT_EQ(game_->Made, 0) << "still until Start";
  // Kind entry 6 (17199), position (100, 300 + 50), target (200, 300 + 60).
  rng_.Set({6, 100, 50, 200, 60});
  Start();
  ASSERT_EQ(game_->Made, 1);
  const THunter_role& a = Animal(1);
  EXPECT_EQ(a.CharId, 17199u);
  EXPECT_EQ(a.Hp, 250);
  EXPECT_EQ(a.TargetId, 1);
  EXPECT_EQ(a.PosX, 100);
  EXPECT_EQ(a.PosY, 350);
  EXPECT_EQ(a.DestX, 200);
  EXPECT_EQ(a.DestY, 360);
  EXPECT_EQ(hunting::AnimalKind(17198), hunting::AnimalKind(17199));
}

TEST_F(HuntingTest, AShotTakesFiftyFromEveryAnimalUnderThePointerAndTheBigOneNeedsFive) {
  rng_.Set({6});
  game_->MouseDown(0, 0, 10, 10);
  EXPECT_FALSE(game_->Shot) << "no shot before Start";
  Start();
  // A second animal, to show that a shot passes over one that is not under the pointer.
  game_->MakeAnimal();
  THunter_role& big = Animal(1);
  THunter_role& other = Animal(2);
  // The hits follow these flags, not the click's coordinates: the same clicks at (300, 320) hurt
  // one animal and leave the other at 250.
  big.MouseOver = 1;
  other.MouseOver = 0;
  game_->MouseDown(1, 0, 10, 10);
  EXPECT_EQ(big.Hp, 250) << "the right button does not shoot";
  for (int i = 0; i < 4; ++i)
    game_->MouseDown(0, 0, 300, 320);
  EXPECT_EQ(game_->ShotX, 300);
  EXPECT_EQ(game_->SightY, 320);
  game_->Update();
  EXPECT_EQ(big.Dead, 0) << "four hits leave 50 HP";
  // The fifth hit takes the last 50 HP. The death, its countdown and the kill counts are read
  // after the next Update.
  game_->MouseDown(0, 0, 300, 320);
  game_->Update();
  EXPECT_EQ(big.Dead, 1);
  EXPECT_EQ(big.DeadCountdown, 3);
  EXPECT_EQ(game_->Kills, 1);
  EXPECT_EQ(game_->KindKills[6], 1);
  EXPECT_EQ(game_->Score(), 5);
  EXPECT_EQ(other.Hp, 250);
  // A dead animal is shot too, but dies once.
  game_->MouseDown(0, 0, 300, 320);
  EXPECT_EQ(big.Hp, -50);
  game_->Update();
  EXPECT_EQ(game_->Kills, 1);
  // It lies until three multiples of 50 updates have passed.
  while (game_->Frames < 149)
    game_->Update();
  EXPECT_NE(game_->Animals[1], nullptr);
  // Update 150 is the third multiple of 50 after the death (50, 100, 150), which brings
  // DeadCountdown from 3 to 0. The slot is read again here because the reference big must not be
  // used once the animal is removed.
  game_->Update();
  EXPECT_EQ(game_->Animals[1], nullptr);
}

TEST_F(HuntingTest, AnAnimalWalksAtItsKindsSpeedAndOnlyOneKindPassesTheLine) {
  Start();
  THunter_role& a = Animal(1);
  struct TCase {
    uint32_t Kind;
    int32_t FromX, FromY, ToX, ToY;
    uint32_t Ms;
    int32_t X, Y;
    bool Arrived;
  };
  // The longer axis takes the full step and the shorter one its share. For 17186 the way is 30
  // across and 40 down, so 18 px down go with 18 x 30 / 40 = 13.5 across, cut to 13. The last two
  // rows start 10 px below the line at y 300: 17114 is held there and counts as arrived, while
  // 17036 goes 14 px up to 296.
  const TCase cases[] = {
      {17114, 100, 400, 400, 400, 100, 110, 400, false},  // 0.1 px/ms across
      {17064, 100, 400, 100, 600, 100, 100, 422, false},  // 0.22 down
      {17186, 100, 400, 130, 440, 100, 113, 418, false},  // 18 px, mostly down
      {17114, 100, 400, 105, 405, 100, 105, 405, false},  // a step past both: onto it
      {17114, 100, 310, 100, 200, 100, 100, 300, true},   // held on the line
      {17036, 100, 310, 100, 200, 100, 100, 296, false},  // this kind climbs on
  };
  for (const TCase& c : cases) {
    a.CharId = c.Kind;
    a.PosX = c.FromX;
    a.PosY = c.FromY;
    a.DestX = c.ToX;
    a.DestY = c.ToY;
    a.Arrived = 0;
    // The distance is speed times the time since MoveTick, so stamping it now makes c.Ms the whole
    // elapsed time, whatever the earlier rows used.
    a.MoveTick = double(GetTickCount());
    Step(c.Ms);
    game_->MoveAnimal(a);
    EXPECT_EQ(a.PosX, c.X) << c.Kind << " to " << c.ToX << "," << c.ToY;
    EXPECT_EQ(a.PosY, c.Y) << c.Kind << " to " << c.ToX << "," << c.ToY;
    EXPECT_EQ(a.Arrived == 1, c.Arrived) << c.Kind;
  }
  // Landing on the target did not set Arrived in the fourth row; a move that begins on the target
  // does.
  a.DestX = a.PosX;
  a.DestY = a.PosY;
  game_->MoveAnimal(a);
  EXPECT_EQ(a.Arrived, 1) << "at the target";
}

TEST_F(HuntingTest, TheTenthArrivalChargesAndTheAttackCostsOneLifeWhileTheScreenShakes) {
  Start();
  THunter_role& a = Animal(1);
  a.Arrived = 1;
  // One approach left, as if nine arrivals had already been counted; the next Update turns the
  // arrival into a charge at (400, 560) and refills the countdown to 10.
  a.ApproachCountdown = 1;
  a.DestY = 400;
  game_->Update();
  EXPECT_EQ(a.Attacking, 1);
  EXPECT_EQ(a.DestX, 400);
  EXPECT_EQ(a.DestY, 560);
  EXPECT_EQ(a.Arrived, 0);
  EXPECT_EQ(a.ApproachCountdown, 10);
  EXPECT_EQ(game_->Shake, 1);
  // At the hunter: five ticks of 10 updates, one life at the first.
  a.Arrived = 1;
  a.PosX = 400;
  a.PosY = 560;
  std::vector<std::pair<int32_t, int32_t>> shakes;
  int32_t lives = 3;
  // Five ticks of 10 updates fit into 50, so the limit of 60 only stops a hang if the attack never
  // ends. The offsets are noted between Update and Draw, and the expected list depends on that
  // order.
  for (int i = 0; i < 60 && a.Attacking; ++i) {
    game_->Update();
    shakes.emplace_back(game_->ShakeX, game_->ShakeY);
    game_->Draw();
    if (game_->Lives != lives) {
      EXPECT_EQ(game_->Frames % 10, 0);
      lives = game_->Lives;
    }
  }
  EXPECT_EQ(game_->Lives, 2);
  EXPECT_EQ(a.Attacking, 0);
  EXPECT_EQ(a.AttackTicks, 5);
  EXPECT_EQ(game_->Shake, 0);
  ASSERT_GE(shakes.size(), 7u);
  const std::vector<std::pair<int32_t, int32_t>> first(shakes.begin(), shakes.begin() + 7);
  EXPECT_EQ(first, (std::vector<std::pair<int32_t, int32_t>>{
                       {15, -15}, {-15, 15}, {15, 6}, {-15, -15}, {0, 0}, {15, 15}, {0, -6}}));
}

TEST_F(HuntingTest, AnimalsComeEverySpawnIntervalUpToFifty) {
  Start();
  while (game_->Frames < 63)
    game_->Update();
  EXPECT_EQ(game_->Made, 1);
  // With one animal made the interval is 65 - 1 = 64, so update 64 brings the second.
  game_->Update();
  EXPECT_EQ(game_->Made, 2) << "every 65 - made updates";
  game_->Made = 49;
  // With 49 made, 65 - 49 would give 16, and update 40 is no multiple of 16; the animal comes only
  // because the interval is held at 40.
  game_->Frames = 39;
  game_->Update();
  EXPECT_EQ(game_->Made, 50) << "the interval does not fall below 40";
  // Update 80 is again a multiple of 40, so only the limit of fifty keeps Made where it is.
  game_->Frames = 79;
  game_->Update();
  EXPECT_EQ(game_->Made, 50);
}

TEST_F(HuntingTest, TheEndReportsAfterAHundredUpdatesThenEveryThreeSeconds) {
  Start();
  game_->TimeLeft = 1;
  // One unit of TimeLeft lasts 50 updates.
  while (game_->TimeLeft > 0)
    game_->Update();
  EXPECT_EQ(game_->Frames, 50);
  // The wait for the first result counts updates, not milliseconds: the clock does not move in
  // this loop. The repeats below go by the clock instead, 99 x 30 = 2970 ms being too early and
  // 3000 ms due.
  for (int i = 0; i < 99; ++i)
    game_->Update();
  EXPECT_TRUE(Results().empty());
  game_->Update();
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 1})})) << "time out wins";
  for (int i = 0; i < 99; ++i) {
    Step(30);
    game_->Update();
  }
  EXPECT_EQ(Results().size(), 1u) << "2970 ms later";
  Step(30);
  game_->Update();
  EXPECT_EQ(Results().size(), 2u);
}

TEST_F(HuntingTest, LosingTheLivesOrKillingAllFiftyEndsWithZero) {
  for (const bool lives : {true, false}) {
    Start();
    if (lives)
      game_->Lives = 0;
    else
      game_->Kills = 50;
    // The clock stands still here, so the result cannot repeat and exactly one packet is expected.
    for (int i = 0; i < 100; ++i)
      game_->Update();
    EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 0})})) << lives;
    // EndGame removes the game and leaves game_ dangling, so the next pass needs a new start
    // packet and a freshly fetched pointer. The next Start also clears the result sent in this
    // pass.
    frame_.EndGame();
    EXPECT_EQ(frame_.Game<Hunt>(4), nullptr);
    ASSERT_TRUE(Receive(B({57, 1, 4, 0, 0, 0})));
    game_ = frame_.Game<Hunt>(4);
  }
}

TEST_F(HuntingTest, LeavingReportsZeroAtOnce) {
  Start();
  // Leaving skips the wait of a hundred updates that the other endings go through.
  explain_.LeaveClick();
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 0})}));
  EXPECT_FALSE(explain_.Visible);
}

}  // namespace
}  // namespace minitest
