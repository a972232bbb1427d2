// The motions of a skill's actor and targets: poses turned by facing (and by
// the figure's own pose table), the facings of actor and main target, the
// path and trail anchors, the counts kept to the motion player's arrays,
// who takes part, the targets' reactions and the counter motion.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "actors/figure_links.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/motion_skill.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/table_file.h"
#include "fixtures/motion_writers.h"
#include "fixtures/table_writers.h"
#include "tests/support/battle_field_test.h"

namespace {

namespace SKF = tables::skill_field;
namespace NPF = tables::npc_field;
using Pt = Pv_TBattleMotion::TPoint;

constexpr uint16_t kTurned = 13001;    // poses turned by facing, a mirror range
constexpr uint16_t kOwnTable = 13002;  // poses from the figure's own table
constexpr uint16_t kInPlace = 13003;   // path starting at (0, 0)
constexpr uint16_t kToward = 13004;    // path toward the main target
constexpr uint16_t kDiagonal = 13005;  // byte 114 = 8
constexpr uint16_t kBySize = 13006;    // byte 114 = 1
constexpr uint16_t kHuge = 13007;      // counts above the arrays
// A skill record names one of these through Motion2. 705 belongs to no skill here: the counter
// test fetches it from the motion table and passes it in itself.
constexpr uint16_t kTurnedMotion = 700, kOwnTableMotion = 701, kInPlaceMotion = 702,
                   kTowardMotion = 703, kHugeMotion = 704, kCounterMotion = 705;

constexpr uint32_t kAuthoredNpc = 7001;  // record byte 89 = 255
constexpr uint32_t kPlainNpc = 7002;
constexpr uint32_t kKind12Npc = 7003;
constexpr uint32_t kKind11Npc = 7004;

// X and Y are nonzero and differ, so an expected point would not match if the camera offset were
// left out, added twice or applied to the wrong axis.
constexpr Pt kCamera{100, 40};

// Speed 0.25 and time 120 are the same for every step and are read back later as FStepSpeed and
// FStepTime. The layer comes back as FStepFrame, so tests vary just pose and layer.
fixtures::MotionEntry::Step Step(uint8_t pose, uint8_t layer) {
  return {pose, layer, 0.25, 120};
}

// Every facing's list holds the same points.
void SamePointsEachFacing(fixtures::MotionEntry& e, const std::vector<fixtures::MotionPoint>& p) {
  // With equal lists, the expected path offsets do not depend on which facing's list the motion
  // picks. Differences in the results then come from the anchor, not from the list.
  for (auto& list : e.StepPoints)
    list = p;
}

// Gives each test the same small set of skills, NPC records and motion entries, tied together by
// id. A test then places fighters, builds a TGY_Skill and reads the motions left in the fighters'
// channels: channel 0 for the actor, channel 1 for a target's reaction.
class SkillMotionsTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    // Adds a record with ActionKind 1 and returns it, so that a caller can chain further fields
    // such as AreaShape onto the same record.
    const auto skill = [&](uint16_t id, uint16_t motion) -> fixtures::TableRecord& {
      return skills.Add().U16(SKF::Id, id).U16(SKF::Motion2, motion).U8(SKF::ActionKind, 1);
    };
    skill(kTurned, kTurnedMotion);
    skill(kOwnTable, kOwnTableMotion);
    skill(kInPlace, kInPlaceMotion);
    skill(kToward, kTowardMotion);
    // This skill and the next share the motion of kTurned, so a different facing in their cases
    // comes from AreaShape and not from the motion entry.
    skill(kDiagonal, kTurnedMotion).U8(SKF::AreaShape, 8);
    skill(kBySize, kTurnedMotion).U8(SKF::AreaShape, 1);
    skill(kHuge, kHugeMotion);
    UseSkills(skills);

    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(NPF::Id, kAuthoredNpc).U8(NPF::PartnerForm, 255);
    // Sets nothing but the id. It is the baseline against which the records with a Kind or
    // PartnerForm value are compared.
    npcs.Add().U16(NPF::Id, kPlainNpc);
    npcs.Add().U16(NPF::Id, kKind12Npc).U8(NPF::Kind, 12);
    npcs.Add().U16(NPF::Id, kKind11Npc).U8(NPF::Kind, 11);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;

    // Frame 2 lies in the mirror range.
    fixtures::MotionEntry turned;
    // Steps 1 and 2 are identical, so a difference between them in the result is due to the mirror
    // range alone. Step 3 has a pose below 8, to show that turning stays within its own group of
    // eight.
    turned.Steps = {Step(19, 3), Step(19, 3), Step(5, 1)};
    turned.StepRangeFrom = turned.StepRangeTo = 2;
    AddMotion(kTurnedMotion, turned);

    fixtures::MotionEntry own;
    own.PoseSource = 4;
    // Steps 1 and 3 share pose 16 but differ in layer (0 and 6). The own-table cases expect
    // different poses for them, 17 and 16 for example, so the layer takes part in the lookup.
    own.Steps = {Step(16, 0), Step(6, 0), Step(16, 6)};
    own.StepRangeFrom = own.StepRangeTo = 2;
    AddMotion(kOwnTableMotion, own);

    fixtures::MotionEntry inPlace;
    inPlace.Steps = {Step(1, 0), Step(2, 0)};
    inPlace.PointCount = 2;
    SamePointsEachFacing(inPlace, {{0, 0}, {30, -5}});
    inPlace.Track = {{10, 5}, {-4, 2}};
    inPlace.FighterMark = 9;
    AddMotion(kInPlaceMotion, inPlace);

    // Copies the steps, track and fighter mark and replaces just the points. Its first point is
    // not (0, 0), which is what moves the path's anchor from the actor to the main target.
    fixtures::MotionEntry toward = inPlace;
    SamePointsEachFacing(toward, {{-40, 0}, {-60, 10}});
    AddMotion(kTowardMotion, toward);

    fixtures::MotionEntry huge;
    // Pose i sits at step i + 1, because the motion's steps count from 1. Step 100 therefore
    // carries pose 99, which the test on cut counts looks for.
    for (int i = 0; i < 120; ++i)
      huge.Steps.push_back(Step(uint8_t(i), 0));
    huge.PointCount = 230;
    SamePointsEachFacing(huge, std::vector<fixtures::MotionPoint>(120, {3, 4}));
    huge.Track.assign(230, {1, 1});
    // Pair i is {i, i + 1}, so entry 20 must read 20 and 21. With 25 pairs the list goes beyond
    // the last entry the test reads.
    for (int i = 1; i <= 25; ++i)
      huge.Airborne.push_back({uint8_t(i), uint8_t(i + 1)});
    AddMotion(kHugeMotion, huge);

    fixtures::MotionEntry counter;
    counter.Steps = {Step(6, 2), Step(7, 2), Step(19, 0)};
    counter.PointCount = 1;
    SamePointsEachFacing(counter, {{25, -15}, {0, 0}, {0, 0}});
    counter.Track = {{8, 6}};
    AddMotion(kCounterMotion, counter);
    // The same entry is also stored under the id that TGY_Skill itself uses for counters, so a
    // lookup by that id finds a motion too.
    AddMotion(TGY_Skill::kCounterMotionId, counter);

    ground_.FCameraX = kCamera.X;
    ground_.FCameraY = kCamera.Y;
    BattleGround = &ground_;
    MotionSkill = &motions_;
  }
  void TearDown() override {
    // The last own-table case leaves this switch on. Without the reset, players in later tests
    // would still be drawn as the placeholder and get remapped poses.
    FigureLinks().ShowRobot = false;
    // MotionSkill and BattleGround point at members of this fixture, which ends with the test, so
    // both are cleared while the members still exist.
    MotionSkill = nullptr;
    BattleGround = nullptr;
    BattleFieldTest::TearDown();
  }

  // The entry goes through its file block, as the game's table holds it.
  void AddMotion(uint16_t id, const fixtures::MotionEntry& e) {
    const fixtures::Bytes block = fixtures::MotionEntryBlock(e);
    Pv_TMotionInfo_RunTime m;
    // A failed ASSERT returns from this helper but not from SetUp, so the remaining entries are
    // still added. GoogleTest then skips the test body, because SetUp recorded a fatal failure.
    ASSERT_TRUE(ReadMotionEntry(block.data(), block.size(), m));
    ASSERT_TRUE(motions_.AddMotion(id, m));
  }

  // The ground point of a fighter's cell.
  static Pt Figure(const TFightHum& f) {
    // The fighter must stand on a cell of the current field, since the result is used without a
    // null check. The point comes from the cell, so it ignores changes a test makes to the
    // fighter's own ScreenX.
    const TFightCell* c = FightField()->CellAt(f.FCellX, f.FCellY);
    return {c->ScreenX + kCamera.X, c->ScreenY + kCamera.Y};
  }

  TFNpc npcs_;
  Pv_TMotionSkill motions_;
  Pv_TBattleGround ground_{nullptr};
};

// The actor in slot 2 (side 1) and an enemy in slot 5 (side 2) on one row.
struct Pair {
  // Both members are references, so `auto [a, t] = PlacePair(b)` gives names for the builder's own
  // fighters. Changes made through them reach the field, and they must not outlive the builder.
  TFightHum& Actor;
  TFightHum& Target;
};
// The target stands eight cells to the right on the same row, which gives facing 6 for the actor
// and 2 for the target when the figures' points decide. The first reference is still used after
// the second Place, so placing a fighter must not move those already placed.
Pair PlacePair(fixtures::FightFieldBuilder& b, uint32_t actorId = 5002, uint8_t actorKind = 3,
               uint8_t reach = 1) {
  TFightHum& a = b.Place(
      {.Slot = 2, .Id = actorId, .Kind = actorKind, .Side = 1, .X = 4, .Y = 10, .Reach = reach});
  TFightHum& t = b.Place({.Slot = 5, .Id = 5005, .Kind = 3, .Side = 2, .X = 12, .Y = 10});
  return {a, t};
}

// Poses are authored for facing 6. A turn keeps the pose's group of eight and moves its place
// within the group by facing + 2, modulo 8. Pose 19 at facing 5 gives 3 + 5 + 2 = 10, so 2, hence
// 18; pose 5 at facing 1 gives 8, so 0.
TEST_F(SkillMotionsTest, PosesTurnFromFacingRightToTheActorsFacingExceptInTheMirrorRange) {
  struct Case {
    uint8_t facing;
    uint8_t frame1, mirrored, frame3;
  } cases[] = {
      {6, 19, 19, 5},  // authored facing: unchanged
      {2, 23, 21, 1},  // 16 + (3 + 2 + 2) mod 8; mirrored 16 + (8 - 3)
      {1, 22, 21, 0},
      {5, 18, 19, 4},  // facings 4..7 keep the authored pose in the range
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightHum& a = PlacePair(b).Actor;
    a.FrameSet = uint8_t(8 + c.facing);  // a skill on itself keeps its pose's facing
    // Building the skill is enough to fill the actor's channel 0, so FrameSet has to be set before
    // this line.
    TGY_Skill p(2, 2, kTurned);
    ASSERT_EQ(p.Finished, 0);
    const Pv_TBattleMotion& m = a.Channel(0).Motion;
    EXPECT_EQ(m.FFacing, c.facing);
    EXPECT_EQ(a.FacingDir, c.facing);
    EXPECT_EQ(m.FStepCount, 3);
    EXPECT_EQ(m.FStepPose[1], c.frame1) << int(c.facing);
    EXPECT_EQ(m.FStepPose[2], c.mirrored) << int(c.facing);
    EXPECT_EQ(m.FStepPose[3], c.frame3) << int(c.facing);
    EXPECT_EQ(m.FStepFrame[1], 3);
    EXPECT_EQ(m.FStepFrame[3], 1);
    EXPECT_DOUBLE_EQ(m.FStepSpeed[2], 0.25);
    EXPECT_EQ(m.FStepTime[3], 120);
  }
}

// The two facings are often opposite (6 and 2, 7 and 3) but need not be: the large body case
// expects 7 for the actor and 1 for the target.
TEST_F(SkillMotionsTest, ActorFacesTheMainTargetWhichTurnsBackWhileStanding) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t reach;
    int32_t targetHp;
    uint8_t actorFacing, targetFacing, targetDirection;
  } cases[] = {
      {"by the figures' points", kTurned, 1, 100, 6, 2, 2},
      {"byte 114 = 8 takes the next diagonal", kDiagonal, 1, 100, 7, 3, 3},
      {"a large body with byte 114 = 1 by the cells' diagonals", kBySize, 3, 100, 7, 1, 1},
      // The lights turn its reaction motion; its own direction stays.
      {"a fallen target is not turned", kTurned, 1, 0, 6, 2, 5},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    auto [a, t] = PlacePair(b, 5002, 3, c.reach);
    t.StoreAttribute(25, c.targetHp);
    // Both values start at 5, which no case expects as the motion's facing. A result of 5 in
    // FacingDir therefore means the start left the direction alone, as with the fallen target.
    t.Channel(1).Motion.FFacing = 5;
    t.FacingDir = 5;
    TGY_Skill p(2, 5, c.skill);
    ASSERT_EQ(p.Finished, 0) << c.what;
    EXPECT_EQ(a.Channel(0).Motion.FFacing, c.actorFacing) << c.what;
    EXPECT_EQ(a.FacingDir, c.actorFacing) << c.what;
    EXPECT_EQ(t.Channel(1).Motion.FFacing, c.targetFacing) << c.what;
    EXPECT_EQ(t.FacingDir, c.targetDirection) << c.what;
  }
}

// FrameSet modulo 8 is the facing of the pose, so 9 stands for facing 1 and 12 for facing 4. The
// fixed view leaves just 2 or 6, unless the look's record has kind 11.
TEST_F(SkillMotionsTest, FixedViewTurnsASkillOnItselfLeftOrRight) {
  struct Case {
    const char* what;
    uint8_t fixedView;
    uint32_t id;
    uint8_t frameSet;
    uint8_t facing;
  } cases[] = {
      {"facing 1 becomes left", 1, kPlainNpc, 9, 2},
      {"facing 4 becomes right", 1, kPlainNpc, 12, 6},
      {"a look of kind 11 keeps its facing", 1, kKind11Npc, 9, 1},
      {"without the fixed view it stays", 0, kPlainNpc, 9, 1},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.FixedView(c.fixedView);
    TFightHum& a = PlacePair(b, c.id).Actor;
    a.FrameSet = c.frameSet;
    TGY_Skill p(2, 2, kTurned);
    EXPECT_EQ(a.Channel(0).Motion.FFacing, c.facing) << c.what;
    EXPECT_EQ(a.FacingDir, c.facing) << c.what;
  }
}

// For a fighter of kind 3 the look's record is found by Id; for a player (kind 1) FLookId names
// it, and 0 means no morph. The kind 12, kind 11, morph and placeholder cases all expect the same
// remapped poses.
TEST_F(SkillMotionsTest, OwnPoseTablesMapRemapOrKeepTheAuthoredPoses) {
  // Facing 0; frame 2 (pose 6, layer 0) is in the mirror range.
  struct Case {
    const char* what;
    uint32_t id;
    uint8_t kind;
    uint16_t look;
    bool robot;
    uint8_t pose1, layer1, pose2, pose3, layer3;
  } cases[] = {
      {"mapped for the facing", kPlainNpc, 3, 0, false, 17, 0, 8, 16, 6},
      {"a record drawn as authored, layers mod 4", kAuthoredNpc, 3, 0, false, 16, 0, 8, 16, 2},
      {"look kind 12 is remapped", kKind12Npc, 3, 0, false, 14, 0, 8, 10, 6},
      {"look kind 11 is remapped", kKind11Npc, 3, 0, false, 14, 0, 8, 10, 6},
      {"a player with a morph is remapped", 901, 1, uint16_t(kPlainNpc), false, 14, 0, 8, 10, 6},
      {"a player without one is not", 901, 1, 0, false, 17, 0, 8, 16, 6},
      {"a player drawn as the placeholder is", 901, 1, 0, true, 14, 0, 8, 10, 6},
  };
  for (const Case& c : cases) {
    // Set before the skill is built, because the poses are worked out during the start.
    FigureLinks().ShowRobot = c.robot;
    fixtures::FightFieldBuilder b;
    TFightHum& a = PlacePair(b, c.id, c.kind).Actor;
    a.FLookId = c.look;
    a.FrameSet = 0;
    TGY_Skill p(2, 2, kOwnTable);
    const Pv_TBattleMotion& m = a.Channel(0).Motion;
    EXPECT_EQ(m.FStepPose[1], c.pose1) << c.what;
    EXPECT_EQ(m.FStepFrame[1], c.layer1) << c.what;
    EXPECT_EQ(m.FStepPose[2], c.pose2) << c.what << ": mapped then mirrored";
    EXPECT_EQ(m.FStepPose[3], c.pose3) << c.what;
    EXPECT_EQ(m.FStepFrame[3], c.layer3) << c.what;
  }
}

TEST_F(SkillMotionsTest, PathGoesAroundTheActorOrTheMainTargetAndTheTrailAroundTheActor) {
  struct Case {
    const char* what;
    uint16_t skill;
    bool aroundActor;
    Pt second;
  } cases[] = {
      {"first point (0, 0): in place", kInPlace, true, {30, -5}},
      {"otherwise toward the target", kToward, false, {-60, 10}},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    auto [a, t] = PlacePair(b);
    TGY_Skill p(2, 5, c.skill);
    ASSERT_EQ(p.Finished, 0);
    // The offset the start computed, given here as it would be.
    p.PrepareActionMotion(1, {}, {30, -10});
    const Pv_TBattleMotion& m = a.Channel(0).Motion;
    const Pt home = Figure(a);
    const Pt anchor = c.aroundActor ? home : Figure(t);
    EXPECT_EQ(m.FPointCount, 2) << c.what;
    EXPECT_EQ(m.FPoints[2].X, anchor.X + c.second.X) << c.what;
    EXPECT_EQ(m.FPoints[2].Y, anchor.Y + c.second.Y) << c.what;
    // Entry 0 holds the actor's own point even when the listed points go around the target. The
    // listed points begin at entry 1.
    EXPECT_EQ(m.FPoints[0].X, home.X) << c.what;
    EXPECT_EQ(std::make_pair(m.FBaseX, m.FBaseY), std::make_pair(home.X, home.Y)) << c.what;
    EXPECT_EQ(std::make_pair(m.FX, m.FY), std::make_pair(home.X, home.Y)) << c.what;
    EXPECT_EQ(std::make_pair(m.FOriginX, m.FOriginY), std::make_pair(kCamera.X, kCamera.Y));
    EXPECT_EQ(m.FScreenX, home.X - kCamera.X) << c.what;
    EXPECT_EQ(m.FTrackCount, 2) << c.what;
    EXPECT_EQ(m.FTrack[0].X, home.X) << c.what;
    // Track X is subtracted from the anchor while track Y is added, and the given offset is then
    // subtracted from both. With track (10, 5) and offset (30, -10) that gives X - 10 - 30 and Y +
    // 5 + 10.
    EXPECT_EQ(m.FTrack[1].X, home.X - 10 - 30) << c.what;
    EXPECT_EQ(m.FTrack[1].Y, home.Y + 5 + 10) << c.what;
    EXPECT_EQ(m.FTrack[2].X, home.X + 4 - 30) << c.what;
    // The main target's reaction starts on its own cell.
    const Pv_TBattleMotion& r = t.Channel(1).Motion;
    EXPECT_EQ(std::make_pair(r.FBaseX, r.FBaseY), std::make_pair(Figure(t).X, Figure(t).Y));
    EXPECT_EQ(r.FX, Figure(t).X) << c.what;
  }
}

TEST_F(SkillMotionsTest, CountsAboveTheMotionPlayersArraysAreCut) {
  auto [a, t] = PlacePair(b_);
  TGY_Skill p(2, 5, kHuge);
  ASSERT_EQ(p.Finished, 0);
  const Pv_TBattleMotion& m = a.Channel(0).Motion;
  EXPECT_EQ(m.FStepCount, Pv_TBattleMotion::kMaxSteps);
  EXPECT_EQ(m.FPointCount, Pv_TBattleMotion::kMaxPoints);
  EXPECT_EQ(m.FTrackCount, Pv_TBattleMotion::kMaxPoints);
  EXPECT_EQ(m.FStepPose[100], 99);  // frame 100 of 120, facing right
  // Points past the listed ones are offsets of (0, 0) from the target.
  EXPECT_EQ(m.FPoints[120].X, Figure(t).X + 3);
  EXPECT_EQ(m.FPoints[200].X, Figure(t).X);
  EXPECT_EQ(m.FAirFrom[20], 20);
  EXPECT_EQ(m.FAirTo[20], 21);
}

// Taking part reaches one step from the actor or target: to the actor's pet in slot 3 and to the
// target's owner in slot 7. It does not go on to that owner's other pet in slot 8, nor to the
// unrelated fighter in slot 9.
TEST_F(SkillMotionsTest, ActorTargetAndTheirOwnersOrPetsTakePart) {
  b_.Place({.Slot = 2, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 4, .Y = 10});
  b_.Place({.Slot = 3, .Id = 12001, .Kind = 4, .Side = 1, .X = 4, .Y = 14, .Owner = kPlayerId});
  b_.Place({.Slot = 5, .Id = 12002, .Kind = 4, .Side = 2, .X = 12, .Y = 10, .Owner = 777});
  b_.Place({.Slot = 7, .Id = 777, .Kind = 2, .Side = 2, .X = 12, .Y = 14});
  b_.Place({.Slot = 8, .Id = 12003, .Kind = 4, .Side = 2, .X = 12, .Y = 18, .Owner = 777});
  b_.Place({.Slot = 9, .Id = 5009, .Kind = 3, .Side = 2, .X = 14, .Y = 10});
  TGY_Skill p(2, 5, kTurned);
  TFightField& field = *FightField();
  for (const auto& [slot, involved] : {std::pair{2, 1}, {3, 1}, {5, 1}, {7, 1}, {8, 0}, {9, 0}})
    EXPECT_EQ(field.Fighter(slot)->FInvolved, involved) << "slot " << slot;
}

TEST_F(SkillMotionsTest, OtherTargetsReactFacingTheActorAroundTheirOwnPoint) {
  auto [a, t] = PlacePair(b_);
  TFightHum& side = b_.Place({.Slot = 6, .Id = 5006, .Kind = 3, .Side = 2, .X = 11, .Y = 16});
  side.ScreenX += 7;  // its screen point, not its cell, is where it reacts
  TGY_Skill p(2, 5, kTurned);
  // What an earlier reaction left behind does not carry over.
  side.Channel(1).Motion.FPathDone = 1;
  side.Channel(1).Motion.FPointIndex = 4;
  p.PrepareReactionMotion(6, motions_.MotionOfSkill(kInPlaceMotion));
  p.PrepareReactionMotion(5, motions_.MotionOfSkill(kTowardMotion));

  const Pt point{side.ScreenX + kCamera.X, side.ScreenY + kCamera.Y};
  const Pv_TBattleMotion& r = side.Channel(1).Motion;
  // The expected pose and facing below hold just for an actor to the left, so the layout is
  // confirmed first.
  ASSERT_EQ(FacingOf8(point.X, point.Y, Figure(a).X, Figure(a).Y), 2);  // left
  EXPECT_EQ(r.FFacing, 2);
  EXPECT_EQ(side.FacingDir, 2);
  EXPECT_EQ(r.FFighter, 6);
  EXPECT_EQ(std::make_pair(r.FPathDone, r.FPointIndex), std::make_pair(uint8_t{0}, 0));
  EXPECT_EQ(side.FFighterMark, 9);
  EXPECT_EQ(std::make_pair(r.FX, r.FY), std::make_pair(point.X, point.Y));
  EXPECT_EQ(std::make_pair(r.FBaseX, r.FPoints[2].X), std::make_pair(point.X, point.X + 30));
  EXPECT_EQ(r.FTrack[1].X, point.X - 10);
  EXPECT_EQ(r.FStepPose[1], 5);  // 1 turned from right to left

  // The main target keeps the facing of the start; a path that does not
  // start at (0, 0) still goes around the target itself.
  const Pv_TBattleMotion& main = t.Channel(1).Motion;
  EXPECT_EQ(main.FFacing, 2);
  EXPECT_EQ(main.FPoints[2].X, Figure(t).X - 60);
  // Pose 2 turned to facing 2 gives 2 + 2 + 2 = 6.
  EXPECT_EQ(main.FStepPose[2], 6);
}

// On side 1 each pose trades places with its neighbour in an even and odd pair: 6 becomes 7, 7
// becomes 6 and 19 becomes 18. Side 2 keeps the authored poses. Facing plays no part in these
// expected values.
TEST_F(SkillMotionsTest, CounterMotionSwapsLeftAndRightOnSideOneAroundTheStart) {
  struct Case {
    uint8_t side;
    uint8_t pose6, pose7, pose19;
  } cases[] = {{1, 7, 6, 18}, {2, 6, 7, 19}};
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    auto [a, t] = PlacePair(b);
    a.FSide = c.side;
    TGY_Skill p(2, 5, kTurned);
    // Moved after the skill has started, so a counter that reused the point stored at the start
    // would be 50 off.
    a.ScreenX += 50;  // the counter starts where the actor stands now
    p.PrepareCounterMotion(2, motions_.MotionOfSkill(kCounterMotion));
    const Pv_TBattleMotion& m = a.Channel(0).Motion;
    const Pt start{a.ScreenX + kCamera.X, a.ScreenY + kCamera.Y};
    EXPECT_EQ(m.FStepPose[1], c.pose6) << int(c.side);
    EXPECT_EQ(m.FStepPose[2], c.pose7) << int(c.side);
    EXPECT_EQ(m.FStepPose[3], c.pose19) << int(c.side);
    EXPECT_EQ(m.FStepFrame[1], 2);
    EXPECT_EQ(m.FX, start.X);
    EXPECT_EQ(m.FPoints[1].X, start.X + 25);
    EXPECT_EQ(m.FPoints[1].Y, start.Y - 15);
    // As with the action's trail, track X is subtracted and track Y added: (8, 6) gives X - 8 and
    // Y + 6. The path point (25, -15) is added on both axes.
    EXPECT_EQ(m.FTrack[1].X, start.X - 8);
    EXPECT_EQ(m.FTrack[1].Y, start.Y + 6);
  }
}

}  // namespace
