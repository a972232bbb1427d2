// The durability bar and the durability text drawn over a placed element.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "world/scene_element_placed.h"

namespace {

constexpr int32_t kBarLength = 40;
constexpr int32_t kBarHeight = 4;
constexpr int32_t kGlyphWidth = 8;
constexpr int32_t kGlyphHeight = 10;
// Row of the slash in the digit picture, where glyphs are stacked 10 pixels apart: rows 0 to 9 are
// the digits, and the slash starts at y 110.
constexpr int32_t kSlashGlyph = 11;

}  // namespace

int32_t TSetSceElement::DurabilityFillWidth(int32_t max, int32_t current) {
  // No maximum leaves the rail empty rather than dividing by (almost) nothing.
  if (max <= 0) return 0;
  const double held = double(std::min(max, current));
  // With max 100 and current 50 this is 2000 / 100.01, about 19.998, rounded to 20 of 40 pixels. A
  // negative current is clamped to 0 below.
  const double w = std::nearbyint(held * kBarLength / (double(max) + 0.01));
  return int32_t(std::clamp(w, 0.0, double(kBarLength)));
}

void TSetSceElement::DrawDurabilityBar(int32_t x, int32_t y, int32_t max, int32_t current,
                                       bool given, int32_t unitIndex) const {
  if (!PicDB) return;
  // Centres the rail on the element: PicW 200 and RailWidth 50 put it at x + 75.
  const int32_t left = x + PicW / 2 - RailWidth / 2;
  const int32_t top = y + BarOffsetY;
  if (RailPic >= 0) PicDB->DrawToBuffer(RailPic, left, top, FrameBuffer);
  int32_t w = 0;
  if (given) {
    w = DurabilityFillWidth(max, current);
  } else {
    // Without given values the bar uses the element's own maximum and loss, and the max and
    // current arguments do not affect the fill.
    const int32_t m = BarMaximum();
    w = DurabilityFillWidth(m, m - int32_t(BarLost()));
  }
  if (w > 0 && HpBarPic >= 0)
    PicDB->DrawRectToBuffer(HpBarPic, left, top, TRect{0, 0, w, kBarHeight}, FrameBuffer);
  if (unitIndex != 0) DrawDurabilityText(left, top, max, current, given, unitIndex);
}

void TSetSceElement::DrawDurabilityText(int32_t x, int32_t y, int32_t max, int32_t current,
                                        bool given, int32_t unitIndex) const {
  if (!PicDB) return;
  // The hook takes current before max, the reverse of this method's order. An answer of false,
  // also the default, draws no text.
  if (!given && !links::Ask(SceElementLinks().CityUnitDurability, false, unitIndex, current, max))
    return;
  const int32_t digits = ResolveElementPicture("Num_MainInfo");
  if (digits < 0) return;
  const std::string text = std::to_string(current) + "/" + std::to_string(max);
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // In "45/100" the slash has k 2 and lands at x + 16. Any other character, such as a minus
    // sign, is skipped but still takes up its 8 pixels.
    const int32_t d = c == '/' ? kSlashGlyph : c >= '0' && c <= '9' ? c - '0' : -1;
    if (d < 0) continue;
    PicDB->DrawRectToBuffer(
        digits, x + kGlyphWidth * int32_t(k), y + kGlyphHeight,
        TRect{0, kGlyphHeight * d, kGlyphWidth, kGlyphHeight * d + kGlyphHeight}, FrameBuffer);
  }
}

int32_t TSetSceElement::NameNumber() const {
  int32_t value = 0;
  const char* b = Name.data();
  const char* e = b + Name.size();
  const auto [p, ec] = std::from_chars(b, e, value);
  // The whole name has to be a number that fits: "12a", an empty name or an overflow gives 0.
  return ec == std::errc() && p == e && b != e ? value : 0;
}
