/*
 * Drives PlayMusic, StopMusic, SuspendMusic and their companions on a null audio device and a
 * stepped clock, then reads the results from the music stream, the player's fields and the fake
 * media player's log. Start brings the sound system up before music is asked for, game_ holds the
 * game state the links report, and Enter changes the scene. Run mixes the sound that moves a
 * position forward, so it comes before checks on a position reached. MusicMode decides which of
 * the two outputs is used.
 */
#include <gtest/gtest.h>

#include "tests/sound/sound_fixture.h"

namespace {

// Three five-second waves and four scenes of types 1, 2, 3 and 0 are shared by the tests. Levels 8
// and 6 give a music volume of -600 and an effect volume of -1200.
class MusicTest : public SoundSystemTest {
 protected:
  void SetUp() override {
    // Must run first: it sets ExeDir, which WriteWave puts in front of the names it returns.
    SoundSystemTest::SetUp();
    town_ = WriteWave("town.wav", 5000);
    field_ = WriteWave("field.wav", 5000);
    battle_ = WriteWave("battle.wav", 5000);
    game_.AddScene(100, 1);
    game_.AddScene(200, 2);
    game_.AddScene(300, 3);
    game_.AddScene(400, 0);
    game_.Levels = {8, 6};
  }

  // The scene change the shell makes, then its music.
  void Enter(uint16_t scene, const std::string& music, bool keepIfSame = false) {
    // The LocalPlayerMusic link reports this number, so it must be in place before PlayMusic is
    // called.
    game_.SceneNumber = scene;
    PlayMusic(music, keepIfSame);
  }

  static sound::Tju_AudioFileStream& Music() { return Stream(kMusicStream); }

  std::string town_, field_, battle_;
};

TEST_F(MusicTest, PlaysLoopedOnStreamZeroWithTheSettingsVolume) {
  Start();
  // Start alone leaves the mode at the media player. The fixture's ApplySoundSettings is what sets
  // stream mode, so the change seen after Enter shows that PlayMusic had the settings applied.
  EXPECT_EQ(MusicMode, MusicThroughMediaPlayer);
  Enter(100, town_);
  EXPECT_EQ(Music().FileName(), town_);
  EXPECT_TRUE(Music().Playing());
  EXPECT_TRUE(Music().Looped());
  EXPECT_EQ(MusicMode, MusicThroughStream);
  EXPECT_EQ(SoundPlayer->MusicVolume, 8 * 300 - 3000);
  EXPECT_EQ(SoundPlayer->EffectVolume, 6 * 300 - 3000);
  EXPECT_EQ(Music().Volume(), -600);
  EXPECT_EQ(LastMusicFile, town_);

  // Music switched off in the settings: the file is set, nothing plays.
  StopMusic();
  game_.Switches[SoundGame::kMusicSwitch] = 2;
  Enter(200, field_);
  EXPECT_EQ(Music().FileName(), field_);
  EXPECT_FALSE(Music().Playing());
  EXPECT_EQ(SoundPlayer->MusicVolume, -10'000);
}

TEST_F(MusicTest, BattleRoundTripResumesTheScenesMusic) {
  Start();
  game_.MusicScenes[2] = 100;  // the world entry
  Enter(100, town_);
  Run(1500);
  const int32_t reached = Music().Position();
  ASSERT_GT(reached, 0);

  game_.OnBattleGround = true;
  game_.BattleRole = 1;
  PlayMusic(battle_, false);
  EXPECT_EQ(game_.MusicScenes[2], 100);
  // Going into battle stores the town's position in the entry of the current scene, while the
  // battle music itself starts at 0.
  EXPECT_EQ(game_.MusicPositions[2], reached);
  EXPECT_EQ(SoundPlayer->MusicStartPos, 0);
  EXPECT_EQ(Music().FileName(), battle_);
  Run(700);

  // The scene number is still 100, so entry 2 matches and its stored position becomes the start
  // position.
  game_.OnBattleGround = false;
  game_.BattleRole = 0;
  PlayMusic(town_, false);
  EXPECT_EQ(SoundPlayer->MusicStartPos, reached);
  EXPECT_EQ(Music().FileName(), town_);
  EXPECT_TRUE(Music().Playing());
  EXPECT_GE(Music().Position(), reached);
}

TEST_F(MusicTest, SceneMemoryAppliesToSceneTypesOneAndTwoOnly) {
  Start();
  struct Case {
    // Scene 999 was never added; the fixture's SceneType link answers 0 for it, the same as for
    // scene 400.
    uint16_t scene;
    bool keeps;  // MusicStartPos left as it was
  } cases[] = {{300, true}, {400, true}, {999, true}, {200, false}, {100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // 4,000 and 555 are markers, set again for each case. A scene of type 1 or 2 replaces them
    // with 0 and its own number, because no entry names that scene yet.
    SoundPlayer->MusicStartPos = 4'000;
    game_.MusicScenes[2] = 555;
    Enter(c.scene, field_);
    EXPECT_EQ(SoundPlayer->MusicStartPos, c.keeps ? 4'000 : 0);
    EXPECT_EQ(game_.MusicScenes[2], c.keeps ? 555 : c.scene);
  }
}

TEST_F(MusicTest, TheLastTwoScenesAreRemembered) {
  Start();
  Enter(100, town_);  // entry 2 := (100, 0); entry 1 := (0, 0)
  Run(1000);
  const int32_t townPos = Music().Position();
  Enter(200, field_);  // entry 2 := (200, town's position); entry 1 := (100, 0)
  EXPECT_EQ(game_.MusicScenes[2], 200);
  // The position saved with a scene is the one the outgoing music had reached, so scene 200 is
  // stored with the town's position.
  EXPECT_EQ(game_.MusicPositions[2], townPos);
  EXPECT_EQ(game_.MusicScenes[1], 100);
  EXPECT_EQ(SoundPlayer->MusicStartPos, 0);

  Run(500);
  Enter(100, town_);  // back to the scene of entry 1: its stored position
  EXPECT_EQ(SoundPlayer->MusicStartPos, 0);
  EXPECT_EQ(game_.MusicScenes[1], 200);
  EXPECT_EQ(game_.MusicPositions[1], townPos);
  // Entry 1 now holds (200, townPos), so this return starts at townPos.
  Enter(200, field_);
  EXPECT_EQ(SoundPlayer->MusicStartPos, townPos);

  // A running mini-game or a battle role starts from 0.
  game_.SportGameType = 3;
  // Scene 100 is in entry 1 again here, so a match alone would supply its stored position; the
  // running mini-game overrules it.
  Enter(100, town_);
  EXPECT_EQ(SoundPlayer->MusicStartPos, 0);
  game_.SportGameType = 0;
  game_.BattleRole = 4;
  Enter(200, field_);
  EXPECT_EQ(SoundPlayer->MusicStartPos, 0);
}

TEST_F(MusicTest, KeepIfSameKeepsThePositionOnlyForTheSameFile) {
  Start();
  Enter(400, town_);
  struct Case {
    std::string file;
    int32_t startPos;
  } cases[] = {{town_, 8'000}, {field_, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SoundPlayer->MusicStartPos = 8'000;
    game_.SceneNumber = 100;  // a remembered scene type: ignored with KeepIfSame
    PlayMusic(c.file, true);
    EXPECT_EQ(SoundPlayer->MusicStartPos, c.startPos);
    EXPECT_EQ(Music().FileName(), c.file);
    // Town is loaded again so that the next case also compares its file with town.wav.
    PlayMusic(town_, true);
  }
}

TEST_F(MusicTest, MusicOffAndMissingFiles) {
  Start();
  Enter(100, town_);
  SoundPlayer->MusicOff = 1;
  StopMusic();
  Enter(200, field_);
  // LastMusicFile is updated even with music off, while the stream keeps its old file. A missing
  // file changes neither, so the name still reads field.wav after the next request.
  EXPECT_EQ(LastMusicFile, field_);
  EXPECT_EQ(Music().FileName(), town_);
  EXPECT_FALSE(Music().Playing());

  SoundPlayer->MusicOff = 0;
  Enter(200, ExeDir + "sound\\none.wav");
  EXPECT_EQ(LastMusicFile, field_);
  EXPECT_EQ(Music().FileName(), town_);
}

TEST_F(MusicTest, ShortMemoryPlaysNoMusic) {
  MemoryMode = ShortMemory;
  Start();
  Enter(100, town_);
  EXPECT_TRUE(LastMusicFile.empty());
  EXPECT_TRUE(Music().FileName().empty());
  MemoryMode = FullMemory;
  Enter(100, town_);
  ASSERT_TRUE(Music().Playing());
  // Music has to be playing before the mode goes back to short memory: StopMusic then leaves the
  // stream alone and it plays on.
  MemoryMode = ShortMemory;
  StopMusic();
  EXPECT_TRUE(Music().Playing());
}

TEST_F(MusicTest, OutsideTheWorldMusicIsMutedNotStopped) {
  Start();
  Enter(100, town_);
  // Another value than -600 is set on purpose, so that RestoreMusicVolume has to put the settings
  // volume back.
  Music().SetVolume(-50);
  RestoreMusicVolume();
  EXPECT_EQ(Music().Volume(), -600);
  game_.InWorld = 0;
  RestoreMusicVolume();
  EXPECT_EQ(Music().Volume(), -10'000);
  EXPECT_TRUE(Music().Playing());
}

TEST_F(MusicTest, SuspendAndResumeOnTheStream) {
  Start();
  Enter(100, town_);
  Run(1000);
  const uint32_t before = GetTickCount();
  SoundPlayer->SuspendMusic();
  // SuspendMusic waits, and the stepped clock turns that wait into an exact 100 ticks.
  EXPECT_EQ(GetTickCount() - before, 100u);
  EXPECT_FALSE(Music().Playing());
  const int32_t saved = SoundPlayer->SavedMusicPos;
  EXPECT_GT(saved, 0);
  EXPECT_EQ(SoundPlayer->SavedMusicFile, town_);

  // Moving the stream to 0 first makes sure that the position found afterwards comes from
  // SavedMusicPos.
  Music().SetPosition(0);
  ResumeMusic();
  EXPECT_TRUE(Music().Playing());
  EXPECT_GE(Music().Position(), saved);
  // The whole sequence sends the media player one stop and no play, so resuming in stream mode
  // leaves it alone.
  EXPECT_EQ(media_.Log, std::vector<std::string>{"stop"});
}

TEST_F(MusicTest, MediaModeMapsTheLoginMusic) {
  dir_.Write("Sound/BGM0003.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::Bytes(400)));
  dir_.Write("Sound/BGM0014.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::Bytes(400)));
  Start();
  const std::string bgm3 = ExeDir + "Sound\\BGM0003.wav";
  const std::string bgm14 = ExeDir + "Sound\\BGM0014.wav";
  // The mapping is exact about letter case: the path with "Sound" becomes BGM0014.wav in media
  // mode, while the same path with a small s comes back unchanged.
  struct Case {
    uint8_t mode;
    std::string name;
    std::string mapped;
  } cases[] = {
      {MusicThroughMediaPlayer, bgm3, bgm14},
      {MusicThroughStream, bgm3, bgm3},
      {MusicThroughMediaPlayer, ExeDir + "sound\\BGM0003.wav", ExeDir + "sound\\BGM0003.wav"},
      {MusicThroughMediaPlayer, town_, town_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicMode = c.mode;
    EXPECT_EQ(MapMusicName(c.name), c.mapped);
  }
  game_.HasSceneMap = false;
  EXPECT_EQ(MapMusicName(bgm3), "");
  // Needed again below: without a scene map the name would map to an empty string and there would
  // be no file to resume.
  game_.HasSceneMap = true;

  // Resuming in media mode opens the mapped file at the saved position.
  MusicMode = MusicThroughMediaPlayer;
  LastMusicFile = bgm3;
  SoundPlayer->SavedMusicFile = bgm14;
  SoundPlayer->SavedMusicPos = 1'200;
  ResumeMusic();
  EXPECT_EQ(media_.FileName(), bgm14);
  EXPECT_EQ(media_.Log, (std::vector<std::string>{"open " + bgm14, "seek 1200", "play"}));

  // Suspending remembers the media player's file and position.
  media_.SetPlayedPosition(2'500);
  SoundPlayer->SuspendMusic();
  EXPECT_EQ(SoundPlayer->SavedMusicPos, 2'500);
  EXPECT_EQ(SoundPlayer->SavedMusicFile, bgm14);
  EXPECT_FALSE(media_.Playing());
}

TEST_F(MusicTest, MediaPlayerLoopsAndFollowsTheLoginSwitch) {
  dir_.Write("Sound/login.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::Bytes(400)));
  Start();
  media_.SetFileName(ExeDir + "Sound\\login.wav");
  ASSERT_TRUE(media_.Open());
  media_.SetLength(3'000);
  media_.SetFrom(0);
  media_.Play();
  // The setup calls are wiped from the log so that the checks below see just what the functions
  // under test send.
  media_.Log.clear();

  LoopMediaMusic();  // not at the end yet
  EXPECT_TRUE(media_.Log.empty());
  // The position now equals the length of 3,000, which counts as the end and makes the player
  // start over.
  media_.SetPlayedPosition(3'000);
  RestoreMusicVolume();  // media mode: loops, and in the world keeps playing
  EXPECT_EQ(media_.Log, (std::vector<std::string>{"seek 0", "play"}));
  EXPECT_TRUE(media_.Playing());

  game_.MusicSwitch = 0;
  UpdateLoginMusic();
  EXPECT_FALSE(media_.Playing());
  game_.MusicSwitch = 1;
  // A disabled player has to be enabled again as well as started.
  media_.SetEnabled(false);
  UpdateLoginMusic();
  EXPECT_TRUE(media_.Enabled());
  EXPECT_TRUE(media_.Playing());

  // In media mode leaving the world stops the player, where stream mode lowers the volume to
  // -10,000 and plays on.
  game_.InWorld = 0;
  RestoreMusicVolume();
  EXPECT_FALSE(media_.Playing());

  // Stream mode leaves the media player alone.
  MusicMode = MusicThroughStream;
  media_.Log.clear();
  UpdateLoginMusic();
  EXPECT_TRUE(media_.Log.empty());
}

}  // namespace
