#include "shell/world/game_control.h"

TFCtrl* FCtrl = nullptr;
