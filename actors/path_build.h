#pragma once
#include <cstdint>
#include <functional>

class TBasePlayer;

// The pieces of path building over an actor's 82 x 82 search grid. Entry
// (i, j) belongs to cell (origin column + i - 41, origin row + j - 41); 99 is
// unreached. Cells are 20-pixel map cells counted from the map origin.
namespace pathbuild {

constexpr int32_t kGridSize = 82;
constexpr int32_t kCentre = 41;
constexpr uint8_t kUnreached = 99;
constexpr int32_t kMaxPathPoints = 70;

// The cell byte of cell (c, r); 0 outside the grid or without a map.
uint8_t CellByte(int32_t c, int32_t r);
// Whether a cell byte blocks the actor now (vehicle, robot map, walking).
bool CellBlockedFor(const TBasePlayer& actor, uint8_t cellByte);

// Fills the grid with 99 and stores every cell's four-neighbour distance
// from the origin (below 99, within 40 cells, on free cells; clip also keeps
// to the cells of the screen). Negative origin values change nothing.
void FillSearchGrid(TBasePlayer& actor, int32_t originC, int32_t originR, bool clip);
// Whether every cell of the digital line between two grid entries was
// reached; entries outside 1..81 count as reached.
bool GridLineReached(TBasePlayer& actor, int32_t i1, int32_t j1, int32_t i2, int32_t j2);
// Moves the end cell toward the origin until the first reached cell.
void NearestReachedOnLine(TBasePlayer& actor, int32_t originC, int32_t originR, int32_t& endC,
                          int32_t& endR);
// Appends the turning points of the descent from entry (i, j) to the origin;
// random breaks ties between equal neighbours at random.
void TracePath(TBasePlayer& actor, int32_t i, int32_t j, int32_t offsetC, int32_t offsetR,
               bool random);
// Removes one run of corner points; false when none can go.
bool SmoothPathOnce(TBasePlayer& actor, int32_t originC, int32_t originR);

// The flood steps on 256-bit registers where the processor has them (the
// default), or the portable ones only (the same cells; to compare the two).
void UseWideFloodSteps(bool wide);

// The house and city layouts' walk paths for remote actors: fill PathPoints
// and PathCount (at most 70 screen points). Neutral: no path.
struct TPathBuildLinks {
  std::function<void(TBasePlayer& actor)> HouseWalkPath;
  std::function<void(TBasePlayer& actor)> CityWalkPath;
  // The drawing surface's size for the clipped flood.
  int32_t DisplayWidth = 800;
  int32_t DisplayHeight = 600;
};
TPathBuildLinks& PathBuildLinks();

}  // namespace pathbuild
