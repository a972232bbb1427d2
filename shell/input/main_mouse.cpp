#include "shell/input/main_mouse.h"

TfMouse* fMouse = nullptr;
