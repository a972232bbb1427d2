/*
 * Shows 16-bit frames in secondary windows and provides a window that exists only in memory.
 * SecondaryDisplay::Flip passes its back buffer to the window's Present, and the virtual window
 * scales it into frame_ through PresentRgb565. The User methods, SetActive and LoseSurfaces play
 * the desktop's part by changing state first and then calling whichever handler is set. Translated
 * input reaches the current sink through Forward.
 */
#include "platform/secondary_window.h"

#include <algorithm>
#include <cstring>

namespace platform {

void PresentRgb565(const uint16_t* src, int32_t w, int32_t h, int32_t pitch, uint16_t* dst,
                   int32_t dw, int32_t dh) {
  // pitch is in bytes and must cover a row of two-byte pixels; a refused call leaves dst
  // untouched.
  if (!src || !dst || w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || pitch < 2 * w) return;
  const auto row = [&](int32_t y) {
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(src) +
                                             size_t(y) * size_t(pitch));
  };
  if (w == dw && h == dh) {
    // Rows are copied singly because the source may have padding after each row, while dst is
    // packed at dw pixels.
    for (int32_t y = 0; y < h; ++y)
      std::memcpy(dst + size_t(y) * size_t(dw), row(y), size_t(w) * 2);
    return;
  }
  std::vector<int32_t> sx(static_cast<size_t>(dw));
  // Samples at the centre of each target pixel: shrinking 4 to 2 reads columns 1 and 3, growing 2
  // to 4 reads 0, 0, 1, 1. The result stays below w, and 64-bit products avoid overflow. The
  // columns are worked out once and shared by all rows.
  for (int32_t x = 0; x < dw; ++x)
    sx[size_t(x)] = int32_t((2 * int64_t(x) + 1) * w / (2 * int64_t(dw)));
  for (int32_t y = 0; y < dh; ++y) {
    const uint16_t* s = row(int32_t((2 * int64_t(y) + 1) * h / (2 * int64_t(dh))));
    uint16_t* d = dst + size_t(y) * size_t(dw);
    for (int32_t x = 0; x < dw; ++x)
      d[x] = s[sx[size_t(x)]];
  }
}

// --- The headless window ------------------------------------------------------------

VirtualSecondaryWindow::VirtualSecondaryWindow() : forward_(*this), translator_(forward_) {}

void VirtualSecondaryWindow::SetBounds(const WindowBounds& b) {
  bounds_ = b;
  // std::clamp needs its low bound not above the high one, so the maximum wins a conflict: minimum
  // 300 with maximum 200 gives 200.
  bounds_.Width = std::clamp(b.Width, std::min(minW_, maxW_), maxW_);
  bounds_.Height = std::clamp(b.Height, std::min(minH_, maxH_), maxH_);
}

// New limits leave the present bounds alone; they take effect at the next SetBounds.
void VirtualSecondaryWindow::SetMinSize(int32_t w, int32_t h) {
  minW_ = w;
  minH_ = h;
}

void VirtualSecondaryWindow::SetMaxSize(int32_t w, int32_t h) {
  maxW_ = w;
  maxH_ = h;
}

void VirtualSecondaryWindow::Present(const uint16_t* Buffer, int32_t w, int32_t h, int32_t Pitch) {
  ++presents_;
  // Pitch stays as given, so an oversized source is cropped at the right and bottom rather than
  // squeezed.
  w = std::min(w, kSecondaryMaxWidth);
  h = std::min(h, kSecondaryMaxHeight);
  // UserResize without limits can store a negative size, which becomes an empty frame here.
  frameW_ = std::max(bounds_.Width, 0);
  frameH_ = std::max(bounds_.Height, 0);
  // Zeroing first means a source that PresentRgb565 refuses leaves a black frame, not the previous
  // picture.
  frame_.assign(size_t(frameW_) * size_t(frameH_), 0);
  PresentRgb565(Buffer, w, h, Pitch, frame_.data(), frameW_, frameH_);
}

void VirtualSecondaryWindow::SetActive(bool active) {
  // The handler hears changes only, and active_ is already updated when it runs.
  if (active == active_) return;
  active_ = active;
  if (handlers_.ActiveChanged) handlers_.ActiveChanged(active);
}

void VirtualSecondaryWindow::UserResize(int32_t w, int32_t h, bool HonourLimits) {
  if (HonourLimits) {
    SetBounds({bounds_.Left, bounds_.Top, w, h});
  } else {
    bounds_.Width = w;
    bounds_.Height = h;
  }
  // Resized is called even if the limits left the size as it was.
  if (handlers_.Resized) handlers_.Resized();
}

void VirtualSecondaryWindow::UserClose() {
  if (handlers_.Close) handlers_.Close();
}

void VirtualSecondaryWindow::LoseSurfaces() {
  if (handlers_.Restore) handlers_.Restore();
}

void VirtualSecondaryWindow::Forward::MouseDown(uint8_t b, uint8_t s, int32_t x, int32_t y) {
  // The sink is looked up for each event, and without one the event is dropped.
  if (Sink()) Sink()->MouseDown(b, s, x, y);
}
void VirtualSecondaryWindow::Forward::MouseUp(uint8_t b, uint8_t s, int32_t x, int32_t y) {
  if (Sink()) Sink()->MouseUp(b, s, x, y);
}
void VirtualSecondaryWindow::Forward::MouseMove(uint8_t s, int32_t x, int32_t y) {
  if (Sink()) Sink()->MouseMove(s, x, y);
}
void VirtualSecondaryWindow::Forward::Click() {
  if (Sink()) Sink()->Click();
}
void VirtualSecondaryWindow::Forward::DblClick() {
  if (Sink()) Sink()->DblClick();
}
void VirtualSecondaryWindow::Forward::Wheel(bool up, uint8_t s, int32_t x, int32_t y) {
  if (Sink()) Sink()->Wheel(up, s, x, y);
}
void VirtualSecondaryWindow::Forward::KeyDown(uint16_t k, uint8_t s) {
  if (Sink()) Sink()->KeyDown(k, s);
}
void VirtualSecondaryWindow::Forward::KeyUp(uint16_t k, uint8_t s) {
  if (Sink()) Sink()->KeyUp(k, s);
}
void VirtualSecondaryWindow::Forward::Char(uint8_t c) {
  if (Sink()) Sink()->Char(c);
}
void VirtualSecondaryWindow::Forward::SysChar(uint8_t c) {
  if (Sink()) Sink()->SysChar(c);
}

// --- The display over it --------------------------------------------------------------

SecondaryDisplay::SecondaryDisplay(SecondaryWindow& window, int32_t width, int32_t height)
    : Display(std::clamp(width, 1, kSecondaryMaxWidth), std::clamp(height, 1, kSecondaryMaxHeight),
              16),
      window_(window) {}

void SecondaryDisplay::Resize(int32_t width, int32_t height) {
  // A width or height of 0 or less becomes 1, the same range the constructor applies.
  Display::Resize(std::clamp(width, 1, kSecondaryMaxWidth),
                  std::clamp(height, 1, kSecondaryMaxHeight));
}

void SecondaryDisplay::Flip() {
  // Flips are counted even when there is no buffer to show.
  ++flips_;
  if (back_.empty()) return;
  // This has to precede Present, which reads back_ directly.
  SettleClear();
  window_.Present(reinterpret_cast<const uint16_t*>(back_.data()), Width(), Height(), pitch_);
}

}  // namespace platform
