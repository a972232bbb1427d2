#pragma once
#include <cstdint>
#include <string_view>

// The translucent bar behind a 12-pixel text: six pixels per byte of text
// plus four, 15 pixels high, from the picture of the side's colour, blended
// with alpha 200 two pixels up and left of the text. Side 1 is blue and side
// 2 red (swapped when inverted, as in a city battle), side 4 grey; any other
// side or a missing picture draws nothing.
void DrawTextBackground(bool Inverted, int32_t X, int32_t Y, std::string_view Text, int32_t Kind);
