/*
 * Intersects two rectangles through a local result, so Out may be the same object as A or B.
 */
#include "platform/rect.h"

#include <algorithm>

bool IntersectRect(TRect& Out, const TRect& A, const TRect& B) {
  TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  if (r.IsEmpty()) {
    Out = TRect{};
    return false;
  }
  Out = r;
  return true;
}
