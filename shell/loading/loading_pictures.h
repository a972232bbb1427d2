#pragma once
#include <cstdint>

#include "graphics/grid_pictures.h"  // the item grids' footprint pictures

// Picture indices the loading routine looks up for the element icons (-1:
// missing).
extern int32_t ElementIconPics[9];

// Fills the table from the picture database.
void LoadElementIconPictures();
