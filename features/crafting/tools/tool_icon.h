#pragma once
#include <cstdint>
#include <functional>

#include "items/item_icon.h"

// An item place of the item service windows: it shows a copy of a bag
// item and hands right-button presses and releases to its window.
class TServiceIcon : public TComImage {
 public:
  using TComImage::TComImage;
  std::function<void()> OnRightDown;
  std::function<void()> OnRightUp;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // No item, picture, count, hint or attribute copies.
  void Clear();
};
