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

// The glyph's bytes when the whole glyph lies inside the font block, else
// nullptr (a missing or truncated font file).
inline const uint8_t* GlyphBytes(const std::vector<uint8_t>& block, int64_t offset, int64_t count) {
  if (offset < 0 || count <= 0 || offset + count > int64_t(block.size())) return nullptr;
  return block.data() + offset;
}

}  // namespace drawfont_detail
