#include "tests/e2e/shown_text.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/display_globals.h"
#include "text/chinese.h"

namespace e2e {

namespace {

// The pixels the text sets, relative to its top left corner, with their
// values: drawn once into the frame buffer over a cleared corner, which is
// put back afterwards.
struct Glyphs {
  std::vector<std::pair<TPoint, uint16_t>> Set;
  int32_t Width = 0, Height = 0;
};

Glyphs Draw(const std::string& text, uint32_t colour, int32_t style, uint32_t colour2,
            int32_t size) {
  Glyphs g;
  if (!FrameBuffer || ScreenWidth == 0) return g;
  const int32_t pitch = ScreenWidth;
  const int32_t w = std::min<int32_t>(pitch, 16 * int32_t(text.size()) + 16), h = 32;
  std::vector<uint16_t> kept(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint16_t& p = FrameBuffer[size_t(y) * size_t(pitch) + size_t(x)];
      kept[size_t(y * w + x)] = p;
      p = 0;
    }
  if (size == 12)
    Tju_Chinese::DrawText12(1, 1, style, colour, colour2, w, 16, text);
  else
    Tju_Chinese::DrawText(1, 1, style, colour, colour2, w, 16, text);
  // The glyphs' own pixels: edges that a style blends with what lies under
  // them are left out.
  const uint16_t ink =
      uint16_t(((colour & 0xF8) << 8) | ((colour >> 5) & 0x7E0) | ((colour >> 19) & 0x1F));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint16_t& p = FrameBuffer[size_t(y) * size_t(pitch) + size_t(x)];
      if (p == ink) {
        g.Set.push_back({{x, y}, p});
        g.Width = std::max(g.Width, x + 1);
        g.Height = std::max(g.Height, y + 1);
      }
      p = kept[size_t(y * w + x)];
    }
  return g;
}

}  // namespace

TPoint FindShownText(const std::vector<uint16_t>& frame, const TRect& area, const std::string& text,
                     uint32_t colour, int32_t style, uint32_t colour2, int32_t size) {
  const Glyphs g = Draw(text, colour, style, colour2, size);
  if (g.Set.empty() || frame.size() < 800u * 600u) return {-1, -1};
  // The scratch corner lies one pixel up and left of the text's corner.
  for (int32_t y = std::max(area.Top - 1, 0); y < std::min(area.Bottom - 1, 600 - g.Height + 1);
       ++y)
    for (int32_t x = std::max(area.Left - 1, 0); x < std::min(area.Right - 1, 800 - g.Width + 1);
         ++x) {
      bool all = true;
      for (const auto& [at, value] : g.Set)
        if (frame[size_t(y + at.Y) * 800 + size_t(x + at.X)] != value) {
          all = false;
          break;
        }
      if (all) return {x + 1, y + 1};
    }
  return {-1, -1};
}

}  // namespace e2e
