#include "hud/chat_size_button.h"

#include <algorithm>

#include "platform/display_globals.h"

namespace {

constexpr int64_t kMinWidth = 216;
constexpr int64_t kMinHeight = 70;
constexpr int64_t kBottomBand = 25;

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
  const int64_t bottom = int64_t(window.Top) + window.Height;
  const int64_t handleTop = int64_t(window.Top) + Top;
  const int64_t width = std::max(DownToEven(int64_t(Left) + 16), kMinWidth);
  const int64_t height = std::max(DownToEven(bottom - handleTop), kMinHeight);
  int64_t top = DownToEven(handleTop) + 1;
  if (top + height > screenH - kBottomBand) top = screenH - kBottomBand - height;
  window.Width = Narrow(width);
  window.Height = Narrow(height);
  window.Top = Narrow(top);
  Left = window.Width - 16;
  Top = 0;
  Dragging = false;
  GrabX = GrabY = 0;
  if (OnResized) OnResized();
}
