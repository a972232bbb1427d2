#include "features/city/map/strategic_map_registry.h"

// The registry of the world's cities lands beside the map; it answers here.
uint16_t StrategicMapOwnCityId(int32_t) {
  return 0;
}

bool StrategicMapCityBlock(int32_t, int32_t&, int32_t&) {
  return false;
}
