/*
 * Animates two overlays on a character: a numbered emoticon strip and a text that rises and
 * vanishes. ShowEmoticon starts the strip. Both draw methods also advance their own animation by
 * the clock, so an overlay neither moves nor ends unless it is being drawn. Emoticon number 0 and
 * an empty text are the idle states.
 */
#include <string>

#include "actors/actor_context.h"
#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/role_show.h"
#include "platform/clock.h"
#include "platform/rect.h"
#include "text/helpers.h"

namespace {

constexpr int32_t kEmoticonFrameSize = 32;
constexpr uint32_t kEmoticonFrameMs = 200;
constexpr uint8_t kEmoticonPlays = 4;
constexpr uint32_t kRiseStepMs = 100;
constexpr uint8_t kRiseStep = 10;
constexpr uint8_t kRiseEnd = 100;
constexpr int32_t kRisingLetterWidth = 25;
constexpr const char* kRisingLetters = "Word_Pink_55L";

struct TEmoticonOffset {
  int32_t Dx = 0;
  int32_t Dy = 0;
};

TEmoticonOffset EmoticonOffsetOf(uint8_t n) {
  if (n >= 101 && n <= 111) return {30, -5};
  if (n == 112 || n == 113 || n == 116) return {7, 22};
  if (n == 114 || n == 115) return {20, 0};
  if (n >= 117 && n <= 119) return {-2, -25};
  return {};
}

}  // namespace

// A number outside 1..255 is ignored and leaves a running emoticon as it is; a valid one restarts
// at frame 0 of the first play.
void THuman::ShowEmoticon(int32_t n) {
  if (n < 1 || n > 255) return;
  EmoticonNumber = uint8_t(n);
  EmoticonFrame = 0;
  EmoticonPlays = 1;
  EmoticonTime = Now();
  EmoticonPicture = FigurePictures().IndexOfName("E" + std::to_string(n));
}

void THuman::DrawEmoticon() {
  if (EmoticonNumber == 0) return;
  int32_t sx = ScreenX;
  int32_t sy = ScreenY;
  // The driver's and the first passenger's seats carry the emoticon along;
  // seats 3 and 4 keep the actor's own point.
  if (VehicleState == 2 && (VehicleSeat == 1 || VehicleSeat == 2)) {
    TRiderPoint seat{sx, sy};
    const uint8_t vehicleKind = Vehicle ? Vehicle->VehicleKind : VehicleKind;
    if (RiderOffset(BodyType, FrameSet, VehicleSeat, vehicleKind, ScreenX, ScreenY, seat)) {
      sx = seat.X;
      sy = seat.Y;
    }
  }
  const THuman* local = LocalHuman();
  const int32_t head = local && local->NormalSpeed == 0 ? HeadOffset / 2 : HeadOffset;
  TEmoticonOffset offset = EmoticonOffsetOf(EmoticonNumber);
  if (DrawnInWater) offset.Dy += 50;
  const int32_t top = kEmoticonFrameSize * EmoticonFrame;
  FigurePictures().DrawRectToBuffer(EmoticonPicture, sx - 12 + offset.Dx,
                                    sy - head - 20 + offset.Dy,
                                    Rect(0, top, kEmoticonFrameSize, top + kEmoticonFrameSize));

  if (!TimePassed(kEmoticonFrameMs, EmoticonTime)) return;
  ++EmoticonFrame;
  const int32_t lastFrame = FigurePictures().PicHeight(EmoticonPicture) / kEmoticonFrameSize - 1;
  if (int32_t(EmoticonFrame) <= lastFrame) {
    EmoticonTime = Now();
    return;
  }
  // The count starts at 1, so the strip runs four times. A picture 128 high has frames 0 to 3 and
  // lasts at least 4 * 4 * 200 = 3200 ms.
  ++EmoticonPlays;
  if (EmoticonPlays > kEmoticonPlays) {
    EmoticonNumber = 0;
    return;
  }
  EmoticonFrame = 0;
  EmoticonTime = Now();
}

void THuman::DrawRisingText() {
  if (RisingText.empty()) return;
  if (TimePassed(kRiseStepMs, RisingTime)) {
    // From 0 the offset passes 100 on the eleventh step, at 110, which still fits uint8_t. The
    // text is drawn once there before it is cleared.
    RisingOffset = uint8_t(RisingOffset + kRiseStep);
    RisingTime = Now();
  }
  const int32_t y = ScreenY - HeadOffset - RisingOffset;
  const bool follower = Kind == 4;
  const float scale = follower ? 0.3F : 0.4F;
  const int32_t spacing = follower ? 16 : 24;
  TFigurePictures& pictures = FigurePictures();
  if (RisingNumber == 0) {
    pictures.DrawLetterText(ScreenX, y, RisingText, kRisingLetters, scale, spacing, true);
  } else {
    // Letters and digits are laid out as one row: 3 letters and the number 45 make 5 places, so
    // left is ScreenX - 62 and the number starts 75 further right.
    const int32_t length = int32_t(RisingText.size() + std::to_string(RisingNumber).size());
    const int32_t left = ScreenX - kRisingLetterWidth * length / 2;
    pictures.DrawLetterText(left, y, RisingText, kRisingLetters, scale, spacing, false);
    pictures.DrawNumber(left + kRisingLetterWidth * int32_t(RisingText.size()), y, RisingNumber,
                        follower ? 6 : 8);
  }
  if (RisingOffset > kRiseEnd) {
    // RisingOffset stays above 100, so the next text needs it reset or it vanishes after one draw.
    RisingNumber = 0;
    RisingText.clear();
  }
}
