// What a frame shows, read off its pixels: the figures the status bar draws
// with its digit strip, and texts drawn with the 16-pixel font. The end-to-
// end tests check a figure a player reads, not only the model behind it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/pic_db.h"
#include "gui/base/gr_basic.h"
#include "hud/main_status.h"
#include "platform/rect.h"
#include "text/chinese.h"
#include "text/draw_font.h"

namespace e2e {

inline constexpr int32_t kShownWidth = 800, kShownHeight = 600;

inline uint16_t ShownAt(const std::vector<uint16_t>& frame, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kShownWidth || y >= kShownHeight || frame.empty()) return 0;
  return frame[size_t(y) * kShownWidth + size_t(x)];
}

// The digits of the strip "Num_MainInfo" (cells one above the other, each
// an eleventh of its height) drawn from (x, y) on, each cell `narrower` pixels narrower than
// the strip apart (3 for the status bar, 4 for an item's count), as far as a
// cell shows a digit. A cell whose every coloured pixel lies on the frame
// shows that digit; of several, the one with the most coloured pixels. The
// columns the next digit is drawn over are left out.
inline std::string ShownDigits(const std::vector<uint16_t>& frame, int32_t x, int32_t y,
                               int32_t narrower = 3) {
  if (!PicDB) return {};
  const int32_t strip = PicDB->IndexOfName("Num_MainInfo");
  if (strip < 0) return {};
  PicDB->EnsureLoaded(strip);
  const int32_t w = PicDB->PicWidth(strip), h = PicDB->PicHeight(strip) / 11;
  const int32_t step = w - narrower;
  if (step <= 0 || h <= 0) return {};
  std::string digits;
  for (int32_t at = x; digits.size() < 12; at += step) {
    std::optional<char> best;
    int32_t bestInk = 0;
    for (int32_t d = 0; d <= 9; ++d) {
      int32_t ink = 0;
      bool shown = true;
      for (int32_t j = 0; j < h && shown; ++j)
        for (int32_t i = 0; i < step && shown; ++i) {
          const uint16_t p = PicDB->GetPixel(strip, i, d * h + j);
          if (p == 0) continue;
          ++ink;
          shown = ShownAt(frame, at + i, y + j) == p;
        }
      if (shown && ink > bestInk) {
        best = char('0' + d);
        bestInk = ink;
      }
    }
    if (!best) break;
    digits += *best;
  }
  return digits;
}

// The count an item icon of one grid cell shows: its digits 20 pixels
// below its top left.
inline std::string ShownItemCount(const std::vector<uint16_t>& frame, const TFq_GrBasic& icon) {
  const TPoint p = icon.AbsolutePos();
  return ShownDigits(frame, p.X, p.Y + 20, 4);
}

// The status bar's figures, read where it draws them.
struct StatusBarFigures {
  std::string Gold, Hp, MaxHp, Sp, MaxSp;
  std::string Exp, ExpNeeded;  // within the level, and the level's need
};

inline StatusBarFigures ShownStatusBar(const std::vector<uint16_t>& frame) {
  StatusBarFigures f;
  if (!MainStatus || !PicDB) return f;
  const TPoint a = MainStatus->Anchor();
  // Each figure starts 35 pixels right of its word and a pixel lower; a
  // pair's maximum follows the separator cell.
  const int32_t step = PicDB->PicWidth(PicDB->IndexOfName("Num_MainInfo")) - 3;
  const auto pair = [&](int32_t dy, std::string& value, std::string& max) {
    value = ShownDigits(frame, a.X + 40, a.Y + dy + 1);
    max = ShownDigits(frame, a.X + 40 + step * int32_t(value.size() + 1), a.Y + dy + 1);
  };
  f.Gold = ShownDigits(frame, a.X + 40, a.Y + 105);
  pair(117, f.Hp, f.MaxHp);
  pair(130, f.Sp, f.MaxSp);
  pair(156, f.Exp, f.ExpNeeded);
  return f;
}

// The pixels a plain drawing of a 16-pixel text sets, from its origin.
inline std::vector<TPoint> TextInk(std::string_view text) {
  std::vector<TPoint> ink;
  if (!DrawFont || text.empty()) return ink;
  constexpr int32_t kW = 640, kH = 24;
  std::vector<uint16_t> scratch(size_t(kW) * kH, 0);
  const int32_t savedW = DrawFont->TargetWidth, savedH = DrawFont->TargetHeight;
  uint16_t* const savedPixels = DrawFont->TargetPixels;
  DrawFont->SetTarget(kW, kH, scratch.data());
  Tju_Chinese::DrawText(0, 0, 0, 0xFFFFFF, 0, kW, 20, text);
  DrawFont->SetTarget(savedW, savedH, savedPixels);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      if (scratch[size_t(y) * kW + size_t(x)] != 0) ink.push_back({x, y});
  return ink;
}

// Whether the frame shows the text somewhere inside the rectangle: at one
// place every pixel of the text's ink has the same colour, and no other
// pixel of the box around that ink has it.
inline bool ShowsText(const std::vector<uint16_t>& frame, const TRect& r, std::string_view text) {
  const std::vector<TPoint> ink = TextInk(text);
  if (ink.empty()) return false;
  int32_t right = 0, bottom = 0;
  for (const TPoint& p : ink) {
    right = std::max(right, p.X);
    bottom = std::max(bottom, p.Y);
  }
  for (int32_t oy = r.Top - bottom; oy < r.Bottom; ++oy)
    for (int32_t ox = r.Left - right; ox < r.Right; ++ox) {
      const uint16_t colour = ShownAt(frame, ox + ink[0].X, oy + ink[0].Y);
      bool all = true;
      for (const TPoint& p : ink)
        if (ShownAt(frame, ox + p.X, oy + p.Y) != colour) {
          all = false;
          break;
        }
      if (!all) continue;
      int32_t coloured = 0;
      for (int32_t y = 0; y <= bottom; ++y)
        for (int32_t x = 0; x <= right; ++x)
          coloured += ShownAt(frame, ox + x, oy + y) == colour ? 1 : 0;
      if (coloured == int32_t(ink.size())) return true;
    }
  return false;
}

}  // namespace e2e
