// The countdown of timed battles: started by the server, warned about once
// at five or three minutes, ended with a text at 0 and shown until the field
// goes or the server stops it.
#include <cstdint>
#include <string_view>

#include "battle/field/fight_field.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/rect.h"

namespace {

constexpr char kClockDigits[] = "Num_YellowRed10_4";
constexpr int32_t kClockTextMs = 4000;
constexpr int32_t kClockX = 290;

void ClockDigit(int32_t x, int32_t y, int32_t digit) {
  DrawNumberByName(x, y, digit, kClockDigits, 11, true, true);
}

}  // namespace

void TFightField::RecvClockStart(std::string_view payload) {
  // The kind byte is read first: a cut message leaves the clock as it was.
  const bool threeMinutes = net::Reader(payload).boolean();
  ClockRunning = 1;
  ClockSeconds = 300;
  if (threeMinutes) {
    ClockKind = 2;
    ClockSeconds = 180;
  }
  ClockTickTime = double(GetTickCount());
}

void TFightField::StepBattleClock() {
  if (ClockRunning == 0) return;
  if (ClockSeconds > 0 && TicksSince(ClockTickTime) >= 1000) {
    if (ClockKind == 2 && ClockSeconds == 180)
      ShowTimedMessage("Attention! 3 minutes left", kClockTextMs);
    if (ClockKind == 1 && ClockSeconds == 300)
      ShowTimedMessage("Attention! 5 minutes left", kClockTextMs);
    --ClockSeconds;
    ClockTickTime = double(GetTickCount());
    if (ClockSeconds == 0) ShowTimedMessage("Time's up! Battle ending", kClockTextMs);
  }
  DrawBattleClock(kClockX);
}

void TFightField::DrawBattleClock(int32_t x) {
  const int32_t seconds = ClockSeconds % 60;
  ClockDigit(x + 80, 150, ClockSeconds / 60);
  if (ClockPicture >= 0 && PicDB)
    PicDB->DrawRectToBuffer(ClockPicture, x + 90, 146, Rect(0, 0, 32, 32), FrameBuffer);
  ClockDigit(x + 130, 150, seconds / 10);
  ClockDigit(x + 150, 150, seconds % 10);
}
