#pragma once
#include <cstdint>
#include <vector>

#include "platform/rect.h"

// A closed polygon drawn into a 16-bit buffer of Width x Height pixels
// (pitch Width): its inside filled by scanlines with Fill, then its edges
// drawn Pen pixels wide with Outline. Pixels outside the buffer are left
// alone; a polygon of one point is a dot of the pen's width.
void DrawPolygon16(uint16_t* Buffer, int32_t Width, int32_t Height,
                   const std::vector<TPoint>& Points, uint16_t Fill, uint16_t Outline, int32_t Pen);
