// Text as the frame shows it: a line drawn by the game's text routine in a
// colour is looked for in an area of a shown frame, pixel for pixel, so a
// test reads a figure or a word off the screen as a player does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace e2e {

// Where the text (drawn with Tju_Chinese::DrawText, or DrawText12 for size
// 12, in the colour, $00BBGGRR, with the style and its second colour) shows
// in the 800 x 600 frame with its top left corner inside the area; {-1, -1}
// when it shows nowhere there.
TPoint FindShownText(const std::vector<uint16_t>& frame, const TRect& area, const std::string& text,
                     uint32_t colour, int32_t style = 0, uint32_t colour2 = 0, int32_t size = 16);

// Whether it shows there.
inline bool TextShown(const std::vector<uint16_t>& frame, const TRect& area,
                      const std::string& text, uint32_t colour, int32_t style = 0,
                      uint32_t colour2 = 0, int32_t size = 16) {
  return FindShownText(frame, area, text, colour, style, colour2, size).X >= 0;
}

}  // namespace e2e
