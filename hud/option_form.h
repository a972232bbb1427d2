#pragma once
#include <cstdint>

#include "gui/forms/form.h"

// The options window. Nothing opens it; its two sound switches stay on and
// the sound player consults them.
class TWk_OptionForm : public TFq_Form {
 public:
  uint8_t MusicSwitch = 1;  // on when not 0
  uint8_t EffectSwitch = 1;

  bool MusicOn() const { return MusicSwitch != 0; }
  bool EffectsOn() const { return EffectSwitch != 0; }
};

extern TWk_OptionForm* Wk_OptionForm;
