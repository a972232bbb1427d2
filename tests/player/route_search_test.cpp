// The long-range route search over 40-pixel cells: a table of maps (open,
// a wall with a gap, floods that do not meet, water for a boat, the point
// cap, the grid's edges), the pass map's blocking rule, and the player's
// use of a plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "player/route_search.h"
#include "tests/player/player_fixture.h"

namespace routesearch {
namespace {

// A 900 x 900 map grid the test owns; cells count from 1.
struct Map {
  std::vector<uint8_t> Bytes = std::vector<uint8_t>(size_t(MaxCells + 1) * (MaxCells + 1), 0);
  TSceneCells Cells() { return TSceneCells{Bytes.data(), 0, 0}; }
  void Set(int32_t c, int32_t r, uint8_t v) { Cells().SetCell(c, r, v); }
  // Fills the 2 x 2 map cells the walking test of coarse cell (x, y) reads.
  void Coarse(int32_t x, int32_t y, uint8_t v) {
    for (int32_t dc = 0; dc < 2; ++dc)
      for (int32_t dr = 0; dr < 2; ++dr)
        Set(2 * x + 2 + dc, 2 * y + 2 + dr, v);
  }
  void All(uint8_t v) { std::fill(Bytes.begin(), Bytes.end(), v); }
};

// The pixel of coarse cell (x, y) that the route lands on.
TRoutePoint Px(int32_t x, int32_t y) {
  return {40 * x + 22, 40 * y + 35};
}

struct RouteCase {
  std::string Name;
  std::function<void(Map&)> Draw;
  TRoutePoint From, To;  // coarse cells
  TRouteRule Rule;
  bool EndWalk;
  TRoutePoint Last;  // the route's last coarse cell when it has one
};

class RouteTable : public ::testing::TestWithParam<RouteCase> {};

// Every step of a route is a straight line the pass map lets through, no
// segment is longer than 10 cells (Manhattan) and the route stays under the
// point cap.
void ExpectWalkable(const std::vector<TRoutePoint>& points, Map& map, const TRouteRule& rule) {
  ASSERT_LE(points.size(), size_t(kMaxPoints));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const TRoutePoint a{(points[i].X - 22) / 40, (points[i].Y - 35) / 40};
    const TRoutePoint b{(points[i + 1].X - 22) / 40, (points[i + 1].Y - 35) / 40};
    EXPECT_LE(std::abs(a.X - b.X) + std::abs(a.Y - b.Y), 10) << "segment " << i;
    if (rule.InVehicle) continue;
    // Both ends of a walking step are open ground.
    for (const TRoutePoint& p : {a, b})
      EXPECT_NE(map.Cells().Cell(2 * p.X + 2, 2 * p.Y + 2), 1)
          << "point (" << p.X << "," << p.Y << ") is in a wall";
  }
}

TEST_P(RouteTable, PlansOrEnds) {
  const RouteCase& c = GetParam();
  Map map;
  c.Draw(map);
  TWalkPassMap pass;
  pass.Build(map.Cells(), MaxCells, MaxCells);
  auto search = std::make_unique<TRouteSearch>();
  TRouteRequest r;
  r.Cells = map.Cells();
  r.Pass = &pass;
  r.Rule = c.Rule;
  r.PosX = 40 * c.From.X + 20;
  r.PosY = 40 * c.From.Y + 20;
  r.DestX = 40 * c.To.X + 20;
  r.DestY = 40 * c.To.Y + 20;
  r.ViewX = r.PosX - 400;
  r.ViewY = r.PosY - 300;
  const TRouteResult result = search->Plan(r);
  EXPECT_EQ(result.EndWalk, c.EndWalk);
  if (c.EndWalk) {
    EXPECT_TRUE(result.Points.empty());
    return;
  }
  ASSERT_GE(result.Points.size(), 2u);
  EXPECT_EQ(result.Points.front(), Px(c.From.X, c.From.Y));
  if (c.Last.X >= 0) {
    EXPECT_EQ(result.Points.back(), Px(c.Last.X, c.Last.Y));
  }
  ExpectWalkable(result.Points, map, c.Rule);
}

void Open(Map&) {}

// A wall down coarse column 60 from row 0 to 300 with a gap at row 150.
void WallWithGap(Map& m) {
  for (int32_t y = 0; y <= 300; ++y)
    if (y != 150) m.Coarse(60, y, 1);
}

// A box around (100, 100) closed on every side: neither flood meets the
// other.
void ClosedBox(Map& m) {
  for (int32_t i = 90; i <= 110; ++i) {
    m.Coarse(i, 90, 1);
    m.Coarse(i, 110, 1);
    m.Coarse(90, i, 1);
    m.Coarse(110, i, 1);
  }
}

// A comb of walls every 4 columns, open alternately at the top and the
// bottom: the way between the ends is far longer than 98 steps.
void Serpentine(Map& m) {
  for (int32_t x = 12; x <= 100; x += 4)
    for (int32_t y = 10; y <= 40; ++y)
      if ((x / 4) % 2 == 0 ? y != 40 : y != 10) m.Coarse(x, y, 1);
}

// Water (2) everywhere; the boat's own cell is water.
void Sea(Map& m) {
  m.All(2);
}

const TRouteRule kWalk{};
const TRouteRule kBoat{true, 2, false};

INSTANTIATE_TEST_SUITE_P(
    Maps, RouteTable,
    ::testing::Values(
        RouteCase{"open_direct", Open, {50, 50}, {80, 60}, kWalk, false, {80, 60}},
        RouteCase{"wall_gap", WallWithGap, {40, 140}, {80, 140}, kWalk, false, {80, 140}},
        RouteCase{"target_too_far", Open, {10, 10}, {211, 10}, kWalk, true, {}},
        RouteCase{"target_at_player", Open, {30, 30}, {30, 30}, kWalk, true, {}},
        // The target inside a closed box is pulled back to the last cell
        // outside on the line to the player.
        RouteCase{"closed_box", ClosedBox, {60, 100}, {100, 100}, kWalk, false, {89, 100}},
        // Both floods run out before meeting: the route goes to a cell 98
        // steps out from the player that the target's flood also reached.
        RouteCase{"serpentine_partial", Serpentine, {10, 25}, {102, 25}, kWalk, false, {-1, -1}},
        RouteCase{"boat_on_water", Sea, {20, 20}, {60, 40}, kBoat, false, {60, 40}},
        // A boat on land (no water, no pier) goes nowhere far.
        RouteCase{"boat_on_land", Open, {20, 20}, {60, 40}, kBoat, true, {}},
        RouteCase{"edge_top_left", Open, {0, 0}, {30, 20}, kWalk, false, {30, 20}},
        RouteCase{"edge_bottom_right", Open, {420, 420}, {449, 449}, kWalk, false, {449, 449}}),
    [](const auto& info) { return info.param.Name; });

// The serpentine's partial route: its last point is where the next plan
// starts, 98 steps out, and planning again from there goes on.
TEST(RouteSearch, FarMazeIsWalkedInPartsThatReachTheTarget) {
  Map map;
  Serpentine(map);
  TWalkPassMap pass;
  pass.Build(map.Cells(), MaxCells, MaxCells);
  auto search = std::make_unique<TRouteSearch>();
  TRouteRequest r;
  r.Cells = map.Cells();
  r.Pass = &pass;
  r.PosX = 40 * 10 + 20;
  r.PosY = 40 * 25 + 20;
  r.DestX = 40 * 102 + 20;
  r.DestY = 40 * 25 + 20;
  TRoutePoint last{};
  for (int32_t leg = 0; leg < 10; ++leg) {
    r.ViewX = r.PosX - 400;
    r.ViewY = r.PosY - 300;
    const TRouteResult result = search->Plan(r);
    ASSERT_FALSE(result.EndWalk) << "leg " << leg;
    ASSERT_GE(result.Points.size(), 2u);
    ExpectWalkable(result.Points, map, kWalk);
    last = result.Points.back();
    if (last == Px(102, 25)) break;
    // A partial route ends 98 steps out from where it started.
    const TRoutePoint start{r.PosX / 40, r.PosY / 40};
    search->FloodFrom(start.X, start.Y, false);
    EXPECT_EQ(search->DistanceAt((last.X - 22) / 40, (last.Y - 35) / 40), kMaxSteps)
        << "leg " << leg;
    r.PosX = last.X;
    r.PosY = last.Y;
  }
  EXPECT_EQ(last, Px(102, 25));
}

// Noise maps give winding routes with many corners: whatever the map, the
// route stays within 70 points and every step of it is walkable.
TEST(RouteSearch, RouteNeverHoldsMoreThanSeventyPoints) {
  std::mt19937 rng(59);
  size_t longest = 0;
  auto search = std::make_unique<TRouteSearch>();
  for (int32_t density : {30, 38, 42, 45}) {
    Map map;
    for (int32_t x = 0; x <= 120; ++x)
      for (int32_t y = 0; y <= 120; ++y)
        if (int32_t(rng() % 100) < density) map.Coarse(x, y, 1);
    map.Coarse(10, 10, 0);
    TWalkPassMap pass;
    pass.Build(map.Cells(), MaxCells, MaxCells);
    TRouteRequest r;
    r.Cells = map.Cells();
    r.Pass = &pass;
    r.PosX = 40 * 10 + 20;
    r.PosY = 40 * 10 + 20;
    for (int32_t n = 0; n < 40; ++n) {
      r.DestX = 40 * int32_t(rng() % 120) + 20;
      r.DestY = 40 * int32_t(rng() % 120) + 20;
      r.ViewX = r.DestX - 400;
      r.ViewY = r.DestY - 300;
      const TRouteResult result = search->Plan(r);
      ExpectWalkable(result.Points, map, kWalk);
      longest = std::max(longest, result.Points.size());
    }
  }
  EXPECT_GE(longest, 10u);
}

// Thinning a route of long segments would pass 70 points: it is cut at 70,
// its first points kept and every kept segment at most 10 cells long.
TEST(RouteSearch, ThinningCutsAtSeventyPoints) {
  std::vector<TRoutePoint> route;
  for (int32_t k = 0; k < 10; ++k)
    route.push_back({30 * k, (k % 2) * 30});
  DensifyPoints(route);
  ASSERT_EQ(route.size(), size_t(kMaxPoints));
  EXPECT_EQ(route.front(), (TRoutePoint{0, 0}));
  for (size_t i = 0; i + 1 < route.size(); ++i)
    EXPECT_LE(std::abs(route[i + 1].X - route[i].X) + std::abs(route[i + 1].Y - route[i].Y), 10);
  // A short route is only thinned.
  std::vector<TRoutePoint> straight{{0, 0}, {25, 0}};
  DensifyPoints(straight);
  EXPECT_EQ(straight, (std::vector<TRoutePoint>{{0, 0}, {8, 0}, {16, 0}, {25, 0}}));
}

// An entry blocks when at least 3 of its 4 map cells are set; cells past
// 900 and negative entries read 0.
TEST(RouteSearch, PassMapNeedsThreeOfFourCells) {
  Map map;
  map.Set(2, 2, 1);
  map.Set(3, 2, 1);
  map.Set(2, 3, 1);  // entry (1, 1): three set
  map.Set(4, 4, 1);
  map.Set(5, 5, 1);  // entry (2, 2): two set
  map.Set(898, 898, 1);
  map.Set(899, 898, 1);
  map.Set(898, 899, 1);  // entry (449, 449), the last one computed
  map.Set(900, 900, 1);
  map.Set(900, 899, 1);
  map.Set(899, 900, 1);  // entry (450, 450) is never computed
  TWalkPassMap pass;
  pass.Build(map.Cells(), MaxCells, MaxCells);
  EXPECT_EQ(pass.At(1, 1), 1);
  EXPECT_EQ(pass.At(2, 2), 0);
  EXPECT_EQ(pass.At(449, 449), 1);
  EXPECT_EQ(pass.At(450, 450), 0);
  EXPECT_EQ(pass.At(-1, 0), 0);
  EXPECT_EQ(pass.At(0, 901), 0);
  EXPECT_EQ(pass.At(5000, 5), 0);
  // Sizes past the grid are cut to it.
  pass.Build(map.Cells(), 5000, -3);
  EXPECT_EQ(pass.Across(), MaxCells + 1);
  EXPECT_EQ(pass.Down(), 1);
}

// The flood: a blocked origin reaches nothing, a negative one resets only,
// and the distances stop at 98 steps.
TEST(RouteSearch, FloodStopsAtBlocksAndNinetyEightSteps) {
  Map map;
  map.Coarse(5, 5, 1);
  TWalkPassMap pass;
  pass.Build(map.Cells(), MaxCells, MaxCells);
  auto search = std::make_unique<TRouteSearch>();
  TRouteRequest r;
  r.Cells = map.Cells();
  r.Pass = &pass;
  // Plan once so the search knows its map.
  search->Plan(r);
  search->FloodFrom(5, 5, false);
  EXPECT_EQ(search->DistanceAt(5, 5), kUnreached);
  EXPECT_EQ(search->DistanceAt(6, 5), kUnreached);
  search->FloodFrom(-1, 3, false);
  EXPECT_EQ(search->DistanceAt(0, 3), kUnreached);
  search->FloodFrom(200, 200, false);
  EXPECT_EQ(search->DistanceAt(200, 200), 0);
  EXPECT_EQ(search->DistanceAt(250, 248), 98);
  EXPECT_EQ(search->DistanceAt(250, 249), kUnreached);
  EXPECT_EQ(search->DistanceAt(5000, 5000), kUnreached);
}

// The player: a plan fills the point path; a plan that ends the walk puts
// the walk target back on the player.
class PlayerRoute : public PlayerWorldTest {};

TEST_F(PlayerRoute, PlanFillsThePathOrEndsTheWalk) {
  world_.View.HasMap = true;
  for (int32_t c = 0; c <= MaxCells; ++c)
    for (int32_t r = 0; r <= MaxCells; ++r)
      world_.Cells().SetCell(c, r, 0);
  auto player = std::make_unique<TPlayer>(0);
  player->CharId = 5;
  LocalPlayer = player.get();
  ASSERT_TRUE(player->RebuildWalkGrid);
  player->RebuildWalkGrid(MaxCells, MaxCells);
  player->PosX = 40 * 20 + 20;
  player->PosY = 40 * 20 + 20;
  player->DestX = 40 * 45 + 20;
  player->DestY = 40 * 20 + 20;
  player->PlanRoute();
  ASSERT_GE(player->PathCount, 3);
  EXPECT_EQ(player->PathIndex, 0);
  EXPECT_EQ(player->PathPoints[size_t(player->PathCount)].X, 40 * 45 + 22);
  EXPECT_EQ(player->DestX, 40 * 45 + 20);

  player->DestX = player->PosX + 40 * 300;
  player->PlanRoute();
  EXPECT_EQ(player->PathCount, 0);
  EXPECT_EQ(player->DestX, player->PosX);
  EXPECT_EQ(player->DestY, player->PosY);
  LocalPlayer = nullptr;
}

}  // namespace
}  // namespace routesearch
