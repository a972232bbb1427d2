// The local player's effect messages: the smoke's minute, the result effect
// by type and kind and on whom, the walker and visitor figures, the camp
// light flag and the recruitment's soldiers and progress.
#include "player/player_effect_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/light.h"
#include "fixtures/frame_writer.h"
#include "player/player_frame.h"
#include "player/remote_messages.h"
#include "tests/player/player_net.h"

namespace {

using fixtures::BodyWriter;

// Sends message bodies through the dispatcher to the registered handlers and reads the outcome
// from the local player, another player in PlayersArray and the recruit figures. One link counts
// how often the equip form is told to hide, another says whether a mini game runs. The local
// player has id 5 and stands at (1000, 600), which the expected positions build on. The links
// capture the fixture, so the destructor clears them, and it also empties the global array's slot
// 4.
class PlayerEffects : public ::testing::Test {
 protected:
  PlayerEffects() {
    RegisterPlayerEffectMessages(w_.Connect.Handlers);
    RegisterRemoteMessages(w_.Connect.Handlers);
    PlayerEffectLinks().HideEquipForm = [this] { ++hidden_; };
    PlayerFrameLinks().MiniGameRunning = [this] { return miniGame_; };
    P().CharId = 5;
    P().PlaceAt(1000, 600);
  }
  ~PlayerEffects() override {
    PlayerEffectLinks() = {};
    PlayerFrameLinks() = {};
    PlayersArray[4].reset();
  }

  bool Send(const std::string& body) { return w_.Connect.DispatchBody(body); }
  TPlayer& P() { return w_.Player; }

  PlayerNet w_;
  int hidden_ = 0;
  bool miniGame_ = false;
};

TEST_F(PlayerEffects, ASecondSmokeLastsAMinuteLonger) {
  // The second message adds 60,000 ms to the time and leaves the start at 5,000, so the smoke
  // lasts until tick 125,000.
  w_.Clock.SetTicks(5000);
  Send(BodyWriter(23, 38).take());
  w_.Clock.SetTicks(9000);
  Send(BodyWriter(23, 38).take());
  EXPECT_EQ(P().SmokeOn, 1);
  EXPECT_EQ(P().SmokeStart, 5000u);
  EXPECT_EQ(P().SmokeTime, 120'000u);
  ASSERT_TRUE(P().DefendSmoke);
}

TEST_F(PlayerEffects, ResultEffectLightsFollowTypeAndKind) {
  struct Case {
    uint8_t Type, Kind;
    const char* Rise;
    const char* Burst;  // "" no burst light
    int32_t Offset;
    uint32_t EffectKind;
  };
  // For type 1 the kind picks the burst picture: 4 gives S40004, 2 gives S40002 and 9 gives none.
  // Among these rows only type 4 changes the rise light and the effect kind, and types 3 and 7 set
  // an offset of 100.
  const Case cases[] = {
      {1, 4, "s51016L", "S40004", 0, 0}, {1, 2, "s51016L", "S40002", 0, 0},
      {1, 9, "s51016L", "", 0, 0},       {3, 1, "s51016L", "S40010", 100, 0},
      {4, 1, "S40018", "S40020", 0, 1},  {7, 1, "s51016L", "S40001", 100, 0},
  };
  for (const Case& c : cases) {
    // Dropped before each message, so the light checked below was made by this case.
    P().ResultBurstLight.reset();
    Send(BodyWriter(23, 148).u32(5).u8(c.Type).u8(c.Kind).take());
    // The burst light exists even for 1/9, where only its picture name is empty.
    ASSERT_TRUE(P().ResultRiseLight && P().ResultBurstLight);
    EXPECT_EQ(P().ResultRiseLight->PictureName, c.Rise) << int(c.Type) << "/" << int(c.Kind);
    EXPECT_EQ(P().ResultBurstLight->PictureName, c.Burst) << int(c.Type) << "/" << int(c.Kind);
    EXPECT_EQ(P().ResultBurstOffset, c.Offset);
    EXPECT_EQ(P().ResultEffectKind, c.EffectKind);
  }
  EXPECT_EQ(P().ResultEffectActive, 1);
  EXPECT_EQ(P().ResultEffectBusy, 1);
  // 50 px above the player's y of 600.
  EXPECT_EQ(P().ResultEffectY, 550);
  // Once for each of the six messages, as all of them name the local player.
  EXPECT_EQ(hidden_, 6);
}

TEST_F(PlayerEffects, ResultEffectOnlyForPlayersInViewAndOutsideMiniGames) {
  Send(BodyWriter(23, 148).u32(9).u8(1).u8(1).take());  // nobody with id 9
  TPlayers& other = *(PlayersArray[4] = std::make_unique<TPlayers>(4));
  other.CharId = 9;
  // The mini game blocks the effect for both players, although id 9 is now in view.
  miniGame_ = true;
  Send(BodyWriter(23, 148).u32(9).u8(1).u8(1).take());
  Send(BodyWriter(23, 148).u32(5).u8(1).u8(1).take());
  EXPECT_EQ(other.ResultEffectActive, 0);
  EXPECT_EQ(P().ResultEffectActive, 0);
  miniGame_ = false;
  Send(BodyWriter(23, 148).u32(9).u8(1).u8(1).take());
  EXPECT_EQ(other.ResultEffectActive, 1);
  // An effect on someone else neither makes the local player busy nor hides the equip form.
  EXPECT_EQ(P().ResultEffectBusy, 0);
  EXPECT_EQ(hidden_, 0);
}

TEST_F(PlayerEffects, WalkerLeavesWithThePetOrComesFromTheRight) {
  TFollowNpc& pet = *P().Pets[3];
  pet.LookReady = 1;
  pet.CharId = 12'000;
  // Id 12,000 belongs to the pet in slot 3, so the pet is hidden and the figure sets out from the
  // player's x towards the map's right edge.
  Send(BodyWriter(25, 21).u32(12'000).u8(1).take());
  ASSERT_TRUE(P().WalkerFigure);
  EXPECT_EQ(pet.Visible, 0);
  EXPECT_EQ(P().WalkerFigure->PosX, 1000);
  EXPECT_EQ(P().WalkerFigure->DestX, CurrentMapWidth());
  EXPECT_EQ(P().WalkerFigure->Idle, 0);
  // No pet has id 12,001. In mode 3 the figure starts 400 px to the right of the player, at 1400,
  // and walks up to 1000.
  Send(BodyWriter(25, 21).u32(12'001).u8(3).take());
  EXPECT_EQ(P().WalkerFigure->PosX, 1400);
  EXPECT_EQ(P().WalkerFigure->DestX, 1000);
  EXPECT_EQ(P().WalkerMode, 3);
  // Another mode only sets the figure up.
  P().WalkerFigure->PlaceAt(1, 1);
  Send(BodyWriter(25, 21).u32(12'001).u8(9).take());
  EXPECT_EQ(P().WalkerFigure->PosX, 1);
}

TEST_F(PlayerEffects, VisitorIsScaledAndWalksByMode) {
  Send(BodyWriter(25, 33).u32(38'021).u8(2).take());
  ASSERT_TRUE(P().VisitorFigure);
  EXPECT_EQ(P().VisitorFigure->FigureScaleX, 5);
  EXPECT_EQ(P().VisitorFigure->ScaleMark, 172);
  EXPECT_EQ(P().VisitorFigure->PosX, 1400);
  EXPECT_DOUBLE_EQ(P().VisitorFigure->Speed, 0.36);
}

TEST_F(PlayerEffects, RemoteFlagLightsTheCamp) {
  // The byte is more than a zero test: 1 lights the camp and 2 puts it out.
  Send(BodyWriter(23, 41).u8(1).take());
  EXPECT_EQ(P().CampLightOn, 1);
  Send(BodyWriter(23, 41).u8(2).take());
  EXPECT_EQ(P().CampLightOn, 0);
}

TEST_F(PlayerEffects, NewYearCutSceneOnlyOutsideBattleAndMiniGames) {
  std::vector<std::string> played;
  // The link refers to this test's local list, so it must not be called once the test body has
  // ended; the destructor drops it.
  PlayerEffectLinks().PlayCutScene = [&](const std::string& name) { played.push_back(name); };
  P().BattleState = 1;
  Send(BodyWriter(23, 151).take());
  P().BattleState = 0;
  miniGame_ = true;
  Send(BodyWriter(23, 151).take());
  miniGame_ = false;
  Send(BodyWriter(23, 151).take());
  EXPECT_EQ(played, std::vector<std::string>{"13034"});
}

TEST(RecruitProgress, RoundsHalvesToEvenCapsAtTenAndSurvivesNoDuration) {
  struct Case {
    int32_t Done;
    uint32_t Duration;
    uint8_t Expected;
  };
  // The rows fit done * 1,200,000 / duration: 3 * 1,200,000 / 2,400,000 is 1.5 and rounds to 2,
  // while 0.5 rounds to 0. The result stays within 0 and 10, and a duration of 0 gives 0 instead
  // of a division.
  const Case cases[] = {
      {1, 2'400'000, 0},  // 0.5
      {3, 2'400'000, 2},  // 1.5
      {5, 1'200'000, 5}, {50, 1'200'000, 10}, {7, 0, 0}, {-3, 1'200'000, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecruitProgressOf(c.Done, c.Duration), c.Expected) << c.Done << "/" << c.Duration;
}

TEST_F(PlayerEffects, RecruitsStandInTwoRowsUntilCleared) {
  // 3 * 1,200,000 / 1,200,000 is the progress of 3 expected below.
  P().JobDoneCount = 3;
  P().JobDuration = 1'200'000;
  P().ShowRecruits(20'000);
  ASSERT_TRUE(RecruitFigures[0] && RecruitFigures[9]);
  EXPECT_EQ(RecruitFigures[0]->PosX, 442);
  EXPECT_EQ(RecruitFigures[4]->PosY, 1535);
  // The second five begin 80 px further right than the first, 522 against 442, and figure 9 stands
  // 30 px lower than figure 4.
  EXPECT_EQ(RecruitFigures[5]->PosX, 522);
  EXPECT_EQ(RecruitFigures[9]->PosY, 1565);
  EXPECT_EQ(RecruitFigures[9]->FrameSet, 9);
  EXPECT_EQ(P().RecruitProgress, 3);
  // The figures are kept outside the player, so clearing has to empty them as well as the
  // progress.
  P().ClearRecruits();
  EXPECT_FALSE(RecruitFigures[0]);
  EXPECT_EQ(P().RecruitProgress, 0);
}

}  // namespace
