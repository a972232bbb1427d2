// The effect lights of a skill: names turned with the actor's facing, the
// places of the actor's, the targets' and the counter's lights, the facings
// at the start, the backdrop, splash and joint-attack extras, clearing and
// stepping, and the field's light layers drawn before and after the
// fighters, checked on the frame buffer.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_light.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "platform/random.h"
#include "tests/support/battle_field_test.h"

namespace skill_lights_test {
namespace {

namespace SKF = tables::skill_field;

constexpr uint16_t kSkill = 13001;
constexpr uint16_t kSplash = 13002;   // banner word 12
constexpr uint16_t kShape1 = 13003;   // area shape byte 1
constexpr uint16_t kShape8 = 13004;   // area shape byte 8: diagonals only
constexpr uint16_t kJoint = 11003;    // the class of a three-fighter joint attack
constexpr uint16_t kNoCurve = 60003;  // lights at the target's start position
// All skills of the fixture name this motion, so one UseMotion call changes what each of them
// plays.
constexpr uint16_t kMotion = 500;
constexpr uint16_t kReaction = 600;
// As the HitMotionId, this one also sets up step 2 as a slot light of the player. Light 2 of the
// target's channel still gets its name but does not start.
constexpr uint16_t kFlashReaction = 61054;
constexpr uint16_t kCounter = 60011;
constexpr uint16_t kIncoming = 700;  // its ElementSize is the 60003 time mark

// One light step; the same points for every facing unless a test changes
// them.
struct Step {
  // The picture number becomes the start of the light's name: 4201 gives S4201 and 100005 gives
  // AJ5. The suffix for the direction comes from Code.
  int32_t Picture = 4201;
  uint8_t Code = 0;
  // For action lights a value such as 104 is split: the hundreds choose the anchor, here the
  // screen's centre, and the 4 left over is the light's path mode. Reaction lights keep 104 whole.
  uint8_t PathMode = 0;
  int32_t Trigger = 0;
  std::vector<TMotionPoint> Points = {{10, 20}, {30, 40}};
  uint8_t Hold = 3;
  uint8_t First = 1;
  uint8_t Last = 5;
  uint8_t PlayMode = 2;
  int32_t FrameTime = 40;
  double Speed = 0.5;
  uint8_t Intensity = 200;
  uint8_t Loops = 2;
  uint8_t ArcSign = 1;
  float Arc = 0.25f;
  uint16_t Scale = 80;
};

void AddStep(Pv_TMotionInfo_RunTime& m, const Step& s) {
  // The lists of a motion count from 1, so the first call puts a placeholder at index 0 of each.
  // Without it step 1 would land at index 0 and the player would read the wrong step.
  if (m.LightPicture.empty()) {
    m.LightPicture = {0};
    m.LightPointCount = m.LightHoldFrame = m.LightFirstFrame = m.LightLastFrame = {0};
    m.LightIntensity = m.LightPlayMode = m.LightPathMode = m.LightLoops = {0};
    m.LightArcSign = m.LightFacing = {0};
    m.LightSpeed = {0};
    m.LightFrameTime = m.LightTrigger = {0};
    m.LightArc = {0};
    m.LightScale = {0};
    for (auto& byStep : m.LightPath)
      byStep = {{}};
  }
  m.LightPicture.push_back(s.Picture);
  m.LightPointCount.push_back(uint8_t(s.Points.size()));
  m.LightHoldFrame.push_back(s.Hold);
  m.LightFirstFrame.push_back(s.First);
  m.LightLastFrame.push_back(s.Last);
  m.LightIntensity.push_back(s.Intensity);
  m.LightPlayMode.push_back(s.PlayMode);
  m.LightPathMode.push_back(s.PathMode);
  m.LightLoops.push_back(s.Loops);
  m.LightArcSign.push_back(s.ArcSign);
  m.LightFacing.push_back(s.Code);
  m.LightSpeed.push_back(s.Speed);
  m.LightFrameTime.push_back(s.FrameTime);
  m.LightTrigger.push_back(s.Trigger);
  m.LightArc.push_back(s.Arc);
  m.LightScale.push_back(s.Scale);
  // Points count from 1 as well: after the blank entry, the first of Points is what PathAt(1) is
  // built from.
  std::vector<TMotionPoint> points = {{}};
  points.insert(points.end(), s.Points.begin(), s.Points.end());
  // LightPath is indexed by facing, step and point. Every facing gets the same list here, so a
  // test that replaces one facing's list can tell which facing was read.
  for (auto& byStep : m.LightPath)
    byStep.push_back(points);
  ++m.LightCount;
  // The drawing order needs the unused entry 0, one entry for the fighters and one for each light:
  // three steps make five entries. It is refilled with zeros on each call, so a test must set its
  // own order after the last step.
  m.LightChannels.assign(size_t(m.LightCount) + 2, 0);
}

Pv_TMotionInfo_RunTime MotionOf(std::initializer_list<Step> steps) {
  Pv_TMotionInfo_RunTime m;
  for (const Step& s : steps)
    AddStep(m, s);
  return m;
}

// A vector from the actor's figure to the target's that FacingOf8 reads as
// each facing 0..7.
constexpr std::array<TMotionPoint, 8> kToward = {
    {{0, -100}, {-100, -100}, {-100, 0}, {-100, 100}, {0, 100}, {100, 100}, {100, 0}, {100, -100}}};

class SkillLightsTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    platform::SetRng(&rng_);
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    // The record is returned by reference so that a caller can add further columns to the same
    // row, as kSplash does with its banner word.
    const auto skill = [&](uint16_t id) -> fixtures::TableRecord& {
      return skills.Add().U16(SKF::Id, id).U16(SKF::Motion2, kMotion).U8(SKF::ActionKind, 1);
    };
    skill(kSkill);
    skill(kSplash).U16(SKF::Banner, 12);
    skill(kShape1).U8(SKF::AreaShape, 1);
    skill(kShape8).U8(SKF::AreaShape, 8);
    skill(kJoint);
    skill(kNoCurve);
    UseSkills(skills);
    MotionSkill = &motions_;
  }
  void TearDown() override {
    MotionSkill = nullptr;
    // The scripted generator is a member of the fixture and dies with it, so the global must let
    // go of it here.
    platform::SetRng(nullptr);
    BattleFieldTest::TearDown();
  }

  // The skill's motion from now on (a later motion of an id wins).
  void UseMotion(const Pv_TMotionInfo_RunTime& m, uint16_t id = kMotion) {
    // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper but not the
    // test that called it.
    ASSERT_TRUE(motions_.AddMotion(id, m));
  }

  // An actor in slot 2 (figure at (300, 300)) facing `facing` toward its
  // target in slot 5 on a fresh field.
  TFightHum& Actor(fixtures::FightFieldBuilder& b, int32_t facing = 6, uint8_t actorSide = 1) {
    TFightField& field = b.Open();
    // With the camera at zero, positions on the field and on the screen are the same numbers.
    field.CameraX = field.CameraY = 0;
    TFightHum& a = b.Place({.Slot = 2, .Id = 5002, .Kind = 3, .Side = actorSide, .X = 4, .Y = 10});
    TFightHum& t = b.Place({.Slot = 5, .Id = 5005, .Kind = 3, .Side = 2, .X = 12, .Y = 10});
    // The figures stand where their cells' screen points say.
    TFightCell& at = *field.CellAt(4, 10);
    TFightCell& aimed = *field.CellAt(12, 10);
    at.ScreenX = at.ScreenY = 300;
    // Facing 6 puts the target at (400, 300), to the right; facing 0 puts it at (300, 200), above,
    // since y grows downwards. The cells stay (4, 10) and (12, 10) for every facing, so rules that
    // work by cells see the same row each time.
    aimed.ScreenX = 300 + kToward[size_t(facing)].X;
    aimed.ScreenY = 300 + kToward[size_t(facing)].Y;
    // The actor acts on channel 0 and the target reacts on channel 1, so these are the two figures
    // the light positions are measured from.
    a.Channel(0).Motion.FBaseX = 300;
    a.Channel(0).Motion.FBaseY = 300;
    t.Channel(1).Motion.FBaseX = aimed.ScreenX;
    t.Channel(1).Motion.FBaseY = aimed.ScreenY;
    return a;
  }
  // Reads slot 5 of the current field, so it is valid after Actor has opened a field and returns
  // the target of the latest one.
  static TFightHum& Target() { return *FightField()->Fighter(5); }

  platform::ScriptedRng rng_;
  Pv_TMotionSkill motions_;
};

TEST_F(SkillLightsTest, ActionLightNamesTurnWithTheActorsFacing) {
  // The mirror range covers triggers 5..9, both ends included.
  struct Case {
    int32_t picture;
    uint8_t code;
    int32_t facing;
    int32_t trigger;
    const char* name;
  } cases[] = {
      {100005, 1, 6, 20, "AJ5L"},   // L keeps L for facing 6
      {4201, 1, 2, 20, "S4201R"},   // and becomes R for facing 2
      {4201, 5, 4, 20, "S4201L"},   // U becomes L for facing 4
      {4201, 3, 1, 20, "S4201F"},   // F has no compass: never turned
      {4201, 4, 5, 20, "S4201B"},   // nor B
      {4201, 0, 3, 20, "S4201"},    // nor none
      {4201, 7, 0, 20, "S4201RU"},  //
      {4201, 7, 0, 7, "S4201LU"},   // in the mirror range, facings 0..3: compass 8 - c
      {4201, 7, 0, 5, "S4201LU"},   // its first trigger
      {4201, 7, 0, 9, "S4201LU"},   // its last trigger
      {4201, 7, 0, 4, "S4201RU"},   // just before it
      {4201, 7, 0, 10, "S4201RU"},  // just after it
      {4201, 5, 0, 7, "S4201U"},    // compass 0 keeps its own code there
      {4201, 7, 5, 20, "S4201D"},   //
      {4201, 7, 5, 7, "S4201RU"},   // facings 4..7: the code as stored
      {4201, 7, 5, 9, "S4201RU"},   //
      {4201, 11, 6, 20, ""},        // a code without a suffix names nothing
  };
  for (const Case& c : cases) {
    Pv_TMotionInfo_RunTime m =
        MotionOf({{.Picture = c.picture, .Code = c.code, .Trigger = c.trigger}});
    // Code 7 is RU, compass 7 when counted like the facings. At facing 0 a trigger inside 5..9
    // mirrors it to 8 - 7 = 1, which is LU; outside the range it stays RU.
    m.LightRangeFrom = 5;
    m.LightRangeTo = 9;
    UseMotion(m);
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, c.facing);
    // Constructing the player does the work under test: it turns the fighters and fills the
    // actor's lights. The motion, the skill table and both fighters must therefore be in place
    // before this line.
    TGY_Skill p(2, 5, kSkill);
    ASSERT_EQ(p.Finished, 0);
    // The expected names rest on the facing, so a wrong one stops the test here instead of showing
    // up as a wrong suffix.
    ASSERT_EQ(a.Channel(0).Motion.FFacing, c.facing);
    const Pv_TLight& l = a.Channel(0).EffectLight(1);
    EXPECT_EQ(l.FName, c.name) << "code " << int(c.code) << " facing " << c.facing << " trigger "
                               << c.trigger;
    EXPECT_EQ(l.FSide, c.code) << "the light keeps the code as stored";
  }
}

TEST_F(SkillLightsTest, ActionLightsPlayAtTheActorTheTargetOrOnTheScreen) {
  Pv_TMotionInfo_RunTime m = MotionOf({{.Code = 3}, {.PathMode = 104}});
  // StepPoints is indexed by facing, and its entry 1 decides where the lights play: (0, 0) keeps
  // them at the actor, anything that moves the actor sends them to the target.
  m.StepPoints[6] = {{}, {0, 0}, {40, 0}};
  UseMotion(m);
  {
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 6);
    TGY_Skill p(2, 5, kSkill);
    const Pv_TLight& l = a.Channel(0).EffectLight(1);
    EXPECT_EQ(l.FPathCount, 2);
    EXPECT_EQ(l.PathAt(1).X, 310) << "a first step of (0, 0): the actor stays, so do its lights";
    // The figure's base (300, 300) plus the step's first point (10, 20).
    EXPECT_EQ(l.PathAt(1).Y, 320);
    EXPECT_EQ(l.PathAt(2).X, 330);
    EXPECT_EQ(l.FX, 310) << "started at point 1";
    // The record's values, the three frames as hold, first and last.
    EXPECT_EQ(l.FHoldFrame, 3);
    EXPECT_EQ(l.FFirstFrame, 1);
    EXPECT_EQ(l.FLastFrame, 5);
    EXPECT_EQ(l.FPlayMode, 2);
    EXPECT_EQ(l.FPathMode, 0);
    EXPECT_EQ(l.FFrameTime, 40);
    EXPECT_DOUBLE_EQ(l.FSpeed, 0.5);
    EXPECT_EQ(l.FIntensity, 200);
    EXPECT_EQ(l.FLoops, 2);
    EXPECT_EQ(l.FArcSign, 1);
    EXPECT_FLOAT_EQ(l.FArcFactor, 0.25f);
    EXPECT_EQ(l.FScale, 80);
    EXPECT_EQ(l.FOwner, 2) << "the fighter's own, from its creation";
    EXPECT_EQ(l.FAimed, 5);
    EXPECT_EQ(l.FScreenFixed, 0);
    EXPECT_FALSE(l.Running()) << "it waits for its trigger";

    const Pv_TLight& s = a.Channel(0).EffectLight(2);
    // The centre is (400, 300) and the point (10, 20) is added to it. The target of facing 6 also
    // stands there, so FScreenFixed is what tells the two anchors apart.
    EXPECT_EQ(s.PathAt(1).X, 410) << "anchor 104: the screen's centre";
    EXPECT_EQ(s.PathAt(1).Y, 320);
    EXPECT_EQ(s.FScreenFixed, 1);
    EXPECT_EQ(s.FPathMode, 4);
    EXPECT_EQ(a.Channel(0).Light(1).FState, Pv_TLight::kFinished)
        << "light 1 stands for the fighters and stays cleared";
  }
  {
    // The actor goes out: its lights play at the main target's figure.
    m.StepPoints[2] = {{}, {5, 0}};
    UseMotion(m);
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 2);
    TGY_Skill p(2, 5, kSkill);
    // Facing 2 puts the target's figure 100 to the left of the actor, at x = 200.
    EXPECT_EQ(a.Channel(0).EffectLight(1).PathAt(1).X, 200 + 10);
    EXPECT_EQ(a.Channel(0).EffectLight(1).PathAt(1).Y, 300 + 20);
  }
  {
    // 60003: every point at the target's start position, 50 higher, and
    // the trigger 400 ms before the time mark of the motion aimed at the
    // actor.
    Pv_TMotionInfo_RunTime incoming;
    incoming.ElementSize = 1000;
    UseMotion(incoming, kIncoming);
    UseMotion(m);
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 6);
    a.FSkillId = kNoCurve;
    // The field takes the motion's index, which MotionOfSkill looks up from the id.
    a.FIncomingMotion = motions_.MotionOfSkill(kIncoming);
    // The start position is FX and FY of the target's motion, set apart from the base (400, 300)
    // so that the two cannot be confused.
    Target().Channel(1).Motion.FX = 700;
    Target().Channel(1).Motion.FY = 250;
    TGY_Skill p(2, 5, kNoCurve);
    const Pv_TLight& l = a.Channel(0).EffectLight(1);
    // The step's own points are not added: both ends sit at (700, 250 - 50). The trigger is 1000 -
    // 400 = 600.
    EXPECT_EQ(l.PathAt(1).X, 700);
    EXPECT_EQ(l.PathAt(2).Y, 200);
    EXPECT_EQ(l.FTrigger, 600);
  }
}

TEST_F(SkillLightsTest, BadStepsAndCountsBeyondTenLightsAreLeftAlone) {
  Pv_TMotionInfo_RunTime m;
  for (int32_t k = 1; k <= 12; ++k)
    AddStep(m, {.Picture = 5000 + k});
  m.LightPathMode.resize(4);  // steps 4..12 lose a list: they are not filled
  m.LightPathMode.resize(13, 0);
  // Three entries are the placeholder and steps 1 and 2, so step 3 is the first without a facing
  // code. A step that lacks an entry in one of the lists is not filled, and its light stays
  // finished.
  m.LightFacing.resize(3);
  UseMotion(m);
  fixtures::FightFieldBuilder b;
  TFightHum& a = Actor(b);
  TGY_Skill p(2, 5, kSkill);
  TFightChannel& action = a.Channel(0);
  EXPECT_EQ(action.EffectLight(1).FName, "S5001");
  EXPECT_EQ(action.EffectLight(2).FName, "S5002");
  EXPECT_EQ(action.EffectLight(3).FState, Pv_TLight::kFinished) << "no facing for step 3";
  EXPECT_EQ(action.EffectLight(10).FState, Pv_TLight::kFinished);

  // Eleven full steps: the lights end at step 10.
  Pv_TMotionInfo_RunTime full;
  // A channel has ten effect lights, so step 11 has nowhere to go and must be dropped.
  for (int32_t k = 1; k <= 11; ++k)
    AddStep(full, {.Picture = 6000 + k});
  UseMotion(full);
  fixtures::FightFieldBuilder b2;
  TFightHum& a2 = Actor(b2);
  TGY_Skill p2(2, 5, kSkill);
  EXPECT_EQ(a2.Channel(0).EffectLight(10).FName, "S6010");
  EXPECT_EQ(a2.Channel(0).Light(1).FName, "") << "no step wraps into light 1";
}

TEST_F(SkillLightsTest, ScatterSettingsComeFromPointsThreeToSeven) {
  // Points 1 and 2 are the ends of the flight. Point 3 holds the number of sparks (4), point 4 the
  // spread at the source and at the target (5, 6), and point 7 the shortest and longest delay
  // (100, 200).
  const std::vector<TMotionPoint> settings = {{0, 0}, {100, 0}, {4, 0},    {5, 6},
                                              {0, 0}, {0, 0},   {100, 200}};
  UseMotion(MotionOf({{.PathMode = 5, .Points = settings}, {.PathMode = 6, .Points = settings}}));
  fixtures::FightFieldBuilder b;
  TFightHum& a = Actor(b);
  TGY_Skill p(2, 5, kSkill);
  const Pv_TLight& five = a.Channel(0).EffectLight(1);
  EXPECT_EQ(five.FPathCount, 2) << "mode 5 flies from point 1 to point 2 only";
  EXPECT_EQ(five.FSubCount, 4);
  EXPECT_EQ(five.FSourceSpread, 5);
  EXPECT_EQ(five.FTargetSpread, 6);
  EXPECT_EQ(five.FDelayMin, 100);
  EXPECT_EQ(five.FDelayMax, 200);
  // Sub-light 4 is the last of the four; the assertion guards the same lookup on the light of mode
  // 6, which is read through the pointer.
  ASSERT_NE(five.SubLight(4), nullptr);
  const Pv_TLight& six = a.Channel(0).EffectLight(2);
  ASSERT_NE(six.SubLight(4), nullptr);
  EXPECT_EQ(six.SubLight(4)->FPathCount, Pv_TLight::kCurvePoints) << "mode 6 curves its sparks";
}

TEST_F(SkillLightsTest, ABackdropLightSwitchesTheCutInOn) {
  // One facing from each half, 0..3 and 4..7, because the half decides the side of the backdrop.
  for (const int32_t facing : {2, 5}) {
    UseMotion(MotionOf({{.Picture = 60000, .PathMode = 3}}));
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, facing);
    // Values other than zero, so that the reset by the constructor can be seen.
    a.FCutInStep = a.FCutInPrevStep = 7;
    TGY_Skill p(2, 5, kSkill);
    EXPECT_EQ(a.FCutInActive, 1);
    EXPECT_EQ(a.FCutInStep, 0);
    EXPECT_EQ(a.FCutInPrevStep, 0);
    const Pv_TLight& l = a.Channel(0).EffectLight(1);
    EXPECT_EQ(l.FName, "S60000");
    EXPECT_EQ(l.FX, 0);
    EXPECT_EQ(l.FY, 0);
    EXPECT_EQ(l.FPathCount, 1);
    EXPECT_EQ(l.FHoldFrame, 3);
    EXPECT_EQ(l.FFirstFrame, 1);
    // The backdrop light does not take the step's values: the step has last frame 5, path mode 3,
    // play mode 2, intensity 200 and 2 loops.
    EXPECT_EQ(l.FLastFrame, 3);
    EXPECT_EQ(l.FPathMode, 0);
    EXPECT_EQ(l.FPlayMode, 0);
    EXPECT_EQ(l.FIntensity, 0);
    EXPECT_EQ(l.FLoops, 1);
    EXPECT_EQ(l.FSide, facing <= 3 ? 1 : 2);
  }
}

TEST_F(SkillLightsTest, TheStartTurnsActorAndTargetTowardEachOther) {
  // The inner braces are one Step with its defaults, so this motion has a single light.
  UseMotion(MotionOf({{}}));
  {
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 6);
    TGY_Skill p(2, 5, kSkill);
    EXPECT_EQ(a.Channel(0).Motion.FFacing, 6);
    // The target gets the opposite facing, four steps round: (6 + 4) mod 8 = 2.
    EXPECT_EQ(Target().Channel(1).Motion.FFacing, 2);
  }
  {
    // Diagonals only: an even facing turns one step counter-clockwise.
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 6);
    TGY_Skill p(2, 5, kShape8);
    EXPECT_EQ(a.Channel(0).Motion.FFacing, 7);
    EXPECT_EQ(Target().Channel(1).Motion.FFacing, 3);
  }
  {
    // A big actor with area shape 1 faces along the grid's diagonals by
    // cells: the target on the same row counts as up.
    fixtures::FightFieldBuilder b;
    // On the screen the target stands below the actor, but this rule reads the cells: a larger
    // column in the same row counts as right-up. Seen from the target the actor is left-up, so the
    // two facings, 7 and 1, are not opposites here.
    TFightHum& a = Actor(b, 4);
    a.FReach = 3;
    TGY_Skill p(2, 5, kShape1);
    EXPECT_EQ(a.Channel(0).Motion.FFacing, 7) << "right-up (2): facing 7";
    EXPECT_EQ(Target().Channel(1).Motion.FFacing, 1) << "left-up (8): facing 1";
  }
  {
    // Aimed at itself: its own frame set's direction.
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 6);
    // Frame set 11 leaves 3 when divided by 8, and that remainder is the facing.
    a.FrameSet = 8 + 3;
    TGY_Skill p(2, 2, kSkill);
    EXPECT_EQ(a.Channel(0).Motion.FFacing, 3);
  }
}

TEST_F(SkillLightsTest, SplashPictureAndJointAttackFigures) {
  UseMotion(MotionOf({{}, {}, {}}));
  {
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b);
    TGY_Skill p(2, 5, kSplash);
    EXPECT_EQ(a.FActionPicName, "Ln12");
    EXPECT_EQ(FightField()->SplashShown, 1);
  }
  {
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 2);
    // Left over from an earlier splash: kJoint has no banner word, so the player must clear both
    // the name and the flag.
    a.FActionPicName = "Ln9";
    FightField()->SplashShown = 1;
    FightField()->JointAttackCount = 3;
    // Entry 0 is unused; the fighters in entries 1 to 3 become the figures of effect lights 1 to
    // 3.
    FightField()->JointAttackSlots = {0, 7, 8, 9, 0, 0};
    TGY_Skill p(2, 5, kJoint);
    EXPECT_EQ(a.FActionPicName, "");
    EXPECT_EQ(FightField()->SplashShown, 0);
    TFightChannel& action = a.Channel(0);
    EXPECT_EQ(action.EffectLight(1).FFigure, 7);
    EXPECT_EQ(action.EffectLight(2).FFigure, 8);
    EXPECT_EQ(action.EffectLight(3).FFigure, 9);
    EXPECT_EQ(action.EffectLight(1).FSide, 1) << "facing 2: the first two left";
    EXPECT_EQ(action.EffectLight(2).FSide, 1);
    EXPECT_EQ(action.EffectLight(3).FSide, 2);
  }
  {
    // Another skill in a joint round shows no figures.
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 6);
    FightField()->JointAttackCount = 3;
    FightField()->JointAttackSlots = {0, 7, 8, 9, 0, 0};
    // A stale figure from an earlier action, which the player has to reset to 0.
    a.Channel(0).EffectLight(1).FFigure = 4;
    TGY_Skill p(2, 5, kSkill);
    EXPECT_EQ(a.Channel(0).EffectLight(1).FFigure, 0);
    EXPECT_EQ(a.Channel(0).EffectLight(1).FSide, 2) << "facing 6: the first two right";
  }
}

TEST_F(SkillLightsTest, ReactionLightsPlayAtTheTargetWithSideOneTurned) {
  UseMotion(MotionOf({{}}));
  Pv_TMotionInfo_RunTime reaction =
      MotionOf({{.Code = 1, .PathMode = 104}, {.Picture = 4300, .Code = 2, .Hold = 6}});
  // Step 1 gets its own points for facing 3 alone, so x = 595 below proves that the target's
  // facing chose the list.
  reaction.LightPath[3][1] = {{}, {-5, -5}};
  UseMotion(reaction, kReaction);
  const uint16_t index = motions_.MotionOfSkill(kReaction);
  struct Case {
    uint8_t side;
    uint16_t hitMotion;
    const char* first;
    const char* second;
    int32_t flashX;  // 0: no slot light
  } cases[] = {
      {1, kReaction, "S4201R", "S4300L", 0},
      {2, kReaction, "S4201L", "S4300R", 0},
      {2, kFlashReaction, "S4201L", "S4300R", 500 + 50},
      {1, kFlashReaction, "S4201R", "S4300L", 500 - 50},
      {3, kFlashReaction, "S4201L", "S4300R", 500 - 50},  // as side 1
  };
  // Side 1 swaps L and R in the names and moves the flash 50 to the left, side 2 keeps the names
  // and moves it to the right. Side 3 mixes the two: names as side 2, flash as side 1.
  for (const Case& c : cases) {
    fixtures::FightFieldBuilder b;
    Actor(b);
    TFightHum& t = Target();
    t.FSide = c.side;
    t.ScreenX = 500;
    t.ScreenY = 400;
    TGY_Skill p(2, 5, kSkill);
    // Set after construction, because the constructor turns the target toward the actor and would
    // overwrite FFacing.
    t.Channel(1).Motion.FBaseX = 600;
    t.Channel(1).Motion.FBaseY = 100;
    t.Channel(1).Motion.FFacing = 3;
    p.HitMotionId = c.hitMotion;
    p.PrepareReactionLights(5, index);
    const Pv_TLight& l = t.Channel(1).EffectLight(1);
    EXPECT_EQ(l.FName, c.first) << "side " << int(c.side);
    // Character 5 is the letter after S4201, so the light's side follows the turned name, not the
    // stored code.
    EXPECT_EQ(l.FSide, c.first[5] == 'R' ? 2 : 1);
    EXPECT_EQ(l.PathAt(1).X, 600 - 5) << "the list of the target's facing";
    // Reaction lights stand 18 lower than base plus point: 100 - 5 + 18 = 113.
    EXPECT_EQ(l.PathAt(1).Y, 100 - 5 + 18);
    EXPECT_EQ(l.FPathMode, 104) << "the anchor as it is";
    EXPECT_EQ(l.FScreenFixed, 0);
    EXPECT_EQ(l.FOwner, 0) << "reaction lights follow no camera";
    EXPECT_EQ(t.Channel(1).EffectLight(2).FName, c.second);
    const TLight& flash = *p.SlotLights[5];
    // Number 0 marks a slot light that is not in use.
    EXPECT_EQ(flash.Number != 0, c.flashX != 0);
    if (c.flashX != 0) {
      EXPECT_EQ(flash.PictureName, "S4300");
      EXPECT_EQ(flash.X, c.flashX);
      EXPECT_EQ(flash.Y, 350);
      // Duration 70 and speed 0.36 belong to the flash itself; the step has 40 and 0.5. The
      // picture and the frame numbers do come from step 2, with its hold of 6 as StripFrames.
      EXPECT_EQ(flash.FrameDuration, 70);
      EXPECT_EQ(flash.FirstFrame, 1);
      EXPECT_EQ(flash.LastFrame, 5);
      EXPECT_EQ(flash.StripFrames, 6);
      EXPECT_EQ(flash.MoveType, 2);
      EXPECT_DOUBLE_EQ(flash.Speed, 0.36);
    }
  }
}

TEST_F(SkillLightsTest, CounterLightsMirrorTheRightFacingPointsAboutTheActor) {
  UseMotion(MotionOf({{}}));
  Pv_TMotionInfo_RunTime counter = MotionOf({{.Code = 2}});
  // Facing 6 gets points of its own, so the result shows that this list was read.
  counter.LightPath[6][1] = {{}, {30, 10}};
  UseMotion(counter, kCounter);
  for (const uint8_t side : {1, 2}) {
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b, 6, side);
    a.ScreenX = 250;
    a.ScreenY = 260;
    TGY_Skill p(2, 5, kSkill);
    p.PrepareCounterLights(2, motions_.MotionOfSkill(kCounter));
    const Pv_TLight& l = a.Channel(0).EffectLight(1);
    // The point's x is subtracted and its y is added, both from ScreenX and ScreenY of the actor
    // and not from its figure's base at (300, 300).
    EXPECT_EQ(l.PathAt(1).X, 250 - 30);
    EXPECT_EQ(l.PathAt(1).Y, 260 + 10);
    EXPECT_EQ(l.FName, side == 1 ? "S4201L" : "S4201R");
  }
}

TEST_F(SkillLightsTest, ClearingAndSteppingTheLights) {
  Pv_TMotionInfo_RunTime reaction = MotionOf({{.Trigger = 3}, {.Trigger = 3}});
  UseMotion(MotionOf({{}}));
  UseMotion(reaction, kReaction);
  UseMotion(reaction, kFlashReaction);
  for (const uint16_t reactionId : {kReaction, kFlashReaction}) {
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b);
    TFightHum& t = Target();
    t.ScreenX = 500;
    t.ScreenY = 400;
    TGY_Skill p(2, 5, kSkill);
    p.HitMotionId = reactionId;
    p.PrepareReactionLights(5, motions_.MotionOfSkill(reactionId));
    // Both flags are needed for the reaction to step; clearing FHitPending further down is enough
    // to stop it.
    t.FHitPending = t.FReacting = 1;
    t.FDeathSkill = reactionId;
    TFightChannel& r = t.Channel(1);
    // One frame short of the trigger, so nothing may start yet.
    r.Motion.FStep = 2;
    p.StepReactionLights(5);
    EXPECT_FALSE(r.EffectLight(1).Running()) << "the trigger is frame 3";
    r.Motion.FStep = 3;
    p.StepReactionLights(5);
    EXPECT_TRUE(r.EffectLight(1).Running());
    const bool flash = reactionId == kFlashReaction;
    EXPECT_EQ(r.EffectLight(2).Running(), !flash) << "the slot light stands in for light 2";
    if (flash) {
      EXPECT_EQ(p.SlotLights[5]->X, 550) << "side 2: 50 to the right";
      EXPECT_EQ(p.SlotLights[5]->Y, 350);
    }
    // Not reacting: nothing steps.
    t.FHitPending = 0;
    // Cleared first, so that any state other than kFinished after the next step would show that
    // the light was touched.
    r.EffectLight(1).Clear();
    p.StepReactionLights(5);
    EXPECT_EQ(r.EffectLight(1).FState, Pv_TLight::kFinished);

    p.ClearActionLights(2);
    for (const Pv_TLight& l : a.Channel(0).Lights) {
      EXPECT_EQ(l.FState, Pv_TLight::kFinished);
      EXPECT_EQ(l.FPathCount, 0);
      EXPECT_EQ(l.PathAt(1).X, 0);
      EXPECT_EQ(l.FLastFrame, 0);
    }
  }
}

TEST_F(SkillLightsTest, TheFieldsClearingEndsTheCutInAndForgetsTheNames) {
  UseMotion(MotionOf({{.Picture = 60000}, {}}));
  fixtures::FightFieldBuilder b;
  TFightHum& a = Actor(b);
  TGY_Skill p(2, 5, kSkill);
  // The actor's own slot gets reaction lights from the same motion, so that both channels of one
  // fighter hold names to clear.
  p.PrepareReactionLights(2, motions_.MotionOfSkill(kMotion));
  ASSERT_EQ(a.FCutInActive, 1);
  TFightField& field = *FightField();
  field.ClearReactionLights(2);
  EXPECT_EQ(a.Channel(1).EffectLight(2).FName, "");
  EXPECT_EQ(a.FCutInActive, 1) << "the reaction lights leave the cut-in alone";
  field.ClearActionLights(2);
  EXPECT_EQ(a.FCutInActive, 0);
  for (const Pv_TLight& l : a.Channel(0).Lights) {
    EXPECT_EQ(l.FName, "");
    EXPECT_EQ(l.FIntensity, 0);
    EXPECT_FALSE(l.Running());
  }
  // A slot whose fighter is not placed keeps what it has.
  TFightHum& idle = *field.Fighter(9);
  idle.Channel(0).EffectLight(1).FName = "S1";
  idle.FCutInActive = 1;
  field.ClearActionLights(9);
  field.ClearActionLights(101);
  EXPECT_EQ(idle.Channel(0).EffectLight(1).FName, "S1");
  EXPECT_EQ(idle.FCutInActive, 1);
}

// The light layers of the field on the frame buffer.
class SkillLightLayersTest : public SkillLightsTest {
 protected:
  // A 4 x 4 keyed picture: its corner (0, 0) holds the key colour, so it
  // draws keyed, not added.
  void AddBmp(const std::string& name, fixtures::Rgb colour) {
    fixtures::Picture pic(4, 4, colour);
    pic.At(0, 0) = {0, 255, 0};
    Db().AddPicture(fixtures::MakeBmp(pic), name, "", 0, true);
  }
  // Lights 1..3 stand at x = 100, 200, 300 (y 100) in red, yellow and blue.
  static Pv_TMotionInfo_RunTime Layered(std::vector<uint8_t> order) {
    Pv_TMotionInfo_RunTime m = MotionOf({
        {.Picture = 7001, .Points = {{100, 100}}, .Hold = 1},
        {.Picture = 7002, .Points = {{200, 100}}, .Hold = 1},
        {.Picture = 7003, .Points = {{300, 100}}, .Hold = 1},
    });
    // Set after MotionOf, because AddStep fills the order with zeros at every step.
    m.LightChannels = std::move(order);
    return m;
  }
  void SetUp() override {
    SkillLightsTest::SetUp();
    // A frame's picture is the light's name followed by a two-digit frame number: S7001 and 01.
    AddBmp("S700101", {255, 0, 0});
    AddBmp("S700201", {255, 255, 0});
    AddBmp("S700301", {0, 0, 255});
  }
  static void ClearFrame() {
    for (size_t i = 0; i < size_t(800) * 600; ++i)
      FrameBuffer[i] = 0;
  }
  // Which of the three lights show: "RYB" letters, '-' for none.
  static std::string Shown() {
    std::string s;
    // Each sample point lies inside its picture but not on the keyed corner, which would leave the
    // pixel black.
    s += Fb(100, 100) == P565(255, 0, 0) ? 'R' : '-';
    s += Fb(200, 100) == P565(255, 255, 0) ? 'Y' : '-';
    s += Fb(300, 100) == P565(0, 0, 255) ? 'B' : '-';
    return s;
  }
};

TEST_F(SkillLightLayersTest, TheDrawingOrderSplitsTheLightsAroundTheFighters) {
  struct Case {
    // The list is read from entry 1 on. The value 1 stands for the fighters, and 2, 3 and 4 for
    // the red, yellow and blue light. In {0, 2, 1, 3, 4} red comes before the 1, so it is drawn
    // behind the fighters and the other two in front.
    std::vector<uint8_t> order;
    const char* before;
    const char* after;
  } cases[] = {
      {{0, 2, 1, 3, 4}, "R--", "-YB"},
      {{0, 3, 4, 1, 2}, "-YB", "R--"},
      {{0, 2, 3, 4, 0}, "---", "RYB"},   // no 1: everything after the fighters
      {{0, 1, 12, 4, 0}, "---", "--B"},  // values outside 1..11 name nothing
  };
  for (const Case& c : cases) {
    // The lights are those of the actor's fighter at points (0, 0): the
    // figure stands at the origin.
    UseMotion(Layered(c.order));
    fixtures::FightFieldBuilder b;
    TFightHum& a = Actor(b);
    TFightField& field = *FightField();
    field.CellAt(4, 10)->ScreenX = field.CellAt(4, 10)->ScreenY = 0;
    a.FSkillId = kSkill;
    field.Attacks[2]->StartAction(1, 5);
    ASSERT_TRUE(field.Attacks[2]->Player);
    ASSERT_EQ(field.Attacks[2]->Player->Started, 1);
    // A light waits until it is updated at its trigger, 0 here, and waiting lights are not drawn.
    for (int32_t k = 1; k <= 3; ++k)
      a.Channel(0).EffectLight(k).Update(0);
    ClearFrame();
    field.DrawSkillLightsBefore();
    EXPECT_EQ(Shown(), c.before) << "before, order " << int(c.order[1]) << int(c.order[2]);
    // Wiped again, so that the second string holds what the later pass drew and nothing from the
    // earlier one.
    ClearFrame();
    field.DrawSkillLightsAfter();
    EXPECT_EQ(Shown(), c.after) << "after, order " << int(c.order[1]) << int(c.order[2]);
  }
}

TEST_F(SkillLightLayersTest, OnlyRunningLightsAndReactingTargetsDraw) {
  // The reaction's order differs from the action's, so -Y- and R-B can only come from the reaction
  // motion.
  UseMotion(Layered({0, 3, 1, 4, 2}), kReaction);
  Pv_TMotionInfo_RunTime own = Layered({0, 2, 1, 3, 4});
  // The player takes the linked motion as its HitMotionId, which ties the target's lights to this
  // attack.
  own.LinkedMotion = kReaction;
  UseMotion(own);
  fixtures::FightFieldBuilder b;
  TFightHum& a = Actor(b);
  a.Channel(0).Motion.FBaseX = a.Channel(0).Motion.FBaseY = 0;
  TFightField& field = *FightField();
  a.FSkillId = kSkill;
  field.Attacks[2]->StartAction(1, 5);
  ASSERT_TRUE(field.Attacks[2]->Player);
  TGY_Skill& p = *field.Attacks[2]->Player;
  ASSERT_EQ(p.HitMotionId, kReaction);

  ClearFrame();
  field.DrawSkillLightsBefore();
  field.DrawSkillLightsAfter();
  EXPECT_EQ(Shown(), "---") << "waiting lights are not drawn";

  TFightHum& t = Target();
  t.Channel(1).Motion.FBaseX = 0;
  // Cancels the 18 that reaction lights are lowered by, so the lights land on the sampled row y =
  // 100.
  t.Channel(1).Motion.FBaseY = -18;
  p.PrepareReactionLights(5, motions_.MotionOfSkill(kReaction));
  for (int32_t k = 1; k <= 3; ++k)
    t.Channel(1).EffectLight(k).Update(0);
  ClearFrame();
  field.DrawReactionLightsBefore();
  EXPECT_EQ(Shown(), "---") << "the target does not react yet";
  t.FReacting = t.FHitPending = 1;
  // Drawing goes from the target to its attacker's slot to find the motion whose order applies.
  t.FAttackerSlot = 2;
  ClearFrame();
  field.DrawReactionLightsBefore();
  EXPECT_EQ(Shown(), "-Y-");
  ClearFrame();
  field.DrawReactionLightsAfter();
  EXPECT_EQ(Shown(), "R-B");
  t.FAttackerSlot = 200;
  ClearFrame();
  field.DrawReactionLightsAfter();
  EXPECT_EQ(Shown(), "---") << "an attacker slot off the field names nobody";
}

}  // namespace
}  // namespace skill_lights_test
