/*
 * Applies the sound settings on a null audio device and reads the resulting volumes back from the
 * global sound player. The device must be set before the player is created, and the player is
 * freed before the device is cleared.
 */
#include <gtest/gtest.h>

#include "hud/system_form.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "sound/music.h"
#include "sound/sound_player.h"

// The settings window hands its levels to the sound player: level x 300 -
// 3000, or silence when the switch is off.
TEST(SystemFormSound, LevelsAndSwitchesBecomeTheVolumes) {
  platform::NullAudioDevice device;
  SoundDevice = &device;
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  const uint8_t musicMode = MusicMode;
  TFq_SystemForm form;
  const struct {
    uint8_t music, effects;  // switch states: 1 on, 2 off
    uint8_t musicLevel, effectLevel;
    int32_t musicVolume, effectVolume;
  } cases[] = {
      {1, 1, 8, 6, -600, -1200},
      {1, 1, 10, 0, 0, -3000},
      {2, 1, 8, 6, -10'000, -1200},
      {1, 2, 8, 6, -600, -10'000},
  };
  for (const auto& c : cases) {
    form.Switches[TFq_SystemForm::kMusicSwitch] = c.music;
    form.Switches[TFq_SystemForm::kEffectSwitch] = c.effects;
    form.Levels = {c.musicLevel, c.effectLevel};
    // Set to the other mode before each case, so the check below proves that applying the settings
    // changed it.
    MusicMode = MusicThroughMediaPlayer;
    form.ApplySoundSettings();
    EXPECT_EQ(SoundPlayer->MusicVolume, c.musicVolume);
    EXPECT_EQ(SoundPlayer->EffectVolume, c.effectVolume);
    EXPECT_EQ(MusicMode, MusicThroughStream);
  }
  MusicMode = musicMode;
  FreeSoundPlayer();
  SoundReady = 0;
  SoundDevice = nullptr;
}
