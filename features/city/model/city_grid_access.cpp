/*
 * Passes the city code's questions on to the local player's grid, which is looked up afresh on
 * each call. Without a grid the answers are fixed: (-1, -1), (0, 0) or 0. CityRecordFromBytes
 * needs no grid.
 */
#include "features/city/model/city_grid_access.h"

#include <cstdint>
#include <span>
#include <string_view>

TArchitectureMng* CityGrid() {
  return PlayerCityGrid();
}

TCityPoint CityCellPoint(int32_t x, int32_t y) {
  const TArchitectureMng* grid = CityGrid();
  return grid ? grid->CellToScreen({x, y}) : TCityPoint{-1, -1};
}

TCityPoint CityMapCellOf(int32_t x, int32_t y, int32_t p, int32_t q) {
  const TArchitectureMng* grid = CityGrid();
  return grid ? grid->CellToMapCell({x, y}, p, q) : TCityPoint{0, 0};
}

int32_t CountCityRecordsOfKind(int32_t kind) {
  const TArchitectureMng* grid = CityGrid();
  // Kind 0 is answered with 0 and never counted.
  return grid && kind != 0 ? grid->CountOfKind(kind) : 0;
}

TStructRec CityRecordFromBytes(std::string_view raw) {
  TStructRec rec;
  TStructRec::Read(std::span(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()), rec);
  return rec;
}
