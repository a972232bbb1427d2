#pragma once
#include <array>
#include <cstdint>

#include "features/city/model/architecture_mng.h"

// The own city's placement rules on the city state's passage grid: a
// walkable passage from the entrance to the inner target, gates between two
// posts, which burning buildings a fire station reaches by road, and the
// joint pieces of the walls. The grid belongs to the city state; these
// rules take it, the grid model and the current city area kind.
namespace cityrules {

// Grid cells gx 0..34 by gy 0..22 at gx x 23 + gy; grid cell (gx, gy) is
// city cell (gx + 20, gy + 24). 255 blocked, 0 free, 1..254 the flood's
// distance mark (the start cell is 1).
inline constexpr int32_t kGridColumns = 35;
inline constexpr int32_t kGridRows = 23;
using TPassageGrid = std::array<uint8_t, kGridColumns * kGridRows>;
inline constexpr uint8_t kBlocked = 255;

enum TFillMode : uint8_t { kWalking = 0, kRoadsOnly = 1 };

// Wall pieces and gate posts (scene element numbers).
inline constexpr int32_t kWallAlongX = 20200;
inline constexpr int32_t kWallAlongY = 20201;
inline constexpr int32_t kWallCorner = 20210;
inline constexpr int32_t kPostMinusY = 20191;
inline constexpr int32_t kPostPlusY = 20180;
inline constexpr int32_t kPostPlusX = 20181;
inline constexpr int32_t kPostMinusX = 20190;

// The city cell the passage must reach for city kind 1..3; (0, 0) else.
TPoint PassageTarget(uint8_t areaKind);
// A grid cell of 1..34 x 1..22 whose city cell lies in the kind's area.
bool GridCellInArea(const TArchitectureMng& city, int32_t gx, int32_t gy, uint8_t areaKind);
uint8_t GridAt(const TPassageGrid& grid, int32_t gx, int32_t gy);

void FillPassageGrid(TPassageGrid& grid, const TArchitectureMng& city, uint8_t areaKind,
                     uint8_t mode);
// Writes a grid cell inside the area; false elsewhere.
bool SetGridCell(TPassageGrid& grid, TPoint cell, uint8_t value, const TArchitectureMng& city,
                 uint8_t areaKind);
bool MarkCell(TPassageGrid& grid, TPoint cityCell, uint8_t value, const TArchitectureMng& city,
              uint8_t areaKind);
// Marks the building's footprint; false (what was written stays) at its
// first cell outside the area, or before anything without a footprint.
bool MarkFootprint(TPassageGrid& grid, const TStructRec& r, uint8_t value,
                   const TArchitectureMng& city, uint8_t areaKind);
// One distance step from grid cell (gx, gy) to its four neighbours.
void SpreadFrom(TPassageGrid& grid, const TArchitectureMng& city, int32_t gx, uint8_t areaKind,
                int32_t gy);

// The passage from the entrance reaches the target with the building as
// it would stand.
bool CheckPassage(TPassageGrid& grid, const TStructRec& r, const TArchitectureMng& city,
                  uint8_t areaKind);
// CheckPassage and the gate's posts, refusing with their timed message.
bool CheckPlacement(TPassageGrid& grid, const TStructRec& r, const TArchitectureMng& city,
                    uint8_t areaKind);

// Building b can be reached from building a by road, on a roads-only grid.
bool RoadLinked(TPassageGrid& grid, const TStructRec& a, const TStructRec& b,
                const TArchitectureMng& city, uint8_t areaKind);
// How many burning buildings the building in slot reaches by road; none
// while the fire alarm is on. alarmRoad becomes the road cell where the
// fire walker of the last one found starts.
int32_t CountRoadLinked(TPassageGrid& grid, const TArchitectureMng& city, uint8_t areaKind,
                        int32_t slot, bool fireAlarm, TPoint& alarmRoad);
// The city cell of the first grid cell holding the value; (0, 0) when none.
TPoint FindGridValue(const TPassageGrid& grid, uint8_t value);

// The post piece of a wall with a row of three gates on a side; 0 when none.
int32_t GatePostPiece(const TArchitectureMng& city, int32_t slot);
// The piece a wall in slot takes: its gate post, else the joint to its wall
// neighbours; 0 for a slot that holds no wall.
int32_t WallPiece(const TArchitectureMng& city, int32_t slot);

}  // namespace cityrules
