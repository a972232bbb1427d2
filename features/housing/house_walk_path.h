#pragma once
#include <array>
#include <cstdint>

#include "platform/rect.h"

class TBasePlayer;
class TGY_FurnitureMng;

// Walking inside a house: on the layout's house cells of one furniture
// floor, a straight line where it is free, else a best-first search along
// the grid's axes with the found chain straightened.
namespace housewalk {

constexpr int32_t kPathPoints = 70;
using TWalkPath = std::array<TPoint, kPathPoints + 1>;  // 1..70

// From and To are map points less the view origin; mode 1 searches 4
// directions, 2 eight, anything else gives no path. The cells used must lie
// in the floor's rectangle and show their top vertex inside (left, top,
// width, height). Count is 0 or the points path[1..count] (house cells, the
// start first); a longer route keeps its first 70 points. InUse is the
// furniture number the walker is using (0 none): its cells are free for the
// straight walk, and the start steps off it by (+1, +1).
void FindWalkPath(const TGY_FurnitureMng& layout, TPoint From, TPoint To, uint8_t Mode,
                  int32_t Left, int32_t Top, int32_t Width, int32_t Height, int32_t& Count,
                  TWalkPath& Path, uint8_t Floor, uint16_t InUse = 0);
// Each house cell becomes the map point of its centre.
void PathToScreenPoints(const TGY_FurnitureMng& layout, int32_t Count, TWalkPath& Path);
// The walk of an actor in the local player's house: (PosX, PosY) to
// (DestX, DestY) on the player's house floor into PathPoints and PathCount.
void FindHouseWalkPath(TBasePlayer& actor);

}  // namespace housewalk
