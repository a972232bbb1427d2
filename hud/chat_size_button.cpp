/*
 * Turns a drag of the handle into a new size for its parent window. A press records where the
 * handle was grabbed, moves shift only the handle, and ApplyResize then sizes the window once and
 * ends the drag, called on release or from the paint pass. The window's bottom edge is what the
 * new height is measured from.
 */
#include "hud/chat_size_button.h"

#include <algorithm>

#include "gui/input/input_device.h"
#include "platform/display_globals.h"

namespace {

constexpr int64_t kMinWidth = 216;
constexpr int64_t kMinHeight = 70;
constexpr int64_t kHandleBottomBand = 25;

// Negative odd values have the low bit set too, so -3 becomes -4: this rounds down, not towards
// zero.
int64_t DownToEven(int64_t v) {
  return v - (v & 1);
}

int32_t Narrow(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

}  // namespace

TFq_SizeBtn::TFq_SizeBtn(TFq_GrBasic* AParent) : TFq_FixedButton(AParent) {
  ClassTag = "TFq_SizeBtn";
}

void TFq_SizeBtn::ApplyResize() {
  if (!Dragging || !Parent) return;
  TFq_GrBasic& window = *Parent;
  const int64_t screenW = ScreenWidth;
  const int64_t screenH = ScreenHeight;
  if (int64_t(Left) - window.Left + 16 > screenW) Left = Narrow(screenW - 16);
  // With window Top 100, Height 200 and handle Top -31, the bottom is 300 and the handle stands at
  // 69: the height of 231 becomes 230 and the top stays 69.
  const int64_t bottom = int64_t(window.Top) + window.Height;
  const int64_t handleTop = int64_t(window.Top) + Top;
  const int64_t width = std::max(DownToEven(int64_t(Left) + 16), kMinWidth);
  const int64_t height = std::max(DownToEven(bottom - handleTop), kMinHeight);
  int64_t top = DownToEven(handleTop) + 1;
  if (top + height > screenH - kHandleBottomBand) top = screenH - kHandleBottomBand - height;
  window.Width = Narrow(width);
  window.Height = Narrow(height);
  window.Top = Narrow(top);
  Left = window.Width - 16;
  Top = 0;
  Dragging = false;
  GrabX = GrabY = 0;
  // Called last, so the callback sees the final bounds and a finished drag.
  if (OnResized) OnResized();
}

void TFq_SizeBtn::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedButton::LeftButtonDown(Shift, X, Y);
  if (IsBlockedByModal()) return;
  const TPoint p = AbsolutePos();
  // Keeping the grab offset stops the handle from jumping its corner to the mouse on the first
  // move.
  GrabX = Narrow(int64_t(X) - p.X);
  GrabY = Narrow(int64_t(Y) - p.Y);
  StartX = X;
  StartY = Y;
  Dragging = true;
}

void TFq_SizeBtn::MouseMove(TShiftState, int32_t X, int32_t Y) {
  if (!Dragging || !Parent) return;
  const int64_t screenW = ScreenWidth;
  const int64_t screenH = ScreenHeight;
  const int64_t top = int64_t(Y) - GrabY;
  // Off the top or the bottom the handle stays where it was.
  if (top < 0 || top + Height > screenH) return;
  const int64_t left =
      std::clamp<int64_t>(int64_t(X) - GrabX, 0, std::max<int64_t>(screenW - Width, 0));
  const TPoint window = Parent->AbsolutePos();
  Left = Narrow(left - window.X);
  Top = Narrow(top - window.Y);
}

void TFq_SizeBtn::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  ApplyResize();
  TFq_FixedButton::LeftButtonUp(Shift, X, Y);
}

void TFq_SizeBtn::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedButton::PaintTree(Device);
  // A release the handle never saw still ends the drag.
  if (Dragging && Visible && Device.FStopObject != this) ApplyResize();
}
