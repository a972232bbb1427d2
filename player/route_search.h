#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "actors/scene_grid.h"
#include "player/route_flood.h"

// The local player's long-range route search: a coarse grid of 40-pixel
// cells, a distance flood from the target (and from the start when the two
// do not meet), a descent along the distances, shortcuts by line of sight
// and a thinning into evenly spaced points. The result is an ordinary point
// path.
namespace routesearch {

constexpr int32_t kCoarse = 40;
constexpr int32_t kGrid = 402;  // indices 1..401 used
constexpr int32_t kCentre = 201;
constexpr int32_t kReach = 200;
constexpr int32_t kMaxCoarse = 450;
constexpr uint8_t kUnreached = 99;
constexpr uint8_t kMaxSteps = 98;
constexpr int32_t kMaxPoints = 70;

// One byte per coarse cell: 1 where at least 3 of the 4 map cells it covers
// are not plain ground.
class TWalkPassMap {
 public:
  void Build(const TSceneCells& cells, int32_t cellsAcross, int32_t cellsDown);
  // 0 outside the built entries.
  uint8_t At(int32_t j, int32_t k) const;
  int32_t Across() const { return across_; }
  int32_t Down() const { return down_; }
  // The Down() entries (j, 0..) of a built column 0 <= j < Across().
  const uint8_t* Column(int32_t j) const { return bytes_.data() + size_t(j) * size_t(down_); }

 private:
  std::vector<uint8_t> bytes_;
  int32_t across_ = 0, down_ = 0;  // entries per axis
};

// How the walker is blocked: riding a vehicle of a move class, on a robot
// arena, or walking.
struct TRouteRule {
  bool InVehicle = false;
  uint8_t MoveClass = 0;  // 0..3, 2 a boat
  bool Robot = false;
};

struct TRoutePoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TRoutePoint&) const = default;
};

// Splits every segment longer than 10 cells (Manhattan) into even steps; a
// route that would pass 70 points is cut there.
void DensifyPoints(std::vector<TRoutePoint>& route);

// What one plan reads.
struct TRouteRequest {
  TSceneCells Cells;
  const TWalkPassMap* Pass = nullptr;
  TRouteRule Rule;
  int32_t OriginX = 0, OriginY = 0;  // the map's cell origin in pixels
  int32_t PosX = 0, PosY = 0;        // the player
  int32_t DestX = 0, DestY = 0;      // the walk target
  int32_t ViewX = 0, ViewY = 0;      // the view's corner for screen-only floods
  int32_t ScreenWidth = 800, ScreenHeight = 600;
};

struct TRouteResult {
  std::vector<TRoutePoint> Points;  // map pixels, at most 70
  bool EndWalk = false;             // the walk target becomes the player's position
};

// The floods and the route's endpoints; large, so kept for the player's
// life.
class TRouteSearch {
 public:
  TRouteResult Plan(const TRouteRequest& request);

  // Starts the working flood from coarse cell (x, y); nothing is reached
  // from a negative coordinate or a blocked cell.
  void FloodFrom(int32_t x, int32_t y, bool screenOnly);
  // The working flood's distance of coarse cell (x, y); 99 unreached.
  uint8_t DistanceAt(int32_t x, int32_t y);

  TRoutePoint Start, Target;  // coarse

 private:
  static bool OnGrid(int32_t i, int32_t j) { return i >= 1 && i < kGrid && j >= 1 && j < kGrid; }

  bool PassEntryBlocks(uint8_t e) const;
  bool PassLineClear(TRoutePoint a, TRoutePoint b) const;
  bool GridLineClear(int32_t i1, int32_t j1, int32_t i2, int32_t j2);
  void PullTowards(TRouteFlood& flood, TRoutePoint& q, TRoutePoint r);
  template <typename Reach>
  void PullAlong(TRoutePoint& q, TRoutePoint r, Reach&& reached);
  void PullFarTarget();
  uint8_t DistanceIn(TRouteFlood& flood, int32_t x, int32_t y);
  bool ReachedIn(TRouteFlood& flood, int32_t x, int32_t y);
  void StartFlood(TRouteFlood& flood, int32_t x, int32_t y, bool screenOnly, bool distances = true,
                  const TRoutePoint* toward = nullptr);
  void TraceRoute(int32_t i, int32_t j);
  bool SmoothRoute();
  void Append(TRoutePoint p);

  const TRouteRequest* req_ = nullptr;
  TRouteRule rule_;
  // The working flood (the one the descent reads) and, for a far target,
  // the flood from the start.
  TRouteFlood work_, fromStart_;
  // A flood from the start kept to the walks towards one cell.
  TRouteFlood probe_;
  // While the working flood is kept to the walks between the two ends: the
  // whole flood from the target, for the shortcuts that leave them.
  TRouteFlood whole_;
  bool kept_ = false;
  std::vector<TRoutePoint> route_;
};

}  // namespace routesearch
