#pragma once
#include <cstdint>

// What the world city registry asks of the strategic map window and of the
// city windows. What the map does not hold yet (icons, marches, the
// founding place check) and the city windows that have not landed answer
// neutrally until their owners replace the body here.

// The map: a city's icon moved to its cell with its alarm cleared; moved
// only; the view centred on a city; the map hidden.
void WorldMapRefreshCityIcon(int32_t id);
void WorldMapMoveCityIcon(int32_t id);
void WorldMapCentreOnCity(int32_t id);
void WorldMapHide();
// The cell is a place for a new city (false until the map checks it).
bool WorldMapCheckFoundPlace(int32_t x, int32_t y);
// The obstacle map's verdict of a cell.
bool WorldMapIsBlocked(int32_t x, int32_t y);
// An army marches on the own city.
bool WorldMapOwnCityUnderAttack();
// The founding choice: the cell, kind and fort slot the question is about.
void WorldMapSetFoundPick(uint8_t x, uint8_t y, uint8_t kind, uint8_t fortSlot);
// OK of the founding question: the founding request of the pick.
void WorldMapConfirmFoundCity();
// Cancel of the founding question: the action menu closes.
void WorldMapCloseMenuCallback();
// Founding sent: the map leaves its add-city mode.
void WorldMapEndAddCityMode();
// Every icon to its cell after a city list, the view on the own city.
void WorldMapRefreshCityIcons();
// A city's or base's icon marked under attack (flag non-zero) or not; the
// blink restarts. The marks are the icons'.
void WorldMapSetCityAlarm(int32_t id, uint8_t flag);
void WorldMapSetBaseAlarm(int32_t base, uint8_t flag);
bool WorldMapCityAlarm(int32_t id);
bool WorldMapBaseAlarm(int32_t base);
// The map's reset: no alarms, the three own slots empty.
void WorldMapResetWar();

// The map's click modes and menus the icons reach: founding or moving a
// city (icons take no click), deleting one (the next click on a city);
// the action menu of a city (kind 1) or an NPC base (kind 2) and the menu
// of an occupied block; the mail window's addressee.
bool WorldMapAddCityMode();
bool WorldMapMoveCityMode();
bool WorldMapDeleteCityMode();
void WorldMapEndDeleteCityMode();
void WorldMapShowActionMenu(uint8_t kind, int32_t index);
void WorldMapShowBlockMenu(int32_t x, int32_t y);
void WorldMapSetMailRecipient(int32_t owner);

// The player's own three march slots (1..3; other slots do nothing): a
// march begun from the own city, one reported under way, a slot emptied or
// ended with its ready flag and soldiers kept; the server's ready mark and
// the slot's target.
void WorldMapBeginMarch(int32_t own, int32_t target, uint8_t slot, uint8_t kind, uint8_t forces,
                        bool toBase);
void WorldMapResumeMarch(uint8_t slot, int32_t own, int32_t target, int32_t x, int32_t y,
                         uint8_t forces, bool toBase);
void WorldMapResetMarch(uint8_t slot);
void WorldMapEndMarchKeepReady(uint8_t slot);
void WorldMapMarkSlotReady(uint8_t slot, bool active);
void WorldMapSetSlotTarget(uint8_t slot, uint16_t target, bool toBase);
bool WorldMapSlotReady(uint8_t slot);
bool WorldMapSlotActive(uint8_t slot);
uint16_t WorldMapSlotTarget(uint8_t slot);
bool WorldMapSlotToBase(uint8_t slot);
uint8_t WorldMapSlotForces(uint8_t slot);

// The city windows: the own city was founded (the task detail window takes
// over the task window's building, the production panel and the task
// window hide); the selected-building panel and the task windows point at
// the fort for an upgrade.
void CityWindowsOnCityFounded();
void CityWindowsPointAtFort(uint8_t fortSlot);
