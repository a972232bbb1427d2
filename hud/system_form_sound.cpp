/*
 * Turns the window's sound switches and levels into volumes for the sound player and, during
 * battle, for the open music stream.
 */
#include "actors/base_player.h"
#include "hud/system_form.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"

namespace {

// Level 10 gives 0, level 5 gives -1500 and level 0 gives -3000; switched off gives -10000
// whatever the level.
int32_t VolumeOf(bool on, uint8_t level) {
  return on ? int32_t(level) * 300 - 3000 : -10'000;
}

}  // namespace

void TFq_SystemForm::ApplySoundSettings() {
  if (SoundReady != 1 || !SoundPlayer) return;
  MusicMode = MusicThroughStream;
  SoundPlayer->MusicVolume = VolumeOf(MusicOn(), Levels[0]);
  SoundPlayer->EffectVolume = VolumeOf(EffectsOn(), Levels[1]);
  if (MemoryMode == ShortMemory) return;
  if (!LocalPlayer || LocalPlayerBase()->BattleState == 0) return;
  auto& music = SoundPlayer->Streams[kMusicStream];
  if (music && music->GetWaveStream()) music->SetVolume(SoundPlayer->MusicVolume);
}
