#include "text/helpers.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr double kMsPerDay = 86'400'000.0;

}  // namespace

bool TimePassed(uint32_t minimum, double since) {
  const double elapsed = std::nearbyint((Now() - since) * kMsPerDay);  // halves to even
  // Compared as reals: every uint32 and every whole number of ms up to 2^53
  // is exact, and far-off or broken date-times cannot overflow a conversion.
  return elapsed >= double(minimum);
}

bool TicksPassed(uint32_t minimum, double since) {
  const double elapsed = double(GetTickCount()) - since;
  return elapsed >= double(minimum);
}

bool ElapsedAtLeast(uint32_t amount, uint8_t unit, double since) {
  uint32_t unitMs = 1;
  switch (unit) {
    case 1:
      unitMs = 1'000;
      break;
    case 2:
      unitMs = 60'000;
      break;
    case 3:
      unitMs = 3'600'000;
      break;
    case 4:
      unitMs = 86'400'000;
      break;
    default:
      break;
  }
  const uint32_t perDay = 86'400'000u / unitMs;
  const double elapsed = (Now() - since) * double(perDay);
  return double(amount) <= elapsed;
}

int32_t RoundHalfUp(double x) {
  if (std::isnan(x)) return 0;
  const double fraction = x - std::trunc(x);  // negative for negative x
  const double r = fraction >= 0.5 ? std::ceil(x) : std::floor(x);
  if (r >= 2'147'483'647.0) return INT32_MAX;
  if (r <= -2'147'483'648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

uint32_t BitField(uint32_t value, uint8_t width, uint8_t n) {
  if (n == 0) return 0;
  const uint32_t shift = uint32_t(width) * (uint32_t(n) - 1);
  if (shift >= 32) return 0;
  const uint64_t field = uint64_t(value) >> shift;
  const uint64_t mask = width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
  return static_cast<uint32_t>(field & mask);
}

bool DirExists(std::string_view path) {
  return platform::DirExists(path);
}

std::string PadLeft(std::string_view text, int32_t width) {
  const int64_t pad = int64_t(width) - int64_t(text.size());
  std::string out = pad > 0 ? std::string(size_t(pad), ' ') : std::string();
  out += text;
  return out;
}

std::string JoinWords(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) {
    if (piece.empty()) continue;
    if (!out.empty() && out.back() != ' ' && piece.front() != ' ') out += ' ';
    out += piece;
  }
  return out;
}
