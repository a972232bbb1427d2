/*
 * Keeps the cells and wall tiles of the house's floors in two flat vectors and converts between
 * cells and map pixels. Both vectors get their full size in the constructor, so the range checks
 * before each index keep it inside them. Callers get 255, nullptr or 0xFFFF for places outside,
 * and a write there is dropped.
 */
#include "items/house_grid.h"

#include <cstddef>

THouseGrid* HouseGrid = nullptr;

namespace {

int32_t FloorDiv(int32_t a, int32_t b) {
  // C++ division rounds toward zero, which would merge cell -1 into cell 0. This rounds down: -1 /
  // 1800 gives -1. It needs b > 0.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

THouseGrid::THouseGrid()
    : grid_(size_t(kFloors) * kLayers * kGridSide * kGridSide, 0),
      tiles_(size_t(kFloors) * kTileColumns * kTileRows) {}

uint8_t THouseGrid::GridValue(int32_t floor, int32_t x, int32_t y, int32_t layer) const {
  if (floor < 0 || floor >= kFloors || x < 0 || x >= kGridSide || y < 0 || y >= kGridSide ||
      layer < 1 || layer > kLayers)
    return 255;
  // Layers count from 1 but are stored from 0: floor 1, layer 2, y 3, x 4 is index ((5 + 1) * 64 +
  // 3) * 64 + 4 = 24772.
  return grid_[((size_t(floor) * kLayers + size_t(layer - 1)) * kGridSide + size_t(y)) * kGridSide +
               size_t(x)];
}

void THouseGrid::SetGridValue(int32_t floor, int32_t x, int32_t y, int32_t layer, uint8_t value) {
  if (floor < 0 || floor >= kFloors || x < 0 || x >= kGridSide || y < 0 || y >= kGridSide ||
      layer < 1 || layer > kLayers)
    return;
  grid_[((size_t(floor) * kLayers + size_t(layer - 1)) * kGridSide + size_t(y)) * kGridSide +
        size_t(x)] = value;
}

TPoint THouseGrid::CellPoint(const TCell3& c) const {
  return {Origin.X + (c[0] - c[1]) * (kCellWidth / 2),
          Origin.Y + (c[0] + c[1]) * (kCellHeight / 2) - (c[2] - 1) * kLayerHeight};
}

TCell3 THouseGrid::PointCell(int32_t mapX, int32_t mapY) const {
  // The diamond around each cell's point: half a cell to either side.
  const int32_t u = mapX - Origin.X, v = mapY - Origin.Y;
  // Inverts CellPoint for layer 1, with half a cell added so the division rounds to the nearest.
  // From the origin, (60, 60) gives a = 6300 / 1800 = 3 and b = 2700 / 1800 = 1. Results are not
  // clamped to the grid.
  const int32_t a = FloorDiv(u * kCellHeight + v * kCellWidth + kCellWidth * kCellHeight / 2,
                             kCellWidth * kCellHeight);
  const int32_t b = FloorDiv(v * kCellWidth - u * kCellHeight + kCellWidth * kCellHeight / 2,
                             kCellWidth * kCellHeight);
  return {a, b, 1};
}

const TFurnitureRec* THouseGrid::Record(int32_t n) const {
  return n >= 1 && n <= kRecords ? &Records[size_t(n)] : nullptr;
}
TFurnitureRec* THouseGrid::Record(int32_t n) {
  return n >= 1 && n <= kRecords ? &Records[size_t(n)] : nullptr;
}

THouseTile* THouseGrid::Tile(int32_t floor, int32_t column, int32_t row) {
  if (floor < 0 || floor >= kFloors || column < 0 || column >= kTileColumns || row < 0 ||
      row >= kTileRows)
    return nullptr;
  return &tiles_[(size_t(floor) * kTileColumns + size_t(column)) * kTileRows + size_t(row)];
}

uint16_t THouseGrid::TilePiece(int32_t floor, int32_t column, int32_t row) {
  const THouseTile* t = Tile(floor, column, row);
  return t ? t->Piece : uint16_t(0xFFFF);
}
