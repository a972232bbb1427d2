#pragma once
#include <cstdint>
#include <functional>

#include "platform/rect.h"

// The small scene drawn mid-screen while the player rests at an inn: the
// bed item's picture, the player's figure lying on it and an animated
// "SleepZ".

// The display figures the scene borrows. Empty slots do nothing / answer 0.
struct TInnRestLinks {
  // Dresses the second scratch figure in the local player's look (its
  // transformation look when transformed), sets frame set 26 with emote byte
  // 1, puts it at screen and map point (X, Y) and draws it.
  std::function<void(int32_t X, int32_t Y)> DrawLyingFigure;
  // Screen x of the other display figure, which places "SleepZ".
  std::function<int32_t()> SecondFigureX;
};
TInnRestLinks& InnRestLinks();
void ResetInnRestLinks();

// The animation state, kept between rests.
struct TInnRestState {
  uint8_t RestFrame = 0;  // 0..4
  double RestFrameTick = 0;
  uint32_t RestFrameInterval = 0;
  int32_t RestItemPicture = -1;
  TRect RestItemRect;
  int32_t SleepZPicture = -1;
  bool SleepZLoadTried = false;
};
TInnRestState& InnRestState();

void DrawInnRestScene();
