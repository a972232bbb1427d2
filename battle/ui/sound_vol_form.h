#pragma once
#include <cstdint>

// The music and sound volume window. For now only its mark that the effect
// volume was changed.
class TCw_sound_vol_Form {
 public:
  uint8_t EffectVolumeChanged = 0;
};

extern TCw_sound_vol_Form* Cw_sound_vol_Form;
