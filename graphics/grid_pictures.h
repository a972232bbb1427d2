#pragma once
#include <cstdint>

// The footprint pictures of the item grids, looked up once at loading (-1:
// missing). GridPics[plane][width][height] holds plane 1 ("wxhGrid") and
// plane 2 ("wxhGrid_2") for widths and heights 1 to 5; every other entry
// stays 0.
extern int32_t GridPics[3][6][6];

// Fills the table from the picture database.
void LoadGridPictures();

// The picture of a w x h footprint on a plane; -1 outside 1..5 or 1..2.
int32_t GridPicture(int32_t Plane, int32_t Width, int32_t Height);
