/*
 * Shows and changes the music and effects levels, which live in two globals and not in the window,
 * so making a new window puts both back to 10. The arrow buttons follow one chain: clamp the
 * level, turn it into a player volume with VolumeOfLevel, save both levels, then play the click.
 * The level and switch handlers do nothing until SoundPlayerReady() is true. The two switches flip
 * marks in the sound player and touch neither the levels nor the saved file.
 */
#include "battle/ui/sound_vol_form.h"

#include <algorithm>
#include <string>

#include "gui/components/button.h"
#include "gui/manager/window_registry.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

TCw_sound_vol_Form* Cw_sound_vol_Form = nullptr;
int32_t MusicLevel = TCw_sound_vol_Form::kTopLevel;
int32_t EffectsLevel = TCw_sound_vol_Form::kTopLevel;

namespace {

constexpr const char* kVolumeFile = "volsave.dat";

TFq_Button* VolumeButton(TFq_GrBasic* Parent, const std::string& Caption, int32_t X, int32_t Y,
                         int32_t W, int32_t H, std::function<void()> Action) {
  auto* b = new TFq_Button(Parent);
  b->SetPicture("btn_module_1", X, Y, W, H, true, 0, 0, 70, 25);
  b->SetColor(0xFFFF);
  b->SetCaption(Caption);
  b->OnLeftUp = std::move(Action);
  return b;
}

void VolumeClick() {
  PlaySoundByName(ExeDir + "sound\\wav0151.wav");
}

}  // namespace

// Level 9 gives 1800 - 2000 = -200 and level 1 gives -1800. Level 0 comes to -2000, which the
// second line drops to -4000. The min keeps a level above 10 at 0.
int32_t VolumeOfLevel(int32_t Level) {
  const int32_t v = std::min(Level * 200 - 2000, 0);
  return v <= -2000 ? -4000 : v;
}

// The battle wins over the scene kind. Its literal is split before "2.wav" because a hex escape
// takes in all hex digits that follow, so \xAB2 would be read as one character; the other names go
// on with a dot, which ends the escape.
std::string SwitchedOnMusicFile(bool InBattle, uint8_t SceneKind) {
  // Big5 names: the battle, adventure, town, cave and title music.
  if (InBattle)
    return "Sound\\\xBE\xD4\xB0\xAB"
           "2.wav";
  switch (SceneKind) {
    case 0:
      return "Sound\\\xAB\x5F\xC0\x49.wav";
    case 1:
      return "Sound\\\xAB\xB0\xA4\xBA.wav";
    case 2:
    case 3:
      return "Sound\\\xA4\x73\xAC\x7D.wav";
    case 4:
      return "Sound\\\xA4\xF9\xC0\x59.wav";
    default:
      return {};
  }
}

TCw_sound_vol_Form::TCw_sound_vol_Form() {
  ClassTag = "TCw_sound_vol_Form";
  SetPicture("form_module", 570, 90, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Visible = false;
  MusicDownButton = VolumeButton(this, "<", 20, 30, 40, 30, [this] { MusicDown(); });
  MusicUpButton = VolumeButton(this, ">", 140, 30, 40, 30, [this] { MusicUp(); });
  EffectsDownButton = VolumeButton(this, "<", 20, 60, 40, 30, [this] { EffectsDown(); });
  EffectsUpButton = VolumeButton(this, ">", 140, 60, 40, 30, [this] { EffectsUp(); });
  MusicSwitch = VolumeButton(this, "music", 40, 100, 70, 25, [this] { ToggleMusic(); });
  EffectsSwitch = VolumeButton(this, "SFX", 100, 100, 70, 25, [this] { ToggleEffects(); });
  TurnOffButton = VolumeButton(this, "Turn off", 70, 140, 70, 25, [this] { TurnOffClick(); });
  MusicLevel = kTopLevel;
  EffectsLevel = kTopLevel;
  // 0 is what VolumeOfLevel gives for level 10, so the player agrees with the levels just set.
  if (SoundPlayerReady()) {
    SoundPlayer->MusicVolume = 0;
    SoundPlayer->EffectVolume = 0;
  }
}

TCw_sound_vol_Form::~TCw_sound_vol_Form() {
  if (Cw_sound_vol_Form == this) Cw_sound_vol_Form = nullptr;
}

// Both levels are read from the globals at each paint, so the button handlers need not refresh any
// text.
void TCw_sound_vol_Form::Paint() {
  TFq_Form::Paint();
  Tju_Chinese::DrawText(Left + 70, Top + 35, 0, 0xFF0000, 0, Width - 20, 15,
                        "music:" + std::to_string(MusicLevel));
  Tju_Chinese::DrawText(Left + 70, Top + 67, 0, 0xFF0000, 0, Width - 20, 15,
                        "sound:" + std::to_string(EffectsLevel));
}

// The new level is in force before the save, so a failed write keeps it and only leaves out the
// click. At level 10 a further press changes nothing but still saves and clicks.
void TCw_sound_vol_Form::MusicUp() {
  if (!SoundPlayerReady()) return;
  MusicLevel = std::min(MusicLevel + 1, kTopLevel);
  SoundPlayer->MusicVolume = VolumeOfLevel(MusicLevel);
  // The music playing now follows the new level at once.
  RestoreMusicVolume();
  if (!SaveVolumes()) return;
  VolumeClick();
}

void TCw_sound_vol_Form::MusicDown() {
  if (!SoundPlayerReady()) return;
  MusicLevel = std::max(MusicLevel - 1, 0);
  SoundPlayer->MusicVolume = VolumeOfLevel(MusicLevel);
  RestoreMusicVolume();
  if (!SaveVolumes()) return;
  VolumeClick();
}

void TCw_sound_vol_Form::EffectsUp() {
  if (!SoundPlayerReady()) return;
  EffectsLevel = std::min(EffectsLevel + 1, kTopLevel);
  SoundPlayer->EffectVolume = VolumeOfLevel(EffectsLevel);
  if (!SaveVolumes()) return;
  VolumeClick();
}

void TCw_sound_vol_Form::EffectsDown() {
  if (!SoundPlayerReady()) return;
  EffectsLevel = std::max(EffectsLevel - 1, 0);
  SoundPlayer->EffectVolume = VolumeOfLevel(EffectsLevel);
  if (!SaveVolumes()) return;
  VolumeClick();
}

void TCw_sound_vol_Form::ToggleMusic() {
  if (!SoundPlayerReady()) return;
  // Flips between 0 and 1; the test below takes 1 as switched off.
  SoundPlayer->MusicOff ^= 1;
  if (SoundPlayer->MusicOff == 1) {
    Sleep(50);
    StopMusic();
  } else if (LocalPlayer) {
    const std::string file =
        SwitchedOnMusicFile(LocalPlayer->BattleRole != 0, LocalPlayer->SceneKind);
    // Scene kinds above 4 have no file name, so the switch goes on but no music is started here.
    if (!file.empty()) PlayMusic(ExeDir + file, false);
  }
  VolumeClick();
}

void TCw_sound_vol_Form::ToggleEffects() {
  if (!SoundPlayerReady()) return;
  SoundPlayer->EffectsOff ^= 1;
  VolumeClick();
}

// Closes the window only, whatever the caption suggests: levels and switches stay as they are.
void TCw_sound_vol_Form::TurnOffClick() {
  Hide();
  if (SoundPlayerReady()) VolumeClick();
}

bool TCw_sound_vol_Form::SaveVolumes() {
  const uint32_t id = LocalPlayer ? LocalPlayer->Id : 0;
  const std::string text = std::to_string(id) + "\r\n" + std::to_string(MusicLevel) + "\r\n" +
                           std::to_string(EffectsLevel) + "\r\n";
  return platform::WriteFileAtomic(kVolumeFile, text.data(), text.size());
}

void RegisterWindowClasses_soundVolume(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TCw_sound_vol_Form", registration::WindowClass<TCw_sound_vol_Form>(
                                                "battle", {&Cw_sound_vol_Form}));
}
