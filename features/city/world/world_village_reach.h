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
// The three marching figures of a city start over.
void WorldMapResetCityMarches(int32_t id);
// An NPC base's icon rebuilt from its record.
void WorldMapUpdateNpcBaseIcon(int32_t base);

// The city windows: the own city was founded (the task detail window takes
// over the task window's building, the production panel and the task
// window hide); the selected-building panel and the task windows point at
// the fort for an upgrade.
void CityWindowsOnCityFounded();
void CityWindowsPointAtFort(uint8_t fortSlot);
