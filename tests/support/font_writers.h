#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "tests/support/fixture_writers.h"

// Writers of the bitmap font files (.fnt): no header, glyphs back to back.
// 1-bit fonts are one bit stream per glyph (rows not padded, most significant
// bit first); 4-bit fonts hold width / 2 bytes a row, left pixel in the high
// nibble, a nibble being the pixel's coverage 0..15.
namespace fixtures {

enum class FontFile { Half12, Full12, Half16, Full16, Half24, Full24 };

struct FontFormat {
  const char* FileName;  // without the "S" of the Simplified-Chinese copies
  int32_t Width;
  int32_t Height;
  int32_t BitsPerPixel;  // 1 or 4
  int32_t Glyphs;        // 96 half-width, 14,758 full-width
  bool Wide;
  int32_t GlyphBytes() const { return (Width * Height * BitsPerPixel + 7) / 8; }
  int32_t FileBytes() const { return GlyphBytes() * Glyphs; }
};

const FontFormat& FontFormatOf(FontFile file);

// Coverage 0..15 of pixel (x, y) of glyph `index`; 1-bit fonts set the bit
// when it is not 0.
using GlyphPainter = std::function<uint8_t(const FontFormat&, int32_t index, int32_t x, int32_t y)>;

// The fixture glyph shapes. Glyph 0 (the space) is blank. Every other glyph
// has isolated dots, no two of them touching, so a shadow or outline pass
// shows around each dot on its own:
//  - its index in binary: bit k at (2 (k mod W/2), 2 (k div W/2)), k < 14;
//  - the bottom-right pixel (W - 1, H - 1), the last of the glyph's data;
//  - in the Simplified copies also the bottom-left pixel (0, H - 1).
// Dots have coverage 15.
uint8_t FixtureGlyphPixel(const FontFormat& format, int32_t index, int32_t x, int32_t y,
                          bool simplified = false);

// A whole font file; painted with the fixture shapes unless a painter is given.
Bytes MakeFontFile(FontFile file, const GlyphPainter& painter = {}, bool simplified = false);
// A font file whose glyphs, all but the blank space, are one dot of
// coverage 15 at (x, y): each pass of a style shows as one pixel.
Bytes MakeDotFontFile(FontFile file, int32_t x, int32_t y);

// Sets the coverage (0..15) of one glyph pixel in a font file.
void PutGlyphPixel(Bytes& file, const FontFormat& format, int32_t index, int32_t x, int32_t y,
                   uint8_t coverage);

// Big5 index of a full-width glyph (157 per lead byte A1..FE).
int32_t Big5GlyphIndex(uint8_t lead, uint8_t trail);

struct FontFolderOptions {
  bool SimplifiedCopies = true;          // also write SCM1212, SCM1616, SCQ2424
  std::set<FontFile> Missing;            // files not written
  std::map<FontFile, size_t> Truncated;  // files cut to this many bytes
  std::map<FontFile, GlyphPainter> Painters;
  bool SingleDot = false;  // MakeDotFontFile shapes at (DotX, DotY)
  int32_t DotX = 3, DotY = 5;
};

// Writes the six files (and their Simplified copies) to <dir>/<folder>.
void WriteFontFolder(const TempDir& dir, const FontFolderOptions& options = {},
                     const std::string& folder = "Font");

}  // namespace fixtures
