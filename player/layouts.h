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

  void SetupGrid(int32_t columns, int32_t rows, int32_t width, int32_t height) {
    Columns = columns;
    Rows = rows;
    Width = width;
    Height = height;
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
  // A rectangle that leaves the grid (or is empty, as an unknown area
  // kind gives) changes nothing.
  void SetFloorRect(uint8_t floor, const TRect& rect) {
    if (floor >= 8 || rect.Left <= 0 || rect.Top <= 0 || rect.Right > kLastCell ||
        rect.Bottom > kLastCell)
      return;
    FloorRects[floor] = rect;
  }
};

// The city grid.
class TArchitectureMng : public TLayoutModel {
 public:
  TRect AreaRects[1]{};
  void SetAreaRect(uint8_t area, const TRect& rect) {
    if (area < 1) AreaRects[area] = rect;
  }
};
