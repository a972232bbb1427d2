#pragma once
#include <cstdint>

class TBasePlayer;
class TPlayer;

// The local player's walk through the own city, on the local player's grid
// in the current city area kind.

// Fills the actor's path points (map pixels of cell centres, at most 70)
// and count from its position to its destination; count 0 when there is no
// way or no city grid.
void FindCityWalkPath(TBasePlayer& actor);

// Puts the player on (x, y) when the cell under the mouse point (a screen
// point) lies in the current city area; true when it moved him.
bool JumpPlayerTo(TPlayer& player, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y);

// The event manager's city area kind (1..3), 0 without one.
uint8_t CurrentCityKind();
