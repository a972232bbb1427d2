#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// The staggered diamond grid of the battle field: 51 columns by 101 rows,
// odd rows shifted half a cell right. Pure, allocation-free functions on
// 32-bit signed integers; later code calls them thousands of times a frame.
// Division and remainder truncate toward zero, so negative pixels still map
// to cells off the grid instead of wrapping onto it.

constexpr int32_t kBattleGridWidth = 51;    // x 0..50
constexpr int32_t kBattleGridHeight = 101;  // y 0..100
constexpr int32_t BattleFieldOffsetX = 150;
constexpr int32_t BattleFieldOffsetY = 25;

// A grid cell; may lie off the grid (callers test IsValidBattleCell).
struct TBattleCell {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(TBattleCell, TBattleCell) = default;
};

// A point of the field's own pixel plane (screen pixel + camera origin),
// kept apart from screen points so the camera is never applied twice.
struct TFieldPixel {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(TFieldPixel, TFieldPixel) = default;
};

// Grid directions, clockwise from up; 0 none.
enum TGridDir : uint8_t {
  GridNone = 0,
  GridT = 1,
  GridRT = 2,
  GridR = 3,
  GridRB = 4,
  GridB = 5,
  GridLB = 6,
  GridL = 7,
  GridLT = 8,
};

constexpr bool IsValidBattleCell(int32_t x, int32_t y) {
  return x >= 0 && x < kBattleGridWidth && y >= 0 && y < kBattleGridHeight;
}
constexpr bool IsValidBattleCell(TBattleCell c) {
  return IsValidBattleCell(c.X, c.Y);
}
// Index of a valid cell in a 51 x 101 per-cell map (x * 101 + y).
constexpr int32_t BattleCellIndex(int32_t x, int32_t y) {
  return x * kBattleGridHeight + y;
}

constexpr bool SameBattleCell(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return x1 == x2 && y1 == y2;
}

constexpr bool IsOddRow(int32_t y) {
  return y % 2 != 0;
}  // -1 and -3 are odd too

// Top-left of the cell's 100 x 50 box; the camera is not applied.
constexpr TFieldPixel BattleCellToScreen(int32_t x, int32_t y) {
  return {x * 100 + (IsOddRow(y) ? 50 : 0) - BattleFieldOffsetX, y * 25 - BattleFieldOffsetY};
}

namespace battle_grid_detail {
// v rounded to the nearest integer, halves to even; v is a multiple of 1/2.
constexpr int32_t RoundHalfEven2(int32_t twice) {
  // twice = 2v. Integer part toward zero, then resolve the half.
  const int32_t q = twice / 2;
  const int32_t r = twice % 2;
  if (r == 0) return q;
  // Exactly half way: pick the even neighbour.
  const int32_t lo = r > 0 ? q : q - 1;
  return (lo % 2 == 0) ? lo : lo + 1;
}
}  // namespace battle_grid_detail

constexpr TBattleCell ScreenToBattleCell(int32_t px, int32_t py) {
  using battle_grid_detail::RoundHalfEven2;
  const int32_t sx = px + BattleFieldOffsetX;
  const int32_t sy = py + BattleFieldOffsetY;
  const int32_t c = sx / 100;
  const int32_t r = sy / 50;
  const int32_t a = sx % 100;
  const int32_t b = sy % 50;
  int32_t dx = 0;
  int32_t dy = 0;
  const bool right = a > 50;
  const bool lower = b > 25;
  if (!right && !lower) {
    if (b < RoundHalfEven2(-a) + 25) dx = -1, dy = -1;
  } else if (right && !lower) {
    if (b < RoundHalfEven2(a - 50)) dy = -1;
  } else if (!right && lower) {
    if (b > RoundHalfEven2(a + 50)) dx = -1, dy = 1;
  } else {
    if (b > RoundHalfEven2(-a) + 75) dy = 1;
  }
  return {c + dx, 2 * r + dy};
}

// One step in a direction code from a cell (parity from the starting row).
constexpr TBattleCell BattleOneStep(int32_t x, int32_t y, uint8_t code) {
  const bool odd = IsOddRow(y);
  switch (code) {
    case GridT:
      return {x, y - 2};
    case GridRT:
      return {odd ? x + 1 : x, y - 1};
    case GridR:
      return {x + 1, y};
    case GridRB:
      return {odd ? x + 1 : x, y + 1};
    case GridB:
      return {x, y + 2};
    case GridLB:
      return {odd ? x : x - 1, y + 1};
    case GridL:
      return {x - 1, y};
    case GridLT:
      return {odd ? x : x - 1, y - 1};
    default:
      return {x, y};
  }
}

// n single steps; n <= 0 or a code outside 1..8 gives the start cell.
constexpr TBattleCell BattleXYStepByCode(int32_t x, int32_t y, int32_t n, uint8_t code) {
  TBattleCell c{x, y};
  if (code < GridT || code > GridLT) return c;
  for (int32_t i = 0; i < n; ++i)
    c = BattleOneStep(c.X, c.Y, code);
  return c;
}

constexpr TBattleCell BattleXYStepT(int32_t x, int32_t y, int32_t n) {
  return BattleXYStepByCode(x, y, n, GridT);
}
constexpr TBattleCell BattleXYStepRT(int32_t x, int32_t y, int32_t n) {
  return BattleXYStepByCode(x, y, n, GridRT);
}
constexpr TBattleCell BattleXYStepR(int32_t x, int32_t y, int32_t n) {
  return BattleXYStepByCode(x, y, n, GridR);
}
// The down-right single step (its historical name).
constexpr TBattleCell AdvanceGridCursor(int32_t x, int32_t y, int32_t n) {
  return BattleXYStepByCode(x, y, n, GridRB);
}
constexpr TBattleCell BattleXYStepB(int32_t x, int32_t y, int32_t n) {
  return BattleXYStepByCode(x, y, n, GridB);
}
constexpr TBattleCell BattleXYStepLB(int32_t x, int32_t y, int32_t n) {
  return BattleXYStepByCode(x, y, n, GridLB);
}
constexpr TBattleCell BattleXYStepL(int32_t x, int32_t y, int32_t n) {
  return BattleXYStepByCode(x, y, n, GridL);
}
constexpr TBattleCell BattleXYStepLT(int32_t x, int32_t y, int32_t n) {
  return BattleXYStepByCode(x, y, n, GridLT);
}
constexpr TBattleCell BattleCellStepT(TBattleCell c, int32_t n) {
  return BattleXYStepT(c.X, c.Y, n);
}
constexpr TBattleCell BattleCellStepRT(TBattleCell c, int32_t n) {
  return BattleXYStepRT(c.X, c.Y, n);
}
constexpr TBattleCell BattleCellStepR(TBattleCell c, int32_t n) {
  return BattleXYStepR(c.X, c.Y, n);
}
constexpr TBattleCell BattleCellStepRB(TBattleCell c, int32_t n) {
  return AdvanceGridCursor(c.X, c.Y, n);
}
constexpr TBattleCell BattleCellStepB(TBattleCell c, int32_t n) {
  return BattleXYStepB(c.X, c.Y, n);
}
constexpr TBattleCell BattleCellStepLB(TBattleCell c, int32_t n) {
  return BattleXYStepLB(c.X, c.Y, n);
}
constexpr TBattleCell BattleCellStepL(TBattleCell c, int32_t n) {
  return BattleXYStepL(c.X, c.Y, n);
}
constexpr TBattleCell BattleCellStepLT(TBattleCell c, int32_t n) {
  return BattleXYStepLT(c.X, c.Y, n);
}

// The closed form of n steps by direction name ("T", "RT", ... "LT");
// another name gives (0, 0). With n = 0 the diagonal forms still move one
// column from the shifted side, as the walk it stands for always did.
constexpr TBattleCell BattleCellStepByName(std::string_view name, TBattleCell c, int32_t n) {
  const int32_t h = n / 2;
  const int32_t h1 = (n - 1) / 2;
  const bool odd = IsOddRow(c.Y);
  if (name == "T") return {c.X, c.Y - 2 * n};
  if (name == "RT") return {odd ? c.X + 1 + h1 : c.X + h, c.Y - n};
  if (name == "R") return {c.X + n, c.Y};
  if (name == "RB") return {odd ? c.X + 1 + h1 : c.X + h, c.Y + n};
  if (name == "B") return {c.X, c.Y + 2 * n};
  if (name == "LB") return {!odd ? c.X - 1 - h1 : c.X - h, c.Y + n};
  if (name == "L") return {c.X - n, c.Y};
  if (name == "LT") return {!odd ? c.X - 1 - h1 : c.X - h, c.Y - n};
  return {0, 0};
}

// The direction code of the first of the eight lines from A that reaches B
// within n steps (tried step count by step count in the order T, B, R, L,
// LT, RT, LB, RB); 0 when none or A = B.
constexpr uint8_t BattleLineDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n) {
  if ((x1 == x2 && y1 == y2) || n <= 0) return GridNone;
  constexpr uint8_t kOrder[8] = {GridT, GridB, GridR, GridL, GridLT, GridRT, GridLB, GridRB};
  TBattleCell at[8];
  for (auto& a : at)
    a = {x1, y1};
  for (int32_t i = 1; i <= n; ++i) {
    for (int k = 0; k < 8; ++k) {
      at[k] = BattleOneStep(at[k].X, at[k].Y, kOrder[k]);
      if (at[k].X == x2 && at[k].Y == y2) return kOrder[k];
    }
  }
  return GridNone;
}

namespace battle_grid_detail {
// The horizontal part toward B: a target in the same column is right of an
// even-row cell and left of an odd-row one.
constexpr bool TowardRight(int32_t x1, int32_t y1, int32_t x2) {
  return IsOddRow(y1) ? x2 > x1 : x2 >= x1;
}
}  // namespace battle_grid_detail

// 2 (RT), 4 (RB), 6 (LB) or 8 (LT); a target on the same row counts as up.
constexpr uint8_t DiagonalToward(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const bool down = y2 > y1;
  const bool right = battle_grid_detail::TowardRight(x1, y1, x2);
  if (right) return down ? GridRB : GridRT;
  return down ? GridLB : GridLT;
}

constexpr uint8_t SideToward(int32_t x1, int32_t y1, int32_t x2, int32_t /*y2*/) {
  return battle_grid_detail::TowardRight(x1, y1, x2) ? GridR : GridL;
}

constexpr uint8_t SideWedgeDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const uint8_t s = SideToward(x1, y1, x2, y2);
  const auto holds = [&](TBattleCell p) {
    const int32_t ddy = y2 - p.Y < 0 ? p.Y - y2 : y2 - p.Y;
    const int32_t ddx = x2 - p.X < 0 ? p.X - x2 : x2 - p.X;
    return ddy <= 2 * ddx;
  };
  const TBattleCell apexes[3] = {
      {x1, y1},
      BattleOneStep(x1, y1, s == GridR ? GridRT : GridLT),
      BattleOneStep(x1, y1, s == GridR ? GridRB : GridLB),
  };
  for (const TBattleCell& p : apexes)
    if (holds(p)) return s;
  return GridNone;
}

// The quadrant between A's diagonals that holds B: 1 (T), 3 (R), 5 (B),
// 7 (L), or 0. A B on A's exact diagonal gives the side (3 or 7) only with
// exactDiagonal; B = A walks the whole 50 steps and gives 0.
constexpr uint8_t QuadrantToward(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 bool exactDiagonal) {
  const bool right = battle_grid_detail::TowardRight(x1, y1, x2);
  const bool down = y2 >= y1;
  const uint8_t walk = right ? (down ? GridRB : GridRT) : (down ? GridLB : GridLT);
  TBattleCell c{x1, y1};
  for (int i = 0; i < 50; ++i) {
    c = BattleOneStep(c.X, c.Y, walk);
    if (c.X == x2 && c.Y == y2) return exactDiagonal ? (right ? GridR : GridL) : GridNone;
    const uint8_t d = DiagonalToward(c.X, c.Y, x2, y2);
    switch (walk) {
      case GridRB:
        if (d == GridRT) return GridR;
        if (d == GridLB) return GridB;
        break;
      case GridRT:
        if (d == GridRB) return GridR;
        if (d == GridLT) return GridT;
        break;
      case GridLB:
        if (d == GridRB) return GridB;
        if (d == GridLT) return GridL;
        break;
      default:  // GridLT
        if (d == GridRT) return GridT;
        if (d == GridLB) return GridL;
        break;
    }
  }
  return GridNone;
}

// The footprint of a fighter of the body size placed at (x, y): for odd
// sizes from 3 the size rows of size cells around it in diagonal
// coordinates (rows start half the size down-right and move up-left; each
// row is its centre, then 1..half steps up-right and down-left), for any
// other size the cell itself. Calls fn(cell, isRowCentre) for each cell, on
// the grid or not, until one answers true; answers whether one did.
template <class Fn>
constexpr bool AnyFootprintCell(int32_t size, int32_t x, int32_t y, Fn&& fn) {
  if (size < 3 || size % 2 == 0) return fn(TBattleCell{x, y}, true);
  const int32_t h = (size - 1) / 2;
  TBattleCell centre = BattleXYStepByCode(x, y, h, GridRB);
  for (int32_t row = 0; row < size; ++row) {
    if (fn(centre, true)) return true;
    for (int32_t k = 1; k <= h; ++k) {
      if (fn(BattleXYStepByCode(centre.X, centre.Y, k, GridRT), false)) return true;
      if (fn(BattleXYStepByCode(centre.X, centre.Y, k, GridLB), false)) return true;
    }
    centre = BattleOneStep(centre.X, centre.Y, GridLT);
  }
  return false;
}

// Least number of diagonal steps from A to B (a straight step counts 2).
constexpr int32_t BattleCellDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TFieldPixel a = BattleCellToScreen(x1, y1);
  const TFieldPixel b = BattleCellToScreen(x2, y2);
  const int32_t dpx = a.X - b.X < 0 ? b.X - a.X : a.X - b.X;
  const int32_t dpy = a.Y - b.Y < 0 ? b.Y - a.Y : a.Y - b.Y;
  const int32_t X = dpx / 50;
  const int32_t Y = dpy / 25;
  return X > Y ? X : Y;
}

// Eight-way facing of a pixel vector (0 up, counter-clockwise; y down).
constexpr uint8_t FacingOf8(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  if (dx == 0) return dy > 0 ? 4 : 0;
  if (dy == 0) return dx > 0 ? 6 : 2;
  const int64_t ax = dx < 0 ? -dx : dx;
  const int64_t ay = dy < 0 ? -dy : dy;
  if (ay > ax) return dy < 0 ? 0 : 4;
  if (4 * ay <= ax) return dx > 0 ? 6 : 2;
  if (dx > 0) return dy < 0 ? 7 : 5;
  return dy < 0 ? 1 : 3;
}

// Sixteen-way facing: 16 up, then clockwise 1..15. A vector on a sector
// line belongs to the sector on the line's counter-clockwise side.
constexpr uint8_t FacingOf16(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  if (dx == 0) return dy > 0 ? 8 : 16;
  if (dy == 0) return dx > 0 ? 4 : 12;
  const int64_t ax = dx < 0 ? -dx : dx;
  const int64_t ay = dy < 0 ? -dy : dy;
  // Sector 0 beside the vertical .. 4 beside the horizontal, by t = ax/ay
  // against 1/4, 3/4, 4/3 and 4, with the boundary test chosen per quadrant.
  // In the up-right and down-left quadrants the counter-clockwise side of a
  // line is toward the vertical; in the others toward the horizontal.
  const bool towardVertical = (dx > 0) == (dy < 0);
  const auto beyond = [&](int64_t num, int64_t den) {  // t vs num/den
    const int64_t l = ax * den;
    const int64_t r = ay * num;
    return towardVertical ? l > r : l >= r;
  };
  int s = 0;
  if (beyond(1, 4)) s = 1;
  if (beyond(3, 4)) s = 2;
  if (beyond(4, 3)) s = 3;
  if (beyond(4, 1)) s = 4;
  if (dx > 0 && dy < 0) return s == 0 ? 16 : static_cast<uint8_t>(s);  // 16,1,2,3,4
  if (dx > 0) return static_cast<uint8_t>(8 - s);                      // 8,7,6,5,4
  if (dy > 0) return static_cast<uint8_t>(8 + s);                      // 8,9,10,11,12
  return static_cast<uint8_t>(s == 0 ? 16 : 16 - s);                   // 16,15,14,13,12
}

// The battle facing (8..15) that looks along a direction code; other
// values come back unchanged.
constexpr uint8_t DirectionToFacing(uint8_t code) {
  switch (code) {
    case 1:
      return 8;
    case 2:
      return 15;
    case 3:
      return 14;
    case 4:
      return 13;
    case 5:
      return 12;
    case 6:
      return 11;
    case 7:
      return 10;
    case 8:
      return 9;
    default:
      return code;
  }
}

constexpr uint8_t ToBattleFacing(uint8_t f) {
  return f <= 7 ? static_cast<uint8_t>(f + 8) : f;
}

constexpr uint8_t PoseDirection(int32_t p) {
  return p >= 0 && p <= 87 ? p % 8 : 0;
}
constexpr uint8_t PoseBase(int32_t p) {
  return p >= 8 && p <= 87 ? p - p % 8 : 0;
}

constexpr bool IsValidSlotNumber(int32_t n) {
  return n >= 0 && n < 255;
}

// "(x,y) " with its trailing blank, as the condition texts name cells.
inline std::string CellText(int32_t x, int32_t y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
}
