// The brawl: lives from the start message, walking, jumping, swings that
// knock opponents down, contacts that hurt, the round's result, and the
// game after Quit.
#include <algorithm>
#include <string>
#include <vector>

#include "minigames/brawl/brawl_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using Brawl = TSport_scotd;
using brawl::TScotd_role;

// Each test begins with a game opened by the start message with extra byte 0, which gives five
// lives. Open() replaces it with another one, and Start() clicks the start page away and clears
// the sent messages.
class BrawlTest : public MiniGameTest {
 protected:
  BrawlTest() { Open(0); }
  // A running game is ended first; the constructor's call finds GameType 0 and skips that. The NPC
  // id travels low byte first: 0xF9 and 0x2A make 0x2AF9 = 11001.
  void Open(uint8_t Extra1) {
    if (frame_.GameType != 0) frame_.EndGame();
    // Opponents of NPC 11001.
    EXPECT_TRUE(Receive(B({57, 1, 2, 0xF9, 0x2A, Extra1})));
    game_ = frame_.Game<Brawl>(2);
  }
  void Start() {
    start_.StartClick(1);
    net_.ClearSent();
  }
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }
  TScotd_role& Me() { return *game_->Player; }
  // An opponent standing on the ground at x.
  TScotd_role& Opponent(int32_t x) {
    // Made is raised before use, so the first opponent gets slot 1. The slot owns the figure: a
    // returned reference is good only until the game empties that slot.
    const int32_t n = ++game_->Made;
    game_->Opponents[size_t(n)] = std::make_unique<TScotd_role>(n);
    TScotd_role& o = *game_->Opponents[size_t(n)];
    // Position and destination are equal, so the opponent has nowhere to walk.
    o.PosX = o.DestX = x;
    o.PosY = o.DestY = game_->Ground();
    o.FrameSet = 6;
    return o;
  }

  Brawl* game_ = nullptr;
};

TEST_F(BrawlTest, TheStartMessageGivesTheOpponentsAndTheLives) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 2);
  EXPECT_EQ(explain_.GameType, 2);
  EXPECT_EQ(game_->Npc, 11001);
  EXPECT_EQ(Me().PosX, 150);
  EXPECT_EQ(Me().PosY, 500);
  EXPECT_EQ(Me().EquipLooks[6].ItemId, 18032);
  // Lives are 5 minus the extra byte and do not fall below 0: 2 gives 3, while 5 and 9 both give
  // 0.
  const std::pair<uint8_t, int32_t> cases[] = {{0, 5}, {2, 3}, {5, 0}, {9, 0}};
  for (const auto& [extra, lives] : cases) {
    Open(extra);
    ASSERT_NE(game_, nullptr);
    EXPECT_EQ(game_->Lives, lives) << int(extra);
  }
}

TEST_F(BrawlTest, AWalkKeyGoesSixtyPixelsAndStopsAtTheEdge) {
  // The main window hands a running game's keys to the frame's key down.
  uint16_t right = 39;
  frame_.KeyDown(right, 0);
  EXPECT_EQ(Me().FrameSet, 65) << "the keys act before Start";
  Start();
  // Five updates cover the 60 pixels, 12 in each.
  for (int i = 0; i < 5; ++i)
    game_->Update();
  EXPECT_EQ(Me().PosX, 210);
  EXPECT_EQ(Me().Walking, 0);
  EXPECT_EQ(Me().FrameSet, 6);
  Me().PosX = 89;
  game_->KeyPress(37);
  EXPECT_EQ(Me().Walking, 0) << "no walk past the left edge";
  Me().PosX = 95;
  game_->KeyPress(37);
  for (int i = 0; i < 5; ++i)
    game_->Update();
  // One step takes 95 to 83 and the edge stops the rest. The walk's goal, 95 - 60 = 35, is not
  // reached, so Walking stays set.
  EXPECT_EQ(Me().PosX, 83);
  EXPECT_EQ(Me().Walking, 1) << "stopped at the edge, still walking";
}

TEST_F(BrawlTest, AJumpRisesAHundredAndTwentyFiveAndComesDown) {
  Start();
  Me().FrameSet = 6;
  game_->KeyPress(38);
  EXPECT_EQ(Me().Jump, 1);
  EXPECT_EQ(Me().FrameSet, 37) << "facing right when made";
  int32_t top = 500;
  for (int i = 0; i < 50; ++i) {
    game_->Update();
    // Screen y grows downwards, so the highest point is the smallest value: 500 - 125 = 375.
    top = std::min(top, Me().PosY);
  }
  EXPECT_EQ(top, 375);
  EXPECT_EQ(Me().PosY, 500);
  EXPECT_EQ(Me().Jump, 0);
  EXPECT_EQ(Me().FrameSet, 6);
  EXPECT_EQ(Me().FrameLoop, 255);
}

TEST_F(BrawlTest, ASwingKnocksDownAnOpponentInReachAndTheTenthGivesALife) {
  Start();
  Me().FrameSet = 6;
  TScotd_role& near = Opponent(160);
  TScotd_role& behind = Opponent(140);
  game_->KeyPress(32);
  EXPECT_EQ(Me().Swing, 1);
  EXPECT_EQ(Me().FrameSet, 35);
  game_->Update();
  EXPECT_EQ(near.Down, 1);
  EXPECT_EQ(near.FrameSet, 27);
  EXPECT_EQ(behind.Down, 0) << "behind the player facing right";
  EXPECT_EQ(game_->KnockDowns, 1);
  EXPECT_EQ(game_->Spark, 1);
  // The count is put at 9 so that the next knock-down is the tenth; it raises the five lives to 6.
  game_->KnockDowns = 9;
  // The first swing is cleared by hand, so the next key press can start a new one without waiting
  // for it to end.
  Me().Swing = 0;
  Me().FrameSet = 6;
  Opponent(155);
  game_->KeyPress(32);
  game_->Update();
  EXPECT_EQ(game_->KnockDowns, 10);
  EXPECT_EQ(game_->Lives, 6);
  // A knocked-down opponent goes after three multiples of 50 updates.
  while (game_->Updates < 149)
    game_->Update();
  EXPECT_NE(game_->Opponents[1], nullptr);
  game_->Update();
  // The slot is checked and not the reference near, which no longer refers to a living figure
  // here.
  EXPECT_EQ(game_->Opponents[1], nullptr);
}

TEST_F(BrawlTest, AContactHurtsUnlessSwingingOrProtected) {
  Start();
  // The opponent stands exactly on the player's x, so the first update is already a contact.
  TScotd_role& o = Opponent(150);
  o.Direction = 1;
  game_->Update();
  EXPECT_EQ(game_->Lives, 4);
  EXPECT_EQ(Me().Protected, 1);
  EXPECT_EQ(Me().Stunned, 1);
  // With the update of the contact itself this makes 100, and no second life is lost. The update
  // after the key press is the next one and hurts again.
  for (int i = 0; i < 99; ++i)
    game_->Update();
  EXPECT_EQ(game_->Lives, 4) << "protected for 100 updates";
  EXPECT_EQ(Me().Protected, 1);
  Me().FrameSet = 2;
  game_->KeyPress(40);
  EXPECT_EQ(Me().FrameSet, 26) << "ducking";
  game_->Update();
  EXPECT_EQ(game_->Lives, 3) << "the down pose does not protect";
}

TEST_F(BrawlTest, NoLivesTellsZeroAHundredUpdatesLaterAndTheRoundStartsOver) {
  Open(4);
  Start();
  Me().FrameSet = 6;
  game_->Lives = 0;
  for (int i = 0; i < 99; ++i)
    game_->Update();
  EXPECT_TRUE(Results().empty());
  EXPECT_EQ(Me().FrameSet, 27) << "lying";
  game_->Update();
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 0})}));
  // Extra byte 4 gave 5 - 4 = 1 life, and the new round starts with that number again.
  EXPECT_EQ(game_->Lives, 1);
  // Twenty knock-downs win the round; the win is also told within a hundred updates, and the count
  // returns to 0.
  game_->KnockDowns = 20;
  for (int i = 0; i < 100; ++i)
    game_->Update();
  EXPECT_EQ(Results().back(), B({57, 1, 1}));
  EXPECT_EQ(game_->KnockDowns, 0);
}

TEST_F(BrawlTest, AfterQuitNothingTouchesTheFreedFigures) {
  Start();
  Opponent(400);
  // The mouse is left steering when the game quits, so the later calls run with a pending
  // destination and no player.
  game_->MouseDown(0, 0, 700, 500);
  EXPECT_EQ(game_->Steering, 1);
  explain_.LeaveClick();
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 0})}));
  EXPECT_EQ(game_->Player, nullptr);
  EXPECT_EQ(game_->Opponents[1], nullptr);
  // Arrows, space and Q all reach a game whose player and opponents are gone.
  for (const uint16_t key : {37, 38, 39, 40, 32, 81})
    frame_.KeyPress(key);
  game_->MouseDown(1, 0, 100, 100);
  game_->Update();
  game_->Draw();
  EXPECT_EQ(Results().size(), 1u) << "Q reports nothing more";
}

}  // namespace
}  // namespace minitest
