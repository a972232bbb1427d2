#include "features/city/world/world_village_reach.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "features/city/map/strategic_map.h"
#include "features/city/world/map_village.h"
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

// What the map keeps of alarms and own marches until it takes them over.
struct TWorldMapMarchSlot {
  uint8_t Active = 0;
  uint16_t Target = 0;
  uint8_t Kind = 0;
  uint8_t ToBase = 0;
  uint8_t Ready = 0;
  uint8_t Forces = 0;
};
struct TWorldMapWarState {
  std::array<TWorldMapMarchSlot, 4> Slots{};
  int32_t OwnCity = 0;
};
TWorldMapWarState& WorldMapWar() {
  static TWorldMapWarState state;
  return state;
}
TWorldMapMarchSlot* WorldMapSlot(uint8_t slot) {
  return slot >= 1 && slot <= 3 ? &WorldMapWar().Slots[slot] : nullptr;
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
void WorldMapRefreshCityIcons() {}
// The icons and the map's blink both read the alarm.
void WorldMapSetCityAlarm(int32_t id, uint8_t flag) {
  if (id < 1 || id > 2000) return;
  VillageMapIcons().City(id).Alarm = flag != 0 ? 1 : 0;
  if (VillageStrategicMap) VillageStrategicMap->SetCityAlarm(uint16_t(id), flag);
}
void WorldMapSetBaseAlarm(int32_t base, uint8_t flag) {
  if (base < 1 || base > 10) return;
  VillageMapIcons().Base(base).Alarm = flag != 0 ? 1 : 0;
  if (VillageStrategicMap) VillageStrategicMap->SetBaseAlarm(uint16_t(base), flag);
}
bool WorldMapCityAlarm(int32_t id) {
  const TMapVillage* icon = VillageMapIcons().FindCity(id);
  return icon && icon->Alarm != 0;
}
bool WorldMapBaseAlarm(int32_t base) {
  const TGdNpcTownBase* icon = VillageMapIcons().FindBase(base);
  return icon && icon->Alarm != 0;
}
void WorldMapResetWar() {
  WorldMapWar() = TWorldMapWarState{};
  for (int32_t id = 1; id <= 2000; ++id)
    if (TMapVillage* icon = VillageMapIcons().FindCity(id)) icon->Alarm = 0;
  for (int32_t b = 1; b <= 10; ++b)
    if (TGdNpcTownBase* icon = VillageMapIcons().FindBase(b)) icon->Alarm = 0;
}

bool WorldMapAddCityMode() {
  return false;
}
bool WorldMapMoveCityMode() {
  return false;
}
bool WorldMapDeleteCityMode() {
  return false;
}
void WorldMapEndDeleteCityMode() {}
void WorldMapShowActionMenu(uint8_t, int32_t) {}
void WorldMapShowBlockMenu(int32_t, int32_t) {}
void WorldMapSetMailRecipient(int32_t) {}

void WorldMapBeginMarch(int32_t own, int32_t target, uint8_t slot, uint8_t kind, uint8_t forces,
                        bool toBase) {
  TWorldMapMarchSlot* s = WorldMapSlot(slot);
  if (own == 0 || target == 0 || !s) return;
  WorldMapWar().OwnCity = own;
  s->Target = uint16_t(target);
  s->Active = 1;
  s->Kind = kind;
  s->ToBase = toBase ? 1 : 0;
  const bool inPerson = kind == 9 || (!toBase && kind == 26);
  s->Forces = uint8_t(forces + (inPerson ? 1 : 0));
}
void WorldMapResumeMarch(uint8_t slot, int32_t own, int32_t target, int32_t, int32_t,
                         uint8_t forces, bool toBase) {
  TWorldMapMarchSlot* s = WorldMapSlot(slot);
  if (!s || target == 0) return;
  WorldMapWar().OwnCity = own;
  s->Target = uint16_t(target);
  s->Active = 1;
  s->Forces = forces;
  if (toBase) s->ToBase = 1;
}
void WorldMapResetMarch(uint8_t slot) {
  if (TWorldMapMarchSlot* s = WorldMapSlot(slot)) *s = TWorldMapMarchSlot{};
}
void WorldMapEndMarchKeepReady(uint8_t slot) {
  TWorldMapMarchSlot* s = WorldMapSlot(slot);
  if (!s) return;
  const uint8_t ready = s->Ready;
  const uint8_t forces = s->Forces;
  *s = TWorldMapMarchSlot{};
  s->Ready = ready;
  s->Forces = forces;
}
void WorldMapMarkSlotReady(uint8_t slot, bool active) {
  TWorldMapMarchSlot* s = WorldMapSlot(slot);
  if (!s) return;
  s->Ready = 1;
  if (active) s->Active = 1;
}
void WorldMapSetSlotTarget(uint8_t slot, uint16_t target, bool toBase) {
  TWorldMapMarchSlot* s = WorldMapSlot(slot);
  if (!s) return;
  s->Target = target;
  s->ToBase = toBase ? 1 : 0;
}
bool WorldMapSlotReady(uint8_t slot) {
  const TWorldMapMarchSlot* s = WorldMapSlot(slot);
  return s && s->Ready != 0;
}
bool WorldMapSlotActive(uint8_t slot) {
  const TWorldMapMarchSlot* s = WorldMapSlot(slot);
  return s && s->Active != 0;
}
uint16_t WorldMapSlotTarget(uint8_t slot) {
  const TWorldMapMarchSlot* s = WorldMapSlot(slot);
  return s ? s->Target : 0;
}
bool WorldMapSlotToBase(uint8_t slot) {
  const TWorldMapMarchSlot* s = WorldMapSlot(slot);
  return s && s->ToBase != 0;
}
uint8_t WorldMapSlotForces(uint8_t slot) {
  const TWorldMapMarchSlot* s = WorldMapSlot(slot);
  return s ? s->Forces : 0;
}

void CityWindowsOnCityFounded() {}
void CityWindowsPointAtFort(uint8_t) {}
