#pragma once
#include <cstdint>

#include "platform/rect.h"

// Draws a picture of the picture database centred in a square cell whose
// top-left corner is (X, Y): 80 pixels for cell kind 1, 60 for kinds 2 and 3,
// 0 for any other. An empty source rectangle draws the whole picture at
// (X, Y); otherwise the source is stretched into the picture rectangle
// centred in the cell.
void DrawPictureInCell(int32_t Picture, int32_t X, int32_t Y, uint8_t CellKind, const TRect& Source,
                       const TRect& PictureRect);
