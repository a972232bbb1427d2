/*
 * Builds the font_loader inputs by pairing one fixed text with the bytes of six generated font
 * files. Each file gives eight seeds: six whole ones that differ in style, one cut and one empty.
 * A last seed passes the bytes of a single file under selector 0x58. Everything goes through
 * fontfuzz::MakeInput, whose first argument packs the file index and the style into one byte.
 */
#include "fuzz/seeds/font_seeds.h"

#include <algorithm>
#include <cstddef>

#include "fixtures/font_writers.h"
#include "fuzz/font_loader_input.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteFontSeeds(const std::string& root) {
  using fixtures::FontFile;
  // The text mixes single bytes with two-byte characters and ends in a lone A4, the same byte that
  // leads the pair A4 40 near its start.
  const std::string text = "A \xA4\x40\xA1\x41!\xFA\xA1\x80\x41~\xA4";
  // A file's position here becomes both the number in its seed names and the low four bits of the
  // selector, so reordering the list changes what existing names stand for.
  const FontFile files[] = {FontFile::Half12, FontFile::Full12, FontFile::Half16,
                            FontFile::Full16, FontFile::Half24, FontFile::Full24};
  for (int i = 0; i < 6; ++i) {
    const fixtures::FontFormat& f = fixtures::FontFormatOf(files[i]);
    fixtures::Bytes bytes = fixtures::MakeFontFile(files[i]);
    // Full-width files are kept to their first rows (leads A1..A4).
    if (f.Wide) bytes.resize(size_t(f.GlyphBytes()) * 157 * 4);
    const std::string name = std::to_string(i);
    // The style sits in the high four bits: file 3 with style 2 gives 3 | 2 << 4 = 0x23.
    for (uint8_t style : {0, 1, 2, 3, 4, 5})
      WriteSeed(root, "font_loader", name + "_style" + std::to_string(style),
                fontfuzz::MakeInput(uint8_t(i | style << 4), text, bytes));
    // Cut inside a glyph, and empty.
    const fixtures::Bytes cut(bytes.begin(),
                              bytes.begin() + std::ptrdiff_t(f.GlyphBytes() * 33 + 3));
    // The cut keeps 33 whole glyphs and 3 bytes of the next, and it is tried with style 2 only.
    WriteSeed(root, "font_loader", name + "_cut",
              fontfuzz::MakeInput(uint8_t(i | 0x20), text, cut));
    WriteSeed(root, "font_loader", name + "_empty",
              fontfuzz::MakeInput(uint8_t(i | 0x50), text, {}));
  }
  // One payload in all six files.
  WriteSeed(root, "font_loader", "all_six",
            fontfuzz::MakeInput(0x58, text, fixtures::MakeFontFile(FontFile::Half24)));
}

}  // namespace fuzzseeds
