#include "battle/ui/sound_vol_form.h"

TCw_sound_vol_Form* Cw_sound_vol_Form = nullptr;
