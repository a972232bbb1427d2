// The shoot bird: the path table's rules, the server's paths (57/13), the
// wait for them, the throws and hits, the groups, the ends and the result
// sent once.
#include <cstdlib>
#include <string>
#include <vector>

#include "minigames/shoot_bird/bird_paths.h"
#include "minigames/shoot_bird/shoot_bird.h"
#include "minigames/shoot_bird/shoot_bird_form.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

constexpr uint8_t kBird = 28;

TEST(BirdPaths, EveryRowHasTenPointsTwentyFiveApartWithinTheLine) {
  // Spot checks of two rows; the loop below checks the shape of all of them. Rows count from 1,
  // points from 0.
  EXPECT_EQ(bird_paths::Path(1),
            (bird_paths::TPath{184, 159, 134, 159, 134, 109, 84, 109, 84, 109}));
  EXPECT_EQ(bird_paths::Path(3)[9], 611);
  for (int32_t row = 1; row <= bird_paths::kPaths; ++row) {
    const bird_paths::TPath& p = bird_paths::Path(row);
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_TRUE(p[i] >= 50 && p[i] <= 741) << row;
      if (i > 0) {
        EXPECT_EQ(std::abs(p[i] - p[i - 1]), 25) << row << " point " << i;
      }
    }
  }
}

// Gives the game its window and offers two starts: Begin() stops at the wait for the paths,
// Playing() goes straight to the throwing.
class ShootBirdTest : public MiniGameTest {
 protected:
  ShootBirdTest() { ShootBirdForm = &form_; }
  ~ShootBirdTest() override {
    // The game ends first, while the global still points at the window.
    frame_.EndGame();
    ShootBirdForm = nullptr;
  }
  TSportShootBird& Begin() {
    EXPECT_TRUE(Receive(B({57, 1, kBird, 0, 0, 0})));
    start_.Visible = false;
    frame_.Running()->PageStart();
    return *RunningShootBird();
  }
  // Builds the server's reply: 57, 13, 2 and then one byte with the path's number for each bird.
  // Too few rows are possible on purpose.
  static std::string Paths(std::vector<uint8_t> rows) {
    net::Body b(57, 13);
    b.u8(2);
    for (uint8_t r : rows)
      b.u8(r);
    return b.take();
  }
  TSportShootBird& Playing() {
    TSportShootBird& g = Begin();
    // All 15 birds get path 2, which makes the reply valid and counts as received.
    EXPECT_TRUE(Receive(Paths(std::vector<uint8_t>(15, 2))));
    // Skips the countdown, so the start of play must be set by hand as well, to the present tick.
    g.State = TSportShootBird::kPlaying;
    g.PlayStart = double(GetTickCount());
    return g;
  }
  // Time passes in Step alone, so tests that call Update without it move nothing that depends on
  // the clock.
  void Frame(TSportShootBird& g) {
    Step(30);
    g.Update();
    g.Draw();
  }
  size_t Results(uint8_t r) const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s == std::string{57, 1, char(r)};
    return n;
  }
  TShootBirdForm form_;
};

TEST_F(ShootBirdTest, TheServersPathsPlaceTheBirdsAndABadOneLeavesThemNotReceived) {
  TSportShootBird& g = Begin();
  EXPECT_TRUE(form_.Visible) << "Start shows the window";
  struct Case {
    std::string Body;
    bool Received;
  };
  // The bad numbers sit in the middle and in the very last place, so a check that looks at the
  // first birds alone would fail.
  std::vector<uint8_t> bad0(15, 4), bad151(15, 4), paths(15, 0);
  bad0[6] = 0;
  bad151[14] = 151;
  for (uint8_t i = 0; i < 15; ++i)
    paths[i] = uint8_t(i * 10 + 1);
  const Case cases[] = {{Paths(bad0), false},
                        {Paths(bad151), false},
                        {Paths(std::vector<uint8_t>(7, 3)), false},  // ends after 9 bytes
                        {net::Body(57, 13).u8(1).take(), false},
                        {Paths(paths), true}};
  for (const Case& c : cases) {
    // Cleared for each body, or a flag set earlier would hide a refusal.
    g.BirdsReceived = false;
    Receive(c.Body);
    EXPECT_EQ(g.BirdsReceived, c.Received) << c.Body.size();
  }
  EXPECT_EQ(g.Birds[15].Path, 141);
  // A bird starts at the last point of its path and heads for the first.
  EXPECT_EQ(g.Birds[15].X, bird_paths::Path(141)[9]);
  EXPECT_EQ(g.Birds[15].TargetX, bird_paths::Path(141)[0]);
  frame_.EndGame();
  EXPECT_TRUE(Receive(Paths(paths))) << "no game: nothing";
}

TEST_F(ShootBirdTest, WithoutTheReplyNoCountdownAndTheExitButtonLeavesOnce) {
  TSportShootBird& g = Begin();
  // 300 frames are 9000 ms, twice the countdown, and still it has not begun.
  for (int i = 0; i < 300; ++i)
    Frame(g);
  EXPECT_EQ(g.State, TSportShootBird::kCountdown);
  EXPECT_FALSE(g.Countdown.Begun);
  g.MouseDown(1, 0, 400, 300);
  EXPECT_EQ(g.Thrown, 0);
  // The first click reports the loss and hides the window; the second sends nothing more.
  form_.ExitClick();
  EXPECT_EQ(Results(0), 1u);
  EXPECT_FALSE(form_.Visible);
  form_.ExitClick();
  EXPECT_EQ(Results(0), 1u);
  // With the reply the countdown runs 4500 ms.
  frame_.EndGame();
  // A new name for the new game, because g refers to the one just ended.
  TSportShootBird& h = Begin();
  EXPECT_TRUE(Receive(Paths(std::vector<uint8_t>(15, 1))));
  int frames = 0;
  while (h.State == TSportShootBird::kCountdown && frames < 400) {
    Frame(h);
    ++frames;
  }
  // 4500 / 30 = 150 frames and one more. The bound of 400 stops the loop if the state never
  // changes.
  EXPECT_EQ(frames, 4500 / 30 + 1);
}

TEST_F(ShootBirdTest, OneBombFliesAtATimeAndAHitScoresAndTheGroupSwitchesAt500) {
  TSportShootBird& g = Playing();
  g.MouseMove(0, 300, 500);
  EXPECT_EQ(g.Direction, 2);
  // The clock stands still here: the figure walks by the update, not by the time.
  for (int i = 0; i < 60; ++i)
    g.Update();
  EXPECT_EQ(g.Player->ScreenX, 300);
  g.MouseDown(1, 0, 0, 0);
  g.MouseDown(1, 0, 0, 0);
  EXPECT_EQ(g.Thrown, 1) << "one in flight";
  EXPECT_EQ(g.Bombs[1].X, 300);
  // The bomb starts at the figure's x, with its lower edge at 510.
  EXPECT_EQ(g.Bombs[1].Y, 510 - g.BombHeight);
  // Half a second: 255 pixels up.
  for (int i = 0; i < 5; ++i) {
    Step(100);
    g.Update();
  }
  EXPECT_EQ(g.Bombs[1].Y, 510 - g.BombHeight - 255);
  // A bomb in the band under an alive bird of the group.
  g.Birds[3].X = 300 + g.BombWidth / 2 + 20;
  g.Bombs[1].Y = 130;
  g.Score = 400;
  EXPECT_EQ(g.GroupBase(), 1);
  EXPECT_TRUE(g.HitTest(g.Bombs[1]));
  EXPECT_FALSE(g.Birds[3].Alive);
  // The hit is worth 100 and 400 + 100 reaches 500, so the group in play changes from birds 1 to 5
  // to birds 6 to 10.
  EXPECT_EQ(g.Score, 500);
  EXPECT_EQ(g.GroupBase(), 6);
  EXPECT_FALSE(g.HitTest(g.Bombs[1])) << "birds 1..5 are out of play";
  g.Birds[6].X = 301;
  EXPECT_TRUE(g.HitTest(g.Bombs[1]));
  EXPECT_EQ(g.LastBirdHit, 6);
  // A group all dead comes back at once.
  for (int32_t i = 6; i <= 10; ++i)
    g.Birds[size_t(i)].Alive = false;
  g.FlyBirds(2.5);
  for (int32_t i = 6; i <= 10; ++i)
    EXPECT_TRUE(g.Birds[size_t(i)].Alive);
}

TEST_F(ShootBirdTest, TheReportsCarryTheFigureAndTheLastThrow) {
  TSportShootBird& g = Playing();
  g.Player->ScreenX = 300;
  g.Direction = 2;
  // The caller names just the kind of report; the figure's direction and place are filled in from
  // the running game.
  FConnect->Send(57, 13, 3);
  g.MouseDown(1, 0, 0, 0);
  FConnect->Send(57, 13, 4);
  ASSERT_EQ(Sent().size(), 2u);
  // The place goes out in four bytes, low byte first: 44 + 1 * 256 = 300.
  EXPECT_EQ(Sent()[0], B({57, 13, 3, 2, 44, 1, 0, 0}));
  // After the kind comes the throw's number, 1, and then its x. Of the last eight bytes only the
  // number is checked.
  EXPECT_EQ(Sent()[1].substr(0, 8), B({57, 13, 4, 1, 44, 1, 0, 0}));
  EXPECT_EQ(Sent()[1].size(), 8u + 8u);
}

TEST_F(ShootBirdTest, ThirtyBombsEndTheGameByTheScoreAndTheResultGoesOnce) {
  struct Case {
    int32_t Score;
    uint8_t Result;
  };
  // A score of 900 is not enough and 1000 is.
  for (const Case c : {Case{900, 0}, Case{1000, 1}}) {
    TSportShootBird& g = Playing();
    g.Score = c.Score;
    // One throw before the limit, so that the next one is the last.
    g.Thrown = 29;
    g.MouseDown(1, 0, 0, 0);
    EXPECT_EQ(g.Thrown, 30);
    // The end does not come with the throw itself; frames have to run while the last bomb is under
    // way.
    for (int i = 0; i < 40 && g.State == TSportShootBird::kPlaying; ++i)
      Frame(g);
    EXPECT_EQ(g.State, c.Result ? TSportShootBird::kWon : TSportShootBird::kLost);
    g.MouseDown(1, 0, 0, 0);
    // 98 frames are 2940 ms, still without a result; six more make 3120 ms and bring it.
    for (int i = 0; i < 98; ++i)
      Frame(g);
    EXPECT_EQ(Results(c.Result), 0u);
    for (int i = 0; i < 6; ++i)
      Frame(g);
    EXPECT_EQ(Results(c.Result), 1u);
    EXPECT_FALSE(form_.Visible);
    // Shown again by hand, so that the exit button gets another chance to send a second result.
    form_.Visible = true;
    for (int i = 0; i < 10; ++i)
      Frame(g);
    form_.ExitClick();
    EXPECT_EQ(Results(0) + Results(1), 1u) << "once";
    frame_.EndGame();
    // The next row counts its own result alone.
    net_.ClearSent();
  }
}

}  // namespace
}  // namespace minitest
