// The house walk. The chain of a search is built in a scratch deep enough
// for any node, and only its first 70 points are handed back: a walker on a
// longer route walks its first part and asks again.
#include "features/housing/house_walk_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "player/layouts.h"
#include "player/player.h"

namespace housewalk {
namespace {

constexpr int32_t kSide = 101;  // nodes [0..100][0..100] of grid cells
constexpr int32_t kGX = TGY_FurnitureMng::kGridX0;
constexpr int32_t kGY = TGY_FurnitureMng::kGridY0;
// A chain never holds more nodes than the floor has cells, plus the points
// put before it.
constexpr int32_t kChainPoints = kSide * kSide + 4;

// Steps counts the moves from the start, and 0 also marks a cell not reached yet. H is the
// distance to the target and D the straight distance back to the start, not the length of the
// route. Prev leads back along the route.
struct TWalkNode {
  uint8_t Closed = 0;
  TPoint Prev{};
  TPoint Own{};
  int32_t Steps = 0;  // a byte in the old walk; held whole so long routes stay exact
  double H = 0;
  double D = 0;
};

// Shared by all searches: a new TWalk wipes it, so a chain must be read before the next walk
// starts, and two walks must not run at once. Open points into Nodes, whose fixed arrays never
// move.
struct TWalkScratch {
  std::array<std::array<TWalkNode, kSide>, kSide> Nodes{};
  std::vector<TWalkNode*> Open;
  TWalkNode Best{};
  std::vector<TPoint> Chain;  // 1-based
  TWalkScratch() {
    Open.reserve(kSide * kSide + 8);
    Chain.reserve(kChainPoints + 1);
  }
};

TWalkScratch& Scratch() {
  static TWalkScratch* s = new TWalkScratch();
  return *s;
}

double Distance(TPoint a, TPoint b) {
  return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

// The four straight directions come first, so a walk with four directions just stops after them;
// BoxedIn looks at the same four.
constexpr TPoint kDirections[8] = {{0, -1},  {1, 0},  {0, 1}, {-1, 0},
                                   {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

class TWalk {
 public:
  TWalk(const TGY_FurnitureMng& m, uint8_t floor, const TRect& view, int32_t directions,
        uint16_t inUse)
      : m_(m), floor_(floor), view_(view), dirs_(directions), inUse_(inUse), s_(Scratch()) {
    for (auto& row : s_.Nodes)
      row.fill(TWalkNode{});
    s_.Open.clear();
    s_.Best = {};
    // Entry 0 is a filler, so the points start at index 1 and a size of 1 means no route.
    s_.Chain.assign(1, TPoint{});
  }

  std::vector<TPoint>& Chain() { return s_.Chain; }

  // House cells s and g.
  void Plan(TPoint s, TPoint g) {
    // A start that is blocked on its own cell and all four sides could not be left by a search, so
    // the walker goes straight to a free target.
    if (BoxedIn(s) && InRect(g) && Passable(g, false)) return Put({s, g});
    TPoint b;
    if (Straight(s, g, b)) return Put({s, g});
    // A target off the floor gives no stop point, so the search runs from the start and can end at
    // the best cell it finds.
    if (b == TPoint{-1, -1}) return Search(s, g);
    // The walker goes straight up to the obstacle and the search begins there, giving s, b and the
    // rest. When the search adds nothing, the chain is s and b.
    Search(b, g);
    auto& c = s_.Chain;
    if (c.size() <= 1) c.push_back(ToGrid(b));
    c.insert(c.begin() + 1, ToGrid(s));
  }

 private:
  static TPoint ToGrid(TPoint c) { return {c.X - kGX, c.Y - kGY}; }
  static TPoint ToHouse(TPoint g) { return {g.X + kGX, g.Y + kGY}; }
  bool InRect(TPoint c) const { return m_.InFloorRect(c.X, c.Y, floor_); }
  // Cells with value 0 or 241 to 248 can be walked on. In straight-line tests the piece in use
  // counts as free too, so its user can get off it; the search itself treats it as blocked.
  bool Passable(TPoint c, bool straight) const {
    const uint8_t v = m_.GridValueAt(c.X, c.Y, 1, floor_);
    if (v == 0 || (v >= 241 && v <= 248)) return true;
    return straight && inUse_ != 0 && v == inUse_;
  }
  // Limits the search to floor cells whose screen position lies in the view, edges included, so no
  // route leads through cells off the screen.
  bool InSearchArea(TPoint grid) const {
    const TPoint c = ToHouse(grid);
    if (!InRect(c)) return false;
    const TPoint p = m_.CellToScreen(c.X, c.Y, 1);
    return p.X >= view_.Left && p.X <= view_.Right && p.Y >= view_.Top && p.Y <= view_.Bottom;
  }
  bool BoxedIn(TPoint s) const {
    const auto blocked = [&](TPoint c) { return !InRect(c) || !Passable(c, false); };
    if (!blocked(s)) return false;
    for (int32_t k = 0; k < 4; ++k)
      if (!blocked({s.X + kDirections[k].X, s.Y + kDirections[k].Y})) return false;
    return true;
  }
  void Put(std::initializer_list<TPoint> house) {
    s_.Chain.assign(1, TPoint{});
    for (const TPoint c : house)
      s_.Chain.push_back(ToGrid(c));
  }

  // A digital line of house cells; the stop point is the last free cell
  // before the obstacle, (-1, -1) for a target off the floor.
  bool Straight(TPoint a, TPoint b, TPoint& stop) const {
    stop = {-1, -1};
    if (a == b) return true;
    if (!InRect(b)) return false;
    const int32_t dx = std::abs(a.X - b.X), dy = std::abs(a.Y - b.Y);
    const bool alongX = dx >= dy;
    const int32_t n = alongX ? dx : dy;
    // The change on the shorter axis per step along the longer one. Since a and b differ, the
    // longer side is at least 1 and the division is valid. From (10,10) to (14,12) k is 0.5, and
    // the line visits (11,11), (12,11), (13,12) and (14,12).
    double k = alongX ? double(dy) / dx : double(dx) / dy;
    if (alongX ? a.Y > b.Y : a.X > b.X) k = -k;
    TPoint p = a;
    for (int32_t i = 1; i <= n; ++i) {
      TPoint q;
      if (alongX) {
        q.X = a.X > b.X ? a.X - i : a.X + i;
        q.Y = int32_t(std::trunc(a.Y + 0.5 + i * k));
      } else {
        q.Y = a.Y > b.Y ? a.Y - i : a.Y + i;
        q.X = int32_t(std::trunc(a.X + 0.5 + i * k));
      }
      // With four directions, a diagonal step of the line needs both cells beside it free, so the
      // line does not cut a corner.
      const bool corner = dirs_ == 4 && q.X != p.X && q.Y != p.Y;
      if ((corner && (!Passable({p.X, q.Y}, true) || !Passable({q.X, p.Y}, true))) ||
          !Passable(q, true)) {
        stop = p;
        return false;
      }
      p = q;
    }
    return true;
  }
  bool StraightGrid(TPoint a, TPoint b) const {
    TPoint stop;
    return Straight(ToHouse(a), ToHouse(b), stop);
  }

  TWalkNode& Node(TPoint g) { return s_.Nodes[size_t(g.X)][size_t(g.Y)]; }
  static bool OnNodes(TPoint g) { return g.X >= 0 && g.X < kSide && g.Y >= 0 && g.Y < kSide; }

  void Insert(TWalkNode* n) {
    const double key = n->Steps + n->H;
    // Keeps the list sorted by steps plus distance to the target, smallest first; a node with an
    // equal key goes behind those already there.
    auto at = std::upper_bound(s_.Open.begin(), s_.Open.end(), key,
                               [](double k, const TWalkNode* m) { return k < m->Steps + m->H; });
    s_.Open.insert(at, n);
  }

  void Expand(TWalkNode& cur, TPoint origin, TPoint target) {
    if (cur.Closed) return;
    for (int32_t k = 0; k < dirs_; ++k) {
      const TPoint p{cur.Own.X + kDirections[k].X, cur.Own.Y + kDirections[k].Y};
      if (!OnNodes(p) || !InSearchArea(p)) continue;
      TWalkNode& n = Node(p);
      if (!Passable(ToHouse(p), false)) {
        n.Closed = 1;
        continue;
      }
      const double h = Distance(p, target), d = Distance(p, origin);
      // H and D depend on the cell alone, so a later route to a reached cell does not beat the
      // stored sum, and the first route keeps it.
      if (n.Steps != 0 && !(n.H + n.D > h + d)) continue;
      n.H = h;
      n.D = d;
      n.Prev = cur.Own;
      n.Own = p;
      n.Steps = cur.Steps + 1;
      if (n.Closed) continue;
      // The open list holds each node once.
      const auto was = std::find(s_.Open.begin(), s_.Open.end(), &n);
      // The node's key has just changed. It is taken out before Insert, whose binary search needs
      // a sorted list.
      if (was != s_.Open.end()) s_.Open.erase(was);
      Insert(&n);
      const double best = s_.Best.H + s_.Best.D;
      // Best is a copy of the node with the smallest H + D, the nearer to the target on a tie. The
      // route ends there when the target cannot be reached.
      if (h + d < best || (h + d == best && h < s_.Best.H)) s_.Best = n;
    }
    cur.Closed = 1;
  }

  // House cells s and g; appends the found chain (grid cells) to Chain.
  void Search(TPoint S, TPoint G) {
    const TPoint s = ToGrid(S);
    TPoint g = ToGrid(G);
    if (s == g) return;
    TPoint stop;
    if (Straight(S, G, stop)) {
      s_.Chain.push_back(s);
      s_.Chain.push_back(g);
      return;
    }
    if (!OnNodes(s)) return;
    TWalkNode& first = Node(s);
    first.Own = s;
    first.Steps = 0;
    // With four directions the start's value is the sum of both axes. For a target 3 and 4 cells
    // away it is 7, not 5, so a cell beside the direct line, with a sum of about 5.24, can still
    // become Best.
    first.H = dirs_ == 4 ? std::abs(g.X - s.X) + std::abs(g.Y - s.Y) : Distance(g, s);
    first.D = 0;
    s_.Best = first;
    Expand(first, s, g);
    while (!s_.Open.empty()) {
      TWalkNode* n = s_.Open.front();
      s_.Open.erase(s_.Open.begin());
      if (n->Own == g) break;
      Expand(*n, s, g);
    }
    s_.Open.clear();
    const bool reached = OnNodes(g) && Node(g).Steps != 0;
    if (!InRect(G) || !reached) {
      // Best is still the start, so no cell was worth walking to and the chain stays as it was.
      if (s_.Best.Own == s && s_.Best.Steps == 0) return;
      g = s_.Best.Own;
    }
    const int32_t steps = Node(g).Steps;
    const size_t base = s_.Chain.size();
    s_.Chain.resize(base + size_t(steps) + 1);
    s_.Chain[base] = s;
    TPoint cur = g;
    // Counts steps instead of looking for the start, because a neighbour's expansion can write
    // Prev and Steps into the start's own node. The start is therefore set separately above.
    for (int32_t i = steps; i >= 1; --i) {
      s_.Chain[base + size_t(i)] = cur;
      cur = Node(cur).Prev;
    }
    // Straighten only the searched part.
    std::vector<TPoint> part(s_.Chain.begin() + long(base), s_.Chain.end());
    // Dropping one corner can open a longer straight line, so passes repeat until the number of
    // points stays the same, 101 at the most.
    for (int32_t pass = 0; pass < 101 && Smooth(part, g); ++pass) {
    }
    s_.Chain.resize(base);
    s_.Chain.insert(s_.Chain.end(), part.begin(), part.end());
  }

  // Path 0-based here; true when the number of points changed.
  bool Smooth(std::vector<TPoint>& path, TPoint G) const {
    const size_t n = path.size();
    if (n <= 2) return false;
    std::vector<TPoint> out{path[0]};
    if (StraightGrid(path[0], G)) {
      out.push_back(G);
    } else {
      size_t a = 0;
      for (bool done = false; !done;) {
        // Starts at the next point, so the anchor moves on by at least one point even when no
        // straight line is found.
        size_t f = a + 1;
        bool moved = false;
        for (size_t i = a + 1; i < n; ++i) {
          if (StraightGrid(path[a], path[i])) {
            f = i;
            if (i == n - 1) {
              out.push_back(path[i]);
              done = true;
              break;
            }
            if (a != 0 && StraightGrid(path[i], G)) {
              out.push_back(path[i]);
              out.push_back(G);
              done = true;
              break;
            }
            continue;
          }
          out.push_back(path[f]);
          a = f;
          moved = true;
          if (StraightGrid(path[a], G)) {
            out.push_back(G);
            done = true;
          }
          break;
        }
        // Reached when the anchor is already the last point and the inner loop had nothing to look
        // at.
        if (!moved && !done) done = true;
      }
    }
    const bool changed = out.size() != n;
    path = std::move(out);
    return changed;
  }

  const TGY_FurnitureMng& m_;
  uint8_t floor_;
  TRect view_;
  int32_t dirs_;
  uint16_t inUse_;
  TWalkScratch& s_;
};

}  // namespace

void FindWalkPath(const TGY_FurnitureMng& layout, TPoint From, TPoint To, uint8_t Mode,
                  int32_t Left, int32_t Top, int32_t Width, int32_t Height, int32_t& Count,
                  TWalkPath& Path, uint8_t Floor, uint16_t InUse) {
  // Stays 0 on every early return below, and Path is then left as the caller passed it.
  Count = 0;
  if (Mode != 1 && Mode != 2) return;
  THouseCell s = layout.PixelToCell(From.X, From.Y, 1);
  const THouseCell g = layout.PixelToCell(To.X, To.Y, 1);
  // Cells far off the grid cannot be walked; their arithmetic stays small.
  const auto sane = [](const THouseCell& c) {
    return std::abs(c.X) <= 10000 && std::abs(c.Y) <= 10000;
  };
  if (!sane(s) || !sane(g)) return;
  // While a piece is in use, the walk starts one cell further on both axes.
  if (InUse != 0) {
    s.X += 1;
    s.Y += 1;
  }
  // Added in 64 bits, so a large Left or Width does not overflow in the sum.
  const TRect view{Left, Top, int32_t(int64_t(Left) + Width), int32_t(int64_t(Top) + Height)};
  TWalk walk(layout, Floor, view, Mode == 1 ? 4 : 8, InUse);
  walk.Plan({s.X, s.Y}, {g.X, g.Y});
  const std::vector<TPoint>& chain = walk.Chain();
  const int32_t found = int32_t(chain.size()) - 1;
  const int32_t n = std::min(found, kPathPoints);
  // The chain is the start twice: the line was blocked at its first step and the search found
  // nothing better, so there is nowhere to go.
  if (n == 2 && chain[1] == chain[2]) return;
  // The first point, the walker's own cell, is not tested. A later point off the floor or outside
  // the view drops the whole route, not just its tail.
  for (int32_t i = 2; i <= n; ++i) {
    const TPoint c{chain[size_t(i)].X + kGX, chain[size_t(i)].Y + kGY};
    const TPoint p = layout.CellToScreen(c.X, c.Y, 1);
    if (!layout.InFloorRect(c.X, c.Y, Floor) || p.X < view.Left || p.X > view.Right ||
        p.Y < view.Top || p.Y > view.Bottom)
      return;
  }
  for (int32_t i = 1; i <= n; ++i)
    Path[size_t(i)] = {chain[size_t(i)].X + kGX, chain[size_t(i)].Y + kGY};
  Count = n;
}

// Works in place, turning cells into screen points, so it must run once per path; a second run
// would take screen points for cells.
void PathToScreenPoints(const TGY_FurnitureMng& layout, int32_t Count, TWalkPath& Path) {
  for (int32_t i = 1; i <= std::min(Count, kPathPoints); ++i) {
    const TPoint p = layout.CellToScreen(Path[size_t(i)].X, Path[size_t(i)].Y, 1);
    Path[size_t(i)] = {p.X, p.Y + 15};
  }
}

// Walks any actor on the local player's home layout and floor, with four directions. The count is
// zeroed first and set last, so an actor without a route is left with no points to follow.
void FindHouseWalkPath(TBasePlayer& actor) {
  actor.PathCount = 0;
  const TGY_FurnitureMng* layout = LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
  if (!layout) return;
  const TViewFrame view = CurrentViewFrame();
  const auto relative = [&](int32_t x, int32_t y) {
    return TPoint{int32_t(int64_t(x) - layout->ViewX), int32_t(int64_t(y) - layout->ViewY)};
  };
  // The piece in use matters for the local player alone; for other actors it is passed as 0.
  const uint16_t inUse = &actor == LocalPlayer ? actor.FurnitureInUse : uint16_t(0);
  TWalkPath path{};
  int32_t count = 0;
  FindWalkPath(*layout, relative(actor.PosX, actor.PosY), relative(actor.DestX, actor.DestY), 1,
               view.ViewX, view.ViewY, view.DisplayWidth, view.DisplayHeight, count, path,
               LocalPlayer->FloorKind, inUse);
  PathToScreenPoints(*layout, count, path);
  for (int32_t i = 1; i <= count; ++i)
    actor.PathPoints[size_t(i)] = {path[size_t(i)].X, path[size_t(i)].Y};
  actor.PathCount = count;
}

}  // namespace housewalk
