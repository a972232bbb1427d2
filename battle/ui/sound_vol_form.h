#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;

namespace registration {
class WindowRegistry;
}

// The music and sound-effect volume window: eleven levels each (10 loudest,
// 0 nearly silent) and the two off switches of the sound player. Each level
// change is written to "volsave.dat"; the levels start at 10 at every start.
class TCw_sound_vol_Form : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 200;
  static constexpr int32_t kHeight = 175;
  static constexpr int32_t kTopLevel = 10;

  TCw_sound_vol_Form();
  ~TCw_sound_vol_Form() override;

  // The login's music start clears this mark of a changed effect volume.
  uint8_t EffectVolumeChanged = 0;

  TFq_Button* MusicDownButton = nullptr;
  TFq_Button* MusicUpButton = nullptr;
  TFq_Button* EffectsDownButton = nullptr;
  TFq_Button* EffectsUpButton = nullptr;
  TFq_Button* MusicSwitch = nullptr;
  TFq_Button* EffectsSwitch = nullptr;
  TFq_Button* TurnOffButton = nullptr;

  void Paint() override;

  void MusicUp();
  void MusicDown();
  void EffectsUp();
  void EffectsDown();
  void ToggleMusic();
  void ToggleEffects();
  void TurnOffClick();
  // Writes the player's id and both levels; false when the write failed.
  bool SaveVolumes();
};

extern TCw_sound_vol_Form* Cw_sound_vol_Form;
// The window's two levels (0 to 10); both 10 when it is made.
extern int32_t MusicLevel;
extern int32_t EffectsLevel;

// The sound player's volume (hundredths of a decibel) for a level: 200 a
// step below 10, and -4000 for level 0.
int32_t VolumeOfLevel(int32_t Level);
// The music the music switch starts: the battle's, or the one of the local
// player's scene kind; empty for none.
std::string SwitchedOnMusicFile(bool InBattle, uint8_t SceneKind);

void RegisterWindowClasses_soundVolume(registration::WindowRegistry& Factories);
