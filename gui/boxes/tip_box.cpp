/*
 * Paints text bubbles straight into FrameBuffer and keeps nothing between calls. Both entry points
 * cut the text, size the box from 8-pixel columns and the wrapped line count, shift it towards the
 * screen and hand it to DrawBox. There the fill goes first, then the frame and the text on top.
 */
#include "gui/boxes/tip_box.h"

#include <algorithm>
#include <climits>

#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "text/chinese.h"
#include "text/draw_font.h"

namespace {

constexpr TColor kTipFrame = 0xFF0000;
constexpr int32_t kTipBottom = 570;
// Longer texts are cut: the box would not fit any screen anyway.
constexpr int64_t kMaxTipBytes = 4096;

void DrawBox(int64_t Left, int64_t Top, int64_t W, int64_t H, uint32_t Fill, std::string_view Text,
             int32_t LineStep, int32_t Wrap) {
  if (!FrameBuffer || ScreenWidth == 0) return;
  // Rows are capped by what the buffer holds at 2 bytes a pixel, so a larger ScreenHeight cannot
  // lead the drawing past its end.
  const int32_t rows =
      int32_t(std::min<int64_t>(ScreenHeight, kFrameBufferBytes / 2 / ScreenWidth));
  const int32_t l = platform::ClampCoord(Left);
  const int32_t t = platform::ClampCoord(Top);
  const int32_t w = platform::ClampCoord(W);
  const int32_t h = platform::ClampCoord(H);
  FillRectARGB16(ScreenWidth, rows, FrameBuffer, ScreenWidth * 2, l, t, w, h,
                 ColorToARGB(TipAlpha, Fill));
  // The corners are inclusive: l 10 and w 86 give a right edge of 95.
  TRect frame = Rect(l, t, l + w - 1, t + h - 1);
  FrameRect16(ScreenWidth, rows, FrameBuffer, frame, kTipFrame, 1);
  Tju_Chinese::DrawText(l + 3, t + 3, 2, 0xFFFFFF, 0, Wrap, LineStep, Text);
}

}  // namespace

void DrawTipBox(int32_t X, int32_t Y, std::string_view Text, uint32_t, uint32_t FillColour,
                uint32_t) {
  if (Text.empty()) return;
  const int64_t len = std::min<int64_t>(int64_t(Text.size()), kMaxTipBytes);
  // 8 pixels a byte plus a margin of 3 on both sides: 10 bytes give 86, 40 or more give 326.
  const int64_t w = std::min<int64_t>(len, 40) * 8 + 6;
  const int64_t h = int64_t(TDrawFont::WrappedLines(16, Text.substr(0, size_t(len)), 320)) * 20 + 4;
  // 64-bit sums keep extreme coordinates from overflowing; DrawBox clamps them afterwards.
  int64_t left = int64_t(X) - w;
  int64_t top = int64_t(Y) - h;
  if (left + w > ScreenWidth) left = int64_t(ScreenWidth) - w - 2;
  if (left < 0) left = 2;
  if (top < 0) top += 50;
  if (top + h > kTipBottom) top = kTipBottom - h;
  DrawBox(left, top, w, h, FillColour, Text.substr(0, size_t(len)), 16, 320);
}

// The width follows CharsPerLine even for a short text: 20 characters and three wrapped lines at
// LineStep 18 give 166 by 58.
void DrawTipBoxEx(int32_t X, int32_t Y, std::string_view Text, int32_t CharsPerLine,
                  int32_t LineStep, uint32_t, uint32_t FillColour, uint32_t) {
  if (Text.empty() || CharsPerLine <= 0) return;
  const int64_t len = std::min<int64_t>(int64_t(Text.size()), kMaxTipBytes);
  const int64_t w = int64_t(CharsPerLine) * 8 + 6;
  const int64_t h =
      int64_t(LineStep) * TDrawFont::WrappedLines(16, Text.substr(0, size_t(len)),
                                                  platform::ClampCoord(int64_t(CharsPerLine) * 8)) +
      4;
  int64_t left = X;
  int64_t top = Y;
  if (left + w > ScreenWidth) left = int64_t(ScreenWidth) - w - 2;
  // Tested after the right edge, so a box wider than the screen starts at 2 and loses its right
  // end.
  if (left < 0) left = 2;
  if (top < 0) top = 2;
  if (top + h > int64_t(ScreenHeight) - 30) top = int64_t(ScreenHeight) - 30 - h;
  DrawBox(left, top, w, h, FillColour, Text.substr(0, size_t(len)), LineStep,
          platform::ClampCoord(int64_t(CharsPerLine) * 8));
}
