/*
 * Runs whole figures through the drawing code and checks which set and picture were asked for, in
 * what order and where. DrawFigure is the usual way in: it picks special pictures, bodies, NPC
 * parts or a carried owner. Other tests call the body, robot, creature and portrait functions
 * directly. The recorded calls show the choice and the layer handlers show the actor's state in
 * the middle of a drawing. Several tests also look at the actor afterwards, because colours or
 * position changed for the drawing have to come back.
 */
#include <gtest/gtest.h>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "platform/arith_errors.h"
#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

using Sv = std::vector<std::string>;

TEST_F(FigureTest, ThreePartRobotsPlaceTheirPartsByDirection) {
  THuman h(-1);
  h.ScreenX = 100;
  h.ScreenY = 100;
  // Robot 60: body 1300, A 1301, B 1302, X1 5, X2 7, Y -9.
  struct Case {
    uint8_t FrameSet;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> Order;
  };
  // The sideways shifts change sign with the frame set: 1301 stands at 100 - 5 = 95 or at 105, and
  // 1302 at 100 + 7 = 107 or at 93. The order matters as much as the place, since a later part
  // covers an earlier one. Set 16 draws nothing.
  const Case cases[] = {
      {0, {{1300, 100, 100}, {1302, 107, 91}, {1301, 95, 91}}},
      {9, {{1302, 107, 91}, {1300, 100, 100}, {1301, 95, 91}}},
      {3, {{1302, 93, 91}, {1300, 100, 100}, {1301, 105, 91}}},
      {12, {{1300, 100, 100}, {1301, 105, 91}, {1302, 93, 91}}},
      {6, {{1302, 93, 91}, {1300, 100, 100}, {1301, 95, 91}}},
      {16, {}},
  };
  // Gives each part a member set to be drawn from.
  for (int32_t p : {1300, 1301, 1302})
    role_.Members[{p, "001"}] = "001";
  for (const Case& c : cases) {
    role_.Calls.clear();
    h.FrameSet = c.FrameSet;
    figure::DrawRobotParts(h, 60, TDrawParams{});
    std::vector<std::tuple<int32_t, int32_t, int32_t>> got;
    for (const RoleCall& call : role_.Calls)
      got.emplace_back(call.Picture, call.X, call.Y);
    EXPECT_EQ(got, c.Order) << int(c.FrameSet);
  }
}

TEST_F(FigureTest, WeaponPoseClassesFollowLookWordsAndFlags) {
  THuman h(-1);
  h.Kind = 2;
  struct Case {
    uint8_t BodyType;
    uint16_t Item;
    uint8_t Pose;
  };
  // Item 700 gives pose 6 for body type 3 but 0 for type 4, where its look word is 0. The flags
  // decide for 702 and 703, with poses 2 and 6. No item and an unknown item both give 0.
  const Case cases[] = {{3, 0, 0},   {3, 700, 6}, {4, 701, 1}, {3, 702, 2},
                        {4, 703, 6}, {3, 704, 6}, {4, 700, 0}, {3, 999, 0}};
  for (const Case& c : cases) {
    h.BodyType = c.BodyType;
    EXPECT_EQ(figure::WeaponPoseOf(h, c.Item), c.Pose) << c.Item << " type " << int(c.BodyType);
  }
  // NPC kinds take the body type of their record (3002: type 3).
  THuman npc(-1);
  npc.Kind = 3;
  npc.CharId = 3002;
  EXPECT_EQ(figure::WeaponPoseOf(npc, 700), 6);
}

TEST_F(FigureTest, APetFollowsItsOwnersStopAndPose) {
  auto owner = std::make_unique<TPlayers>(4);
  owner->CharId = 900;
  owner->Pets[1] = std::make_unique<TFollowNpc>(-1, 4);
  // Stays valid when the owner moves into PlayersArray below, because the move hands over the
  // pointer and not the object.
  TFollowNpc& pet = *owner->Pets[1];
  pet.Kind = 4;
  pet.CharId = 3001;
  pet.OwnerId = 900;
  pet.ScreenX = 300;
  pet.ScreenY = 200;
  PlayersArray[4] = std::move(owner);
  TPlayers& p = *PlayersArray[4];
  struct Case {
    uint8_t OwnerSet, OwnerIdle, PetSet, Want;
  };
  // An idle owner passes set 3 on, while with a moving one the pet keeps its 11. In the other rows
  // the pet leaves its own set even though the owner is not idle: 27 and 47 are taken over as they
  // are, 17 becomes 16 and 34 becomes 35.
  const Case cases[] = {{3, 1, 11, 3},  {3, 0, 11, 11}, {27, 0, 5, 27},
                        {17, 0, 2, 16}, {47, 0, 9, 47}, {34, 0, 4, 35}};
  for (const Case& c : cases) {
    // Each input is written again in every round, so a set changed by the last drawing does not
    // leak into the next case.
    p.FrameSet = c.OwnerSet;
    p.Idle = c.OwnerIdle;
    pet.FrameSet = c.PetSet;
    pet.Idle = 1;
    figure::DrawFigure(pet, TDrawParams{});
    EXPECT_EQ(pet.FrameSet, c.Want) << int(c.OwnerSet) << " / " << int(c.PetSet);
  }
  PlayersArray[4].reset();
}

TEST_F(FigureTest, ThePickaxeKeepsTheTransformationColours) {
  THuman& me = *local_;
  MakePlayer(me, 1);
  me.CharId = kLocalId;
  me.Gathering = 1;
  me.FrameSet = 47;
  // Different values in the two arrays show whether the drawing mixes up the current colours with
  // those kept for later.
  me.PattDigits.fill(7);
  me.PattDigits2.fill(2);  // colours to restore when a transformation ends
  std::array<uint8_t, 45> seen{};
  role_.HitSets.clear();
  // Copies the digits while the body is being drawn, since a check after the call could not see a
  // change that had been undone.
  FigureLinks().DrawLayersType3 = [&](THuman& a, const TDrawParams&) { seen = a.PattDigits; };
  figure::DrawFigure(me, TDrawParams{});
  ASSERT_GE(role_.Calls.size(), 2u);
  // The tool is drawn before the body and 56 pixels to the left, 300 - 56 = 244. For the other
  // player in set 52 it lies 36 to the right, at 336.
  EXPECT_EQ(role_.Calls[0], (RoleCall{"009", 9056, 13, 255, 1, 1, 255, 0, 244, 200}));
  EXPECT_EQ(seen[0], 7);  // the body keeps its colours
  EXPECT_EQ(me.PattDigits[44], 7);
  EXPECT_EQ(me.PattDigits2[0], 2);
  // The actor must stand at his own point again, whatever place the tool was drawn at.
  EXPECT_EQ(me.ScreenX, 300);

  THuman other(-1);
  MakePlayer(other, 2);
  other.Gathering = 1;
  other.FrameSet = 52;
  role_.Calls.clear();
  figure::DrawFigure(other, TDrawParams{});
  EXPECT_EQ(role_.Calls[0], (RoleCall{"009", 9084, 0, 255, 1, 1, 255, 0, 336, 200}));
}

TEST_F(FigureTest, PlayerKindsChooseSpecialPicturesBeforeTheBody) {
  THuman h(-1);
  MakePlayer(h, 2);
  h.SpecialFigure = 1;
  h.FrameSet = 9;  // base action 8
  // The parameters 3, 40 and 5 do not show up in the record: the special picture is drawn with
  // blend 1, alpha 255 and tint 0, as under default parameters.
  figure::DrawFigure(h, TDrawParams{1, 3, 40, 5, 255});
  EXPECT_EQ(role_.Calls, (std::vector<RoleCall>{{"009", 9082, 9, 255, 1, 1, 255, 0, 300, 200}}));
  role_.Calls.clear();
  // Frame set 9 has base action 8, so in this mode the ordinary body 4007 and its layers are drawn
  // again.
  h.SpecialFigureMode = 1;  // now only base action 16 is replaced
  figure::DrawFigure(h, TDrawParams{});
  EXPECT_EQ(Sets(), (Sv{"004:4007"}));
  EXPECT_EQ(layers_, (Sv{"L3"}));

  // A robot placeholder goes through the body drawing and its costume
  // layers, with the natural size.
  role_.Calls.clear();
  layers_.clear();
  h.SpecialFigure = 0;
  h.BodyType = 0;
  // Starts away from 0 so that the reset to the natural size can be seen.
  h.FigureStyle = 2;
  FigureLinks().ShowRobot = true;
  figure::DrawFigure(h, TDrawParams{});
  EXPECT_EQ(layers_, (Sv{"C"}));
  EXPECT_EQ(h.FigurePath, 1);
  EXPECT_EQ(h.FigureStyle, 0);
}

TEST_F(FigureTest, BodyTypeZeroFiguresComeFromTheNpcTable) {
  THuman gm(-1);
  MakePlayer(gm, 2);
  gm.BodyType = 0;
  // The actor's own number has no record here; the picture 1500 he gets belongs to NPC 12000.
  gm.CharId = 150;  // a game-master account
  role_.Members[{1500, "001"}] = "001_b01";
  figure::DrawFigure(gm, TDrawParams{});
  EXPECT_EQ(Sets(), (Sv{"001_b01:1500"}));
  EXPECT_EQ(gm.HeadPicture, 99);

  // A pet of class 4000 draws the body of its class and its layers, and
  // keeps the hover mark of the body.
  role_.Calls.clear();
  role_.Members[{4000, "004"}] = "004";
  // Makes the body draw report a hit, which is what leads to the hover mark checked below.
  role_.HitSets.insert("004");
  THuman pet(-1);
  MakePlayer(pet, 4);
  pet.BodyType = 0;
  // The record holds picture 1201 and word 81 = 4100, yet the body is drawn as 4000, with the
  // layers of body type 3.
  pet.CharId = 3002;
  figure::DrawBodyByType(pet, TDrawParams{});
  EXPECT_EQ(Sets(), (Sv{"004:4000"}));
  EXPECT_EQ(layers_, (Sv{"L3"}));
  EXPECT_EQ(role_.Hovered, (Sv{"004"}));
}

TEST_F(FigureTest, NpcFiguresDrawTheirWeaponOrRobotParts) {
  THuman npc(-1);
  MakePlayer(npc, 3);
  npc.BodyType = 0;
  npc.CharId = 3004;
  role_.Members[{1203, "001"}] = "001";
  figure::DrawFigure(npc, TDrawParams{});
  // The weapon follows the body so that it lies on top, and word 90 = 4201 is drawn as 4200.
  EXPECT_EQ(Sets(), (Sv{"001:1203", "004w:4200"}));
  // While gathering, the NPC is drawn without its weapon.
  npc.Gathering = 1;
  npc.FrameSet = 4;
  role_.Calls.clear();
  figure::DrawFigure(npc, TDrawParams{});
  EXPECT_EQ(Sets(), (Sv{"001:1203"}));

  // Without a record nothing is drawn and the colours stay.
  role_.Calls.clear();
  npc.CharId = 4444;
  npc.PattDigits.fill(6);
  figure::DrawBody(npc, TDrawParams{});
  EXPECT_TRUE(role_.Calls.empty());
  EXPECT_EQ(npc.PattDigits[10], 6);
}

TEST_F(FigureTest, AFailingLayerInsideTheBodyIsSwallowedAndColoursComeBack) {
  THuman h(-1);
  MakePlayer(h, 2);
  // The digits read 4 inside the layer handler and 3 afterwards, so the colours must be put back
  // on the path of the exception too.
  h.PattDigits.fill(3);
  FigureLinks().DrawCostumeLayers = [](THuman& a, const TDrawParams&) {
    EXPECT_EQ(a.PattDigits[0], 4);
    throw ERangeError();
  };
  EXPECT_NO_THROW(figure::DrawBody(h, TDrawParams{}));
  EXPECT_EQ(h.PattDigits[0], 3);
}

TEST_F(FigureTest, APortraitStandsInTheWindowWithItsFirearmPose) {
  THuman h(-1);
  MakePlayer(h, 2);
  h.FrameIndex = 2;
  h.EquipLooks[3].ItemId = 705;
  // The window point is moved to the figure's feet: 10 + 115 = 125 and 20 + 205 = 225. With false
  // as the last argument x is 10 + 110 = 120. Unlike in a map drawing, these values stay in the
  // actor.
  figure::DrawPortrait(h, 10, 20, true);
  EXPECT_EQ(h.ScreenX, 125);
  EXPECT_EQ(h.ScreenY, 225);
  EXPECT_EQ(h.FrameSet, 13);
  EXPECT_EQ(h.FrameCapSet, 13);
  EXPECT_EQ(h.FrameRange, 6);
  EXPECT_EQ(h.ShadowOn, 0);
  ASSERT_FALSE(role_.Calls.empty());
  // The portrait is drawn with hit 0, where the figures drawn on the map above have 1.
  EXPECT_EQ(role_.Calls[0], (RoleCall{"004", 4007, 13, 255, 0, 1, 255, 0, 125, 225}));

  // An item that is no firearm brings frame set 11 instead of 13.
  h.EquipLooks[3].ItemId = 700;
  figure::DrawPortrait(h, 10, 20, true);
  EXPECT_EQ(h.FrameSet, 11);
  figure::DrawPortrait(h, 10, 20, false);
  EXPECT_EQ(h.ScreenX, 120);
}

TEST_F(FigureTest, ACreatureComesFromTheMemberOfItsSetHoldingThePicture) {
  THuman h(-1);
  MakePlayer(h, 4);
  role_.Members[{2007, "002"}] = "002_a01";
  // Picture 2007 is looked for in family "002". The frame set is the argument 11, not the actor's
  // own 4.
  figure::DrawCreature(h, 2007, 11, TDrawParams{});
  EXPECT_EQ(Sets(), (Sv{"002_a01:2007"}));
  ASSERT_EQ(role_.Calls.size(), 1u);
  EXPECT_EQ(role_.Calls[0].FrameSet, 11);
  role_.Calls.clear();
  figure::DrawCreature(h, 2999, 11, TDrawParams{});
  EXPECT_TRUE(role_.Calls.empty()) << "no member holds the picture";
}

TEST_F(FigureTest, ACarryingRidePetDrawsItsOwnerTheSameWayEveryFrame) {
  MakePlayer(*local_, 1);
  local_->CharId = kLocalId;
  local_->BodyType = 4;
  local_->FrameIndex = 3;
  // The pet's picture can be found, so an empty call list at the end shows that the pet was
  // skipped on purpose.
  role_.Members[{1203, "001"}] = "001";  // NPC 3004's picture
  TFollowNpc pet(-1, 0);
  MakePlayer(pet, 4);
  pet.BodyType = 0;
  pet.CharId = 3004;
  pet.OwnerId = kLocalId;
  pet.RidingPet = 2;
  pet.NpcType = 11;
  pet.BodyPicture = 1203;
  // This set and the x below differ from the owner's 4 and 300, so the text shows which values
  // come from the pet.
  pet.FrameSet = 21;
  pet.ScreenX = 333;
  std::vector<std::string> drawn;
  // Writes the actor down at call time, while the owner carries the pet's frame set and place.
  FigureLinks().DrawCostumeLayers = [&](THuman& a, const TDrawParams&) {
    drawn.push_back(std::to_string(a.CharId) + " type " + std::to_string(a.BodyType) + " fs " +
                    std::to_string(a.FrameSet) + " frame " + std::to_string(a.FrameIndex) + " @" +
                    std::to_string(a.ScreenX));
  };
  figure::DrawFigure(pet, TDrawParams{});
  // The second drawing would differ if the first had left borrowed values or an advanced frame in
  // the owner.
  figure::DrawFigure(pet, TDrawParams{});
  const std::string owner = std::to_string(kLocalId) + " type 4 fs 21 frame 3 @333";
  EXPECT_EQ(drawn, (Sv{owner, owner}));
  EXPECT_TRUE(role_.Calls.empty());  // the pet itself is not drawn
}

}  // namespace
}  // namespace figuretest
