#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "features/city/model/city_cells.h"
#include "features/city/model/struct_rec.h"
#include "platform/rect.h"
#include "player/layouts.h"

class TFItem;

// The own city as a grid: its 100 building slots, the occupancy of the
// built-up block, the area rectangles and the geometry of the isometric
// grid (map pixels, city cells 1..66, plot cells 1..34 x 1..22). The local
// player owns the one in use; every world entry puts a fresh one in place.
// Main thread only.
class TArchitectureMng : public TCityLayout {
 public:
  static constexpr int32_t kSlots = 100;
  static constexpr uint8_t kOutsidePlot = 255;
  static constexpr uint8_t kSharedBuilding = 202;
  static constexpr uint8_t kFirstRoad = 101;
  static constexpr uint8_t kLastRoad = 200;
  // The walk path: points 1..kPathPoints, index 0 unused.
  static constexpr int32_t kPathPoints = 70;
  using TWalkPath = std::array<TPoint, kPathPoints + 1>;
  using TOccupancy = std::array<std::array<uint8_t, kPlotHeight + 1>, kPlotWidth + 1>;

  // What placing a building answers.
  enum TPlaceVerdict : uint8_t {
    kPlaceFits = 0,
    kPlaceOutside = 1,
    kPlaceOverlaps = 2,
    kPlaceNot = 255
  };

  // A building's footprint: Width cells along +x, Depth along -y from the
  // anchor.
  struct TFootprint {
    int32_t Width = 0;
    int32_t Depth = 0;
  };

  int32_t ExtentX = 0;
  int32_t ExtentY = 0;
  int32_t OriginX = 0;  // map pixel of the grid's left corner (x) and top corner (y)
  int32_t OriginY = 0;
  uint16_t BuildingCount = 0;
  std::array<TStructRec, kSlots + 1> Buildings{};  // slot 0 never used
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  // The grid's corners, relative to the origin.
  TPoint CornerTop{};
  TPoint CornerRight{};
  TPoint CornerBottom{};
  TPoint CornerLeft{};
  // Top-right, right-bottom, bottom-left, left-top.
  std::array<double, 4> EdgeSlope{};
  TPoint HoverCell{};      // nothing reads it
  TOccupancy Occupancy{};  // [x][y] by plot cell; row and column 0 stay 0

  // ---- set-up and geometry ----
  // Computes the geometry from the cell size and the map size in pixels;
  // always true.
  bool SetupGrid(int32_t cellWidth, int32_t cellHeight, int32_t mapWidth, int32_t mapHeight);
  void SetViewOrigin(int32_t x, int32_t y);
  // Every slot and the occupancy emptied.
  void Clear();
  // The city cell containing a point relative to the origin; (0, 0) when the
  // arithmetic fails.
  TPoint PointToCell(TPoint relative) const;
  // PointToCell of a map pixel.
  TPoint ScreenToCell(TPoint mapPixel) const;
  // The map pixel of a cell's top vertex; (-1, -1) for a coordinate outside
  // 0..1000.
  TPoint CellToScreen(TPoint cell) const;
  // The staggered map cell of the cell's top vertex, counted from map cell
  // (p, q).
  TPoint CellToMapCell(TPoint cell, int32_t p, int32_t q) const;
  void SetHoverCell(int32_t mapX, int32_t mapY) { HoverCell = ScreenToCell({mapX, mapY}); }

  // ---- building slots 1..100 ----
  // The record of a slot; null outside 1..100.
  const TStructRec* Building(int32_t slot) const;
  TStructRec* Building(int32_t slot);
  // 0 while 100 buildings stand, else the lowest empty slot.
  int32_t FirstFreeSlot() const;
  // 0 when the item table is set and the slot holds a building; 255 otherwise.
  uint8_t SlotState(int32_t slot) const;
  int32_t FindSlotOfKind(int32_t kind) const;
  // How many slots hold that building kind.
  int32_t CountOfKind(int32_t kind) const;
  void UpdateBuilding(int32_t kind, int32_t slot, uint8_t state, uint16_t hp, uint8_t level);
  uint8_t CheckPlace(const TStructRec& r, int32_t slot, uint8_t areaKind, bool skipSlot) const;
  uint8_t CheckPlaceAnySlot(const TStructRec& r, uint16_t, uint8_t areaKind, uint8_t) const {
    return CheckPlace(r, 0, areaKind, true);
  }
  // 0 placed (slot 0 takes the first free one), 255 nothing changed.
  uint8_t AddBuilding(int32_t slot, const TStructRec& r, uint8_t areaKind, uint8_t = 0);
  bool RemoveBuilding(int32_t slot);

  // ---- areas and occupancy ----
  // The footprint of a building from its picture's element; false when the
  // kind, the element number or the element is unknown.
  static bool FootprintOf(const TStructRec& r, TFootprint& out);
  const TRect& AreaOf(uint8_t areaKind) const;
  bool PointInArea(TPoint cell, uint8_t areaKind) const;
  bool InBuildArea(int32_t kind, int32_t x, int32_t y, uint8_t areaKind) const;
  // The occupancy of a city cell (255 outside the plot); with walking, roads
  // and the cells of gates and road buildings read as free.
  uint8_t OccupantAt(TPoint cell, uint8_t = 0, bool walking = false) const;
  uint8_t GridValueAt(TPoint plot, uint8_t = 0, bool walking = false) const;
  bool CellBlocked(TPoint cell, uint8_t areaKind, uint8_t own) const;
  bool FootprintBlocked(TPoint, const TStructRec& r, uint8_t areaKind, uint8_t own) const;
  bool WriteFootprint(const TStructRec& r, uint8_t value, uint8_t = 0);
  bool SetCellValue(TPoint cell, uint8_t value, uint8_t = 0);
  static uint8_t ReadGridValue(const TOccupancy& grid, TPoint plot);
  static bool WriteGridValue(TOccupancy& grid, TPoint plot, uint8_t value);
  static void ClearGrid(TOccupancy& grid) { grid = {}; }

  // ---- walking (city_walk_path.cpp) ----
  // A path from start to goal (points relative to the origin) around the
  // buildings inside the city kind's area: path[1..count] city cells, count
  // 0 when there is none. Only mode 1 searches; the view plays no part.
  void FindWalkPath(TPoint start, TPoint goal, uint8_t mode, int32_t viewX, int32_t viewY,
                    int32_t viewWidth, int32_t viewHeight, int32_t& count, TWalkPath& path,
                    uint8_t cityKind) const;
  // path[1..count] (at most highest) become the map pixels of the cells'
  // centres.
  void PathToScreenPoints(int32_t count, TWalkPath& path, int32_t highest) const;
  // A walker may stand on the city cell.
  bool Walkable(TPoint cell) const { return OccupantAt(cell, 0, true) == 0; }
  // The top vertices of two cells lie more than 700 pixels apart across or
  // 600 down.
  bool CellsFarApart(TPoint a, TPoint b) const;
  // Walks the cells of the line from a to b; false at the first step that
  // may not be taken, with lastFree the cell before it ((-1, -1) when b lies
  // outside the area).
  bool StraightWalk(TPoint a, TPoint b, const TRect& area, TPoint& lastFree) const;

 private:
  bool HasItemTable() const { return Items != nullptr; }
};

// The area rectangle of city kind 1..3; (0, 0, 0, 0) for another kind.
TRect CityAreaRect(int32_t cityKind);
// A plot cell of 1..34 x 1..22 whose city cell lies in city kind 1..3's area.
bool CellInCityArea(int32_t plotX, int32_t plotY, int32_t cityKind);

// The local player's grid once a world entry put it in place; null before.
TArchitectureMng* PlayerCityGrid();
// A world entry's grid: set up, the three city areas, the origin moved by
// (+49, -148), mode 1 and the item table.
std::unique_ptr<TArchitectureMng> MakeWorldCityGrid(const TFItem* items);
