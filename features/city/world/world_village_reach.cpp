/*
 * Passes the registry's wishes on to the strategic map window and to the map icons, so that
 * callers need not know whether the window exists. Without a map, commands to it do nothing and
 * questions about it answer false or 0. City and base alarms belong to the icons, not to the
 * window, so they can be set, read and cleared without it. The march functions work on slots 1 to
 * 3, and those that touch the map's slot arrays themselves check the slot first.
 */
#include "features/city/world/world_village_reach.h"

#include <cstddef>
#include <cstdint>

#include "features/city/map/strategic_map.h"
#include "features/city/world/map_village.h"
#include "features/city/world/world_village_manage.h"

namespace {
// Fetches the global anew on each call, so a map made or freed in between is noticed. It may be
// null, and callers test it before use.
TVillageStrategicMap* Map() {
  return VillageStrategicMap;
}
// Covers two conditions at once: a map exists and the slot is 1..3. After a true result both Map()
// and its slot arrays may be used without another test; slots 0 and 4 are refused.
bool SlotOk(uint8_t slot) {
  return Map() && slot >= 1 && slot <= 3;
}
}  // namespace

void WorldMapRefreshCityIcon(int32_t id) {
  if (Map()) Map()->RefreshCityIcon(id);
}
// Needs the registry but no map window, since the icon is moved directly. The place comes from the
// city's record, so the record must hold the new cell before this is called.
void WorldMapMoveCityIcon(int32_t id) {
  if (!WorldVillageManage || !TWorldVillageManage::ValidCityId(id)) return;
  const TVillageRec& v = WorldVillageManage->Villages[size_t(id)];
  // A record with owner 0 is no city, and its icon stays where it is.
  if (v.OwnerId != 0) VillageMapIcons().City(id).SetBlock(v.X, v.Y);
}
void WorldMapCentreOnCity(int32_t id) {
  if (Map()) Map()->CentreOnCity(id);
}
void WorldMapHide() {
  if (Map()) Map()->Hide();
}
bool WorldMapCheckFoundPlace(int32_t x, int32_t y) {
  // The range is tested before the cast to 16 bits, which would otherwise wrap: 65537 would be
  // checked as column 1.
  if (!Map() || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return false;
  return Map()->CheckFoundPlace(uint16_t(x), uint16_t(y));
}
// The two early exits differ on purpose of their meaning: without a map nothing is known to block,
// so the answer is false, while a coordinate that does not fit 16 bits counts as blocked.
bool WorldMapIsBlocked(int32_t x, int32_t y) {
  if (!Map()) return false;
  if (x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return true;
  return Map()->IsBlocked(uint16_t(x), uint16_t(y));
}
bool WorldMapOwnCityUnderAttack() {
  return Map() && Map()->OwnCityUnderAttack;
}
void WorldMapSetFoundPick(uint8_t x, uint8_t y, uint8_t kind, uint8_t fortSlot) {
  if (!Map()) return;
  Map()->PickX = x;
  Map()->PickY = y;
  Map()->FoundKind = kind;
  Map()->FoundSlot = fortSlot;
}
void WorldMapConfirmFoundCity() {
  if (Map()) Map()->ConfirmFoundCity();
}
void WorldMapCloseMenuCallback() {
  if (Map()) Map()->CloseMenuCallback();
}
void WorldMapEndAddCityMode() {
  if (Map()) Map()->AddCityMode = false;
}
void WorldMapRefreshCityIcons() {
  if (Map()) Map()->RefreshCityIcons();
}
// The alarm is the icon's; the map also restarts its blink.
void WorldMapSetCityAlarm(int32_t id, uint8_t flag) {
  if (id < 1 || id > 2000) return;
  // Without the map the icon's field is written directly and reduced to 0 or 1, so a flag of 5 is
  // stored as 1.
  if (Map())
    Map()->SetCityAlarm(uint16_t(id), flag);
  else
    VillageMapIcons().City(id).Alarm = flag != 0 ? 1 : 0;
}
void WorldMapSetBaseAlarm(int32_t base, uint8_t flag) {
  if (base < 1 || base > 10) return;
  if (Map())
    Map()->SetBaseAlarm(uint16_t(base), flag);
  else
    VillageMapIcons().Base(base).Alarm = flag != 0 ? 1 : 0;
}
// An id without an icon has no alarm. The icon is asked even when the map is open, as the mark is
// kept there.
bool WorldMapCityAlarm(int32_t id) {
  const TMapVillage* icon = VillageMapIcons().FindCity(id);
  return icon && icon->Alarm != 0;
}
bool WorldMapBaseAlarm(int32_t base) {
  const TGdNpcTownBase* icon = VillageMapIcons().FindBase(base);
  return icon && icon->Alarm != 0;
}
void WorldMapResetWar() {
  // Looks icons up with FindCity, which may return null, and passes over ids that have none.
  for (int32_t id = 1; id <= 2000; ++id)
    if (TMapVillage* icon = VillageMapIcons().FindCity(id)) icon->Alarm = 0;
  for (int32_t b = 1; b <= 10; ++b)
    if (TGdNpcTownBase* icon = VillageMapIcons().FindBase(b)) icon->Alarm = 0;
  // The alarms are cleared above this exit because they outlive the window; only the march slots
  // need the map.
  if (!Map()) return;
  for (uint8_t slot = 1; slot <= 3; ++slot)
    Map()->ResetMarch(slot);
}

bool WorldMapAddCityMode() {
  return Map() && Map()->AddCityMode;
}
bool WorldMapMoveCityMode() {
  return Map() && Map()->MoveCityMode;
}
bool WorldMapDeleteCityMode() {
  return Map() && Map()->DeleteCityMode;
}
void WorldMapEndDeleteCityMode() {
  if (Map()) Map()->DeleteCityMode = false;
}
void WorldMapShowActionMenu(uint8_t kind, int32_t index) {
  if (Map()) Map()->ShowActionMenu(kind, index);
}
void WorldMapShowBlockMenu(int32_t x, int32_t y) {
  if (Map()) Map()->ShowBlockMenu(x, y);
}
// The mail goes by the owner's city name when the button is pressed.
void WorldMapSetMailRecipient(int32_t) {}

void WorldMapBeginMarch(int32_t own, int32_t target, uint8_t slot, uint8_t kind, uint8_t forces,
                        bool toBase) {
  if (!Map()) return;
  if (toBase)
    Map()->BeginBaseMarch(own, target, slot, kind, forces);
  else
    Map()->BeginMarch(own, target, slot, kind, forces);
}
// The slot comes first here but third in WorldMapBeginMarch. The arguments are all integers that
// convert silently, so a mixed-up order still compiles.
void WorldMapResumeMarch(uint8_t slot, int32_t own, int32_t target, int32_t x, int32_t y,
                         uint8_t forces, bool toBase) {
  if (!Map()) return;
  if (toBase)
    Map()->ResumeBaseMarch(slot, own, target, x, y, forces);
  else
    Map()->ResumeMarch(slot, own, target, x, y, forces);
}
void WorldMapResetMarch(uint8_t slot) {
  if (Map()) Map()->ResetMarch(slot);
}
void WorldMapEndMarchKeepReady(uint8_t slot) {
  if (Map()) Map()->EndMarchKeepReady(slot);
}
// Only sets marks. With active false an earlier MarchActive stays as it was.
void WorldMapMarkSlotReady(uint8_t slot, bool active) {
  if (!SlotOk(slot)) return;
  Map()->MarchReady[slot] = 1;
  if (active) Map()->MarchActive[slot] = 1;
}
// Target and toBase belong together: 7 can mean city 7 or base 7, and only MarchToBase tells them
// apart.
void WorldMapSetSlotTarget(uint8_t slot, uint16_t target, bool toBase) {
  if (!SlotOk(slot)) return;
  Map()->MarchTarget[slot] = target;
  Map()->MarchToBase[slot] = toBase ? 1 : 0;
}
bool WorldMapSlotReady(uint8_t slot) {
  return SlotOk(slot) && Map()->MarchReady[slot] != 0;
}
bool WorldMapSlotActive(uint8_t slot) {
  return SlotOk(slot) && Map()->MarchActive[slot] != 0;
}
// City ids and base numbers start at 1, so 0 can stand for no target.
uint16_t WorldMapSlotTarget(uint8_t slot) {
  return SlotOk(slot) ? Map()->MarchTarget[slot] : 0;
}
bool WorldMapSlotToBase(uint8_t slot) {
  return SlotOk(slot) && Map()->MarchToBase[slot] != 0;
}
uint8_t WorldMapSlotForces(uint8_t slot) {
  return SlotOk(slot) ? Map()->MarchForces[slot] : 0;
}

void CityWindowsOnCityFounded() {}
void CityWindowsPointAtFort(uint8_t) {}
