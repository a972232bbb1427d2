#include "hud/option_form.h"

TWk_OptionForm* Wk_OptionForm = nullptr;
