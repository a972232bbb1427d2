// The walk through the own city: a straight line where it is free, else a
// best-first search over the plot's cells along the grid's axes, then the
// found chain straightened where a straight line can be walked.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "features/city/model/architecture_mng.h"

namespace {

// The search runs on plot cells; a node exists for every plot cell
// 0..100 x 0..100 (cells outside that never reach the node array).
constexpr int32_t kWalkNodeSide = 101;
// Depth is one byte, so Expand stops at this depth: one more step would wrap to 0, the mark of a
// node not reached.
constexpr uint8_t kWalkMaxDepth = 255;
// The chain is found and straightened in a scratch long enough for the
// deepest node (255 steps, its start and one point put before it); only a
// result that fits the caller's 70 points is handed back.
constexpr int32_t kWalkChainPoints = kWalkMaxDepth + 3;
using TCityWalkChain = std::array<TPoint, kWalkChainPoints + 1>;

struct TCityWalkNode {
  uint8_t Closed = 0;
  TPoint Parent{};
  TPoint Own{};
  uint8_t Depth = 0;
  double Goal = 0;   // distance to the goal
  double Start = 0;  // distance to the search's first node
};

// One search at a time (main thread): the nodes and the open list are
// shared scratch, cleared when a search starts.
struct TCityWalkScratch {
  std::array<std::array<TCityWalkNode, kWalkNodeSide>, kWalkNodeSide> Nodes;
  // Each node enters the open list when first reached, the first node once
  // more at most: the capacity never runs out.
  std::array<TCityWalkNode*, kWalkNodeSide * kWalkNodeSide + 8> Open;
  int32_t OpenCount = 0;
  TCityWalkNode Best;
  TCityWalkChain Chain;
};

TCityWalkScratch& CityWalkScratch() {
  static TCityWalkScratch* scratch = new TCityWalkScratch();
  return *scratch;
}

bool WalkNodeCell(TPoint p) {
  return p.X >= 0 && p.X < kWalkNodeSide && p.Y >= 0 && p.Y < kWalkNodeSide;
}

TPoint WalkPlotOf(TPoint c) {
  return CityToPlotCell(c.X, c.Y);
}
TPoint WalkCityOf(TPoint p) {
  return PlotToCityCell(p.X, p.Y);
}

bool WalkInArea(TPoint c, const TRect& r) {
  return c.X >= r.Left && c.X <= r.Right && c.Y >= r.Top && c.Y <= r.Bottom;
}

double WalkDistance(TPoint a, TPoint b) {
  return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

constexpr TPoint kWalkNeighbour[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// count_ is the caller's own count and path_ is the shared chain, in plot cells and used from
// index 1. Clear must run before Search, because a Depth left by an earlier walk would make a node
// look reached.
class TCityWalkSearch {
 public:
  TCityWalkSearch(const TArchitectureMng& grid, const TRect& area, int32_t& count)
      : g_(grid), area_(area), count_(count), s_(CityWalkScratch()), path_(s_.Chain) {}

  void Clear() {
    for (auto& row : s_.Nodes)
      row.fill(TCityWalkNode{});
    s_.OpenCount = 0;
    s_.Best = TCityWalkNode{};
    s_.Chain.fill(TPoint{});
  }

  const TCityWalkChain& Chain() const { return s_.Chain; }

  void Search(TPoint S, TPoint G) {
    // A start that is blocked along with its four neighbours has no way out cell by cell, so the
    // walker is let straight through to a free goal.
    if (BoxedIn(S) && WalkInArea(G, area_) && g_.Walkable(G))
      return Put(WalkPlotOf(S), WalkPlotOf(G));
    TPoint H;
    if (g_.StraightWalk(S, G, area_, H)) return Put(WalkPlotOf(S), WalkPlotOf(G));
    // H stays (-1, -1) when the goal lies outside the area; the search then starts at S. Otherwise
    // the walker goes straight to H, the last free cell, and the search starts there.
    if (H == TPoint{-1, -1}) return BestFirst(S, G);
    BestFirst(H, G);
    if (count_ == 0) {
      path_[1] = WalkPlotOf(H);
      count_ = 1;
    }
    if (count_ >= kWalkChainPoints) {
      count_ = 0;
      return;
    }
    // Moves the points up by one, from the end so none is overwritten, to put S in front. When the
    // search found nothing this leaves S and H, and if these are the same cell FindWalkPath drops
    // the walk.
    for (int32_t i = count_; i >= 1; --i)
      path_[size_t(i + 1)] = path_[size_t(i)];
    ++count_;
    path_[1] = WalkPlotOf(S);
  }

 private:
  TCityWalkNode& Node(TPoint plot) { return s_.Nodes[size_t(plot.X)][size_t(plot.Y)]; }

  void Put(TPoint a, TPoint b) {
    path_[1] = a;
    path_[2] = b;
    count_ = 2;
  }

  bool BoxedIn(TPoint c) const {
    const auto blocked = [&](TPoint p) { return !WalkInArea(p, area_) || !g_.Walkable(p); };
    if (!blocked(c)) return false;
    for (const TPoint d : kWalkNeighbour)
      if (!blocked({c.X + d.X, c.Y + d.Y})) return false;
    return true;
  }

  bool Straight(TPoint plotA, TPoint plotB) const {
    TPoint h;
    return g_.StraightWalk(WalkCityOf(plotA), WalkCityOf(plotB), area_, h);
  }

  // The list stays sorted by steps taken plus straight distance left: 3 steps and 4 to go give 7.
  // Equal keys go behind the older ones.
  void Insert(TCityWalkNode* n) {
    if (s_.OpenCount >= int32_t(s_.Open.size())) return;
    const double key = n->Depth + n->Goal;
    TCityWalkNode** begin = s_.Open.data();
    TCityWalkNode** end = begin + s_.OpenCount;
    TCityWalkNode** at = std::upper_bound(
        begin, end, key, [](double k, const TCityWalkNode* m) { return k < m->Depth + m->Goal; });
    std::move_backward(at, end, end + 1);
    *at = n;
    ++s_.OpenCount;
  }

  TCityWalkNode* TakeFirst() {
    TCityWalkNode* n = s_.Open[0];
    std::move(s_.Open.begin() + 1, s_.Open.begin() + s_.OpenCount, s_.Open.begin());
    --s_.OpenCount;
    return n;
  }

  void Expand(TCityWalkNode& c, TPoint a, TPoint g) {
    if (c.Closed) return;
    // A node this deep would need a longer chain than the path can hold.
    if (c.Depth < kWalkMaxDepth) {
      for (const TPoint d : kWalkNeighbour) {
        const TPoint p{c.Own.X + d.X, c.Own.Y + d.Y};
        // The area is in city cells and the node array in plot cells, so both tests are needed
        // before Node is indexed.
        if (!WalkInArea(WalkCityOf(p), area_)) continue;
        if (!WalkNodeCell(p)) continue;
        TCityWalkNode& n = Node(p);
        if (g_.GridValueAt(p, 0, true) != 0) {
          n.Closed = 1;
          continue;
        }
        const double h = WalkDistance(p, g), e = WalkDistance(p, a);
        // Goal and Start depend only on the cell, so a reached node never compares as better and
        // keeps its first parent.
        if (n.Depth != 0 && !(n.Goal + n.Start > h + e)) continue;
        n.Goal = h;
        n.Start = e;
        n.Parent = c.Own;
        n.Own = p;
        n.Depth = uint8_t(c.Depth + 1);
        // Only the first node gets here closed: its Depth 0 passes the test above. It must not be
        // opened again.
        if (n.Closed) continue;
        Insert(&n);
        const double best = s_.Best.Goal + s_.Best.Start;
        // Prefers cells near the line from start to goal, and of equal ones the one nearer the
        // goal.
        if (h + e < best || (h + e == best && h < s_.Best.Goal)) s_.Best = n;
      }
    }
    c.Closed = 1;
  }

  void BestFirst(TPoint A, TPoint G) {
    const TPoint a = WalkPlotOf(A), g = WalkPlotOf(G);
    if (a == g) return;
    TPoint h;
    if (g_.StraightWalk(A, G, area_, h)) {
      if (count_ + 2 > kWalkChainPoints) return;
      path_[size_t(count_ + 1)] = a;
      path_[size_t(count_ + 2)] = g;
      count_ += 2;
      return;
    }
    if (!WalkNodeCell(a)) return;
    TCityWalkNode& first = Node(a);
    first.Own = a;
    first.Depth = 0;
    // Counted in axis steps, which is never less than the straight distance, so the first step
    // towards the goal can replace Best: a goal 3 and 4 away gives 7, and a step along the longer
    // side gives 1 + 4.24.
    first.Goal = std::abs(g.X - a.X) + std::abs(g.Y - a.Y);
    s_.Best = first;
    Expand(first, a, g);
    while (s_.OpenCount > 0) {
      TCityWalkNode* n = TakeFirst();
      if (n->Own == g) {
        s_.OpenCount = 0;
        break;
      }
      Expand(*n, a, g);
    }
    const bool bestMoved = s_.Best.Depth != 0 || s_.Best.Goal != 0;
    TPoint t = g;
    if (!WalkInArea(G, area_) && bestMoved) {
      t = s_.Best.Own;
      if (t == a) return;
    }
    // A goal never reached still has its cleared parent with X 0, so the walk ends at Best
    // instead; if Best is still the start there is no walk.
    if ((!WalkNodeCell(t) || Node(t).Parent.X == 0) && bestMoved) {
      t = s_.Best.Own;
      if (t == a) return;
    }
    const int32_t depth = WalkNodeCell(t) ? Node(t).Depth : 0;
    if (count_ + 1 > kWalkChainPoints || depth + 1 > kWalkChainPoints) return;
    path_[size_t(count_ + 1)] = a;
    // Both calls from Search come with count_ 0, so the start went to index 1. A target at depth 4
    // gives 5 points: it goes to index 5 and its parents fill 4 down to 2.
    count_ = depth + 1;
    TPoint cur = t;
    for (int32_t i = count_; i >= 2; --i) {
      path_[size_t(i)] = cur;
      cur = WalkNodeCell(cur) ? Node(cur).Parent : TPoint{};
    }
    // One pass can open shorter cuts for the next, so passes repeat until one reports no change,
    // 101 at most.
    for (int32_t pass = 0; pass < 101 && SmoothPass(t); ++pass) {
    }
    s_.OpenCount = 0;
  }

  void Zero(int32_t from, int32_t to) {
    for (int32_t i = std::max(from, 1); i <= std::min(to, kWalkChainPoints); ++i)
      path_[size_t(i)] = {};
  }

  // One pass of cutting corners; true when it changed the path.
  bool SmoothPass(TPoint E) {
    if (count_ <= 2) return false;
    const int32_t before = count_;
    // r is the index of the corner Q that cuts start from, w the last index written; r 0 ends the
    // scan. As w never passes r, writing does not touch points still to be read.
    int32_t r = 1, w = 1;
    TPoint Q = path_[1];
    if (Straight(Q, E)) {
      Zero(2, count_);
      path_[2] = E;
      count_ = 2;
      return true;
    }
    for (int32_t scan = 0; scan <= count_ && r != 0;) {
      ++scan;
      // Starts at the next point of the chain, so a scan moves on even when the line to it is
      // refused. If Q sees points 2 and 3 but not 4, point 3 becomes the next corner and 2 is
      // dropped.
      int32_t v = r + 1;
      for (int32_t k = r + 1; k <= count_; ++k) {
        if (Straight(Q, path_[size_t(k)])) {
          v = k;
          if (k == count_) {
            const TPoint old = path_[size_t(k)];
            Zero(r + 1, k);
            path_[size_t(++w)] = old;
            r = 0;
            break;
          }
          if (r != 1 && Straight(path_[size_t(k)], E)) {
            const TPoint old = path_[size_t(k)];
            Zero(r + 1, k);
            path_[size_t(++w)] = old;
            Zero(k + 1, count_);
            path_[size_t(++w)] = E;
            r = 0;
            break;
          }
          continue;
        }
        const TPoint old = path_[size_t(v)];
        Zero(r + 1, v);
        path_[size_t(++w)] = old;
        r = v;
        Q = old;
        if (Straight(Q, E)) {
          Zero(r + 1, count_);
          path_[size_t(++w)] = E;
          if (count_ == w) return false;
          count_ = w;
          return true;
        }
        break;
      }
    }
    count_ = w;
    return count_ != before;
  }

  const TArchitectureMng& g_;
  const TRect& area_;
  int32_t& count_;
  TCityWalkScratch& s_;
  TCityWalkChain& path_;
};

}  // namespace

bool TArchitectureMng::CellsFarApart(TPoint a, TPoint b) const {
  const TPoint sa = CellToScreen(a), sb = CellToScreen(b);
  return std::abs(int64_t(sa.X) - sb.X) > 700 || std::abs(int64_t(sa.Y) - sb.Y) > 600;
}

// Steps one cell at a time along the longer side and rounds the other. From (10, 10) to (14, 12) k
// is 0.5 and the cells are (11, 11), (12, 11), (13, 12), (14, 12). The start cell itself is not
// tested. lastFree is (-1, -1) unless a step is refused.
bool TArchitectureMng::StraightWalk(TPoint a, TPoint b, const TRect& area, TPoint& lastFree) const {
  lastFree = {-1, -1};
  if (a == b) return true;
  if (!WalkInArea(b, area)) return false;
  const int32_t dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
  const bool alongX = dx >= dy;
  const int32_t steps = alongX ? dx : dy;
  double k = alongX ? double(dy) / dx : double(dx) / dy;
  if (alongX ? a.Y > b.Y : a.X > b.X) k = -k;
  TPoint p = a;
  for (int32_t i = 1; i <= steps; ++i) {
    TPoint n;
    if (alongX) {
      n.X = a.X > b.X ? a.X - i : a.X + i;
      n.Y = int32_t(i * k + a.Y + 0.5);
    } else {
      n.Y = a.Y > b.Y ? a.Y - i : a.Y + i;
      n.X = int32_t(i * k + a.X + 0.5);
    }
    // A diagonal step needs both cells beside it free, so a walker cannot slip between two
    // buildings that touch at a corner.
    const bool diagonal = n.X != p.X && n.Y != p.Y;
    if (CellsFarApart(a, n) || (diagonal && (!Walkable({p.X, n.Y}) || !Walkable({n.X, p.Y}))) ||
        !Walkable(n)) {
      lastFree = p;
      return false;
    }
    p = n;
  }
  return true;
}

void TArchitectureMng::FindWalkPath(TPoint start, TPoint goal, uint8_t mode, int32_t, int32_t,
                                    int32_t, int32_t, int32_t& count, TWalkPath& path,
                                    uint8_t cityKind) const {
  const TPoint S = PointToCell(start), G = PointToCell(goal);
  const TRect& area = AreaOf(cityKind);
  TCityWalkSearch search(*this, area, count);
  search.Clear();
  count = 0;
  if (mode != 1) return;
  // Cells far off the grid cannot be walked to; their arithmetic stays
  // inside 32 bits.
  const auto sane = [](TPoint c) { return std::abs(c.X) <= 100000 && std::abs(c.Y) <= 100000; };
  if (!sane(S) || !sane(G)) return;
  search.Search(S, G);
  const TCityWalkChain& chain = search.Chain();
  // A path too long for the caller is dropped whole, not cut short, as its end would miss the
  // goal.
  if (count > kPathPoints) count = 0;
  if (count == 2 && chain[1] == chain[2]) {
    count = 0;
    path[1] = path[2] = {};
    return;
  }
  for (int32_t i = 2; i <= count; ++i)
    if (!WalkInArea(WalkCityOf(chain[size_t(i)]), area)) {
      count = 0;
      break;
    }
  for (int32_t i = 1; i <= count; ++i)
    path[size_t(i)] = WalkCityOf(chain[size_t(i)]);
}

void TArchitectureMng::PathToScreenPoints(int32_t count, TWalkPath& path, int32_t highest) const {
  // The smallest of the three keeps the loop inside the path when count or highest is larger.
  const int32_t last = std::min({count, highest, kPathPoints});
  for (int32_t i = 1; i <= last; ++i) {
    const TPoint s = CellToScreen(path[size_t(i)]);
    path[size_t(i)] = {s.X, s.Y + CellHeight / 2};
  }
}
