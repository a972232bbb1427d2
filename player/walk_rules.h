#pragma once
#include <cstdint>

class TPlayer;

// Pieces of the click walk (walk_requests.cpp) that the far walk shares.
namespace walkrules {

// Fishing ends (23/54) and the tool action ends (23/73), each only when on.
void EndFishingAndTool(TPlayer& p);
bool AnyStallOpen(const TPlayer& p);
bool IsGameMasterAccount(const TPlayer& p);
// On a special map in robot style (anyStyle: asked with 0 and 1).
bool InSlantedView(const TPlayer& p, bool anyStyle);
// A house map walked on a house floor.
bool OnHouseFloorMap(const TPlayer& p);
// The house or city layout's path into the point path (at most 70 points).
void LayoutPath(TPlayer& p, bool house);
// While walking from a cell the player may not stand on, the walk keeps to
// its current point; true then.
bool KeepWalkFromBlockedCell(TPlayer& p);
// Why a bag slot's vehicle cannot be boarded now; false when it can.
bool BoatSlotUnusable(const TPlayer& p, uint8_t slot, uint16_t id);
// The walking facing along the path's last segment.
void FacePathEnd(TPlayer& p);
// The 20-pixel cell of a map coordinate, counted from the map origin.
int32_t CellIndexOf(int32_t v, bool vertical);

}  // namespace walkrules
