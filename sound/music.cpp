/*
 * Runs the background music on one of two outputs, the wave stream in slot kMusicStream or the
 * media player, with MusicMode deciding which one most operations touch. PlayMusic records
 * LastMusicFile, settles MusicStartPos from the player's scene memory, then opens, positions and
 * starts the stream. SuspendMusic saves a file name and position that ResumeMusic uses when it
 * plays LastMusicFile again. Game state arrives through MusicLinks and SoundLinks, with a neutral
 * answer given for each question.
 */
#include "sound/music.h"

#include <exception>

#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/media_player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"

uint8_t MusicMode = MusicThroughMediaPlayer;
std::string LastMusicFile;
platform::MediaPlayer* MusicMediaPlayer = nullptr;

// The function-local static is built on the first call, so links can be set from another file's
// static initialiser.
TMusicLinks& MusicLinks() {
  static TMusicLinks links;
  return links;
}

namespace {

using sound::Tju_AudioFileStream;

bool ShortMemoryMode() {
  return MemoryMode == ShortMemory;
}

// Dereferences SoundPlayer unchecked, so callers must test the player first. The result can still
// be null when the slot is empty.
Tju_AudioFileStream* MusicStream() {
  return SoundPlayer->Streams[kMusicStream].get();
}

platform::MediaPlayer* Media() {
  return MusicMediaPlayer;
}

bool HasFile(const Tju_AudioFileStream* s) {
  return s && s->WaveFile() != nullptr;
}

int32_t MusicPosition() {
  const Tju_AudioFileStream* s = MusicStream();
  return s ? s->Position() : 0;
}

bool SettingsMusicOn() {
  return links::Ask(SoundLinks().SettingsMusicOn, false);
}

bool OptionsMusicOn() {
  return links::Ask(SoundLinks().OptionsMusicOn, false);
}

bool InWorld() {
  return links::Ask(MusicLinks().InWorld, false);
}

bool OnBattleGround() {
  return links::Ask(MusicLinks().OnBattleGround, false);
}

std::optional<TMusicMemory> LocalPlayerMusic() {
  return links::Ask(MusicLinks().LocalPlayerMusic, std::optional<TMusicMemory>());
}

// Where the music of the scene being entered starts, from the scene music
// memory of the last two scenes.
void ChooseScenePosition(const TMusicMemory& player) {
  const uint16_t scene = player.Scene;
  const uint8_t type = links::Ask(MusicLinks().SceneType, uint8_t(0), scene);
  // Scenes of other types leave both the memory and MusicStartPos untouched.
  if (type != 1 && type != 2) return;
  if (scene == player.Scenes[2]) {
    SoundPlayer->MusicStartPos = player.Positions[2];
    return;
  }
  // Entry 2 is copied before it is overwritten, because it moves to entry 1 at the end. With entry
  // 1 = scene 5 at 300 and entry 2 = scene 8 at 700, entering scene 5 starts at 300 and leaves
  // scene 8 at 700 in entry 1. The spans refer to the player's own arrays, so these writes last
  // although player is const.
  const uint16_t keptScene = player.Scenes[2];
  const int32_t keptPos = player.Positions[2];
  player.Scenes[2] = scene;
  player.Positions[2] = MusicPosition();
  SoundPlayer->MusicStartPos = scene == player.Scenes[1] ? player.Positions[1] : 0;
  // A running sport game or a non-zero BattleRole overrides the remembered start, but the scene
  // memory still shifts below.
  if (links::Ask(MusicLinks().SportRunning, false)) SoundPlayer->MusicStartPos = 0;
  if (player.BattleRole != 0) SoundPlayer->MusicStartPos = 0;
  player.Scenes[1] = keptScene;
  player.Positions[1] = keptPos;
}

}  // namespace

std::string MapMusicName(std::string_view fileName) {
  if (SoundReady != 1 || !links::Ask(MusicLinks().HasSceneMap, false)) return {};
  // The comparison is exact, including case and the ExeDir prefix.
  if (MusicMode == MusicThroughMediaPlayer && fileName == ExeDir + "Sound\\BGM0003.wav")
    return ExeDir + "Sound\\BGM0014.wav";
  return std::string(fileName);
}

void PlayMusic(std::string_view fileName, bool KeepIfSame) {
  if (ShortMemoryMode() || !SoundPlayerReady()) return;
  try {
    Tsound& p = *SoundPlayer;
    // Stores the position under the current scene in entry 2, where ChooseScenePosition finds it
    // when that scene is entered again. This comes before the file test, so it happens even if the
    // requested file is missing.
    if (OnBattleGround()) {
      if (const std::optional<TMusicMemory> player = LocalPlayerMusic()) {
        player->Scenes[2] = player->Scene;
        player->Positions[2] = MusicPosition();
        p.MusicStartPos = 0;
      }
    }
    if (!platform::FileExists(fileName)) return;
    // Recorded before the MusicOff test, so ResumeMusic knows the latest file even when the music
    // was switched off at the time.
    LastMusicFile = std::string(fileName);
    if (p.MusicOff == 1) return;

    Tju_AudioFileStream* s = MusicStream();
    if (KeepIfSame) {
      const std::string m = MapMusicName(fileName);
      // Only a different file resets the start; for the file already on the stream MusicStartPos
      // keeps its earlier value.
      if (platform::FileExists(m) && (!s || s->FileName() != m)) p.MusicStartPos = 0;
    }
    // Has to run before SetFileName below, because ChooseScenePosition reads the stream's position
    // while it still belongs to the old music.
    if (!OnBattleGround() && !KeepIfSame)
      if (const std::optional<TMusicMemory> player = LocalPlayerMusic())
        ChooseScenePosition(*player);

    const std::string m = MapMusicName(fileName);
    if (s && platform::FileExists(m)) {
      try {
        s->SetFileName(m);  // reopens only for another name
      } catch (const std::exception& e) {
        // The music does not play; the settings below still apply.
        platform::ReportBadFile(m, e.what());
      } catch (...) {
        platform::ReportBadFile(m, "cannot be played");
      }
    }
    links::Call(SoundLinks().ApplySoundSettings);
    if (!s) return;
    s->SetVolume(p.MusicVolume);
    s->SetPosition(p.MusicStartPos);
    // A stream that is already playing is not started again; the SetPosition above has moved it.
    if (OptionsMusicOn() && HasFile(s) && !s->Playing() && SettingsMusicOn()) s->Play();
    if (SettingsMusicOn()) SetMusicLooped(true);
  } catch (...) {
  }
}

void StopMusic() {
  if (ShortMemoryMode() || !SoundPlayerReady()) return;
  try {
    Tju_AudioFileStream* s = MusicStream();
    // Both outputs are stopped whatever MusicMode says, so music started before a mode change ends
    // too.
    if (HasFile(s) && s->Playing()) s->Stop();
    if (platform::MediaPlayer* media = Media()) media->Stop();
  } catch (...) {
  }
}

void SetMusicLooped(bool looped) {
  if (ShortMemoryMode() || !SoundPlayerReady() || MusicMode != MusicThroughStream) return;
  if (Tju_AudioFileStream* s = MusicStream()) s->SetLooped(looped);
}

void Tsound::SuspendMusic() {
  if (SoundReady != 1) return;
  try {
    if (MusicMode == MusicThroughStream) {
      Tju_AudioFileStream* s = Streams[kMusicStream].get();
      if (!HasFile(s) || !s->Playing()) return;
      // Position and name are taken before the stop and belong together, as ResumeMusic uses the
      // position only if the name matches. When nothing plays, the early return keeps the pair
      // from an earlier suspend.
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
  if (!SoundPlayerReady()) return;
  try {
    Tsound& p = *SoundPlayer;
    Tju_AudioFileStream* s = MusicStream();
    platform::MediaPlayer* media = Media();
    const std::string m = MapMusicName(LastMusicFile);
    if (MusicMode == MusicThroughStream) {
      // The inner try keeps a failing media player from preventing the stream's restart.
      try {
        if (media) media->Stop();
      } catch (...) {
      }
      if (!s) return;
      if (platform::FileExists(m)) s->SetFileName(m);
      // The saved position applies only to the file it was taken from, so this compares names
      // after the new one is set.
      if (s->FileName() == p.SavedMusicFile) s->SetPosition(p.SavedMusicPos);
      s->Play();
    } else if (MusicMode == MusicThroughMediaPlayer) {
      Sleep(100);
      if (HasFile(s) && s->Playing()) s->Stop();
      if (!media) return;
      media->SetFileName(m);
      // The player already has the new name here, but a missing file is neither opened nor played.
      if (!platform::FileExists(m)) return;
      media->Open();
      if (media->FileName() == p.SavedMusicFile) media->Seek(p.SavedMusicPos);
      media->Play();
    }
  } catch (...) {
  }
}

void RestoreMusicVolume() {
  if (!SoundPlayerReady()) return;
  try {
    if (MusicMode == MusicThroughStream) {
      Tju_AudioFileStream* s = MusicStream();
      if (!HasFile(s) || !s->Playing()) return;
      s->SetVolume(SoundPlayer->MusicVolume);
      // Outside the world the music keeps running, silent.
      if (!InWorld()) s->SetVolume(-10'000);
    } else if (MusicMode == MusicThroughMediaPlayer) {
      // Runs before the InWorld test so that a restart it makes outside the world is stopped again
      // right after.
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
    // This is a poll: one call restarts the music only if the position equals the length at that
    // moment.
    if (!media || !media->Enabled() || media->Position() != media->Length()) return;
    // The rewind happens even with the music option off; only playing depends on it.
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
  // Tests just the pointer, not SoundPlayerReady, and gives 0 without a player or a stream.
  return SoundPlayer ? MusicPosition() : 0;
}

void SetMusicStreamPosition(int32_t position) {
  if (!SoundPlayer) return;
  // Without an open file the position is dropped, not kept for later.
  if (Tju_AudioFileStream* s = MusicStream(); HasFile(s)) s->SetPosition(position);
}
