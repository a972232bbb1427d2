#include "world/map.h"

TMap* SceneMap = nullptr;
