// The timed countdown's frames and sounds.
#include "minigames/frame/timed_countdown.h"

#include "graphics/digit_pictures.h"
#include "platform/clock.h"
#include "sound/music.h"
#include "sound/sound_player.h"

bool TTimedCountdown::Step() {
  if (!Begun) {
    Begun = true;
    StopMusic();
    Sleep(50);
    PlayMusic("sound\\BGM0019.wav", false);
    StartedAt = double(GetTickCount());
  }
  const uint32_t ms = TicksSince(StartedAt);
  if (ms >= kLengthMs) return true;
  if (ms < 1000) {
    DrawLetterText(400, 200, "Game Start", 0, 1.0f, 80, 0, true, true);
  } else if (ms < 4000) {
    DrawNumberByName(400, 200, int32_t(4 - ms / 1000), "Num_YellowRed10_1", 8, true, true);
    PlaySoundByName("sound\\wav9910.wav");
  } else {
    DrawLetterText(400, 200, "GO", 0, 1.0f, 80, 0, true, true);
    PlaySoundByName("sound\\wav1301.wav");
  }
  return false;
}
