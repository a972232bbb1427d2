#include <gtest/gtest.h>

#include <cstdint>

#include "actors/horse.h"
#include "actors/human.h"
#include "tests/actors/actor_fixture.h"

namespace {

using actortest::ActorTest;

TEST(Direction, BetweenTwoPoints) {
  struct Case {
    int Dx;
    int Dy;
    int Direction;
  };
  const Case cases[] = {
      {0, -10, 0},
      {-10, -10, 1},
      {-10, 0, 2},
      {-10, 10, 3},
      {0, 10, 4},
      {10, 10, 5},
      {10, 0, 6},
      {10, -10, 7},
      // Slopes near 1/4 and 2 (the 0.001 added to |dx| keeps them off the
      // exact limits): 1/4 is straight, 1/3 diagonal, 2 diagonal, 3 straight.
      {4, 1, 6},
      {3, 1, 5},
      {-4, -1, 2},
      {1, 2, 5},
      {1, 3, 4},
      {-1, -3, 0},
      {100, 1, 6},
      {0, 1, 4},
      {0, -1, 0},
  };
  THuman h(-1);
  for (const Case& c : cases)
    EXPECT_EQ(h.DirectionBetween(50, 50, 50 + c.Dx, 50 + c.Dy), c.Direction) << c.Dx << "," << c.Dy;
  h.FrameSet = 13;
  EXPECT_EQ(h.DirectionBetween(7, 7, 7, 7), 5);  // equal points keep the facing
  EXPECT_EQ(h.DiagonalDirection(0, 0, 5, 1), 5);
  EXPECT_EQ(h.DiagonalDirection(0, 0, -5, -1), 1);
  EXPECT_EQ(h.DiagonalDirection(0, 0, 5, 0), 5);  // no diagonal: keeps the facing
}

TEST(Direction, FacingKeepsTheActionBase) {
  THuman h(-1);
  h.FrameSet = 50;  // base 46
  h.PosX = 100;
  h.PosY = 100;
  h.FacePoint(50, 100);
  EXPECT_EQ(h.FrameSet, 48);
  h.FaceDiagonal(150, 50);
  EXPECT_EQ(h.FrameSet, 53);
  h.DestX = 100;
  h.DestY = 160;
  h.TurnToTarget();
  EXPECT_EQ(h.FrameSet, 4);  // a bare walking direction
}

TEST_F(ActorTest, StepMovesAtSpeedTimesElapsedTime) {
  struct Case {
    const char* Name;
    int Dx, Dy;
    double Speed;
    uint32_t Ms;
    int StepX, StepY;
  };
  const Case cases[] = {
      {"right", 100, 0, 0.16, 100, 16, 0},
      {"left", -100, 0, 0.16, 100, -16, 0},
      {"down: x rounds to 0", 0, 100, 0.16, 100, 0, 16},
      {"3-4-5 up-right", 300, -400, 0.5, 100, 30, -40},
      {"rounded to nearest", 100, 0, 0.16, 110, 18, 0},
  };
  for (const Case& c : cases) {
    THuman h(-1);
    h.Kind = 2;
    h.CharId = 5000;
    h.Speed = c.Speed;
    h.PosX = 1400;
    h.PosY = 2400;
    h.DestX = 1400 + c.Dx;
    h.DestY = 2400 + c.Dy;
    h.Idle = 0;
    clock_.Advance(c.Ms);
    h.Update();
    EXPECT_EQ(h.StepX, c.StepX) << c.Name;
    EXPECT_EQ(h.StepY, c.StepY) << c.Name;
    EXPECT_EQ(h.PosX, 1400 + c.StepX) << c.Name;
    EXPECT_EQ(h.PosY, 2400 + c.StepY) << c.Name;
    // The view position follows the map position.
    EXPECT_EQ(h.ScreenX, h.PosX - 1000) << c.Name;
    EXPECT_EQ(h.ScreenY, h.PosY - 2000) << c.Name;
    EXPECT_EQ(h.Idle, 0) << c.Name;
  }
}

TEST_F(ActorTest, ArrivalStandsTheActorOnItsDestination) {
  THuman h(-1);
  h.Kind = 3;  // map NPCs are drawn with the map's NPC offset
  h.PosX = 1400;
  h.PosY = 2400;
  h.DestX = 1416;
  h.DestY = 2384;
  h.Idle = 0;
  h.Jumping = 1;
  h.Action = 0;
  h.FrameSet = 7;
  clock_.Advance(100);  // 16 pixels: just enough on both axes
  h.Update();
  EXPECT_EQ(h.PosX, 1416);
  EXPECT_EQ(h.PosY, 2384);
  EXPECT_EQ(h.ScreenX, 1416 - 1000 + 7);
  EXPECT_EQ(h.ScreenY, 2384 - 2000 + 3);
  EXPECT_EQ(h.StepX, 0);
  EXPECT_EQ(h.Idle, 1);
  EXPECT_EQ(h.Jumping, 0);
  EXPECT_EQ(h.Action, 8);
  EXPECT_EQ(h.FrameSet, 15);

  // Standing on its destination, it arrives again even with no time passed.
  h.Idle = 0;
  h.Update();
  EXPECT_EQ(h.Idle, 1);
}

TEST_F(ActorTest, TickCountWrapDoesNotStallTheStep) {
  THuman h(-1);
  h.CharId = 5000;
  h.PosX = 1400;
  h.PosY = 2400;
  h.DestX = 1600;
  h.DestY = 2400;
  h.Idle = 0;
  h.LastStepTick = 0xFFFF'FFF0u;
  clock_.SetTicks(0x50);  // 96 ms later
  h.Update();
  EXPECT_EQ(h.StepX, 15);  // 0.16 x 96 = 15.36
  EXPECT_EQ(h.LastStepTick, 0x50u);
}

TEST_F(ActorTest, GameMastersWalkAtAFixedBonus) {
  struct Case {
    uint8_t Kind;
    uint32_t Id;
    int StepX;
  };
  // 100 ms on a horse worth 0.02: ordinary 18 px, game masters 24 px.
  const Case cases[] = {{2, 5000, 18}, {2, 150, 24}, {1, 400, 24}, {3, 150, 18}};
  for (const Case& c : cases) {
    THuman h(-1);
    h.Kind = c.Kind;
    h.CharId = c.Id;
    h.OnHorse = 1;
    h.Horse = std::make_unique<THorse>();
    h.Horse->Kind = 1091;
    h.PosX = 1400;
    h.PosY = 2400;
    h.DestX = 1600;
    h.DestY = 2400;
    h.Idle = 0;
    clock_.Advance(100);
    h.Step();
    EXPECT_EQ(h.StepX, c.StepX) << int(c.Kind) << " " << c.Id;
    EXPECT_EQ(h.Action, 18);  // riding outside a battle
  }
}

TEST_F(ActorTest, PetRidersTakeTheRidingActionUnlessInRobotStyle) {
  struct Case {
    const char* Name;
    uint8_t RobotStyle;
    uint16_t Weapon;
    uint8_t LocalBattle;
    int Action;
  };
  const Case cases[] = {
      {"riding", 0, 0, 0, 18},     {"watching a battle", 0, 0, 4, 18}, {"in a battle", 0, 0, 1, 8},
      {"robot style", 1, 0, 0, 8}, {"robot weapon", 0, 25002, 0, 8},
  };
  for (const Case& c : cases) {
    THuman h(-1);
    h.CharId = 5000;
    h.RidingPet = 1;
    h.RobotStyle = c.RobotStyle;
    h.EquipLooks[6].ItemId = c.Weapon;
    h.Action = 8;
    local_->BattleState = c.LocalBattle;
    h.Step();
    EXPECT_EQ(h.Action, c.Action) << c.Name;
  }
}

TEST_F(ActorTest, LocalPlayerKeepsItsScreenPointNearTheEdgeAndWhileTheViewScrolls) {
  struct Case {
    const char* Name;
    uint8_t Scroll;
    int ScreenX, ScreenY;
    int ScreenXAfter, ScreenYAfter;
    bool MapMoves;
  };
  const Case cases[] = {
      {"middle", 0, 400, 300, 416, 284, true},
      {"right edge", 0, 795, 300, 795, 284, true},
      {"top edge", 0, 400, 8, 416, 8, true},
      {"view follows x", 1, 400, 300, 400, 284, true},
      {"view follows y", 2, 400, 300, 416, 300, true},
      {"view follows both", 3, 400, 300, 400, 300, false},
  };
  for (const Case& c : cases) {
    THuman me(0);
    MakeLocal(me);
    me.ScreenX = c.ScreenX;
    me.ScreenY = c.ScreenY;
    const int x = 1000 + c.ScreenX;
    const int y = 2000 + c.ScreenY;
    me.DestX = x + 200;
    me.DestY = y - 200;
    me.Idle = 0;
    int scrolls = 0;
    ActorLinks().ScrollWithPlayer = [&] {
      ++scrolls;
      return c.Scroll;
    };
    clock_.Advance(141);  // 0.16 x 141 = 22.56: 16 px on each axis
    me.Update();
    EXPECT_EQ(scrolls, 1) << c.Name;
    EXPECT_EQ(me.StepX, 16) << c.Name;
    EXPECT_EQ(me.ScreenX, c.ScreenXAfter) << c.Name;
    EXPECT_EQ(me.ScreenY, c.ScreenYAfter) << c.Name;
    EXPECT_EQ(me.PosX, c.MapMoves ? x + 16 : x) << c.Name;
    EXPECT_EQ(me.PosY, c.MapMoves ? y - 16 : y) << c.Name;
  }

  // A window's copy of the local player (target -1) never moves the view.
  THuman copy(-1);
  MakeLocal(copy);
  copy.TargetId = -1;
  copy.DestX = 500;
  int scrolls = 0;
  ActorLinks().ScrollWithPlayer = [&] {
    ++scrolls;
    return uint8_t(3);
  };
  clock_.Advance(100);
  copy.Update();
  EXPECT_EQ(scrolls, 0);
  EXPECT_EQ(copy.PosX, 16);
}

TEST_F(ActorTest, HeldMouseKeepsOnlyTheLocalPlayerWalking) {
  world_.HoldWalk = true;
  THuman me(0);
  MakeLocal(me);
  me.Idle = 0;
  me.Jumping = 1;
  me.ScreenX = 400;
  me.ScreenY = 300;
  me.DestX = 1400;
  me.DestY = 2300;
  me.Step();
  EXPECT_EQ(me.Idle, 0);
  EXPECT_EQ(me.Jumping, 0);

  THuman npc(1501);
  npc.Kind = 3;
  npc.Idle = 0;
  npc.Step();
  EXPECT_EQ(npc.Idle, 1);

  world_.HoldWalk = false;
  me.Idle = 0;
  me.Step();
  EXPECT_EQ(me.Idle, 1);
}

TEST_F(ActorTest, WalkingPicksUpEvenGroundValues) {
  // Map point (1117, 2113) is 1110 and 2110 pixels from the map's offset:
  // the actor's cell (55, 105); the grid rounds up to column 56, row 106.
  world_.Cells().SetCell(56, 106, 8);
  world_.Cells().SetCell(57, 106, 5);
  THuman h(-1);
  h.PosX = 1117;
  h.PosY = 2113;
  h.DestX = 1117 + 200;
  h.DestY = 2113;
  h.Idle = 0;
  h.GroundAttr = 2;
  clock_.Advance(7);  // a one-pixel step
  h.Step();
  EXPECT_EQ(h.StepX, 1);
  EXPECT_EQ(h.GroundAttr, 8);
  EXPECT_EQ(h.CellX, 55);
  EXPECT_EQ(h.CellY, 105);
  h.PosX = 1137;
  clock_.Advance(7);
  h.Step();
  EXPECT_EQ(h.GroundAttr, 8);  // odd values are not taken
  h.PosX = -500;               // off the grid: 0
  clock_.Advance(7);
  h.Step();
  EXPECT_EQ(h.GroundAttr, 0);
}

TEST_F(ActorTest, PlaceAtAndSpeed) {
  THuman h(-1);
  h.Idle = 0;
  h.Speed = 1;
  h.PlaceAt(1300, 2250);
  EXPECT_EQ(h.ScreenX, 300);
  EXPECT_EQ(h.ScreenY, 250);
  EXPECT_EQ(h.DestX, 1300);
  EXPECT_EQ(h.FrameSet, 12);
  EXPECT_EQ(h.Idle, 1);
  EXPECT_TRUE(h.ResetSpeed());
  EXPECT_DOUBLE_EQ(h.Speed, 0.16);
  EXPECT_EQ(h.NormalSpeed, 1);
  h.OnHorse = 1;
  EXPECT_EQ(h.ActionForState(), 18);
  h.GroundAttr = 2;
  EXPECT_EQ(h.ActionForState(), 8);
}

TEST(Horse, SpeedBonusByStateAndKind) {
  struct Case {
    uint8_t State;
    uint16_t Kind;
    double Bonus;
  };
  const Case cases[] = {
      {1, 1091, -0.02},
      {20, 0, -0.02},
      {3, 0, -0.08},
      {19, 1010, -0.08},
      {21, 1091, 0},
      {0, 1091, 0.02},
      {0, 1133, 0.02},
      {0, 1095, 0},
      {0, 1010, 0.04 - 5 * 0.0007},  // no NPC table: byte 37 reads 0
  };
  for (const Case& c : cases) {
    THorse horse;
    horse.State = c.State;
    horse.Kind = c.Kind;
    EXPECT_DOUBLE_EQ(horse.SpeedBonus(), c.Bonus) << int(c.State) << " " << c.Kind;
  }
}

// A follower whose owner slot and carrying the test chooses.
class TestFollower : public THuman {
 public:
  using THuman::THuman;
  int32_t FollowerOwnerSlot() const override { return OwnerSlot; }
  bool FollowerCarried() const override { return Carried; }
  uint32_t FollowerRiderId() const override { return Carried ? RiderId : 0; }
  int32_t OwnerSlot = 0;
  bool Carried = false;
  uint32_t RiderId = 0;
};

TEST_F(ActorTest, FollowersShareTheirOwnersHorse) {
  local_->OnHorse = 1;
  local_->Horse = std::make_unique<THorse>();
  local_->Horse->Kind = 1091;
  TestFollower pet(3450);
  pet.Kind = 4;
  EXPECT_DOUBLE_EQ(pet.HorseSpeedBonus(), 0.02);
  for (int32_t slot : {1, 1500, 1501, -1}) {
    pet.OwnerSlot = slot;  // empty or impossible slots: no owner
    EXPECT_DOUBLE_EQ(pet.HorseSpeedBonus(), 0) << slot;
  }
  local_->OnHorse = 0;
  pet.OwnerSlot = 0;
  EXPECT_DOUBLE_EQ(pet.HorseSpeedBonus(), 0);
}

TEST_F(ActorTest, FrameTimerNeedsMoreThanTheInterval) {
  THuman h(-1);
  h.LastFrameTime = clock_.Now();
  clock_.Advance(230);
  EXPECT_FALSE(h.FrameTimer(230));
  clock_.Advance(1);
  EXPECT_TRUE(h.FrameTimer(230));
  EXPECT_DOUBLE_EQ(h.LastFrameTime, clock_.Now());
  EXPECT_FALSE(h.FrameTimer(0));
}

TEST_F(ActorTest, AnimationFrameIntervals) {
  struct Case {
    const char* Name;
    void (*Set)(THuman&, actortest::FakeRoleFrames&);
    uint32_t Interval;
  };
  const Case cases[] = {
      {"standing", [](THuman&, actortest::FakeRoleFrames&) {}, 230},
      {"walking", [](THuman& h, actortest::FakeRoleFrames&) { h.Idle = 0; }, 100},
      {"action 38", [](THuman& h, actortest::FakeRoleFrames&) { h.Action = 38; }, 110},
      {"action 34, 3 frames",
       [](THuman& h, actortest::FakeRoleFrames& f) {
         h.Action = 34;
         h.BodyPicture = 5;
         h.FrameSet = 35;
         f.Counts[{1005, 35}] = 3;
       },
       110},
      {"action 34, 2 frames",
       [](THuman& h, actortest::FakeRoleFrames& f) {
         h.Action = 34;
         h.BodyType = 3;
         h.FrameSet = 34;
         f.Counts[{4000, 34}] = 2;
       },
       230},
      {"gathering", [](THuman& h, actortest::FakeRoleFrames&) { h.Gathering = 1; }, 500},
  };
  for (const Case& c : cases) {
    frames_.Counts.clear();
    THuman h(-1);
    h.FrameCount = 8;
    c.Set(h, frames_);
    h.LastFrameTime = clock_.Now();
    uint8_t frame = 0;
    clock_.Advance(c.Interval);
    EXPECT_EQ(h.AnimationFrame(frame, 255, 0), 0) << c.Name;
    clock_.Advance(1);
    EXPECT_EQ(h.AnimationFrame(frame, 255, 0), 1) << c.Name;
    EXPECT_EQ(frame, 1) << c.Name;
  }

  // A carried pet keeps step with its walking rider.
  TestFollower pet(3450);
  pet.Kind = 4;
  pet.Carried = true;
  pet.RiderId = kLocalId;
  pet.BodyPicture = 10;
  pet.FrameCount = 8;
  local_->Idle = 0;
  pet.LastFrameTime = clock_.Now();
  uint8_t frame = 0;
  clock_.Advance(51);
  EXPECT_EQ(pet.AnimationFrame(frame, 255, 0), 1);
}

TEST_F(ActorTest, AnimationFrameWrapsHoldsAndForces) {
  THuman h(-1);
  h.FrameCount = 3;
  uint8_t frame = 2;
  clock_.Advance(231);
  EXPECT_EQ(h.AnimationFrame(frame, 255, 0), 0);  // wraps at the frame count
  EXPECT_EQ(h.FrameTick, 1);

  // One-shot sets stop on frame 1 outside battle, and stay on 0 in one.
  h.Action = 26;
  h.FrameLoop = 255;
  frame = 0;
  clock_.Advance(231);
  EXPECT_EQ(h.AnimationFrame(frame, 255, 0), 1);
  EXPECT_EQ(h.FrameLoop, 1);
  clock_.Advance(231);
  EXPECT_EQ(h.AnimationFrame(frame, 255, 0), 1);
  h.BattleState = 1;
  clock_.Advance(231);
  EXPECT_EQ(h.AnimationFrame(frame, 255, 0), 0);

  // A forced frame replaces the counter; the tick counters wrap after 3.
  h.Action = 8;
  frame = 0;
  EXPECT_EQ(h.AnimationFrame(frame, 2, 0), 2);
  EXPECT_EQ(frame, 2);
  h.FrameTick = 3;
  clock_.Advance(231);
  h.AnimationFrame(frame, 255, 0);
  EXPECT_EQ(h.FrameTick, 0);
}

TEST_F(ActorTest, AnimationFrameKeepsInsideAFrameRange) {
  frames_.Layered[1005] = true;
  frames_.RangeHigh = 6;
  frames_.RangeLow = 3;
  THuman h(-1);
  h.FrameCount = 8;
  h.FrameRange = 1;
  uint8_t frame = 6;
  clock_.Advance(231);
  EXPECT_EQ(h.AnimationFrame(frame, 255, 1005), 2);  // past the last: back to low - 1
  frame = 0;
  EXPECT_EQ(h.AnimationFrame(frame, 255, 1005), 3);  // below: up to the first
  frame = 7;
  EXPECT_EQ(h.AnimationFrame(frame, 255, 2317), 2);  // the fixed ranged pictures
  h.FrameRange = 0;
  frame = 7;
  clock_.Advance(231);
  EXPECT_EQ(h.AnimationFrame(frame, 255, 1005), 0);  // no range: wraps at 8
}

TEST(FollowerFrames, IntervalByPictureAndType) {
  const int cases[][3] = {{0, 9, 100},  {10, 9, 50}, {91, 0, 40},  {133, 3, 40}, {7, 0, 100},
                          {7, 21, 100}, {7, 3, 300}, {7, 19, 300}, {7, 1, 200},  {7, 20, 200}};
  for (const auto& c : cases)
    EXPECT_EQ(THuman::FollowerFrameInterval(c[0], uint8_t(c[1])), uint32_t(c[2]))
        << c[0] << " " << c[1];
}

}  // namespace
