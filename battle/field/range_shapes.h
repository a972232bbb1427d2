#pragma once
#include <cstdint>
#include <utility>

#include "battle/rules/battle_grid.h"

// The walks of the skill range shapes around a centre cell. Each walk hands
// its cells in order to visit(cell), which returns true to stop the walk;
// the walk then returns true. Cells off the grid are handed on too, and a
// few cells come twice. A radius n <= 0 gives no cell.
namespace range_shapes {

inline TBattleCell Steps(TBattleCell c, int32_t k, uint8_t dir) {
  return BattleXYStepByCode(c.X, c.Y, k, dir);
}

// Shape 0: the box of box distance 1..n.
template <class F>
bool WalkBox(TBattleCell c, int32_t n, F&& visit) {
  for (int32_t k = 1; k <= n; ++k) {
    for (uint8_t d : {GridRT, GridLB, GridRB, GridLT})
      if (visit(Steps(c, k, d))) return true;
    for (uint8_t from : {GridRT, GridLB}) {
      const TBattleCell p = Steps(c, k, from);
      for (int32_t j = 1; j <= n - k; ++j) {
        if (visit(Steps(p, j, GridLT))) return true;
        if (visit(Steps(p, j, GridRB))) return true;
      }
    }
  }
  return false;
}

// Shape 1 of a small fighter: the four diagonals.
template <class F>
bool WalkDiagonals(TBattleCell c, int32_t n, F&& visit) {
  for (int32_t k = 1; k <= n; ++k)
    for (uint8_t d : {GridRB, GridRT, GridLB, GridLT})
      if (visit(Steps(c, k, d))) return true;
  return false;
}

// Shapes 2 and 4: the step rings first..last, each walked once around from
// the cell r steps up.
template <class F>
bool WalkRings(TBattleCell c, int32_t first, int32_t last, F&& visit) {
  for (int32_t r = first; r <= last; ++r) {
    TBattleCell p = Steps(c, r, GridT);
    for (uint8_t d : {GridRB, GridLB, GridLT, GridRT}) {
      for (int32_t i = 0; i < 2 * r; ++i) {
        if (visit(p)) return true;
        p = BattleOneStep(p.X, p.Y, d);
      }
    }
  }
  return false;
}

// Shape 3: the square rings of box distance 3..n + 2.
template <class F>
bool WalkSquareRings(TBattleCell c, int32_t n, F&& visit) {
  for (int32_t m = 3; m <= n + 2; ++m) {
    TBattleCell p = Steps(c, m, GridLT);
    for (uint8_t d : {GridR, GridB, GridL, GridT}) {
      for (int32_t i = 0; i < m; ++i) {
        if (visit(p)) return true;
        p = BattleOneStep(p.X, p.Y, d);
      }
    }
  }
  return false;
}

// Shape 5: six rays, never straight left or right.
template <class F>
bool WalkSixRays(TBattleCell c, int32_t n, F&& visit) {
  for (int32_t k = 1; k <= n; ++k)
    for (uint8_t d : {GridLT, GridT, GridRT, GridRB, GridB, GridLB})
      if (visit(Steps(c, k, d))) return true;
  return false;
}

// Shape 6: the cells reached by straight steps only (the centre's row
// parity), ring by ring.
template <class F>
bool WalkLattice(TBattleCell c, int32_t n, F&& visit) {
  for (int32_t i = 1; i <= n; ++i) {
    TBattleCell p = Steps(c, i, GridT);
    for (uint8_t d : {GridRB, GridLB, GridLT, GridRT}) {
      for (int32_t s = 0; s < i; ++s) {
        if (visit(p)) return true;
        p = Steps(p, 2, d);
      }
    }
  }
  return false;
}

// Shapes 7 and 8 (and 1 of a large fighter): the diagonal triples of the
// rings first..last.
template <class F>
bool WalkTriples(TBattleCell c, int32_t first, int32_t last, F&& visit) {
  struct Arm {
    uint8_t From;
    uint8_t Along;
  };
  constexpr Arm kArms[4] = {{GridT, GridRB}, {GridR, GridLB}, {GridB, GridLT}, {GridL, GridRT}};
  for (int32_t r = first; r <= last; ++r) {
    for (const Arm& a : kArms) {
      TBattleCell p = Steps(Steps(c, r, a.From), r - 1, a.Along);
      for (int i = 0; i < 3; ++i) {
        if (visit(p)) return true;
        p = BattleOneStep(p.X, p.Y, a.Along);
      }
    }
  }
  return false;
}

// Shape 10: the two rhombi left and right of the centre; the centre is
// handed on first and callers that draw skip it.
template <class F>
bool WalkRhombi(TBattleCell c, int32_t n, F&& visit) {
  if (n <= 0) return false;
  for (auto [up, down] : {std::pair{GridLT, GridLB}, std::pair{GridRT, GridRB}}) {
    for (int32_t j = 0; j <= n; ++j) {
      TBattleCell p = Steps(c, j, up);
      for (int32_t i = 0; i <= n; ++i) {
        if (visit(p)) return true;
        p = BattleOneStep(p.X, p.Y, down);
      }
    }
  }
  return false;
}

// One half of shape 9: rows starting j steps `up` from the centre and
// running `down` while the cell lies in the battle area (kindAt != 0);
// the half ends at the first row whose first cell does not. The centre
// is not handed on.
template <class K, class F>
bool WalkHalf(TBattleCell c, uint8_t up, uint8_t down, K&& kindAt, F&& visit) {
  for (TBattleCell start = c;; start = BattleOneStep(start.X, start.Y, up)) {
    if (!IsValidBattleCell(start) || kindAt(start) == 0) return false;
    for (TBattleCell p = start; IsValidBattleCell(p) && kindAt(p) != 0;
         p = BattleOneStep(p.X, p.Y, down)) {
      if (!(p == c) && visit(p)) return true;
    }
  }
}

}  // namespace range_shapes
