// Whether the shown frame holds a text as the program's fonts draw it: the
// text is drawn alone into a scratch picture by the program's own font
// renderer, and its inked pixels are looked for, all in one colour, in a
// region of the frame.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"
#include "text/draw_font.h"

namespace e2e {

// Empty when the frame (800 x 600, row by row) shows `text` in 12- or
// 16-pixel type somewhere inside `region`; otherwise why not. Fails too
// when a character of the text has no glyph in the fonts, since a missing
// glyph draws nothing in the frame either.
inline std::string FindDrawnText(const std::vector<uint16_t>& frame, const TRect& region,
                                 std::string_view text, int32_t size = 16) {
  if (frame.size() != 800u * 600u) return "no frame";
  const int32_t w = int32_t(text.size()) * 9 + 8, h = 24;
  std::vector<uint16_t> scratch(size_t(w) * size_t(h), 0);
  if (!DrawFont) return "no fonts";
  TDrawFont& font = *DrawFont;
  const int32_t savedW = font.TargetWidth, savedH = font.TargetHeight;
  uint16_t* const savedPixels = font.TargetPixels;
  font.SetTarget(w, h, scratch.data());
  const auto draw = [&](std::string_view piece, int32_t x) {
    if (size == 12)
      font.TextOut12(x, 2, piece, 1 << 20, 20, 0xFFFFFF, 0, 0);
    else
      font.TextOut16(x, 2, piece, 1 << 20, 20, 0xFFFFFF, 0, 0);
  };
  struct Restore {
    TDrawFont& Font;
    int32_t W, H;
    uint16_t* Pixels;
    ~Restore() { Font.SetTarget(W, H, Pixels); }
  } restore{font, savedW, savedH, savedPixels};
  // Each character alone first: one that is not blank must leave ink.
  for (size_t i = 0; i < text.size();) {
    const size_t n = uint8_t(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
    const std::string_view piece = text.substr(i, n);
    std::fill(scratch.begin(), scratch.end(), uint16_t(0));
    draw(piece, 1);
    const bool blank = piece == " " || piece == "\xA1\x40";
    if (!blank && std::find(scratch.begin(), scratch.end(), uint16_t(0xFFFF)) == scratch.end())
      return "no glyph for byte " + std::to_string(i) + " of \"" + std::string(text) + "\"";
    i += n;
  }
  std::fill(scratch.begin(), scratch.end(), uint16_t(0));
  draw(text, 1);
  std::vector<TPoint> ink;
  int32_t left = w, top = h, right = 0, bottom = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (scratch[size_t(y) * size_t(w) + size_t(x)] == 0xFFFF) {
        ink.push_back({x, y});
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  if (ink.empty()) return "nothing to look for";
  // The first inked pixel (top row, leftmost) anchors the search.
  const TPoint first = ink.front();
  for (int32_t y = std::max(region.Top, 0); y < std::min(region.Bottom, 600); ++y)
    for (int32_t x = std::max(region.Left, 0); x < std::min(region.Right, 800); ++x) {
      const uint16_t colour = frame[size_t(y) * 800 + size_t(x)];
      const auto at = [&](int32_t sx, int32_t sy) -> int32_t {
        const int32_t fx = x + sx - first.X, fy = y + sy - first.Y;
        if (fx < 0 || fy < 0 || fx >= 800 || fy >= 600) return -1;
        return frame[size_t(fy) * 800 + size_t(fx)];
      };
      bool all = true;
      for (const TPoint& p : ink)
        if (at(p.X, p.Y) != colour) {
          all = false;
          break;
        }
      if (!all) continue;
      // Not a plain patch of the colour: most of the text's gaps differ.
      int32_t gaps = 0, differ = 0;
      for (int32_t sy = top; sy <= bottom; ++sy)
        for (int32_t sx = left; sx <= right; ++sx) {
          if (scratch[size_t(sy) * size_t(w) + size_t(sx)] == 0xFFFF) continue;
          ++gaps;
          if (at(sx, sy) != colour) ++differ;
        }
      if (differ * 2 > gaps) return {};
    }
  return "\"" + std::string(text) + "\" not drawn there";
}

}  // namespace e2e
