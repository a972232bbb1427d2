#pragma once
#include <cstdint>

// A rectangle of four signed 32-bit edges, as the game passes them around.
// Whether Right and Bottom are inclusive depends on the operation.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// A point of the screen or a map.
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

constexpr TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return TRect{left, top, right, bottom};
}

// Intersection of two exclusive rectangles. Answers false and sets Out to all
// zeros when they do not overlap, as the Windows call does.
bool IntersectRect(TRect& Out, const TRect& A, const TRect& B);
