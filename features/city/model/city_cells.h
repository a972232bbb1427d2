/*
 * Does the cell arithmetic of the own city: steps along the axes and conversion between city and
 * plot cells, all constexpr and without state. The two grids differ by the fixed offset (20, 24),
 * so city cell (21, 25) is plot cell (1, 1). Plain steps may leave the grid, while the Clamped
 * ones pass their result through ClampPlotCell.
 */
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/rect.h"

// Cells of the own city: city cells (1-based on the 66 x 66 grid) and plot
// cells (the built-up block of city cells x 21..54, y 25..46, as 1..34 x
// 1..22).
inline constexpr int32_t kPlotWidth = 34;
inline constexpr int32_t kPlotHeight = 22;
inline constexpr int32_t kPlotOffsetX = 20;
inline constexpr int32_t kPlotOffsetY = 24;

constexpr TPoint StorePoint(int32_t x, int32_t y) {
  return {x, y};
}
constexpr TPoint CellPlusX(int32_t x, int32_t y, int32_t n) {
  return {x + n, y};
}
constexpr TPoint CellMinusX(int32_t x, int32_t y, int32_t n) {
  return {x - n, y};
}
constexpr TPoint CellPlusY(int32_t x, int32_t y, int32_t n) {
  return {x, y + n};
}
constexpr TPoint CellMinusY(int32_t x, int32_t y, int32_t n) {
  return {x, y - n};
}
constexpr TPoint CellPlusXY(int32_t x, int32_t y, int32_t n) {
  return {x + n, y + n};
}
// Nothing is checked: a city cell outside the block gives a result outside 1..34 x 1..22, such as
// (20, 24) giving (0, 0).
constexpr TPoint CityToPlotCell(int32_t x, int32_t y) {
  return {x - kPlotOffsetX, y - kPlotOffsetY};
}
constexpr TPoint PlotToCityCell(int32_t x, int32_t y) {
  return {x + kPlotOffsetX, y + kPlotOffsetY};
}
// The lower bound is 0, not 1: (36, -2) becomes (34, 0), which is no plot cell.
constexpr TPoint ClampPlotCell(TPoint p) {
  return {std::clamp(p.X, 0, kPlotWidth), std::clamp(p.Y, 0, kPlotHeight)};
}
constexpr TPoint ClampedPlusX(int32_t x, int32_t y, int32_t n) {
  return ClampPlotCell(CellPlusX(x, y, n));
}
constexpr TPoint ClampedMinusX(int32_t x, int32_t y, int32_t n) {
  return ClampPlotCell(CellMinusX(x, y, n));
}
constexpr TPoint ClampedPlusY(int32_t x, int32_t y, int32_t n) {
  return ClampPlotCell(CellPlusY(x, y, n));
}
constexpr TPoint ClampedMinusY(int32_t x, int32_t y, int32_t n) {
  return ClampPlotCell(CellMinusY(x, y, n));
}
