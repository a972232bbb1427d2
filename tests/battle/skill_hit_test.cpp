// The hit of a skill (hit time, "Miss", status bookkeeping, recoil and
// counters), the ground-mode phases of the targets, the ground camera path,
// and the actor's own step out, back and to the end of the action.
//
// The HP changes themselves go through TFightHum::ChangeAttribute, which the
// results work fills; these tests check what the stages decide (which entry
// shows which amount, which pending mark is cleared, which phase follows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/box_links.h"
#include "net/field_codec.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"

namespace {

namespace SKF = tables::skill_field;

constexpr uint16_t kHitStrike = 12001;   // hit at once, reaction motion 600
constexpr uint16_t kLate = 12002;        // hit 300 ms after the start
constexpr uint16_t kLasting = 12003;     // status group 7 (slot 2), mark 9
constexpr uint16_t kGuardGroup = 12004;  // status group -20 (slots 3, 4), mark 9
constexpr uint16_t kSeal = 12005;        // status byte 172
constexpr uint16_t kBind = 12006;        // status byte 55
constexpr uint16_t kArea5 = 12007;       // target kind 5, status 80
constexpr uint16_t kLone = 12008;        // its motion names no reaction
constexpr uint16_t kPath = 12009;        // the ground camera path motion
constexpr uint16_t kRun = 12010;         // runs out beside its target and back
constexpr uint16_t kHitMotion = 500;     // three steps
constexpr uint16_t kLateMotion = 510;
constexpr uint16_t kLoneMotion = 520;
constexpr uint16_t kPathMotion = 530;
constexpr uint16_t kRunMotion = 540;
constexpr uint16_t kHitReactionMotion = 600;
constexpr uint16_t kHitCounterMotion = 60011;

class SkillHitTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetClock(&clock_);
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.Id = 900;
    player_.BattleRole = 1;

    fixtures::TableFileWriter skills(tables::kSkillLayout);
    const auto skill = [&](uint16_t id, uint16_t motion) -> fixtures::TableRecord& {
      return skills.Add().U16(SKF::Id, id).U16(SKF::Motion2, motion).U8(SKF::ActionKind, 1);
    };
    skill(60001, kHitMotion);
    skill(60041, kHitMotion);
    skill(60047, kHitMotion);
    skill(kHitStrike, kHitMotion);
    skill(kLate, kLateMotion);
    skill(kLasting, kHitMotion).U8(SKF::Status, 7).U8(SKF::Tint, 9);
    skill(kGuardGroup, kHitMotion).U8(SKF::Status, uint8_t(-20)).U8(SKF::Tint, 9);
    skill(kSeal, kHitMotion).U8(SKF::Status, 172);
    skill(kBind, kHitMotion).U8(SKF::Status, 55);
    skill(kArea5, kHitMotion).U8(SKF::Status, 80).U8(SKF::ActionKind, 5);
    skill(kLone, kLoneMotion);
    skill(kPath, kPathMotion);
    skill(kRun, kRunMotion);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;

    Pv_TMotionInfo_RunTime hit;
    hit.StepCount = 3;
    hit.LinkedMotion = kHitReactionMotion;
    hit.LightCount = 2;
    motions_.AddMotion(kHitMotion, hit);
    Pv_TMotionInfo_RunTime late = hit;
    late.LinkParam = 300;
    motions_.AddMotion(kLateMotion, late);
    Pv_TMotionInfo_RunTime lone = hit;
    lone.LinkedMotion = 0;
    motions_.AddMotion(kLoneMotion, lone);
    Pv_TMotionInfo_RunTime path = hit;
    path.LightCount = 3;
    motions_.AddMotion(kPathMotion, path);
    // Two points 60 px before the target (whatever the facing), each held
    // 100 ms; run out and back at 0.6 px/ms.
    Pv_TMotionInfo_RunTime run = hit;
    run.PointCount = 2;
    run.StepCount = 2;
    for (auto& points : run.StepPoints)
      points = {{}, {-60, 0}, {-60, 0}};
    run.StepPose = {0, 80, 81};
    run.StepFrame = {0, 1, 2};
    run.StepSpeed = {0, 0.5, 0.5};
    run.StepDuration = {0, 100, 100};
    motions_.AddMotion(kRunMotion, run);
    Pv_TMotionInfo_RunTime reaction;
    reaction.LightCount = 2;
    motions_.AddMotion(kHitReactionMotion, reaction);
    Pv_TMotionInfo_RunTime counter;
    counter.LightCount = 4;
    motions_.AddMotion(kHitCounterMotion, counter);
    MotionSkill = &motions_;
  }
  void TearDown() override {
    FreeBattleGround();
    ResetBoxLinks();
    CloseFightField();
    MotionSkill = nullptr;
    SkillTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    platform::SetClock(nullptr);
    PicDbTest::TearDown();
  }

  // The attacker in slot 2 (side 1), targets of side 2 in slots 5, 6 and 7,
  // each hit and ready.
  TFightHum& Place(fixtures::FightFieldBuilder& b) {
    TFightHum& a = b.Place({.Slot = 2, .Id = 5002, .Kind = 3, .Side = 1, .X = 4, .Y = 10});
    for (int32_t slot = 5; slot <= 7; ++slot) {
      TFightHum& t = b.Place({.Slot = slot,
                              .Id = uint32_t(5000 + slot),
                              .Kind = 3,
                              .Side = 2,
                              .X = 2 * slot + 2,
                              .Y = 10});
      t.FReacting = 1;
    }
    return a;
  }

  platform::SteppedClock clock_;
  TMouseInfo mouse_;
  TPlayer player_;
  TFSkill skills_;
  Pv_TMotionSkill motions_;
};

// The hit waits for its time; outside ground mode without a recoil or a
// counter it only moves to phase 2; otherwise a target the blow missed shows
// "Miss" in the attacker's number list, from its foot point (lifted by its
// cell's height) to 150 px above, once per hit.
TEST_F(SkillHitTest, HitTimeAndMiss) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t ground;
    uint8_t recoil;
    uint32_t elapsed;
    uint8_t phase;
    size_t misses;
  } cases[] = {
      {"frame trigger 0 lands at once", kHitStrike, 0, 0, 0, 2, 0},
      {"300 ms not yet at 299", kLate, 1, 0, 299, 1, 0},
      {"300 ms lands at 300 with the motion's frames not done", kLate, 1, 0, 300, 2, 1},
      {"ground mode shows the miss", kHitStrike, 1, 0, 0, 2, 1},
      {"a recoil also runs the targets outside ground mode", kHitStrike, 0, 1, 0, 2, 1},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Place(b);
    TFightHum& missed = *field.Fighter(6);
    field.CellAt(missed.FCellX, missed.FCellY)->Height = 2;
    a.FGroundMode = c.ground;
    TGY_Skill p(2, 5, c.skill);
    a.FRecoilPending = c.recoil;
    missed.FLastResult.Missed[2] = 1;
    missed.FStatus[2].Class = 7;
    clock_.Advance(c.elapsed);
    p.LandHit();
    EXPECT_EQ(p.Phase, c.phase) << c.what;
    ASSERT_EQ(a.FNumbers.size(), c.misses) << c.what;
    EXPECT_EQ(missed.FStatusMark, 0) << c.what << ": a missed target keeps no bookkeeping";
    if (c.misses == 0) continue;
    const TNumber& n = *a.FNumbers[0];
    EXPECT_EQ(n.FText, "Miss");
    EXPECT_EQ(n.FStyle, 3);
    EXPECT_EQ(n.FColour, 8);
    EXPECT_DOUBLE_EQ(n.FSpeed, 0.24);
    EXPECT_EQ(std::pair(n.FStartX, n.FStartY), std::pair(missed.ScreenX, missed.ScreenY - 100));
    EXPECT_EQ(std::pair(n.FEndX, n.FEndY), std::pair(missed.ScreenX, missed.ScreenY - 250));
    p.LandHit();
    EXPECT_EQ(a.FNumbers.size(), 1u) << c.what << ": the next frame lands nothing again";
  }
}

// The status bookkeeping of a hit target by the skill's status byte.
TEST_F(SkillHitTest, StatusBookkeeping) {
  struct Case {
    const char* what;
    uint16_t skill;
    std::array<uint8_t, 5> slots;  // status classes of slots 1..4
    uint8_t unhurt;
    uint16_t reaction;
    uint8_t kind7;  // the status kind
    uint8_t stateBefore;
    uint8_t mark;
    uint8_t state;
  } cases[] = {
      {"group 7 in slot 2", kLasting, {0, 0, 7, 0, 0}, 0, 0, 0, 5, 9, 5},
      {"group 7 elsewhere", kLasting, {0, 0, 0, 7, 0}, 0, 0, 0, 5, 0, 5},
      {"group -20 in slot 3", kGuardGroup, {0, 0, 0, uint8_t(-20), 0}, 0, 0, 0, 5, 9, 5},
      {"group -20 in slot 4", kGuardGroup, {0, 0, 0, 0, uint8_t(-20)}, 0, 0, 0, 5, 9, 5},
      {"guarded (60031): no update", kLasting, {0, 0, 7, 0, 0}, 1, 60031, 0, 5, 0, 5},
      {"dodged (60021): updated", kLasting, {0, 0, 7, 0, 0}, 1, 60021, 0, 5, 9, 5},
      {"172 without kind 55", kSeal, {}, 0, 0, 0, 5, 0, 2},
      {"172 with kind 55", kSeal, {}, 0, 0, 55, 5, 0, 0},
      {"55 over 172 in slot 3", kBind, {0, 0, 0, 172, 0}, 0, 0, 0, 5, 0, 0},
      {"55 otherwise", kBind, {}, 0, 0, 0, 5, 0, 1},
      {"kind 5: 80 ends state 2", kArea5, {}, 0, 0, 0, 2, 0, 0},
      {"kind 5: 80 keeps state 1", kArea5, {}, 0, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Place(b);
    a.FGroundMode = 1;
    TGY_Skill p(2, 5, c.skill);
    TFightHum& t = *field.Fighter(5);
    for (size_t i = 1; i <= 4; ++i)
      t.FStatus[i].Class = c.slots[i];
    t.FStruck = c.unhurt;
    t.FDeathSkill = c.reaction;
    t.FStatus2.Class[7] = c.kind7;
    t.FStatusState = c.stateBefore;
    p.LandHit();
    EXPECT_EQ(t.FStatusMark, c.mark) << c.what;
    EXPECT_EQ(t.FStatusSkill, c.mark ? c.skill : 0) << c.what;
    EXPECT_EQ(t.FStatusState, c.state) << c.what;
  }
}

// A status skill of kind 5 or 16 clears the mark of an earlier skill with
// the same status byte.
TEST_F(SkillHitTest, KindFiveClearsTheMarkOfTheSameStatus) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& a = Place(b);
  a.FGroundMode = 1;
  TGY_Skill p(2, 5, kArea5);
  TFightHum& same = *field.Fighter(5);
  TFightHum& other = *field.Fighter(6);
  for (TFightHum* t : {&same, &other}) {
    t->FStatusMark = 4;
  }
  same.FStatusSkill = kArea5;
  other.FStatusSkill = kLasting;
  p.LandHit();
  EXPECT_EQ(std::pair(same.FStatusMark, same.FStatusSkill), std::pair(uint8_t(0), uint16_t(0)));
  EXPECT_EQ(std::pair(other.FStatusMark, other.FStatusSkill), std::pair(uint8_t(4), kLasting));
}

// Several targets and one pending recoil: the attacker takes it back once
// (the first target clears the mark), shown through its first amount entry;
// a counter on a target with the counter status (103) is taken the same way
// and switches the attacker to the counter presentation.
TEST_F(SkillHitTest, RecoilAndCountersAreTakenOnce) {
  struct Case {
    const char* what;
    uint8_t ground;
    uint8_t recoil;
    uint8_t counter;
    uint8_t counter2;
    uint8_t counterStatus;
    uint8_t taken;
    uint8_t shown;
  } cases[] = {
      {"recoil over three targets", 0, 1, 0, 0, 0, 0, 1},
      {"counter 60011 at a countering target", 0, 0, 1, 0, 103, 1, 1},
      {"counter 65090 in ground mode", 1, 0, 0, 1, 103, 1, 1},
      {"counter 65090 outside ground mode is not shown", 0, 0, 0, 1, 103, 0, 0},
      {"a counter without the counter status waits", 0, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Place(b);
    NewBattleGround(nullptr);
    a.FGroundMode = c.ground;
    TGY_Skill p(2, 5, kHitStrike);
    a.FRecoilPending = c.recoil;
    a.FCounterPending = c.counter;
    a.FCounter2Pending = c.counter2;
    a.FPendingHp = 40;
    BattleGround->FLegSet = 1;
    BattleGround->FCameraX = 321;
    field.Fighter(6)->FStatus[1].Class = c.counterStatus;
    field.Fighter(7)->FStatus[1].Class = c.counterStatus;
    p.LandHit();
    EXPECT_EQ(p.Phase, 2) << c.what;
    EXPECT_EQ(a.FRecoilPending + a.FCounterPending + a.FCounter2Pending,
              c.shown ? 0 : c.recoil + c.counter + c.counter2)
        << c.what;
    EXPECT_EQ(a.FCounterTaken, c.taken) << c.what;
    EXPECT_EQ(p.CounterShown, c.shown) << c.what;
    const TFightHum::TAmountEntry& e = a.FAmounts[1];
    EXPECT_EQ(e.Amount, c.shown ? 40 : 0) << c.what << ": taken once, not overwritten by 0";
    EXPECT_EQ(a.FPendingHp, c.shown ? 0 : 40) << c.what;
    EXPECT_EQ(e.Active, c.shown) << c.what;
    if (c.shown) {
      EXPECT_EQ(std::pair(e.X, e.Y), std::pair(a.ScreenX, a.ScreenY)) << c.what;
      EXPECT_EQ(e.GroundX, 321) << c.what;
      EXPECT_EQ(BattleGround->FLegSet, 0) << c.what << ": a new camera pan may start";
    }
    FreeBattleGround();
  }
}

// Ground mode: phase 2 lasts while any reacting target's reaction runs;
// phase 3 closes the reactions and shows their amounts once; a closed target
// sets phase 4, which goes back to 3 while another has not come back.
TEST_F(SkillHitTest, GroundPhasesWaitForEveryReaction) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& a = Place(b);
  a.FGroundMode = 1;
  TGY_Skill p(2, 5, kHitStrike);
  TFightHum& quick = *field.Fighter(5);  // no dodge: closes at once when done
  TFightHum& slow = *field.Fighter(6);   // dodging: walks back first
  for (TFightHum* t : {&quick, &slow})
    t->FHitPending = 1;
  p.StepGround();
  EXPECT_GE(p.Phase, 2) << "the hit landed";
  // The hit prepared the reactions anew; these are the ones to watch (a
  // reaction without frames or path would have nothing to wait for).
  p.Phase = 2;
  for (TFightHum* t : {&quick, &slow}) {
    t->FReacting = t->FHitPending = 1;
    t->Channel(1).Motion = Pv_TBattleMotion();
    t->Channel(1).Motion.SetStepCount(1);
  }
  quick.FDeathSkill = 0;
  slow.FDeathSkill = 60021;
  Pv_TBattleMotion& back = slow.Channel(1).Motion;
  back.FFighter = 6;
  back.SetPointCount(1);
  back.SetPoint(1, {900, 700});
  back.FX = 900;
  back.FY = 700;
  back.FBaseX = 100;
  back.FBaseY = 100;
  back.SetStepCount(2);
  for (int32_t i = 1; i <= 2; ++i)
    back.SetStep(i, 0, 0, 0.1, 100000);  // held far longer than the test runs
  quick.FAmountAttr = 25;
  quick.FAmountMode = 1;
  quick.FAmounts[1].Amount = 30;
  quick.FAmounts[2].Amount = 0;
  quick.FAmounts[3].Amount = 12;
  quick.FAmounts[3].Shown = 1;

  p.StepGround();
  EXPECT_EQ(p.Phase, 2);
  quick.Channel(1).Motion.FStepsDone = quick.Channel(1).Motion.FPathDone = 1;
  p.StepGround();
  EXPECT_EQ(p.Phase, 2) << "one reaction still runs";
  EXPECT_EQ(quick.FAmounts[1].Shown, 0);
  back.FStepsDone = back.FPathDone = 1;
  p.StepGround();
  EXPECT_EQ(p.Phase, 3) << "the dodger is still on its way back";
  EXPECT_EQ(quick.FReacting, 0) << "closed";
  EXPECT_EQ(quick.FHitPending, 0);
  EXPECT_EQ(slow.FReacting, 1);
  EXPECT_EQ(back.FSpeedMode, 2) << "returning";
  EXPECT_EQ(quick.FAmounts[1].Shown, 1);
  EXPECT_EQ(quick.FAmounts[1].Active, 1);
  EXPECT_EQ(std::pair(quick.FAmounts[1].X, quick.FAmounts[1].Y),
            std::pair(quick.ScreenX, quick.ScreenY));
  EXPECT_EQ(quick.FAmounts[2].Shown, 0) << "an empty entry";
  EXPECT_EQ(quick.FAmounts[3].Active, 0) << "shown before";
}

// A target that was given no reaction motion (a dodge whose entry the table
// lacks) has nothing to wait for: the skill goes on instead of waiting for
// ever.
TEST_F(SkillHitTest, AReactionWithoutFramesOrPathDoesNotHoldTheSkill) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& a = Place(b);
  a.FGroundMode = 1;
  TGY_Skill p(2, 5, kHitStrike);
  TFightHum& t = *field.Fighter(5);
  p.Phase = 2;
  t.FReacting = t.FHitPending = 1;
  t.FDeathSkill = 0;
  t.Channel(1).Motion = Pv_TBattleMotion();
  p.StepGround();
  EXPECT_NE(p.Phase, 2);
  EXPECT_EQ(t.FReacting, 0) << "its reaction closed";
}

// The end of an action: a motion without a reaction, or outside ground
// mode, ends when the actor's motion is finished; in ground mode the skill
// waits for the last reacting target, except for 60041 and 60047.
TEST_F(SkillHitTest, TheActionEndsWhenItsFollowUpsAreOver) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t ground;
    uint16_t chosen;
    uint8_t motionDone;
    uint8_t reactionDone;
    bool ends;
  } cases[] = {
      {"the motion still runs", kHitStrike, 0, kHitStrike, 0, 1, false},
      {"outside ground mode", kHitStrike, 0, kHitStrike, 1, 0, true},
      {"no reaction motion", kLone, 1, kLone, 1, 0, true},
      {"ground mode waits", kHitStrike, 1, kHitStrike, 1, 0, false},
      {"ground mode, reactions over", kHitStrike, 1, kHitStrike, 1, 1, true},
      {"the departure does not wait", kHitStrike, 1, 60041, 1, 0, true},
      {"60047 does not wait", kHitStrike, 1, 60047, 1, 0, true},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Place(b);
    a.FGroundMode = c.ground;
    TGY_Skill p(2, 5, c.skill);
    a.FSkillId = c.chosen;
    TFightHum& t = *field.Fighter(5);
    t.FHitPending = 1;
    t.FPoseBlend = 1;
    t.FPoseBlendLevel = 70;
    t.Channel(1).Motion.FSpareFlag = c.reactionDone;
    a.Channel(0).Motion.FSpareFlag = c.motionDone;
    p.StepFollowUps();
    EXPECT_EQ(p.Finished, c.ends ? 1 : 0) << c.what;
    EXPECT_EQ(a.FActing, c.ends ? 0 : 1) << c.what;
    const bool waited = c.ground && c.motionDone && !c.reactionDone && c.skill != kLone;
    EXPECT_EQ(t.FPoseBlendLevel, waited ? 0 : 70) << c.what << ": the waited-for blend cleared";
    EXPECT_EQ(a.AppearLightOn, waited && c.chosen == 60047 ? 1 : 0) << c.what;
  }
}

// The actor's stages: out (steps in place without a path) to the end of its
// frames, back, and in ground mode the wait for the camera to come home,
// where the pending attribute changes are shown as they are applied.
TEST_F(SkillHitTest, TheActorGoesOutAndBackThroughItsStages) {
  for (const uint8_t ground : {0, 1}) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Place(b);
    a.FGroundMode = ground;
    NewBattleGround(nullptr);
    BattleGround->FRestX = 1664;
    BattleGround->FRestY = 832;
    TGY_Skill p(2, 5, kHitStrike);
    TFightHum& healed = *field.Fighter(7);
    healed.FPendingAttrSet = 1;
    healed.FPendingAttrKind = 25;
    healed.FPendingAttrFlag = 0;
    healed.FPendingAttrValue = 35;
    BattleGround->FCameraX = 1000;
    BattleGround->FCameraY = 800;
    BattleGround->FWayCount = 3;
    Pv_TBattleMotion& m = a.Channel(0).Motion;

    p.StepAttacker();
    EXPECT_EQ(p.AttackerStage, 0) << int(ground);
    EXPECT_EQ(m.FSpeedMode, 1) << "a motion without a path plays in place";
    p.StepAttacker();
    p.StepAttacker();
    EXPECT_EQ(m.FStepsDone, 1);
    EXPECT_EQ(healed.FPendingAttrSet, ground ? 0 : 1) << int(ground);
    ASSERT_EQ(healed.FNumbers.size(), ground ? 1u : 0u) << int(ground);
    if (ground) {
      EXPECT_EQ(healed.FNumbers[0]->FText, "35");
      EXPECT_EQ(healed.FNumbers[0]->FColour, 8) << "the HP digits";
      EXPECT_EQ(healed.FNumbers[0]->FStartY - healed.FNumbers[0]->FEndY, 150);
      EXPECT_EQ(BattleGround->FGoRest, 1);
      EXPECT_EQ(BattleGround->FWayPoints[3], TPoint(1664, 832)) << "the last way point is home";
    }
    if (!ground) {
      EXPECT_EQ(p.Finished, 1) << "home at once: the action ends";
      EXPECT_EQ(p.AttackerStage, 3);
      EXPECT_EQ(m.FSpeedMode, 0) << "the end rests the motion";
      EXPECT_EQ(m.FSpareFlag, 1);
      EXPECT_EQ(p.Phase, 0);
      FreeBattleGround();
      continue;
    }
    EXPECT_EQ(p.AttackerStage, 2) << "waiting for the camera";
    EXPECT_EQ(p.Finished, 0);
    EXPECT_EQ(std::pair(BattleGround->FCameraX, BattleGround->FCameraY), std::pair(1664, 832))
        << "sent home at once";
    EXPECT_EQ(m.FSpareFlag, 0);
    p.StepAttacker();
    EXPECT_EQ(p.AttackerStage, 3);
    EXPECT_EQ(m.FSpareFlag, 1);
    p.StepFollowUps();
    EXPECT_EQ(p.Finished, 1);
    FreeBattleGround();
  }
}

// The ground camera: the point of the current path step by its kind, the
// marks that would let the actor or its lights move the camera cleared, an
// invalid kind refused; the follow skips such a step without stopping the
// path, and stands still while the field's view kind is not 0.
TEST_F(SkillHitTest, GroundCameraPathPoints) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& a = Place(b);
  a.FGroundMode = 1;
  field.CellAt(a.FCellX, a.FCellY)->Height = 1;
  field.ViewKind = 0;
  TGY_Skill p(2, 5, kPath);
  EXPECT_EQ(p.GroundStepPoint().X, 0) << "no ground";
  NewBattleGround(nullptr);
  Pv_TBattleGround& g = *BattleGround;
  g.FWayCount = 4;
  g.FWayFlags = {0, 0, 4, 1, 13};
  g.FWayWaits = {0, 0, 0, 0, 0};
  Pv_TBattleMotion& m = a.Channel(0).Motion;
  m.FScreenX = 300;
  m.FScreenY = 200;
  // Light step k shows in light k + 1.
  Pv_TLight& light2 = a.Channel(0).Light(3);
  light2.FX = 70;
  light2.FY = 80;

  struct Step {
    uint8_t index;
    int32_t x, y;
  } steps[] = {{1, 300, 150}, {2, 70, 30}, {3, 300, 150}};
  for (const Step& s : steps) {
    g.FWayIndex = s.index;
    m.FFollowCamera = 1;
    light2.FCameraFollow = 1;
    a.Channel(0).Light(4).FCameraFollow = 1;
    const TGY_Skill::TOffset point = p.GroundStepPoint();
    EXPECT_EQ(std::pair(point.X, point.Y), std::pair(s.x, s.y)) << int(s.index);
    EXPECT_EQ(m.FFollowCamera, 0) << int(s.index);
    EXPECT_EQ(light2.FCameraFollow, 0) << int(s.index);
    EXPECT_EQ(a.Channel(0).Light(4).FCameraFollow, 0) << int(s.index) << ": steps 1..3";
  }
  g.FWayIndex = 4;
  EXPECT_THROW(p.GroundStepPoint(), net::RangeError);
  g.FWayMoving = 0;
  EXPECT_EQ(p.GroundStepPoint().X, 0) << "the path is not active";
  g.FWayMoving = 1;

  p.FollowCamera();
  EXPECT_EQ(g.FWayIndex, 5) << "an invalid step is passed over";
  g.FWayIndex = 1;
  field.ViewKind = 2;
  p.FollowCamera();
  EXPECT_EQ(g.FWayIndex, 1) << "the view kind holds the camera";
  field.ViewKind = 0;
  p.FollowCamera();
  EXPECT_EQ(g.FWayIndex, 2);
  p.CounterShown = 1;
  g.FCameraX = 5;
  p.FollowCamera();
  EXPECT_EQ(std::pair(g.FCameraX, g.FWayIndex), std::pair(g.FRestX, uint8_t(2)))
      << "after a counter the camera goes home";
}

// Outside ground mode the reacting targets stand (action 40) once the hit
// landed, unless a ground-mode action is past its hit.
TEST_F(SkillHitTest, PlainStepStandsTheReactingTargets) {
  for (const uint8_t otherPhase : {0, 1, 2}) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    Place(b);
    TFightHum& other = b.Place({.Slot = 9, .Id = 5009, .Kind = 3, .Side = 1, .X = 4, .Y = 14});
    TGY_Skill p(2, 5, kHitStrike);
    TFightHum& t = *field.Fighter(5);
    t.FHitPending = 1;
    t.FrameLoop = 3;
    t.FrameSet = 99;
    if (otherPhase != 0) {
      other.FGroundMode = 1;
      other.FSkillId = kHitStrike;
      field.Attacks[9]->StartAction(1, 6);
      ASSERT_NE(field.Attacks[9]->Player, nullptr);
      field.Attacks[9]->Player->Phase = otherPhase;
    }
    p.StepPlain();
    EXPECT_EQ(p.Phase, 2) << int(otherPhase);
    const bool stands = otherPhase <= 1;
    EXPECT_EQ(t.FrameLoop, stands ? 255 : 3) << int(otherPhase);
  }
}

// In place the actor shows the pose, layer and speed of its step, is drawn
// at its ground point with the height above it while airborne, and a basic
// attack's pose reaching 87 starts the appear light once.
TEST_F(SkillHitTest, TheActorFollowsItsMotionInPlace) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t shadowMode;
    int32_t shadowY;
    int32_t blend;
    bool light;
    uint8_t appear;
  } cases[] = {
      {"a basic attack on the ground", 60001, 0, 260, 20, true, 1},
      {"a basic attack in the air", 60001, 0, 300, 20, true, 1},
      {"a shadow its mode does not place", 60001, 5, 300, 20, true, 1},
      {"a spell: no blend, no light", kHitStrike, 0, 260, 0, false, 0},
      {"the departure only marks the light", 60041, 0, 260, 0, false, 1},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    TFightHum& a = Place(b);
    TGY_Skill p(2, 5, c.skill);
    Pv_TBattleMotion& m = a.Channel(0).Motion;
    m.SetStepCount(2);
    m.SetStep(1, 80, 2, 0.3, 0);
    m.SetStep(2, 90, 5, 0.5, 1000);
    m.FSpeedMode = 1;
    m.FStep = 1;
    m.FStepTimer = GetTickCount();
    m.FScreenX = 120;
    m.FScreenY = 260;
    m.FShadowMode = c.shadowMode;
    m.FShadowX = 125;
    m.FShadowY = c.shadowY;
    a.FrameSet = 10;
    a.FPoseBlendLevel = 0;
    p.FollowActionMotion();
    EXPECT_EQ(m.FStep, 2) << c.what << ": step 1 held no time";
    EXPECT_EQ(a.FrameSet, 90) << c.what;
    EXPECT_EQ(a.FrameLoop, 5) << c.what;
    EXPECT_DOUBLE_EQ(a.Speed, 0.5) << c.what;
    const bool air = c.shadowMode == 0 && c.shadowY != 260;
    EXPECT_EQ(a.FDrawOnTop, air ? 1 : 0) << c.what;
    EXPECT_EQ(a.JumpHeight, air ? 40 : 0) << c.what;
    EXPECT_EQ(a.LiftUp, air ? 1 : 0) << c.what << ": the figure is lifted off its shadow";
    EXPECT_EQ(std::pair(a.ScreenX, a.ScreenY), air ? std::pair(125, 300) : std::pair(120, 260))
        << c.what;
    EXPECT_EQ(a.FPoseBlendLevel, c.blend) << c.what;
    EXPECT_EQ(a.AppearLightOn, c.appear) << c.what;
    EXPECT_EQ(a.AppearLight1 && a.AppearLight1->FrameCount != 0, c.light) << c.what;
    if (c.light) {
      a.AppearLight1->PictureName.clear();
      p.FollowActionMotion();
      EXPECT_EQ(m.FStep, 2) << c.what << ": step 2 is held 1000 ms";
      EXPECT_EQ(a.AppearLight1->PictureName, "") << c.what << ": started once";
      EXPECT_EQ(a.FPoseBlendLevel, 40) << c.what;
    }
  }
}

// The summoned weapon: a player-side actor without a weapon in a summoning
// pose (40..43, layer 4..7) holds item 34031 under the light "S10080"; out
// of the pose the item goes again; other fighters and own weapons stay.
TEST_F(SkillHitTest, SummonedWeaponInTheSummoningPoses) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint16_t worn;
    uint8_t pose;
    uint8_t layer;
    uint16_t after;
    bool light;
  } cases[] = {
      {"a player in pose 41, layer 5", 2, 0, 41, 5, 34031, true},
      {"layer 8 is no summoning", 2, 0, 41, 8, 0, false},
      {"pose 12 takes it away", 2, 34031, 12, 5, 0, false},
      {"a pet gets the light only", 4, 0, 40, 4, 0, true},
      {"an own weapon stays", 1, 11001, 12, 5, 11001, false},
      {"an NPC does nothing", 3, 0, 41, 5, 0, false},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    TFightHum& a = Place(b);
    a.Kind = c.kind;
    TGY_Skill p(2, 5, kHitStrike);
    p.AttackerStage = 3;  // only the per-frame light, sound and weapon steps
    a.EquipLooks[3].ItemId = c.worn;
    a.FrameSet = c.pose;
    a.FrameLoop = c.layer;
    p.StepAttacker();
    EXPECT_EQ(a.EquipLooks[3].ItemId, c.after) << c.what;
    EXPECT_EQ(a.FWeaponLight && a.FWeaponLight->PictureName == "S10080", c.light) << c.what;
    if (c.light) {
      EXPECT_EQ(a.FWeaponLight->FrameCount, 15);
      EXPECT_EQ(a.FWeaponLight->Interval, 10);
    }
  }
}

// An equipment look held back during the action goes back onto the local
// player's own figure; other fighters only drop the pending look.
TEST_F(SkillHitTest, PendingLooksReturnAfterTheAction) {
  for (const uint8_t kind : {1, 3}) {
    fixtures::FightFieldBuilder b;
    b.Open();
    TFightHum& a = Place(b);
    a.Kind = kind;
    TGY_Skill p(2, 5, kHitStrike);
    player_.EquipLooks[3].ItemId = 777;
    a.FPendingLooks[3] = {1, 0};
    a.FPendingLooks[4] = {1, 0};
    p.RefreshWeaponLook(3, 2);
    p.RefreshWeaponLook(7, 2);  // no such column
    EXPECT_EQ(a.FPendingLooks[3].Set, 0) << int(kind);
    EXPECT_EQ(a.FPendingLooks[4].Set, 1) << int(kind);
    EXPECT_EQ(player_.EquipLooks[3].ItemId, kind == 1 ? 0 : 777) << int(kind);
  }
}

// On a side-mode field the basic skills (and the others of the list) leave
// the camera where it is, unless the main window is zoomed.
TEST_F(SkillHitTest, SideModeKeepsTheCameraStillForListedSkills) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t sideMode;
    bool zoomed;
    bool moves;
  } cases[] = {
      {"a listed skill on a side-mode field", 60001, 1, false, false},
      {"zoomed, every skill scrolls", 60001, 1, true, true},
      {"a listed skill elsewhere", 60001, 0, false, true},
      {"a skill off the list", kPath, 1, false, true},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.SideMode(c.sideMode).Open();
    TFightHum& a = Place(b);
    a.FGroundMode = 1;
    field.ViewKind = 0;
    FightFieldLinks().ScreenZoomed = [&] { return c.zoomed; };
    NewBattleGround(nullptr);
    TGY_Skill p(2, 5, c.skill);
    BattleGround->FWayCount = 1;
    BattleGround->FWayIndex = 1;
    BattleGround->FWayWaits[1] = 50;  // frame 50: the step stays
    a.Channel(0).Motion.FScreenX = 1400;
    a.Channel(0).Motion.FScreenY = 900;
    field.LastFollowed = 0;
    p.FollowCamera();
    EXPECT_EQ(field.LastFollowed, c.moves ? 2 : 0) << c.what << ": the field scrolled to the actor";
    EXPECT_EQ(BattleGround->FWayIndex, 1) << c.what;
    FreeBattleGround();
    ResetFightFieldLinks();
  }
}

// A whole action through the action slot: the actor runs out to its target,
// holds its two steps, lands the hit on the way, runs back onto its cell and
// the action ends; the next frame frees it. On the battle ground the same,
// with the ground's camera brought home before the end.
TEST_F(SkillHitTest, AnActorRunsOutAndBackThroughTheSlot) {
  for (const uint8_t ground : {0, 1}) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Place(b);
    if (ground) {
      NewBattleGround(nullptr);
      BattleGround->FCameraX = BattleGround->FRestX = 0;
      BattleGround->FCameraY = BattleGround->FRestY = 0;
    }
    a.FGroundMode = ground;
    const TFightCell home = *field.CellAt(a.FCellX, a.FCellY);
    const TFightHum& target = *field.Fighter(5);
    a.FSkillId = kRun;
    TAttack& slot = *field.Attacks[2];
    slot.StartAction(1, 5);
    ASSERT_NE(slot.Player, nullptr);
    ASSERT_EQ(slot.Player->Finished, 0);
    const int32_t reach = std::abs(target.ScreenX - home.ScreenX);
    int32_t farthest = 0;
    bool landed = false;
    int frames = 0;
    for (; frames < 400 && slot.Player && !slot.Player->Finished; ++frames) {
      clock_.Advance(20);
      slot.UpdateAction();
      if (!slot.Player) break;
      farthest = std::max(farthest, std::abs(a.ScreenX - home.ScreenX));
      if (slot.Player->Phase >= 2) landed = true;
    }
    ASSERT_NE(slot.Player, nullptr) << int(ground) << ": freed only the frame after it ends";
    EXPECT_EQ(slot.Player->Finished, 1) << int(ground) << ": after " << frames << " frames";
    EXPECT_GT(frames, 10) << int(ground) << ": the way out and back takes its time";
    EXPECT_TRUE(landed) << int(ground);
    EXPECT_GE(farthest, reach - 80) << int(ground) << ": out beside the target";
    EXPECT_EQ(std::pair(a.ScreenX, a.ScreenY), std::pair(home.ScreenX, home.ScreenY))
        << int(ground) << ": home again";
    EXPECT_EQ(a.FActing, 0) << int(ground);
    slot.UpdateAction();
    EXPECT_EQ(slot.Player, nullptr) << int(ground);
    FreeBattleGround();
  }
}

}  // namespace
