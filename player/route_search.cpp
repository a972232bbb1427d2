#include "player/route_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "actors/actor_context.h"
#include "actors/two_entry_table.h"
#include "data/map_rules.h"
#include "player/player.h"

namespace routesearch {

namespace {

constexpr uint8_t kWater = 2;
constexpr uint8_t kPier = 8;

// Map cells count from 1 to 900; anything else reads as plain ground.
uint8_t MapCell(const TSceneCells& cells, int64_t c, int64_t r) {
  if (c < 1 || r < 1 || c > MaxCells || r > MaxCells) return 0;
  return cells.Cell(int32_t(c), int32_t(r));
}

int32_t Clamped(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, -1'000'000, 1'000'000));
}

int32_t CoarseOf(int32_t v, int32_t origin) {
  return Clamped((int64_t(v) - origin) / kCoarse);
}

bool FarApart(TRoutePoint a, TRoutePoint b, int32_t limit) {
  return std::abs(a.X - b.X) > limit || std::abs(a.Y - b.Y) > limit;
}

// Visits the cells of the digital line between two points: along the longer
// axis one cell at a time, the cross coordinate rounded up and then down.
// Stops at, and returns false for, the first cell `test` refuses.
template <typename Test>
bool LineClear(TRoutePoint a, TRoutePoint b, Test&& test) {
  if (b.X < a.X) std::swap(a, b);
  const int32_t dx = b.X - a.X, dy = b.Y - a.Y;
  const int32_t ady = std::abs(dy);
  const int32_t along = std::max(dx, ady), across = std::min(dx, ady);
  const double slope = double(across) / (double(along) + 0.01);
  const int32_t sy = dy < 0 ? -1 : 1;
  for (int32_t t = 0; t <= along; ++t) {
    const double cross = t * slope;
    int32_t x, y, x2, y2;
    if (dx >= ady) {
      x = x2 = a.X + t;
      y = a.Y + sy * int32_t(std::ceil(cross));
      y2 = a.Y + sy * int32_t(std::floor(cross));
    } else {
      y = y2 = a.Y + sy * t;
      x = a.X + int32_t(std::ceil(cross));
      x2 = a.X + int32_t(std::floor(cross));
    }
    if (!test(x, y) || !test(x2, y2)) return false;
  }
  return true;
}

}  // namespace

void TWalkPassMap::Build(const TSceneCells& cells, int32_t cellsAcross, int32_t cellsDown) {
  across_ = std::clamp(cellsAcross, 0, MaxCells) + 1;
  down_ = std::clamp(cellsDown, 0, MaxCells) + 1;
  bytes_.assign(size_t(across_) * size_t(down_), 0);
  for (int32_t j = 0; j < across_ && 2 * j < MaxCells - 1; ++j)
    for (int32_t k = 0; k < down_ && 2 * k < MaxCells - 1; ++k) {
      const int32_t c = 2 * j, r = 2 * k;
      const int32_t filled = (MapCell(cells, c, r) != 0) + (MapCell(cells, c + 1, r) != 0) +
                             (MapCell(cells, c, r + 1) != 0) + (MapCell(cells, c + 1, r + 1) != 0);
      bytes_[size_t(j) * size_t(down_) + size_t(k)] = filled >= 3 ? 1 : 0;
    }
}

uint8_t TWalkPassMap::At(int32_t j, int32_t k) const {
  if (j < 0 || k < 0 || j >= across_ || k >= down_) return 0;
  return bytes_[size_t(j) * size_t(down_) + size_t(k)];
}

bool TRouteSearch::PassEntryBlocks(uint8_t e) const {
  if (rule_.InVehicle && (e & kVehicleMasks[rule_.MoveClass & 3]) != 0) return true;
  if (rule_.Robot && (e & kRobotMask) != 0) return true;
  if (rule_.InVehicle && rule_.MoveClass == 2 && e == 0) return true;
  return !rule_.InVehicle && !rule_.Robot && (e & kWalkMask) != 0;
}

bool TRouteSearch::PassLineClear(TRoutePoint a, TRoutePoint b) const {
  if (!req_->Pass) return false;
  return LineClear(a, b,
                   [&](int32_t j, int32_t k) { return !PassEntryBlocks(req_->Pass->At(j, k)); });
}

// A line is clear when the flood reached every cell of it on the grid. The
// cells the flood cannot enter are looked at first: they refuse the line
// without moving the flood on.
bool TRouteSearch::GridLineClear(int32_t i1, int32_t j1, int32_t i2, int32_t j2) {
  TRouteFlood& whole = kept_ ? whole_ : work_;
  if (!LineClear({i1, j1}, {i2, j2},
                 [&](int32_t i, int32_t j) { return !OnGrid(i, j) || whole.Enterable(i, j); }))
    return false;
  // What the kept flood reached the whole one reaches too.
  return LineClear({i1, j1}, {i2, j2}, [&](int32_t i, int32_t j) {
    return !OnGrid(i, j) || work_.Reached(i, j) || (kept_ && whole_.Reached(i, j));
  });
}

uint8_t TRouteSearch::DistanceAt(int32_t x, int32_t y) {
  return DistanceIn(work_, x, y);
}

uint8_t TRouteSearch::DistanceIn(TRouteFlood& flood, int32_t x, int32_t y) {
  const int64_t i = int64_t(x) - flood.OriginX() + kCentre;
  const int64_t j = int64_t(y) - flood.OriginY() + kCentre;
  if (i < 1 || j < 1 || i >= kGrid || j >= kGrid) return kUnreached;
  return flood.Distance(int32_t(i), int32_t(j));
}

bool TRouteSearch::ReachedIn(TRouteFlood& flood, int32_t x, int32_t y) {
  const int64_t i = int64_t(x) - flood.OriginX() + kCentre;
  const int64_t j = int64_t(y) - flood.OriginY() + kCentre;
  return i >= 1 && j >= 1 && i < kGrid && j < kGrid && flood.Reached(int32_t(i), int32_t(j));
}

void TRouteSearch::StartFlood(TRouteFlood& flood, int32_t x, int32_t y, bool screenOnly,
                              bool distances, const TRoutePoint* toward) {
  TRouteFlood::TRule rule;
  if (req_) {
    rule.Cells = req_->Cells;
    rule.Pass = req_->Pass;
    rule.InVehicle = rule_.InVehicle;
    rule.MoveClass = rule_.MoveClass;
    rule.Robot = rule_.Robot;
    if (screenOnly) {
      rule.BoxX0 = req_->ViewX / kCoarse;
      rule.BoxY0 = req_->ViewY / kCoarse;
      rule.BoxX1 = Clamped((int64_t(req_->ViewX) + req_->ScreenWidth) / kCoarse);
      rule.BoxY1 = Clamped((int64_t(req_->ViewY) + req_->ScreenHeight) / kCoarse);
    }
    if (toward) {
      rule.Toward = true;
      rule.TowardX = toward->X;
      rule.TowardY = toward->Y;
    }
  } else {
    // Without a plan yet nothing is known of the map: nothing is reached.
    x = y = -1;
  }
  flood.Start(rule, x, y, distances);
}

void TRouteSearch::FloodFrom(int32_t x, int32_t y, bool screenOnly) {
  kept_ = false;
  StartFlood(work_, x, y, screenOnly);
}

// The first cell on the line from q towards r that `reached` accepts
// replaces q.
template <typename Reach>
void TRouteSearch::PullAlong(TRoutePoint& q, TRoutePoint r, Reach&& reached) {
  const int32_t dx = r.X - q.X, dy = r.Y - q.Y;
  const int32_t adx = std::abs(dx), ady = std::abs(dy);
  const int32_t along = std::max(adx, ady), across = std::min(adx, ady);
  const double slope = double(across) / (double(along) + 0.01);
  const int32_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  for (int32_t t = 0; t <= along; ++t) {
    const double cross = t * slope;
    for (const int32_t c : {int32_t(std::ceil(cross)), int32_t(std::floor(cross))}) {
      const TRoutePoint p = adx >= ady ? TRoutePoint{q.X + sx * t, q.Y + sy * c}
                                       : TRoutePoint{q.X + sx * c, q.Y + sy * t};
      if (reached(p)) {
        q = p;
        return;
      }
    }
  }
}

// After a flood from r: the first cell on the line from q towards r that the
// flood got to replaces q.
void TRouteSearch::PullTowards(TRouteFlood& flood, TRoutePoint& q, TRoutePoint r) {
  PullAlong(q, r, [&](TRoutePoint p) { return ReachedIn(flood, p.X, p.Y); });
}

// The far target comes back to the first cell on its line to the start that
// the start's flood gets to. The first cell within 98 steps of the start is
// nearly always the one: a flood kept to the walks towards it answers for it
// from a small part of the cells, the whole flood for any after it.
void TRouteSearch::PullFarTarget() {
  bool probed = false;
  PullAlong(Target, Start, [&](TRoutePoint p) {
    if (std::abs(p.X - Start.X) + std::abs(p.Y - Start.Y) > kMaxSteps) return false;
    if (probed) return ReachedIn(fromStart_, p.X, p.Y);
    probed = true;
    StartFlood(probe_, Start.X, Start.Y, false, false, &p);
    return ReachedIn(probe_, p.X, p.Y);
  });
}

void TRouteSearch::Append(TRoutePoint p) {
  if (int32_t(route_.size()) < kMaxPoints) route_.push_back(p);
}

// Descends the working grid (a flood from the target) from entry (i, j),
// keeping the start and every corner.
void TRouteSearch::TraceRoute(int32_t i, int32_t j) {
  int32_t d = 0;
  static constexpr std::array<std::pair<int32_t, int32_t>, 5> kDir{
      {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  static constexpr std::array<int32_t, 5> kBack{0, 2, 1, 4, 3};
  for (int32_t guard = 0; guard < 4 * kGrid && OnGrid(i, j); ++guard) {
    const TRoutePoint here{i + Target.X - kCentre, j + Target.Y - kCentre};
    if (work_.Distance(i, j) == 0) {
      Append(here);
      return;
    }
    std::array<uint8_t, 5> v{};
    for (int32_t k = 1; k <= 4; ++k) {
      const int32_t ni = i + kDir[size_t(k)].first, nj = j + kDir[size_t(k)].second;
      v[size_t(k)] =
          (k == kBack[size_t(d)] || !OnGrid(ni, nj)) ? kUnreached : work_.Distance(ni, nj);
    }
    std::array<int32_t, 4> candidates{};
    int32_t count = 0;
    for (int32_t k = 1; k <= 4; ++k) {
      if (v[size_t(k)] == kUnreached) continue;
      bool lowest = true;
      for (int32_t o = 1; o <= 4; ++o)
        if (v[size_t(o)] < v[size_t(k)]) lowest = false;
      if (lowest) candidates[size_t(count++)] = k;
    }
    if (count == 0) return;
    int32_t choice = candidates[0];
    if (count >= 2 && d != 0 && candidates[0] == d) choice = candidates[1];
    if (choice != d) Append(here);
    i += kDir[size_t(choice)].first;
    j += kDir[size_t(choice)].second;
    d = choice;
  }
}

bool TRouteSearch::SmoothRoute() {
  const int32_t n = int32_t(route_.size());
  if (n <= 3) return false;
  const auto index = [&](const TRoutePoint& p) {
    return TRoutePoint{p.X - Target.X + kCentre, p.Y - Target.Y + kCentre};
  };
  for (int32_t i = 1; i <= n - 2; ++i)
    for (int32_t j = n; j >= i + 2; --j) {
      if (i == 1 && j == n) continue;
      const TRoutePoint a = index(route_[size_t(i - 1)]), b = index(route_[size_t(j - 1)]);
      if (GridLineClear(a.X, a.Y, b.X, b.Y)) {
        route_.erase(route_.begin() + i, route_.begin() + (j - 1));
        return true;
      }
    }
  return false;
}

// Each pass splits the segments it starts with; the passes go on while the
// count changes.
void DensifyPoints(std::vector<TRoutePoint>& route) {
  for (int32_t pass = 0; pass < kMaxPoints && route.size() >= 2; ++pass) {
    std::vector<TRoutePoint> out;
    out.reserve(kMaxPoints + 1);
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      const TRoutePoint a = route[i], b = route[i + 1];
      out.push_back(a);
      const int32_t length = std::abs(b.X - a.X) + std::abs(b.Y - a.Y);
      if (length > 10) {
        const int32_t m = length / 10;
        const TRoutePoint step{(b.X - a.X) / (m + 1), (b.Y - a.Y) / (m + 1)};
        TRoutePoint at = a;
        for (int32_t k = 1; k <= m; ++k) {
          at = {at.X + step.X, at.Y + step.Y};
          out.push_back(at);
        }
      }
    }
    out.push_back(route.back());
    if (out.size() > size_t(kMaxPoints)) out.resize(size_t(kMaxPoints));
    const bool changed = out.size() != route.size();
    route = std::move(out);
    if (!changed) return;
  }
}

TRouteResult TRouteSearch::Plan(const TRouteRequest& request) {
  req_ = &request;
  rule_ = request.Rule;
  rule_.MoveClass &= 3;
  route_.clear();
  kept_ = false;
  TRouteResult result;
  const auto endWalk = [&] {
    result.Points.clear();
    result.EndWalk = true;
    return result;
  };

  const int32_t ox = request.OriginX, oy = request.OriginY;
  Start = {std::max(0, CoarseOf(request.PosX, ox)), std::max(0, CoarseOf(request.PosY, oy))};
  Target = {std::max(0, CoarseOf(request.DestX, ox)), std::max(0, CoarseOf(request.DestY, oy))};
  const int64_t px = (int64_t(request.PosX) - ox) / CellSize + 1;
  const int64_t py = (int64_t(request.PosY) - oy) / CellSize + 1;
  const int64_t gx = (int64_t(request.DestX) - ox) / CellSize + 1;
  const int64_t gy = (int64_t(request.DestY) - oy) / CellSize + 1;

  if (FarApart(Start, Target, kReach)) return endWalk();

  const uint8_t own = MapCell(request.Cells, px, py);
  const bool boat = rule_.InVehicle && rule_.MoveClass == 2;
  if (boat && own != kWater &&
      MapCell(request.Cells, 2 * int64_t(Start.X) + 2, 2 * int64_t(Start.Y) + 2) != kPier &&
      FarApart(Start, Target, 8))
    return endWalk();

  // A target in another zone (the two low bits) than the player's is pulled
  // back to the nearest cell on screen the player can reach.
  const uint8_t goal = MapCell(request.Cells, gx, gy);
  if ((own & 3) != (goal & 3) && (goal & 1) == 0) {
    FloodFrom(Start.X, Start.Y, false);
    if (DistanceAt(Target.X, Target.Y) > 15) {
      FloodFrom(Start.X, Start.Y, true);
      PullTowards(work_, Target, Start);
    }
  }

  // A player standing where the rule blocks starts from the nearest cell the
  // target's flood got to.
  const bool ownBlocked = (rule_.InVehicle && (own & kVehicleMasks[rule_.MoveClass]) != 0) ||
                          (rule_.Robot && (own & kRobotMask) != 0) || (boat && own == 0) ||
                          (!rule_.InVehicle && !rule_.Robot && (own & kWalkMask) != 0);
  if (ownBlocked) {
    FloodFrom(Target.X, Target.Y, true);
    PullTowards(work_, Start, Target);
  }

  const auto toPixels = [&] {
    for (const TRoutePoint& p : route_)
      result.Points.push_back(
          {Clamped(int64_t(p.X) * kCoarse + ox + 22), Clamped(int64_t(p.Y) * kCoarse + oy + 35)});
    if (result.Points.empty()) result.EndWalk = true;
    return result;
  };

  if (rule_.Robot || PassLineClear({Start.X + 1, Start.Y + 1}, {Target.X + 1, Target.Y + 1})) {
    if (Start == Target) return endWalk();
    route_ = {Start, Target};
    DensifyPoints(route_);
    return toPixels();
  }

  // The flood from the target goes only as far as the descent from the
  // start and the shortcuts read.
  FloodFrom(Target.X, Target.Y, false);

  if (DistanceAt(Start.X, Start.Y) == kUnreached) {
    // Too far for one plan: walk to the last cell, 98 steps out, that both
    // floods reached; the walk is planned again from there.
    StartFlood(fromStart_, Start.X, Start.Y, false, false);
    // Floods 98 steps out from ends more than twice that apart never meet.
    const bool meet = std::abs(Start.X - Target.X) + std::abs(Start.Y - Target.Y) <= 2 * kMaxSteps;
    TRoutePoint meeting;
    if (meet && fromStart_.LastFarCellReachedBy(work_, meeting.X, meeting.Y)) {
      Target = meeting;
    } else {
      // The pull reads the flood from the start.
      PullFarTarget();
      if (Start == Target) return endWalk();
    }
    // The descent steps along shortest walks between the two ends, which
    // stay within 98 steps of both together: a flood kept to those cells
    // gives it the same distances from far fewer cells.
    StartFlood(work_, Target.X, Target.Y, false, true, &Start);
    StartFlood(whole_, Target.X, Target.Y, false, false);
    kept_ = true;
    // Nothing joins the two ends: the walk ends rather than wander.
    if (DistanceAt(Start.X, Start.Y) == kUnreached) return endWalk();
  }

  const int32_t si = Start.X - Target.X + kCentre, sj = Start.Y - Target.Y + kCentre;
  if (!OnGrid(si, sj)) return endWalk();
  TraceRoute(si, sj);
  for (int32_t n = 0; n < 101 && SmoothRoute(); ++n) {
  }
  DensifyPoints(route_);
  return toPixels();
}

}  // namespace routesearch

void TPlayer::BuildWalkPassMap(int32_t cellsAcross, int32_t cellsDown) {
  WalkPassMap.Build(SceneCells(), cellsAcross, cellsDown);
}

void TPlayer::PlanRoute() {
  routesearch::TRouteRequest request;
  request.Cells = SceneCells();
  request.Pass = &WalkPassMap;
  const TCellRule rule = CellRule();
  request.Rule = {rule.InVehicle, rule.MoveClass, rule.Robot};
  // A route walk plans as the robot style does on the robot arenas.
  if (AutoWalkMark != 0 && IsInTwoEntryTable(MapNo, false, true)) request.Rule.Robot = true;
  // Game masters plan as the flying vehicle does.
  if (IsGameMasterKind(AccountKind(int32_t(CharId)))) {
    request.Rule.InVehicle = true;
    request.Rule.MoveClass = 3;
  }
  const TViewFrame frame = CurrentViewFrame();
  request.OriginX = frame.NpcOffsetX;
  request.OriginY = frame.NpcOffsetY;
  request.ViewX = frame.ViewX;
  request.ViewY = frame.ViewY;
  request.ScreenWidth = frame.DisplayWidth;
  request.ScreenHeight = frame.DisplayHeight;
  request.PosX = PosX;
  request.PosY = PosY;
  request.DestX = DestX;
  request.DestY = DestY;

  CancelEmote();
  EndGuildStateA();
  EndGuildStateB();
  PathCount = 0;
  PathIndex = 0;
  if (!RouteSearch) RouteSearch = std::make_unique<routesearch::TRouteSearch>();
  const routesearch::TRouteResult result = RouteSearch->Plan(request);
  for (const routesearch::TRoutePoint& p : result.Points) {
    if (PathCount >= routesearch::kMaxPoints) break;
    ++PathCount;
    PathPoints[size_t(PathCount)] = {p.X, p.Y};
  }
  if (result.EndWalk) {
    DestX = PosX;
    DestY = PosY;
  }
}
