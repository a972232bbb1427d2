#pragma once
#include <cstdint>

// Picture indices the loading routine looks up for the item grids and the
// element icons (-1: missing). GridPics[plane][width][height] holds planes 1
// and 2 for widths and heights 1 to 5; every other entry stays 0.
extern int32_t GridPics[3][6][6];
extern int32_t ElementIconPics[9];

// Fill the tables from the picture database.
void LoadGridPictures();
void LoadElementIconPictures();
