// The music and sound-effect volume window: levels and volumes at their
// ends, the off switches with their click, the music the switch starts,
// the file written, and a window without a sound device.
#include "battle/ui/sound_vol_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sound_writers.h"
#include "gui/input/input_device.h"
#include "platform/audio.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace sound_vol_form_cases {

// Written with a backslash, the form Clicks() looks up under ExeDir, while SetUp() creates the
// same file with a forward slash.
constexpr const char* kVolumeClick = "sound\\wav0151.wav";
// The literal is split before the 2 because a hex escape takes every hex digit that follows:
// joined, \xAB2 would be read as one escape too large for a char.
const std::string kVolumeBattleMusic =
    "Sound\\\xBE\xD4\xB0\xAB"
    "2.wav";

class SoundVolumeTest : public PicDbTest {
 protected:
  // The levels start at 3, not 10, so the 10 that the tests expect after Make() can only have come
  // from the new window.
  void SetUp() override {
    PicDbTest::SetUp();
    MusicLevel = EffectsLevel = 3;  // a previous window's levels
    player_.Id = 77;
    LocalPlayer = &player_;
    SoundDevice = &audio_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    SoundLinks().SettingsMusicOn = [] { return true; };
    SoundLinks().OptionsMusicOn = [] { return true; };
    WriteWave("sound/wav0151.wav");
  }
  // The order matters: the form goes first, while the player and the device still exist, and the
  // device pointer is cleared only after the player is freed. The globals must not outlive audio_
  // and player_, which die with the fixture.
  void TearDown() override {
    form_.reset();
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    MusicMode = MusicThroughMediaPlayer;
    LastMusicFile.clear();
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  void WriteWave(const std::string& relative) {
    const auto samples = fixtures::SineSamples(441, 1, 300, 22'050, 8000);
    Write(relative, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  }
  // Kept out of SetUp() so that a test can run without a sound player. -700 is no multiple of 200,
  // so no level yields it, and a volume of 0 after Make() proves that the window wrote it.
  void StartSound() {
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
    SoundPlayer->MusicVolume = SoundPlayer->EffectVolume = -700;
  }
  // Call it after StartSound() when volumes matter, since the window sets them as it is made.
  // form_ owns the window; the global is a plain pointer to it.
  void Make() {
    form_ = std::make_unique<TCw_sound_vol_Form>();
    Cw_sound_vol_Form = form_.get();
  }
  uint32_t Clicks() const {
    return SoundPlayer ? SoundPlayer->EffectStarts(ExeDir + kVolumeClick) : 0;
  }
  std::string FileText() {
    std::vector<uint8_t> bytes;
    platform::ForgetDirectoryCache();
    if (!platform::ReadWholeFile("volsave.dat", bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }

  platform::NullAudioDevice audio_;
  TPlayer player_;
  std::unique_ptr<TCw_sound_vol_Form> form_;
};

TEST(SoundVolumeLevels, LevelsGiveVolumesInStepsOf200AndSilenceAtZero) {
  // A level gives (level - 10) * 200, so 9 gives -200 and 1 gives -1800. Level 0 breaks the rule
  // with -4000 instead of -2000, and levels outside 0 to 10 take the value of the nearer end.
  const struct {
    int32_t level, volume;
  } cases[] = {{10, 0}, {9, -200}, {1, -1800}, {0, -4000}, {11, 0}, {-1, -4000}};
  for (const auto& c : cases)
    EXPECT_EQ(VolumeOfLevel(c.level), c.volume) << "level " << c.level;
}

TEST(SoundVolumeLevels, TheMusicSwitchStartsTheBattleOrTheSceneMusic) {
  // In a battle the kind is ignored. Kinds 2 and 3 share one file, and 5 has none, which comes
  // back as an empty name.
  const struct {
    bool battle;
    uint8_t kind;
    std::string file;
  } cases[] = {
      {true, 3, kVolumeBattleMusic},
      {false, 0, "Sound\\\xAB\x5F\xC0\x49.wav"},
      {false, 1, "Sound\\\xAB\xB0\xA4\xBA.wav"},
      {false, 2, "Sound\\\xA4\x73\xAC\x7D.wav"},
      {false, 3, "Sound\\\xA4\x73\xAC\x7D.wav"},
      {false, 4, "Sound\\\xA4\xF9\xC0\x59.wav"},
      {false, 5, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SwitchedOnMusicFile(c.battle, c.kind), c.file)
        << "battle " << c.battle << ", kind " << int(c.kind);
}

TEST_F(SoundVolumeTest, StepsStopAtBothEndsAndEachIsWrittenAndClicked) {
  StartSound();
  Make();
  EXPECT_EQ(MusicLevel, 10);
  EXPECT_EQ(EffectsLevel, 10);
  EXPECT_EQ(SoundPlayer->MusicVolume, 0) << "a new window sets full volume";
  EXPECT_EQ(SoundPlayer->EffectVolume, 0);

  form_->MusicUp();
  EXPECT_EQ(MusicLevel, 10);
  EXPECT_EQ(SoundPlayer->MusicVolume, 0);
  // The lines are the player's Id, the music level and the effects level, each closed by CR LF.
  // The file is written although the level did not move.
  EXPECT_EQ(FileText(), "77\r\n10\r\n10\r\n");
  EXPECT_EQ(Clicks(), 1u) << "a step at the end still clicks";
  for (int i = 0; i < 9; ++i)
    form_->MusicDown();
  EXPECT_EQ(MusicLevel, 1);
  EXPECT_EQ(SoundPlayer->MusicVolume, -1800);
  form_->MusicDown();
  EXPECT_EQ(MusicLevel, 0);
  EXPECT_EQ(SoundPlayer->MusicVolume, -4000) << "not -2000";
  form_->MusicDown();
  EXPECT_EQ(MusicLevel, 0);
  form_->MusicUp();
  EXPECT_EQ(MusicLevel, 1);
  EXPECT_EQ(SoundPlayer->MusicVolume, -1800);

  // Two steps down from 10 give 8 and -400, one up gives 9 and -200. The file then pairs this 9
  // with the music level 1 left from above.
  form_->EffectsDown();
  form_->EffectsDown();
  EXPECT_EQ(EffectsLevel, 8);
  EXPECT_EQ(SoundPlayer->EffectVolume, -400);
  form_->EffectsUp();
  EXPECT_EQ(SoundPlayer->EffectVolume, -200);
  EXPECT_EQ(FileText(), "77\r\n1\r\n9\r\n");
}

TEST_F(SoundVolumeTest, EffectsOffPlaysNoClickAndOnPlaysOne) {
  StartSound();
  Make();
  // The switch takes effect before the click is due: switching off is already silent, and
  // switching on is already audible.
  form_->ToggleEffects();
  EXPECT_EQ(SoundPlayer->EffectsOff, 1);
  EXPECT_EQ(Clicks(), 0u);
  form_->ToggleEffects();
  EXPECT_EQ(SoundPlayer->EffectsOff, 0);
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(SoundVolumeTest, MusicOnInABattleStartsTheBattleMusicWhateverTheScene) {
  Write(
      "Sound/\xBE\xD4\xB0\xAB"
      "2.wav",
      fixtures::MakePcmWav(22'050, 1, 16, {0, 0, 0, 0}));
  StartSound();
  MusicMode = MusicThroughStream;
  Make();
  // A BattleRole of 2 counts as being in a battle. SceneKind 1 has a music file of its own, so the
  // battle file below shows which of the two decides.
  player_.BattleRole = 2;
  player_.SceneKind = 1;
  // Switching off starts no file, so LastMusicFile stays empty until the second call. Both calls
  // click, because the effects stay on.
  form_->ToggleMusic();
  EXPECT_EQ(SoundPlayer->MusicOff, 1);
  EXPECT_EQ(LastMusicFile, "");
  form_->ToggleMusic();
  EXPECT_EQ(SoundPlayer->MusicOff, 0);
  EXPECT_EQ(LastMusicFile, ExeDir + kVolumeBattleMusic);
  EXPECT_EQ(Clicks(), 2u);
}

TEST_F(SoundVolumeTest, WithoutSoundOnlyTurnOffWorks) {
  Make();
  form_->Show();
  form_->MusicDown();
  form_->EffectsDown();
  form_->ToggleMusic();
  form_->ToggleEffects();
  EXPECT_EQ(MusicLevel, 10);
  EXPECT_EQ(EffectsLevel, 10);
  EXPECT_EQ(FileText(), "<none>");
  form_->TurnOffClick();
  EXPECT_FALSE(form_->Visible);
}

TEST_F(SoundVolumeTest, AFailedWriteKeepsTheLevelAndSkipsTheClick) {
  StartSound();
  Make();
  // Creating a file below volsave.dat turns that name into a folder, so the window cannot write
  // its file. Level and volume are set before the write, the click comes only after a successful
  // one.
  dir_.Write("volsave.dat/x", std::string("a folder in the way"));
  platform::ForgetDirectoryCache();
  form_->EffectsDown();
  EXPECT_EQ(EffectsLevel, 9);
  EXPECT_EQ(SoundPlayer->EffectVolume, -200);
  EXPECT_EQ(Clicks(), 0u);
}

TEST_F(SoundVolumeTest, TheWindowWithItsLevels) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  StartSound();
  Make();
  form_->MusicDown();
  form_->MusicDown();
  form_->EffectsDown();
  form_->Show();
  // The buffer is blanked so that the crop holds nothing but what PaintTree() draws, with music at
  // 8 and effects at 9.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  TFq_HInputDevice device;
  device.InputMouseMove(0, 799, 599);
  form_->PaintTree(device);
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < TCw_sound_vol_Form::kHeight; ++y)
    for (int32_t x = 0; x < TCw_sound_vol_Form::kWidth; ++x)
      crop.push_back(Fb(form_->Left + x, form_->Top + y));
  // The crop is already a copy, so the font can go before the comparison. The glyph caches are
  // static and would otherwise carry this font's glyphs into later tests.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/sound_volume.png", crop,
                                  TCw_sound_vol_Form::kWidth, TCw_sound_vol_Form::kHeight),
            "");
}

}  // namespace sound_vol_form_cases
