#include "shell/frame/login_background.h"

TGround* Ground = nullptr;
