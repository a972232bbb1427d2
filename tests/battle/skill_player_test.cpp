// The skill animation player: costs, refused starts, the departure notice,
// the timing tests on a stepped clock, the action offset, a target closing
// its reaction and a whole action run through the action slot.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
#include "tests/support/timed_msg_box.h"

namespace {

namespace SKF = tables::skill_field;

// Skills and motions are tied together in SetUp: a skill row's Motion2 names one of the motion ids
// below. A new skill needs both a row and a motion entry, or its start is refused as kNoMotion's
// is.
constexpr uint16_t kSpell = 12001;     // 10 SP
constexpr uint16_t kPercent = 12002;   // 20 % of the maximum SP
constexpr uint16_t kFree = 12003;      // byte 21 = 8, drains
constexpr uint16_t kDrain = 12004;     // 10 SP, drains attribute 66
constexpr uint16_t kNoMotion = 12005;  // its motion id has no entry
constexpr uint16_t kNoPositions = 12010;
constexpr uint16_t kTowardKind1 = 12011;  // rule 1, target kind 1
constexpr uint16_t kTowardKind4 = 12012;  // rule 3, target kind 4
constexpr uint16_t kFlat = 12013;         // rule 0
constexpr uint16_t kLeaveOther = 12014;   // never used as 60041
constexpr uint16_t kColumns = 12020;      // the column motion
// Three steps with no times and no path, so through the slot the action advances one step a frame
// and ends in the third.
constexpr uint16_t kSkillMotion = 500;    // three frames, reaction 600
constexpr uint16_t kReactionMotion = 600;
constexpr uint16_t kColumnMotion = 700;
constexpr uint16_t kGround = 12021;  // the ground-path motion
constexpr uint16_t kGroundMotion = 800;
constexpr uint16_t kEffects = 12022;  // shake, fade and two idle columns
constexpr uint16_t kEffectsMotion = 900;
constexpr uint16_t kAfterImages = 12023;  // two after-image columns
constexpr uint16_t kAfterImagesMotion = 910;

// One column's window. Either end is a frame number or a delay in ms, told apart by size alone:
// the timing test takes 2 to 50 as frames, 150 and up as ms, and 0 as a delay of none.
struct ColumnWindow {
  int32_t From;
  int32_t To;
};

// Columns 0..12: 1 frames 3..5, 2 frame 10 to 500 ms, 3 from 200 ms to
// frame 8, 4 from 150 to 300 ms, 11 frames 2..4, 12 from 150 to 300 ms.
Pv_TMotionInfo_RunTime ColumnMotion() {
  Pv_TMotionInfo_RunTime m;
  // The place in the list is the column number the timing rows pass to IsColumnActive, so
  // inserting a window shifts the columns after it and breaks those rows.
  const std::vector<ColumnWindow> windows = {{0, 0}, {3, 5}, {10, 500}, {200, 8}, {150, 300},
                                             {0, 0}, {0, 0}, {0, 0},    {0, 0},   {0, 0},
                                             {0, 0}, {2, 4}, {150, 300}};
  for (const ColumnWindow& w : windows) {
    m.EffectStarts.push_back(w.From);
    m.EffectEnds.push_back(w.To);
  }
  // The count is the highest column number, not the list's size: 13 windows give 12, which makes
  // column 13 the first that does not exist.
  m.EffectCount = uint8_t(windows.size() - 1);
  m.StepCount = 20;
  return m;
}

// Puts a small skill table, a motion table, a mouse, a player and a hand-moved clock behind the
// globals the player reads. The globals point at members of the fixture, so each must be cleared
// before the fixture is destroyed.
class SkillPlayerTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // Time stands still until a test calls Advance, so checks at 299 and 300 ms give the same
    // result on any machine.
    platform::SetClock(&clock_);
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    // No fighter placed by these tests has id 900; the cases choose own player, pet or NPC by the
    // fighter's kind instead.
    player_.Id = 900;
    player_.BattleRole = 1;

    fixtures::TableFileWriter skills(tables::kSkillLayout);
    // Adds a row of target kind 1 and returns it for further fields. Rows that need another kind
    // write ActionKind again after the default, as 60041 does with 12.
    const auto skill = [&](uint16_t id, uint16_t motion) -> fixtures::TableRecord& {
      return skills.Add().U16(SKF::Id, id).U16(SKF::Motion2, motion).U8(SKF::ActionKind, 1);
    };
    skill(60001, kSkillMotion).U16(SKF::SpCost, 5);
    skill(60002, kSkillMotion);
    skill(60047, kSkillMotion);
    skill(60041, kSkillMotion).U8(SKF::ActionKind, 12);
    skill(kSpell, kSkillMotion).U16(SKF::SpCost, 10);
    // Holds both a flat cost and a percentage, so the cost test can show that the percentage
    // replaces the flat 10 and is not added to it.
    skill(kPercent, kSkillMotion).U16(SKF::SpCost, 10).U8(SKF::SpPercent, 20);
    skill(kFree, kSkillMotion)
        .U16(SKF::SpCost, 10)
        .U8(SKF::WeaponClass, 8)
        .U16(SKF::Requirement, 1);
    skill(kDrain, kSkillMotion).U16(SKF::SpCost, 10).U16(SKF::Requirement, 1);
    // Motion 999 is left out of the motions below on purpose; that gap is what makes this start
    // fail.
    skill(kNoMotion, 999).U16(SKF::SpCost, 10);
    skill(kNoPositions, kSkillMotion).U8(SKF::ActionKind, 12);
    skill(kTowardKind1, kSkillMotion).U8(SKF::TargetSide, 1);
    // Differs from the row above in both rule and kind, and its expected offset is zero, not a
    // move toward the target.
    skill(kTowardKind4, kSkillMotion).U8(SKF::TargetSide, 3).U8(SKF::ActionKind, 4);
    skill(kFlat, kSkillMotion);
    // Shares kind 12 with the departure skill but not its id, which lets the departure test show
    // that the kind alone makes no one flee.
    skill(kLeaveOther, kSkillMotion).U8(SKF::ActionKind, 12);
    skill(kColumns, kColumnMotion);
    skill(kGround, kGroundMotion);
    skill(kEffects, kEffectsMotion);
    skill(kAfterImages, kAfterImagesMotion);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;

    Pv_TMotionInfo_RunTime attack;
    attack.StepCount = 3;
    // The link is a motion id and not an index, so the reaction it names can be added after this
    // motion.
    attack.LinkedMotion = kReactionMotion;
    attack.LightCount = 2;
    // Entry 0 is a filler. The value 1 stands at index 2 here and at index 3 in the reaction, the
    // two numbers the cost test expects as FirstHitFrame and FirstHitFrameOfHitMotion.
    attack.LightChannels = {0, 2, 1, 3};
    motions_.AddMotion(kSkillMotion, attack);
    Pv_TMotionInfo_RunTime reaction;
    reaction.LightCount = 2;
    reaction.LightChannels = {0, 3, 2, 1};
    motions_.AddMotion(kReactionMotion, reaction);
    motions_.AddMotion(kColumnMotion, ColumnMotion());
    Pv_TMotionInfo_RunTime ground;
    ground.CameraCount = 3;
    // The empty entry 0 keeps the points numbered from 1. The second and third lie so far out, at
    // x 10 and 900, that the view's limits have to hold them back.
    ground.CameraPoints = {{}, {50, 0}, {10, 5}, {900, 5}};
    ground.CameraSpeeds = {0, 1, 1, 1};
    ground.CameraWaits = {0, 0, 0, 0};
    ground.CameraFlags = {0, 0, 0, 0};
    motions_.AddMotion(kGroundMotion, ground);
    Pv_TMotionInfo_RunTime effects;
    // Column 1 is the shake (kind 1), column 2 the fade (kind 2); columns 3 and 4 have kinds 0 and
    // 4, which must leave no trace although their windows are open from frame 1 to 20.
    effects.EffectKinds = {0, 1, 2, 0, 4};
    effects.EffectStarts = {0, 1, 2, 1, 1};
    effects.EffectEnds = {0, 3, 10, 20, 20};
    effects.EffectCount = 4;
    motions_.AddMotion(kEffectsMotion, effects);
    Pv_TMotionInfo_RunTime afterImages;
    // Two columns of the same kind with a gap at frames 4 and 5, so the first must be ended before
    // the second can start a trail of its own.
    afterImages.EffectKinds = {0, 3, 3};
    afterImages.EffectStarts = {0, 2, 6};
    afterImages.EffectEnds = {0, 3, 8};
    afterImages.EffectCount = 2;
    motions_.AddMotion(kAfterImagesMotion, afterImages);
    MotionSkill = &motions_;
  }
  void TearDown() override {
    // The mini-map link set by the last test captures a vector local to that test, which is gone
    // by now. Dropping the links first means nothing below can call through it.
    ResetBoxLinks();
    // The field is closed while the tables, the player, the queue and the clock are still in
    // place; the globals go only after it.
    CloseFightField();
    MotionSkill = nullptr;
    SkillTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    // The queue is the one global here made with new, so it is deleted, while the others are only
    // set to null.
    delete SendQueue;
    SendQueue = nullptr;
    platform::SetClock(nullptr);
    PicDbTest::TearDown();
  }

  // An attacker in slot 2 and an enemy in slot 5 on a fresh field.
  TFightHum& Attacker(fixtures::FightFieldBuilder& b, uint8_t kind = 3, int32_t hp = 50) {
    TFightHum& a =
        b.Place({.Slot = 2, .Id = 5002, .Kind = kind, .Side = 1, .X = 4, .Y = 10, .Hp = hp});
    // Attribute 206 is the maximum SP, 26 the current SP and 66 the one some skills drain. A cost
    // of 10 therefore leaves 80 - 10 = 70.
    a.StoreAttribute(206, 200);
    a.StoreAttribute(26, 80);
    a.StoreAttribute(66, 50);
    b.Place({.Slot = 5, .Id = 5005, .Kind = 3, .Side = 2, .X = 12, .Y = 10});
    return a;
  }

  platform::SteppedClock clock_;
  TMouseInfo mouse_;
  TPlayer player_;
  TFSkill skills_;
  Pv_TMotionSkill motions_;
};

// The constructor does the whole start: it looks up skill and motion, pays the cost and marks the
// actor as acting. No call to Step is needed before the checks.
TEST_F(SkillPlayerTest, StartPaysTheSkillsCosts) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t kind;
    // Worked from 80 SP: the flat skill leaves 70, the percentage one 80 - 200 * 20 / 100 = 40,
    // and the free one 80 even though its row also names 10 SP.
    int32_t sp;
    int32_t attr66;
  } cases[] = {
      {"SP word", kSpell, 3, 70, 50},
      {"percent of the maximum SP (200)", kPercent, 3, 40, 50},
      {"byte 21 = 8 costs nothing", kFree, 1, 80, 50},
      {"own player drains attribute 66", kDrain, 1, 70, 0},
      {"other player drains it", kDrain, 2, 70, 0},
      {"pet drains it", kDrain, 4, 70, 0},
      {"partner drains it", kDrain, 24, 70, 0},
      {"an NPC keeps it", kDrain, 3, 70, 50},
      {"a clone keeps it", kDrain, 32, 70, 50},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Attacker(b, c.kind);
    // Slot 0 holds no placed fighter, yet its hit mark is set here so the start can be seen to
    // clear it.
    field.Fighter(0)->FReacting = 1;
    TGY_Skill p(2, 5, c.skill);
    EXPECT_EQ(p.Finished, 0) << c.what;
    EXPECT_EQ(p.Started, 1) << c.what;
    EXPECT_EQ(p.Phase, 1) << c.what;
    EXPECT_EQ(a.GetAttribute(26), c.sp) << c.what;
    EXPECT_EQ(a.GetAttribute(66), c.attr66) << c.what;
    EXPECT_EQ(a.FActing, 1) << c.what;
    EXPECT_EQ(field.Fighter(0)->FReacting, 0) << c.what << ": the spare slot's hit mark";
    EXPECT_EQ(p.AttackerSide, 1);
    EXPECT_EQ(p.TargetSide, 2);
    EXPECT_EQ(p.HitMotionId, kReactionMotion);
    EXPECT_EQ(p.FirstHitFrame, 2) << "the item standing for the fighters";
    EXPECT_EQ(p.FirstHitFrameOfHitMotion, 3);
  }
}

// Runs through the action slot and not a bare player, because a refusal has two halves: the player
// finishes in its constructor, and the slot lets go of it one frame later.
TEST_F(SkillPlayerTest, RefusedStartsFinishAtOnceWithoutCost) {
  struct Case {
    const char* what;
    uint16_t skill;
    int32_t hp;
    // With 0 HP the spell is refused, while 60001, 60002, 60047 and the departure 60041 still
    // play: those ids are exempt from the fallen check.
    bool plays;
  } cases[] = {
      {"unknown skill", 12999, 50, false},
      {"no motion for the skill", kNoMotion, 50, false},
      {"a fallen actor's spell", kSpell, 0, false},
      {"a fallen actor's basic attack", 60001, 0, true},
      {"60002", 60002, 0, true},
      {"60047", 60047, 0, true},
      {"the departure", 60041, 0, true},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Attacker(b, 3, c.hp);
    TAttack& slot = *field.Attacks[2];
    // StartAction is given no skill; the slot takes it from the fighter's FSkillId, so this must
    // be set before the call.
    a.FSkillId = c.skill;
    slot.StartAction(1, 5);
    // A refused start still leaves a player in the slot. A caller has to read Finished; a null
    // Player is not the sign of a refusal.
    ASSERT_NE(slot.Player, nullptr) << c.what;
    EXPECT_EQ(slot.Player->Finished, c.plays ? 0 : 1) << c.what;
    EXPECT_EQ(slot.Player->Started, c.plays ? 1 : 0) << c.what;
    if (!c.plays) {
      EXPECT_EQ(a.GetAttribute(26), 80) << c.what << ": nothing paid";
      EXPECT_EQ(a.FActing, 0) << c.what;
      // The frame after a refusal only cleans up: the slot goes back to ActionKind 0 and drops its
      // player.
      slot.UpdateAction();
      EXPECT_EQ(slot.ActionKind, 0) << c.what << ": freed in the next frame";
      EXPECT_EQ(slot.Player, nullptr) << c.what;
    }
  }
}

// Step looks at the actor's HP each time it is checked here, not just at the start. A counter
// taken by the actor lets the spell go on, and the basic attack and the departure go on in any
// case.
TEST_F(SkillPlayerTest, AnActorThatFallsMidActionStopsUnlessCounteredOrBasic) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t counterTaken;
    bool stops;
  } cases[] = {
      {"a spell", kSpell, 0, true},
      {"a spell, countered", kSpell, 1, false},
      {"a basic attack", 60001, 0, false},
      {"the departure", 60041, 0, false},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    b.Open();
    TFightHum& a = Attacker(b);
    TGY_Skill p(2, 5, c.skill);
    // HP (attribute 25) drops only after the player was made; at 0 HP beforehand the spell would
    // have been refused and Step would prove nothing.
    a.StoreAttribute(25, 0);
    a.FCounterTaken = c.counterTaken;
    // The start had set this mark. Cleared here, it shows whether Step went on, since a running
    // action sets it again and a stopped one leaves it at 0.
    a.FActing = 0;
    p.Step();
    EXPECT_EQ(p.Finished, c.stops ? 1 : 0) << c.what;
    EXPECT_EQ(a.FActing, c.stops ? 0 : 1) << c.what;
  }
  fixtures::FightFieldBuilder b;
  b.Open();
  TFightHum& a = Attacker(b);
  TGY_Skill p(2, 5, kSpell);
  // A hidden actor is a third outcome beside running and stopping: Step leaves both the acting
  // mark and the step number alone.
  a.FShown = 0;
  a.FActing = 0;
  p.Step();
  EXPECT_EQ(a.FActing, 0) << "an actor off the field waits";
  EXPECT_EQ(a.Channel(0).Motion.FStep, 0);
}

TEST_F(SkillPlayerTest, DepartureMarksTheFleeingAndTellsOfOthers) {
  // 24 letters and a Big5 pair: the cut at 25 bytes must not split the pair.
  const std::string longName = std::string(24, 'A') + "\xA4\xA4";
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t kind;
    std::string name;
    bool flees;
    std::vector<std::string> lines;
  } cases[] = {
      {"monster", 60041, 3, "Goblin", true, {"Goblin escaped"}},
      {"long name cut whole", 60041, 3, longName, true, {std::string(24, 'A')}},
      {"own player: no line", 60041, 1, "Me", true, {}},
      {"pet: no line", 60041, 4, "Pet", true, {}},
      {"another skill of kind 12", kLeaveOther, 3, "Goblin", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // The box must exist before the player, because the notice goes out from the constructor. Each
    // notice is expected to stay up for 1200 ms.
    fixtures::RecordingTimedMsgBox box([&](const std::string& text, int32_t ms) {
      EXPECT_EQ(ms, 1200);
      lines.push_back(text);
    });
    fixtures::FightFieldBuilder b;
    b.Open();
    TFightHum& a = Attacker(b, c.kind);
    a.Name = c.name;
    // The actor is its own target here, slot 2 on both sides.
    TGY_Skill p(2, 2, c.skill);
    // The own player and the pet are marked as fleeing too; only the line of text is held back for
    // them.
    EXPECT_EQ(a.FFleeing, c.flees ? 1 : 0) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

// The rows form one running story: time adds up from row to row and the player remembers what it
// has seen, so they cannot be reordered or run one by one.
TEST_F(SkillPlayerTest, TimingTestsOnTheSteppedClock) {
  // Starts 256 ms before the 32-bit tick count wraps and must come before the player, which takes
  // its start tick when made. At 300 ms the count reads 44, and only an unsigned difference still
  // gives 300.
  clock_.SetTicks(0xFFFFFF00u);  // the window runs across the wrap
  fixtures::FightFieldBuilder b;
  b.Open();
  Attacker(b);
  TGY_Skill p(2, 5, kColumns);
  ASSERT_EQ(p.Started, 1);

  // Each row first moves the clock on by `advance` ms.
  enum Test { Due, Due2, Column };
  struct Row {
    // Added to the time already passed. The running total reaches 150 at the second row for column
    // 4, 300 at the Due2 row and 802 at the last.
    uint32_t advance;
    Test test;
    int32_t arg;  // value or column
    // Column 2 first sees frame 10 at 301 ms and stamps that time, so its 500 ms last through 801.
    // At 802 frame 10 is passed again and the column stays closed, which shows the stamp is not
    // renewed.
    int32_t frame;
    bool expected;
  } rows[] = {
      {0, Due, 0, 0, true},        // 0 is a delay of none
      {0, Due, 50, 49, false},     // frame 50: before it
      {0, Due, 50, 50, true},      // frame 50: at it
      {0, Due, 300, 99, false},    // 300 ms: a frame number does not count
      {0, Column, 0, 0, true},     // 0..0 ms: only now
      {0, Column, 1, 2, false},    // frames 3..5: before
      {0, Column, 1, 3, true},     // frames 3..5: first
      {0, Column, 1, 5, true},     // frames 3..5: last
      {0, Column, 1, 6, false},    // frames 3..5: after
      {0, Column, 11, 3, true},    // a frame window needs no timer
      {0, Column, 13, 3, false},   // no such column
      {0, Column, -1, 3, false},   // nor below 0
      {0, Column, 2, 9, false},    // frame 10 to 500 ms: not yet
      {149, Column, 4, 0, false},  // 150..300 ms: before
      {1, Column, 4, 0, true},     // 150..300 ms: from 150
      {1, Column, 0, 0, false},    // 0..0 ms: over
      {0, Column, 3, 8, false},    // from 200 ms up to frame 8: not yet
      {50, Column, 3, 8, true},    // from 200 ms up to frame 8
      {0, Column, 3, 9, false},    // past frame 8
      {98, Due, 300, 0, false},    // 299 ms
      {1, Due, 300, 0, true},      // 300 ms counted across the wrap
      {0, Due2, 300, 0, true},     // its own base, the same start
      {0, Column, 4, 0, true},     // 150..300 ms: at 300
      {1, Column, 4, 0, false},    // 150..300 ms: past
      {0, Column, 2, 10, true},    // frame 10 seen: the 500 ms start now
      {250, Column, 2, 11, true},  // 250 ms after frame 10
      {250, Column, 2, 12, true},  // 500 ms after frame 10
      {1, Column, 2, 10, false},   // stamped once only
  };
  int32_t n = 0;
  for (const Row& r : rows) {
    clock_.Advance(r.advance);
    bool got = false;
    switch (r.test) {
      case Due:
        // Only Column rows use a negative argument, so this cast never turns one into a huge
        // delay.
        got = p.IsDue(r.frame, uint32_t(r.arg));
        break;
      case Due2:
        got = p.IsDue2(r.frame, uint32_t(r.arg));
        break;
      case Column:
        got = p.IsColumnActive(r.arg, r.frame);
        break;
    }
    EXPECT_EQ(got, r.expected) << "row " << n;
    ++n;
  }
  // Column 12 exists, so this is not the plain false that column 13 gives: a window in ms needs a
  // timer of its own, and columns above 10 have none. Column 11 passes because it counts in
  // frames.
  EXPECT_THROW(p.IsColumnActive(12, 3), net::RangeError) << "a timed column above 10";

  // By now 802 ms have passed since the start. Moving only the second base makes 0 ms count for
  // IsDue2, while IsDue still sees the full time.
  p.StartTick2 = GetTickCount();  // the follow-ups count from their own base
  EXPECT_FALSE(p.IsDue2(0, 300));
  EXPECT_TRUE(p.IsDue(0, 300));
}

// With the actor at (1000, 500) and the target at (300, 400) the positions differ by 700 and 100,
// so each expected number shows which way the difference was taken, or that a fixed distance was
// used.
TEST_F(SkillPlayerTest, ActionOffsetByRuleAndSide) {
  struct Case {
    const char* what;
    uint16_t skill;
    uint8_t targetSide;
    // Toward the target gives 300 - 1000 = -700, on the same side 1000 - 300 = 700, and across
    // sides 130, which is no difference of the two positions. In all three dy is 500 - 400 = 100.
    int32_t dx;
    int32_t dy;
  } cases[] = {
      {"target kind 12", kNoPositions, 2, 0, 0},
      {"rule 1, target kind 1: toward the target", kTowardKind1, 2, -700, 100},
      {"rule 3, target kind 4", kTowardKind4, 2, 0, 0},
      {"other rule, same side", kFlat, 1, 700, 100},
      {"other rule, across sides", kFlat, 2, 130, 100},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Attacker(b);
    TFightHum& t = *field.Fighter(5);
    // Set before the player is made, because the start copies the fighters' sides into the player.
    t.FSide = c.targetSide;
    a.ScreenX = 1000;
    a.ScreenY = 500;
    t.ScreenX = 300;
    t.ScreenY = 400;
    TGY_Skill p(2, 5, c.skill);
    const TGY_Skill::TOffset o = p.ActionOffset();
    EXPECT_EQ(o.X, c.dx) << c.what;
    EXPECT_EQ(o.Y, c.dy) << c.what;
  }
}

// Ground mode: the camera path comes from the motion, mirrored about the
// ground's origin for an actor on side 1; idle fighters of sides 1, 2 and 4
// are drawn shifted by the ground's view, the others and the acting stay.
TEST_F(SkillPlayerTest, GroundPathAndPlacement) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& a = Attacker(b);
  TFightHum& side3 = b.Place({.Slot = 7, .Id = 5007, .Kind = 3, .Side = 3, .X = 6, .Y = 12});
  TFightHum& busy = b.Place({.Slot = 8, .Id = 5008, .Kind = 3, .Side = 2, .X = 8, .Y = 12});
  // An acting fighter on side 2, which would be shifted if idle; it shows that acting outranks the
  // side.
  busy.FActing = 1;
  NewBattleGround(nullptr);
  // Rest point minus camera is the view's shift used further down: 130 - 100 = 30 across and 20 -
  // 40 = -20 down.
  BattleGround->FCameraX = 100;
  BattleGround->FCameraY = 40;
  BattleGround->FRestX = 130;
  BattleGround->FRestY = 20;

  TGY_Skill p(2, 5, kGround);
  p.LoadGroundPath();
  EXPECT_EQ(BattleGround->FWayCount, 3);
  // Side 1 gets 168 and side 2 gets 32, each 68 away from the camera's x of 100, so the two paths
  // mirror each other.
  EXPECT_EQ(BattleGround->FWayPoints[1].X, 168) << "mirrored about the origin";
  a.FSide = 2;
  // A second player is started after the change of side, so that its AttackerSide is 2.
  TGY_Skill q(2, 5, kGround);
  q.LoadGroundPath();
  EXPECT_EQ(BattleGround->FWayPoints[1].X, 32);
  // The motion's second point lies 40 left of the first, so 32 - 40 = -8 is raised to 0. The third
  // lies 850 to the right, and 32 + 850 = 882 is lowered to 864.
  EXPECT_EQ(BattleGround->FWayPoints[2].X, 0) << "kept on the ground";
  EXPECT_EQ(BattleGround->FWayPoints[3].X, 864);
  // Height is not mirrored: the camera's 40 plus the point's 5.
  EXPECT_EQ(BattleGround->FWayPoints[3].Y, 45);

  // Marker positions: whatever still stands at (1, 2) afterwards was not placed by PlaceOnGround.
  side3.ScreenX = busy.ScreenX = 1;
  side3.ScreenY = busy.ScreenY = 2;
  q.PlaceOnGround();
  const TFightHum& foe = *field.Fighter(5);
  const TFightCell& cell = *field.CellAt(foe.FCellX, foe.FCellY);
  EXPECT_EQ(foe.ScreenX, cell.ScreenX + 30);
  EXPECT_EQ(foe.ScreenY, cell.ScreenY - 20);
  EXPECT_EQ(std::pair(side3.ScreenX, side3.ScreenY), std::pair(1, 2));
  EXPECT_EQ(std::pair(busy.ScreenX, busy.ScreenY), std::pair(1, 2));
  // The ground is a global that TearDown does not free. The checks above are all EXPECTs, which do
  // not leave the test, so a failed one still gets here.
  FreeBattleGround();
}

// A shake column shakes the field with new offsets each frame and stops
// at once; a fade column darkens by 7..11 a frame down to 140, then brightens
// by 5 to 255 and ends a frame later; columns of kinds 0 and 4 do nothing.
TEST_F(SkillPlayerTest, ScreenEffectColumns) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  Attacker(b);
  platform::ScriptedRng rng({0, 39, 4, 20, 11, 3});
  platform::SetRng(&rng);
  // Full brightness, the level the fade leaves from and has to return to.
  field.FadeLevel = 255;
  TGY_Skill p(2, 5, kEffects);
  std::vector<std::pair<int32_t, int32_t>> shakes;
  std::vector<int32_t> levels;
  // Forty frames are enough for the longest fade: nine frames at 11 darken by 99, and at 5 a frame
  // the way back takes 20 more, so it is over by about frame 31.
  for (int32_t frame = 1; frame <= 40; ++frame) {
    p.StepColumns(frame);
    shakes.emplace_back(field.ShakeOffsetX, field.ShakeOffsetY);
    levels.push_back(field.FadeLevel);
    if (frame <= 3) {
      EXPECT_EQ(field.ShakeActive, 1) << frame;
    }
  }
  // The generator is a local object, so the global is cleared before the ASSERT further down could
  // leave the test early.
  platform::SetRng(nullptr);
  for (int i = 0; i < 3; ++i) {
    // The bounds allow 40 different offsets on each axis, -18 to 21, so the shake is not centred
    // on 0.
    EXPECT_GE(shakes[size_t(i)].first, -18);
    EXPECT_LE(shakes[size_t(i)].first, 21);
    EXPECT_GE(shakes[size_t(i)].second, -18);
    EXPECT_LE(shakes[size_t(i)].second, 21);
  }
  EXPECT_NE(shakes[0], shakes[1]);
  EXPECT_NE(shakes[1], shakes[2]);
  // Index 3 is frame 4, the first after the shake's window of 1 to 3: the offsets go straight to 0
  // with no fading out.
  EXPECT_EQ(shakes[3], std::pair(0, 0));
  EXPECT_EQ(field.ShakeActive, 0);

  EXPECT_EQ(levels[0], 255) << "the fade starts at frame 2";
  for (size_t i = 1; i < 10; ++i) {
    EXPECT_GE(levels[i], 140) << "frame " << i + 1;
    // The size of a step is checked only where the floor cannot shorten it: from 152 even a step
    // of 11 ends at 141, still above 140.
    if (levels[i - 1] > 151) {
      EXPECT_LE(levels[i - 1] - levels[i], 11) << "frame " << i + 1;
      EXPECT_GE(levels[i - 1] - levels[i], 7) << "frame " << i + 1;
    }
  }
  size_t top = 10;
  while (top < levels.size() && levels[top] < 255) {
    // The last step is cut to fit: from 250 a full 5 reaches 255, while from 253 only 2 are left.
    EXPECT_EQ(levels[top] - levels[top - 1], levels[top - 1] < 251 ? 5 : 255 - levels[top - 1]);
    ++top;
  }
  // Guards the claim below: the recording must hold at least one frame after the one that reached
  // 255, since the fade is closed only in that later frame.
  ASSERT_LT(top + 1, levels.size());
  EXPECT_EQ(field.FadeActive, 0) << "a frame after 255 the fade ends";
  EXPECT_EQ(p.ColumnFlags[3], 0);
  EXPECT_EQ(p.ColumnFlags[4], 0);
}

// An after-image column starts the attacker's trail afresh once, keeps it
// while it runs and ends the after-images with it, so a later after-image
// column starts another fresh trail.
TEST_F(SkillPlayerTest, AfterImageColumnsEachStartAFreshTrail) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Pv_TBattleMotion& motion = Attacker(b).Channel(0).Motion;
  TGY_Skill p(2, 5, kAfterImages);
  for (int32_t frame = 1; frame <= 9; ++frame) {
    SCOPED_TRACE(frame);
    // Set again before every step, so a 0 afterwards can only mean that this very frame started
    // the trail over.
    motion.FTrail[1].Active = 1;
    // Moves the time between frames; without it the timer of an earlier start would equal the
    // present tick and the check below would say nothing.
    clock_.Advance(10);
    p.StepColumns(frame);
    const bool fresh = frame == 2 || frame == 6;
    EXPECT_EQ(motion.FTrail[1].Active, fresh ? 0 : 1);
    if (fresh) {
      EXPECT_EQ(motion.FTrailTimer, GetTickCount());
    }
    const bool running = (frame >= 2 && frame <= 3) || (frame >= 6 && frame <= 8);
    // The state stays 2 for as long as a column runs and falls back to 0 in the gap. That 0 is
    // what lets the column at frame 6 start a fresh trail.
    EXPECT_EQ(p.AfterImageState, running ? 2 : 0);
  }
}

TEST_F(SkillPlayerTest, SlotsAbove100RaiseRangeError) {
  fixtures::FightFieldBuilder b;
  b.Open();
  Attacker(b);
  // 101 is the first slot out of range. Actor and target are tested apart, so each has to be
  // checked on its own.
  EXPECT_THROW(TGY_Skill(101, 5, kSpell), net::RangeError);
  EXPECT_THROW(TGY_Skill(2, 101, kSpell), net::RangeError);
  TGY_Skill p(2, 5, kSpell);
  EXPECT_THROW(p.SetupReaction(101, 1), net::RangeError);
  EXPECT_THROW(p.FinishTargetReaction(101), net::RangeError);
}

// Calls FinishTargetReaction directly, so the result rests on the fighter's marks alone: whether
// it was hit, whether it has a reaction, and whether that reaction has come home. A close moves
// the player on to phase 4.
TEST_F(SkillPlayerTest, ATargetClosesItsReaction) {
  struct Case {
    const char* what;
    int32_t slot;
    uint8_t hit;
    uint16_t reaction;
    uint8_t arrived;
    bool closes;
    uint8_t phase;
  } cases[] = {
      {"no reaction motion: stands", 5, 1, 0, 0, true, 4},
      {"the actor without one is left alone", 2, 1, 0, 0, false, 1},
      {"a dodge still returning", 5, 1, 60021, 0, false, 1},
      {"a dodge back home", 5, 1, 60021, 1, true, 4},
      {"the actor's guard back home", 2, 1, 60031, 1, true, 4},
      {"not hit", 5, 0, 0, 0, false, 1},
  };
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    Attacker(b);
    TGY_Skill p(2, 5, kSpell);
    TFightHum& f = *field.Fighter(c.slot);
    f.FReacting = c.hit;
    // Stands for a reaction still open; closing it is what clears the mark.
    f.FHitPending = 1;
    f.FDeathSkill = c.reaction;
    Pv_TBattleMotion& r = f.Channel(1).Motion;
    r.FArrived = c.arrived;
    // Marker position of the reaction, different from the fighter's own, so a fighter that takes
    // it over can be recognised.
    r.FScreenX = 321;
    r.FScreenY = 123;
    if (!c.arrived) {
      // Still out at the end of its path, with no time passed to walk home.
      r.SetPointCount(1);
      r.SetPoint(1, {500, 0});
      r.FX = 500;
      r.FBaseX = r.FBaseY = 0;  // home away from the path's end
      // The walk home is measured from these timers. Set to the present tick they give no
      // distance, so the fighter stays at 500 during the call and does not get home.
      r.FTimerX = r.FTimerY = GetTickCount();
    }
    const int32_t x = f.ScreenX;
    p.FinishTargetReaction(uint32_t(c.slot));
    EXPECT_EQ(p.Phase, c.phase) << c.what;
    EXPECT_EQ(f.FHitPending, c.closes ? 0 : 1) << c.what;
    EXPECT_EQ(r.FSpareFlag, c.closes ? 1 : 0) << c.what << ": the reaction is done";
    // The actor closes its guard without taking over the reaction's position; only another fighter
    // is moved to x 321.
    const bool moves = c.closes && c.reaction != 0 && c.slot != 2;
    // On the way home the fighter is shown where its reaction stands.
    const bool returning = c.reaction != 0 && c.hit && !c.arrived;
    EXPECT_EQ(f.ScreenX, moves ? 321 : returning ? 500 : x) << c.what;
    if (c.reaction != 0 && c.hit) {
      // Any hit fighter with a reaction is put on its way back, whether or not it has arrived yet.
      EXPECT_EQ(r.FSpeedMode, 2) << c.what << ": returning";
    }
  }
}

TEST_F(SkillPlayerTest, AnActionThroughTheSlotRunsToItsEndAndRestsBothFighters) {
  std::vector<bool> miniMap;
  BoxLinks().ShowMiniMapFrame = [&](bool shown) { miniMap.push_back(shown); };
  // Both modes must end the same way; only the motion handed to the target at the start differs.
  for (const uint8_t ground : {0, 1}) {
    fixtures::FightFieldBuilder b;
    TFightField& field = b.Open();
    TFightHum& a = Attacker(b, 3);
    TFightHum& t = *field.Fighter(5);
    a.FHomeLook = {40, 0.25, 44, 0};
    t.FHomeLook = {40, 0.5, 52, 0};
    a.FSkillId = kSpell;
    a.FGroundMode = ground;
    // The pending summon is filled in beforehand so that the end of the action can be seen to
    // empty all three fields.
    field.PendingSummonSkill = kSpell;
    field.PendingSummonNpc = 77;
    field.PendingSummonSlot = 9;
    field.SpeakerMode = 1;
    field.SplashShown = 1;
    miniMap.clear();
    TAttack& slot = *field.Attacks[2];
    slot.StartAction(1, 5);
    ASSERT_NE(slot.Player, nullptr);
    EXPECT_EQ(t.FIncomingMotion, ground ? slot.Player->MotionIndex : 0) << int(ground);
    // Both fighters are pushed off their cells, otherwise the later position checks would hold
    // even if nobody was put back.
    a.ScreenX += 40;  // carried off by the action
    t.ScreenX -= 25;

    // Three steps held no time and no path: a step a frame in place; the
    // third frame passes the last step, the actor is home at once and the
    // action ends; the next frame frees it.
    for (int frame = 1; frame <= 2; ++frame) {
      slot.UpdateAction();
      ASSERT_NE(slot.Player, nullptr);
      EXPECT_EQ(slot.Player->Finished, 0) << "frame " << frame;
      // Frame 1 ends on step 2 and frame 2 on step 3, the last one, so the third update runs past
      // the end and finishes the action.
      EXPECT_EQ(a.Channel(0).Motion.FStep, frame + 1);
    }
    slot.UpdateAction();
    ASSERT_NE(slot.Player, nullptr);
    // Finished but not yet freed: as with a refused start, the slot keeps the player for one more
    // update.
    EXPECT_EQ(slot.Player->Finished, 1);
    EXPECT_EQ(slot.Player->Phase, 0);
    EXPECT_EQ(a.FActing, 0);
    EXPECT_EQ(field.SpeakerMode, 0);
    EXPECT_EQ(field.SplashShown, 0);
    // Exactly one call, with true. The list is emptied at the top of each round, so the first mode
    // cannot hide a missing call in the second.
    EXPECT_EQ(miniMap, std::vector<bool>{true}) << "the mini-map frame shown again";
    slot.UpdateAction();
    EXPECT_EQ(slot.ActionKind, 0);
    EXPECT_EQ(slot.Player, nullptr);

    EXPECT_EQ(a.ScreenX, field.CellAt(4, 10)->ScreenX) << "actor back on its cell";
    EXPECT_EQ(t.ScreenX, field.CellAt(12, 10)->ScreenX) << "target back on its cell";
    // The third number of FHomeLook comes back as the frame set, 44 for the actor and 52 for the
    // target.
    EXPECT_EQ(a.FrameSet, 44);
    EXPECT_EQ(t.FrameSet, 52);
    EXPECT_EQ(field.PendingSummonSkill, 0);
    EXPECT_EQ(field.PendingSummonNpc, 0);
    EXPECT_EQ(field.PendingSummonSlot, 0);
    // Paid at the start and not again on the way to the end: 80 - 10 = 70 in both modes.
    EXPECT_EQ(a.GetAttribute(26), 70);
  }
}

}  // namespace
