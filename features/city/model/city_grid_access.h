#pragma once
#include <cstdint>
#include <string_view>

#include "features/city/model/architecture_mng.h"
#include "platform/rect.h"

class TSceElement;

using TCityPoint = TPoint;

// The local player's city grid, which the city state reads and changes;
// null before a world entry put one in place.
TArchitectureMng* CityGrid();
// The map pixel of a cell's top vertex; (-1, -1) without a grid.
TCityPoint CityCellPoint(int32_t x, int32_t y);
// The staggered map cell of a cell, counted from the map cell (p, q).
TCityPoint CityMapCellOf(int32_t x, int32_t y, int32_t p, int32_t q);
// How many of the grid's 100 records hold the kind.
int32_t CountCityRecordsOfKind(int32_t kind);
// The scene element template of a building; null when the kind, its element
// number or the template is missing.
const TSceElement* CityElementTemplate(int32_t kind, int32_t level, int32_t variant);
// A record from the 41 bytes the server sends (an empty record for fewer).
TStructRec CityRecordFromBytes(std::string_view raw);
