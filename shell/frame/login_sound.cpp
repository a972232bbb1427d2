// The login music, the application's volume levels, the map's ambient sound
// in the world, the web-shop button's hit area and Alt+character.
#include <cstdio>
#include <string>

#include "actors/base_player.h"
#include "actors/scene_grid.h"
#include "hud/system_form.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/helpers.h"
#include "world/map.h"

namespace {

constexpr const char* kLoginMusicFile = "Sound\\BGM0013.wav";
constexpr const char* kSecondTrackFile = "Sound\\BGM0011.wav";
// The wave-out levels $CCCC and $FFFF of 16 bits, as mixer factors.
constexpr float kReducedVolume = float(0xCCCC) / float(0xFFFF);
constexpr float kFullVolume = 1.0f;
constexpr uint32_t kAmbientPeriodMs = 500;
constexpr uint32_t kAmbientPauseMs = 50;

// Only the value 1 counts as ready; any other value makes the login music methods return early.
bool LoginSoundReady() {
  return SoundReady == 1;
}

// Opens and plays (or, for the second track, opens and stops) a file on a
// player; a failure leaves the player disabled.
void OpenOnPlayer(platform::MediaPlayer& player, const std::string& file, bool play) {
  // Enabled doubles as the result: it is set before opening, and any exception, including the one
  // thrown for a failed Open, clears it again. Callers therefore test Enabled() afterwards instead
  // of catching errors.
  try {
    player.SetEnabled(true);
    player.SetFileName(file);
    if (!player.Open()) throw std::runtime_error("cannot open " + file);
    if (play) {
      player.Play();
    } else {
      player.Stop();
    }
  } catch (...) {
    player.SetEnabled(false);
  }
}

// The number is padded to four digits, so 7 gives "wav0007.wav". A uint8_t never needs more, so
// the name always fits the 16-byte buffer.
std::string AmbientSoundFile(uint8_t sound) {
  char name[16];
  std::snprintf(name, sizeof name, "wav%04u.wav", unsigned(sound));
  return ExeDir + "sound\\" + name;
}

}  // namespace

// The right edge is exclusive but the bottom edge is inclusive: X runs from 48 to 236 and Y from
// 576 to 589.
bool TForm1::CheckBrowser(int32_t X, int32_t Y) {
  return X >= 48 && X < 237 && Y >= 576 && Y <= 589;
}

void TForm1::StepLoginMusic() {
  // Until a file is opened on it the login player stays off.
  if (MediaPlayer1 && !MediaPlayer1->IsOpen()) MediaPlayer1->SetEnabled(false);
  if (!LoginSoundReady()) return;
  // Set before the file check, so the mode changes even when the login music file is missing.
  MusicMode = MusicThroughMediaPlayer;
  const std::string file = ExeDir + kLoginMusicFile;
  if (!platform::FileExists(file)) return;
  if (MediaPlayer1) {
    OpenOnPlayer(*MediaPlayer1, file, true);
    // The flag is raised only after a successful start, because CheckStartMusic does nothing
    // without it.
    if (MediaPlayer1->Enabled()) LoginMusicOn = true;
  }
  if (MusicMediaPlayer) OpenOnPlayer(*MusicMediaPlayer, ExeDir + kSecondTrackFile, false);
}

void TForm1::CheckStartMusic() {
  if (!LoginMusicOn || !LoginSoundReady() || !MediaPlayer1) return;
  try {
    platform::MediaPlayer& player = *MediaPlayer1;
    const std::string file = ExeDir + kLoginMusicFile;
    if (!player.Enabled() && platform::FileExists(file)) {
      OpenOnPlayer(player, file, true);
      if (player.Enabled()) LoginMusicOn = true;
    }
    // This makes the music loop: once the position reaches the length, the player goes back to its
    // start point and plays again.
    if (player.Enabled() && platform::FileExists(file) && player.IsOpen() &&
        player.Position() == player.Length()) {
      player.Seek(player.From());
      player.Play();
    }
  } catch (...) {
  }
}

void TForm1::CloseLoginMusic() {
  if (!LoginSoundReady() || !MediaPlayer1 || !MediaPlayer1->Enabled()) return;
  try {
    MediaPlayer1->Close();
  } catch (...) {
  }
  // Runs even when Close throws. A disabled player also makes ReplayLoginMusic return at once.
  MediaPlayer1->SetEnabled(false);
}

void TForm1::ReplayLoginMusic() {
  if (!MediaPlayer1 || !MediaPlayer1->Enabled() || LoginMusicOn) return;
  // Raised before Play, so CheckStartMusic resumes watching the track even if Play throws.
  LoginMusicOn = true;
  try {
    MediaPlayer1->Play();
  } catch (...) {
  }
}

void TForm1::SetSystemVolume(int32_t Level) {
  if (Level == VolumeLevel) return;
  float volume = 0;
  // Levels 1 and 2 share the factor 52428 / 65535 = 0.8. Levels outside 1 to 3 change neither the
  // volume nor VolumeLevel.
  if (Level == 1 || Level == 2) {
    volume = kReducedVolume;
  } else if (Level == 3) {
    volume = kFullVolume;
  } else {
    return;
  }
  if (DXSound1) DXSound1->SetMasterVolume(volume);
  VolumeLevel = uint8_t(Level);
}

void TForm1::AboutSound() {
  if (!FCtrl || !FCtrl->InWorld || !LocalPlayer || LocalPlayerInBattle()) return;
  if (FCtrl->IsViewModeActive()) return;
  if (!SystemForm || SystemForm->Switches[TFq_SystemForm::kEffectSwitch] != 1) return;
  if (!TimePassed(kAmbientPeriodMs, AboutSoundTime)) return;
  // The period restarts before the area lookup, so a spot without a sound area also waits 500 ms
  // for its next check.
  AboutSoundTime = Now();
  RestoreMusicVolume();
  ClearVolumeFormMark();
  const int32_t x = LocalPlayerBase()->PosX;
  const int32_t y = LocalPlayerBase()->PosY;
  StopAmbient(x, y);
  // Blocks the calling thread for 50 ms between stopping the old sound and starting the next.
  Sleep(kAmbientPauseMs);
  if (!SceneMap) return;
  const int32_t area = SceneMap->SoundAreaAt(x / CellSize, y / CellSize);
  // Zero or less means no sound area here, so entry 0 of SoundAreas is never played.
  if (area <= 0) return;
  const TSoundArea& a = SceneMap->SoundAreas[size_t(area)];
  // The area's centre and range are stored in cells and scaled by CellSize to match the player's x
  // and y.
  PlaySoundAt(AmbientSoundFile(a.Sound), x, y, a.X * CellSize, a.Y * CellSize, a.Range * CellSize);
}

bool TForm1::WMSysChar(uint32_t) {
  return true;
}
