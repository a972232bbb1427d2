#pragma once
#include <cstdint>
#include <functional>

#include "gui/widgets/fixed_button.h"

// The resize handle of a chat log: the log grows from its bottom-left
// corner, so the handle's place inside the log decides the log's size.
class TFq_SizeBtn : public TFq_FixedButton {
 public:
  explicit TFq_SizeBtn(TFq_GrBasic* Parent = nullptr);

  int32_t GrabX = 0;
  int32_t GrabY = 0;
  int32_t StartX = 0;
  int32_t StartY = 0;
  bool Dragging = false;
  std::function<void()> OnResized;

  // Only while dragging: turns the handle's place into the window's size
  // and puts the handle back in the top-right corner.
  void ApplyResize();

  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
};
