// The picture countdown's pace and pictures.
#include "minigames/frame/picture_countdown.h"

#include <string>

#include "graphics/pic_db.h"
#include "minigames/frame/pic.h"
#include "platform/clock.h"

// Must run before Step. Counter 10 maps to "Ready5", 6 to "Ready1", 5 to "Start5" and 1 to
// "Start1"; slot 0 stays unused.
void TPictureCountdown::Prepare() {
  Counter = 10;
  Ended = false;
  StepAt = double(GetTickCount());
  Pictures.fill(-1);
  for (int32_t n = 1; n <= 10; ++n)
    Pictures[size_t(n)] =
        SportPicture(n > 5 ? "Ready" + std::to_string(n - 5) : "Start" + std::to_string(n));
}

bool TPictureCountdown::Step() {
  if (Ended) return false;
  const uint32_t wait = Counter == 6 || Counter == 1 ? 200 : 50;
  if (TicksSince(StepAt) >= wait) {
    StepAt = double(GetTickCount());
    // The ending call returns before drawing, and Ended makes later calls return false, so the
    // caller sees true just once.
    if (Counter <= 1) {
      Ended = true;
      return true;
    }
    --Counter;
  }
  const int32_t pic = Pictures[size_t(Counter)];
  if (pic >= 0 && PicDB) PicDB->Draw(pic, 303, 258, true, 0);
  return false;
}
