/*
 * Checks figure::Draw and figure::DrawTrailCopies by what they ask to be drawn rather than by
 * pixels. Role pictures are recorded in role_.Calls and plain pictures in pics_.Draws, while
 * furniture_ and FigureLinks() answer the questions the drawing asks about its surroundings. A
 * test typically fills an actor with MakePlayer, sets the fields that matter, draws and compares
 * the recorded calls. The records pile up over draws, so a test clears them wherever only the
 * latest draw counts.
 */
#include <gtest/gtest.h>

#include "actors/follow_npc.h"
#include "actors/ride_offsets.h"
#include "actors/traffic_tool.h"
#include "platform/arith_errors.h"
#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

using Sv = std::vector<std::string>;

TEST_F(FigureTest, ScreenAndMapGatesDecideWhetherAnActorIsDrawn) {
  struct Case {
    int32_t ScreenX, ScreenY, PosX, PosY;
    uint8_t LocalBattle;
    bool Drawn;
  };
  // The limits themselves are inside: X -100 and 900 and Y 700 draw, one pixel further does not.
  // Screen point (0, 0) is refused although it lies within those limits. Map position (0, 0) is
  // refused too, unless the local player is in battle.
  const Case cases[] = {
      {-100, 200, 1, 1, 0, true}, {-101, 200, 1, 1, 0, false}, {900, 700, 1, 1, 0, true},
      {901, 200, 1, 1, 0, false}, {300, 701, 1, 1, 0, false},  {0, 0, 1, 1, 0, false},
      {300, 200, 0, 0, 0, false}, {300, 200, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    THuman h(-1);
    MakePlayer(h);
    h.ScreenX = c.ScreenX;
    h.ScreenY = c.ScreenY;
    h.PosX = c.PosX;
    h.PosY = c.PosY;
    local_->BattleState = c.LocalBattle;
    role_.Calls.clear();
    figure::Draw(h, 1, 1, 255, 0);
    EXPECT_EQ(!role_.Calls.empty(), c.Drawn) << c.ScreenX << "," << c.ScreenY << " pos " << c.PosX;
  }
}

TEST_F(FigureTest, CastleFoesAreNeverDrawnAndRoyaleFoesOnlyInTheRoyale) {
  THuman h(-1);
  MakePlayer(h);
  FigureLinks().IsWarEnemy = [](uint32_t id) { return id == 50; };
  figure::Draw(h, 1, 1, 255, 0);
  // The second draw repeats the first with the local player in battle. Nothing is cleared in
  // between, so the one check below covers both.
  local_->BattleState = 1;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_TRUE(role_.Calls.empty());

  FigureLinks().IsWarEnemy = nullptr;
  FigureLinks().IsFoe = [](uint32_t) { return true; };
  local_->BattleState = 0;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_FALSE(role_.Calls.empty());  // no royale running
  role_.Calls.clear();
  // Being a foe was not enough to hide the actor above; it takes the running royale as well.
  FigureLinks().InBattleRoyale = [] { return true; };
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_TRUE(role_.Calls.empty());
}

TEST_F(FigureTest, PlayersInAnotherBattleShowTheMarkerAndTeamMembersOnlyInState13) {
  THuman h(-1);
  MakePlayer(h);
  h.BattleState = 2;
  figure::Draw(h, 1, 2, 100, 5);
  ASSERT_EQ(role_.Calls.size(), 1u);
  // A RoleCall holds set, picture, frame set, frame selector, the four drawing arguments and the
  // screen position. The marker ignores the caller's 2, 100 and 5 and is drawn with 1, 255 and 0.
  EXPECT_EQ(role_.Calls[0], (RoleCall{"009", 9000, 0, 255, 1, 1, 255, 0, 300, 200}));

  role_.Calls.clear();
  h.TeamRole = 2;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_TRUE(role_.Calls.empty());
  h.BattleState = 13;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(Sets(), (Sv{"009:9000"}));

  role_.Calls.clear();
  // State 13 and the team role still stand and gave the marker just before, so only the change of
  // Kind can remove it.
  h.Kind = 6;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_TRUE(role_.Calls.empty());
}

TEST_F(FigureTest, WaterSwimsBodyTypes3And4AndEndsTheTransformation) {
  THuman h(-1);
  MakePlayer(h);
  h.GroundAttr = 8;
  h.BodyType = 0;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_TRUE(role_.Calls.empty());
  // The flag is set even when the body type has no swimming picture and nothing is drawn.
  EXPECT_EQ(h.DrawnInWater, 1);

  h.BodyType = 4;
  h.LookVariant = 2;
  h.FrameSet = 13;  // direction 5
  h.TransformState = 1;
  // Frame set 13 becomes 71 for both body and head, and the caller's 2, 90 and 7 are not passed
  // on. The draw also moves TransformState from 1 to 2.
  figure::Draw(h, 1, 2, 90, 7);
  ASSERT_EQ(role_.Calls.size(), 2u);
  EXPECT_EQ(role_.Calls[0], (RoleCall{"005", 5007, 71, 255, 1, 1, 255, 0, 300, 200}));
  EXPECT_EQ(role_.Calls[1], (RoleCall{"005h", 5102, 71, 255, 1, 1, 255, 0, 300, 200}));
  EXPECT_EQ(h.TransformState, 2);
}

TEST_F(FigureTest, AClass4000PetSwimsWithItsBodyAndHeadFromTheMembersHoldingThem) {
  THuman pet(-1);
  MakePlayer(pet, 4);
  pet.CharId = 3002;  // class 4, head word 4100
  pet.GroundAttr = 8;
  pet.FrameSet = 13;  // direction 5
  // Members maps a picture number and a set to the member that holds the picture. The expected
  // calls name the members, so drawing straight from "004" or "004h" would fail.
  role_.Members[{4000, "004"}] = "004_a01";
  role_.Members[{4100, "004h"}] = "004h_b01";
  figure::Draw(pet, 1, 1, 255, 0);
  EXPECT_EQ(role_.Calls,
            (std::vector<RoleCall>{{"004_a01", 4000, 71, 255, 1, 1, 255, 0, 300, 200},
                                   {"004h_b01", 4100, 71, 255, 1, 1, 255, 0, 300, 200}}));
}

TEST_F(FigureTest, TheBathSprayCyclesThroughItsThreeFrames) {
  furniture_[12] = TFurnitureView{39025, pics_.Add("63", 40, 20), 400, 300, 40, 20, false};
  pics_.InPacks.insert("spray_1");  // 20 x 30, loaded on first use
  THuman h(-1);
  MakePlayer(h);
  h.Bathing = 1;
  h.BathFurniture = 12;
  // Each draw moves the spray on by one 10-pixel band of the 20 x 30 picture, with no clock
  // stepped here; the fourth draw is back at the first band.
  for (int i = 0; i < 4; ++i)
    figure::Draw(h, 1, 1, 255, 0);
  const std::string at = "rect spray_1 515,360 ";
  EXPECT_EQ(pics_.Draws,
            (Sv{at + "0,0,20,10", at + "0,10,20,20", at + "0,20,20,30", at + "0,0,20,10"}));
}

TEST_F(FigureTest, FurnitureSeatsLiftTheFigureAndThePianoShowsItsEffect) {
  furniture_[5] = TFurnitureView{39060, pics_.Add("101", 10, 10), 0, 0, 10, 10, false};
  furniture_[6] = TFurnitureView{39427, pics_.Add("102", 10, 10), 0, 0, 10, 10, false};
  furniture_[7] = TFurnitureView{39110, pics_.Add("103", 10, 10), 0, 0, 10, 10, false};
  furniture_[8] = TFurnitureView{39190, pics_.Add("seat", 10, 10), 0, 0, 10, 10, false};
  pics_.Add("9331", 50, 50);
  THuman h(-1);
  MakePlayer(h);
  struct Case {
    uint16_t Furniture;
    int32_t X, Y;
  };
  // Odd picture numbers lean right, even ones (and names that are no
  // number) left.
  for (const Case c :
       {Case{5, 304, 187}, Case{6, 296, 187}, Case{8, 296, 187}, Case{7, 300, 200}}) {
    // A seat shifts the figure by 4 pixels sideways and 13 up, so 300, 200 becomes 304, 187 or
    // 296, 187. The shift is for drawing only, hence the checks that ScreenX and ScreenY are back
    // afterwards. Item 7, the piano, gives no shift although its picture number is odd.
    role_.Calls.clear();
    h.FurnitureInUse = c.Furniture;
    figure::Draw(h, 1, 1, 255, 0);
    ASSERT_FALSE(role_.Calls.empty());
    EXPECT_EQ(role_.Calls[0].X, c.X) << c.Furniture;
    EXPECT_EQ(role_.Calls[0].Y, c.Y) << c.Furniture;
    EXPECT_EQ(h.ScreenX, 300);
    EXPECT_EQ(h.ScreenY, 200);
  }
  EXPECT_TRUE(pics_.Draws.empty());  // the piano is not playing
  // The actor still uses item 7, the last case of the loop. Playing draws the effect once, and
  // hovering adds a second, additive pass over it.
  h.PianoPlaying = 1;
  figure::Draw(h, 1, 1, 255, 0);
  furniture_[7].Hover = true;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(pics_.Draws, (Sv{"draw 9331 195,45", "draw 9331 195,45", "add 9331 195,45 15"}));
}

TEST_F(FigureTest, AVehicleThatCannotPlaceTheRodFallsBackToDrawingOnFoot) {
  THuman h(-1);
  MakePlayer(h);
  h.VehicleState = 2;
  auto boat = std::make_unique<Pv_TTrafficTool>(-1);
  boat->TrafficKind = 10;
  boat->Seats = 4;
  boat->OwnerCharId = -1;
  boat->DisplayOwner = &h;
  boat->PictureNumber = 6040;
  role_.Members[{6040, "006"}] = "006_a01";
  // The actor owns the boat from here on, while the boat's DisplayOwner points back at the actor.
  // The local pointer is empty after the move, so the boat's fields are set before it.
  h.Vehicle = std::move(boat);
  h.VehicleItemId = 48006;  // its riders are hidden
  h.Fishing = 1;
  h.FishingRodGrade = 4;  // rod 9001 + 3 + 4
  h.FrameSet = 48;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(Sets(), (Sv{"006_a01:6040", "009:9008"}));
  EXPECT_EQ(role_.Calls.back(), (RoleCall{"009", 9008, 48, 255, 1, 1, 255, 0, 220, 198}));
  EXPECT_EQ(h.ScreenX, 300);

  role_.Calls.clear();
  h.FrameSet = 4;  // outside 45..53: on foot, boat and rod behind, then the body
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(Sets(), (Sv{"006_a01:6040", "009:9008", "004:4007"}));
  EXPECT_EQ(role_.Calls.back().X, 300);
}

TEST_F(FigureTest, TheSpecialNpcAndTheNpcKinds6To10HaveTheirOwnRoads) {
  THuman special(-1);
  special.Kind = 3;
  special.CharId = 19314;
  special.BodyType = 4;
  special.LookVariant = 5;
  // The actor stands at screen point (0, 0), which the ordinary gate refuses, and 3, 35 and 9 are
  // replaced by 1, 255 and 0.
  figure::Draw(special, 1, 3, 35, 9);  // no screen test, fixed parameters
  EXPECT_EQ(role_.Calls, (std::vector<RoleCall>{{"009", 9085, 0, 255, 1, 1, 255, 0, 0, 0}}));

  role_.Calls.clear();
  THuman npc(-1);
  MakePlayer(npc, 3);
  npc.CharId = 3005;
  npc.FrameLoop = 2;
  npc.FrameSet = 9;
  role_.Members[{1204, "001"}] = "001_b02";
  // An ordinary NPC does get the caller's 3, 35 and 9, with its FrameLoop as the frame selector.
  // Id 3005 leads to picture 1204, where 3001 in other tests leads to 1200.
  figure::Draw(npc, 1, 3, 35, 9);
  EXPECT_EQ(role_.Calls, (std::vector<RoleCall>{{"001_b02", 1204, 9, 2, 1, 3, 35, 9, 300, 200}}));
}

TEST_F(FigureTest, InBattleTheWeaponOverlayTakesTheFrameCopyAsSelector) {
  local_->BattleState = 1;
  THuman npc(-1);
  MakePlayer(npc, 3);
  npc.CharId = 3001;
  npc.WeaponOverlay = 1;
  npc.NpcWord90 = 5003;
  npc.FrameIndex = 6;
  npc.FrameLoop = 4;
  role_.Members[{1200, "001"}] = "001";
  // The weapon picture lives in a member of the weapon set, not the set itself.
  role_.Members[{5002, "005w"}] = "005w1";
  // The body is selected by FrameLoop 4 and the weapon by FrameIndex 6; the two values differ so
  // that a mix-up shows. NpcWord90 5003 leads to weapon picture 5002, one less.
  figure::Draw(npc, 1, 2, 128, 0);
  ASSERT_EQ(role_.Calls.size(), 2u);
  EXPECT_EQ(role_.Calls[0], (RoleCall{"001", 1200, 4, 4, 1, 2, 128, 0, 300, 200}));
  EXPECT_EQ(role_.Calls[1], (RoleCall{"005w1", 5002, 4, 6, 1, 2, 128, 0, 300, 200}));

  // Under 4001 there is no weapon picture. (The stance light over the
  // figure is the figure-light tests'.)
  role_.Calls.clear();
  npc.NpcWord90 = 4000;
  FigureLinks().ShowRobot = true;
  figure::Draw(npc, 1, 1, 255, 0);
  for (const RoleCall& c : role_.Calls)
    EXPECT_NE(c.Set, "004w");
}

TEST_F(FigureTest, ARiderOnItsPetDrawsThePetFirstAndLiftsAnIdleFrameSet) {
  local_->BattleState = 0;
  THuman& me = *local_;
  MakePlayer(me, 1);
  // Set after MakePlayer, so that the actor carries the local player's id when it is drawn.
  me.CharId = kLocalId;
  me.RidingPet = 1;
  me.RidePetSlot = 2;
  me.Idle = 1;
  me.FrameSet = 3;
  local_->RidePetFigure = std::make_unique<TFollowNpc>(-1, 0);
  local_->RidePetFigure->Carried = 1;
  local_->RidePetFigure->CharId = 3002;  // class 4000, class 4
  local_->RidePetFigure->PosX = me.PosX;
  local_->RidePetFigure->PosY = me.PosY;
  Pv_TRidePet offsets;
  RidePet = &offsets;
  figure::Draw(me, 1, 1, 255, 0);
  // The global points at a local object, so it is cleared right after the draw, ahead of the
  // ASSERT below that could leave the test early.
  RidePet = nullptr;
  EXPECT_EQ(local_->RidePetFigure->ScreenX, 300);
  // Idle set 3 is lifted to 13 (facing 5), then the riding pose of a pet
  // without a seat of its own: action 18 in the same direction.
  EXPECT_EQ(me.Action, 18);
  EXPECT_EQ(me.FrameSet, 23);
  EXPECT_EQ(me.ShadowOn, 0);
  // The pet's own drawing first, in the ride frame set (an idle rider in
  // frame set 3 gives the pet set 0), then the rider.
  ASSERT_EQ(role_.Calls.size(), 2u) << ::testing::PrintToString(role_.Calls);
  EXPECT_EQ(role_.Calls[0].FrameSet, 0);
  EXPECT_EQ(role_.Calls[1].Set + ":" + std::to_string(role_.Calls[1].Picture), "004:4007");

  // A pet that is not carried: the rider walks.
  local_->RidePetFigure->Carried = 0;
  // The first draw left the frame set at 23. It goes back to 3 to show that a walking rider's set
  // is not lifted.
  me.FrameSet = 3;
  role_.Calls.clear();
  figure::Draw(me, 1, 1, 255, 0);
  EXPECT_EQ(Sets(), (Sv{"004:4007"}));
  EXPECT_EQ(me.FrameSet, 3);
}

TEST_F(FigureTest, TrailCopiesDrawAtTheTwoAfterImagePoints) {
  local_->BattleState = 1;
  THuman h(-1);
  MakePlayer(h);
  h.BodyType = 0;
  h.Kind = 3;
  h.CharId = 3001;
  h.TrailMode = 7;
  // Points 1 and 2 are the ones used, each with the fixed arguments 3 and 128. Drawing borrows the
  // actor's position, so the checks below want ScreenX and DrawingTrail restored.
  h.TrailPoints[1] = {310, 210};
  h.TrailPoints[2] = {320, 220};
  role_.Members[{1200, "001"}] = "001";
  figure::DrawTrailCopies(h);
  ASSERT_EQ(role_.Calls.size(), 2u);
  EXPECT_EQ(role_.Calls[0], (RoleCall{"001", 1200, 4, 255, 1, 3, 128, 0, 310, 210}));
  EXPECT_EQ(role_.Calls[1].X, 320);
  EXPECT_EQ(h.ScreenX, 300);
  EXPECT_EQ(h.DrawingTrail, 0);
}

TEST_F(FigureTest, AFailingLayerEndsOnlyThatActorsDrawingAndPutsItBack) {
  furniture_[5] = TFurnitureView{39060, pics_.Add("101", 10, 10), 0, 0, 10, 10, false};
  THuman h(-1);
  MakePlayer(h);
  h.FurnitureInUse = 5;
  // The layer throws after the body is drawn and while the seat has shifted the figure to 304,
  // 187. The error must stay inside Draw and the position must still be put back.
  FigureLinks().DrawLayersType3 = [](THuman&, const TDrawParams&) { throw ERangeError(); };
  EXPECT_NO_THROW(figure::Draw(h, 1, 1, 255, 0));
  EXPECT_EQ(h.ScreenX, 300);
  EXPECT_EQ(h.ScreenY, 200);
  EXPECT_EQ(Sets(), (Sv{"004:4007"}));

  // The next actor of the frame is drawn as usual.
  THuman next(-1);
  MakePlayer(next);
  next.BodyType = 4;
  figure::Draw(next, 1, 1, 255, 0);
  // The calls were not cleared, so the first actor's body is still at the head of the list.
  EXPECT_EQ(Sets(), (Sv{"004:4007", "005:5007"}));
}

}  // namespace
}  // namespace figuretest
