/*
 * Turns a flat-screen point into its place in the slanted flight view, scaling x about the centre
 * by the width seen at that height.
 */
#include "world/slanted_view.h"

#include <cmath>

uint8_t ViewMode = 1;
uint16_t SlantedViewDepth = 300;

int32_t NearestEven(double v) {
  // The default rounding mode rounds halves to even.
  return int32_t(std::nearbyint(v));
}

TPoint SlantedViewPoint(TPoint p) {
  constexpr int32_t viewHeight = 600;
  constexpr double viewWidth = 800;
  TPoint q;
  if (ViewMode == 1 && p.Y >= -299) {
    const int32_t t = p.Y + 299;
    const int32_t n = t / 29;
    const int32_t r = t % 29;
    // With Y 0, t is 299, n 10 and r 9: 3 + 104, plus 1 to 11, makes 173.
    int32_t y = NearestEven(double(r) * n / 29) + 104;
    for (int32_t i = 1; i <= n + 1; ++i)
      y += i <= 24 ? i : i + 1;
    q.Y = y;
  }
  const double w = NearestEven(viewHeight * 0.75) + double(int64_t(viewHeight - p.Y) * 19) / 24;
  q.X = NearestEven((p.X - (viewWidth - w) / 2) * viewWidth / w);
  return q;
}
