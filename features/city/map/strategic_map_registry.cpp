/*
 * Looks up city owners and positions in WorldVillageManage, without changing it.
 */
#include "features/city/map/strategic_map_registry.h"

#include <cstddef>

#include "features/city/world/world_village_manage.h"

uint16_t StrategicMapOwnCityId(int32_t PlayerId) {
  if (!WorldVillageManage || PlayerId == 0) return 0;
  // Ids start at 1, and the lowest one wins if a player owns several.
  for (int32_t id = 1; id <= TWorldVillageManage::kCities; ++id)
    if (WorldVillageManage->Villages[size_t(id)].OwnerId == PlayerId) return uint16_t(id);
  return 0;
}

bool StrategicMapCityBlock(int32_t CityId, int32_t& X, int32_t& Y) {
  if (!WorldVillageManage || !TWorldVillageManage::ValidCityId(CityId)) return false;
  const TVillageRec& v = WorldVillageManage->Villages[size_t(CityId)];
  // A record without an owner counts as no city; X and Y then stay untouched.
  if (v.OwnerId == 0) return false;
  X = v.X;
  Y = v.Y;
  return true;
}
