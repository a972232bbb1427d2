#include "features/city/world/world_village_reach.h"

#include <cstdint>

#include "features/city/model/city_stand_ins.h"
#include "features/city/world/world_village_manage.h"

namespace {
struct TWorldMapPick {
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t Kind = 0;
  uint8_t FortSlot = 0;
};
TWorldMapPick& WorldMapPick() {
  static TWorldMapPick pick;
  return pick;
}
}  // namespace

void WorldMapRefreshCityIcon(int32_t) {}
void WorldMapMoveCityIcon(int32_t) {}
void WorldMapCentreOnCity(int32_t) {}
void WorldMapHide() {
  CityStrategicMapHide();
}
bool WorldMapCheckFoundPlace(int32_t, int32_t) {
  return false;
}
bool WorldMapIsBlocked(int32_t, int32_t) {
  return false;
}
bool WorldMapOwnCityUnderAttack() {
  return false;
}
void WorldMapSetFoundPick(uint8_t x, uint8_t y, uint8_t kind, uint8_t fortSlot) {
  WorldMapPick() = {x, y, kind, fortSlot};
}
void WorldMapConfirmFoundCity() {
  const TWorldMapPick& p = WorldMapPick();
  if (WorldVillageManage) WorldVillageManage->RequestFoundCity(p.X, p.Y, p.Kind, p.FortSlot);
}
void WorldMapCloseMenuCallback() {}
void WorldMapEndAddCityMode() {}
void WorldMapResetCityMarches(int32_t) {}
void WorldMapUpdateNpcBaseIcon(int32_t) {}

void CityWindowsOnCityFounded() {}
void CityWindowsPointAtFort(uint8_t) {}
