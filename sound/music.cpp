#include "sound/music.h"

#include "battle/battle_ground.h"
#include "data/scene_table.h"
#include "hud/option_form.h"
#include "hud/system_form.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "world/map.h"

uint8_t MusicMode = MusicThroughMediaPlayer;
std::string LastMusicFile;

namespace {

using sound::Tju_AudioFileStream;

bool Ready() {
  return SoundReady == 1 && SoundPlayer;
}

bool ShortMemoryMode() {
  return MemoryMode == ShortMemory;
}

Tju_AudioFileStream* MusicStream() {
  return SoundPlayer->Streams[kMusicStream].get();
}

platform::MediaPlayer* Media() {
  return Form1 ? Form1->MediaPlayer2 : nullptr;
}

bool HasFile(const Tju_AudioFileStream* s) {
  return s && s->WaveFile() != nullptr;
}

int32_t MusicPosition() {
  const Tju_AudioFileStream* s = MusicStream();
  return s ? s->Position() : 0;
}

bool SettingsMusicOn() {
  return SystemForm && SystemForm->MusicOn();
}

bool OptionsMusicOn() {
  return Wk_OptionForm && Wk_OptionForm->MusicOn();
}

bool InWorld() {
  return FCtrl && FCtrl->InWorld != 0;
}

// Where the music of the scene being entered starts, from the scene music
// memory of the last two scenes.
void ChooseScenePosition(TPlayer& player) {
  const uint16_t scene = player.SceneNumber;
  const uint8_t type = SceneTable ? SceneTable->GetSceneType(scene) : 0;
  if (type != 1 && type != 2) return;
  if (scene == player.MusicScenes[2]) {
    SoundPlayer->MusicStartPos = player.MusicPositions[2];
    return;
  }
  const uint16_t keptScene = player.MusicScenes[2];
  const int32_t keptPos = player.MusicPositions[2];
  player.MusicScenes[2] = scene;
  player.MusicPositions[2] = MusicPosition();
  SoundPlayer->MusicStartPos = scene == player.MusicScenes[1] ? player.MusicPositions[1] : 0;
  if (SportManage && SportManage->GameType != 0) SoundPlayer->MusicStartPos = 0;
  if (player.BattleRole != 0) SoundPlayer->MusicStartPos = 0;
  player.MusicScenes[1] = keptScene;
  player.MusicPositions[1] = keptPos;
}

}  // namespace

std::string MapMusicName(std::string_view fileName) {
  if (SoundReady != 1 || !SceneMap) return {};
  if (MusicMode == MusicThroughMediaPlayer && fileName == ExeDir + "Sound\\BGM0003.wav")
    return ExeDir + "Sound\\BGM0014.wav";
  return std::string(fileName);
}

void PlayMusic(std::string_view fileName, bool KeepIfSame) {
  if (ShortMemoryMode() || !Ready()) return;
  try {
    Tsound& p = *SoundPlayer;
    if (BattleGround && LocalPlayer) {
      LocalPlayer->MusicScenes[2] = LocalPlayer->SceneNumber;
      LocalPlayer->MusicPositions[2] = MusicPosition();
      p.MusicStartPos = 0;
    }
    if (!platform::FileExists(fileName)) return;
    LastMusicFile = std::string(fileName);
    if (p.MusicOff == 1) return;

    Tju_AudioFileStream* s = MusicStream();
    if (KeepIfSame) {
      const std::string m = MapMusicName(fileName);
      if (platform::FileExists(m) && (!s || s->FileName() != m)) p.MusicStartPos = 0;
    }
    if (!BattleGround && !KeepIfSame && LocalPlayer) ChooseScenePosition(*LocalPlayer);

    const std::string m = MapMusicName(fileName);
    if (s && platform::FileExists(m)) {
      try {
        s->SetFileName(m);  // reopens only for another name
      } catch (...) {
        // The music does not play; the settings below still apply.
      }
    }
    if (SystemForm) SystemForm->ApplySoundSettings();
    if (!s) return;
    s->SetVolume(p.MusicVolume);
    s->SetPosition(p.MusicStartPos);
    if (OptionsMusicOn() && HasFile(s) && !s->Playing() && SettingsMusicOn()) s->Play();
    if (SettingsMusicOn()) SetMusicLooped(true);
  } catch (...) {
  }
}

void StopMusic() {
  if (ShortMemoryMode() || !Ready()) return;
  try {
    Tju_AudioFileStream* s = MusicStream();
    if (HasFile(s) && s->Playing()) s->Stop();
    if (platform::MediaPlayer* media = Media()) media->Stop();
  } catch (...) {
  }
}

void SetMusicLooped(bool looped) {
  if (ShortMemoryMode() || !Ready() || MusicMode != MusicThroughStream) return;
  if (Tju_AudioFileStream* s = MusicStream()) s->SetLooped(looped);
}

void Tsound::SuspendMusic() {
  if (SoundReady != 1) return;
  try {
    if (MusicMode == MusicThroughStream) {
      Tju_AudioFileStream* s = Streams[kMusicStream].get();
      if (!HasFile(s) || !s->Playing()) return;
      SavedMusicPos = s->Position();
      SavedMusicFile = s->FileName();
      Sleep(100);
      s->Stop();
    } else if (MusicMode == MusicThroughMediaPlayer) {
      platform::MediaPlayer* media = Media();
      if (!media) return;
      SavedMusicPos = media->Position();
      SavedMusicFile = media->FileName();
      media->Stop();
    }
  } catch (...) {
  }
}

void ResumeMusic() {
  if (!Ready()) return;
  try {
    Tsound& p = *SoundPlayer;
    Tju_AudioFileStream* s = MusicStream();
    platform::MediaPlayer* media = Media();
    const std::string m = MapMusicName(LastMusicFile);
    if (MusicMode == MusicThroughStream) {
      try {
        if (media) media->Stop();
      } catch (...) {
      }
      if (!s) return;
      if (platform::FileExists(m)) s->SetFileName(m);
      if (s->FileName() == p.SavedMusicFile) s->SetPosition(p.SavedMusicPos);
      s->Play();
    } else if (MusicMode == MusicThroughMediaPlayer) {
      Sleep(100);
      if (HasFile(s) && s->Playing()) s->Stop();
      if (!media) return;
      media->SetFileName(m);
      if (!platform::FileExists(m)) return;
      media->Open();
      if (media->FileName() == p.SavedMusicFile) media->Seek(p.SavedMusicPos);
      media->Play();
    }
  } catch (...) {
  }
}

void RestoreMusicVolume() {
  if (!Ready()) return;
  try {
    if (MusicMode == MusicThroughStream) {
      Tju_AudioFileStream* s = MusicStream();
      if (!HasFile(s) || !s->Playing()) return;
      s->SetVolume(SoundPlayer->MusicVolume);
      // Outside the world the music keeps running, silent.
      if (!InWorld()) s->SetVolume(-10'000);
    } else if (MusicMode == MusicThroughMediaPlayer) {
      LoopMediaMusic();
      if (!InWorld())
        if (platform::MediaPlayer* media = Media()) media->Stop();
    }
  } catch (...) {
  }
}

void LoopMediaMusic() {
  if (SoundReady != 1) return;
  try {
    platform::MediaPlayer* media = Media();
    if (!media || !media->Enabled() || media->Position() != media->Length()) return;
    media->Seek(media->From());
    if (OptionsMusicOn() && platform::FileExists(media->FileName())) media->Play();
  } catch (...) {
  }
}

void UpdateLoginMusic() {
  if (SoundReady != 1 || MusicMode == MusicThroughStream) return;
  try {
    platform::MediaPlayer* media = Media();
    if (!media) return;
    if (OptionsMusicOn()) {
      if (!media->Enabled()) media->SetEnabled(true);
      if (platform::FileExists(media->FileName())) media->Play();
    } else {
      media->Stop();
    }
  } catch (...) {
  }
}

int32_t MusicStreamPosition() {
  return SoundPlayer ? MusicPosition() : 0;
}

void SetMusicStreamPosition(int32_t position) {
  if (!SoundPlayer) return;
  if (Tju_AudioFileStream* s = MusicStream(); HasFile(s)) s->SetPosition(position);
}
