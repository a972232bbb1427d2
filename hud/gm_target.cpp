#include "hud/gm_target.h"

TVu_GMForm* Vu_GMForm = nullptr;
