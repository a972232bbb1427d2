/*
 * Turns the display's back surface into finished BMP or JPEG bytes and builds the date texts for
 * stamps and file names. ScreenshotPixels yields an RGB565 copy, DrawScreenshotStamp writes on it
 * in place, ExpandScreenshot widens it to 24 bits, and an encoder returns the file's bytes for the
 * caller to store. Stamps have to go on before the widening, since the font draws on 16-bit
 * pixels. Both date formatters share DecodeShotDate. The one global changed here is DrawFont's
 * target, which each stamp puts back.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

#include "platform/bytes.h"
#include "platform/display.h"
#include "shell/frame/screenshot.h"
#include "text/draw_font.h"

namespace {

constexpr const char* kShotWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr const char* kShotMonths[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
// Written as escaped bytes, so the source file's encoding cannot alter them.
constexpr const char* kShotBig5Day = "\xA4\xE9";  // 日

struct ShotDateParts {
  int32_t Year, Month, Day, Weekday;  // Weekday 0 = Sunday
  int32_t Hour, Minute, Second, Milli;
};

// Example: 25569.5 gives day index 25569, which is 1970-01-01, and 43,200,000 ms, which is 12:00.
ShotDateParts DecodeShotDate(double when) {
  using namespace std::chrono;
  // Days since 1899-12-30 to the Unix epoch's day count.
  constexpr int64_t kEpochShift = 25'569;
  // NaN and infinity become day 0. The clamp keeps the product well inside int64_t and the year
  // within four digits.
  const double ms =
      std::isfinite(when) ? std::clamp(when, -600'000.0, 2'900'000.0) * 86'400'000.0 : 0;
  const int64_t total = std::llround(ms);
  // Rounds down for negative times too, so msOfDay stays within 0 to 86,399,999: a total of -1
  // gives day -1 and 86,399,999 ms.
  const int64_t dayIndex = total >= 0 ? total / 86'400'000 : -((-total + 86'399'999) / 86'400'000);
  const int64_t msOfDay = total - dayIndex * 86'400'000;
  const sys_days day{days{dayIndex - kEpochShift}};
  const year_month_day ymd{day};
  ShotDateParts p{};
  p.Year = int32_t(ymd.year());
  p.Month = int32_t(unsigned(ymd.month()));
  p.Day = int32_t(unsigned(ymd.day()));
  p.Weekday = int32_t(weekday{day}.c_encoding());
  p.Hour = int32_t(msOfDay / 3'600'000);
  p.Minute = int32_t(msOfDay / 60'000 % 60);
  p.Second = int32_t(msOfDay / 1'000 % 60);
  p.Milli = int32_t(msOfDay % 1'000);
  return p;
}

struct ShotJpegError {
  // Has to stay the first member: libjpeg hands back a pointer to it, and ShotJpegExit casts that
  // to the whole struct.
  jpeg_error_mgr Manager;
  jmp_buf Jump;
};

// libjpeg requires that error_exit not return, so this jumps back to the setjmp in CompressShot,
// which then returns false.
[[noreturn]] void ShotJpegExit(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<ShotJpegError*>(cinfo->err)->Jump, 1);
}

// Plain C-style body: nothing with a destructor lives across the jump.
bool CompressShot(const TScreenshotBitmap& pic, int32_t quality, unsigned char** out,
                  unsigned long* size, std::vector<uint8_t>& row) {
  jpeg_compress_struct cinfo;
  ShotJpegError err;
  // jpeg_std_error fills in every handler, so error_exit can be replaced only afterwards. The
  // setjmp must precede the first call that may fail.
  cinfo.err = jpeg_std_error(&err.Manager);
  err.Manager.error_exit = ShotJpegExit;
  if (setjmp(err.Jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, size);
  cinfo.image_width = JDIMENSION(pic.Width);
  cinfo.image_height = JDIMENSION(pic.Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* src = pic.Bgr.data() + size_t(cinfo.next_scanline) * pic.Stride;
    for (int32_t x = 0; x < pic.Width; ++x) {
      // The picture holds blue first and JCS_RGB wants red first, so bytes 0 and 2 swap places.
      row[size_t(x) * 3] = src[x * 3 + 2];
      row[size_t(x) * 3 + 1] = src[x * 3 + 1];
      row[size_t(x) * 3 + 2] = src[x * 3];
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

std::vector<uint16_t> ScreenshotPixels(platform::Display* Display, int32_t Width, int32_t Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  std::vector<uint16_t> out(size_t(Width) * size_t(Height), 0);
  if (!Display) return out;
  const std::vector<uint16_t> back = Display->BackSurfaceAs565();
  // Only the overlap is copied. With an 800-pixel surface and a Width of 1024, the last 224 pixels
  // of each row stay black.
  const int32_t w = std::min(Width, Display->Width()), h = std::min(Height, Display->Height());
  if (back.size() < size_t(Display->Width()) * size_t(std::max(Display->Height(), 0))) return out;
  for (int32_t y = 0; y < h; ++y)
    std::copy_n(back.begin() + ptrdiff_t(size_t(y) * size_t(Display->Width())), w,
                out.begin() + ptrdiff_t(size_t(y) * size_t(Width)));
  return out;
}

void DrawScreenshotStamp(std::vector<uint16_t>& Pixels, int32_t Width, int32_t Height, int32_t Y,
                         std::string_view Text) {
  if (!DrawFont || Width <= 0 || Height <= 0 || Pixels.size() < size_t(Width) * size_t(Height))
    return;
  // The box an opaque text of the 12-pixel font covers: 8 px a byte
  // (double-byte characters take 14 of their 16), 15 rows.
  const int32_t boxRight = std::min<int64_t>(int64_t(Text.size()) * 8, Width);
  for (int32_t y = std::max(Y, 0); y < std::min(Y + 15, Height); ++y)
    std::fill_n(Pixels.begin() + ptrdiff_t(size_t(y) * size_t(Width)), boxRight, uint16_t(0xFFFF));
  // The font object is shared, and its target must not keep pointing into this caller's vector
  // after the call.
  const int32_t savedW = DrawFont->TargetWidth, savedH = DrawFont->TargetHeight;
  uint16_t* const savedPixels = DrawFont->TargetPixels;
  DrawFont->SetTarget(Width, Height, Pixels.data());
  DrawFont->TextOut12(0, Y, Text, Width, 15, 0, 0, 0);
  DrawFont->SetTarget(savedW, savedH, savedPixels);
}

TScreenshotBitmap ExpandScreenshot(const std::vector<uint16_t>& Pixels, int32_t Width,
                                   int32_t Height) {
  TScreenshotBitmap pic;
  // Unusable input gives an empty picture: EncodeJpeg24 throws on it, while EncodeBmp24 returns
  // just the headers.
  if (Width <= 0 || Height <= 0 || Pixels.size() < size_t(Width) * size_t(Height)) return pic;
  pic.Width = Width;
  pic.Height = Height;
  // A Width of 5 needs 15 bytes, and (15 + 3) & ~3 makes 16, leaving one zero byte of padding.
  pic.Stride = (size_t(Width) * 3 + 3) & ~size_t(3);
  pic.Bgr.assign(pic.Stride * size_t(Height), 0);
  for (int32_t y = 0; y < Height; ++y) {
    const uint16_t* src = Pixels.data() + size_t(y) * size_t(Width);
    uint8_t* dst = pic.Bgr.data() + size_t(y) * pic.Stride;
    for (int32_t x = 0; x < Width; ++x, dst += 3) {
      const platform::Rgb888 c = platform::Widen565(src[x]);
      dst[0] = c.B;
      dst[1] = c.G;
      dst[2] = c.R;
    }
  }
  return pic;
}

std::vector<uint8_t> EncodeBmp24(const TScreenshotBitmap& Picture) {
  // The 14-byte file header and the 40-byte info header. Fields not stored below stay 0, among
  // them the compression field, where 0 means uncompressed.
  constexpr size_t kHeaders = 14 + 40;
  const size_t image = Picture.Stride * size_t(std::max(Picture.Height, 0));
  std::vector<uint8_t> file(kHeaders + image, 0);
  uint8_t* b = file.data();
  b[0] = 'B';
  b[1] = 'M';
  platform::StoreLE32(b + 2, uint32_t(file.size()));
  platform::StoreLE32(b + 10, uint32_t(kHeaders));
  platform::StoreLE32(b + 14, 40);
  platform::StoreLE32(b + 18, uint32_t(Picture.Width));
  platform::StoreLE32(b + 22, uint32_t(Picture.Height));  // positive: bottom row first
  platform::StoreLE16(b + 26, 1);
  platform::StoreLE16(b + 28, 24);
  platform::StoreLE32(b + 34, uint32_t(image));
  // Rows already have BMP byte order and padding, so they are copied whole, just in reverse order:
  // with a Height of 600, row 0 lands in file row 599.
  for (int32_t y = 0; y < Picture.Height; ++y)
    std::copy_n(
        Picture.Bgr.begin() + ptrdiff_t(size_t(y) * Picture.Stride), Picture.Stride,
        file.begin() + ptrdiff_t(kHeaders + size_t(Picture.Height - 1 - y) * Picture.Stride));
  return file;
}

std::vector<uint8_t> EncodeJpeg24(const TScreenshotBitmap& Picture, int32_t Quality) {
  if (Picture.Width <= 0 || Picture.Height <= 0 ||
      Picture.Bgr.size() < Picture.Stride * size_t(Picture.Height))
    throw std::runtime_error("No picture to compress");
  // A null pointer and size 0 make jpeg_mem_dest allocate the buffer with malloc, hence std::free
  // below.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // Owned here rather than in CompressShot, so that a longjmp there skips no destructor.
  std::vector<uint8_t> row(size_t(Picture.Width) * 3);
  const bool ok = CompressShot(Picture, Quality, &out, &size, row);
  std::vector<uint8_t> file;
  if (ok && out) file.assign(out, out + size);
  std::free(out);
  if (!ok) throw std::runtime_error("JPEG error");
  return file;
}

// The year is left out, and with Millis the seconds are too: December 14, 09:05:07.042 gives
// "1214090507" or "12140905042". Names can therefore recur, and FreeShotStamp checks for existing
// files.
std::string ScreenshotFileStamp(double When, bool Millis) {
  const ShotDateParts p = DecodeShotDate(When);
  char text[32];
  if (Millis)
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%03d", p.Month, p.Day, p.Hour, p.Minute,
                  p.Milli);
  else
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d", p.Month, p.Day, p.Hour, p.Minute,
                  p.Second);
  return text;
}

std::string ScreenshotDateText(double When, bool Seconds) {
  const ShotDateParts p = DecodeShotDate(When);
  // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM is chosen from the 24-hour value.
  const int32_t hour12 = p.Hour % 12 == 0 ? 12 : p.Hour % 12;
  char seconds[8] = "";
  if (Seconds) std::snprintf(seconds, sizeof seconds, ":%02d", p.Second);
  char text[96];
  std::snprintf(text, sizeof text, "%s, %s %d%s, %d, %02d:%02d%s %s", kShotWeekdays[p.Weekday],
                kShotMonths[p.Month - 1], p.Day, kShotBig5Day, p.Year, hour12, p.Minute, seconds,
                p.Hour < 12 ? "AM" : "PM");
  return text;
}
