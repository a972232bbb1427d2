#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pieces of the main window's screenshots (TForm1::GetPicAndSave2 and
// GetPicAndSave): the picture taken from the display, its stamp, its names
// and the files it is written to.

namespace platform {
class Display;
}

// A 24-bit picture: blue, green, red bytes, top row first, rows Stride bytes
// apart (3 x Width rounded up to 4, the BMP row layout).
struct TScreenshotBitmap {
  int32_t Width = 0;
  int32_t Height = 0;
  size_t Stride = 0;
  std::vector<uint8_t> Bgr;
};

// The display's back surface as RGB565, Width x Height pixels from its top
// left; what lies outside the surface is black (all black without one).
std::vector<uint16_t> ScreenshotPixels(platform::Display* Display, int32_t Width, int32_t Height);

// Draws a stamp line at (0, Y) of an RGB565 picture in the game's 12-pixel
// font, black on the white of the box behind it; nothing without a font.
void DrawScreenshotStamp(std::vector<uint16_t>& Pixels, int32_t Width, int32_t Height, int32_t Y,
                         std::string_view Text);

// Widens RGB565 pixels to 24 bits the way the frame dumps do (each channel
// shifted up, the low bits 0).
TScreenshotBitmap ExpandScreenshot(const std::vector<uint16_t>& Pixels, int32_t Width,
                                   int32_t Height);

// A bottom-up, uncompressed 24-bit BMP file of the picture.
std::vector<uint8_t> EncodeBmp24(const TScreenshotBitmap& Picture);
// A baseline 24-bit JPEG file of the picture (libjpeg); throws
// std::runtime_error when libjpeg fails.
std::vector<uint8_t> EncodeJpeg24(const TScreenshotBitmap& Picture, int32_t Quality = 90);

// The file name stamp of a date-time (days since 1899-12-30): "mmddhhnnss",
// or "mmddhhnnzzz" (the last three digits milliseconds) with Millis.
std::string ScreenshotFileStamp(double When, bool Millis);
// The stamped date, "Monday, December 14日, 2026, 09:05:07 PM" (日 in Big5,
// names in English whatever the locale); without the seconds unless Seconds.
std::string ScreenshotDateText(double When, bool Seconds);
