/*
 * Moves a number or word along a straight line over time and draws it as pictures. Start fixes the
 * end points and the full distance, Update advances the current point by the time since its last
 * step, and Draw derives the height and, for numbers outside style 3, a digit size from the way
 * left. Without further Update calls the picture stands still.
 */
#include "battle/fighters/floating_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "graphics/digit_pictures.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"

namespace {
int32_t RoundEven(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

// Steps toward a goal by t along the line, each axis toward it.
int32_t Toward(int32_t from, int32_t to, int32_t step) {
  return to >= from ? from + step : from - step;
}

// The text as a decimal integer, or false.
bool AsInteger(const std::string& text, int32_t& value) {
  if (text.empty()) return false;
  const char* b = text.data();
  const char* e = b + text.size();
  // from_chars refuses a leading plus, so it is skipped; "25x" or a value beyond 32 bits fails and
  // is drawn as letters.
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, value);
  return ec == std::errc() && p == e;
}
}  // namespace

TNumber::TNumber() : FStamp(GetTickCount()) {}

void TNumber::Start(const std::string& text, uint8_t style, int32_t startX, int32_t startY,
                    int32_t endX, int32_t endY, int32_t originX, int32_t originY, double speed,
                    uint8_t colour) {
  const double dx = double(endX) - double(startX);
  const double dy = double(endY) - double(startY);
  const double total = std::nearbyint(std::sqrt(dx * dx + dy * dy));
  // Thrown before a field is written, so a refused start leaves the previous number as it was.
  if (total > 65535) throw ERangeError();
  FText = text;
  FStyle = style;
  FColour = colour;
  FCurX = FStartX = startX;
  FCurY = FStartY = FSavedStartY = startY;
  FEndX = endX;
  FEndY = endY;
  FDistX = int32_t(std::fabs(dx));
  FDistY = int32_t(std::fabs(dy));
  FOriginX = originX;
  FOriginY = originY;
  FSpeed = speed;
  FTotalDist = uint16_t(total);
  FStamp = GetTickCount();
}

void TNumber::Update(int32_t originX, int32_t originY) {
  const uint32_t now = GetTickCount();
  if (FDelay != 0) {
    // The clock restarts when the delay ends, so the wait does not count as travel.
    if (now - FStamp >= FDelay) {
      FDelay = 0;
      FStamp = now;
    }
    return;
  }
  FOriginX = originX;
  FOriginY = originY;
  const double moved = double(now - FStamp) * FSpeed;
  const int32_t d = std::isfinite(moved) && std::fabs(moved) < 1e9 ? RoundEven(moved) : 0;
  FStamp = now;
  const int32_t remX = std::abs(FEndX - FCurX);
  const int32_t remY = std::abs(FEndY - FCurY);
  if (d >= remX && d >= remY) {
    FCurX = FEndX;
    FCurY = FEndY;
    FArrived = true;
    return;
  }
  FArrived = false;
  // Splits the step by the slope: with 30 and 40 px left and d = 10, r is about 1.33 and t is 6,
  // so X moves 6 and Y moves 8.
  const double r = std::fabs(double(remY) / (double(remX) + 0.001));
  const double t = d / std::sqrt(r * r + 1);
  FCurX = Toward(FCurX, FEndX, RoundEven(t));
  FCurY = Toward(FCurY, FEndY, RoundEven(r * t));
}

void TNumber::Draw() {
  if (FDelay != 0) return;
  const int32_t x = FStartX - FOriginX;
  const int32_t y = FStartY - FOriginY - (FDistY + FEndY - FCurY);
  int32_t value = 0;
  if (!AsInteger(FText, value)) {
    // Letter set 1, centred, 20 px apart at 0.4 scale.
    DrawLetterText(x, y, FText, 1, 0.4f, 20, 0, true, false);
  } else if (FStyle == 3) {
    if (FColour == 8)
      DrawNumberByName(x, y, value, "Num_YellowRed10_2", 11, true, true);
    else if (FColour == 9)
      DrawNumberByName(x, y, value, "Num_Blue10_1", 11, true, true);
    else
      DrawNumberWithSet(x, y, value, FColour, 11, true, true);
  } else {
    const double rx = double(FEndX) - FCurX;
    const double ry = double(FEndY) - FCurY;
    // On a 100 px path this is 5 at the start, 3 with 50 px left and 0 on arrival; the 0.001 keeps
    // a zero-length path from dividing by zero.
    const double size = std::ceil(std::sqrt(rx * rx + ry * ry) / (FTotalDist + 0.001) * 5);
    DrawNumberWithSet(x, y, value, FColour, uint8_t(std::clamp(size, 0.0, 11.0)), true, true);
  }
  if (FStyle == 4) FStartY = FSavedStartY;
}
