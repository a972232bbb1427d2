#include "features/city/world/world_village_reach.h"

#include <cstdint>

#include "features/city/map/strategic_map.h"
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

// The city icons are not drawn yet: a refresh clears the city's alarm.
void WorldMapRefreshCityIcon(int32_t id) {
  if (VillageStrategicMap && id > 0 && id <= 2000)
    VillageStrategicMap->SetCityAlarm(uint16_t(id), 0);
}
void WorldMapMoveCityIcon(int32_t) {}
void WorldMapCentreOnCity(int32_t id) {
  if (VillageStrategicMap) VillageStrategicMap->CentreOnCity(id);
}
void WorldMapHide() {
  if (VillageStrategicMap) VillageStrategicMap->Hide();
}
bool WorldMapCheckFoundPlace(int32_t, int32_t) {
  return false;
}
bool WorldMapIsBlocked(int32_t x, int32_t y) {
  if (!VillageStrategicMap) return false;
  if (x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return true;
  return VillageStrategicMap->IsBlocked(uint16_t(x), uint16_t(y));
}
bool WorldMapOwnCityUnderAttack() {
  return VillageStrategicMap && VillageStrategicMap->OwnCityUnderAttack;
}
void WorldMapSetFoundPick(uint8_t x, uint8_t y, uint8_t kind, uint8_t fortSlot) {
  WorldMapPick() = {x, y, kind, fortSlot};
}
void WorldMapConfirmFoundCity() {
  const TWorldMapPick& p = WorldMapPick();
  if (WorldVillageManage) WorldVillageManage->RequestFoundCity(p.X, p.Y, p.Kind, p.FortSlot);
}
void WorldMapCloseMenuCallback() {}
void WorldMapEndAddCityMode() {
  if (VillageStrategicMap) VillageStrategicMap->AddCityMode = false;
}
void WorldMapResetCityMarches(int32_t) {}
void WorldMapUpdateNpcBaseIcon(int32_t) {}

void CityWindowsOnCityFounded() {}
void CityWindowsPointAtFort(uint8_t) {}
