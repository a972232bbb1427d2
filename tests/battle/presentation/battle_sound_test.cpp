// The battle sound player: triggers by progress and by time, each slot once
// per show, the count kept to its slots, and the names built from numbers and
// found in the installation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/presentation/battle_sound.h"
#include "battle/rules/motion_skill.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/motion_writers.h"
#include "fixtures/ogg_writers.h"
#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/archive.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"

namespace {

// The fixture gives each test a temporary install root, a clock that moves only when told and a
// null audio device. Sound stays off until a test calls Start, so the tests that skip it see the
// player with SoundReady at 0.
class BattleSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    platform::SetClock(&clock_);
    SoundDevice = &device_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    SoundLinks().SettingsVoicesOn = [] { return true; };
  }
  // The sound player and archives go first, while device and clock are still in place. The globals
  // are then cleared because they point at members of this fixture, which is destroyed after each
  // test.
  void TearDown() override {
    FreeSoundPlayer();
    FreeArchives();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
  }
  // Call this after writing the wave and archive files a test needs: the directory cache is
  // dropped here and the archives are created from what is then on disk.
  void Start() {
    platform::ForgetDirectoryCache();
    CreateArchives();
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
  }
  void WriteWave(const std::string& relative) {
    const auto samples = fixtures::SineSamples(2'205, 1, 300, 22'050, 8000);
    dir_.Write(relative, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  }
  // The files the effect streams were given, in stream order.
  static std::vector<std::string> Opened() {
    // Order follows the stream index, not the time of playing. Streams that are missing or have no
    // file name are skipped, so an empty result means no effect was opened.
    std::vector<std::string> files;
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
      const auto& s = SoundPlayer->Streams[size_t(i)];
      if (s && !s->FileName().empty()) files.push_back(s->FileName());
    }
    return files;
  }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::NullAudioDevice device_;
};

// Triggers 1 to 100 are compared with the progress, the others with the milliseconds since Reset.
// Trigger 101 at progress 100 is therefore still waiting after 100 ms, while 0 and -5 are due with
// no wait at all.
TEST_F(BattleSoundTest, SlotsComeDueByProgressOrByTime) {
  Start();
  struct Case {
    int32_t trigger;
    int32_t progress;
    uint32_t waited;  // ms since Reset
    bool due;
  } cases[] = {
      {30, 29, 1'000, false},  // a progress point ignores time
      {30, 30, 0, true},      {1, 1, 0, true},
      {100, 99, 0, false},    {0, 0, 0, true},  // no time has to pass
      {250, 100, 249, false}, {250, 0, 250, true},
      {101, 100, 100, false}, {-5, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << " progress " << c.progress);
    Pv_TBattleSound s;
    s.SetEffectCount(1);
    s.SetEffect(1, "x.wav", c.trigger);
    // Reset starts the time measurement, so it has to come before the clock is advanced.
    s.Reset();
    clock_.Advance(c.waited);
    s.Update(c.progress);
    EXPECT_EQ(s.FEffects.States[1], c.due ? Pv_TBattleSound::kDue : Pv_TBattleSound::kWaiting);
  }
}

TEST_F(BattleSoundTest, TimeTriggersMeasureAcrossTheTickWrap) {
  Start();
  // This is 256 ms before the 32-bit tick wraps. After 299 ms the tick reads 43, and only an
  // unsigned difference still gives 299, one short of the trigger.
  clock_.SetTicks(0xFFFF'FF00u);
  Pv_TBattleSound s;
  s.SetWeapon(2, "w.wav", 300);
  s.Reset();
  clock_.Advance(299);  // wraps past 0
  s.Update(0);
  EXPECT_EQ(s.FWeapons.States[2], Pv_TBattleSound::kWaiting);
  clock_.Advance(1);
  s.Update(0);
  EXPECT_EQ(s.FWeapons.States[2], Pv_TBattleSound::kDue);
}

TEST_F(BattleSoundTest, EachSlotSoundsOncePerShowThroughTheSoundPlayer) {
  WriteWave("sound/seb0105.wav");  // lower case on disk
  Start();
  Pv_TBattleSound s;
  s.SetEffectCount(1);
  // The number is padded to four digits, so 105 becomes SEB0105.WAV. The built name keeps its
  // upper case even though the file is found in lower case.
  s.SetEffect(1, Pv_TBattleSound::WaveName(105, true), 30);
  ASSERT_EQ(s.FEffects.Names[1], ExeDir + "Sound\\SEB0105.WAV");
  s.Reset();
  // Update only marks the slot as due; Play opens the stream and moves the slot on to played.
  s.Update(30);
  EXPECT_TRUE(Opened().empty());  // due, not yet played
  s.Play();
  EXPECT_EQ(Opened(), std::vector<std::string>{ExeDir + "Sound\\SEB0105.WAV"});
  EXPECT_EQ(s.FEffects.States[1], Pv_TBattleSound::kPlayed);

  // Played slots stay played until the next show.
  s.Update(100);
  EXPECT_EQ(s.FEffects.States[1], Pv_TBattleSound::kPlayed);
  s.Reset();
  EXPECT_EQ(s.FEffects.States[1], Pv_TBattleSound::kWaiting);
}

TEST_F(BattleSoundTest, EmptyNamesAndSlotsPastTheCount) {
  Start();
  Pv_TBattleSound s;
  s.SetEffectCount(3);
  s.SetEffect(2, "", 40);  // an empty name never comes due by progress
  s.SetEffect(3, "", 0);   // by time it does, and sounds nothing
  s.SetEffect(4, "x.wav", 0);
  s.FExtraTrigger = 0;  // the extra slot needs a name either way
  s.Reset();
  // Progress 100 is past trigger 40 and the time triggers of 0 are already met, so whatever still
  // waits does so for its empty name or its place past the count.
  s.Update(100);
  EXPECT_EQ(s.FEffects.States[2], Pv_TBattleSound::kWaiting);
  EXPECT_EQ(s.FEffects.States[3], Pv_TBattleSound::kDue);
  EXPECT_EQ(s.FEffects.States[4], Pv_TBattleSound::kWaiting);  // past the count
  EXPECT_EQ(s.FExtraState, Pv_TBattleSound::kWaiting);
  s.Play();
  EXPECT_EQ(s.FEffects.States[3], Pv_TBattleSound::kPlayed);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(BattleSoundTest, WithSoundOffOnlyClearActs) {
  Pv_TBattleSound s;  // SoundReady is 0
  EXPECT_EQ(s.FEffects.Timers[1], 0);
  s.SetEffectCount(1);
  s.SetEffect(1, "x.wav", 0);
  // Played is set by hand so that a Reset that did act would show up as waiting.
  s.FEffects.States[1] = Pv_TBattleSound::kPlayed;
  s.Reset();
  EXPECT_EQ(s.FEffects.States[1], Pv_TBattleSound::kPlayed);
  s.FEffects.States[1] = Pv_TBattleSound::kWaiting;
  // Trigger 0 would be due at once with sound on, so a slot still waiting shows that Update did
  // nothing.
  s.Update(100);
  EXPECT_EQ(s.FEffects.States[1], Pv_TBattleSound::kWaiting);
  s.Clear();
  EXPECT_EQ(s.FEffectCount, 0);
  EXPECT_EQ(s.FEffects.Names[1], "");
  EXPECT_EQ(s.FEffects.Triggers[1], 0);
}

TEST_F(BattleSoundTest, SlotIndexesAndCountsStayInsideTheSlots) {
  Pv_TBattleSound s;
  // Effect slots run from 1 to 50. Index 0 exists in the arrays but is not a usable slot, and an
  // index out of range is ignored.
  for (int32_t slot : {0, 51, -1})
    s.SetEffect(slot, "x", 1);
  s.SetWeapon(6, "x", 1);
  s.SetVoice(0, "x", 1);
  for (const auto& n : s.FEffects.Names)
    EXPECT_EQ(n, "");
  EXPECT_EQ(s.FWeapons.Names, decltype(s.FWeapons.Names){});
  // Counts are clamped at both ends: 60 becomes 50 and -3 becomes 0.
  s.SetEffectCount(60);
  EXPECT_EQ(s.FEffectCount, 50);
  s.SetEffectCount(-3);
  EXPECT_EQ(s.FEffectCount, 0);
}

// A motion record read back from the bytes the motion file holds.
Pv_TMotionInfo_RunTime ReadBack(const fixtures::MotionEntry& e) {
  const fixtures::Bytes block = fixtures::MotionEntryBlock(e);
  Pv_TMotionInfo_RunTime m;
  // A non-fatal check, since gtest's fatal assertions cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(ReadMotionEntry(block.data(), block.size(), m));
  return m;
}

TEST_F(BattleSoundTest, EffectRecordsNameWavesAndClipsByTheirNumbers) {
  // The same wave lies in both folders, so the name expected below shows which one is searched
  // first.
  WriteWave("voice/SEB0105.WAV");
  WriteWave("sound/SEB0105.WAV");
  WriteWave("Sound/seb0077.wav");
  dir_.Write("voice/Voice.dat",
             fixtures::MakeTrailingIndexArchive({{"km_0287.ogg", fixtures::MakeOggSineClip()}}));
  Start();
  fixtures::MotionEntry e;
  // A code is the kind times 10000 plus the number: 10105 is kind 1, number 105, and 40287 is kind
  // 4, number 287.
  e.Sounds = {{10105, 20}, {10077, 30}, {40287, 40},  // kind 1 (Voice first), 1, 4
              {10000, 50}, {12222, 60}, {40288, 70},  // number 0, no file, no clip
              {30077, 80}};                           // another kind
  Pv_TBattleSound s;
  s.FillEffects(ReadBack(e), {.VoicePrefix = "km_"});
  EXPECT_EQ(s.FEffectCount, 7);
  // Index 0 is skipped and the end is exclusive, which leaves slots 1 to 7.
  const std::vector<std::string> names(s.FEffects.Names.begin() + 1, s.FEffects.Names.begin() + 8);
  EXPECT_EQ(names, (std::vector<std::string>{ExeDir + "Voice\\SEB0105.WAV",
                                             ExeDir + "Sound\\SEB0077.WAV", "", "", "", "", ""}));
  const std::vector<int32_t> triggers(s.FEffects.Triggers.begin() + 1,
                                      s.FEffects.Triggers.begin() + 8);
  // A slot left without a wave name keeps trigger 0 as well, yet it still counts toward the seven.
  EXPECT_EQ(triggers, (std::vector<int32_t>{20, 30, 0, 0, 0, 0, 0}));
  // The clip goes to the voice slot of its position.
  EXPECT_EQ(s.FVoices.Names[3], "km_0287.ogg");
  EXPECT_EQ(s.FVoices.Triggers[3], 40);
  EXPECT_EQ(s.FVoices.Names[1], "");

  // A prefix the skill player does not choose names no clip.
  Pv_TBattleSound other;
  other.FillEffects(ReadBack(e), {.VoicePrefix = "../"});
  EXPECT_EQ(other.FVoices.Names[3], "");
}

TEST_F(BattleSoundTest, EffectCountOfARecordIsKeptToFiftySlots) {
  WriteWave("sound/SEB0001.WAV");
  Start();
  fixtures::MotionEntry e;
  // Slot 50 takes the entry with i = 49, hence trigger 249. All these triggers lie above 100, so
  // they run by time.
  for (int32_t i = 0; i < 60; ++i)
    e.Sounds.push_back({10001, 200 + i});
  Pv_TBattleSound s;
  s.FillEffects(ReadBack(e), {.VoicePrefix = "km_"});
  EXPECT_EQ(s.FEffectCount, 50);
  EXPECT_EQ(s.FEffects.Triggers[50], 249);
  s.Reset();
  clock_.Advance(249);
  s.Update(0);
  EXPECT_EQ(s.FEffects.States[50], Pv_TBattleSound::kDue);
}

TEST_F(BattleSoundTest, WeaponAndVoiceRowsTakeTheColumnsWithANumber) {
  WriteWave("sound/SEB0012.WAV");
  WriteWave("voice/SEB0013.WAV");  // weapons look under Sound\ only
  Start();
  Pv_TBattleSound s;
  // Index 0 of both rows is unused. The number is the code modulo 10000, so 10012 and 12 name the
  // same wave, while 20000 gives number 0 and no name.
  s.FillWeapons({0, 10012, 0, 13, 20000, 12}, {0, 11, 22, 33, 44, 55});
  EXPECT_EQ(s.FWeapons.Names[1], ExeDir + "Sound\\SEB0012.WAV");
  EXPECT_EQ(s.FWeapons.Triggers[1], 11);
  EXPECT_EQ(s.FWeapons.Names[3], "");
  EXPECT_EQ(s.FWeapons.Names[4], "");
  EXPECT_EQ(s.FWeapons.Names[5], ExeDir + "Sound\\SEB0012.WAV");

  std::vector<uint16_t> asked;
  // The callback gets the bare number, 287 for 40287, and is not asked for columns holding 0. An
  // empty answer makes the slot fall back to the wave of that number.
  s.FillVoices({0, 12, 40287, 0, 0, 0}, {0, 5, 6, 0, 0, 0}, [&](uint16_t n) {
    asked.push_back(n);
    return n == 287 ? std::string("aw_0287.ogg") : std::string();
  });
  EXPECT_EQ(asked, (std::vector<uint16_t>{12, 287}));
  EXPECT_EQ(s.FVoices.Names[1], ExeDir + "Sound\\SEB0012.WAV");  // no clip: the wave
  EXPECT_EQ(s.FVoices.Names[2], "aw_0287.ogg");
  EXPECT_EQ(s.FVoices.Triggers[2], 6);
}

}  // namespace
