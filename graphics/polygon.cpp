#include "graphics/polygon.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kReach = 4096;

void Plot(uint16_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y, uint16_t colour) {
  if (x >= 0 && y >= 0 && x < width && y < height)
    buffer[size_t(y) * size_t(width) + size_t(x)] = colour;
}

// A square pen of Pen pixels centred on the point (the extra pixel of an
// even pen to the right and below).
void Dab(uint16_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y, uint16_t colour,
         int32_t pen) {
  const int32_t from = -(pen - 1) / 2;
  for (int32_t dy = from; dy < from + pen; ++dy)
    for (int32_t dx = from; dx < from + pen; ++dx)
      Plot(buffer, width, height, x + dx, y + dy, colour);
}

void Line(uint16_t* buffer, int32_t width, int32_t height, TPoint a, TPoint b, uint16_t colour,
          int32_t pen) {
  // Bresenham in 64 bits, so far-off corners cannot overflow the error term.
  int64_t x = a.X, y = a.Y;
  const int64_t dx = std::llabs(int64_t(b.X) - a.X), dy = -std::llabs(int64_t(b.Y) - a.Y);
  const int64_t sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  int64_t err = dx + dy;
  // Only the part near the buffer is walked.
  for (int64_t steps = 0; steps <= std::max(dx, -dy); ++steps) {
    if (x > -pen && y > -pen && x < width + pen && y < height + pen)
      Dab(buffer, width, height, int32_t(x), int32_t(y), colour, pen);
    if (x == b.X && y == b.Y) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace

void DrawPolygon16(uint16_t* Buffer, int32_t Width, int32_t Height,
                   const std::vector<TPoint>& Points, uint16_t Fill, uint16_t Outline,
                   int32_t Pen) {
  if (!Buffer || Width <= 0 || Height <= 0 || Points.empty()) return;
  // The inside: for each row through a pixel centre, the crossings of the
  // edges, filled pairwise (even-odd).
  int32_t top = Points[0].Y, bottom = Points[0].Y;
  for (const TPoint& p : Points) {
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, Height - 1);
  std::vector<int64_t> crossings;
  const size_t n = Points.size();
  for (int32_t y = top; y <= bottom; ++y) {
    crossings.clear();
    for (size_t i = 0; i < n; ++i) {
      const TPoint a = Points[i], b = Points[(i + 1) % n];
      if (a.Y == b.Y) continue;
      const bool up = a.Y < b.Y;
      const TPoint lo = up ? a : b, hi = up ? b : a;
      if (y < lo.Y || y >= hi.Y) continue;
      crossings.push_back(lo.X +
                          (int64_t(y) - lo.Y) * (int64_t(hi.X) - lo.X) / (int64_t(hi.Y) - lo.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const int64_t from = std::max<int64_t>(crossings[k], 0);
      const int64_t to = std::min<int64_t>(crossings[k + 1], Width - 1);
      for (int64_t x = from; x <= to; ++x)
        Buffer[size_t(y) * size_t(Width) + size_t(x)] = Fill;
    }
  }
  // Corners far off the buffer are pulled in for the edges, so an edge is
  // walked in a bounded number of steps.
  const int32_t pen = std::clamp(Pen, 1, 64);
  const auto near = [&](TPoint p) {
    return TPoint{std::clamp(p.X, -kReach, Width + kReach),
                  std::clamp(p.Y, -kReach, Height + kReach)};
  };
  for (size_t i = 0; i < n; ++i)
    Line(Buffer, Width, Height, near(Points[i]), near(Points[(i + 1) % n]), Outline, pen);
}
