// Attributes by index: the derived values, the clamps and range errors of the
// setter, and what a write reaches (maximum HP/SP, texts, flashes, sounds).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/attribute_links.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/formula_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/ogg_writers.h"
#include "fixtures/sound_writers.h"
#include "fixtures/table_writers.h"
#include "platform/arith_errors.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/archive.h"
#include "sound/ogg_player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/actors/actor_world.h"
#include "tests/support/timed_msg_box.h"

namespace {

namespace sf = tables::skill_field;
constexpr tables::TableKeys kKeys{0xC3, 0x3CC3, 0x0F1E2D3C, 2};

class Attributes : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::FormulaFileWriter w;
    // ATK: 2 per STR, 3 per level, 1 per bonus point; DEF: 1 per CON;
    // MDEF: 1 per WIS; SPD: 0.25 per AGI; maximum HP: base 100.
    w.Double(TFormula::AtkFactors, 2).Double(TFormula::AtkFactors + 8, 3);
    w.Double(TFormula::AtkFactors + 16, 1).Double(TFormula::DefFactors, 1);
    w.Double(TFormula::MdefFactors, 1).Double(TFormula::SpdFactors, 0.25);
    w.U16(TFormula::HpBase, 100).U16(TFormula::SpBase, 50);
    tables::ListNoticeSink notices;
    formula_.LoadFromBytes(w.Write(), notices);
    FormulaTable = &formula_;

    fixtures::TableFileWriter skills(tables::kSkillLayout, kKeys);
    const auto add = [&](uint16_t id, uint16_t key, uint8_t maxGrade, const char* name) {
      skills.Add()
          .Str(sf::Name, sf::NameCapacity, name)
          .U16(sf::Id, id)
          .U16(sf::Key, key)
          .U8(sf::MaxGrade, maxGrade);
    };
    add(14020, 20, 12, "Swift");
    add(14025, 25, 15, "Swifter");
    add(20001, 31, 10, "Fire Ball");
    add(14048, 48, 10, "Growth");
    skillTable_ = std::make_unique<TFSkill>();
    skillTable_->LoadFromBytes(skills.Write(), kKeys, notices);
    SkillTable = skillTable_.get();

    local_ = std::make_unique<actortest::LocalStandIn>();
    local_->Name = "Hero";
    world_.Local = local_.get();
    world_.Install();
    StartSound();
    TAttributeLinks& l = AttributeLinks();
    l.SetFirstButtonFlash = [this](bool on) { calls_.push_back(on ? "flash" : "no flash"); };
    l.SetNewLevelMark = [this] { calls_.push_back("level mark"); };
    l.ClearPendingPoints = [this] { calls_.push_back("clear points"); };
    l.SoundEffectsOn = [] { return true; };
    l.SkillFormShown = [] { return true; };
    l.RebuildSkillPage = [this] { calls_.push_back("skill page"); };
  }
  void TearDown() override {
    FreeSoundPlayer();
    FreeArchives();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
    AttributeLinks() = {};
    actortest::ActorWorld::Remove();
    SkillTable = nullptr;
    FormulaTable = nullptr;
    NpcTable = nullptr;
  }

  // A running sound system on the null device, in an installation holding
  // the level-up wave and one voice clip.
  void StartSound() {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    platform::SetClock(&clock_);
    const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
    dir_.Write("sound/wav0150.wav",
               fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
    dir_.Write("voice/Voice.dat", fixtures::MakeTrailingIndexArchive(
                                      {{"1001_bt91.ogg", fixtures::MakeOggSineClip()},
                                       {"2011_bt91.ogg", fixtures::MakeOggSineClip()}}));
    SoundLinks().SettingsEffectsOn = [] { return true; };
    SoundLinks().SettingsVoicesOn = [] { return true; };
    SoundDevice = &device_;
    platform::ForgetDirectoryCache();
    CreateArchives();
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
  }

  // Notes what plays now ("sound <file>" per effect, "voice <clip>" per
  // voice channel) and stops it.
  void NoteSounds() {
    for (auto& s : SoundPlayer->Streams)
      if (s && s->Playing()) {
        calls_.push_back("sound " + s->FileName());
        s->Stop();
      }
    for (auto& c : OggPlayer->Channels)
      if (c && c->Playing()) {
        calls_.push_back("voice " + c->CurrentName);
        c->Stop();
      }
  }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::NullAudioDevice device_;
  fixtures::RecordingTimedMsgBox msgBox_{[this](const std::string& t, int32_t ms) {
    calls_.push_back(t + " @" + std::to_string(ms));
  }};
  TFormula formula_;
  std::unique_ptr<TFSkill> skillTable_;
  actortest::ActorWorld world_;
  std::unique_ptr<actortest::LocalStandIn> local_;
  std::vector<std::string> calls_;
};

TEST_F(Attributes, DerivedValues) {
  THuman h;
  h.SetAttribute(28, 10);  // STR
  h.SetAttribute(35, 5);   // level
  h.SetAttribute(210, 4);  // ATK bonus
  h.SetAttribute(57, 1);   // ATK extra
  EXPECT_EQ(h.GetAttribute(41), 2 * 10 + 3 * 5 + 4 + 1);
  // Job 7 raises the level by 120; unspecialised it has no factor.
  h.SetAttribute(31, 7);
  EXPECT_EQ(h.GetAttribute(40), 125);
  EXPECT_EQ(h.GetAttribute(41), 2 * 10 + 3 * 125 + 4 + 1);

  // Halves go up: 0.25 × 2 AGI = 0.5 -> 1, 0.25 × 1 = 0.25 -> 0.
  THuman s;
  s.SetAttribute(30, 2);
  EXPECT_EQ(s.GetAttribute(45), 1);
  s.SetAttribute(30, 1);
  EXPECT_EQ(s.GetAttribute(45), 0);

  // A negative result is a range error, not a value.
  h.SetAttribute(57, -1000);
  EXPECT_THROW(h.GetAttribute(41), ERangeError);
}

TEST_F(Attributes, JobEightSpecialisedRaisesDefenceAndMagicDefence) {
  THuman h;
  h.SetAttribute(31, 8);
  h.SetAttribute(29, 100);  // CON
  h.SetAttribute(33, 100);  // WIS: CON + WIS is 150 above every other stat
  EXPECT_EQ(h.GetAttribute(42), 100 + 5);
  EXPECT_EQ(h.GetAttribute(44), 100 + 5);
  h.SetAttribute(28, 51);  // STR: no longer specialised
  EXPECT_EQ(h.GetAttribute(42), 100);
  EXPECT_EQ(h.GetAttribute(44), 100);
}

TEST_F(Attributes, SpeedAddsSkillsAndTheLocalPlayersExtraPoint) {
  local_->SkillGrades[20] = 12;  // capped at 9
  local_->SkillGrades[25] = 16;  // above the skill's maximum 15: counts 0
  local_->ExtraPoints[4] = 3;
  THuman other;
  EXPECT_EQ(other.GetAttribute(45), 2 * 9);
  local_->SkillGrades[25] = 11;
  EXPECT_EQ(other.GetAttribute(45), 2 * 9 + 3 * 11);
  EXPECT_EQ(local_->GetAttribute(45), 2 * 9 + 3 * 11 + 3);  // kind 1 adds its point
  other.Kind = 4;                                           // followers have no skill terms
  EXPECT_EQ(other.GetAttribute(45), 0);
}

TEST_F(Attributes, WritesClampAndRangeErrors) {
  struct Case {
    const char* name;
    int32_t index, value, second, readIndex, expected;
  };
  const Case cases[] = {
      {"HP above the maximum", 25, 500, 0, 25, 300},
      {"HP negative", 25, -5, 0, 25, 0},
      {"SP above 65,535 even above the maximum", 26, 70'000, 0, 26, 65'535},
      {"SP above the maximum", 26, 300, 0, 26, 200},
      {"SP negative", 26, -1, 0, 26, 0},
      {"maximum HP is value + second and cuts HP", 205, 40, 2, 25, 42},
      {"maximum SP cuts SP", 206, 7, 0, 26, 7},
      {"66 clamps to 200", 66, 999, 0, 66, 200},
      {"69 clamps to 1,990,541", 69, 2'000'000, 0, 69, 1'990'541},
      {"lives clamp to 5", 65, 9, 0, 65, 5},
      {"a stored bonus reads 0", 210, 9, 3, 210, 0},
      {"the speed extra reads 0", 54, 9, 0, 54, 0},
      {"an index without a field stores nothing", 32, 9, 0, 32, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THuman h;
    h.Kind = 2;
    h.SetAttribute(205, 300);
    h.SetAttribute(206, 200);
    h.SetAttribute(25, 100);
    h.SetAttribute(26, 100);
    h.SetAttribute(c.index, c.value, c.second);
    EXPECT_EQ(h.GetAttribute(c.readIndex), c.expected);
  }
  THuman h;
  h.SetAttribute(210, 9, 3);
  EXPECT_EQ(h.StoredAttribute(210), 9);
  EXPECT_EQ(h.GetSecondValue(210), 3);

  // A value that does not fit its field raises and keeps the old value.
  h.SetAttribute(28, 12);
  EXPECT_THROW(h.SetAttribute(28, 70'000), ERangeError);
  EXPECT_THROW(h.SetAttribute(28, -1), ERangeError);
  EXPECT_THROW(h.SetAttribute(24, 256), ERangeError);
  EXPECT_THROW(h.SetAttribute(215, 1, 256), ERangeError);
  EXPECT_THROW(h.SetAttribute(36, -1), ERangeError);
  EXPECT_EQ(h.GetAttribute(28), 12);
  EXPECT_THROW(h.SetAttribute(256, 1), ERangeError);
  EXPECT_THROW(h.GetAttribute(-1), ERangeError);

  // EXP of 2^31 and above goes through the unsigned setter.
  h.SetUnsignedAttribute(36, 4'000'000'000u);
  EXPECT_EQ(h.GetUnsignedAttribute(36), 4'000'000'000u);
  h.SetUnsignedAttribute(27, 5);
  EXPECT_EQ(h.GetAttribute(27), 0);
}

TEST_F(Attributes, MaximumHpAndSpFollowTheirInputs) {
  THuman h;
  h.SetAttribute(207, 5);  // max-HP bonus
  EXPECT_EQ(h.GetAttribute(205), 105);
  h.SetAttribute(48, 7);  // HP growth
  h.SetAttribute(55, -2);
  EXPECT_EQ(h.GetAttribute(205), 110);
  h.SetAttribute(208, 3);
  h.SetAttribute(49, 4);
  EXPECT_EQ(h.GetAttribute(206), 57);
  // The local player's level also marks the status bar and clears the
  // character window's pending points.
  local_->SetAttribute(35, 2);
  EXPECT_EQ(local_->GetAttribute(205), 100);
  EXPECT_EQ(calls_, (std::vector<std::string>{"level mark", "clear points"}));
  // A maximum SP beyond 16 bits is a range error.
  EXPECT_THROW(h.SetAttribute(208, 70'000), ERangeError);
}

TEST_F(Attributes, WritesReachWindowsAndTexts) {
  // Stat points: flash on a rise, stop at 0.
  local_->SetAttribute(38, 2);
  local_->SetAttribute(38, 1);
  local_->SetAttribute(38, 0);
  EXPECT_EQ(calls_, (std::vector<std::string>{"flash", "no flash"}));

  // Lives: unchanged shows "adds" with 0; the name part is cut to 30.
  calls_.clear();
  THuman pet;
  pet.Name = "Rex";
  pet.SetAttribute(65, 3);
  pet.SetAttribute(65, 3);
  pet.SetAttribute(65, 1);
  pet.Name = std::string(25, 'N');
  pet.SetAttribute(65, 2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"Rex Lives adds  3 @2000", "Rex Lives adds  0 @2000",
                                              "Rex Lives drops 2 @2000",
                                              std::string(25, 'N') + " Live1 @2000"}));
  // No text in a battle.
  calls_.clear();
  local_->BattleState = 1;
  pet.SetAttribute(65, 0);
  EXPECT_TRUE(calls_.empty());

  // HP of a pet of the local player clears the pending automatic use.
  local_->AutoUsePending = 1;
  local_->Pets[3]->SetAttribute(25, 0);
  EXPECT_EQ(local_->AutoUsePending, 0);
}

TEST_F(Attributes, SkillLevels) {
  local_->BodyType = 1;
  local_->SetAttribute(110, 1, 20001);
  NoteSounds();
  local_->SetAttribute(110, 3, 20001);
  NoteSounds();
  EXPECT_EQ(local_->SkillGrades[31], 3);
  const std::vector<std::string> rise{"skill page", "sound sound\\wav0150.wav",
                                      "voice 1001_bt91.ogg"};
  std::vector<std::string> expected{"Learned: Fire Ball @3000"};
  expected.insert(expected.end(), rise.begin(), rise.end());
  expected.push_back("Skill[ Fire Ball ] risen to : 3 @3000");
  expected.insert(expected.end(), rise.begin(), rise.end());
  EXPECT_EQ(calls_, expected);

  // Not higher: no text, no sound, but the window still rebuilds; a silent
  // or muted actor gets no voice.
  calls_.clear();
  local_->SetAttribute(110, 3, 20001);
  NoteSounds();
  local_->LevelUpSilent = 1;
  local_->SetAttribute(110, 4, 20001);
  NoteSounds();
  EXPECT_EQ(calls_, (std::vector<std::string>{"skill page", "Skill[ Fire Ball ] risen to : 4 @3000",
                                              "skill page", "sound sound\\wav0150.wav"}));
  // Points, and a level that does not fit a byte.
  local_->SetAttribute(111, 77, 20001);
  EXPECT_EQ(local_->SkillExps[31], 77);
  EXPECT_THROW(local_->SetAttribute(110, 256, 20001), ERangeError);
  EXPECT_EQ(local_->SkillGrades[31], 4);
}

// A follower's skill speaks with the voice byte (record byte 110) of the
// local player's current pet; a pet without one has no clip here.
TEST_F(Attributes, AFollowersSkillSpeaksWithTheCurrentPetsVoice) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().U16(nf::Id, 3001).U16(nf::Skills, 20001).U8(nf::Byte110, 211);
  npcs.Add().U16(nf::Id, 3002).U16(nf::Skills, 20001);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  for (const uint32_t npc : {3001u, 3002u}) {
    SCOPED_TRACE(npc);
    calls_.clear();
    local_->Pets[2] = std::make_unique<TFollowNpc>(-1, 0);
    TFollowNpc& pet = *local_->Pets[2];
    pet.Kind = 4;
    pet.CharId = npc;
    pet.NpcRecordIndex = table.IndexOf(npc);
    pet.Name = "Rex";
    local_->CurrentPetSlot = 2;
    pet.SetAttribute(110, 1, 20001);
    NoteSounds();
    std::vector<std::string> expected{"Rex of Learn skills: Fire Ball @3000", "skill page",
                                      "sound sound\\wav0150.wav"};
    if (npc == 3001) expected.push_back("voice 2011_bt91.ogg");
    EXPECT_EQ(calls_, expected);
  }
}

// NPC tables whose record numbers differ from the NPC ids, so that a
// lookup by record number finds nothing.
TFNpc& PetNpcs(TFNpc& table) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().U16(nf::Id, 3001);
  npcs.Add().U16(nf::Id, 3002).U16(nf::Skills, 20002).U16(nf::Skills + 2, 20001);
  npcs.Add().U16(nf::Id, 12052);
  npcs.Add().U16(nf::Id, 12053);
  tables::ListNoticeSink notices;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  return table;
}

TEST_F(Attributes, APetsInnateSkillsFollowItsNpcRecord) {
  TFNpc table;
  PetNpcs(table);
  struct Case {
    const char* What;
    uint8_t Kind;
    uint16_t Skill;
    size_t Slot;  // 0: nothing stored
    std::string Text;
  };
  const Case cases[] = {
      {"kind 4, the record's second skill", 4, 20001, 2, "Rex of Learn skills: Fire Ball @3000"},
      {"kind 24", 24, 20001, 2, "Rex of Learn skills: Fire Ball @3000"},
      {"a skill the record lacks", 4, 14020, 0, ""},
      {"kind 14 keeps no innate skills", 14, 20001, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    calls_.clear();
    local_->Pets[3] = std::make_unique<TFollowNpc>(-1, 0);
    TFollowNpc& pet = *local_->Pets[3];
    pet.Kind = c.Kind;
    pet.CharId = 3002;
    pet.NpcRecordIndex = table.IndexOf(3002);
    pet.Name = "Rex";
    pet.SetAttribute(110, 3, c.Skill);
    pet.SetAttribute(111, 77, c.Skill);
    std::array<uint8_t, 7> levels{};
    std::array<int32_t, 7> points{};
    if (c.Slot != 0) {
      levels[c.Slot] = 3;
      points[c.Slot] = 77;
    }
    EXPECT_EQ(pet.InnateSkillLevels, levels);
    EXPECT_EQ(pet.InnateSkillPoints, points);
    EXPECT_EQ(calls_.empty() ? "" : calls_.front(), c.Text);
    NoteSounds();
  }
}

// Maximum SP = 50 + WIS + G div 2 here, G being the growth bonus.
TEST_F(Attributes, GrowthBonusOfTheLocalPlayersUntrainablePets) {
  fixtures::FormulaFileWriter w;
  w.U16(TFormula::SpBase, 50).Double(TFormula::SpStatTerm, 1);
  tables::ListNoticeSink notices;
  formula_.LoadFromBytes(w.Write(), notices);
  TFNpc table;
  PetNpcs(table);
  local_->CharId = 7;
  struct Case {
    const char* What;
    uint16_t Npc;
    uint8_t Kind;
    uint32_t Owner;
    uint8_t Grade;  // the local player's level of skill 14048 (maximum 10)
    uint32_t MaxSp;
  };
  const Case cases[] = {
      {"NPC 12052, kind 4", 12052, 4, 7, 6, 63},
      {"a listed NPC, kind 24", 12053, 24, 7, 6, 63},
      {"kind 14", 12052, 14, 7, 6, 63},
      {"a level above the maximum counts the maximum", 12052, 4, 7, 12, 65},
      {"a trainable NPC", 3002, 4, 7, 6, 60},
      {"another player's pet", 12052, 4, 8, 6, 60},
      {"not a pet kind", 12052, 2, 7, 6, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    local_->SkillGrades[48] = c.Grade;
    THuman pet;
    pet.Kind = c.Kind;
    pet.OwnerId = c.Owner;
    pet.NpcRecordIndex = table.IndexOf(c.Npc);
    pet.SetAttribute(33, 10);
    EXPECT_EQ(pet.GetAttribute(206), c.MaxSp);
  }
}

}  // namespace
