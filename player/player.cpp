#include "player/player.h"

TPlayer* LocalPlayer = nullptr;
