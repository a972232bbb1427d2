#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/furniture_overlay.h"
#include "graphics/furniture_record.h"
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

// A house cell: x, y and level.
struct THouseCell {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Level = 0;
  bool operator==(const THouseCell&) const = default;
};
inline THouseCell MakePoint3(int32_t x, int32_t y, int32_t level) {
  return {x, y, level};
}
// The area rectangle of a floor kind 1..7 (house cells, corners inclusive);
// the empty rectangle for any other kind.
TRect FloorAreaRect(uint8_t kind);
// The smallest kind whose area holds the cell on that floor; 0 none.
uint8_t FloorKindAt(int32_t x, int32_t y, uint8_t floor);
// The house cell (x, y) under the local player's map position, read through
// the player's own layout; (0, 0) without a player or layout.
THouseCell LocalPlayerCell();

// The house on view: up to 130 furniture records (record n is furniture
// number n), one occupancy grid per furniture floor (0, 1, 5, 6) and the
// isometric conversion between house cells and map pixels. It draws and
// sends nothing; it is constructible on its own (scratch copies count free
// slots with it).
class TGY_FurnitureMng : public TLayoutModel, public TFurnitureLayoutView {
 public:
  static constexpr int32_t kLastCell = 57;
  static constexpr int32_t kEntries = 130;
  static constexpr int32_t kLevels = 5;
  // The occupancy grids cover house cells x 27..44, y 15..50 as grid x
  // 1..18, y 1..36.
  static constexpr int32_t kGridX0 = 26;
  static constexpr int32_t kGridY0 = 14;
  static constexpr int32_t kGridW = 18;
  static constexpr int32_t kGridH = 36;
  static constexpr uint8_t kAdornment = 201;
  static constexpr uint8_t kNoValue = 255;
  static constexpr uint8_t kAnyFloor = 255;

  TGY_FurnitureMng() = default;

  // --- Set-up -------------------------------------------------------------
  // The cell's size, then the grid fitted over the map: 60, 30, 1472, 960
  // give 57 x 57 cells and the view origin (-960, -375) (also RefX, RefY).
  void SetupGrid(int32_t cellWidth, int32_t cellHeight, int32_t mapWidth, int32_t mapHeight);
  int32_t CellW = 0, CellH = 0;
  int32_t GridColumns = 0, GridRows = 0, GridLevels = 0;
  // The two view origins the world entry stores: the first (also the view
  // origin a login starts with) and the second.
  TPoint FirstOrigin{}, SecondOrigin{};
  // The view origin an arrival on a house map takes: the first for rooms 0
  // and 1, the second for every other room.
  TPoint ArrivalOrigin(uint8_t room) const { return room <= 1 ? FirstOrigin : SecondOrigin; }
  // The area kind of each floor number 0..7 (written by the house content
  // and read by the placement checks).
  std::array<uint8_t, 8> FloorKinds{};
  TRect FloorRects[8]{};
  // A rectangle that leaves the grid (or is empty, as an unknown area kind
  // gives) changes nothing.
  void SetFloorRect(uint8_t floor, const TRect& rect) {
    if (floor >= 8 || rect.Left <= 0 || rect.Top <= 0 || rect.Right > kLastCell ||
        rect.Bottom > kLastCell)
      return;
    FloorRects[floor] = rect;
  }
  bool InFloorRect(int32_t x, int32_t y, uint8_t floor) const;
  // Mode 1 or 3 clears the pending record.
  void SetMode(uint8_t mode);
  TFurnitureRec PendingRecord{};
  uint16_t PendingSlot = 0;

  // --- Geometry -----------------------------------------------------------
  // The map pixel of a cell's top vertex; (-1, -1) outside 0..1000.
  TPoint CellToScreen(int32_t x, int32_t y, int32_t level) const;
  // The cell (level 1) under a map point, and under a point already
  // measured from the view origin (the level passed through).
  THouseCell ScreenToCell(int32_t x, int32_t y) const;
  THouseCell PixelToCell(int32_t px, int32_t py, int32_t level) const;
  // The hover cell and the record under it.
  void SetHoverPoint(int32_t x, int32_t y);
  THouseCell HoverCell{};
  uint16_t HoverRecord = 0;

  // --- Records ------------------------------------------------------------
  std::array<TFurnitureRec, kEntries + 1> Records{};
  uint16_t Count = 0;
  const TFurnitureRec* RecordAt(uint32_t n) const {
    return n >= 1 && n <= uint32_t(kEntries) ? &Records[n] : nullptr;
  }
  TFurnitureRec* RecordAt(uint32_t n) {
    return n >= 1 && n <= uint32_t(kEntries) ? &Records[n] : nullptr;
  }
  // The item of each record 1..130 (0 none), kept with the records for the
  // readers that ask only that.
  std::array<uint16_t, kEntries + 1> Items{};
  int32_t FreeSlot() const;
  uint16_t ItemOf(uint32_t number) const {
    return number >= 1 && number <= uint32_t(kEntries) ? Items[number] : uint16_t(0);
  }
  // Where each record's piece stands, kept with the records.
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
  // Stores the record as it is, unchecked and without marking cells (test
  // and scratch copies); false for an entry outside 1..130 or item 0.
  bool AddFurniture(uint32_t number, uint16_t item, const TPlace& place);
  // Record, grid and count of a checked placement: 0 stored, 255 refused.
  uint8_t AddFurniture(uint32_t slot, const TFurnitureRec& rec, bool wallCheck);
  bool RemoveFurniture(uint32_t slot);
  // 1..10: b's stack slot that now holds a; 0 refused.
  uint8_t StackOn(uint32_t a, uint32_t b);
  // Count 0, records and grids zero.
  void Clear();
  void ClearFurniture() { Clear(); }
  // Writes one record without any check (the layout record of a message).
  void PutRecord(uint32_t n, const TFurnitureRec& rec);

  // --- Occupancy ----------------------------------------------------------
  // 255 for another floor or a cell off the grid.
  uint8_t GridValueAt(int32_t x, int32_t y, int32_t level, uint8_t floor) const;
  uint8_t GridValueAtGrid(int32_t gx, int32_t gy, int32_t level, uint8_t floor) const;
  bool SetCellValue(int32_t x, int32_t y, int32_t level, uint8_t value, uint8_t floor);
  bool MarkFootprint(const TFurnitureRec& rec, uint8_t value, uint8_t floor);
  // Width along x, depth along y and height of a record's piece (turned
  // when its rotation is 1); false for an unknown item.
  bool Extent(const TFurnitureRec& rec, int32_t& width, int32_t& depth, int32_t& height) const;

  // --- Questions ----------------------------------------------------------
  int32_t FurnitureAt(int32_t x, int32_t y, uint8_t floor) const;
  int32_t FindFurniture(uint16_t ItemId, uint8_t Floor, bool SkipRetained) const;
  int32_t FindNearby(uint32_t Record, uint16_t ItemId, int32_t Range) const;
  int32_t RecordAtOrigin(const THouseCell& cell) const;
  // 0 accepts, 1 refuses.
  uint8_t CanPlace(const THouseCell& cell, int32_t kind, uint32_t ignore, uint8_t floor) const;
  bool FootprintBlocked(const THouseCell& cell, const TFurnitureRec& rec, uint32_t ignore) const;
  // 0 placeable; 1 off the area, 2 blocked, 3 cannot turn, 255 refused.
  uint8_t ValidatePlace(const TFurnitureRec& rec, uint32_t slot, bool wallCheck) const;
  uint8_t ValidateMove(uint32_t n, const TFurnitureRec& rec) const;
  bool HasItemsOnTop(uint32_t n) const;
  bool HasStackedItems(uint32_t Record) const;
  uint8_t CheckRemovable(uint32_t n) const {
    return ItemKnown(ItemOf(n)) && !HasItemsOnTop(n) ? 0 : 255;
  }
  // Whether the piece of furniture number n whose object stands at the map
  // point (mapX, mapY) is shown to the viewer (by the viewer's area kind
  // and enclosure, on the viewer's floor or seen from it).
  bool IsUtensilShown(uint32_t n, int32_t mapX, int32_t mapY) const;
  // A record of item 39367 stands along the edge of record n that its
  // rotation (and the four door ids) name.
  bool HasItem39367Beside(uint32_t n) const;
  static bool IsItemSet39224(uint16_t id) {
    return id == 39224 || id == 39238 || id == 39313 || id == 39314;
  }
  // The floor the viewer stands on (set by the owner of the model).
  uint8_t ViewerFloor = 0;
  uint8_t ViewerEnclosed = 0;
  uint8_t ViewerAreaKind = 0;

  // --- The layout aids' view ----------------------------------------------
  uint16_t PieceCount() const override { return Count; }
  TFurnitureRec Record(int32_t n) const override {
    return n >= 1 && n <= kEntries ? Records[size_t(n)] : TFurnitureRec{};
  }
  int32_t ExtentX() const override { return GridColumns; }
  int32_t ExtentY() const override { return GridRows; }
  TRect FloorArea(uint8_t n) const override { return n < 8 ? FloorRects[n] : TRect{}; }
  bool ItemSize(uint16_t ItemId, uint8_t& SizeX, uint8_t& SizeY, uint8_t& Height) const override;
  void CellToScreen(int32_t X, int32_t Y, int32_t Z, int32_t& ScreenX,
                    int32_t& ScreenY) const override {
    const TPoint p = CellToScreen(X, Y, Z);
    ScreenX = p.X;
    ScreenY = p.Y;
  }

 private:
  // The area a wall-hung record must find its wall inside.
  TRect WallBound(const TFurnitureRec& rec) const;
  bool ItemKnown(uint16_t item) const;
  uint8_t ItemFlags(uint16_t item) const;
  void SyncViews(uint32_t n);
  static int32_t FloorGrid(uint8_t floor);
  // Floors 0, 1, 5, 6, then grid x 1..18, y 1..36, level 1..5.
  std::array<uint8_t, 4 * (kGridW + 1) * (kGridH + 1) * (kLevels + 1)> grids_{};
};

// The set-up of the player's house at its creation and each world entry:
// 60 x 30 cells over a 1472 x 960 map, the floors' rectangles, the upper
// floors' view origin, mode 1.
void SetupHomeLayout(TGY_FurnitureMng& home, const TFItem* items);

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
