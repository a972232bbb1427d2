#include "hud/chat_window.h"

TForm6* Form6 = nullptr;
