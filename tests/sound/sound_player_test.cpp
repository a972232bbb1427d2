#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/sound/sound_fixture.h"

namespace {

using fixtures::Bytes;

class SoundPlayerTest : public SoundSystemTest {
 protected:
  // Streams of a range that are playing.
  static int PlayingIn(int first, int last) {
    int n = 0;
    for (int i = first; i <= last; ++i)
      n += Stream(i).Playing();
    return n;
  }
  static int ChannelsPlaying() {
    int n = 0;
    for (const auto& c : OggPlayer->Channels)
      n += c->Playing();
    return n;
  }
  static int ChannelsLoaded() {
    int n = 0;
    for (const auto& c : OggPlayer->Channels)
      n += !c->CurrentName.empty();
    return n;
  }
};

TEST_F(SoundPlayerTest, StartsSixteenStreamsOnTheDevice) {
  Start();
  for (int i = 0; i < kStreamCount; ++i) {
    EXPECT_EQ(Stream(i).BufferLength(), 500) << i;
    EXPECT_TRUE(Stream(i).AutoUpdate()) << i;
  }
  EXPECT_EQ(Channel(0).BufferLength(), 1000);
  EXPECT_EQ(SoundPlayer->PlayAllowed, 1);
}

TEST_F(SoundPlayerTest, WithoutADeviceEverythingIsSilent) {
  SoundDevice = nullptr;
  CreateSoundPlayer();
  EXPECT_EQ(SoundReady, 0);
  const std::string effect = WriteWave("e.wav", 100);
  PlaySoundByName(effect);
  EXPECT_EQ(PlayLoopedEffect(effect, 0), kNoStream);
  PlayMusic(effect, false);
  StopAmbient(-1, -1);
  EXPECT_TRUE(LastMusicFile.empty());
}

TEST_F(SoundPlayerTest, EffectsTakeTheFirstIdleStreamAndANinthIsDropped) {
  const std::string effect = WriteWave("e.wav", 1000);
  const std::string other = WriteWave("other.wav", 1000);
  Start();
  SoundPlayer->EffectVolume = -600;
  for (int i = 0; i < 8; ++i)
    PlaySoundByName(effect);
  EXPECT_EQ(PlayingIn(kFirstEffectStream, kLastEffectStream), 8);
  EXPECT_EQ(PlayingIn(0, kLastAmbientStream), 0);
  EXPECT_EQ(Stream(8).Volume(), -600);
  EXPECT_FALSE(Stream(8).Looped());

  PlaySoundByName(other);
  for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i)
    EXPECT_EQ(Stream(i).FileName(), effect);
  // The starts are counted by file; the dropped one is none.
  EXPECT_EQ(SoundPlayer->EffectStarts(effect), 8u);
  EXPECT_EQ(SoundPlayer->EffectStarts(other), 0u);

  // A finished effect frees its stream.
  Run(1600);
  EXPECT_EQ(PlayingIn(kFirstEffectStream, kLastEffectStream), 0);
  PlaySoundByName(other);
  EXPECT_EQ(Stream(8).FileName(), other);
  EXPECT_TRUE(Stream(8).Playing());
  EXPECT_EQ(SoundPlayer->EffectStarts(other), 1u);
}

TEST_F(SoundPlayerTest, NamesDecideBetweenVoiceAndWave) {
  const Bytes clip = fixtures::MakeOggSineClip();
  const Bytes longer = fixtures::MakeOggSine(8'820);
  WriteArchive("voice/odd_d01.dat", {{"both.ogg", clip}});
  WriteArchive("voice/Voice.dat", {{"both.ogg", longer}, {"SHOUT.OGG", clip}, {"plain.ogg", clip}});
  WriteArchive("voice/odd_a03.dat", {{"unsearched.ogg", clip}});
  // A wave file whose name ends in capitals is a wave, not a voice.
  dir_.Write("sound/loud.OGG", fixtures::MakePcmWav(22'050, 1, 16,
                                                    fixtures::SampleBytes(fixtures::SineSamples(
                                                        2'205, 1, 300, 22'050, 8000))));
  Start();

  struct Case {
    std::string name;
    int channels;       // voice channels started
    int effects;        // effect streams started
    int32_t clipBytes;  // size of the clip on channel 0, when one plays
  } cases[] = {
      {"both.ogg", 1, 0, 4'410 * 2},  // odd_d01 is asked before Voice
      {"plain.ogg", 1, 0, 4'410 * 2},
      {"SHOUT.OGG", 0, 0, 0},  // ".OGG" is no voice, and no such file
      {ExeDir + "sound\\loud.OGG", 0, 1, 0},
      {"unsearched.ogg", 0, 0, 0},
      {"missing.ogg", 0, 0, 0},
      {ExeDir + "sound\\missing.wav", 0, 0, 0},
      {"..\\..\\etc\\passwd", 0, 0, 0},  // outside the installation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaySoundByName(c.name);
    EXPECT_EQ(ChannelsPlaying(), c.channels);
    EXPECT_EQ(PlayingIn(0, kLastEffectStream), c.effects);
    if (c.clipBytes) {
      EXPECT_EQ(Channel(0).Size(), c.clipBytes);
    }
    OggPlayer->StopAll();
    StopEffects(0);
  }
  EXPECT_TRUE(VoiceExists("BOTH.ogg"));
  EXPECT_FALSE(VoiceExists("unsearched.ogg"));
}

// A sound that cannot be played is skipped, and named once in the
// developer log with why, however often it is asked for.
TEST_F(SoundPlayerTest, ABadEffectIsNamedOnceInTheLog) {
  dir_.Write("sound/bad.wav", std::string("RIFF, but no wave"));
  Start();
  platform::DebugLog log;
  platform::SetDeveloperLog(&log);
  platform::ForgetReportedFiles();
  const std::string bad = ExeDir + "sound\\bad.wav";
  const std::string missing = ExeDir + "sound\\none.wav";
  for (int frame = 0; frame < 3; ++frame) {
    PlaySoundByName(bad);
    PlaySoundByName(missing);
  }
  platform::SetDeveloperLog(nullptr);
  EXPECT_EQ(PlayingIn(0, kLastEffectStream), 0);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Cannot load " + bad + ": Wave is invalid",
                                                   "Cannot load " + missing + ": missing"}));
}

// A missing effect asked for every frame is looked for once; a file put
// there is found once the folders are listed anew.
TEST_F(SoundPlayerTest, AMissingEffectIsLookedForOnceUntilTheFoldersAreListedAgain) {
  Start();
  const std::string later = ExeDir + "sound\\later.wav";
  PlaySoundByName(later);
  const uint64_t looked = platform::LookupCount();
  for (int frame = 0; frame < 3; ++frame)
    PlaySoundByName(later);
  EXPECT_EQ(platform::LookupCount(), looked);
  EXPECT_EQ(PlayingIn(0, kLastEffectStream), 0);
  // Another missing name is looked for on its own.
  PlaySoundByName(ExeDir + "sound\\other.wav");
  EXPECT_GT(platform::LookupCount(), looked);
  WriteWave("later.wav", 500);
  platform::ForgetDirectoryCache();
  PlaySoundByName(later);
  EXPECT_EQ(PlayingIn(0, kLastEffectStream), 1);
}

TEST_F(SoundPlayerTest, SwitchesAndEffectsOffKeepSoundsSilent) {
  WriteArchive("voice/Voice.dat", {{"hi.ogg", fixtures::MakeOggSineClip()}});
  const std::string effect = WriteWave("e.wav", 500);
  Start();

  // Voice switch off: nothing plays, nothing is even loaded.
  game_.Switches[SoundGame::kVoiceSwitch] = 2;
  PlaySoundByName("hi.ogg");
  EXPECT_EQ(ChannelsLoaded(), 0);
  EXPECT_EQ(PlayingIn(0, kLastEffectStream), 0);
  game_.Switches[SoundGame::kVoiceSwitch] = 1;

  // Effect switch off: the effect is loaded on its stream, silent; so is a
  // voice clip.
  game_.Switches[SoundGame::kEffectSwitch] = 2;
  PlaySoundByName(effect);
  PlaySoundByName("hi.ogg");
  EXPECT_EQ(Stream(8).FileName(), effect);
  EXPECT_FALSE(Stream(8).Playing());
  EXPECT_EQ(SoundPlayer->EffectStarts(effect), 0u);
  EXPECT_EQ(Channel(0).CurrentName, "hi.ogg");
  EXPECT_EQ(ChannelsPlaying(), 0);
  game_.Switches[SoundGame::kEffectSwitch] = 1;

  // EffectsOff: nothing starts, and the stops leave playing sounds alone.
  PlaySoundByName(effect);
  PlaySoundByName("hi.ogg");
  ASSERT_TRUE(Stream(8).Playing());
  ASSERT_TRUE(Channel(0).Playing());
  SoundPlayer->EffectsOff = 1;
  PlaySoundByName(effect);
  EXPECT_FALSE(Stream(9).Playing());
  StopEffects(0);
  StopEffects(8);
  StopVoices();
  EXPECT_TRUE(Stream(8).Playing());
  EXPECT_TRUE(Channel(0).Playing());
}

TEST_F(SoundPlayerTest, StopEffectsBySelector) {
  const std::string effect = WriteWave("e.wav", 1000);
  Start();
  for (int i = 0; i < 3; ++i)
    PlaySoundByName(effect);
  struct Case {
    uint8_t selector;
    int left;
    uint32_t pausedMs;
  } cases[] = {{7, 3, 0}, {16, 3, 0}, {9, 2, 0}, {9, 2, 0}, {0, 0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.selector));
    const uint32_t before = GetTickCount();
    StopEffects(c.selector);
    EXPECT_EQ(PlayingIn(kFirstEffectStream, kLastEffectStream), c.left);
    EXPECT_EQ(GetTickCount() - before, c.pausedMs);
  }
}

TEST_F(SoundPlayerTest, FocusHoldDelaysSoundsFor500Ms) {
  WriteArchive("voice/Voice.dat", {{"hi.ogg", fixtures::MakeOggSineClip()}});
  const std::string effect = WriteWave("e.wav", 1000);
  Start();
  HoldSoundForFocus(false);
  EXPECT_EQ(SoundPlayer->PlayAllowed, 0);
  clock_.Advance(5000);
  HoldSoundForFocus(true);  // back in front: the 500 ms start now
  for (uint32_t step : {0u, 250u, 250u}) {
    clock_.Advance(step);
    HoldSoundForFocus(true);
    EXPECT_EQ(SoundPlayer->PlayAllowed, 0);
  }
  PlaySoundByName(effect);
  PlaySoundByName("hi.ogg");
  EXPECT_EQ(Stream(8).FileName(), effect);  // loaded, not started
  EXPECT_FALSE(Stream(8).Playing());
  EXPECT_EQ(Channel(0).CurrentName, "hi.ogg");
  EXPECT_FALSE(Channel(0).Playing());
  EXPECT_EQ(PlayLoopedEffect(effect, kNoStream), 8);
  EXPECT_FALSE(Stream(8).Playing());
  EXPECT_FALSE(Stream(8).Looped());

  clock_.Advance(1);
  HoldSoundForFocus(true);
  EXPECT_EQ(SoundPlayer->PlayAllowed, 1);
  PlaySoundByName(effect);
  EXPECT_TRUE(Stream(8).Playing());
}

TEST_F(SoundPlayerTest, FocusLossSetsEveryPlayingStreamToTheEffectVolume) {
  const std::string effect = WriteWave("e.wav", 1000);
  Start();
  SoundPlayer->EffectVolume = -900;
  PlaySoundByName(effect);
  PlaySoundAt(effect, 0, 0, 0, 0, 100);
  Stream(8).SetVolume(-100);
  Stream(2).SetVolume(-100);
  HoldSoundForFocus(false);
  EXPECT_EQ(Stream(8).Volume(), -900);
  EXPECT_EQ(Stream(2).Volume(), -900);
}

TEST_F(SoundPlayerTest, NudgeAlternatesMultiplesOfHundredFrameByFrame) {
  WriteArchive("voice/Voice.dat", {{"hi.ogg", fixtures::MakeOggSine(22'050)}});
  const std::string effect = WriteWave("e.wav", 2000);
  Start();
  PlaySoundByName(effect);              // stream 8
  PlaySoundAt(effect, 0, 0, 0, 0, 10);  // stream 2
  PlaySoundByName("hi.ogg");            // channel 0
  Stream(8).SetVolume(-500);
  Stream(2).SetVolume(-432);
  Channel(0).SetVolume(0);
  struct Frame {
    int32_t effect, ambient, voice;
  } frames[] = {{-501, -431, -1}, {-500, -430, 0}, {-501, -429, -1}, {-500, -428, 0}};
  for (const Frame& f : frames) {
    SoundPlayer->StopOrNudgeAll(false);
    EXPECT_EQ(Stream(8).Volume(), f.effect);
    EXPECT_EQ(Stream(2).Volume(), f.ambient);
    EXPECT_EQ(Channel(0).Volume(), f.voice);
  }
  // Stop: the effect stops, the ambient loop plays on, voices are nudged.
  SoundPlayer->StopOrNudgeAll(true);
  EXPECT_FALSE(Stream(8).Playing());
  EXPECT_TRUE(Stream(2).Playing());
  EXPECT_EQ(Stream(2).Volume(), -428);
  EXPECT_EQ(Channel(0).Volume(), -1);
}

TEST_F(SoundPlayerTest, LoopedEffectAnswersNoStreamWhenNothingStarted) {
  const std::string effect = WriteWave("e.wav", 300);
  const std::string music = WriteWave("m.wav", 3000);
  Start();
  game_.Levels = {10, 10};
  PlayMusic(music, false);
  ASSERT_TRUE(Stream(0).Playing());

  int32_t handle = PlayLoopedEffect(effect, kNoStream);
  EXPECT_EQ(handle, 8);
  EXPECT_TRUE(Stream(8).Playing());
  EXPECT_TRUE(Stream(8).Looped());
  Run(600);  // longer than the file: it loops
  EXPECT_TRUE(Stream(8).Playing());

  handle = PlayLoopedEffect(ExeDir + "sound\\missing.wav", handle);
  EXPECT_EQ(handle, kNoStream);
  EXPECT_FALSE(Stream(8).Playing());
  EXPECT_FALSE(Stream(8).Looped());
  // Handing the answer back stops nothing, least of all the music.
  for (int32_t previous : {kNoStream, -1, 16, 1'000}) {
    EXPECT_EQ(PlayLoopedEffect(ExeDir + "sound\\missing.wav", previous), kNoStream);
    EXPECT_TRUE(Stream(0).Playing());
  }
  SoundPlayer->EffectsOff = 1;
  EXPECT_EQ(PlayLoopedEffect(effect, kNoStream), kNoStream);
  SoundPlayer->EffectsOff = 0;
  for (int i = 0; i < 8; ++i)
    PlaySoundByName(effect);
  EXPECT_EQ(PlayLoopedEffect(effect, kNoStream), kNoStream);  // all busy
  EXPECT_TRUE(Stream(0).Playing());
}

TEST_F(SoundPlayerTest, AmbientLoopStartsOnlyInsideItsRange) {
  const std::string loop = WriteWave("wind.wav", 300);
  Start();
  SoundPlayer->EffectVolume = -200;
  // Listener at (10, 20), source at (13, 24): distance 5.
  PlaySoundAt(loop, 10, 20, 13, 24, 5);
  EXPECT_EQ(PlayingIn(kFirstAmbientStream, kLastAmbientStream), 0);
  PlaySoundAt(loop, 10, 20, 13, 24, 6);
  ASSERT_TRUE(Stream(2).Playing());
  EXPECT_EQ(Stream(2).Volume(), -200 - 3 * 5);
  EXPECT_EQ(Stream(2).Pan(), 30);
  EXPECT_TRUE(Stream(2).Looped());
  EXPECT_EQ(AmbientEmitters[2].X, 13);
  EXPECT_EQ(AmbientEmitters[2].Range, 6);

  // The same point again updates its loop instead of starting another.
  PlaySoundAt(loop, 13, 34, 13, 24, 20);
  EXPECT_EQ(PlayingIn(kFirstAmbientStream, kLastAmbientStream), 1);
  EXPECT_EQ(Stream(2).Volume(), -200 - 30);
  EXPECT_EQ(Stream(2).Pan(), 0);
  // Walking out of range lets it end after its pass.
  PlaySoundAt(loop, 13, 34, 13, 24, 10);
  EXPECT_FALSE(Stream(2).Looped());
  Run(1000);
  EXPECT_FALSE(Stream(2).Playing());

  // The options window's effect switch mutes a new loop.
  game_.EffectSwitch = 0;
  PlaySoundAt(loop, 0, 0, -7, 0, 100);
  EXPECT_TRUE(Stream(2).Playing());
  EXPECT_EQ(Stream(2).Volume(), -10'000);
  EXPECT_EQ(Stream(2).Pan(), -70);
  // Distances past 32 bits abandon the call.
  PlaySoundAt(loop, 0, 0, 50'000, 50'000, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PlayingIn(kFirstAmbientStream, kLastAmbientStream), 1);
}

TEST_F(SoundPlayerTest, SixAmbientLoopsAtMostAndEffectsOffStopsThem) {
  const std::string loop = WriteWave("wind.wav", 300);
  Start();
  for (int i = 0; i < 7; ++i)
    PlaySoundAt(loop, 0, 0, i, 0, 100);
  EXPECT_EQ(PlayingIn(kFirstAmbientStream, kLastAmbientStream), 6);
  EXPECT_EQ(PlayingIn(kFirstEffectStream, kLastEffectStream), 0);
  SoundPlayer->EffectsOff = 1;
  PlaySoundAt(loop, 0, 0, 0, 0, 100);
  EXPECT_EQ(PlayingIn(kFirstAmbientStream, kLastAmbientStream), 0);
}

TEST_F(SoundPlayerTest, StopAmbientEndsAtTheFirstLoopInRange) {
  const std::string loop = WriteWave("wind.wav", 300);
  Start();
  PlaySoundAt(loop, 0, 0, 0, 0, 50);     // stream 2 at (0, 0)
  PlaySoundAt(loop, 0, 0, 200, 0, 300);  // stream 3 at (200, 0)
  PlaySoundAt(loop, 0, 0, 400, 0, 500);  // stream 4 at (400, 0)
  // At (0, 0): stream 2 is in range, so streams 3 and 4 are not examined.
  StopAmbient(0, 0);
  for (int i : {2, 3, 4})
    EXPECT_TRUE(Stream(i).Looped()) << i;
  // At (1000, 0) with the settings switch off: all three are out of range.
  game_.Switches[SoundGame::kEffectSwitch] = 2;
  StopAmbient(1000, 0);
  for (int i : {2, 3, 4}) {
    EXPECT_FALSE(Stream(i).Looped()) << i;
    EXPECT_EQ(Stream(i).Volume(), -10'000) << i;
  }
}

TEST_F(SoundPlayerTest, StopAmbientForAllPausesAroundEachLoop) {
  const std::string loop = WriteWave("wind.wav", 300);
  const std::string effect = WriteWave("e.wav", 1000);
  Start();
  for (int i = 0; i < 3; ++i)
    PlaySoundAt(loop, 0, 0, i, 0, 100);
  PlaySoundByName(effect);
  const uint32_t before = GetTickCount();
  StopAmbient(-1, -1);
  EXPECT_EQ(GetTickCount() - before, 300u);
  EXPECT_EQ(PlayingIn(kFirstAmbientStream, kLastAmbientStream), 0);
  EXPECT_TRUE(Stream(8).Playing());
}

TEST_F(SoundPlayerTest, UnloopAmbientAndStream1) {
  const std::string loop = WriteWave("wind.wav", 300);
  Start();
  PlaySoundAt(loop, 0, 0, 0, 0, 100);
  PlaySoundAt(loop, 0, 0, 5, 0, 100);
  UnloopAmbient();
  EXPECT_FALSE(Stream(2).Looped());
  EXPECT_FALSE(Stream(3).Looped());
  Stream(1).SetFileName(loop);
  Stream(1).Play();
  StopStream1();
  EXPECT_FALSE(Stream(1).Playing());
}

TEST_F(SoundPlayerTest, VolumeFormMarkIsCleared) {
  Start();
  game_.EffectVolumeChanged = 1;
  ClearVolumeFormMark();
  EXPECT_EQ(game_.EffectVolumeChanged, 0);
}

}  // namespace
