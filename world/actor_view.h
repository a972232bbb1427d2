#pragma once
#include "actors/actor_context.h"

class TMap;
class TPlayer;

// What the actors read of the world: the local player's record and the scene
// map's view (an empty record or frame without them).
TLocalRecord LocalRecordOf(const TPlayer* player);
// The record's MapNo without building the record.
uint16_t LocalMapOf(const TPlayer* player);
TViewFrame ViewFrameOf(const TMap* map);
