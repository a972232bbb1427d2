/*
 * Computes the small values and texts the header lists, keeping no state between calls. Most
 * functions stand alone; PackedNibble builds on SignedNibble and BezierPoint on BezierAxisValue.
 * Out-of-range bits and slots get a plain false or 0, while sizes and percentages go through
 * checked conversions to 32 bits.
 */
#include "data/text_helpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "data/calculator.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "text/helpers.h"

namespace {

// The pulling point comes last, after both ends. With ends 0 and 100, pull 100 and t 0.5, the sum
// is 0 + 25 + 50 = 75.
int32_t BezierAxisValue(int32_t p0, int32_t p2, int32_t p1, double t) {
  const double u = 1.0 - t;
  const double v = u * u * p0 + t * t * p2 + 2.0 * p1 * t * u;
  // A weighted mean of three 32-bit values; the clamp only guards rounding.
  return platform::Clamp32(int64_t(std::trunc(v)));
}

}  // namespace

int32_t SignedNibble(uint8_t value) {
  // 0xB0 gives nibble 11: the sign bit is set and the size is 3, so the answer is -3.
  const int32_t nibble = value >> 4;
  const int32_t size = nibble & 7;
  return (nibble & 8) ? -size : size;
}

int32_t PackedNibble(uint8_t value, int32_t which) {
  if (value == 0) return 0;
  if (which == 1) return SignedNibble(value);
  // The shift puts the low four bits where SignedNibble reads, and the narrowing drops the old
  // high ones: 0x3A becomes 0xA0, which is -2.
  if (which == 2) return SignedNibble(uint8_t(value << 4));
  return 0;
}

TPoint BezierPoint(TPoint P0, TPoint P2, TPoint P1, int32_t N, int32_t I) {
  // These two returns also keep an N of 0 or less away from the division.
  if (I <= 0) return P0;
  if (I >= N) return P2;
  const double t = double(I) / double(N);
  return TPoint{BezierAxisValue(P0.X, P2.X, P1.X, t), BezierAxisValue(P0.Y, P2.Y, P1.Y, t)};
}

double ScaleByEighths(uint8_t A, double X) {
  const double result = A / 8.0 * X;
  return std::isfinite(result) ? result : 0.0;
}

bool BitPosition(int32_t Index, int32_t& ByteNumber, int32_t& BitNumber) {
  if (Index < 1) return false;
  // Index 8 is byte 1, bit 8; index 9 is byte 2, bit 1. BitNumber suits SetBitFlag and TestBitFlag
  // as it is, but ByteNumber needs 1 taken off for a zero-based array.
  ByteNumber = (Index - 1) / 8 + 1;
  BitNumber = (Index - 1) % 8 + 1;
  return true;
}

bool SetBitFlag(int32_t Bit, uint8_t Value, uint8_t& Byte) {
  if (Bit < 1 || Bit > 8) return false;
  const uint8_t mask = uint8_t(1u << (Bit - 1));
  Byte = Value != 0 ? uint8_t(Byte | mask) : uint8_t(Byte & ~mask);
  return true;
}

bool TestBitFlag(int32_t Bit, uint8_t Byte) {
  if (Bit < 1 || Bit > 8) return false;
  return (Byte >> (Bit - 1)) & 1;
}

int32_t PercentOf(int32_t Value, int32_t Percent) {
  // Widening before the multiplication keeps the product from overflowing 32 bits.
  return FitInt32(Nearest((long double)Value * Percent / 100.0L));
}

int32_t StrLenTimes(std::string_view Text, int32_t Factor) {
  return CheckedNarrow32(int64_t(Text.size()) * Factor);
}

bool PointInRect(TPoint P, const TRect& R) {
  return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

int32_t RectWidth(const TRect& R) {
  // The subtraction is done in 64 bits because two 32-bit edges can lie further apart than 32 bits
  // hold. The + 1 counts both borders: edges 10 and 12 cover 3 columns.
  return CheckedNarrow32(std::llabs(int64_t(R.Right) - R.Left) + 1);
}

int32_t RectHeight(const TRect& R) {
  return CheckedNarrow32(std::llabs(int64_t(R.Bottom) - R.Top) + 1);
}

void DeleteUpTo(std::string& Text, std::string_view Separator) {
  const size_t at = Text.find(Separator);
  if (at != std::string::npos) Text.erase(0, at + Separator.size());
}

std::string TextBefore(std::string_view Text, std::string_view Separator) {
  const size_t at = Text.find(Separator);
  if (at == std::string_view::npos) return {};
  return std::string(Text.substr(0, at));
}

std::string DottedIpText(uint32_t Value) {
  return std::to_string(Value & 0xFF) + "." + std::to_string((Value >> 8) & 0xFF) + "." +
         std::to_string((Value >> 16) & 0xFF) + "." + std::to_string(Value >> 24);
}

bool HasNonAlnumChar(std::string_view Text) {
  for (const char c : Text) {
    // Fixed ranges keep the answer independent of the locale, unlike isalnum.
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return true;
  }
  return false;
}

std::string MinutesText(int32_t Minutes) {
  const int32_t m = Minutes < 0 ? 0 : Minutes;
  if (m >= 60) return std::to_string(m / 60) + "hr " + std::to_string(m % 60) + "min";
  return std::to_string(m) + "min";
}

std::string SecondsText(int32_t Seconds) {
  const int32_t s = Seconds < 0 ? 0 : Seconds;
  if (s < 60) return std::to_string(s) + "sec";
  if (s < 3600) return std::to_string(s / 60) + "min" + std::to_string(s % 60) + "sec";
  // For 3725 the hour leaves 125, which gives 2min, and 3725 % 60 gives 5sec.
  return std::to_string(s / 3600) + "hr " + std::to_string(s % 3600 / 60) + "min" +
         std::to_string(s % 60) + "sec";
}

std::string NowText(std::chrono::system_clock::time_point When) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(When);
  std::tm local{};
  // localtime_r fills the caller's struct instead of a shared buffer; when it fails, the text is
  // empty.
  if (!localtime_r(&seconds, &local)) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

bool TicksElapsedSince(uint32_t Ms, double StartTick) {
  return TicksPassed(Ms, StartTick);
}
