#include "login/change_color_form.h"

TZi_ChangeColorForm* ChangeColorForm = nullptr;
