// The path search must give the very paths of its first, slower form: that
// form is kept here, whole, and both are run on the same maps and walks,
// random tie-breaks included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/path_build.h"
#include "data/map_rules.h"
#include "platform/random.h"
#include "tests/player/player_fixture.h"

namespace {

// The first form of the remote path and the local player's path, word for
// word but for the grid, which is its own.
namespace reference {

using namespace pathbuild;
using Grid = std::array<uint8_t, kGridSize * kGridSize>;

// The first index is the column and the second the row, so neighbours in a column lie side by
// side. Nothing is checked here: callers keep the indices inside the grid, by InWindow or by the
// reach limit in Fill.
uint8_t& At(Grid& g, int32_t i, int32_t j) {
  return g[size_t(i) * kGridSize + size_t(j)];
}
// Index 0 is outside on both axes. The flood stays within kCentre - 1 cells of its origin, so the
// lowest index it writes is 1.
bool InWindow(int32_t i, int32_t j) {
  return i >= 1 && i <= kGridSize - 1 && j >= 1 && j <= kGridSize - 1;
}
int32_t OriginX() {
  return CurrentViewFrame().NpcOffsetX;
}
int32_t OriginY() {
  return CurrentViewFrame().NpcOffsetY;
}
// The subtraction is done in 64 bits so that extreme positions cannot overflow. The division
// rounds toward zero: with origin 7 and 20-pixel cells, v = -5 gives -12 / 20 = 0, not -1.
// Clamping to half the int range leaves room for the sums and differences the callers form from
// cells.
int32_t CellOf(int32_t v, int32_t origin) {
  const int64_t c = (int64_t(v) - origin) / CellSize;
  return int32_t(std::clamp<int64_t>(c, INT32_MIN / 2, INT32_MAX / 2));
}
// Callers use this after setting PathCount to 0 and before any point is added, so the walker ends
// with an empty path and a destination equal to its position.
void Stay(THuman& a) {
  a.DestX = a.PosX;
  a.DestY = a.PosY;
}
// Points are numbered from 1, hence the increment before the write. Once the path holds
// kMaxPathPoints, further points are dropped silently.
void Append(THuman& a, int32_t c, int32_t r) {
  if (a.PathCount >= kMaxPathPoints) return;
  ++a.PathCount;
  a.PathPoints[size_t(a.PathCount)] = {c, r};
}
// Rewrites the points in place, so it must run once and last: SmoothOnce still needs them as
// cells. With 20-pixel cells and column origin 7, column 10 becomes 10 * 20 + 2 + 7 = 209.
void ToPixels(THuman& a) {
  for (int32_t n = 1; n <= a.PathCount; ++n) {
    auto& p = a.PathPoints[size_t(n)];
    p.X = p.X * CellSize + 2 + OriginX();
    p.Y = p.Y * CellSize + 15 + OriginY();
  }
}
void TwoPointPath(THuman& a, int32_t sc, int32_t sr, int32_t ec, int32_t er) {
  a.PathCount = 2;
  a.PathPoints[1] = {sc, sr};
  a.PathPoints[2] = {ec, er};
  ToPixels(a);
}
struct RuleTests {
  bool Vehicle, Robot, Boat, Walking;
};
// A flag that is set means the cell is closed to this walker. Boat is the one test that holds on a
// zero byte, so it excludes the other three; Walking excludes the vehicle and robot tests, which
// leaves Vehicle and Robot as the only pair that can hold together. A MoveClass of 4 or more uses
// mask 0.
RuleTests Rules(const TBasePlayer::TCellRule& rule, uint8_t b) {
  const uint8_t k = rule.MoveClass < 4 ? rule.MoveClass : 0;
  RuleTests t{};
  t.Vehicle = rule.InVehicle && (b & (CellMasks[k] + 4)) != 0;
  t.Robot = rule.Robot && (b & (CellMasks[3] + 4)) != 0;
  t.Boat = rule.InVehicle && rule.MoveClass == 2 && b == 0;
  t.Walking = !rule.InVehicle && !rule.Robot && (b & (CellMasks[0] + 4)) != 0;
  return t;
}
// The cell table is shifted by one, so cell -1 reads table index 0, the border. Anything farther
// out reads as 0, which is open to a walker on foot but closed to a boat.
uint8_t CellByteOf(const TSceneCells& cells, int32_t c, int32_t r) {
  if (c < -1 || r < -1 || c >= MaxCells || r >= MaxCells) return 0;
  return cells.Cell(c + 1, r + 1);
}

// Breadth-first flood that writes into each reached cell its number of steps from (oc, orr), which
// sits at the grid's centre. A negative origin returns before the grid is cleared, so the previous
// flood stays in it; a closed origin returns after clearing, with every cell unreached.
void Fill(TBasePlayer& actor, Grid& g, int32_t oc, int32_t orr, bool clip) {
  if (oc < 0 || orr < 0) return;
  g.fill(kUnreached);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  if (clip) {
    const TViewFrame view = CurrentViewFrame();
    left = view.ViewX / CellSize;
    top = view.ViewY / CellSize;
    right = (view.ViewX + PathBuildLinks().DisplayWidth) / CellSize;
    bottom = (view.ViewY + PathBuildLinks().DisplayHeight) / CellSize;
  }
  const TBasePlayer::TCellRule rule = actor.CellRule();
  const TSceneCells cells = SceneCells();
  const auto open = [&](int32_t c, int32_t r) {
    if (clip && (c < left || r < top || c > right || r > bottom)) return false;
    if (c < 0 || r < 0 || c > MaxCells || r > MaxCells) return false;
    // This limit also protects the grid: the loop below calls open before At, so an index beyond
    // the window is refused before it is used.
    if (std::abs(c - oc) > kCentre - 1 || std::abs(r - orr) > kCentre - 1) return false;
    const RuleTests t = Rules(rule, CellByteOf(cells, c, r));
    return !(t.Vehicle || t.Robot || t.Boat || t.Walking);
  };
  // One place per grid cell is enough, since a cell is queued only when its distance is first
  // written; later visits find a value no greater than d and skip it.
  std::vector<uint16_t> queue(kGridSize * kGridSize);
  size_t head = 0, tail = 0;
  if (!open(oc, orr)) return;
  At(g, kCentre, kCentre) = 0;
  queue[tail++] = uint16_t(kCentre * kGridSize + kCentre);
  while (head < tail) {
    const int32_t i = queue[head] / kGridSize, j = queue[head] % kGridSize;
    ++head;
    const int32_t d = At(g, i, j) + 1;
    // A distance equal to kUnreached could not be told from an unvisited cell, so the flood stops
    // spreading there.
    if (d >= kUnreached) continue;
    static constexpr int32_t kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& s : kSteps) {
      const int32_t ni = i + s[0], nj = j + s[1];
      const int32_t c = oc + ni - kCentre, r = orr + nj - kCentre;
      if (!open(c, r) || At(g, ni, nj) <= d) continue;
      At(g, ni, nj) = uint8_t(d);
      queue[tail++] = uint16_t(ni * kGridSize + nj);
    }
  }
}

// Steps along the longer axis and requires the cells on both sides of the exact line to be
// reached; cells outside the window count as reached. Starting from the end with the lower i makes
// the answer the same for either order of the ends.
bool LineReached(Grid& g, int32_t i1, int32_t j1, int32_t i2, int32_t j2) {
  const int32_t dx = std::abs(i1 - i2), dy = std::abs(j1 - j2);
  const bool swap = i2 < i1;
  const int32_t si = swap ? i2 : i1, sj = swap ? j2 : j1, ej = swap ? j1 : j2;
  const int32_t dir = ej >= sj ? 1 : -1;
  const auto reached = [&](int32_t i, int32_t j) {
    return !InWindow(i, j) || At(g, i, j) != kUnreached;
  };
  if (dx < dy) {
    const double s = dx / (dy + 0.01);
    for (int32_t k = 0; k <= dy; ++k) {
      const int32_t j = sj + dir * k;
      if (!reached(si + int32_t(std::ceil(k * s)), j) ||
          !reached(si + int32_t(std::floor(k * s)), j))
        return false;
    }
  } else {
    // The 0.01 avoids a division by zero when both ends are the same cell. It also keeps the slope
    // a little low: for dx = 4 and dy = 3 the last step gives 2.99, so offsets 3 and 2 are both
    // tested, the end and the cell beside it.
    const double s = dy / (dx + 0.01);
    for (int32_t k = 0; k <= dx; ++k) {
      if (!reached(si + k, sj + dir * int32_t(std::ceil(k * s))) ||
          !reached(si + k, sj + dir * int32_t(std::floor(k * s))))
        return false;
    }
  }
  return true;
}

// Walks from (ec, er) toward the flood's origin and moves it to the first reached cell. A cell
// already reached stays, found at k = 0. After a flood that started, the walk finds the centre at
// the latest; after one that did not, or for a cell outside the window, the arguments stay
// unchanged.
void NearestReached(Grid& g, int32_t oc, int32_t orr, int32_t& ec, int32_t& er) {
  const int64_t ti64 = int64_t(ec) - oc + kCentre, tj64 = int64_t(er) - orr + kCentre;
  if (ti64 < 1 || ti64 > kGridSize - 1 || tj64 < 1 || tj64 > kGridSize - 1) return;
  const int32_t ti = int32_t(ti64), tj = int32_t(tj64);
  const int32_t adx = std::abs(kCentre - ti), ady = std::abs(kCentre - tj);
  const int32_t si = ti < kCentre ? 1 : -1, sj = tj < kCentre ? 1 : -1;
  const bool alongI = adx >= ady;
  const int32_t longer = alongI ? adx : ady, shorter = alongI ? ady : adx;
  const double s = shorter / (longer + 0.01);
  for (int32_t k = 0; k <= longer; ++k) {
    for (const int32_t m : {int32_t(std::ceil(k * s)), int32_t(std::floor(k * s))}) {
      const int32_t i = alongI ? ti + si * k : ti + si * m;
      const int32_t j = alongI ? tj + sj * m : tj + sj * k;
      if (!InWindow(i, j) || At(g, i, j) != kUnreached) {
        ec = oc + (i - kCentre);
        er = orr + (j - kCentre);
        return;
      }
    }
  }
}

// Goes down the distances from (i, j) to the 0 at the flood's origin and records the start, each
// cell where the direction changes, and the end. Directions are 1 for i + 1, 2 for i - 1, 3 for j
// + 1 and 4 for j - 1; 0 means no step yet. The offsets turn grid indices into map cells.
void Trace(THuman& actor, Grid& g, int32_t i, int32_t j, int32_t offsetC, int32_t offsetR,
           bool random) {
  int32_t dir = 0;
  for (int32_t steps = 0; steps < kGridSize * kGridSize && InWindow(i, j); ++steps) {
    if (At(g, i, j) == 0) {
      Append(actor, i + offsetC, j + offsetR);
      return;
    }
    // A neighbour outside the window or straight behind keeps kUnreached and so cannot become a
    // candidate.
    std::array<int32_t, 4> n{kUnreached, kUnreached, kUnreached, kUnreached};
    if (dir != 2 && i + 1 < kGridSize) n[0] = At(g, i + 1, j);
    if (dir != 1 && i - 1 > 0) n[1] = At(g, i - 1, j);
    if (dir != 4 && j + 1 < kGridSize) n[2] = At(g, i, j + 1);
    if (dir != 3 && j - 1 > 0) n[3] = At(g, i, j - 1);
    std::array<int32_t, 4> candidates{};
    int32_t count = 0;
    for (int32_t k = 0; k < 4; ++k) {
      bool lowest = n[size_t(k)] != kUnreached;
      for (int32_t o = 0; o < 4 && lowest; ++o)
        if (o != k && n[size_t(k)] > n[size_t(o)]) lowest = false;
      if (lowest) candidates[size_t(count++)] = k + 1;
    }
    if (count == 0) return;
    int32_t chosen;
    if (random) {
      // Random is called on each step, even with a single candidate, so the sequence of calls is
      // part of what the comparison pins down.
      chosen = candidates[size_t(Random(count))];
    } else {
      // Without random choice a tie is broken by turning. Going in direction 1 with 1 and 3 equal
      // takes 3, and the next such tie takes 1 again, so the trace becomes a staircase along the
      // diagonal, which Smooth can then straighten.
      chosen = candidates[0];
      if (count > 1 && dir != 0 && chosen == dir) chosen = candidates[1];
    }
    if (chosen != dir) Append(actor, i + offsetC, j + offsetR);
    static constexpr int32_t kMove[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    i += kMove[chosen][0];
    j += kMove[chosen][1];
    dir = chosen;
  }
}

// Makes at most one shortcut: for the earliest point a it tries the farthest point b first and
// drops everything between them. Paths of three points or fewer are left alone, and the pair of
// first and last point is skipped, so a path is not cut to a single line here.
bool SmoothOnce(THuman& actor, Grid& g, int32_t oc, int32_t orr) {
  const int32_t count = actor.PathCount;
  if (count <= 3) return false;
  auto& p = actor.PathPoints;
  for (int32_t a = 1; a <= count - 2; ++a) {
    for (int32_t b = count; b >= a + 2; --b) {
      if (a == 1 && b == count) continue;
      // Undoes the offsets that Trace added, so oc and orr must be the origin of the flood now in
      // the grid.
      const auto entry = [&](int32_t n, bool column) {
        return column ? p[size_t(n)].X - oc + kCentre : p[size_t(n)].Y - orr + kCentre;
      };
      if (!LineReached(g, entry(a, true), entry(a, false), entry(b, true), entry(b, false)))
        continue;
      // With a = 2, b = 5 and six points, two are removed: points 5 and 6 move to 3 and 4, and the
      // count becomes 4.
      const int32_t removed = b - a - 1;
      for (int32_t n = b; n <= count; ++n)
        p[size_t(n - removed)] = p[size_t(n)];
      actor.PathCount = count - removed;
      return true;
    }
  }
  return false;
}

void Smooth(THuman& a, Grid& g, int32_t oc, int32_t orr) {
  for (int32_t n = 0; n < 101 && SmoothOnce(a, g, oc, orr); ++n) {
  }
}

// The remote path on a field map (no house floor, no city).
void RemotePath(TBasePlayer& a, Grid& g) {
  a.PathCount = 0;
  a.PathIndex = 0;
  const int32_t sc0 = CellOf(a.PosX, OriginX()), sr0 = CellOf(a.PosY, OriginY());
  int32_t ec = CellOf(a.DestX, OriginX()), er = CellOf(a.DestY, OriginY());
  a.CellX = sc0;
  a.CellY = sr0;
  a.DestCellX = ec;
  a.DestCellY = er;
  // Only the working end is raised to 0; DestCellX and DestCellY keep a negative value, which
  // matters for the second flood below.
  ec = std::max(ec, 0);
  er = std::max(er, 0);
  int32_t sc = sc0, sr = sr0;
  if (std::abs(int64_t(sc) - ec) > 40 || std::abs(int64_t(sr) - er) > 40) return Stay(a);
  const RuleTests t = Rules(a.CellRule(), CellByteOf(SceneCells(), sc, sr));
  // A start on a closed cell is moved toward the end, to the nearest cell the flood from the end
  // reached. The flags were taken from the original start; if two hold, the second pass finds the
  // start already reached and leaves it.
  for (const bool holds : {t.Boat, t.Vehicle, t.Robot, t.Walking}) {
    if (!holds) continue;
    Fill(a, g, ec, er, false);
    NearestReached(g, ec, er, sc, sr);
  }
  const bool robotCase = a.CellRule().Robot;
  // LineWalkable gets coordinates one above the cells, the same shift as in CellByteOf. A robot
  // skips the search and takes the straight two-point path.
  if (!robotCase && !a.LineWalkable(sc + 1, sr + 1, ec + 1, er + 1)) {
    const int32_t si = kCentre - (ec - sc), sj = kCentre - (er - sr);
    // A start outside the window passes here and is stopped by the InWindow test further down,
    // which leaves the path empty but the destination as it was, unlike Stay.
    const auto startReached = [&] { return !InWindow(si, sj) || At(g, si, sj) != kUnreached; };
    Fill(a, g, ec, er, false);
    if (!startReached()) return Stay(a);
    // This is the same cell as in the flood before, unless a coordinate was negative; then Fill
    // returns at once and the flood from the raised end stays in the grid.
    Fill(a, g, a.DestCellX, a.DestCellY, false);
    if (!startReached()) return Stay(a);
    if (!InWindow(si, sj)) return;
    // The flood began at the end, so descending from the start yields the points in walking order.
    Trace(a, g, si, sj, ec - kCentre, er - kCentre, true);
    Smooth(a, g, ec, er);
    ToPixels(a);
    return;
  }
  TwoPointPath(a, sc, sr, ec, er);
}

// The local player's path from its cell (no vehicle).
void LocalPath(TBasePlayer& a, Grid& g) {
  a.PathCount = 0;
  a.PathIndex = 0;
  int32_t sc = a.CellX, sr = a.CellY;
  int32_t ec = std::max(CellOf(a.DestX, OriginX()), 0);
  int32_t er = std::max(CellOf(a.DestY, OriginY()), 0);
  if (std::abs(int64_t(sc) - ec) > 40 || std::abs(int64_t(sr) - er) > 40) return Stay(a);
  const TSceneCells cells = SceneCells();
  const uint8_t startByte = CellByteOf(cells, sc, sr), endByte = CellByteOf(cells, ec, er);
  // The low two bits of the two cells differ and the end's lowest bit is clear. NearestReached
  // keeps an end that was reached, however many steps away, so only an unreached end is pulled
  // toward the start.
  if ((startByte & 3) != (endByte & 3) && (endByte & 1) == 0) {
    Fill(a, g, sc, sr, false);
    if (At(g, ec - sc + kCentre, er - sr + kCentre) > 15) {
      Fill(a, g, sc, sr, false);
      NearestReached(g, sc, sr, ec, er);
    }
  }
  const RuleTests t = Rules(a.CellRule(), CellByteOf(cells, sc, sr));
  for (const bool holds : {t.Vehicle, t.Robot, t.Boat, t.Walking}) {
    if (!holds) continue;
    // With the clip, cells off the screen are closed. An end off the screen therefore gives an
    // empty flood, and the start stays where it is.
    Fill(a, g, ec, er, true);
    NearestReached(g, ec, er, sc, sr);
  }
  if (sc == ec && sr == er) return Stay(a);
  if (a.LineWalkable(sc + 1, sr + 1, ec + 1, er + 1)) return TwoPointPath(a, sc, sr, ec, er);
  // The flood from the start finds how near the end can be approached. The cell fields are written
  // only on this route; the straight path and the earlier exits leave them alone.
  Fill(a, g, sc, sr, true);
  NearestReached(g, sc, sr, ec, er);
  a.DestCellX = ec;
  a.DestCellY = er;
  a.CellX = sc;
  a.CellY = sr;
  if (sc == ec && sr == er) return Stay(a);
  // Trace needs distances counted from the end, and the end may just have moved, so the grid is
  // flooded again from there.
  Fill(a, g, ec, er, true);
  const int32_t si = kCentre - (ec - sc), sj = kCentre - (er - sr);
  if (!InWindow(si, sj)) return;
  if (At(g, si, sj) == kUnreached) return Stay(a);
  Trace(a, g, si, sj, ec - kCentre, er - kCentre, false);
  Smooth(a, g, ec, er);
  ToPixels(a);
}

}  // namespace reference

// Everything a path search leaves in the walker, as one line.
std::string Outcome(const TBasePlayer& a) {
  std::ostringstream out;
  out << "count " << a.PathCount << " index " << a.PathIndex << " dest " << a.DestX << ","
      << a.DestY << " cell " << a.CellX << "," << a.CellY << " destcell " << a.DestCellX << ","
      << a.DestCellY << " :";
  for (int32_t n = 1; n <= std::clamp(a.PathCount, 0, pathbuild::kMaxPathPoints); ++n)
    out << " " << a.PathPoints[size_t(n)].X << "," << a.PathPoints[size_t(n)].Y;
  return out.str();
}

class PathReference : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    // The two map offsets are non-zero and differ, so a search that forgot one or swapped them
    // would give other points.
    world_.View.HasMap = true;
    world_.View.NpcOffsetX = 7;
    world_.View.NpcOffsetY = 3;
    player_ = std::make_unique<TPlayer>(0);
    LocalPlayer = player_.get();
    platform::SetRng(&rng_);
  }
  // The random source and the player belong to the fixture, so the global source is released
  // before they go.
  void TearDown() override {
    platform::SetRng(nullptr);
    player_.reset();
    pathbuild::PathBuildLinks() = {};
    PlayerWorldTest::TearDown();
  }

  // The map kinds the walks cross, cells 0..119 square; the rest blocked.
  void MakeMap(int32_t kind, std::mt19937& gen) {
    // These are table indices: 1 to 120 hold cells 0 to 119, and 0 and 121 form the closed border.
    // Kinds 2 and 3 draw from gen, so building a map also shifts the numbers the later walks get.
    for (int32_t c = 0; c <= 121; ++c)
      for (int32_t r = 0; r <= 121; ++r) {
        uint8_t b = 0;
        if (c == 0 || r == 0 || c == 121 || r == 121)
          b = 0x01;
        else if (kind == 1)
          b = (c % 8 == 0 && r % 24 != 5) ? 0x01 : 0;  // walls with a gap
        else if (kind == 2)
          b = gen() % 100 < 30 ? uint8_t(1u << (gen() % 8)) : 0;
        else if (kind == 3)
          b = (c % 10 == 0 || r % 10 == 0) && gen() % 4 != 0 ? 0x01 : 0;  // rooms
        world_.Cells().SetCell(c, r, b);
      }
  }

  std::unique_ptr<TPlayer> player_;
  platform::ScriptedRng rng_;
};

// Map kind 0 is open, 1 walls with gaps, 2 scattered blocks of every bit, 3
// rooms with doors; walks of every length up to beyond the 40-cell bound,
// from and to blocked cells, random tie-breaks from a fixed script.
TEST_F(PathReference, RemoteAndLocalPathsMatchTheFirstForm) {
  std::mt19937 gen(11);
  reference::Grid grid{};
  TPlayers fast(1), slow(2);
  TPlayer local(0);
  int32_t walks = 0, traced = 0;
  for (int32_t round = 0; round < 160; ++round) {
    MakeMap(round % 4, gen);
    for (int32_t walk = 0; walk < 12; ++walk, ++walks) {
      // The first six walks of a round reach up to 45 cells per axis, past the 40-cell bound, and
      // the rest up to 20. Ends may go to 125, beyond the last map cell.
      const int32_t span = walk < 6 ? 45 : 20;
      const int32_t sc = 10 + int32_t(gen() % 100), sr = 10 + int32_t(gen() % 100);
      const int32_t ec = std::clamp(sc + int32_t(gen() % (2 * span + 1)) - span, 0, 125);
      const int32_t er = std::clamp(sr + int32_t(gen() % (2 * span + 1)) - span, 0, 125);
      // Views that keep one end or both on the screen for the clipped flood.
      world_.View.ViewX = (std::min(sc, ec) - int32_t(gen() % 8)) * 20;
      world_.View.ViewY = (std::min(sr, er) - int32_t(gen() % 8)) * 20;
      std::vector<uint32_t> script;
      for (int32_t n = 0; n < 64; ++n)
        script.push_back(gen());
      const auto place = [&](THuman& a) {
        a.PosX = sc * 20 + 7 + int32_t(gen() % 20);
        a.PosY = sr * 20 + 3 + int32_t(gen() % 20);
        a.DestX = ec * 20 + 7 + 5;
        a.DestY = er * 20 + 3 + 9;
        a.CellX = sc;
        a.CellY = sr;
        // Stale values, so that a search which fails to reset the count or the index shows up in
        // Outcome.
        a.PathCount = 5;
        a.PathIndex = 3;
      };
      // Placing a walker draws from gen, so gen is reseeded before each call to give both walkers
      // the same pixels within the cell. The script is likewise set anew before each remote
      // search.
      const uint32_t seed = gen();

      gen.seed(seed);
      place(fast);
      gen.seed(seed);
      place(slow);
      rng_.Set(script);
      fast.BuildRemotePath();
      rng_.Set(script);
      reference::RemotePath(slow, grid);
      ASSERT_EQ(Outcome(fast), Outcome(slow)) << "remote, round " << round << " walk " << walk;
      traced += fast.PathCount > 2;

      gen.seed(seed);
      place(*player_);
      gen.seed(seed);
      place(local);
      player_->BuildPathFromCell();
      reference::LocalPath(local, grid);
      ASSERT_EQ(Outcome(*player_), Outcome(local)) << "local, round " << round << " walk " << walk;
    }
  }
  // The table must reach the searches, not only the straight lines.
  EXPECT_GT(traced, walks / 5);
}

// A crowd heading for a few end cells, far more walks to each than the
// floods kept for an end serve before they are written out whole, with the
// map changed or moved between the rounds, by both kinds of flood steps: every path is
// the first form's.
TEST_F(PathReference, CrowdsToFewEndsMatchTheFirstForm) {
  // Flood steps are a global setting. The destructor restores it even when a failed ASSERT leaves
  // the test early.
  struct RestoreSteps {
    ~RestoreSteps() { pathbuild::UseWideFloodSteps(true); }
  } restore;
  std::mt19937 gen(29);
  reference::Grid grid{};
  TPlayers fast(1), slow(2);
  int32_t traced = 0;
  for (const bool wide : {true, false}) {
    pathbuild::UseWideFloodSteps(wide);
    MakeMap(1, gen);
    // Only round 1 really changes the byte at (52, 47); in rounds 3 and 5 it is already 0. In
    // round 4 the copy is made while the old buffer still exists, so the cells are sure to get a
    // different address.
    for (int32_t round = 0; round < 6; ++round) {
      if (round == 3) MakeMap(3, gen);
      // A cell of the window changed, or not, between the rounds.
      if (round % 2 == 1) world_.Cells().SetCell(52, 47, round == 1 ? 0x01 : 0);
      // The same cells at a new place, the old one freed (a map loaded again).
      if (round == 4) std::vector<uint8_t>(world_.Grid).swap(world_.Grid);
      for (int32_t walk = 0; walk < 45; ++walk) {
        // Three ends, (50,45), (59,50) and (68,55), get 15 walks each per round. Starts lie within
        // 30 cells of the end, so the 40-cell bound does not cut any walk short.
        const int32_t ec = 50 + 9 * (walk % 3), er = 45 + 5 * (walk % 3);
        const int32_t sc = std::clamp(ec + int32_t(gen() % 61) - 30, 0, 125);
        const int32_t sr = std::clamp(er + int32_t(gen() % 61) - 30, 0, 125);
        std::vector<uint32_t> script;
        for (int32_t n = 0; n < 64; ++n)
          script.push_back(gen());
        for (TPlayers* a : {&fast, &slow}) {
          a->PosX = sc * 20 + 7 + 3;
          a->PosY = sr * 20 + 3 + 11;
          a->DestX = ec * 20 + 7 + 5;
          a->DestY = er * 20 + 3 + 9;
          a->PathCount = 5;
          a->PathIndex = 3;
        }
        rng_.Set(script);
        fast.BuildRemotePath();
        rng_.Set(script);
        reference::RemotePath(slow, grid);
        ASSERT_EQ(Outcome(fast), Outcome(slow))
            << (wide ? "wide" : "portable") << " round " << round << " walk " << walk;
        traced += fast.PathCount > 2;
      }
    }
  }
  // Out of 2 * 6 * 45 = 540 walks, more than 100 must have needed more than a straight line.
  EXPECT_GT(traced, 100);
}

}  // namespace
