/*
 * Builds font files in memory from a table of six formats and writes them as a folder. Every pixel
 * goes through PutGlyphPixel, which hides the difference between 1-bit and 4-bit storage. Glyph
 * shapes come from a caller's painter, the fixture dots or a single dot, and the folder writer
 * picks among these and applies omissions and cuts.
 */
#include "tests/support/font_writers.h"

#include <algorithm>

namespace fixtures {

// The enum value is the array index, so the rows must stay in the order of FontFile.
const FontFormat& FontFormatOf(FontFile file) {
  static const FontFormat formats[] = {
      {"EM0612.fnt", 6, 12, 1, 96, false},  {"CM1212.fnt", 12, 12, 1, 14'758, true},
      {"EM0816.fnt", 8, 16, 1, 96, false},  {"CM1616.fnt", 16, 16, 1, 14'758, true},
      {"EQ1224.fnt", 12, 24, 4, 96, false}, {"CQ2424.fnt", 24, 24, 4, 14'758, true},
  };
  return formats[int(file)];
}

uint8_t FixtureGlyphPixel(const FontFormat& format, int32_t index, int32_t x, int32_t y,
                          bool simplified) {
  if (index == 0) return 0;
  // The corner dots are tested before the even-grid check below: width and height are even, so
  // their last column and row are odd and would come out blank.
  if (x == format.Width - 1 && y == format.Height - 1) return 15;
  if (simplified && x == 0 && y == format.Height - 1) return 15;
  if (x % 2 != 0 || y % 2 != 0) return 0;
  // In a 12-pixel-wide font, (4, 2) is k = 1 * 6 + 2 = 8. Fourteen bits are enough for the highest
  // index, 14,757.
  const int32_t k = (y / 2) * (format.Width / 2) + x / 2;
  return (k < 14 && ((index >> k) & 1)) ? 15 : 0;
}

void PutGlyphPixel(Bytes& file, const FontFormat& f, int32_t index, int32_t x, int32_t y,
                   uint8_t coverage) {
  uint8_t* glyph = file.data() + size_t(index) * size_t(f.GlyphBytes());
  if (f.BitsPerPixel == 1) {
    // Rows run on without padding: at width 6, pixel (1, 2) is bit 13, so byte 1 with mask 0x04.
    const int32_t bit = y * f.Width + x;
    const auto mask = uint8_t(0x80 >> (bit % 8));
    glyph[bit / 8] = coverage ? uint8_t(glyph[bit / 8] | mask) : uint8_t(glyph[bit / 8] & ~mask);
  } else {
    uint8_t& b = glyph[y * (f.Width / 2) + x / 2];
    const int shift = (x % 2 == 0) ? 4 : 0;
    // Clears the nibble first, so repainting a pixel replaces its coverage and leaves its
    // neighbour alone.
    b = uint8_t((b & ~(0x0F << shift)) | ((coverage & 15) << shift));
  }
}

Bytes MakeFontFile(FontFile file, const GlyphPainter& painter, bool simplified) {
  const FontFormat& f = FontFormatOf(file);
  Bytes bytes(size_t(f.FileBytes()), 0);
  for (int32_t g = 0; g < f.Glyphs; ++g) {
    // A painter is asked for every pixel of every glyph, glyph 0 included, and the simplified flag
    // then has no effect.
    if (painter) {
      for (int32_t y = 0; y < f.Height; ++y)
        for (int32_t x = 0; x < f.Width; ++x)
          PutGlyphPixel(bytes, f, g, x, y, painter(f, g, x, y));
      continue;
    }
    // The fixture shapes are a few dots: set only those.
    if (g == 0) continue;
    for (int32_t k = 0; k < 14; ++k) {
      const int32_t x = 2 * (k % (f.Width / 2)), y = 2 * (k / (f.Width / 2));
      if ((g >> k) & 1) PutGlyphPixel(bytes, f, g, x, y, FixtureGlyphPixel(f, g, x, y, simplified));
    }
    PutGlyphPixel(bytes, f, g, f.Width - 1, f.Height - 1, 15);
    if (simplified) PutGlyphPixel(bytes, f, g, 0, f.Height - 1, 15);
  }
  return bytes;
}

// The position must lie inside the glyph, since PutGlyphPixel does not check it.
Bytes MakeDotFontFile(FontFile file, int32_t x, int32_t y) {
  const FontFormat& f = FontFormatOf(file);
  Bytes bytes(size_t(f.FileBytes()), 0);
  for (int32_t g = 1; g < f.Glyphs; ++g)
    PutGlyphPixel(bytes, f, g, x, y, 15);
  return bytes;
}

int32_t Big5GlyphIndex(uint8_t lead, uint8_t trail) {
  // Trail bytes 40..7E give columns 0..62 and A1..FE give 63..156. A4 40 is 157 * 3 + 0 = 471, and
  // FE FE is 14,757, the last glyph.
  const int32_t column = trail <= 0x7E ? trail - 0x40 : 63 + (trail - 0xA1);
  return 157 * (lead - 0xA1) + column;
}

void WriteFontFolder(const TempDir& dir, const FontFolderOptions& options,
                     const std::string& folder) {
  for (FontFile file : {FontFile::Half12, FontFile::Full12, FontFile::Half16, FontFile::Full16,
                        FontFile::Half24, FontFile::Full24}) {
    // Skips the Simplified copy as well.
    if (options.Missing.count(file)) continue;
    const FontFormat& f = FontFormatOf(file);
    const auto painter = options.Painters.find(file);
    const GlyphPainter& paint =
        painter == options.Painters.end() ? GlyphPainter{} : painter->second;
    const auto cut = options.Truncated.find(file);
    const auto write = [&](const std::string& name, bool simplified) {
      // SingleDot wins over a painter set for the same file.
      Bytes bytes = options.SingleDot ? MakeDotFontFile(file, options.DotX, options.DotY)
                                      : MakeFontFile(file, paint, simplified);
      // The minimum keeps a cut larger than the file from growing it with zeros.
      if (cut != options.Truncated.end()) bytes.resize(std::min(bytes.size(), cut->second));
      dir.Write(folder + "/" + name, bytes);
    };
    write(f.FileName, false);
    if (f.Wide && options.SimplifiedCopies) write(std::string("S") + f.FileName, true);
  }
}

}  // namespace fixtures
