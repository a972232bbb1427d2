#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/rect.h"

class TFItem;

// The house and city layout models the player owns for its paths there. Only
// their set-up so far (what the player's creation configures); the housing
// and city layers give them their grids and objects.
class TLayoutModel {
 public:
  virtual ~TLayoutModel() = default;

  int32_t Columns = 0;
  int32_t Rows = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t RefX = 0;  // the layout's own reference point
  int32_t RefY = 0;
  int32_t ViewX = 0;
  int32_t ViewY = 0;
  uint8_t Mode = 0;
  const TFItem* Items = nullptr;

  // The size of one cell and of the whole map, in pixels.
  void SetupGrid(int32_t cellWidth, int32_t cellHeight, int32_t mapWidth, int32_t mapHeight) {
    Columns = cellWidth;
    Rows = cellHeight;
    Width = mapWidth;
    Height = mapHeight;
  }
  void SetViewOrigin(int32_t x, int32_t y) {
    ViewX = x;
    ViewY = y;
  }
  void SetMode(uint8_t mode) { Mode = mode; }
  void SetItemTable(const TFItem* items) { Items = items; }
};

// The house: floors 0, 1, 5 and 6 have their own rectangles (in cells,
// corners inclusive).
class TGY_FurnitureMng : public TLayoutModel {
 public:
  static constexpr int32_t kLastCell = 57;
  static constexpr int32_t kEntries = 130;
  TRect FloorRects[8]{};
  // The item of each layout entry 1..130 (0 none); the housing layer fills
  // them.
  std::array<uint16_t, kEntries + 1> Items{};
  // The first entry holding no item; 0 when all are taken.
  int32_t FreeSlot() const {
    for (int32_t n = 1; n <= kEntries; ++n)
      if (Items[size_t(n)] == 0) return n;
    return 0;
  }
  uint16_t ItemOf(uint32_t number) const {
    return number >= 1 && number <= uint32_t(kEntries) ? Items[number] : uint16_t(0);
  }
  // Where each entry's piece stands: its cell and level, the entry it
  // stands on (0 the floor), its floor, and whether it lies in the
  // retained-furniture depot instead.
  struct TPlace {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Level = 0;
    uint8_t Rotation = 0;
    uint16_t BaseRecord = 0;
    uint8_t Floor = 0;
    uint8_t Retained = 0;
  };
  std::array<TPlace, kEntries + 1> Places{};
  static constexpr uint8_t kAnyFloor = 255;

  // Entry 1..130 takes the piece; false for any other entry or item 0.
  bool AddFurniture(uint32_t number, uint16_t item, const TPlace& place);
  // Every entry emptied.
  void ClearFurniture();
  // The first entry 1..130 holding ItemId on Floor (kAnyFloor: any), with
  // SkipRetained not in the depot; 0 when none.
  int32_t FindFurniture(uint16_t ItemId, uint8_t Floor, bool SkipRetained) const;
  // An entry holding ItemId on Record's floor within Range cells of it; 0
  // when none (or Record is not an entry).
  int32_t FindNearby(uint32_t Record, uint16_t ItemId, int32_t Range) const;
  // Another placed piece stands on Record (wall-hung pieces do not count);
  // true for an entry outside 1..130 as well.
  bool HasStackedItems(uint32_t Record) const;
  // The map pixel of a cell's top vertex; (-1, -1) outside 0..1000.
  TPoint CellToScreen(int32_t x, int32_t y, int32_t level) const;

  // A rectangle that leaves the grid (or is empty, as an unknown area
  // kind gives) changes nothing.
  void SetFloorRect(uint8_t floor, const TRect& rect) {
    if (floor >= 8 || rect.Left <= 0 || rect.Top <= 0 || rect.Right > kLastCell ||
        rect.Bottom > kLastCell)
      return;
    FloorRects[floor] = rect;
  }
};

// The city grid the player owns. The city's grid model derives from it and
// takes its place at every world entry; a player made before that keeps the
// set-up it was given.
class TCityLayout : public TLayoutModel {
 public:
  static constexpr int32_t kAreaKinds = 4;
  static constexpr int32_t kGridExtent = 66;
  // The area rectangle of each area kind 0..3, in city cells, edges
  // inclusive.
  TRect AreaRects[kAreaKinds]{};
  // A rectangle that leaves the grid (or is empty, as an unknown city kind
  // gives) changes nothing.
  void SetAreaRect(uint8_t area, const TRect& rect) {
    if (area >= kAreaKinds || rect.Left < 1 || rect.Top < 1 || rect.Right > kGridExtent ||
        rect.Bottom > kGridExtent)
      return;
    AreaRects[area] = rect;
  }
};
