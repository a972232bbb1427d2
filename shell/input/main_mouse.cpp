/*
 * Holds the shared mouse and click-arrow state, and the timer that paces repeated actions while a
 * press is held or the held walk runs.
 */
#include "shell/input/main_mouse.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/singletons.h"
#include "shell/main_form.h"

TfMouse* fMouse = nullptr;
[[maybe_unused]] const bool kTrackedfMouse = platform::TrackSingleton("fMouse", fMouse);

uint8_t ArrowActive = 0;
uint8_t ArrowFrame = 1;
int32_t ArrowX = 0;
int32_t ArrowY = 0;
int32_t ArrowPicture = -1;
uint32_t ArrowTick = 0;
uint8_t BattleArrowActive = 0;

namespace {
constexpr double kMsPerDay = 86'400'000.0;
}

bool TfMouse::Elapsed(uint32_t Ms) {
  const bool holdWalk = Form1 && Form1->HoldWalkActive;
  if (!Held && !holdWalk) return false;
  const double now = Now();
  // Whole milliseconds, so 400 ms stepped as date-time counts as 400.
  if (std::nearbyint((now - LastTime) * kMsPerDay) <= double(Ms)) return false;
  LastTime = now;
  return true;
}
