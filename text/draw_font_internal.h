#pragma once
// Shared by the cached and the uncached drawing; not for other callers.
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/codepage.h"

namespace drawfont_detail {

// IsBig5CharP at byte i; a lead byte at the end of the text is no pair.
inline bool IsBig5PairAt(std::string_view text, size_t i) {
  return i + 1 < text.size() && IsBig5CharP(text.data() + i);
}

// The pen of 12- and 16-pixel text: where the next character goes, on
// which line, and whether it starts a word of half-width characters.
struct TextPen {
  int64_t X = 0;
  int64_t Line = 0;
  bool WordStart = true;
};

// Places the character at byte i (a Big5 pair or one byte) of a text of
// this size: its line ends before it when it, or the half-width word it
// starts, would pass WrapWidth (a word wider than a line by itself is cut
// where the width ends). False for a blank that a break takes: it is not
// drawn and the pen waits at the next line's start. Advance moves past it.
bool PlaceCharacter(std::string_view text, size_t i, int32_t size, int32_t wrapWidth,
                    int32_t adjust, TextPen& pen);
// Moves the pen past the placed character at byte i; its byte count.
size_t Advance(std::string_view text, size_t i, int32_t size, int32_t adjust, TextPen& pen);

// The glyph's bytes when the whole glyph lies inside the font block, else
// nullptr (a missing or truncated font file).
inline const uint8_t* GlyphBytes(const std::vector<uint8_t>& block, int64_t offset, int64_t count) {
  if (offset < 0 || count <= 0 || offset + count > int64_t(block.size())) return nullptr;
  return block.data() + offset;
}

}  // namespace drawfont_detail
