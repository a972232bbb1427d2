// The arcade solo games as the program builds them, headless, against the
// demo server of --demo-minigame: a word typed into the local chat starts
// a game with its rules page, Start begins it, the player plays by the
// mouse, and the result (57/1) goes to the server, which ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_minigame.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "minigames/dodge_missile/dodge_missile.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/missile_defence/kboom_game.h"
#include "minigames/shoot_bird/shoot_bird.h"
#include "minigames/shoot_bird/shoot_bird_form.h"
#include "minigames/sport_manage.h"
#include "minigames/tree_chop/ktree.h"
#include "minigames/tree_chop/ktree_form.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/solo_game_fixture.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MiniGameScene;

// Joins two coordinates with a single space, the form the script lines want after their verb:
// ArcadeAt(26, 300) gives "26 300", ready to follow "1 move " or "2 click ".
std::string ArcadeAt(int32_t x, int32_t y) {
  return std::to_string(x) + " " + std::to_string(y);
}

class E2eSoloArcade : public e2e::SoloGameFixture {
 protected:
  // The list goes to the shared fixture before any test body runs. A test that needs other numbers
  // changes values_ itself before it calls Open, as the dodge test does.
  E2eSoloArcade() : SoloGameFixture({0, 1, 0, 1}) {}
};

TEST_F(E2eSoloArcade, AMissileClickedIsShotDownAndExitGivesUp) {
  // A named local, so it lasts to the end of the test: demo comes from it and is still read in the
  // closing report checks.
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  // Stops here on null, because Reports and FirstFailure below are handed *demo.
  ASSERT_TRUE(demo);
  Open("missile", Scene::kKBoomType);
  TSport_KBoom* game = RunningKBoom();
  // An ASSERT that fails inside a helper returns from that helper and not from the test, so the
  // test has to look for the failure itself before it uses game.
  if (HasFatalFailure() || !game) return;
  // Waits for both signs: the form going away shows that Start was taken, and the end of the
  // countdown that play has begun.
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return !GameStartForm->Visible && game->Countdown.Ended; }, 120));
  // The first missile grows for a few stages, then a click on it.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Missiles[0].Stage == 4; }, 200));
  // A copy taken at stage 4, so the point aimed at stays put while the missile goes on. With Left
  // 100 and Right 140 the click lands at x 120.
  const TRect box = game->Missiles[0].Box;
  const std::string at = ArcadeAt((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
  ASSERT_TRUE(Run(
      "1 move " + at + "\n2 click " + at + "\n", nullptr, [&] { return game->Missiles[0].Done; },
      10));
  // Done alone would not show how the missile ended; a count still at 0 rules out an impact.
  EXPECT_EQ(game->Impacts, 0);
  // A later stage of the second missile fixes the moment of the picture, so the golden image meets
  // the same scene every run.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Missiles[1].Stage == 6; }, 200));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/missile_defence.png", ShownFrame(), 800, 600),
            "");
  // Nothing may be reported while the game still runs; the single report counted at the end must
  // then come from leaving.
  EXPECT_EQ(Reports(*demo, 0), 0u);
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  // Counted after the game has closed and compared for equality, so a loss sent twice fails as
  // well as one never sent.
  EXPECT_EQ(Reports(*demo, 0), 1u) << "leaving reports a loss once";
}

TEST_F(E2eSoloArcade, TheFigureWalksUnderTheFallingMissilesAndAHitCostsAHeart) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  // One missile of twenty falls down the left edge at a time.
  values_.clear();
  // Twenty triples, sixty values in all: i = 0 gives 20, 0, 0; i = 1 gives 57, 131, 1; i = 5 gives
  // 205, 55, 0, as 655 wraps at 600; i = 19 gives 723, 89, 4.
  for (uint32_t i = 0; i < 20; ++i)
    values_.insert(values_.end(), {20 + 37 * i, i * 131 % 600, i % 5});
  // Opened after values_ is filled, so that the game is set up from these numbers and not from the
  // constructor's list.
  Open("dodge", Scene::kDodgeType);
  TSport_DodgeMissile* game = RunningDodgeMissile();
  if (HasFatalFailure() || !game) return;
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return !GameStartForm->Visible && game->Countdown.Ended; }, 120));
  // The figure follows the pointer right, then left into the missiles.
  ASSERT_TRUE(Run(
      "1 move 600 300\n", nullptr, [&] { return game->Figure->ScreenX == 600; }, 60));
  // Waits for the lost heart, not for arrival at 26: the hit may come anywhere on the way, which
  // is why the position below is checked just as less than 600.
  ASSERT_TRUE(Run(
      "1 move 26 300\n", nullptr, [&] { return game->Figure->Hearts < 5; }, 400));
  // Read straight after the wait ends on the hit, before another Run lets the figure move on to
  // other frames.
  EXPECT_EQ(game->Figure->FrameSet, 44) << "stunned";
  EXPECT_LT(game->Figure->ScreenX, 600) << "on its way left";
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return game->Missiles[1].Box.Top > 100; }, 200));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/dodge_missile.png", ShownFrame(), 800, 600),
            "");
  EXPECT_EQ(Reports(*demo, 0), 0u);
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameExplain->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u) << "leaving reports a loss once";
}

TEST_F(E2eSoloArcade, TheBirdsWaitForTheServersPathsAndABombUnderOneScores) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("bird", Scene::kBirdType);
  TSportShootBird* game = RunningShootBird();
  if (HasFatalFailure() || !game) return;
  // Opening the game brings no paths yet. They have to arrive before play, so the wait after Start
  // covers the server's answer too.
  EXPECT_FALSE(game->BirdsReceived);
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return game->State == TSportShootBird::kPlaying; }, 300))
      << e2e::FirstFailure(*demo);
  // The indices differ by one: the bird in slot 1 flies the path at index 0 of the demo's table.
  EXPECT_EQ(game->Birds[1].Path, Scene::kBirdPaths[0]);
  // The pointer follows the first bird; a throw whenever the figure stands
  // below it.
  for (int frames = 0; frames < 600 && game->Score == 0; ++frames) {
    // Worked out anew on each pass because the bird keeps moving; the height of 400 stays the
    // same.
    const std::string at = ArcadeAt(game->Birds[1].X, 400);
    // Six pixels either way count as below: for a bird at 300 the figure may stand from 294 to
    // 306.
    const bool below = std::abs(game->Player->ScreenX - game->Birds[1].X) <= 6;
    // Both scripts move the pointer, so the chase goes on while a bomb is in the air; the click is
    // added just when none is. The condition is true at once, which keeps a pass short and the aim
    // fresh.
    ASSERT_TRUE(Run(
        below && !game->InFlight ? "1 move " + at + "\n1 click " + at + "\n"
                                 : "1 move " + at + "\n",
        nullptr, [] { return true; }, 2));
  }
  // The loop also ends after 600 passes without a hit, so the score is checked here before the
  // rest relies on it.
  ASSERT_EQ(game->Score, 100);
  EXPECT_FALSE(game->Birds[1].Alive);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/shoot_bird.png", ShownFrame(), 800, 600), "");
  EXPECT_EQ(Reports(*demo, 0), 0u);
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*ShootBirdForm->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u) << "leaving reports a loss once";
}

TEST_F(E2eSoloArcade, AFullChargeAndASwingFellTheTree) {
  const ServerChoice choice("", true, {.MiniGame = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Open("tree", Scene::kTreeType);
  TKtree* game = RunningKtree();
  if (HasFatalFailure() || !game) return;
  // The condition may be tried before the form exists, so the pointer is checked first and &&
  // keeps Visible from being read through null.
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*GameStartForm->StartButton) + "\n", nullptr,
      [&] { return KtreeForm && KtreeForm->Visible && game->State == TKtree::kPlaying; }, 300));
  // Hold the button until the bar is full, then let go: the axe swings.
  ASSERT_TRUE(Run(
      "1 move 400 300\n2 press 400 300\n", nullptr, [&] { return game->FullCharge; }, 60));
  // The press was in the script of the Run before and had no release, so the button stayed down
  // between the two while the bar filled.
  ASSERT_TRUE(Run(
      "1 release 400 300\n", nullptr, [&] { return game->Score > 0; }, 60));
  // Either tree will do; the test does not fix which one the swing fells.
  EXPECT_TRUE(game->SmallFelled || game->BigFelled);
  // The bar was full a moment ago, so 0 shows that the swing used up the charge.
  EXPECT_EQ(game->Charge, 0);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/tree_felled.png", ShownFrame(), 800, 600), "");
  EXPECT_EQ(Reports(*demo, 0), 0u);
  ASSERT_TRUE(Run(
      "2 click " + e2e::CentreOf(*KtreeForm->ExitButton) + "\n", nullptr,
      [] { return SportManage->GameType == 0; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(Reports(*demo, 0), 1u) << "leaving reports a loss once";
}

// The demo's rules by requests: the words start the games.
TEST(E2eSoloArcadeRules, TheWordsStartTheGames) {
  // Asks the demo's rules directly, with no client or window. Comparing whole vectors means that a
  // second answer fails the test as much as a wrong one.
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("missile").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kKBoomType).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("dodge").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kDodgeType).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("bird").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kBirdType).u16(0).u8(0).take()});
  EXPECT_EQ(fixtures::MiniGameAnswers(fixtures::BodyWriter(2, 2).bytes("tree").take()),
            std::vector<std::string>{
                fixtures::BodyWriter(57, 1).u8(Scene::kTreeType).u16(0).u8(0).take()});
  const std::vector<std::string> paths =
      fixtures::MiniGameAnswers(fixtures::BodyWriter(57, 13).u8(2).f64(1234).take());
  // Has to stop the test on failure, since paths[0] is read next.
  ASSERT_EQ(paths.size(), 1u);
  // The 3 is the two bytes of 57 and 13 plus the echoed 2. The byte 1 checked below is the first
  // of the other 15, for 18 in all.
  EXPECT_EQ(paths[0].size(), 3u + 15u);
  EXPECT_EQ(paths[0].substr(0, 4), fixtures::BodyWriter(57, 13).u8(2).u8(1).take());
}

}  // namespace
