#pragma once
#include <cstdint>
#include <string>

#include "tests/support/font_writers.h"

// A readable half-width font for the sample installation: printable ASCII
// drawn 5 x 7 (doubled in the 24-pixel font), so names and short texts show
// as letters. The full-width files are left out; their glyphs draw nothing.
namespace fixtures {

// Coverage 0..15 of a pixel of the sample's half-width glyph `index`
// (character 32 + index).
uint8_t SampleGlyphPixel(const FontFormat& format, int32_t index, int32_t x, int32_t y);

// Writes Folder/Font/EM0612.fnt, EM0816.fnt and EQ1224.fnt.
void WriteSampleFonts(const std::string& folder);

}  // namespace fixtures
