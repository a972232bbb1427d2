// The targets' reactions and hit results: the reaction each struck fighter
// is given, the follow-up mark, the hits applied at their frames (once
// each), the numbers' modes, and the reaction's pose step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"

namespace {

namespace SKF = tables::skill_field;

// TargetSide 0 aims a skill at enemies and 1 at allies; the kind decides how numbers move and
// whether a follow-up is marked. Several rows share one motion so that only kind or side differs
// between cases.
constexpr uint16_t kReactStrike = 12101;   // enemies (side 0), kind 1, hit at frame 3
constexpr uint16_t kNoHitMotion = 12102;   // its entry names no reaction
constexpr uint16_t kAllyHeal = 12103;      // allies (side 1), kind 6
constexpr uint16_t kRise = 12105;          // kind 6, hit at frame 3
constexpr uint16_t kArc = 12106;           // kind 1, the same entry
constexpr uint16_t kAllAtOnce = 12107;     // hit mode 1: hits at frames 3, 6, 9
constexpr uint16_t kOneByOne = 12108;      // hit mode 2: the same hits
constexpr uint16_t kNoFollow = 12109;      // kind 3
// The motion does name a reaction, 999, but no such entry is added. This must end like no reaction
// at all, not like an error.
constexpr uint16_t kLostReaction = 12110;  // its reaction has no entry
constexpr uint16_t kGuardSkill = 13001;    // names reaction 610
constexpr uint16_t kKind10 = 13002;
constexpr uint16_t kKind11 = 13003;     // enemies, kind 11, hit at frame 3
// The base skill hits at frame 3 and its variant at frame 5, far enough apart to tell which of the
// two motions was used.
constexpr uint16_t kCompanion = 21088;  // mode 1 plays 21093
constexpr uint16_t kCompanion1 = 21093;
constexpr uint32_t kStandsGround = 7001;  // NPC bytes 34 = 1, 89 = 3

constexpr uint16_t kHitAt3 = 500;  // reaction 600
constexpr uint16_t kNoLink = 510;
constexpr uint16_t kCompanionMotion = 520;   // reaction 600, hit at 3
constexpr uint16_t kCompanion1Motion = 530;  // reaction 620, hit at 5
constexpr uint16_t kAllMotion = 550;
constexpr uint16_t kEachMotion = 560;
constexpr uint16_t kLostMotion = 570;  // reaction 999: no entry
constexpr uint16_t kReaction = 600;
constexpr uint16_t kGuardReaction = 610;
constexpr uint16_t kCompanionReaction = 620;

// Builds an attack entry with its hits at the given frames. Hits count from 1, so entry 0 of
// HitTimes is a filler that HitCount leaves out: frames 3, 6, 9 give a count of 3 and times 0, 3,
// 6, 9.
Pv_TMotionInfo_RunTime Hits(uint16_t reaction, uint8_t mode, std::vector<int32_t> frames) {
  Pv_TMotionInfo_RunTime m;
  m.StepCount = 12;
  m.LinkedMotion = reaction;
  m.HitNumberKind = mode;
  m.HitCount = uint8_t(frames.size());
  m.HitTimes = {0};
  m.HitTimes.insert(m.HitTimes.end(), frames.begin(), frames.end());
  return m;
}

// Gives the reaction code its tables, clock, player and queue through globals that point at
// members. Most tests then set a fighter's marks by hand and call one step of the player, without
// running a whole action.
class SkillReactionsTest : public PicDbTest {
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
    const auto skill = [&](uint16_t id, uint16_t motion, uint8_t kind,
                           uint8_t side) -> fixtures::TableRecord& {
      return skills.Add()
          .U16(SKF::Id, id)
          .U16(SKF::Motion2, motion)
          .U8(SKF::ActionKind, kind)
          .U8(SKF::TargetSide, side);
    };
    skill(kReactStrike, kHitAt3, 1, 0);
    skill(14013, kHitAt3, 1, 0);
    skill(kNoHitMotion, kNoLink, 1, 0);
    skill(kAllyHeal, kHitAt3, 6, 1);
    skill(kRise, kHitAt3, 6, 0);
    skill(kArc, kHitAt3, 1, 0);
    skill(kAllAtOnce, kAllMotion, 1, 0);
    skill(kOneByOne, kEachMotion, 1, 0);
    skill(kNoFollow, kHitAt3, 3, 0);
    skill(kLostReaction, kLostMotion, 1, 0);
    // A guard's reaction is read from the Motion column, not from Motion2, which holds an attack's
    // motion and is 0 here.
    skill(kGuardSkill, 0, 3, 0).U16(SKF::Motion, kGuardReaction);
    // Names no motion in either column. It serves as a guard skill that has no reaction to offer
    // and as a reaction skill of kind 10.
    skill(kKind10, 0, 10, 0);
    skill(kKind11, kHitAt3, 11, 0);
    skill(kCompanion, kCompanionMotion, 1, 0);
    skill(kCompanion1, kCompanion1Motion, 1, 0);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;

    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // The table is keyed by the same number a fighter carries as its id, so placing the enemy with
    // id 7001 is enough to give it this row.
    npcs.Add()
        .U16(tables::npc_field::Id, uint16_t(kStandsGround))
        .U8(tables::npc_field::Byte34, 1)
        .U8(tables::npc_field::PartnerForm, 3);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;

    motions_.AddMotion(kHitAt3, Hits(kReaction, 0, {3}));
    motions_.AddMotion(kNoLink, Hits(0, 0, {3}));
    motions_.AddMotion(kCompanionMotion, Hits(kReaction, 0, {3}));
    motions_.AddMotion(kCompanion1Motion, Hits(kCompanionReaction, 0, {5}));
    // This motion and the next differ only in hit mode, so any difference in when their hits land
    // comes from the mode.
    motions_.AddMotion(kAllMotion, Hits(kReaction, 1, {3, 6, 9}));
    motions_.AddMotion(kEachMotion, Hits(kReaction, 2, {3, 6, 9}));
    motions_.AddMotion(kLostMotion, Hits(999, 0, {3}));
    // A reaction has to have an entry to be played, even an empty one. The casts give the list a
    // single type; a bare 60021 would be an int and the loop would not compile.
    for (const uint16_t id : {kReaction, kGuardReaction, kCompanionReaction, uint16_t(60021),
                              uint16_t(60031), uint16_t(60011), uint16_t(15996), uint16_t(15090)})
      motions_.AddMotion(id, Pv_TMotionInfo_RunTime{});
    MotionSkill = &motions_;
  }
  void TearDown() override {
    // The field goes first, while the tables and the clock it was used with are still there; the
    // pointers to the members are cleared after it.
    CloseFightField();
    MotionSkill = nullptr;
    NpcTable = nullptr;
    SkillTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    platform::SetClock(nullptr);
    PicDbTest::TearDown();
  }

  // The actor in slot 2 (side 1), an ally in slot 3, an enemy in slot 5.
  void Place(fixtures::FightFieldBuilder& b, uint32_t enemyId = 5005) {
    b.Place({.Slot = 2, .Id = 5002, .Kind = 3, .Side = 1, .X = 4, .Y = 10});
    b.Place({.Slot = 3, .Id = 5003, .Kind = 3, .Side = 1, .X = 4, .Y = 14});
    b.Place({.Slot = 5, .Id = enemyId, .Kind = 3, .Side = 2, .X = 12, .Y = 10});
  }

  // Turns a motion id into the index of its entry, the form in which ChooseReaction answers.
  // Comparing with the raw id would fail.
  uint16_t Entry(uint16_t motionId) const { return motions_.MotionOfSkill(motionId); }

  platform::SteppedClock clock_;
  TMouseInfo mouse_;
  TPlayer player_;
  TFSkill skills_;
  TFNpc npcs_;
  Pv_TMotionSkill motions_;
};

// The cases also fix which rule wins when several apply: a companion variant beats the guard and
// the dodge, a guard beats the dodge, and a counter that is due replaces the reaction by 15996, or
// by 15090 for a guarding fighter.
TEST_F(SkillReactionsTest, EachStruckFighterGetsTheReactionOfItsCase) {
  // Kept apart from 0: -1 means the skill does not concern this fighter, 0 that it takes part but
  // has nothing to play.
  constexpr int32_t kNoPart = -1;
  struct Case {
    const char* what;
    uint16_t skill;
    uint32_t slot;
    // Goes into FStruck, where 1 stands for a fighter that was not hurt.
    uint8_t unhurt;
    // Status 50 guards against these skills, and 111 does not guard against 14013. The guard skill
    // is filled in even for status 0, so its mere presence must not count as a guard.
    uint8_t status;  // with the guard skill as its skill
    int32_t variant;
    uint8_t counter;
    uint8_t counter2;
    uint16_t resultReaction;  // what the result set (60021 for a dodge)
    uint32_t enemyId;
    int32_t entryOf;  // the motion id whose entry plays; 0 none; -1 no part
    uint16_t reactionId;
    // Only the two counter reactions set the pending mark at this stage; for the others it stays 0
    // until later.
    uint8_t reacts;
  } cases[] = {
      {"enemy: the entry's reaction", kReactStrike, 5, 0, 0, -1, 0, 0, 0, 5005, kReaction,
       kReaction, 0},
      {"enemy, counter due: 15996, reacting", kReactStrike, 5, 0, 0, -1, 1, 0, 0, 5005, 15996,
       15996, 1},
      {"guarding enemy: the guard skill's reaction", kReactStrike, 5, 0, 50, -1, 0, 0, 0, 5005,
       kGuardReaction, kGuardReaction, 0},
      {"guarding enemy, second counter due: 15090, reacting", kReactStrike, 5, 0, 50, -1, 0, 1, 0,
       5005, 15090, 15090, 1},
      {"status 111 does not guard against 14013", 14013, 5, 0, 111, -1, 0, 0, 0, 5005, kReaction,
       kReaction, 0},
      {"no hit motion, guarding: the guard skill's reaction", kNoHitMotion, 5, 0, 50, -1, 0, 0, 0,
       5005, kGuardReaction, kGuardReaction, 0},
      {"no hit motion, no guard: none", kNoHitMotion, 5, 0, 0, -1, 0, 0, 0, 5005, 0, 0, 0},
      {"a reaction without an entry: none", kLostReaction, 5, 0, 0, -1, 0, 0, 0, 5005, 0, 0, 0},
      {"dodged: the dodge plays, the id stays", kReactStrike, 5, 1, 0, -1, 0, 0, 60021, 5005, 60021,
       60021, 0},
      {"unhurt and guarding: the guard skill's reaction", kReactStrike, 5, 1, 50, -1, 0, 0, 60031,
       5005, kGuardReaction, kGuardReaction, 0},
      {"companion variant, guarding: the variant's reaction", kCompanion, 5, 0, 50, 1, 0, 0, 0,
       5005, kCompanionReaction, kCompanionReaction, 0},
      {"companion variant, unhurt: the variant's reaction", kCompanion, 5, 1, 0, 1, 0, 0, 60021,
       5005, kCompanionReaction, kCompanionReaction, 0},
      {"no variant mode: the guard skill's reaction", kCompanion, 5, 0, 50, -1, 0, 0, 0, 5005,
       kGuardReaction, kGuardReaction, 0},
      {"an NPC that stands its ground: 60011", kReactStrike, 5, 0, 0, -1, 0, 0, 0, kStandsGround,
       60011, 60011, 0},
      {"target kind 11 leaves the NPC's stance out", kKind11, 5, 0, 0, -1, 0, 0, 0, kStandsGround,
       kReaction, kReaction, 0},
      {"an ally skill on an enemy: no part", kAllyHeal, 5, 0, 0, -1, 0, 0, 0, 5005, kNoPart, 0, 0},
      {"an ally skill on an ally: the entry's reaction", kAllyHeal, 3, 0, 0, -1, 0, 0, 0, 5005,
       kReaction, kReaction, 0},
      {"an enemy skill on an ally: no part", kReactStrike, 3, 0, 0, -1, 0, 0, 0, 5005, kNoPart, 0,
       0},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    Place(b, c.enemyId);
    TGY_Skill p(2, 5, c.skill);
    TFightHum& a = *FightField()->Fighter(2);
    TFightHum& t = *FightField()->Fighter(int32_t(c.slot));
    // These marks are written after the player has started, so they are what ChooseReaction sees,
    // whatever the start itself did to the fighters.
    a.FCounterPending = c.counter;
    a.FCounter2Pending = c.counter2;
    t.FStruck = c.unhurt;
    t.FStatus[1] = {c.status, kGuardSkill, 0};
    t.FSkillVariant = c.variant;
    t.FDeathSkill = c.resultReaction;
    t.FHitPending = 0;
    const int32_t r = p.ChooseReaction(c.slot);
    // Values of 0 and -1 are answers in themselves and must not be looked up; only a real motion
    // id is turned into its entry.
    const int32_t expected = c.entryOf <= 0 ? c.entryOf : Entry(uint16_t(c.entryOf));
    EXPECT_EQ(r, expected) << c.what;
    // For a fighter that takes no part, the reaction id and the mark are left unchecked, as the
    // caller has nothing to play.
    if (c.entryOf == kNoPart) continue;
    EXPECT_EQ(t.FDeathSkill, c.reactionId) << c.what;
    EXPECT_EQ(t.FHitPending, c.reacts) << c.what;
  }
}

// Each fighter fails on one condition at most: slot 3 is on the wrong side, slot 6 is still
// joining, slot 7 was not struck, and slot 5 passes them all.
TEST_F(SkillReactionsTest, ThePreparationPassesOnlyStruckReadyFightersThatTakePart) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  b.Place({.Slot = 6, .Id = 5006, .Kind = 3, .Side = 2, .X = 12, .Y = 14});
  b.Place({.Slot = 7, .Id = 5007, .Kind = 3, .Side = 2, .X = 12, .Y = 18});
  TGY_Skill p(2, 5, kReactStrike);
  TFightField& field = *FightField();
  for (const int32_t slot : {3, 5, 6})
    field.Fighter(slot)->FReacting = 1;
  field.Fighter(6)->FJoinPending = 1;
  // A marker no reaction uses. Slot 5 must have it replaced by 600, and the other three must keep
  // it.
  for (const int32_t slot : {3, 5, 6, 7})
    field.Fighter(slot)->FDeathSkill = 1;
  // Emptied after the start, so a mark found below was set by PrepareTargets.
  p.SlotPending.fill(0);
  p.PrepareTargets();
  EXPECT_EQ(field.Fighter(5)->FDeathSkill, kReaction) << "the struck enemy";
  EXPECT_EQ(p.SlotPending[5], 1);
  EXPECT_EQ(field.Fighter(3)->FDeathSkill, 1) << "an ally takes no part in an enemy skill";
  EXPECT_EQ(p.SlotPending[3], 0);
  EXPECT_EQ(field.Fighter(6)->FDeathSkill, 1) << "not ready";
  EXPECT_EQ(p.SlotPending[6], 0);
  EXPECT_EQ(field.Fighter(7)->FDeathSkill, 1) << "not struck";
  EXPECT_EQ(p.SlotPending[7], 0);
}

// A struck enemy always has its reaction set up; one the hit missed only in
// ground mode and only when it has a reaction to play.
TEST_F(SkillReactionsTest, AnUnhurtEnemysReactionIsSetUpOnlyInGroundMode) {
  struct Case {
    const char* what;
    uint8_t unhurt;
    uint8_t ground;
    // Status 50 with a guard skill that has no motion leaves the fighter without a reaction, so
    // even ground mode finds nothing to set up.
    uint8_t status;  // with a guard skill that names no reaction
    bool setUp;
  } cases[] = {
      {"struck", 0, 0, 0, true},
      {"dodged", 1, 0, 0, false},
      {"dodged in ground mode", 1, 1, 0, true},
      {"guarded without a reaction in ground mode", 1, 1, 50, false},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    Place(b);
    TGY_Skill p(2, 5, kReactStrike);
    TFightField& field = *FightField();
    field.Fighter(2)->FGroundMode = c.ground;
    TFightHum& t = *field.Fighter(5);
    t.FReacting = 1;
    t.FStruck = c.unhurt;
    t.FStatus[1] = {c.status, kKind10, 0};
    // Setting up a reaction writes the fighter's slot here. Starting from 0, a 5 afterwards proves
    // the setup ran.
    t.Channel(1).Motion.FFighter = 0;
    p.PrepareTargets();
    EXPECT_EQ(t.Channel(1).Motion.FFighter, c.setUp ? 5 : 0) << c.what;
  }
}

TEST_F(SkillReactionsTest, TheHitByMarkFollowsGroundModeExceptForTheActorItself) {
  for (const bool ground : {false, true}) {
    fixtures::FightFieldBuilder b;
    b.Open();
    Place(b);
    // The ally skill is used because the actor counts as one of its targets too; a skill against
    // enemies could not show the actor's own case.
    TGY_Skill p(2, 5, kAllyHeal);
    TFightField& field = *FightField();
    field.Fighter(2)->FGroundMode = ground ? 1 : 0;
    field.Fighter(3)->FAttackerSlot = 0;
    field.Fighter(2)->FAttackerSlot = 0;
    p.ChooseReaction(3);
    // The actor is marked as struck by itself in both modes, while the ally next to it is marked
    // only in ground mode.
    p.ChooseReaction(2);
    EXPECT_EQ(field.Fighter(3)->FAttackerSlot, ground ? 2 : 0) << "an ally, ground " << ground;
    EXPECT_EQ(field.Fighter(2)->FAttackerSlot, 2) << "the actor, ground " << ground;

    TGY_Skill q(2, 5, kReactStrike);
    field.Fighter(5)->FAttackerSlot = 0;
    q.ChooseReaction(5);
    EXPECT_EQ(field.Fighter(5)->FAttackerSlot, ground ? 2 : 0) << "an enemy, ground " << ground;
  }
}

// The rules apply in order: a miss or a countered striker blocks the mark even under status 104,
// then the status decides, then the owner link, the reaction and last the skill's kind.
TEST_F(SkillReactionsTest, TheFollowUpMarkByStatusReactionAndSkillKind) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t status;
    uint8_t ownerLink;
    uint16_t reaction;
    uint8_t missed;
    uint8_t hitByCountered;
    // The mark before the call. Where a rule writes it, this is the opposite of the result, so an
    // untouched mark would show; the two rows for status 50 repeat the value because that status
    // must leave it alone.
    uint8_t before;
    uint8_t expected;
  } cases[] = {
      {"status 104 always", kNoFollow, 104, 0, 0, 0, 0, 0, 1},
      {"status 101 never", kReactStrike, 101, 0, 0, 0, 0, 1, 0},
      {"status 103 never", kReactStrike, 103, 0, 0, 0, 0, 1, 0},
      {"status 112 never", kReactStrike, 112, 0, 0, 0, 0, 1, 0},
      {"another status keeps a set mark", kNoFollow, 50, 0, 0, 0, 0, 1, 1},
      {"another status keeps a clear mark", kReactStrike, 50, 0, 0, 0, 0, 0, 0},
      {"numbers shown on the owner: none", kReactStrike, 0, 1, 0, 0, 0, 1, 0},
      {"a reaction skill of target kind 10", kNoFollow, 0, 0, kKind10, 0, 0, 0, 1},
      {"the guard reaction: none", kReactStrike, 0, 0, 60031, 0, 0, 1, 0},
      {"a skill of target kind 1", kReactStrike, 0, 0, 0, 0, 0, 0, 1},
      {"a skill of target kind 6", kRise, 0, 0, 0, 0, 0, 0, 1},
      {"a skill of target kind 3", kNoFollow, 0, 0, 0, 0, 0, 1, 0},
      {"missed by the actor", kNoFollow, 104, 0, 0, 1, 0, 0, 0},
      {"struck by a countered fighter", kNoFollow, 104, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    Place(b);
    TGY_Skill p(2, 5, c.skill);
    TFightHum& t = *FightField()->Fighter(5);
    t.FStatus[1].Class = c.status;
    t.FOwnerLink = c.ownerLink;
    t.FDeathSkill = c.reaction;
    // Misses are listed by the striker's slot, and 2 is the actor.
    t.FLastResult.Missed[2] = c.missed;
    // Slot 3 is named as the striker in every case, but that matters only in the last, where this
    // fighter has a counter pending.
    t.FAttackerSlot = 3;
    FightField()->Fighter(3)->FCounterPending = c.hitByCountered;
    p.SlotPending[5] = c.before;
    p.MarkFollowUp(5);
    EXPECT_EQ(p.SlotPending[5], c.expected) << c.what;
  }
}

// The frames at which each of the three hits is applied, stepping the
// actor's frame 1..10 and running the follow-up twice per frame.
class HitFrames {
 public:
  HitFrames(TGY_Skill& p, TFightHum& actor, TFightHum& t) : p_(p), actor_(actor), t_(t) {}
  std::vector<std::vector<int32_t>> Run() {
    // Four lists so that hits 1 to 3 can be used as indices; list 0 stays empty.
    std::vector<std::vector<int32_t>> at(4);
    for (int32_t frame = 1; frame <= 10; ++frame) {
      // The frame is set by hand, so neither the clock nor the motion's own step times play a
      // part.
      actor_.Channel(0).Motion.FStep = frame;
      // A copy from before both calls: a hit is noted in the frame where its mark turns from 0 to
      // set, so a mark that stays set is counted once.
      std::vector<uint8_t> before(t_.FHitApplied.begin(), t_.FHitApplied.end());
      // The position carries the frame number, so a number placed at x 103 tells that it landed in
      // frame 3.
      t_.ScreenX = 100 + frame;
      p_.ApplyFollowUp(5);
      t_.ScreenX = 900;
      p_.ApplyFollowUp(5);
      EXPECT_NE(t_.FHpNumberPos[1].X, 900) << "hit 1 applied a second time in frame " << frame;
      for (size_t i = 1; i <= 3; ++i)
        if (before[i] == 0 && t_.FHitApplied[i] != 0) at[i].push_back(frame);
    }
    return at;
  }

 private:
  TGY_Skill& p_;
  TFightHum& actor_;
  TFightHum& t_;
};

// All three modes go through the same ten frames. Mode 1 ignores the later times 6 and 9 and lands
// everything at the first, while mode 2 waits for each.
TEST_F(SkillReactionsTest, HitsApplyAtTheirFramesByHitModeAndNeverTwice) {
  struct Case {
    const char* what;
    uint16_t skill;
    std::vector<int32_t> hit1, hit2, hit3;
  } cases[] = {
      {"mode 0: one hit at frame 3", kReactStrike, {3}, {}, {}},
      {"mode 1: all hits at frame 3", kAllAtOnce, {3}, {3}, {3}},
      {"mode 2: each hit at its frame", kOneByOne, {3}, {6}, {9}},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    Place(b);
    TGY_Skill p(2, 5, c.skill);
    TFightHum& a = *FightField()->Fighter(2);
    TFightHum& t = *FightField()->Fighter(5);
    // Code 25 is HP and sign 1 lowers it; the amounts per hit follow in FHitHpNumbers, again
    // counted from 1.
    t.FLastResult.Code[1] = 25;
    t.FLastResult.Sign[1] = 1;
    t.FHitHpNumbers = {0, 10, 20, 30};
    const auto at = HitFrames(p, a, t).Run();
    EXPECT_EQ(at[1], c.hit1) << c.what;
    EXPECT_EQ(at[2], c.hit2) << c.what;
    EXPECT_EQ(at[3], c.hit3) << c.what;
    // 1 means the number has been started. It becomes 2 only when the number pass has run it to
    // its end, and no pass runs in this test.
    EXPECT_EQ(t.FNumberDone[1], 1) << c.what;
    EXPECT_EQ(t.FHpNumberPos[1].X, 103) << c.what << ": where the first hit landed";
  }
}

// The number a landed hit starts is advanced by the field's number pass: it
// arcs up and away for 26 frames, then goes for good although the hit's
// time stays passed while the action plays on.
TEST_F(SkillReactionsTest, ALandedHitsNumberArcsOverFramesAndEnds) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kReactStrike);
  TFightHum& a = *FightField()->Fighter(2);
  TFightHum& t = *FightField()->Fighter(5);
  t.SetAttribute(25, 500);
  t.FLastResult.Code[1] = 25;
  t.FLastResult.Sign[1] = 1;
  t.FHitHpNumbers[1] = 40;
  a.Channel(0).Motion.FStep = 3;
  p.ApplyFollowUp(5);
  ASSERT_EQ(t.FNumberDone[1], 1);
  // Taken right after the hit as the value to hold: the follow-up is called many more times below
  // and must not lower HP again.
  const int32_t hpAfterHit = t.GetAttribute(25);
  EXPECT_NE(hpAfterHit, 500);

  std::vector<int32_t> counters, heights;
  int frames = 0;
  // The number counts as gone when its amount is back at 0. The limit of 200 only keeps a number
  // that never ends from hanging the test.
  while (t.FHitHpNumbers[1] != 0 && frames < 200) {
    FightField()->DrawFighterNumbers();
    p.ApplyFollowUp(5);  // the hit's time stays passed
    counters.push_back(t.FHpNumberProgress[1].Counter);
    heights.push_back(t.FHpNumberProgress[1].Height);
    ++frames;
  }
  EXPECT_EQ(frames, 27) << "26 moving frames and the done frame";
  // The counter grows by 4 a frame: 4 after the first and 25 * 4 = 100 after the twenty-fifth.
  EXPECT_EQ(counters[0], 4);
  EXPECT_EQ(counters[24], 100);
  EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 83) << "the arc's top";
  EXPECT_EQ(t.FNumberDone[1], 2);
  // Thirty more frames would be enough for a whole second arc of 27, so a number that started
  // again would be noticed.
  for (int i = 0; i < 30; ++i) {
    FightField()->DrawFighterNumbers();
    p.ApplyFollowUp(5);
  }
  EXPECT_EQ(t.FNumberDone[1], 2) << "a finished number does not start again";
  EXPECT_EQ(t.FHpNumberProgress[1].Counter, 0);
  EXPECT_EQ(t.GetAttribute(25), hpAfterHit) << "the hit applied once";
}

// Covers an action cut off while its number is still in the air: the next number must not carry on
// from the old height.
TEST_F(SkillReactionsTest, ANewActionsNumberStartsAtTheFootOfItsArc) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kReactStrike);
  TFightHum& t = *FightField()->Fighter(5);
  // The landed hit is written in directly, without the follow-up, as only the number pass matters
  // here.
  t.FHitHpNumbers[1] = 40;
  t.FNumberDone[1] = 1;
  t.FHitApplied[1] = 1;
  for (int i = 0; i < 10; ++i)
    FightField()->DrawFighterNumbers();
  ASSERT_EQ(t.FHpNumberProgress[1].Counter, 40) << "cut short in flight";
  // Also puts the arc's progress back. Without that the next pass would carry the counter on from
  // 40 to 44, and not begin at 4.
  TGY_Skill::ClearHitSteps(t);
  t.FHitHpNumbers[1] = 25;
  t.FNumberDone[1] = 1;
  t.FHitApplied[1] = 1;
  FightField()->DrawFighterNumbers();
  EXPECT_EQ(t.FHpNumberProgress[1].Counter, 4);
}

// The finished state blocks the hit by itself: FHitApplied is still 0 and the frame is right, yet
// nothing is applied.
TEST_F(SkillReactionsTest, AHitWhoseNumbersFinishedIsNotApplied) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kReactStrike);
  TFightHum& t = *FightField()->Fighter(5);
  t.FLastResult.Code[1] = 25;
  t.FNumberDone[1] = 2;
  FightField()->Fighter(2)->Channel(0).Motion.FStep = 3;
  p.ApplyFollowUp(5);
  EXPECT_EQ(t.FNumberDone[1], 2);
  EXPECT_EQ(t.FHitApplied[1], 0);
}

// The same result, HP 40 with SP 0, is given to both skills. Kind 6 drops the empty SP number and
// lets the HP number rise (mode 1); kind 1 places both and lets them arc (mode 0).
TEST_F(SkillReactionsTest, ARisingHealSkipsAnEmptySpNumberBesideHp) {
  struct Case {
    const char* what;
    uint16_t skill;
    bool spApplied;
    uint8_t mode;
  } cases[] = {
      {"target kind 6: SP 0 beside HP skipped, the number rises", kRise, false, 1},
      {"target kind 1: both applied, both arc", kArc, true, 0},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    Place(b);
    TGY_Skill p(2, 5, c.skill);
    TFightHum& t = *FightField()->Fighter(5);
    t.FLastResult.Code[1] = 25;
    t.FLastResult.Code[2] = 26;
    t.FHitHpNumbers[1] = 40;
    t.FHitSpNumbers[1] = 0;
    // A landed number copies this position, so 321 tells an SP number that was applied from a
    // skipped one, whose position is still 0.
    t.ScreenX = 321;
    FightField()->Fighter(2)->Channel(0).Motion.FStep = 3;
    p.ApplyFollowUp(5);
    EXPECT_EQ(t.FHitApplied[1], 1) << c.what;
    EXPECT_EQ(t.FHpNumberPos[1].X, 321) << c.what;
    EXPECT_EQ(t.FHpNumberMode[1], c.mode) << c.what;
    EXPECT_EQ(t.FSpNumberPos[1].X, c.spApplied ? 321 : 0) << c.what;
    EXPECT_EQ(t.FSpNumberMode[1], 0) << c.what;
  }
}

TEST_F(SkillReactionsTest, ACompanionVariantHitsAtItsOwnFramesForThatFighterOnly) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kCompanion);
  // ApplyFollowUp works with the variant's skill and motion while it handles this fighter. Both
  // must be put back, or the fighters after it would be struck at the variant's frames.
  const uint16_t skillIndex = p.SkillIndex;
  const uint16_t motionIndex = p.MotionIndex;
  TFightHum& t = *FightField()->Fighter(5);
  t.FStatus[1].Class = 111;
  t.FSkillVariant = 1;
  t.FLastResult.Code[1] = 25;
  TFightHum& a = *FightField()->Fighter(2);
  // Frame 3 is when the base skill hits, so a hit here would mean the fighter's variant was not
  // looked at.
  a.Channel(0).Motion.FStep = 3;
  p.ApplyFollowUp(5);
  EXPECT_EQ(t.FHitApplied[1], 0) << "the variant hits at frame 5";
  a.Channel(0).Motion.FStep = 5;
  p.ApplyFollowUp(5);
  EXPECT_EQ(t.FHitApplied[1], 1);
  EXPECT_EQ(p.SkillIndex, skillIndex) << "switched back";
  EXPECT_EQ(p.MotionIndex, motionIndex);
}

// Needs the attribute change of the results (empty until they land): the
// integrator enables it after the merge.
TEST_F(SkillReactionsTest, TheHitChangesHpAndTheShownCopyAtItsFrame) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kReactStrike);
  TFightHum& t = *FightField()->Fighter(5);
  t.StoreAttribute(205, 100);  // the maximum HP
  t.FLastResult.Code[1] = 25;
  t.FLastResult.Sign[1] = 1;
  t.FHitHpNumbers[1] = 30;
  // One frame early: HP must still be whole, which ties the change to the hit frame and not to the
  // start of the action.
  FightField()->Fighter(2)->Channel(0).Motion.FStep = 2;
  p.ApplyFollowUp(5);
  EXPECT_EQ(t.GetAttribute(25), 100);
  FightField()->Fighter(2)->Channel(0).Motion.FStep = 3;
  p.ApplyFollowUp(5);
  // Called again in the same frame on purpose. Applied once, the hit leaves 100 - 30 = 70; applied
  // twice it would leave 40.
  p.ApplyFollowUp(5);
  EXPECT_EQ(t.GetAttribute(25), 70);
}

// Needs the results' record handling (empty until they land): the
// integrator enables it after the merge.
TEST_F(SkillReactionsTest, APreparedTargetTakesItsResultAndSpreadsItOverItsHits) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kReactStrike);
  TFightHum& a = *FightField()->Fighter(2);
  TFightHum& t = *FightField()->Fighter(5);
  // The enemy's cell, a hit in mode 0, HP lowered by 40.
  const std::string block =
      fixtures::BodyWriter(0).u8(12).u8(10).u8(1).u8(0).u8(1).u8(25).u32(40).u8(1).take().substr(1);
  // Queues the result with the actor, not with the target; preparing the targets is what moves it
  // to the fighter standing on the named cell.
  a.AddEffect(kReactStrike, 1, block);
  // An ASSERT, because the check for an emptied list below would hold for a result that was never
  // queued.
  ASSERT_EQ(a.FResults.size(), 1u);
  t.FReacting = 1;
  p.PrepareTargets();
  EXPECT_TRUE(a.FResults.empty());
  // Mode 0 has a single hit, so the whole 40 falls to hit 1.
  EXPECT_EQ(t.FHitHpNumbers[1], 40);
  EXPECT_EQ(t.FDeathSkill, kReaction);
  EXPECT_EQ(p.SlotPending[5], 1);
}

// Hit 2's amount, an SP amount and both marks are filled in, so clearing only the first hit or
// only HP would be caught.
TEST_F(SkillReactionsTest, AFreshResultStartsTheHitStepsOver) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TFightHum& t = *FightField()->Fighter(5);
  t.FHitHpNumbers[2] = 9;
  t.FHitSpNumbers[1] = 4;
  t.FHitApplied[1] = 1;
  t.FNumberDone[1] = 2;
  TGY_Skill::ClearHitSteps(t);
  EXPECT_EQ(t.FHitHpNumbers[2], 0);
  EXPECT_EQ(t.FHitSpNumbers[1], 0);
  EXPECT_EQ(t.FHitApplied[1], 0) << "a fresh result is applied again";
  EXPECT_EQ(t.FNumberDone[1], 0);
}

TEST_F(SkillReactionsTest, TheReactionShowsItsFramePoseOrBlendsIntoAHurtPose) {
  struct Case {
    const char* what;
    uint32_t npcId;
    uint16_t reaction;
    int32_t frame;
    uint8_t pose, layer, blend;
    int32_t level;
  } cases[] = {
      {"a plain pose shows as it is", 5005, kReaction, 1, 20, 2, 0, 0},
      {"a hurt pose blends in from the frame before", 5005, kReaction, 2, 20, 2, 1, 25},
      {"the guard shows its first frame", 5005, 60031, 3, 20, 2, 0, 0},
      {"an NPC that stands its ground: pose 31 on side 2", kStandsGround, kReaction, 1, 31, 255, 0,
       0},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    Place(b, c.npcId);
    TGY_Skill p(2, 5, kReactStrike);
    TFightHum& t = *FightField()->Fighter(5);
    t.FReacting = t.FHitPending = 1;
    t.FDeathSkill = c.reaction;
    Pv_TBattleMotion& r = t.Channel(1).Motion;
    r.FSpeedMode = 1;
    // Steps 1 and 3 hold plain poses and step 2 holds pose 100, the hurt one. Being all different,
    // they show which step a drawn pose came from.
    r.FStepPose[1] = 20;
    r.FStepFrame[1] = 2;
    r.FStepPose[2] = 100;
    r.FStepFrame[2] = 3;
    r.FStepPose[3] = 22;
    r.FStepFrame[3] = 4;
    r.FStepSpeed = {};
    // Only the step under test has a speed, so a pose timed by a neighbouring step would blend at
    // a different rate.
    r.FStepSpeed[size_t(c.frame)] = 0.5;
    r.FStep = c.frame;
    r.FStepCount = 3;
    // Ten seconds a step, far longer than the 50 ms that pass, so the reaction cannot move on
    // between the two calls.
    r.FStepTime.fill(10'000);  // each frame held meanwhile
    r.FStepTimer = GetTickCount();
    // The first call takes up the pose at the present tick and the second measures from there.
    // With 50 ms at 0.5 the blend reaches 25; a single call would find no time passed.
    p.StepReaction(5);
    clock_.Advance(50);
    p.StepReaction(5);
    // For the hurt step the fighter keeps showing step 1, pose 20 and layer 2, while blending. The
    // guard shows step 1 as well, although it stands at step 3.
    EXPECT_EQ(t.FrameSet, c.pose) << c.what;
    EXPECT_EQ(t.FrameLoop, c.layer) << c.what;
    EXPECT_EQ(t.FPoseBlend, c.blend) << c.what;
    EXPECT_EQ(t.FPoseBlendLevel, c.level) << c.what << ": 50 ms at speed 0.5";
    EXPECT_DOUBLE_EQ(t.Speed, 0.5) << c.what;
  }
}

TEST_F(SkillReactionsTest, ALiftedReactionDrawsOnTopAtItsGroundPoint) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kReactStrike);
  TFightHum& t = *FightField()->Fighter(5);
  t.FReacting = t.FHitPending = 1;
  t.FDeathSkill = kReaction;
  Pv_TBattleMotion& r = t.Channel(1).Motion;
  r.FSpeedMode = 1;
  r.FStep = 1;
  r.FScreenX = 300;
  r.FScreenY = 200;
  // The fighter is placed at the ground point, y 240, and the gap to its drawn y of 200 becomes
  // its jump height, 40.
  r.FPoints[1].Y = 240;  // the ground point 40 px below
  p.StepReaction(5);
  EXPECT_EQ(t.FDrawOnTop, 1);
  EXPECT_EQ(t.JumpHeight, 40);
  EXPECT_EQ(t.ScreenX, 300);
  EXPECT_EQ(t.ScreenY, 240);

  // A ground point above the fighter is no lift: the height goes to 0 and not to -200, and the
  // fighter is placed at its own y again.
  r.FPoints[1].Y = 0;
  p.StepReaction(5);
  EXPECT_EQ(t.FDrawOnTop, 0);
  EXPECT_EQ(t.JumpHeight, 0);
  EXPECT_EQ(t.ScreenY, 200);
}

TEST_F(SkillReactionsTest, AReactionWithoutAPathAdvancesItsFramesWhenDue) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kReactStrike);
  TFightHum& t = *FightField()->Fighter(5);
  t.FReacting = t.FHitPending = 1;
  t.FDeathSkill = kReaction;
  Pv_TBattleMotion& r = t.Channel(1).Motion;
  r.FSpeedMode = 1;
  r.FStepCount = 3;
  r.FStep = 1;
  // Step 1 is held for 100 ms from the timer set below. At 60 ms it must still stand, and at 60 +
  // 40 = 100 it moves on, so the limit itself already counts as due.
  r.FStepTime[1] = 100;
  r.FStepTimer = GetTickCount();
  clock_.Advance(60);
  p.StepReaction(5);
  EXPECT_EQ(r.FStep, 1) << "held 100 ms";
  clock_.Advance(40);
  p.StepReaction(5);
  EXPECT_EQ(r.FStep, 2);
}

TEST_F(SkillReactionsTest, AReactorWithoutAReactionStandsAndTheActorKeepsItsPose) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Place(b);
  TGY_Skill p(2, 5, kReactStrike);
  TFightHum& t = *FightField()->Fighter(5);
  TFightHum& a = *FightField()->Fighter(2);
  // Both get the same marks, open but with no reaction to play, so the different outcome comes
  // only from one of them being the actor.
  for (TFightHum* f : {&t, &a}) {
    f->FReacting = f->FHitPending = 1;
    f->FDeathSkill = 0;
    // A marker: standing writes 255 here, so a 7 afterwards means the fighter was not touched.
    f->FrameLoop = 7;
  }
  p.StepReaction(5);
  p.StepReaction(2);
  EXPECT_EQ(t.Action, 40);
  EXPECT_EQ(t.FrameLoop, 255);
  EXPECT_EQ(a.FrameLoop, 7) << "the actor is left alone";

  // With the pending mark gone the step must do nothing, although FReacting is still set from
  // before.
  t.FHitPending = 0;
  t.FrameLoop = 7;
  p.StepReaction(5);
  EXPECT_EQ(t.FrameLoop, 7) << "not reacting: no step";
}

}  // namespace
