#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/furniture_record.h"
#include "platform/rect.h"

// The least of the player's house that placing a dragged piece needs, until
// the housing layer lands: the cell grid of each floor with its layers, the
// furniture records, the floor rectangles and the adornment tiles along the
// walls. Cells are (x, y, layer); the projection is a diamond grid, 60 x 30
// map pixels a cell, each layer 30 pixels higher.

// An adornment tile: its piece value (0 none), its hovered flag and the
// map-pixel rectangle its picture covers (its hit test).
struct THouseTile {
  uint16_t Piece = 0;
  bool Hovered = false;
  TRect Bounds{};
};

using TCell3 = std::array<int32_t, 3>;  // x, y, layer

class THouseGrid {
 public:
  static constexpr int32_t kFloors = 8;
  static constexpr int32_t kGridSide = 64;  // cells 0..63 in x and in y
  static constexpr int32_t kLayers = 5;
  static constexpr int32_t kRecords = 130;
  static constexpr int32_t kTileColumns = 19;
  static constexpr int32_t kTileRows = 37;
  static constexpr int32_t kCellWidth = 60, kCellHeight = 30, kLayerHeight = 30;

  THouseGrid();

  // 0 free, 1..130 a furniture record, above 130 something else; 255 off
  // the grid or on a floor without one.
  uint8_t GridValue(int32_t floor, int32_t x, int32_t y, int32_t layer) const;
  void SetGridValue(int32_t floor, int32_t x, int32_t y, int32_t layer, uint8_t value);
  // The map point of a cell, and the cell (layer 1) under a map point.
  TPoint CellPoint(const TCell3& cell) const;
  TCell3 PointCell(int32_t mapX, int32_t mapY) const;
  // Furniture record 1..130; nullptr otherwise.
  const TFurnitureRec* Record(int32_t n) const;
  TFurnitureRec* Record(int32_t n);
  // Tile (column 0..18, row 0..36) of a floor; nullptr outside the grid.
  THouseTile* Tile(int32_t floor, int32_t column, int32_t row);
  // The piece value of a tile; a tile outside the grid counts as taken.
  uint16_t TilePiece(int32_t floor, int32_t column, int32_t row);

  std::array<TRect, kFloors> FloorRects{};  // in cells, borders included
  TPoint Origin{};                          // the map point of cell (0, 0) on layer 1
  std::array<TFurnitureRec, kRecords + 1> Records{};

 private:
  std::vector<uint8_t> grid_;  // floor, layer 1..5, y, x
  std::vector<THouseTile> tiles_;
};

// The player's house; nullptr outside one.
extern THouseGrid* HouseGrid;
