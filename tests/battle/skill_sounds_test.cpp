// The sounds and voices of a skill: the names each fighter's channel takes
// from a motion entry (waves under "Sound\" and "Voice\" in a mixed-case
// installation, clips in a voice archive), the battle and hit cries, the
// body-kind and material rows, and the field's passes that play what came
// due.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_sound.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/item_layout.h"
#include "data/npc_layout.h"
#include "data/skill_layout.h"
#include "fixtures/motion_writers.h"
#include "fixtures/ogg_writers.h"
#include "fixtures/sound_writers.h"
#include "net/field_codec.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/random.h"
#include "sound/archive.h"
#include "sound/sound_player.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/item_fixture.h"

// Named so that the constants stay apart from other tests' in a unity build.
namespace skill_sounds_test {
namespace {

namespace SKF = tables::skill_field;
namespace NPF = tables::npc_field;

// Skills (record word 22 is the class the cry asks for).
constexpr uint16_t kSoundStrike = 10001;  // element 0, an attack of everybody
constexpr uint16_t kPetStrike = 10010;    // an attack of pets and partners only
constexpr uint16_t kGuard = 10024;        // element 0, a self skill
constexpr uint16_t kMend = 12001;         // element 8
constexpr uint16_t kPlain = 12002;        // element 0, no cry
constexpr uint16_t kClipSkill = 12003;    // the clip motion

// Motion ids.
constexpr uint16_t kWaveMotion = 500;  // waves 10105, 105, 10000, 10105, clip 40287
constexpr uint16_t kClipMotion = 510;  // clip 40287 alone
constexpr uint16_t kBodyMotion = 600;  // one column per body-kind and material row

// NPC ids.
constexpr uint32_t kCryNpc = 7001;    // byte 110 = 12, fights bare-handed
constexpr uint32_t kMuteNpc = 7002;   // byte 110 = 0
constexpr uint32_t kBeastNpc = 7003;  // byte 89 = 1: no body sounds; byte 36 = 5
constexpr uint32_t kOddNpc = 7004;    // byte 89 = 3: no material key
constexpr uint32_t kMorph = 7005;     // byte 36 = 11
constexpr uint32_t kStone = 7006;     // byte 36 = 0

// Items by kind (record byte 15).
constexpr uint16_t kSword = 30004;  // kind 4
constexpr uint16_t kStaff = 30012;  // kind 12
constexpr uint16_t kFists = 30000;  // kind 0

// Fixture with a small installation on disk plus skill, NPC, item and motion tables, all hooked
// into the game's globals. The globals hold raw pointers to members of the fixture, so TearDown
// has to drop them before the members die.
class SkillSoundsTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    platform::SetRng(&rng_);
    SoundDevice = &device_;
    // Both options are read through the fixture's members at call time, so a test can flip
    // effectsOn_ or voicesOn_ midway. The lambdas capture this, which is why TearDown resets
    // SoundLinks().
    SoundLinks().SettingsEffectsOn = [this] { return effectsOn_; };
    SoundLinks().SettingsVoicesOn = [this] { return voicesOn_; };

    // Waves in folders and names of any case.
    WriteWave("sound/seb0105.wav");
    // The same wave name exists in both folders, so the folder in a resulting path shows which one
    // the code chose.
    WriteWave("voice/SEB0105.WAV");
    // Waves 20 to 24 serve the five body-kind rows and 30 to 35 the six material rows of
    // kBodyMotion. The last digit of a played wave is thus the row that was picked.
    for (int n = 20; n <= 24; ++n)
      WriteWave("sound/Seb00" + std::to_string(n) + ".Wav");
    for (int n = 30; n <= 35; ++n)
      WriteWave("sound/SEB00" + std::to_string(n) + ".WAV");
    // Three clips share the number 0287 and differ in prefix: aw_ is expected for body kind 4, km_
    // for body kind 1 and the bare number for body kind 0. The bt clips are cries, whose leading
    // number is 1000 plus the body kind of a player or 2000 plus NPC byte 110.
    std::vector<fixtures::ArchiveEntry> clips;
    for (const char* name :
         {"aw_0287.ogg", "km_0287.ogg", "0287.ogg", "1002_bt81.ogg", "1002_bt82.ogg",
          "1002_bt83.ogg", "1002_bt41.ogg", "1002_bt42.ogg", "1002_bt43.ogg", "1002_bt44.ogg",
          "2012_bt44.ogg", "1001_bt12.ogg", "2012_bt12.ogg"})
      clips.push_back({name, fixtures::MakeOggSineClip()});
    Write("voice/Voice.dat", fixtures::MakeTrailingIndexArchive(clips));
    // Cached directory listings have to go after the files are written and before archives and
    // player are created, or lookups could miss the new files.
    platform::ForgetDirectoryCache();
    CreateArchives();
    CreateSoundPlayer();
    // A failure here ends SetUp early and the test body does not run, but TearDown still does, so
    // it must cope with tables that were not loaded.
    ASSERT_EQ(SoundReady, 1);

    fixtures::TableFileWriter skills(tables::kSkillLayout);
    // Records made here differ only in id, element and motion. kSoundStrike, kPetStrike, kGuard
    // and kPlain share element and motion, so the different cries expected of them follow from the
    // id.
    const auto skill = [&](uint16_t id, uint8_t element, uint16_t motion) {
      skills.Add()
          .U16(SKF::Id, id)
          .U8(SKF::WeaponClass, element)
          .U16(SKF::Motion2, motion)
          .U8(SKF::ActionKind, 1);
    };
    skill(kSoundStrike, 0, kWaveMotion);
    skill(kPetStrike, 0, kWaveMotion);
    skill(kGuard, 0, kWaveMotion);
    skill(kMend, 8, kWaveMotion);
    skill(kPlain, 0, kWaveMotion);
    skill(kClipSkill, 0, kClipMotion);
    UseSkills(skills);

    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // The form argument is the byte 89 of the constants' comments, and material is byte 36. The
    // other record bytes are left to the writer, so a test that depends on another NPC field must
    // set it here.
    const auto npc = [&](uint32_t id, uint8_t body, uint8_t material, uint8_t form, uint8_t voice) {
      npcs.Add()
          .U16(NPF::Id, uint16_t(id))
          .U8(NPF::BodyType, body)
          .U8(36, material)
          .U8(NPF::PartnerForm, form)
          .U8(NPF::Byte110, voice);
    };
    npc(kCryNpc, 1, 0, 0, 12);
    npc(kMuteNpc, 4, 0, 2, 0);
    npc(kBeastNpc, 0, 5, 1, 12);
    npc(kOddNpc, 0, 5, 3, 12);
    npc(kMorph, 0, 11, 0, 0);
    npc(kStone, 3, 0, 0, 0);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;

    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kSword).U8(tables::item_field::Kind, 4);
    AddItem(items, kStaff).U8(tables::item_field::Kind, 12);
    AddItem(items, kFists).U8(tables::item_field::Kind, 0);
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();

    fixtures::MotionEntry waves;
    // Each pair is a sound code and the motion step that triggers it. Columns count from 1, and
    // each has its own trigger, so a test can tell which column a slot came from: slot 2 holds 105
    // at step 30.
    waves.Sounds = {{10105, 20}, {105, 30}, {10000, 40}, {10105, 50}, {40287, 60}};
    AddMotion(kWaveMotion, waves);
    fixtures::MotionEntry clip;
    clip.Sounds = {{40287, 15}};
    AddMotion(kClipMotion, clip);
    fixtures::MotionEntry body;
    body.Sounds = {{10105, 5}};
    // Only column 1 is filled, one code per body kind: row 2 gets 10022 and so names SEB0022.
    // There are five rows, 0 to 4, so body kind 5 finds none.
    for (uint16_t r = 0; r < 5; ++r)
      body.VoiceCodes[r][1] = uint16_t(10020 + r);
    // The trigger belongs to the column, not the row, so step 7 is expected whichever body kind is
    // chosen.
    body.VoiceTriggers[1] = 7;
    // Material rows work the same way, with 10030 + r naming SEB003r. The row is not always the
    // raw key: item kind 4 leads to row 4, but NPC byte 36 = 5 leads to row 3 and 11 to row 5.
    for (uint16_t r = 0; r < 6; ++r)
      body.WeaponSounds[r][1] = uint16_t(10030 + r);
    body.WeaponSoundTriggers[1] = 9;
    AddMotion(kBodyMotion, body);
    MotionSkill = &motions_;
  }
  void TearDown() override {
    // The field goes first, while the motion table and the sound player its fighters and skills
    // may use still exist. Player, archives and device then follow in the reverse of the order
    // they were set up in.
    CloseFightField();
    MotionSkill = nullptr;
    FreeSoundPlayer();
    FreeArchives();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    platform::SetRng(nullptr);
    BattleFieldTest::TearDown();
  }

  // Writes a mono 16-bit wave of 441 samples, which is 20 ms at 22,050 Hz: long enough to load and
  // start, and quick to make.
  void WriteWave(const std::string& relative) {
    const auto samples = fixtures::SineSamples(441, 1, 300, 22'050, 8000);
    Write(relative, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  }
  // The entry is written out as bytes and read back by ReadMotionEntry, so the tests run on
  // motions that went through the real reader. A failed ASSERT leaves only this helper; SetUp
  // carries on without that motion.
  void AddMotion(uint16_t id, const fixtures::MotionEntry& e) {
    const fixtures::Bytes block = fixtures::MotionEntryBlock(e);
    Pv_TMotionInfo_RunTime m;
    ASSERT_TRUE(ReadMotionEntry(block.data(), block.size(), m));
    motions_.AddMotion(id, m);
  }
  // Cries are named only when a DATA folder exists, so tests that expect them call this first. The
  // file is there just to create the folder, and the cache is dropped because its absence may
  // already have been noted.
  void MakeDataFolder() {
    Write("DATA/readme.txt", fixtures::Bytes{'x'});
    platform::ForgetDirectoryCache();
  }
  // Expected paths have a capitalised folder and a backslash, whatever the case on disk:
  // sound/seb0105.wav is expected as Sound\SEB0105.WAV.
  std::string Sound(const char* file) const { return ExeDir + "Sound\\" + file; }
  std::string Voice(const char* file) const { return ExeDir + "Voice\\" + file; }

  // A player actor in slot 2 (side 1), an ally in 3 and an enemy in 5.
  TFightHum& Actor(uint8_t kind = 1, uint8_t bodyKind = 2, uint32_t id = 5002) {
    TFightHum& a = b_.Place({.Slot = 2, .Id = id, .Kind = kind, .Side = 1, .X = 4, .Y = 10});
    // Set after placing, because the body kind is not among the values passed to Place. A skill's
    // constructor reads it, so a test that wants another kind changes it before building the skill
    // or prepares the sounds again.
    a.BodyType = bodyKind;
    b_.Place({.Slot = 3, .Id = 5003, .Kind = 3, .Side = 1, .X = 4, .Y = 14});
    // The enemy is kStone, with body kind 3, byte 36 = 0 and byte 110 = 0. It therefore has no
    // voice clip of its own, and tests that need a speaking target change its Kind and BodyType.
    b_.Place({.Slot = 5, .Id = kStone, .Kind = 3, .Side = 2, .X = 12, .Y = 10});
    return a;
  }
  // The reaction and counter calls take a motion's index in the table, not its id, so ids such as
  // 600 must be converted first.
  uint16_t IndexOf(uint16_t motionId) const { return motions_.MotionOfSkill(motionId); }

  platform::ScriptedRng rng_;
  platform::NullAudioDevice device_;
  bool effectsOn_ = true;
  // Off by default, so tests that don't touch it expect the actor's effect waves under Sound\.
  bool voicesOn_ = false;
  TFNpc npcs_;
  std::unique_ptr<TFItem> items_;
  Pv_TMotionSkill motions_;
};

// Slots count from 1, so slot 0 is skipped and n names are copied from slot 1 on. n must stay
// below the group's size.
std::vector<std::string> Names(const Pv_TBattleSound::TGroup<51>& g, size_t n) {
  return {g.Names.begin() + 1, g.Names.begin() + 1 + long(n)};
}

TEST_F(SkillSoundsTest, EffectWavesAndClipsAreNamedFromTheirNumbers) {
  for (bool voicesOn : {false, true}) {
    SCOPED_TRACE(voicesOn ? "voice option on" : "voice option off");
    voicesOn_ = voicesOn;
    Actor(1, 4);
    // Building the skill already names the actor's action sounds in channel 0; no separate call is
    // needed before reading them.
    TGY_Skill p(2, 5, kSoundStrike);
    const Pv_TBattleSound& own = b_.Open().Fighter(2)->Channel(0).Sound;
    // 10105 and 105 both name SEB0105, 10000 names nothing; the clip
    // "aw_0287" yields to the SEB0105 of slot 4.
    const std::string wave = voicesOn ? Voice("SEB0105.WAV") : Sound("SEB0105.WAV");
    EXPECT_EQ(own.FEffectCount, 5);
    EXPECT_EQ(Names(own.FEffects, 5), (std::vector<std::string>{wave, wave, "", wave, ""}));
    EXPECT_EQ(own.FEffects.Triggers[2], 30);
    // Slot 5 is the clip's column. It must be empty here as well as among the effects, which shows
    // the clip was dropped and not moved to the second body slots.
    EXPECT_EQ(own.FVoices.Names[5], "");

    // A reacting target always takes the "Voice\" wave, and its clips go to
    // the second body slots.
    TFightHum& target = *b_.Open().Fighter(5);
    // Kind 2 makes the placed NPC a player, so its body kind is the 4 set here and its clip takes
    // the aw_ prefix.
    target.Kind = 2;
    target.BodyType = 4;
    p.PrepareReactionSounds(5, IndexOf(kWaveMotion));
    const Pv_TBattleSound& hit = target.Channel(1).Sound;
    EXPECT_EQ(Names(hit.FEffects, 5),
              (std::vector<std::string>{Voice("SEB0105.WAV"), Voice("SEB0105.WAV"), "",
                                        Voice("SEB0105.WAV"), ""}));
    // The clip keeps its column: code 40287 stands in column 5 with step 60, so it lands in slot 5
    // with trigger 60 while effect slot 5 stays empty.
    EXPECT_EQ(hit.FVoices.Names[5], "aw_0287.ogg");
    EXPECT_EQ(hit.FVoices.Triggers[5], 60);
    CloseFightField();
  }

  // Without a wave in slot 4 the actor keeps the clip among its effects.
  Actor(1, 4);
  TGY_Skill p(2, 5, kClipSkill);
  const Pv_TBattleSound& own = b_.Open().Fighter(2)->Channel(0).Sound;
  EXPECT_EQ(own.FEffects.Names[1], "aw_0287.ogg");
  EXPECT_EQ(own.FEffects.Triggers[1], 15);
  EXPECT_EQ(own.FVoices.Names[1], "");

  // Without a body kind the clip is the bare number.
  b_.Open().Fighter(2)->BodyType = 0;
  // Preparing again overwrites the earlier name in the same slot, so the reference taken above now
  // shows the bare clip.
  p.PrepareActionSounds(p.AttackerSide, {}, {});
  EXPECT_EQ(own.FEffects.Names[1], "0287.ogg");
}

TEST_F(SkillSoundsTest, AnNpcFighterSpeaksByItsTableBodyKindUnlessItHasALookSlot) {
  // All cases start with body kind 4. kCryNpc's table says 1, so a change to 1 proves the table
  // was used; kMuteNpc's table also says 4, so there only the missing clip is telling.
  struct Case {
    const char* what;
    uint32_t id;
    bool lookSlot;
    uint8_t bodyKindAfter;
    const char* clip;
  } cases[] = {
      {"table body kind 1", kCryNpc, false, 1, "km_0287.ogg"},
      {"a look slot keeps body kind 4", kCryNpc, true, 4, "aw_0287.ogg"},
      {"byte 110 = 0 speaks no clip", kMuteNpc, false, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightField& field = b_.Open();
    Actor(3, 4, c.id);
    field.TurnCounter = c.lookSlot ? 1 : 0;
    // This value is the same in every case, so TurnCounter alone decides whether the fighter
    // counts as having a look slot. Both must be set before the skill is built, since its
    // constructor names the sounds.
    field.TurnValues[2] = 1;
    TGY_Skill p(2, 5, kClipSkill);
    TFightHum& a = *field.Fighter(2);
    EXPECT_EQ(a.BodyType, c.bodyKindAfter);
    EXPECT_EQ(a.Channel(0).Sound.FEffects.Names[1], c.clip);
    CloseFightField();
  }
}

TEST_F(SkillSoundsTest, BattleCryFollowsElementClassAndTarget) {
  TFightHum& actor = Actor(1, 2);
  TGY_Skill p(2, 5, kSoundStrike);
  // Re-aims one skill object for each case instead of building a new one. TargetSide has to follow
  // TargetSlot, because the cry depends on whether the target is the actor, an ally or an enemy.
  const auto cry = [&](uint16_t skill, uint32_t target, uint32_t draw) {
    p.SkillId = skill;
    p.TargetSlot = target;
    p.TargetSide = b_.Open().Fighter(int32_t(target))->FSide;
    rng_.Set({draw - 1});  // Random(100) + 1 gives the draw
    // Without this, a name left from the previous case could pass for a new cry or spoil a case
    // that expects none.
    actor.Channel(0).Sound.Clear();
    p.PrepareActionSounds(p.AttackerSide, {}, {});
    EXPECT_EQ(actor.Channel(0).Sound.FExtraTrigger, 0);
    return actor.Channel(0).Sound.FExtraName;
  };
  // This has to run before MakeDataFolder, as the folder then stays for the rest of the test. A
  // draw of 1 would otherwise give a cry.
  EXPECT_EQ(cry(kSoundStrike, 5, 1), "") << "no cry without the data folder";
  MakeDataFolder();

  // The draws sit on the edges of four equal bands: up to 25 gives bt44, 26 to 50 bt43, 51 to 75
  // bt42 and from 76 bt41. For kMend the target decides instead: bt81 on the actor, bt82 on an
  // ally, bt83 on an enemy.
  struct Case {
    uint16_t skill;
    uint32_t target;
    uint32_t draw;
    const char* cry;
  } cases[] = {
      {kSoundStrike, 5, 25, "1002_bt44.ogg"},
      {kSoundStrike, 5, 26, "1002_bt43.ogg"},
      {kSoundStrike, 5, 50, "1002_bt43.ogg"},
      {kSoundStrike, 5, 51, "1002_bt42.ogg"},
      {kSoundStrike, 5, 75, "1002_bt42.ogg"},
      {kSoundStrike, 5, 76, "1002_bt41.ogg"},
      {kMend, 2, 1, "1002_bt81.ogg"},
      {kMend, 3, 1, "1002_bt82.ogg"},
      {kMend, 5, 1, "1002_bt83.ogg"},
      {kGuard, 2, 1, "1002_bt81.ogg"},
      {kGuard, 5, 1, ""},
      {kPlain, 5, 1, ""},
      {kPetStrike, 5, 1, ""},  // a pet's attack, not a player's
  };
  for (const Case& c : cases)
    EXPECT_EQ(cry(c.skill, c.target, c.draw), c.cry)
        << "skill " << c.skill << " on " << c.target << " draw " << c.draw;

  // A pet cries by NPC byte 110, and only when that byte is set.
  actor.Kind = 4;
  actor.CharId = kCryNpc;
  EXPECT_EQ(cry(kPetStrike, 5, 1), "2012_bt44.ogg");
  actor.CharId = kMuteNpc;
  EXPECT_EQ(cry(kPetStrike, 5, 1), "");
  // Other NPC fighters never cry.
  actor.Kind = 3;
  // Back to the NPC with a voice, so the silence comes from the kind and not from byte 110.
  actor.CharId = kCryNpc;
  EXPECT_EQ(cry(kSoundStrike, 5, 1), "");
}

TEST_F(SkillSoundsTest, HitTargetsSoundByBodyKindWithTheirHitCry) {
  MakeDataFolder();
  // The column is the hit cry if the target has one, otherwise the wave of its body-kind row. For
  // an NPC the row comes from the table: kStone has body kind 3 and sounds SEB0023, although its
  // BodyType is 0 in the case.
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t id;
    uint8_t bodyKind;
    uint8_t unharmed;
    const char* column;  // second body slot 1
  } cases[] = {
      {"player, body kind 1: the hit cry", 1, 5005, 1, 0, "1001_bt12.ogg"},
      {"player, body kind 2: no clip, the wave", 2, 5005, 2, 0, "SEB0022.WAV"},
      {"player who dodged: nothing", 1, 5005, 1, 1, ""},
      {"pet who dodged: nothing", 4, kCryNpc, 0, 1, ""},
      {"NPC who dodged keeps its cry", 3, kCryNpc, 0, 1, "2012_bt12.ogg"},
      {"NPC without a voice: the wave of its table row", 3, kStone, 0, 0, "SEB0023.WAV"},
      {"NPC of byte 89 = 1: no body sounds", 3, kBeastNpc, 0, 0, ""},
      {"body kind 5 lies past the rows", 1, 5005, 5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Actor();
    TFightHum& t = b_.Place({.Slot = 6, .Id = c.id, .Kind = c.kind, .Side = 2, .X = 12, .Y = 14});
    t.BodyType = c.bodyKind;
    t.FStruck = c.unharmed;
    // The reaction also looks up the hitter for the blow sound, so this must name a slot inside
    // the field or the call throws.
    t.FAttackerSlot = 2;
    TGY_Skill p(2, 6, kSoundStrike);
    p.PrepareReactionSounds(6, IndexOf(kBodyMotion));
    const Pv_TBattleSound& s = t.Channel(1).Sound;
    const std::string name = s.FVoices.Names[1];
    // Waves are full paths and clips bare names. Without a backslash rfind returns npos, and
    // adding 1 wraps to 0, so a clip name is compared whole.
    EXPECT_EQ(name.substr(name.rfind('\\') + 1), c.column);
    // An empty name must come with trigger 0; otherwise the trigger is the 7 of column 1.
    EXPECT_EQ(s.FVoices.Triggers[1], *c.column ? 7 : 0);
    for (size_t k = 2; k <= 5; ++k)
      EXPECT_EQ(s.FVoices.Names[k], "");
    CloseFightField();
  }
}

TEST_F(SkillSoundsTest, BlowsSoundByTheHittersMaterial) {
  // Several hitters hold a sword that must not count: kBeastNpc would sound SEB0034 by its weapon
  // but sounds SEB0033 by byte 36 = 5. Bare hands lead to row 2, while a weapon kind of 12 or
  // more, or a missing key, leads to row 0.
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t id;
    uint8_t bodyKind;
    uint16_t weapon;
    uint16_t morph;
    const char* blow;  // body slot 1
  } cases[] = {
      {"a sword (kind 4)", 1, 5002, 1, kSword, 0, "SEB0034.WAV"},
      {"kind 12 and above: row 0", 1, 5002, 1, kStaff, 0, "SEB0030.WAV"},
      {"bare hands (kind 0)", 2, 5002, 3, kFists, 0, "SEB0032.WAV"},
      {"a pet fighting as a beast: NPC byte 36", 4, kBeastNpc, 0, kSword, 0, "SEB0033.WAV"},
      {"a pet of byte 89 = 0 by its weapon", 24, kCryNpc, 0, kSword, 0, "SEB0034.WAV"},
      {"a pet of byte 89 = 3: no key", 4, kOddNpc, 0, kSword, 0, "SEB0030.WAV"},
      {"a morphed player by the morph's byte 36", 1, 5002, 0, kSword, uint16_t(kMorph),
       "SEB0035.WAV"},
      {"an NPC by its byte 36", 3, kBeastNpc, 0, kSword, 0, "SEB0033.WAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightHum& hitter = Actor(c.kind, c.bodyKind, c.id);
    // Look 3 is the weapon; its item id is turned into a kind through the item table.
    hitter.EquipLooks[3].ItemId = c.weapon;
    // A non-zero look id makes the player a morph, and the NPC of that id then supplies the key in
    // place of the sword.
    hitter.FLookId = c.morph;
    TFightHum& t = *b_.Open().Fighter(5);
    t.FAttackerSlot = 2;
    TGY_Skill p(2, 5, kSoundStrike);
    p.PrepareReactionSounds(5, IndexOf(kBodyMotion));
    EXPECT_EQ(t.Channel(1).Sound.FWeapons.Names[1], Sound(c.blow));
    EXPECT_EQ(t.Channel(1).Sound.FWeapons.Triggers[1], 9);
    CloseFightField();
  }

  // A blow from a slot past the field is a range error; the sounds named
  // before it stay.
  Actor();
  TFightHum& t = *b_.Open().Fighter(5);
  t.FAttackerSlot = 101;
  TGY_Skill p(2, 5, kSoundStrike);
  EXPECT_THROW(p.PrepareReactionSounds(5, IndexOf(kBodyMotion)), net::RangeError);
  // Effects are named before the hitter is looked up, so the range error leaves this name in place
  // and the weapon slot empty.
  EXPECT_EQ(t.Channel(1).Sound.FEffects.Names[1], Voice("SEB0105.WAV"));
  EXPECT_EQ(t.Channel(1).Sound.FWeapons.Names[1], "");
}

TEST_F(SkillSoundsTest, ACounterFillsTheActorsChannelHeardFromTheMainTarget) {
  TFightHum& actor = Actor(1, 3);
  b_.Open().Fighter(5)->EquipLooks[3].ItemId = kSword;  // an NPC: its byte 36 counts
  TGY_Skill p(2, 5, kSoundStrike);
  // Slot 2 is the actor itself, now on the receiving end: its own body kind 3 picks SEB0023, while
  // the blow is taken from the skill's main target in slot 5.
  p.PrepareCounterSounds(2, IndexOf(kBodyMotion));
  const Pv_TBattleSound& s = actor.Channel(0).Sound;
  EXPECT_EQ(s.FEffectCount, 1);
  EXPECT_EQ(s.FEffects.Names[1], Voice("SEB0105.WAV"));  // the voice option does not count
  EXPECT_EQ(s.FVoices.Names[1], Sound("SEB0023.WAV"));
  EXPECT_EQ(s.FWeapons.Names[1], Sound("SEB0032.WAV"));  // kStone: byte 36 = 0
  EXPECT_EQ(s.FExtraName, "");
}

TEST_F(SkillSoundsTest, ReactionChannelStepsByItsMotionAndClearsItsNames) {
  Actor();
  TGY_Skill p(2, 5, kSoundStrike);
  TFightHum& t = *b_.Open().Fighter(5);
  Pv_TBattleSound& s = t.Channel(1).Sound;
  s.SetEffectCount(1);
  s.SetEffect(1, "x.wav", 30);
  s.FExtraName = "cry.ogg";
  s.Reset();
  // Kept to show later that clearing leaves the timers as Reset set them.
  const double timer = s.FEffects.Timers[1];
  // The step equals the trigger of 30, so the sound falls due as soon as the channel is allowed to
  // step.
  t.Channel(1).Motion.FStep = 30;

  p.StepReactionSound(5);  // not hit, not reacting
  EXPECT_EQ(s.FEffects.States[1], Pv_TBattleSound::kWaiting);
  t.FReacting = 1;
  t.FHitPending = 1;
  p.StepReactionSound(5);
  EXPECT_EQ(s.FEffects.States[1], Pv_TBattleSound::kDue);

  // Clearing empties names, triggers, states and the cry but keeps the timers and the effect
  // count, so code that loops up to the count meets empty slots.
  p.ClearReactionSound(5);
  EXPECT_EQ(s.FEffects.Names[1], "");
  EXPECT_EQ(s.FEffects.Triggers[1], 0);
  EXPECT_EQ(s.FEffects.States[1], Pv_TBattleSound::kWaiting);
  EXPECT_EQ(s.FExtraName, "");
  EXPECT_EQ(s.FEffects.Timers[1], timer);
  EXPECT_EQ(s.FEffectCount, 1);

  t.FShown = 0;  // off the field: left alone
  s.SetEffect(1, "y.wav", 30);
  p.ClearReactionSound(5);
  p.ClearActionSound(5);
  EXPECT_EQ(s.FEffects.Names[1], "y.wav");
}

TEST_F(SkillSoundsTest, FieldPlaysDueSkillSoundsWhileEffectsAreOn) {
  TFightField& field = b_.Open();
  Actor();
  // The field's passes find the skill through the attack entry of its attacker's slot, so it must
  // be stored there. The entry owns it, and p is valid only as long as it stays there.
  field.Attacks[2]->Player = std::make_unique<TGY_Skill>(2, 5, kSoundStrike);
  TGY_Skill& p = *field.Attacks[2]->Player;
  TFightHum& actor = *field.Fighter(2);
  TFightHum& target = *field.Fighter(5);
  target.FReacting = target.FHitPending = 1;
  target.FAttackerSlot = 2;
  // A wave no other part of this test plays, so its start count belongs to the target alone.
  const std::string hitWave = ExeDir + "sound\\SEB0021.WAV";
  Pv_TBattleSound& hit = target.Channel(1).Sound;
  hit.SetEffectCount(1);
  hit.SetEffect(1, hitWave, 0);
  hit.Reset();
  const auto starts = [](const std::string& f) { return SoundPlayer->EffectStarts(f); };

  // Step 100 lies past the actor's triggers of 20 to 60, so all its named waves are due at once.
  // The target's trigger is 0, so step 0 is enough for it.
  actor.Channel(0).Sound.Update(100);
  hit.Update(0);
  effectsOn_ = false;
  field.PlayBattleSounds();
  field.PlayReactionSounds();
  EXPECT_EQ(starts(Sound("SEB0105.WAV")), 0u);
  effectsOn_ = true;
  // The player's own switch blocks sounds independently of the setting. A blocked pass must not
  // use up what is due, as the pass after both are on again still starts the wave.
  SoundPlayer->EffectsOff = 1;
  field.PlayBattleSounds();
  EXPECT_EQ(starts(Sound("SEB0105.WAV")), 0u);
  SoundPlayer->EffectsOff = 0;

  field.PlayBattleSounds();
  // Not an exact count, because columns 1, 2 and 4 all name this wave.
  EXPECT_GT(starts(Sound("SEB0105.WAV")), 0u);
  field.PlayReactionSounds();
  EXPECT_EQ(starts(hitWave), 0u) << "the blow has not landed (phase 1)";
  p.Phase = 2;
  field.PlayReactionSounds();
  EXPECT_EQ(starts(hitWave), 1u);
  field.PlayReactionSounds();
  EXPECT_EQ(starts(hitWave), 1u) << "each slot sounds once";

  // The spare fighter plays as soon as its attacker's skill has started.
  TFightHum& spare = *field.Fighter(0);
  spare.FAttackerSlot = 2;
  spare.Channel(1).Sound.SetEffectCount(1);
  spare.Channel(1).Sound.SetEffect(1, Sound("SEB0030.WAV"), 0);
  spare.Channel(1).Sound.Reset();
  spare.Channel(1).Sound.Update(0);
  // Phase is still 2 from above, so the silence shows that a landed blow is not enough for the
  // spare fighter. Below, Started is 1 and Phase is back at 1, and the sound plays: only Started
  // matters here.
  p.Started = 0;
  field.PlayReactionSounds();
  EXPECT_EQ(starts(Sound("SEB0030.WAV")), 0u);
  p.Started = 1;
  p.Phase = 1;
  field.PlayReactionSounds();
  EXPECT_EQ(starts(Sound("SEB0030.WAV")), 1u);
}

}  // namespace
}  // namespace skill_sounds_test
