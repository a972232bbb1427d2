#pragma once
#include <cstdint>

// What the strategic map reads of the world city registry: the first city
// (1..2000) owned by a player, and the block a city stands on; "no city"
// (0, false) when the registry holds none.
uint16_t StrategicMapOwnCityId(int32_t PlayerId);
bool StrategicMapCityBlock(int32_t CityId, int32_t& X, int32_t& Y);
