// The lasting animations of a fighter's statuses: which group each status
// slot plays in, how a group is built from its skill's motion (lights placed
// and named for the fighter's side, sounds that exist), how it loops and
// pauses while the fighter acts or reacts, the after-images, the whole-frame
// fade, and the resets of the action and reaction sets between rounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_light.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/battle_sound.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "fixtures/motion_writers.h"
#include "fixtures/sound_writers.h"
#include "sound/sound_player.h"
#include "tests/support/battle_field_test.h"

namespace lasting_effects_test {
namespace {

namespace SKF = tables::skill_field;

// Skills whose statuses animate (byte 104 = 1) with the motion of the same
// number less 10000, and one that does not.
constexpr uint16_t kAura = 14001;      // one light, picture 7001, code 1 (L)
constexpr uint16_t kShield = 14002;    // one light, picture 7002
constexpr uint16_t kDance = 14003;     // two frames of 100 ms, no lights
// The set-up gives this skill motion 4999, which is never added.
constexpr uint16_t kNoMotion = 14004;  // animates, but its motion id names nothing
// It names the aura's motion, which does exist, so the flag alone keeps it from being built.
constexpr uint16_t kQuiet = 14005;     // byte 104 = 0
constexpr uint16_t kSounding = 14006;  // sounds 10105 (a file) and 10106 (none)
constexpr uint16_t kAuraMotion = 4001;
constexpr uint16_t kShieldMotion = 4002;
constexpr uint16_t kDanceMotion = 4003;
constexpr uint16_t kSoundMotion = 4006;

// Builds a light that stands still on one point and has a single frame, so a test knows which
// pixel to look at without following a path.
fixtures::MotionEntry::Light LightAt(int32_t picture, uint8_t code, fixtures::MotionPoint p) {
  fixtures::MotionEntry::Light l;
  l.Picture = picture;
  l.Facing = code;
  // Every path list gets the same point, so the light stands there whichever list is used.
  for (auto& list : l.Path)
    list = {p};
  // With the first, last and held frame all 1, only the pictures whose names end in 01 are needed.
  l.HoldFrame = l.FirstFrame = l.LastFrame = 1;
  l.PlayMode = 2;
  l.FrameTime = 40;
  l.Intensity = 255;
  return l;
}

// The set-up builds the whole chain that a lasting status follows: skill record, motion, light or
// sound, and picture. The tests then only choose skills for a fighter's slots and call
// UpdateLastingEffects.
class LastingEffectsTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    const auto skill = [&](uint16_t id, uint8_t lasting, uint16_t motion) {
      skills.Add().U16(SKF::Id, id).U8(SKF::LastingStatus, lasting).U16(SKF::Motion, motion);
    };
    skill(kAura, 1, kAuraMotion);
    skill(kShield, 1, kShieldMotion);
    skill(kDance, 1, kDanceMotion);
    skill(kNoMotion, 1, 4999);
    skill(kQuiet, 0, kAuraMotion);
    skill(kSounding, 1, kSoundMotion);
    UseSkills(skills);

    // Lights drawn at (100, 100) for a fighter standing at (0, 0).
    fixtures::MotionEntry aura;
    // The x offset is mirrored about the fighter, so -100 puts the light at 100 for a fighter at x
    // 0.
    aura.Lights = {LightAt(7001, 1, {-100, 100})};
    AddMotion(kAuraMotion, aura);
    fixtures::MotionEntry shield;
    // Mirrored, this light stands at x 200, well clear of the aura, so Shown can tell the two
    // apart by one pixel each.
    shield.Lights = {LightAt(7002, 0, {-200, 100})};
    AddMotion(kShieldMotion, shield);
    fixtures::MotionEntry dance;
    // Two steps with figure frames 10 and 11, each lasting 100 ms. The points are entered under
    // direction 6, the one in which Fighter makes the fighter face.
    dance.Steps = {{10, 0, 1.0, 100}, {11, 0, 1.0, 100}};
    dance.PointCount = 2;
    dance.StepPoints[6] = {{20, 5}, {-30, 0}};
    AddMotion(kDanceMotion, dance);
    fixtures::MotionEntry sounding;
    // Each pair is a sound number and its trigger. Only 10105 gets a file in the sound test; the
    // other two keep their places without a name.
    sounding.Sounds = {{10105, 4}, {10106, 6}, {10000, 8}};
    // Row 2 is read for a fighter whose BodyType is 2, and both of its voices share the trigger 9
    // set below.
    sounding.VoiceCodes[2][1] = 10107;
    sounding.VoiceCodes[2][2] = 10108;
    sounding.VoiceTriggers[1] = 9;
    AddMotion(kSoundMotion, sounding);
    MotionSkill = &motions_;

    // A picture's name is the light's name followed by a two-digit frame. The aura has a plain, an
    // L and an R picture because its code makes the name depend on the fighter's side.
    AddBmp("S700101", {255, 0, 0});
    AddBmp("S7001L01", {255, 0, 0});
    AddBmp("S7001R01", {255, 0, 0});
    AddBmp("S700201", {0, 0, 255});
  }
  void TearDown() override {
    // MotionSkill points at a member of this fixture, so it is cleared before the fixture goes.
    MotionSkill = nullptr;
    BattleFieldTest::TearDown();
  }

  // The entry is written out as bytes and read back by ReadMotionEntry, so the motions take the
  // same route as stored ones. A failed assertion leaves only this helper: SetUp carries on, but
  // the failure is recorded and the test body does not run.
  void AddMotion(uint16_t id, const fixtures::MotionEntry& e) {
    const fixtures::Bytes block = fixtures::MotionEntryBlock(e);
    Pv_TMotionInfo_RunTime m;
    ASSERT_TRUE(ReadMotionEntry(block.data(), block.size(), m));
    ASSERT_TRUE(motions_.AddMotion(id, m));
  }
  // A 4 x 4 keyed picture (its corner holds the key colour).
  void AddBmp(const std::string& name, fixtures::Rgb colour) {
    fixtures::Picture pic(4, 4, colour);
    pic.At(0, 0) = {0, 255, 0};
    Db().AddPicture(fixtures::MakeBmp(pic), name, "", 0, true);
  }
  // A fighter in slot 3 standing at the screen's origin, facing right, with
  // a status of each given skill in its slots 1..6.
  TFightHum& Fighter(std::array<uint16_t, 7> skills, uint8_t side = 2) {
    TFightField& field = b_.Open();
    // With the camera, the cell and the fighter all at 0, an offset in a motion can be read
    // straight off as a screen position.
    field.CameraX = field.CameraY = 0;
    TFightHum& f = b_.Place({.Slot = 3, .Id = 5003, .Kind = 3, .Side = side, .X = 4, .Y = 10});
    field.CellAt(4, 10)->ScreenX = field.CellAt(4, 10)->ScreenY = 0;
    f.ScreenX = f.ScreenY = 0;
    f.FacingDir = 6;
    // Index 0 of the array is unused, so the positions match the slots 1 to 6. The first value
    // runs from 101 to 106 because an entry with 0 there counts as no status.
    for (size_t s = 1; s <= 6; ++s)
      if (skills[s] != 0) f.FStatus[s] = {uint8_t(100 + s), skills[s], 0};
    return f;
  }
  static void ClearFrame(uint16_t value = 0) {
    for (size_t i = 0; i < size_t(800) * 600; ++i)
      FrameBuffer[i] = value;
  }
  // The aura (red, at 100) and the shield (blue, at 200) drawn: "RB".
  static std::string Shown() {
    // Looks at one pixel for each light and puts a dash where the colour is missing, so "R-" would
    // mean the aura without the shield.
    std::string s;
    s += Fb(100, 100) == P565(255, 0, 0) ? 'R' : '-';
    s += Fb(200, 100) == P565(0, 0, 255) ? 'B' : '-';
    return s;
  }

  Pv_TMotionSkill motions_;
};

TEST_F(LastingEffectsTest, EachSlotPlaysInItsGroupAndSlotsThreeAndFourShareOne) {
  // Slots 0 and 7 lie outside the six status slots and give 0, the answer for no lasting group.
  const int32_t channels[] = {0, 2, 3, 4, 4, 5, 6, 0};
  for (int32_t slot = 0; slot <= 7; ++slot)
    EXPECT_EQ(TFightHum::LastingChannel(slot), channels[slot]) << "slot " << slot;

  // Slots 3 and 4 both lead to group 4. They are built in slot order, so the shield from slot 4
  // replaces the aura from slot 3.
  TFightHum& f = Fighter({0, kAura, 0, kAura, kShield, 0, 0});
  f.UpdateLastingEffects();
  EXPECT_EQ(f.Channel(2).EffectLight(1).FName, "S7001L") << "slot 1 in group A";
  EXPECT_EQ(f.Channel(4).EffectLight(1).FName, "S7002") << "slot 4, built later, fills C again";
  // Slot 3 counts as animated too, although its lights were replaced by those of slot 4.
  for (size_t s : {1, 3, 4})
    EXPECT_EQ(f.FStatus[s].Animated, 1) << "slot " << s;
  EXPECT_EQ(f.FStatus[2].Animated, 0);
  EXPECT_EQ(f.Channel(3).EffectLight(1).FName, "") << "an empty slot builds nothing";
}

TEST_F(LastingEffectsTest, OnlySkillsThatAnimateBuildAndOneWithoutMotionBuildsAnEmptyGroup) {
  TFightHum& f = Fighter({0, kQuiet, kNoMotion, 0, 0, 0, 0});
  // The aura does animate, so only the missing status number can keep this slot from being built.
  f.FStatus[4] = {0, kAura, 0};  // a skill, but no status
  f.UpdateLastingEffects();
  EXPECT_EQ(f.FStatus[1].Animated, 0);
  EXPECT_EQ(f.FStatus[4].Animated, 0);
  EXPECT_EQ(f.FStatus[2].Animated, 1) << "built, with nothing in it";
  const TFightChannel& b = f.Channel(3);
  EXPECT_EQ(b.Motion.FStepCount, 0);
  for (int32_t k = 1; k <= 10; ++k)
    EXPECT_FALSE(b.Lights[size_t(k)].Running()) << "light " << k;
  // Stepping and drawing it again do no harm.
  f.UpdateLastingEffects();
  // The frame is cleared to black first, so any pixel counted afterwards must have come from the
  // empty group.
  ClearFrame();
  FightField()->DrawLastingEffects();
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(LastingEffectsTest, LightsStandMirroredAboutTheFighterAndSideOneExchangesLeftAndRight) {
  struct Case {
    uint8_t side;
    const char* name;
  } cases[] = {{1, "S7001R"}, {2, "S7001L"}, {4, "S7001L"}};
  for (const Case& c : cases) {
    TFightHum& f = Fighter({0, kAura, 0, 0, 0, 0, 0}, c.side);
    // The fighter is moved away from the origin so that mirroring shows: x is 250 - (-100) = 350,
    // while y is simply 260 + 100 = 360.
    f.ScreenX = 250;
    f.ScreenY = 260;
    f.UpdateLastingEffects();
    const Pv_TLight& l = f.Channel(2).EffectLight(1);
    EXPECT_EQ(l.FName, c.name) << "side " << int(c.side);
    // The light is entered with code 1. For a fighter on side 1 it is exchanged to 2, and the name
    // then ends in R; sides 2 and 4 keep it.
    EXPECT_EQ(l.FSide, c.side == 1 ? 2 : 1);
    EXPECT_EQ(l.PathAt(1).X, 250 + 100) << "x mirrored";
    EXPECT_EQ(l.PathAt(1).Y, 260 + 100);
    // Each row needs a fighter whose lights are not built yet, so the field is closed and Fighter
    // opens a new one.
    CloseFightField();
  }
}

TEST_F(LastingEffectsTest, TheLightsDrawUntilTheFighterActsOrReacts) {
  TFightHum& f = Fighter({0, kAura, 0, kShield, 0, 0, 0});
  TFightField& field = *FightField();
  f.UpdateLastingEffects();  // built and started
  f.UpdateLastingEffects();  // the lights' first frame
  ClearFrame();
  field.DrawLastingEffects();
  EXPECT_EQ(Shown(), "RB");

  struct Case {
    const char* what;
    uint8_t acting;
    uint8_t reacting;
    uint8_t shown;
    const char* drawn;
  } cases[] = {
      {"acting", 1, 0, 1, "--"},
      {"hit and reacting", 0, 1, 1, "--"},
      {"off the field", 0, 0, 0, "--"},
      {"idle again", 0, 0, 1, "RB"},
  };
  // UpdateLastingEffects is not called between the rows. The last row draws both lights again, so
  // acting, reacting and being off the field only hide them and do not end them.
  for (const Case& c : cases) {
    f.FActing = c.acting;
    f.FHitPending = c.reacting;
    f.FShown = c.shown;
    ClearFrame();
    field.DrawLastingEffects();
    EXPECT_EQ(Shown(), c.drawn) << c.what;
  }
}

TEST_F(LastingEffectsTest, TheMotionMovesTheFigureLoopsAndPausesWhileTheFighterActs) {
  TFightHum& f = Fighter({0, 0, 0, 0, 0, 0, kDance});
  // Advances the effects once and gives the result as frame@x,y, so one comparison covers both the
  // figure and its place.
  const auto frame = [&] {
    f.UpdateLastingEffects();
    return std::to_string(f.FrameSet) + "@" + std::to_string(f.ScreenX) + "," +
           std::to_string(f.ScreenY);
  };
  f.UpdateLastingEffects();  // built
  // The point (20, 5) gives x 0 - 20 = -20 and y 5. The second point (-30, 0) turns into 30,0 in
  // the same way.
  EXPECT_EQ(frame(), "10@-20,5") << "the first frame's point, mirrored about the fighter";
  EXPECT_EQ(f.FDrawOnTop, 1);
  clock_.Advance(100);
  EXPECT_EQ(frame(), "11@30,0");
  // The end of the run takes one update of its own, so the result of the next call is dropped and
  // the one after it shows the first frame again.
  clock_.Advance(100);
  frame();  // the run ends
  EXPECT_EQ(frame(), "10@-20,5") << "and starts again";

  // Acting: the time passes, the motion stays where it was.
  f.FActing = 1;
  // 40 stands for a frame set by the action itself, which the lasting motion must not overwrite.
  f.FrameSet = 40;
  // 300 ms is longer than the whole run of 200 ms, yet the motion keeps its step. The first update
  // after the action moves it on by a single step, to frame 11.
  clock_.Advance(300);
  f.UpdateLastingEffects();
  EXPECT_EQ(f.FrameSet, 40);
  EXPECT_EQ(f.Channel(6).Motion.FStep, 1);
  f.FActing = 0;
  EXPECT_EQ(frame(), "11@30,0") << "it goes on after the action";
}

TEST_F(LastingEffectsTest, SlotSixTakesTheSoundsWhoseFilesExist) {
  const auto samples = fixtures::SineSamples(441, 1, 300, 22'050, 8000);
  const fixtures::Bytes wave = fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples));
  // The two files differ in the case of their names. Both are found, and the stored names are in
  // capitals either way.
  Write("sound/SEB0105.WAV", wave);
  Write("sound/seb0107.wav", wave);
  // The same skill sits in slots 5 and 6, so the difference in sound can only come from the slot.
  TFightHum& f = Fighter({0, 0, 0, 0, 0, kSounding, kSounding});
  f.BodyType = 2;
  f.UpdateLastingEffects();
  const Pv_TBattleSound& s = f.Channel(6).Sound;
  // The count includes the two sounds without a file, so each remaining sound keeps its index and
  // its trigger.
  EXPECT_EQ(s.FEffectCount, 3);
  EXPECT_EQ(s.FEffects.Names[1], ExeDir + "Sound\\SEB0105.WAV");
  EXPECT_EQ(s.FEffects.Triggers[1], 4);
  EXPECT_EQ(s.FEffects.Names[2], "") << "no file, no name";
  EXPECT_EQ(s.FEffects.Names[3], "");
  EXPECT_EQ(s.FVoices.Names[1], ExeDir + "Sound\\SEB0107.WAV") << "the body-kind row";
  EXPECT_EQ(s.FVoices.Triggers[1], 9);
  EXPECT_EQ(s.FVoices.Names[2], "");
  EXPECT_EQ(f.Channel(5).Sound.FEffectCount, 0) << "only slot 6 sounds";

  // A voice number past the table's rows takes no body-kind sounds.
  CloseFightField();
  // The fighter and the sound used above belong to the field that was just closed, so only g may
  // be used from here.
  TFightHum& g = Fighter({0, 0, 0, 0, 0, 0, kSounding});
  g.BodyType = 9;
  g.UpdateLastingEffects();
  EXPECT_EQ(g.Channel(6).Sound.FVoices.Names[1], "");
  EXPECT_EQ(g.Channel(6).Sound.FEffects.Names[1], ExeDir + "Sound\\SEB0105.WAV");
}

TEST_F(LastingEffectsTest, AfterImagesFadeByTheirStepsWhileTheActionPlays) {
  TFightHum& f = Fighter({});
  TFightField& field = *FightField();
  f.FSkillId = kAura;
  // DrawAfterImages looks at the Player that this call creates, so the assertion stops the test
  // before it is dereferenced.
  field.Attacks[3]->StartAction(1, 3);
  ASSERT_TRUE(field.Attacks[3]->Player);
  TGY_Skill& p = *field.Attacks[3]->Player;
  Pv_TBattleMotion& m = f.Channel(0).Motion;
  // The fifth value is Alpha, the sixth the amount taken off at each draw and the last Active. The
  // first image has 100 and loses 60, the second has 200 and loses 20.
  m.FTrail[1] = {100, 100, 10, 0, 100, 60, 1};
  m.FTrail[2] = {120, 100, 10, 0, 200, 20, 1};
  f.FActing = 1;
  p.Started = 0;
  field.DrawAfterImages(3);
  EXPECT_EQ(m.FTrail[1].Alpha, 100) << "the skill animation has not started";

  p.Started = 1;
  field.DrawAfterImages(3);
  EXPECT_EQ(m.FTrail[1].Alpha, 40);
  EXPECT_EQ(m.FTrail[2].Alpha, 180);
  field.DrawAfterImages(3);
  // 40 - 60 would be below 0, so the alpha stops at 0 and the image is switched off; the second
  // image is at 160 by now and stays active.
  EXPECT_EQ(m.FTrail[1].Alpha, 0) << "a larger step ends at 0";
  EXPECT_EQ(m.FTrail[1].Active, 0);
  EXPECT_EQ(m.FTrail[2].Active, 1);
  f.FActing = 0;
  field.DrawAfterImages(3);
  EXPECT_EQ(m.FTrail[2].Alpha, 160) << "only an acting fighter shows them";
  // Slots 0 and 101 lie just outside the range 1 to 100; the calls must return without touching a
  // fighter.
  field.DrawAfterImages(0);
  field.DrawAfterImages(101);
}

TEST_F(LastingEffectsTest, TheFadeWashesTheFrameWithBlack) {
  TFightField& field = b_.Open();
  const uint16_t white = P565(255, 255, 255);
  // Level 255 leaves the frame as it was and 0 turns it black. For 128 both flags are false, as
  // the pixel must be neither white nor black. The last row shows that an inactive fade ignores
  // its level.
  struct Case {
    uint8_t active;
    uint8_t level;
    bool black;
    bool unchanged;
  } cases[] = {
      {1, 255, false, true}, {1, 0, true, false}, {1, 128, false, false}, {0, 0, false, true}};
  for (const Case& c : cases) {
    ClearFrame(white);
    field.FadeActive = c.active;
    field.FadeLevel = c.level;
    field.DrawFade();
    // Two opposite corners and the middle are enough to show that the fade covers the whole 800 by
    // 600 frame.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{799, 599}, std::pair{400, 300}}) {
      EXPECT_EQ(Fb(x, y) == 0, c.black) << int(c.level) << " at " << x << "," << y;
      EXPECT_EQ(Fb(x, y) == white, c.unchanged) << int(c.level);
    }
  }
}

TEST_F(LastingEffectsTest, TheRoundResetEmptiesTheActionAndReactionSets) {
  TFightHum& f = Fighter({});
  TFightField& field = *FightField();
  // Group 0 is the action set and 1 the reaction set. Both get a value in every part checked
  // below, so a part that the reset forgets still shows it.
  for (int32_t c = 0; c < 2; ++c) {
    TFightChannel& ch = f.Channel(c);
    ch.Motion.SetStepCount(3);
    ch.Motion.SetPointCount(2);
    ch.Motion.SetStep(1, 12, 1, 1.0, 80);
    ch.Motion.SetPoint(1, {40, 50});
    ch.Motion.SetTrackCount(1);
    ch.Motion.FTrail[1].Active = 1;
    ch.Motion.FStarted = 1;
    ch.Sound.SetEffectCount(1);
    ch.Sound.SetEffect(1, "a.wav", 3);
    ch.Sound.SetVoice(1, "b.wav", 3);
    ch.EffectLight(1).FName = "S1";
  }
  f.Channel(2).EffectLight(1).FName = "S9";  // a lasting group stays
  TFightCell& cell = *field.CellAt(4, 10);
  // The cell moves away from the 0 given by Fighter, so the new base of the motions can only come
  // from the cell at the moment of the reset.
  cell.ScreenX = 330;
  cell.ScreenY = 440;
  field.ResetFightersForRound();

  for (int32_t c = 0; c < 2; ++c) {
    const TFightChannel& ch = f.Channel(c);
    EXPECT_EQ(ch.Motion.FStepCount, 0) << c;
    EXPECT_EQ(ch.Motion.FPointCount, 0) << c;
    EXPECT_EQ(ch.Motion.FStepPose[1], 0) << c;
    EXPECT_EQ(ch.Motion.FPoints[1].X, 0) << c;
    EXPECT_EQ(ch.Motion.FTrackCount, 0) << c;
    EXPECT_EQ(ch.Motion.FTrail[1].Active, 0) << c;
    EXPECT_EQ(ch.Motion.FStarted, 0) << c;
    EXPECT_EQ(ch.Sound.FEffects.Names[1], "") << c;
    EXPECT_EQ(ch.Sound.FVoices.Names[1], "") << c;
    EXPECT_EQ(ch.Lights[2].FName, "") << c;
  }
  EXPECT_EQ(f.Channel(0).Sound.FEffectCount, 0) << "the action sound is emptied whole";
  // Only the names are emptied for the reaction, so its count of 1 may stand beside an empty name,
  // and code that reads it can't take the count as proof of a sound.
  EXPECT_EQ(f.Channel(1).Sound.FEffectCount, 1) << "the reaction sound keeps its count";
  EXPECT_EQ(f.Channel(2).EffectLight(1).FName, "S9");
  // Both motions then stand on the fighter's cell again.
  EXPECT_EQ(f.Channel(0).Motion.FBaseX, 330);
  EXPECT_EQ(f.Channel(1).Motion.FBaseY, 440);

  // A slot without a placed fighter keeps what it has.
  TFightHum& idle = *field.Fighter(9);
  // Slot 9 has a fighter object though nobody was placed there. The clearing calls look for a
  // placed fighter first, so its steps and voice stay, and slots 101 and -1 must be ignored too.
  idle.Channel(0).Motion.SetStepCount(2);
  idle.Channel(1).Sound.SetVoice(1, "c.wav", 1);
  field.ClearActionMotion(9);
  field.ClearReactionSound(9);
  field.ClearActionMotion(101);
  field.ClearReactionSound(-1);
  EXPECT_EQ(idle.Channel(0).Motion.FStepCount, 2);
  EXPECT_EQ(idle.Channel(1).Sound.FVoices.Names[1], "c.wav");
}

}  // namespace
}  // namespace lasting_effects_test
