#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rect.h"

union SDL_Event;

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
// RGB565 whatever the display (it converts when it draws them), rows packed (pitch =
// width x 2). A size that is not positive, or above 64 Mi pixels, makes an
// empty surface that cannot be locked.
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
  // Row y, which must lie inside the surface.
  const uint16_t* Row(int32_t y) const { return pixels_.data() + size_t(y) * size_t(width_); }

 private:
  int32_t width_;
  int32_t height_;
  uint16_t transparent_ = 0;
  std::vector<uint16_t> pixels_;
};

// The stand-in for the display component: a back surface in the display's
// pixel format, which the game locks and copies its frame into, then flips.
// Layouts by bit count (all little-endian): 15 = RGB555 words, 16 = RGB565
// words, 24 = bytes B, G, R, 32 = bytes B, G, R, 0. Rows are width x bytes per
// pixel rounded up to 4 bytes apart. Surfaces are drawn onto the back surface
// here, their RGB565 pixels converted to the back surface's layout the way the
// frame copy converts (channels shifted up, the lowest green bit dropped at 15
// bits); any other bit count draws nothing.
class Display {
 public:
  virtual ~Display() = default;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t BitCount() const { return bits_; }

  // False (and nothing to copy into) when the back surface cannot be locked.
  bool LockBackSurface(SurfaceLock& out);
  // The same, for a copy that writes every pixel of the back surface: a
  // clear still due is dropped rather than done.
  bool LockBackSurfaceToCover(SurfaceLock& out);
  void UnlockBackSurface() {}
  // Clears the back surface (when it can be locked) before anything next
  // reads it or draws on part of it; a lock to cover it spares the clear.
  void ClearBackSurface();

  // Shows the back surface.
  virtual void Flip() = 0;

  // A new size: the back surface is made anew (cleared). A size that is not
  // positive or too large leaves an empty back surface that cannot be locked.
  virtual void Resize(int32_t width, int32_t height);

  // Free video memory in bytes, when the device can tell; nothing otherwise.
  virtual std::optional<uint64_t> FreeVideoMemory() const { return std::nullopt; }

  // Surfaces made on this display (its "DirectDraw object").
  std::unique_ptr<Surface> CreateSurface(int32_t width, int32_t height) const;

  // Draws Src of a surface at (X, Y) onto the back surface. Src is first
  // clipped to the surface (moving the target with it), then the target to
  // the back surface. Keyed by the surface's transparent colour when
  // Transparent.
  void DrawSurface(const Surface& s, int32_t X, int32_t Y, const TRect& Src, bool Transparent);
  // Stretches Src of a surface onto Dst of the back surface, nearest pixel
  // sampled at pixel centres, clipped to the back surface. A Src that is empty
  // or leaves the surface, or an empty Dst, draws nothing.
  void StretchDrawSurface(const Surface& s, const TRect& Dst, const TRect& Src, bool Transparent);
  // The additive blend: Src of a surface stretched onto Dst like
  // StretchDrawSurface, each channel of a drawn pixel scaled by Alpha / 255
  // (truncated; Alpha clamped to 0..255) and added to the back surface's
  // channel with saturation, in the back surface's own channel widths.
  void AddBlendSurface(const Surface& s, const TRect& Dst, const TRect& Src, int32_t Alpha,
                       bool Transparent);

  // The back surface as RGB565, for screenshots and tests.
  std::vector<uint16_t> BackSurfaceAs565() const;

 protected:
  Display(int32_t width, int32_t height, int32_t bits);
  int32_t BytesPerPixel() const { return bytesPerPixel_; }
  // Does a clear still due; every reader of back_ calls it first.
  void SettleClear();
  std::vector<uint8_t> back_;
  int32_t pitch_ = 0;
  bool lockFails_ = false;

 private:
  enum class BlendOp { Copy, Add };
  void Stretch(const Surface& s, const TRect& Dst, const TRect& Src, bool Transparent, BlendOp op,
               int32_t alpha);

  int32_t width_;
  int32_t height_;
  int32_t bits_;
  int32_t bytesPerPixel_;
  bool clearDue_ = false;
};

// Converts pixels of a 15-, 16-, 24- or 32-bit layout (above) to RGB565 (the
// lowest green bit reads 0 from 15 bits, the low bits of 8-bit channels are
// dropped); any other bit count gives zeros.
std::vector<uint16_t> ConvertTo565(const uint8_t* bits, int32_t pitch, int32_t width,
                                   int32_t height, int32_t bitCount);

// The headless display: Flip keeps a copy of the back surface.
class NullDisplay : public Display {
 public:
  explicit NullDisplay(int32_t width = 800, int32_t height = 600, int32_t bits = 16);
  void Flip() override;
  // Also drops the last presented frame (it had the old size).
  void Resize(int32_t width, int32_t height) override;
  int FlipCount() const { return flips_; }
  // The last presented frame, in the display's own format and pitch.
  const std::vector<uint8_t>& LastFrame() const { return front_; }
  std::vector<uint16_t> LastFrameAs565() const;
  int32_t Pitch() const { return pitch_; }
  // Makes LockBackSurface fail, as a lost surface does.
  void SetLockFails(bool fails) { lockFails_ = fails; }

 private:
  std::vector<uint8_t> front_;
  int flips_ = 0;
};

struct DisplayOptions {
  int32_t Width = 800;
  int32_t Height = 600;
  int32_t Bits = 16;  // 15, 16, 24 or 32
  // Full screen covers the desktop and scales the picture (nearest pixel),
  // keeping its proportions; mouse positions then arrive in display pixels.
  bool FullScreen = false;
  bool Borderless = false;  // windowed only
  std::string Title = "Game";
};

// A real window, with a streaming texture in the display's layout that Flip
// uploads the back surface into. Nothing (and a line on stderr) when SDL
// cannot open one or the bit count is not 15, 16, 24 or 32.
std::unique_ptr<Display> CreateSdlDisplay(const DisplayOptions& options);

// The SDL pixel format (an SDL_PixelFormatEnum value) whose memory layout is
// the back surface's at a bit count; 0 (unknown) for unsupported counts.
uint32_t SdlTextureFormat(int32_t bits);

// Runs the SDL event queue: keeps the minimised flag current (from the first
// SDL display's window) and answers false once the program was asked to quit
// or that window to close. Every other event goes to the sink, when one is
// set (with its context). Then the cursor table in force animates.
bool PumpSdlEvents();
using SdlEventSink = void (*)(const SDL_Event& event, void* context);
void SetSdlEventSink(SdlEventSink sink, void* context);

}  // namespace platform
