#pragma once
#include <cstddef>
#include <cstdint>

// The scene's walking grid as actors, players and maps share it: cells of 20
// pixels, columns and rows numbered up to 900.
constexpr int32_t CellSize = 20;
constexpr int32_t MaxCells = 900;

// The view every placing and drawing routine works with.
constexpr int16_t ViewWidth = 800;
constexpr int16_t ViewHeight = 600;

// A view of a map's cell grid, [column][row] for 0..MaxCells, column-major
// as the map keeps it. Cells off the grid read 0 and take no writes; without
// a grid every cell reads 0.
struct TSceneCells {
  uint8_t* Data = nullptr;
  // Where the map's (0, 0) is shown (the small maps' offset).
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;

  explicit operator bool() const { return Data != nullptr; }
  static bool OnGrid(int64_t column, int64_t row) {
    return column >= 0 && column <= MaxCells && row >= 0 && row <= MaxCells;
  }
  uint8_t Cell(int32_t column, int32_t row) const {
    if (!Data || !OnGrid(column, row)) return 0;
    return Data[size_t(column) * (MaxCells + 1) + size_t(row)];
  }
  void SetCell(int32_t column, int32_t row, uint8_t value) const {
    if (!Data || !OnGrid(column, row)) return;
    Data[size_t(column) * (MaxCells + 1) + size_t(row)] = value;
  }
  // The cell under a map point: cell c covers the pixels 20(c - 1) + 1 ..
  // 20c past the offset; 0 outside columns and rows 1..MaxCells.
  uint8_t CellAt(int32_t x, int32_t y) const {
    const int64_t column = CellIndexOf(int64_t(x) - OffsetX);
    const int64_t row = CellIndexOf(int64_t(y) - OffsetY);
    if (column < 1 || column > MaxCells || row < 1 || row > MaxCells) return 0;
    return Cell(int32_t(column), int32_t(row));
  }
  // The column (or row) of a pixel distance from the offset.
  static int64_t CellIndexOf(int64_t pixels) {
    return pixels > 0 ? (pixels + CellSize - 1) / CellSize : -((-pixels) / CellSize);
  }
};
