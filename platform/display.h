#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace platform {

// Memory of a locked surface: Bits points at pixel (0, 0), Pitch is in bytes.
struct SurfaceLock {
  uint8_t* Bits = nullptr;
  int32_t Pitch = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// An off-screen 16-bit surface in memory, the stand-in for a video-memory
// surface that a picture is uploaded into once and then drawn from. Pixels are
// RGB565 (or RGB555 when the owner uploads them so).
class Surface {
 public:
  Surface(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetTransparentColor(uint16_t c) { transparent_ = c; }
  uint16_t TransparentColor() const { return transparent_; }
  bool Lock(SurfaceLock& out);
  void Unlock() {}
  uint16_t Pixel(int32_t x, int32_t y) const;  // 0 outside
  const uint16_t* Row(int32_t y) const { return pixels_.data() + size_t(y) * size_t(width_); }

 private:
  int32_t width_;
  int32_t height_;
  uint16_t transparent_ = 0;
  std::vector<uint16_t> pixels_;
};

// The stand-in for the display component: a back surface in the display's
// pixel format (15, 16, 24 or 32 bits), which the game locks and copies its
// frame into, then flips. Surfaces are drawn onto the back surface here.
class Display {
 public:
  virtual ~Display() = default;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t BitCount() const { return bits_; }

  bool LockBackSurface(SurfaceLock& out);
  void UnlockBackSurface() {}

  // Shows the back surface.
  virtual void Flip() = 0;

  // Free video memory in bytes, when the device can tell; nothing otherwise.
  virtual std::optional<uint64_t> FreeVideoMemory() const { return std::nullopt; }

  // Surfaces made on this display (its "DirectDraw object").
  std::unique_ptr<Surface> CreateSurface(int32_t width, int32_t height) const;

  // Draws Src of a surface at (X, Y) onto the back surface, clipped to it;
  // keyed by the surface's transparent colour when Transparent.
  void DrawSurface(const Surface& s, int32_t X, int32_t Y, const TRect& Src, bool Transparent);
  // Stretches Src of a surface onto Dst of the back surface (nearest pixel).
  void StretchDrawSurface(const Surface& s, const TRect& Dst, const TRect& Src, bool Transparent);
  // Adds Src of a surface, scaled by Alpha (0..255), onto Dst of the back
  // surface with saturation.
  void AddBlendSurface(const Surface& s, const TRect& Dst, const TRect& Src, int32_t Alpha,
                       bool Transparent);

  // The back surface as RGB565, for screenshots and tests.
  std::vector<uint16_t> BackSurfaceAs565() const;

 protected:
  Display(int32_t width, int32_t height, int32_t bits);
  int32_t BytesPerPixel() const { return bits_ <= 16 ? 2 : bits_ / 8; }
  std::vector<uint8_t> back_;
  int32_t pitch_ = 0;

 private:
  int32_t width_;
  int32_t height_;
  int32_t bits_;
};

// The headless display: Flip keeps a copy of the back surface.
class NullDisplay : public Display {
 public:
  NullDisplay(int32_t width = 800, int32_t height = 600, int32_t bits = 16);
  void Flip() override;
  int FlipCount() const { return flips_; }
  // The last presented frame, in the display's own format and pitch.
  const std::vector<uint8_t>& LastFrame() const { return front_; }
  int32_t Pitch() const { return pitch_; }

 private:
  std::vector<uint8_t> front_;
  int flips_ = 0;
};

struct DisplayOptions {
  int32_t Width = 800;
  int32_t Height = 600;
  int32_t Bits = 16;  // 15, 16, 24 or 32
  bool FullScreen = false;
  std::string Title = "Game";
};

// A real window. Nothing (and a line on stderr) when SDL cannot open one.
std::unique_ptr<Display> CreateSdlDisplay(const DisplayOptions& options);

// Runs the SDL event queue: keeps the minimised flag current and answers
// false once the window was asked to close.
bool PumpSdlEvents();

}  // namespace platform
