// The route search must give the very routes of its first, plain form: a
// whole flood from each end, cell by cell, read as a grid. That form is kept
// here, whole, and both plan the same walks on maps of walls, noise, water
// and zones, for walkers, vehicles and robots, with and without a pass map.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "player/route_search.h"

// A namespace of its own: the test files of a folder may share one unit.
namespace routesearch::route_reference_check {

namespace reference {

// The cell masks of the vehicle move classes 0..3, each with the NPC bit.
constexpr std::array<uint8_t, 4> kVehicleMasks{23, 31, 21, 20};
constexpr uint8_t kWalkMask = 23;
constexpr uint8_t kRobotMask = 20;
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

class PlainRouteSearch {
 public:
  TRouteResult Plan(const TRouteRequest& request);
  void FloodFrom(int32_t x, int32_t y, bool screenOnly);
  uint8_t DistanceAt(int32_t x, int32_t y) const;
  TRoutePoint Start, Target;

 private:
  using Grid = std::array<uint8_t, size_t(kGrid) * kGrid>;
  static uint8_t& At(Grid& g, int32_t i, int32_t j) { return g[size_t(i) * kGrid + size_t(j)]; }
  static uint8_t Get(const Grid& g, int32_t i, int32_t j) {
    return g[size_t(i) * kGrid + size_t(j)];
  }
  static bool OnGrid(int32_t i, int32_t j) { return i >= 1 && i < kGrid && j >= 1 && j < kGrid; }

  bool Blocked(int32_t x, int32_t y) const;
  bool PassEntryBlocks(uint8_t e) const;
  bool PassLineClear(TRoutePoint a, TRoutePoint b) const;
  bool GridLineClear(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const;
  void PullTowards(TRoutePoint& q, TRoutePoint r) const;
  void TraceRoute(int32_t i, int32_t j);
  bool SmoothRoute();
  void Append(TRoutePoint p);

  const TRouteRequest* req_ = nullptr;
  TRouteRule rule_;
  Grid work_{}, fromStart_{}, fromTarget_{};
  TRoutePoint workOrigin_{};
  std::vector<TRoutePoint> route_;
  std::vector<std::pair<int32_t, int32_t>> queue_;
};

// The vehicle, robot and boat rules read the map cell at the top left of the
// block the pass map's entry (x + 1, y + 1) covers, so every rule looks at the
// same ground.
bool PlainRouteSearch::Blocked(int32_t x, int32_t y) const {
  const uint8_t b = MapCell(req_->Cells, 2 * int64_t(x) + 2, 2 * int64_t(y) + 2);
  if (rule_.InVehicle && (b & kVehicleMasks[rule_.MoveClass & 3]) != 0) return true;
  if (rule_.Robot && (b & kRobotMask) != 0) return true;
  if (rule_.InVehicle && rule_.MoveClass == 2 && b == 0) return true;
  if (!rule_.InVehicle && !rule_.Robot && req_->Pass &&
      (req_->Pass->At(x + 1, y + 1) & kWalkMask) != 0)
    return true;
  return false;
}

bool PlainRouteSearch::PassEntryBlocks(uint8_t e) const {
  if (rule_.InVehicle && (e & kVehicleMasks[rule_.MoveClass & 3]) != 0) return true;
  if (rule_.Robot && (e & kRobotMask) != 0) return true;
  if (rule_.InVehicle && rule_.MoveClass == 2 && e == 0) return true;
  return !rule_.InVehicle && !rule_.Robot && (e & kWalkMask) != 0;
}

bool PlainRouteSearch::PassLineClear(TRoutePoint a, TRoutePoint b) const {
  if (!req_->Pass) return false;
  return LineClear(a, b,
                   [&](int32_t j, int32_t k) { return !PassEntryBlocks(req_->Pass->At(j, k)); });
}

bool PlainRouteSearch::GridLineClear(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const {
  return LineClear({i1, j1}, {i2, j2}, [&](int32_t i, int32_t j) {
    return !OnGrid(i, j) || Get(work_, i, j) != kUnreached;
  });
}

uint8_t PlainRouteSearch::DistanceAt(int32_t x, int32_t y) const {
  const int64_t i = int64_t(x) - workOrigin_.X + kCentre, j = int64_t(y) - workOrigin_.Y + kCentre;
  if (i < 1 || j < 1 || i >= kGrid || j >= kGrid) return kUnreached;
  return Get(work_, int32_t(i), int32_t(j));
}

void PlainRouteSearch::FloodFrom(int32_t x, int32_t y, bool screenOnly) {
  work_.fill(kUnreached);
  workOrigin_ = {x, y};
  if (x < 0 || y < 0 || !req_) return;
  int32_t sx0 = 0, sy0 = 0, sx1 = kMaxCoarse, sy1 = kMaxCoarse;
  if (screenOnly) {
    sx0 = req_->ViewX / kCoarse;
    sy0 = req_->ViewY / kCoarse;
    sx1 = Clamped((int64_t(req_->ViewX) + req_->ScreenWidth) / kCoarse);
    sy1 = Clamped((int64_t(req_->ViewY) + req_->ScreenHeight) / kCoarse);
  }
  const auto enterable = [&](int32_t cx, int32_t cy) {
    return cx >= 0 && cy >= 0 && cx <= kMaxCoarse && cy <= kMaxCoarse &&
           std::abs(cx - x) <= kReach && std::abs(cy - y) <= kReach && cx >= sx0 && cx <= sx1 &&
           cy >= sy0 && cy <= sy1 && !Blocked(cx, cy);
  };
  if (!enterable(x, y)) return;
  queue_.clear();
  queue_.emplace_back(x, y);
  At(work_, kCentre, kCentre) = 0;
  static constexpr std::array<std::pair<int32_t, int32_t>, 4> kSteps{
      {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  for (size_t head = 0; head < queue_.size(); ++head) {
    const auto [cx, cy] = queue_[head];
    const uint8_t d = Get(work_, cx - x + kCentre, cy - y + kCentre);
    if (d >= kMaxSteps) continue;
    for (const auto& [ox, oy] : kSteps) {
      const int32_t nx = cx + ox, ny = cy + oy;
      if (!enterable(nx, ny)) continue;
      uint8_t& cell = At(work_, nx - x + kCentre, ny - y + kCentre);
      if (cell != kUnreached) continue;
      cell = uint8_t(d + 1);
      queue_.emplace_back(nx, ny);
    }
  }
}

// After a flood from r: the first cell on the line from q towards r that the
// flood got to replaces q.
void PlainRouteSearch::PullTowards(TRoutePoint& q, TRoutePoint r) const {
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
      if (DistanceAt(p.X, p.Y) < kUnreached) {
        q = p;
        return;
      }
    }
  }
}

void PlainRouteSearch::Append(TRoutePoint p) {
  if (int32_t(route_.size()) < kMaxPoints) route_.push_back(p);
}

// Descends the working grid (a flood from the target) from entry (i, j),
// keeping the start and every corner.
void PlainRouteSearch::TraceRoute(int32_t i, int32_t j) {
  int32_t d = 0;
  static constexpr std::array<std::pair<int32_t, int32_t>, 5> kDir{
      {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  static constexpr std::array<int32_t, 5> kBack{0, 2, 1, 4, 3};
  for (int32_t guard = 0; guard < 4 * kGrid && OnGrid(i, j); ++guard) {
    const TRoutePoint here{i + Target.X - kCentre, j + Target.Y - kCentre};
    if (Get(work_, i, j) == 0) {
      Append(here);
      return;
    }
    std::array<uint8_t, 5> v{};
    for (int32_t k = 1; k <= 4; ++k) {
      const int32_t ni = i + kDir[size_t(k)].first, nj = j + kDir[size_t(k)].second;
      v[size_t(k)] = (k == kBack[size_t(d)] || !OnGrid(ni, nj)) ? kUnreached : Get(work_, ni, nj);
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

bool PlainRouteSearch::SmoothRoute() {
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

TRouteResult PlainRouteSearch::Plan(const TRouteRequest& request) {
  req_ = &request;
  rule_ = request.Rule;
  rule_.MoveClass &= 3;
  route_.clear();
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
      PullTowards(Target, Start);
    }
  }

  // A player standing where the rule blocks starts from the nearest cell the
  // target's flood got to.
  const bool ownBlocked = (rule_.InVehicle && (own & kVehicleMasks[rule_.MoveClass]) != 0) ||
                          (rule_.Robot && (own & kRobotMask) != 0) || (boat && own == 0) ||
                          (!rule_.InVehicle && !rule_.Robot && (own & kWalkMask) != 0);
  if (ownBlocked) {
    FloodFrom(Target.X, Target.Y, true);
    PullTowards(Start, Target);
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

  FloodFrom(Start.X, Start.Y, false);
  fromStart_ = work_;
  const TRoutePoint startOrigin = Start;
  FloodFrom(Target.X, Target.Y, false);
  fromTarget_ = work_;

  if (DistanceAt(Start.X, Start.Y) == kUnreached) {
    // Too far for one plan: walk to the last cell, 98 steps out, that both
    // floods reached; the walk is planned again from there.
    bool found = false;
    TRoutePoint meeting;
    for (int32_t i = 1; i < kGrid; ++i)
      for (int32_t j = 1; j < kGrid; ++j) {
        if (Get(fromStart_, i, j) != kMaxSteps) continue;
        const TRoutePoint cell{i + startOrigin.X - kCentre, j + startOrigin.Y - kCentre};
        const int32_t bi = cell.X - Target.X + kCentre, bj = cell.Y - Target.Y + kCentre;
        if (!OnGrid(bi, bj) || Get(fromTarget_, bi, bj) == kUnreached) continue;
        meeting = cell;
        found = true;
      }
    if (found) {
      Target = meeting;
    } else {
      FloodFrom(Start.X, Start.Y, false);
      PullTowards(Target, Start);
      if (Start == Target) return endWalk();
    }
    FloodFrom(Target.X, Target.Y, false);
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

}  // namespace reference

// A 900 x 900 map the test owns; cells count from 1.
struct Map {
  std::vector<uint8_t> Bytes = std::vector<uint8_t>(size_t(MaxCells + 1) * (MaxCells + 1), 0);
  TSceneCells Cells() { return TSceneCells{Bytes.data(), 0, 0}; }
  // The 2 x 2 map cells coarse cell (x, y) covers.
  void Coarse(int32_t x, int32_t y, uint8_t v) {
    for (int32_t dc = 0; dc < 2; ++dc)
      for (int32_t dr = 0; dr < 2; ++dr)
        Cells().SetCell(2 * x + 2 + dc, 2 * y + 2 + dr, v);
  }
};

struct Walk {
  TRoutePoint From, To;  // map pixels
  int32_t ViewX = 0, ViewY = 0;
};

// What each scene draws and which rule walks it.
struct Scene {
  std::string Name;
  TRouteRule Rule;
  bool WithPass = true;
  int32_t OriginX = 0, OriginY = 0;
};

uint8_t Pick(std::mt19937& rng, std::initializer_list<uint8_t> values) {
  return *(values.begin() + rng() % values.size());
}

// Coarse blocks of random cell values around (cx, cy), `share` percent of them.
void Noise(Map& m, std::mt19937& rng, int32_t cx, int32_t cy, int32_t reach, int32_t share,
           std::initializer_list<uint8_t> values) {
  for (int32_t x = std::max(0, cx - reach); x <= std::min(449, cx + reach); ++x)
    for (int32_t y = std::max(0, cy - reach); y <= std::min(449, cy + reach); ++y)
      if (int32_t(rng() % 100) < share) m.Coarse(x, y, Pick(rng, values));
}

// Straight walls of 5 to 40 cells, some with a gap.
void Walls(Map& m, std::mt19937& rng, int32_t cx, int32_t cy, int32_t count) {
  for (int32_t n = 0; n < count; ++n) {
    const int32_t x = cx + int32_t(rng() % 160) - 80, y = cy + int32_t(rng() % 160) - 80;
    const int32_t length = 5 + int32_t(rng() % 36), gap = int32_t(rng() % (length + 5));
    const bool across = rng() % 2 == 0;
    for (int32_t k = 0; k < length; ++k)
      if (k != gap) m.Coarse(across ? x + k : x, across ? y : y + k, 1);
  }
}

TRoutePoint Pixel(int32_t x, int32_t y, const Scene& s, std::mt19937& rng) {
  return {40 * x + s.OriginX + int32_t(rng() % 40), 40 * y + s.OriginY + int32_t(rng() % 40)};
}

// The walks of a map: near and far targets, within and past the 200-cell reach.
std::vector<Walk> Walks(std::mt19937& rng, const Scene& s, int32_t cx, int32_t cy, int32_t count) {
  std::vector<Walk> walks;
  for (int32_t n = 0; n < count; ++n) {
    const int32_t reach = n % 3 == 0 ? 12 : n % 3 == 1 ? 60 : 210;
    const auto spot = [&](int32_t c, int32_t r) {
      return std::clamp(c + int32_t(rng() % uint32_t(2 * r + 1)) - r, 0, 449);
    };
    const int32_t fx = spot(cx, 30), fy = spot(cy, 30);
    Walk w;
    w.From = Pixel(fx, fy, s, rng);
    w.To = Pixel(spot(fx, reach), spot(fy, reach), s, rng);
    // The view on the player, now and then off it.
    w.ViewX = w.From.X - 400 + (n % 4 == 3 ? int32_t(rng() % 600) - 300 : 0);
    w.ViewY = w.From.Y - 300 + (n % 4 == 3 ? int32_t(rng() % 400) - 200 : 0);
    walks.push_back(w);
  }
  return walks;
}

std::string Describe(const Scene& s, const Walk& w) {
  std::ostringstream out;
  out << s.Name << ": (" << w.From.X << "," << w.From.Y << ") to (" << w.To.X << "," << w.To.Y
      << ") view (" << w.ViewX << "," << w.ViewY << ")";
  return out.str();
}

// Both kinds of flood steps: the wide registers where the processor has them
// and the portable ones.
struct EachSteps {
  ~EachSteps() { TRouteFlood::UseSteps(TRouteFlood::TSteps::Widest); }
  static std::vector<TRouteFlood::TSteps> All() {
    return {TRouteFlood::TSteps::Widest, TRouteFlood::TSteps::Portable};
  }
};

void ExpectSamePlans(Map& map, const Scene& s, const std::vector<Walk>& walks) {
  TWalkPassMap pass;
  pass.Build(map.Cells(), MaxCells, MaxCells);
  EachSteps restore;
  for (const TRouteFlood::TSteps steps : EachSteps::All()) {
    TRouteFlood::UseSteps(steps);
    auto fast = std::make_unique<TRouteSearch>();
    auto plain = std::make_unique<reference::PlainRouteSearch>();
    for (const Walk& w : walks) {
      TRouteRequest r;
      r.Cells = map.Cells();
      r.Pass = s.WithPass ? &pass : nullptr;
      r.Rule = s.Rule;
      r.OriginX = s.OriginX;
      r.OriginY = s.OriginY;
      r.PosX = w.From.X;
      r.PosY = w.From.Y;
      r.DestX = w.To.X;
      r.DestY = w.To.Y;
      r.ViewX = w.ViewX;
      r.ViewY = w.ViewY;
      const TRouteResult a = fast->Plan(r), b = plain->Plan(r);
      ASSERT_EQ(a.EndWalk, b.EndWalk) << Describe(s, w);
      ASSERT_EQ(a.Points, b.Points) << Describe(s, w);
      ASSERT_EQ(fast->Start, plain->Start) << Describe(s, w);
      ASSERT_EQ(fast->Target, plain->Target) << Describe(s, w);
    }
  }
}

const TRouteRule kWalk{};

TEST(RouteSearchReference, WallsAndNoiseGiveThePlainRoutes) {
  std::mt19937 rng(11);
  for (int32_t round = 0; round < 6; ++round) {
    Map map;
    const int32_t cx = 60 + int32_t(rng() % 330), cy = 60 + int32_t(rng() % 330);
    Walls(map, rng, cx, cy, 20 + 10 * round);
    Noise(map, rng, cx, cy, 120, 5 * round, {1});
    const Scene s{"walls and noise " + std::to_string(round), kWalk};
    ExpectSamePlans(map, s, Walks(rng, s, cx, cy, 12));
  }
}

// Every cell value the rules read, for every rule: vehicles of the four
// move classes (2 the boat, on water with piers), the robot and walking
// without a pass map; the map placed off its origin.
TEST(RouteSearchReference, EveryRuleGivesThePlainRoutes) {
  std::mt19937 rng(23);
  const std::vector<Scene> scenes = {
      {"car", {true, 0, false}},
      {"horse", {true, 1, false}},
      {"boat", {true, 2, false}, true, 17, -9},
      {"flyer", {true, 3, false}},
      {"robot", {false, 0, true}},
      {"no pass map", kWalk, false},
      {"offset walk", kWalk, true, -37, 85},
  };
  for (const Scene& s : scenes) {
    Map map;
    const int32_t cx = 200, cy = 220;
    Noise(map, rng, cx, cy, 200, 70, {0, 1, 2, 2, 2, 4, 8, 16, 3});
    Walls(map, rng, cx, cy, 30);
    ExpectSamePlans(map, s, Walks(rng, s, cx, cy, 12));
  }
}

// Regions of other zones (the two low bits) pull the target back on
// screen; a player standing in a wall starts from the nearest cell reached.
TEST(RouteSearchReference, ZonesAndBlockedStartsGiveThePlainRoutes) {
  std::mt19937 rng(37);
  Map map;
  for (int32_t x = 0; x <= 449; ++x)
    for (int32_t y = 0; y <= 449; ++y) {
      const uint8_t zone = (x / 25 + y / 40) % 3 == 0 ? 2 : (x / 30) % 4 == 1 ? 3 : 0;
      if (zone != 0) map.Coarse(x, y, zone);
    }
  Walls(map, rng, 200, 200, 60);
  const Scene s{"zones", kWalk};
  std::vector<Walk> walks = Walks(rng, s, 200, 200, 30);
  // Players inside walls.
  for (int32_t n = 0; n < 6; ++n) {
    const int32_t x = 150 + 17 * n, y = 180 + 9 * n;
    for (int32_t k = -1; k <= 1; ++k)
      map.Coarse(x + k, y, 1);
    Walk w;
    w.From = Pixel(x, y, s, rng);
    w.To = Pixel(x + 15 - 6 * n, y + 20 - 3 * n, s, rng);
    w.ViewX = w.From.X - 400;
    w.ViewY = w.From.Y - 300;
    walks.push_back(w);
  }
  ExpectSamePlans(map, s, walks);
}

// Far walks across a wall, as the benchmarks plan them, and walks at the
// grid's edges.
TEST(RouteSearchReference, FarWallsAndEdgesGiveThePlainRoutes) {
  std::mt19937 rng(41);
  Map map;
  for (int32_t k = -12; k <= 12; ++k) {
    map.Coarse(200 + k, 175 - k, 1);
    map.Coarse(201 + k, 175 - k, 1);
  }
  const Scene s{"far wall", kWalk};
  std::vector<Walk> walks;
  const auto walk = [&](int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
    Walk w;
    w.From = {40 * fx + 20, 40 * fy + 20};
    w.To = {40 * tx + 20, 40 * ty + 20};
    w.ViewX = w.From.X - 400;
    w.ViewY = w.From.Y - 300;
    walks.push_back(w);
  };
  walk(100, 100, 300, 250);
  walk(300, 250, 100, 100);
  walk(180, 150, 220, 200);
  walk(0, 0, 150, 120);
  walk(449, 449, 300, 330);
  walk(0, 449, 100, 300);
  walk(440, 5, 449, 0);
  for (const Walk& w : Walks(rng, s, 200, 175, 10))
    walks.push_back(w);
  ExpectSamePlans(map, s, walks);
}

// Far walks whose pulled target falls in a wall (the first cell within reach
// on the line is blocked) or behind walls that bend the shortest walks, so
// that the shortcuts leave the cells between the two ends.
TEST(RouteSearchReference, FarPullsPastWallsGiveThePlainRoutes) {
  std::mt19937 rng(43);
  Map map;
  // A block over the first cell within 98 steps on the line (100,100)-(300,250).
  for (int32_t x = 150; x <= 162; ++x)
    for (int32_t y = 136; y <= 148; ++y)
      map.Coarse(x, y, 1);
  Walls(map, rng, 140, 130, 40);
  Noise(map, rng, 140, 130, 90, 12, {1});
  const Scene s{"far pulls", kWalk};
  std::vector<Walk> walks;
  for (const auto& [fx, fy, tx, ty] : std::vector<std::array<int32_t, 4>>{
           {100, 100, 300, 250}, {100, 100, 290, 100}, {120, 90, 120, 290}, {60, 60, 250, 200}}) {
    Walk w;
    w.From = {40 * fx + 20, 40 * fy + 20};
    w.To = {40 * tx + 20, 40 * ty + 20};
    w.ViewX = w.From.X - 400;
    w.ViewY = w.From.Y - 300;
    walks.push_back(w);
  }
  for (const Walk& w : Walks(rng, s, 140, 130, 24))
    walks.push_back(w);
  ExpectSamePlans(map, s, walks);
}

// The floods themselves: every distance of a flood, kept to the screen or
// not, is the plain flood's.
TEST(RouteSearchReference, FloodsGiveThePlainDistances) {
  std::mt19937 rng(53);
  Map map;
  Walls(map, rng, 200, 200, 80);
  Noise(map, rng, 200, 200, 150, 25, {1});
  TWalkPassMap pass;
  pass.Build(map.Cells(), MaxCells, MaxCells);
  EachSteps restore;
  for (const TRouteFlood::TSteps steps : EachSteps::All()) {
    TRouteFlood::UseSteps(steps);
    auto fast = std::make_unique<TRouteSearch>();
    auto plain = std::make_unique<reference::PlainRouteSearch>();
    TRouteRequest r;
    r.Cells = map.Cells();
    r.Pass = &pass;
    r.PosX = r.DestX = 40 * 200 + 20;
    r.PosY = r.DestY = 40 * 200 + 20;
    r.ViewX = r.PosX - 300;
    r.ViewY = r.PosY - 200;
    fast->Plan(r);
    plain->Plan(r);
    for (int32_t n = 0; n < 8; ++n) {
      const int32_t x = 150 + int32_t(rng() % 100), y = 150 + int32_t(rng() % 100);
      const bool screen = n % 2 == 1;
      fast->FloodFrom(x, y, screen);
      plain->FloodFrom(x, y, screen);
      for (int32_t k = 0; k < 3000; ++k) {
        const int32_t cx = x + int32_t(rng() % 221) - 110, cy = y + int32_t(rng() % 221) - 110;
        ASSERT_EQ(fast->DistanceAt(cx, cy), plain->DistanceAt(cx, cy))
            << "flood from (" << x << "," << y << ") at (" << cx << "," << cy << ")";
      }
    }
  }
}

}  // namespace routesearch::route_reference_check
