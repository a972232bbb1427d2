/*
 * Checks what a player figure draws by calling TPlayers::Draw frame by frame and reading the logs
 * of a fake role drawer and fake pictures. Marks, sparks, the result effect and the waiting sign
 * move on inside Draw, by the clock or by the number of draws, so the tests advance clock_ and
 * draw again instead of waiting. Expected positions start from the figure's feet point at 300,200.
 * The drawers, links and random source are reached through globals, so whatever a test installs
 * has to be put back before it goes out of scope.
 */
#include <gtest/gtest.h>

#include "actors/base_player.h"
#include "actors/light.h"
#include "actors/map_npc.h"
#include "data/map_rules.h"
#include "platform/random.h"
#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

using Sv = std::vector<std::string>;

// One log for body draws and picture draws, to see their order.
class OrderedRole : public FakeRoleShow {
 public:
  explicit OrderedRole(Sv& log) : log_(log) {}
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t& count,
                uint8_t& frame, THuman& actor, uint8_t hit, uint8_t selector, uint8_t blend,
                int32_t alpha, int32_t tint, int32_t dx, int32_t dy) override {
    // Consecutive body draws count as one entry, so the expected orders do not depend on how many
    // pictures make up a figure. A body draw after a sign would be logged anew.
    if (log_.empty() || log_.back() != "body") log_.push_back("body");
    return FakeRoleShow::DrawRole(set, picture, frameSet, count, frame, actor, hit, selector, blend,
                                  alpha, tint, dx, dy);
  }

 private:
  // Shared with OrderedPictures and owned by the test, which has to keep it alive as long as
  // either drawer is in use.
  Sv& log_;
};

// Writes to the same log as OrderedRole, which is what makes the order between the two visible.
// Just DrawToBuffer is logged; pictures drawn in another way leave no entry.
class OrderedPictures : public FakePictures {
 public:
  explicit OrderedPictures(Sv& log) : log_(log) {}
  void DrawToBuffer(int32_t i, int32_t x, int32_t y) override {
    log_.push_back(PicName(i));
    FakePictures::DrawToBuffer(i, x, y);
  }

 private:
  Sv& log_;
};

class PlayerDrawTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    // Hands out a pointer to a member of this fixture, so TearDown has to take it back before the
    // fixture dies.
    platform::SetRng(&rng_);
    player_ = std::make_unique<TPlayers>(5);
    MakePlayer(*player_);
    player_->AppearLightDone = 1;
  }
  void TearDown() override {
    // The player is destroyed first, while the links and the random source are still in place.
    player_.reset();
    PlayerDrawLinks() = TPlayerDrawLinks{};
    MapRulesLinks().Flight = nullptr;
    MapNpcLinks().SlantedViewPoint = nullptr;
    platform::SetRng(nullptr);
    FigureTest::TearDown();
  }

  // The banner strip: 20 wide, six frames of 10.
  void InstallMarks() {
    const int32_t banner = pics_.Add("Banner", 20, 60);
    const int32_t fan = pics_.Add("icon_Fan", 8, 8);
    // The numbers are captured by value because the lambda is called long after this method has
    // returned.
    PlayerDrawLinks().MarkPictures = [banner, fan] {
      return TActorMarkPictures{fan, banner, 20, 10};
    };
  }

  platform::ScriptedRng rng_{{7}};
  std::unique_ptr<TPlayers> player_;
};

TEST_F(PlayerDrawTest, GameMastersOfKinds105And106AreNeverDrawnToOthers) {
  struct Case {
    uint32_t Id;
    uint8_t Kind;
    bool Drawn;
  };
  // The first and last rows share id 150 and differ in Kind alone, which shows that both the id
  // and the kind decide.
  const Case cases[] = {
      {150, 2, false},  // account kind 105
      {250, 2, false},  // 106
      {400, 2, true},   // 107
      {50, 2, true},    // 2, a developer
      {150, 1, true},   // only other players are hidden
  };
  for (const Case& c : cases) {
    role_.Calls.clear();
    player_->CharId = c.Id;
    player_->Kind = c.Kind;
    player_->Draw();
    EXPECT_EQ(!role_.Calls.empty(), c.Drawn) << c.Id << " kind " << int(c.Kind);
  }
}

TEST_F(PlayerDrawTest, HiddenWhileInvisibleInTheViewerOrAMemberInBattle) {
  player_->Visible = 0;
  player_->Draw();
  player_->Visible = 1;
  FigureLinks().ViewerShown = [] { return true; };
  player_->Draw();
  FigureLinks().ViewerShown = nullptr;
  player_->TeamRole = 2;
  player_->BattleState = 2;
  player_->Draw();
  // One check for three draws: the log is not cleared between them, so a body drawn in any of them
  // would show up here.
  EXPECT_TRUE(role_.Calls.empty());
  player_->BattleState = 4;  // counts as out of battle
  player_->Draw();
  EXPECT_FALSE(role_.Calls.empty());
}

TEST_F(PlayerDrawTest, StallSignsGoUnderOrOverTheFigureByStallKindAndStyle) {
  struct Case {
    uint8_t Item, Pet, Second, Style, LocalBattle;
    Sv Order;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 0, {"sign", "body"}},          // the figure covers a pet-stall sign
      {1, 0, 0, 0, 0, {"body", "sign"}},          // an item-stall sign covers the figure
      {0, 0, 1, 0, 0, {"body", "sign"}},          // so does a furniture-stall sign
      {1, 0, 0, 3, 0, {"sign", "body", "sign"}},  // style 3: both under and over
      {1, 1, 0, 0, 1, {"body"}},                  // nothing while the local player fights
  };
  for (const Case& c : cases) {
    Sv log;
    OrderedRole role(log);
    OrderedPictures pics(log);
    SetRoleDrawer(&role);
    SetFigurePictures(&pics);
    player_->StallSignPicture = pics.Add("sign", 40, 21);
    player_->ItemStallOpen = c.Item;
    player_->PetStallOpen = c.Pet;
    player_->SecondStallOpen = c.Second;
    player_->StallStyle = c.Style;
    // The battle that hides the signs is the local player's, not that of the figure being drawn.
    local_->BattleState = c.LocalBattle;
    player_->Draw();
    EXPECT_EQ(log, c.Order) << int(c.Item) << int(c.Pet) << int(c.Second) << int(c.Style);
    if (c.Order.front() == "sign") {
      // Centred on the feet point, halves towards zero: 300 - 20, 200 - 10.
      EXPECT_EQ(pics.Draws.front(), "draw sign 280,190");
    }
    // The drawers above live for one case only, so the fixture's own are put back before the loop
    // body ends and leaves dangling pointers.
    SetRoleDrawer(&role_);
    SetFigurePictures(&pics_);
  }
}

TEST_F(PlayerDrawTest, TheLeaderBannerStepsSixFramesEvery200MsAndNeverForAMember) {
  InstallMarks();
  player_->TeamRole = 1;
  // The frame time counts from here: the draws at 0 and 199 ms both show the first frame.
  player_->LeaderMarkTick = GetTickCount();
  Sv frames;
  const auto draw = [&] {
    pics_.Draws.clear();
    player_->Draw();
    for (const std::string& d : pics_.Draws)
      if (d.rfind("rect Banner", 0) == 0) frames.push_back(d);
  };
  draw();
  clock_.Advance(199);
  draw();
  // The first step of 1 ms completes 200 and brings frame 2. The other five go through frames 3 to
  // 6 and back to frame 1, which makes eight entries with the two draws above.
  for (int i = 0; i < 6; ++i) {
    clock_.Advance(i == 0 ? 1 : 200);
    draw();
  }
  // Mark top: 200 - 90 / 2 - 20; x: 300 - 7 without the normal-speed flag.
  EXPECT_EQ(frames, (Sv{"rect Banner 293,135 0,0,20,10", "rect Banner 293,135 0,0,20,10",
                        "rect Banner 293,135 0,10,20,20", "rect Banner 293,135 0,20,20,30",
                        "rect Banner 293,135 0,30,20,40", "rect Banner 293,135 0,40,20,50",
                        "rect Banner 293,135 0,50,20,60", "rect Banner 293,135 0,0,20,10"}));

  frames.clear();
  player_->TeamRole = 2;
  for (int i = 0; i < 3; ++i) {
    clock_.Advance(200);
    draw();
  }
  EXPECT_TRUE(frames.empty());
}

TEST_F(PlayerDrawTest, MarksRiseWithTheLocalPlayersNormalSpeedAndTheFanSkipsAMemberOnGround2) {
  InstallMarks();
  player_->FanMark = 1;
  player_->TeamRole = 1;
  player_->OnHorse = 1;
  // The flag is read from the local player, not from the one drawn. It moves the marks from
  // 293,135 in the banner test to 290,83, the full 90 being taken off instead of half.
  local_->NormalSpeed = 1;
  player_->Draw();
  // 200 - lift 10 - 90 - 17.
  EXPECT_NE(std::find(pics_.Draws.begin(), pics_.Draws.end(), "draw icon_Fan 290,83"),
            pics_.Draws.end());
  EXPECT_NE(std::find(pics_.Draws.begin(), pics_.Draws.end(), "rect Banner 290,83 0,0,20,10"),
            pics_.Draws.end());

  pics_.Draws.clear();
  player_->TeamRole = 2;
  // Two separate rules empty the list: a member has no banner, and ground 2 takes the fan from a
  // member.
  player_->GroundAttr = 2;
  player_->Draw();
  EXPECT_TRUE(pics_.Draws.empty());
  player_->HideFanMark();
  // Back on ordinary ground the fan would be drawn again, so the empty list now proves that
  // HideFanMark worked.
  player_->GroundAttr = 0;
  player_->Draw();
  EXPECT_TRUE(pics_.Draws.empty());
}

TEST_F(PlayerDrawTest, ASparkBurstsFourTimesThenShows10252For4000MsAndRests) {
  player_->StartSpark(1, 3);
  ASSERT_TRUE(player_->SparkLights[1]);
  TLight& light = *player_->SparkLights[1];
  EXPECT_EQ(light.Number, 10251);
  // The limit of 400 frames, 20,000 ms in all, ends the loop if the spark never gets to stage 5;
  // the assertion below then fails instead of the test hanging.
  for (int frame = 0; frame < 400 && player_->SparkStage[1] < 5; ++frame) {
    clock_.Advance(50);
    player_->Draw();
  }
  ASSERT_EQ(player_->SparkStage[1], 5);
  EXPECT_EQ(light.Number, 10252);
  EXPECT_EQ(light.FirstFrame, 3);  // the spark's value
  EXPECT_EQ(light.LastFrame, 3);
  // The 4,000 ms count from the draw that reached stage 5. At exactly 4,000 the light still shows,
  // and 1 ms later it is off.
  clock_.Advance(4000);
  player_->Draw();
  EXPECT_EQ(light.Number, 10252);
  clock_.Advance(1);
  player_->Draw();
  EXPECT_EQ(light.Number, 0);
  // Another 5,000 ms of draws show that a finished spark stays dark and at stage 5 until it is
  // started again.
  for (int frame = 0; frame < 10; ++frame) {
    clock_.Advance(500);
    player_->Draw();
  }
  EXPECT_EQ(light.Number, 0);
  EXPECT_EQ(player_->SparkStage[1], 5);

  // A spark between its bursts is not restarted; a resting one is.
  player_->StartSpark(2, 9);
  // Stage 2 is set by hand to stand for a spark under way; the second start is then ignored and
  // the value stays 9, not 4.
  player_->SparkStage[2] = 2;
  player_->StartSpark(2, 4);
  EXPECT_EQ(player_->SparkValue[2], 9);
  player_->StartSpark(1, 6);
  EXPECT_EQ(player_->SparkStage[1], 0);
  // Read through the reference taken at the start, so a restart has to reuse the same light
  // object.
  EXPECT_EQ(light.Number, 10251);
}

TEST_F(PlayerDrawTest, TheResultEffectEndsAfter2800MsEvenWhenTheBurstNeverStarted) {
  local_->ResultEffectBusy = 1;
  player_->ResultEffectActive = 1;
  player_->ResultRiseLight = std::make_unique<TLight>();
  player_->ResultRiseLight->Start("rise", 10000, 1, 8, 8, 0, 1, 1, 255, true, 0, 0, 0, 0);
  player_->ResultRiseLight2 = std::make_unique<TLight>();
  player_->ResultBurstLight = std::make_unique<TLight>();
  player_->ResultEffectStart = GetTickCount();
  player_->ResultEffectX = 1300;
  player_->ResultEffectY = 2150;
  // Draws 28 times, at 0 to 2,700 ms, and leaves the clock at 2,800. The movement goes by draws,
  // not by time: 28 steps of 3 take 2150 to 2066, and the light's own Y is 2000 less, 66.
  for (int t = 0; t < 2800; t += 100) {
    player_->Draw();
    ASSERT_EQ(player_->ResultEffectActive, 1) << t;
    clock_.Advance(100);
  }
  EXPECT_EQ(player_->ResultEffectY, 2150 - 3 * 28);  // falls 3 a frame while rising
  EXPECT_EQ(player_->ResultRiseLight->Y, 2150 - 3 * 28 - 2000);
  player_->Draw();  // exactly 2,800 ms: still on
  EXPECT_EQ(player_->ResultEffectActive, 1);
  clock_.Advance(1);
  player_->Draw();
  EXPECT_EQ(player_->ResultEffectActive, 0);
  EXPECT_EQ(player_->ResultEffectSounded, 0);
  // The busy flag sits on the local player although the effect belongs to another figure, and
  // ending the effect has to release it.
  EXPECT_EQ(local_->ResultEffectBusy, 0);
}

TEST_F(PlayerDrawTest, RobotsOnAFlightMapHoverSlantedScaledAndBobbingAndLandInBattle) {
  world_.Record.MapNo = 58002;
  MapRulesLinks().Flight = [] {
    FlightState f;
    f.RobotStyleSwitch = true;
    return f;
  };
  MapNpcLinks().SlantedViewPoint = [](TPoint p) { return TPoint{p.X + 1, p.Y + 10}; };
  // The hover mount's pictures (set "009"): the screen y the mount stood
  // on (its picture is drawn 64 below, by the plain robot's offset for its
  // direction) and the figure's scale.
  std::vector<std::pair<int32_t, int32_t>> hovers;
  // Collects the mount draws made since the last call and clears the log, so a draw without a
  // mount adds nothing to hovers.
  const auto takeHovers = [&] {
    static constexpr int32_t kPlainY[8] = {13, 16, 18, 20, 18, 23, 20, 13};
    for (const RoleCall& c : role_.Calls)
      if (c.Set == "009" && (c.Picture == 9071 || c.Picture == 9072))
        hovers.emplace_back(c.Y - 64 - kPlainY[c.FrameSet % 8], player_->FigureScaleX);
    role_.Calls.clear();
  };
  local_->RobotStyle = 1;
  player_->RobotStyle = 1;
  player_->Draw();
  takeHovers();
  // Slanted to (301, 210); scale 35 + (210 / 300 x 300) div 5; raised by
  // the first bob step of 3.
  EXPECT_EQ(player_->ScreenX, 301);
  EXPECT_EQ(hovers, (std::vector<std::pair<int32_t, int32_t>>{{207, 77}}));
  EXPECT_EQ(player_->ScreenY, 210) << "put back after the mount";

  clock_.Advance(40);  // within 50 ms: the bob holds
  // Draw leaves the slanted 210 in ScreenY; without this reset the next draw would slant it again,
  // to 220.
  player_->ScreenY = 200;
  player_->Draw();
  takeHovers();
  EXPECT_EQ(hovers.back().first, 207);

  // In battle the bob goes back to 0 and no mount is drawn, so hovers stays at the two entries
  // from before.
  player_->BattleState = 1;
  player_->ScreenY = 200;
  player_->Draw();
  EXPECT_EQ(player_->BobOffset, 0);
  EXPECT_FALSE(role_.Calls.empty()) << "in battle the figure stands";
  takeHovers();
  EXPECT_EQ(hovers.size(), 2u);

  local_->RobotStyle = 0;  // styles differ: nothing of this branch
  // Battle is switched off again, so just the differing styles can keep the mount away.
  player_->BattleState = 0;
  role_.Calls.clear();
  player_->Draw();
  takeHovers();
  EXPECT_EQ(hovers.size(), 2u);
}

TEST_F(PlayerDrawTest, WaitingStepsItsThreeFramesEvery500Ms) {
  // The number is not handed to the player; adding the picture under this name is enough for the
  // draw to find it.
  const int32_t wait = pics_.Add("Waiteven", 32, 96);
  (void)wait;
  player_->StartWaiting();
  Sv frames;
  // Each pass draws before it advances, so the five draws fall at 0, 500, 1,000, 1,500 and 2,000
  // ms and show frames 1, 2, 3, 1, 2.
  for (int i = 0; i < 5; ++i) {
    pics_.Draws.clear();
    player_->Draw();
    for (const std::string& d : pics_.Draws)
      if (d.rfind("rect Waiteven", 0) == 0) frames.push_back(d);
    clock_.Advance(500);
  }
  EXPECT_EQ(frames, (Sv{"rect Waiteven 315,100 0,0,32,32", "rect Waiteven 315,100 0,32,32,64",
                        "rect Waiteven 315,100 0,64,32,96", "rect Waiteven 315,100 0,0,32,32",
                        "rect Waiteven 315,100 0,32,32,64"}));
  player_->StopWaiting();
  pics_.Draws.clear();
  player_->Draw();
  EXPECT_TRUE(pics_.Draws.empty());
}

}  // namespace
}  // namespace figuretest
