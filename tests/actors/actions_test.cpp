/*
 * Checks how an actor's action code and facing become a frame set, which is a base code plus a
 * direction, and when the running frame loop restarts. The tests write an actor's public fields
 * directly, make one call and compare the fields it left behind. Some outcomes also depend on
 * state outside the actor: the local player's battle state, the global link tables and the global
 * NPC table. The fixtures set these up and reset them, so a test may change them freely.
 */
#include <gtest/gtest.h>

#include "actors/human.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "platform/arith_errors.h"
#include "tests/actors/actor_fixture.h"

namespace {

using actortest::ActorTest;

// Code 13 splits into 8 + 5 and code 45 into 44 + 1. Code 27 gives base 26 without a direction, 99
// is its own base, and 74, 98, 100 and 255 fall back to 0, 0.
TEST(FrameSetCodes, BaseAndDirectionOfEveryKindOfCode) {
  struct Case {
    int Code;
    int Base;
    int Direction;
  };
  const Case cases[] = {
      {0, 0, 0},   {7, 0, 7},   {8, 8, 0},   {13, 8, 5},  {16, 16, 0}, {17, 16, 1},
      {25, 18, 7}, {26, 26, 0}, {27, 26, 0}, {28, 28, 0}, {29, 28, 1}, {45, 44, 1},
      {46, 46, 0}, {53, 46, 7}, {61, 54, 7}, {63, 62, 1}, {65, 64, 1}, {66, 66, 0},
      {73, 66, 7}, {74, 0, 0},  {98, 0, 0},  {99, 99, 0}, {100, 0, 0}, {255, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(THuman::ActionOfFrameSet(c.Code), c.Base) << c.Code;
    EXPECT_EQ(THuman::DirectionOfFrameSet(c.Code), c.Direction) << c.Code;
  }
  for (int base : {0, 8, 18, 46, 54, 66})
    EXPECT_TRUE(THuman::IsEightWayAction(base)) << base;
  for (int base : {16, 26, 28, 62, 72, 99, 255})
    EXPECT_FALSE(THuman::IsEightWayAction(base)) << base;
  // 13 mod 8 is 5, and 46 + 5 = 51.
  EXPECT_EQ(THuman::DirectedFrameSet(46, 13), 51);
}

TEST_F(ActorTest, SetActionKeepsFoldsAndUnfoldsTheDirection) {
  struct Case {
    const char* Name;
    uint8_t Action;
    uint8_t FrameSet;
    uint16_t Furniture;
    int Asked;
    int FrameSetAfter;
  };
  // As offsets from an eight-way base, 0 is up, 1 up-left, 2 left and 5 down-right. Folding loses
  // detail: left (10) becomes side 0 (28), which unfolds to up-left (9). Code 99 gets no side
  // added, or down-right would make it 100.
  const Case cases[] = {
      {"down-right folds to side 1", 8, 13, 0, 28, 29},
      {"side 1 unfolds to down-right", 28, 29, 0, 8, 13},
      {"left folds to side 0", 8, 10, 0, 28, 28},
      {"side 0 unfolds to up-left", 28, 28, 0, 8, 9},
      {"furniture keeps facing up", 28, 29, 5, 8, 8},
      {"eight-way to eight-way", 0, 3, 0, 8, 11},
      {"two-way to two-way", 28, 29, 0, 30, 31},
      {"reset code", 8, 13, 0, 99, 99},
  };
  for (const Case& c : cases) {
    THuman h(-1);
    h.Action = c.Action;
    h.FrameSet = c.FrameSet;
    h.FurnitureInUse = c.Furniture;
    h.SetAction(c.Asked);
    EXPECT_EQ(h.Action, c.Asked) << c.Name;
    EXPECT_EQ(h.FrameSet, c.FrameSetAfter) << c.Name;
  }
}

TEST_F(ActorTest, HorseRidersOutsideBattleAlwaysRide) {
  THuman h(-1);
  h.Action = 8;
  h.FrameSet = 13;
  h.OnHorse = 1;
  h.SetAction(28);
  EXPECT_EQ(h.Action, 18);
  EXPECT_EQ(h.FrameSet, 23);
  local_->BattleState = 4;  // watching counts as outside
  h.SetAction(0);
  EXPECT_EQ(h.Action, 18);
  // The battle state is read from the local player, not from h. Frame set 23 is 18 + 5, so
  // down-right folds to side 1 and gives 29.
  local_->BattleState = 1;
  h.SetAction(28);
  EXPECT_EQ(h.Action, 28);
  EXPECT_EQ(h.FrameSet, 29);
}

TEST_F(ActorTest, OneShotSetsAndTrailsHoldTheirFrames) {
  THuman h(-1);
  h.Action = 26;
  h.FrameSet = 26;
  h.FrameLoop = 1;
  h.FrameIndex = 3;
  h.TrailMode = 7;
  h.SetAction(8);
  EXPECT_EQ(h.Action, 26);  // a running trail keeps the one-shot set
  EXPECT_EQ(h.FrameIndex, 3);
  h.TrailMode = 0;
  h.SetAction(8);
  EXPECT_EQ(h.FrameLoop, 255);
  EXPECT_EQ(h.FrameIndex, 0);
  // Frame set 26 has direction 0, which unfolds like side 0 to up-left: 8 + 1.
  EXPECT_EQ(h.FrameSet, 9);

  h.Action = 26;
  h.FrameLoop = 1;
  h.FrameIndex = 2;
  h.KeepFrameLoop = 1;
  h.SetAction(8);
  EXPECT_EQ(h.FrameLoop, 1);
  EXPECT_EQ(h.FrameIndex, 2);
}

TEST_F(ActorTest, CodesThatDoNotFitAByteAreRangeErrors) {
  THuman h(-1);
  h.Action = 8;
  h.FrameSet = 13;
  // 255 is two-way, so down-right folds to side 1: 256.
  EXPECT_THROW(h.SetAction(255), ERangeError);
  // The failed call must leave both fields as they were, not just the one that overflowed.
  EXPECT_EQ(h.Action, 8);
  EXPECT_EQ(h.FrameSet, 13);
  EXPECT_THROW(h.SetAction(256), ERangeError);
  EXPECT_THROW(h.SetAction(-1), ERangeError);
  // 254 + side 1 is 255, the highest code that still fits.
  h.SetAction(254);
  EXPECT_EQ(h.FrameSet, 255);
  // 250 + 6 = 256, one too many for a byte.
  h.FacingDir = 6;
  EXPECT_THROW(h.SetFighterAction(250), ERangeError);
}

TEST_F(ActorTest, EmotesKeepTheirFrameSet) {
  THuman h(-1);
  h.FrameSet = 13;
  EXPECT_EQ(h.FrameSetForAction(46), 51);
  // The first query stored nothing, so the frame set is still 13 and is now returned unchanged.
  h.EmotePlaying = 1;
  EXPECT_EQ(h.FrameSetForAction(46), 13);
}

TEST_F(ActorTest, FighterActionsFaceTheirFacingDirection) {
  THuman h(-1);
  h.Kind = 2;
  h.FacingDir = 13;  // taken mod 8
  h.Action = 8;
  h.FrameIndex = 4;
  h.SetFighterAction(80);
  EXPECT_EQ(h.Action, 80);
  EXPECT_EQ(h.FrameSet, 85);
  EXPECT_EQ(h.FrameIndex, 0);
  h.FrameLoop = 3;
  h.SetFighterAction(48);
  EXPECT_EQ(h.FrameLoop, 255);  // leaving action 80 restarts the loop

  // Full figures go through the translated ordinary action.
  FigureLinks().ShowRobot = false;
  // The translation answers through both references: action 8 with direction 5 gives set 13, and
  // frame 2 becomes the frame index.
  ActorLinks().MapBattleAction = [](int32_t& action, uint8_t& frame) {
    action = 8;
    frame = 2;
  };
  h.Action = 0;
  h.FrameSet = 5;
  h.SetFighterAction(80);
  EXPECT_EQ(h.Action, 8);
  EXPECT_EQ(h.FrameSet, 13);
  EXPECT_EQ(h.FrameIndex, 2);
}

// NPC 500 folds eight directions to four diagonals (byte 89 = 0); NPCs 501
// and 502 (bytes 1 and 8) do not.
class TransformTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    namespace f = tables::npc_field;
    npcs.Add().Str(f::Name, f::NameCapacity, "Folded").U16(f::Id, 500);
    npcs.Add().Str(f::Name, f::NameCapacity, "Whole").U16(f::Id, 501).U8(89, 1);
    npcs.Add().Str(f::Name, f::NameCapacity, "Partner").U16(f::Id, 502).U8(89, 8);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    // The global points into this fixture, so TearDown has to clear it before npcs_ is destroyed.
    // A failed assertion above returns before this line.
    NpcTable = &npcs_;
  }
  void TearDown() override {
    NpcTable = nullptr;
    ActorTest::TearDown();
  }
  TFNpc npcs_;
};

TEST_F(TransformTest, TransformationLooksFaceOnlyDiagonals) {
  THuman h(-1);
  h.TransformNpcId = 500;
  // Even directions move to a neighbouring diagonal: 0 to 1, 2 to 3, 4 to 5, but 6 back to 5.
  // Codes 45 and 54 lie just outside the eight sets of base 46 and stay.
  const int folded[][2] = {{46, 47}, {47, 47}, {48, 49}, {49, 49}, {50, 51},
                           {51, 51}, {52, 51}, {53, 53}, {45, 45}, {54, 54}};
  for (const auto& c : folded)
    EXPECT_EQ(h.TransformFold(c[0]), c[1]) << c[0];

  h.Action = 46;
  h.FrameSet = 48;  // facing left
  // Asking for the action already set still applies the fold.
  h.SetAction(46);
  EXPECT_EQ(h.FrameSet, 49);

  // No record was added for ids 0 and 999, so they leave the code alone just as 501 and 502 do.
  for (uint16_t id : {501, 502, 0, 999}) {
    h.TransformNpcId = id;
    EXPECT_EQ(h.TransformFold(48), 48) << id;
  }
}

}  // namespace
