/*
 * Draws elements placed in the world: animated strips, damage pictures, gates, roads, bases and
 * footprints, and starts their reaction to a hit. Assign copies a template and then fills the
 * picture tables that the draw methods index. DrawFrame and DrawFrameAlpha choose by
 * DamagePercent: level 1 goes through AnimatedDraw, while levels 2 and 3 show a still damage
 * picture. Both paths end in DrawStrip, which clips and paints. Animation and gate steps advance
 * inside the draw calls and share CurrentFrame, FrameCount and one Timer, so an element that is
 * not drawn does not move on.
 */
#include "world/scene_element_placed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/pic_db.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"

// The slots are built on the first call, so they can be filled at any point of start-up.
TSceElementLinks& SceElementLinks() {
  static TSceElementLinks slots;
  return slots;
}

namespace {

constexpr uint8_t kGlow = 12;
constexpr uint32_t kDoorStepMs = 100;
// Serves twice in AnimatedDraw: as the amount taken off a given alpha and as the shadow's own
// alpha when the element is drawn opaque.
constexpr uint8_t kShadowAlphaDrop = 90;

std::string TwoDigits(int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

}  // namespace

TSetSceElement::TMadePictures TSetSceElement::LookUpMadePictures() {
  TMadePictures p;
  p.HpBar = ResolveElementPicture("icon_HP2");
  p.Rail = ResolveElementPicture("icon_rail2");
  p.RailWidth = p.Rail >= 0 && PicDB ? PicDB->PicWidth(p.Rail) : 0;
  p.BrokenRoad = ResolveElementPicture("BrokenRoad");
  return p;
}

TSetSceElement::TSetSceElement() : TSetSceElement(LookUpMadePictures()) {}

// Takes pictures already looked up, so a caller holding one set can build many elements without
// repeating the name searches. Durability 3 stands until Assign copies a template's value.
TSetSceElement::TSetSceElement(const TMadePictures& pictures) {
  Durability = 3;
  HpBarPic = pictures.HpBar;
  RailPic = pictures.Rail;
  RailWidth = pictures.RailWidth;
  BrokenRoadPic = pictures.BrokenRoad;
}

void TSetSceElement::Assign(const TSceElement& source) {
  TSceElement::Assign(source);
  // Style 4 marks the element destroyed. The flag is only ever set here, so assigning another
  // style later does not clear it.
  if (BaseStyle == 4) Destroyed = 1;
  if (Destroyed) Standing = 0;
  // The order matters: ResolvePicture sets PicIndex, which the state pictures and the frame
  // pictures both use as their fallback.
  ResolvePicture();
  ResolveBasePictures();
  LoadFootprintPictures();
  LoadBarPictures();
  LoadFramePictures();
}

int32_t TSetSceElement::DamagePercent() const {
  // A zero gate, or a durability below the gate, counts as undamaged; the zero test also protects
  // the division.
  if (DamageGate == 0 || Durability == 0 || Durability < DamageGate) return 0;
  // Damage 70 of durability 200 gives 35, which DamageLevel turns into 2. The result is not capped
  // at 100.
  return int32_t(std::nearbyint(double(Damage) / Durability * 100));
}

int32_t TSetSceElement::DamageLevel(int32_t percent) {
  // The bounds belong to the lower level: 33 gives 1, 34 gives 2, 66 gives 2 and 67 gives 3. The
  // result indexes StatePics and FootprintPics directly.
  return percent > 66 ? 3 : percent > 33 ? 2 : 1;
}

int32_t TSetSceElement::StatePicture(int32_t percent) const {
  return StatePics[size_t(DamageLevel(percent))];
}

int32_t TSetSceElement::FootprintPicture(int32_t percent) const {
  return FootprintPics[size_t(DamageLevel(percent))];
}

void TSetSceElement::LoadBarPictures() {
  HpBarPic = ResolveElementPicture("icon_HP2");
  RailPic = ResolveElementPicture("icon_rail2");
  RailWidth = RailPic >= 0 && PicDB ? PicDB->PicWidth(RailPic) : 0;
}

void TSetSceElement::LoadFootprintPictures() {
  for (int32_t n = 1; n <= 3; ++n)
    FootprintPics[size_t(n)] =
        ResolveElementPicture("p_" + std::to_string(FootprintW) + "x" + std::to_string(FootprintH) +
                              "-" + std::to_string(n));
}

void TSetSceElement::LoadFramePictures() {
  // Slot 0 holds the element picture so that a missing frame 1 has something to fall back on.
  FramePics[0] = FramePics[1] = PicIndex;
  if (PicName == "FM20460" || PicName == "FM20461") {
    FrameCount = 4;
    FrameInterval = 60'000;
  }
  // There are slots for four frames only; with a higher count, slots 2 to 4 keep what they held.
  if (FrameCount > 4) return;
  const std::string number = NumberPart();
  for (int32_t n = 1; n <= FrameCount; ++n) {
    const int32_t found = ResolveElementPicture("M" + number + "_" + TwoDigits(n));
    // A missing frame repeats the one before it: with only "_01" and "_03" present, the slots show
    // 1, 1, 3, 3.
    FramePics[size_t(n)] = found != -1 ? found : FramePics[size_t(n - 1)];
  }
}

void TSetSceElement::LoadFramePicture(int32_t n) {
  if (n < 1 || n > 4) return;
  // Asking for frame 1 forgets the later frames, so they are looked up again when next needed.
  if (n == 1) FramePics[2] = FramePics[3] = FramePics[4] = -1;
  // Spares the name lookup on repeated draws once the slot holds an index above 0.
  if (FramePics[size_t(n)] > 0) return;
  const int32_t found = ResolveElementPicture("M" + NumberPart() + "_" + TwoDigits(n));
  FramePics[size_t(n)] = found != -1 ? found : FramePics[size_t(n - 1)];
}

void TSetSceElement::NextFrame() {
  // Wraps at the frame count or at 4, whichever is lower: a count of 3 runs 1, 2, 3, 1.
  CurrentFrame = CurrentFrame >= 4 || CurrentFrame >= FrameCount ? 1 : uint8_t(CurrentFrame + 1);
}

// Mode 1 holds the last frame. Modes 2 and 3 play through once; 2 then returns to a single still
// frame, and 3 passes into mode 1. Mode 5 resets at once, and other values become 0, which hands
// control back to the normal loop in AnimatedDraw.
void TSetSceElement::RunAnimMode() {
  switch (AnimMode) {
    case 1:
      CurrentFrame = FrameCount;
      break;
    case 2:
    case 3:
      if (!Timer.Passed(FrameInterval)) break;
      if (CurrentFrame < FrameCount) {
        ++CurrentFrame;
      } else if (CurrentFrame > FrameCount) {
        // The count can have shrunk since the last step; the frame is pulled back and the ending
        // waits for the next interval.
        CurrentFrame = FrameCount;
      } else if (AnimMode == 2) {
        FrameCount = 1;
        CurrentFrame = 1;
        AnimMode = 0;
        LoadFramePictures();
      } else {
        AnimMode = 1;
      }
      break;
    case 5:
      FrameCount = 1;
      LoadFramePictures();
      CurrentFrame = 1;
      AnimMode = 0;
      break;
    default:
      AnimMode = 0;
      break;
  }
}

void TSetSceElement::DrawStrip(int32_t picture, int32_t x, int32_t y, int32_t strip, bool alpha,
                               uint8_t level) const {
  // Fetched before the picture test, so a strip out of range throws even when there is nothing to
  // draw.
  const TSwmStrip& s = StripAt(strip);
  if (picture < 0 || !PicDB) return;
  const TRect source{s.SourceX, 0, std::min(s.SourceX + kSwmStripWidth, PicW), PicH};
  if (alpha)
    PicDB->DrawAlphaRect(picture, x + s.SourceX, y, level, source);
  else
    PicDB->DrawRectToBuffer(picture, x + s.SourceX, y, source, FrameBuffer);
  // The glow is added over the strip just painted, with the same source rectangle, so it follows
  // the picture's shape.
  if (Highlight) PicDB->DrawAddRect(picture, x + s.SourceX, y, kGlow, source);
}

void TSetSceElement::AnimatedDraw(int32_t x, int32_t y, int32_t strip, bool alpha, uint8_t level) {
  if (AnimMode != 0)
    RunAnimMode();
  else if (FrameCount <= 1)
    LoadFramePicture(CurrentFrame);
  else if (Timer.Passed(FrameInterval))
    NextFrame();
  if (Name == "21490" && strip == 1 && HumManage && HumManage->ShadowPicture >= 0 && PicDB) {
    // Kept above 0 for a low alpha, which would have gone negative.
    const uint8_t shadow =
        alpha ? uint8_t(std::max(0, int32_t(level) - kShadowAlphaDrop)) : kShadowAlphaDrop;
    // At level 200 the shadow gets alpha 110, at level 60 it gets 0. It is painted before the
    // strip and so lies beneath it.
    PicDB->DrawAlphaRect(HumManage->ShadowPicture, x + Strips[1].SourceX + 35, y + 70, shadow,
                         TRect{49, 88, 80, 105});
  }
  // Only frames 0..4 have pictures: a later frame draws nothing.
  if (CurrentFrame <= 4) DrawStrip(FramePics[CurrentFrame], x, y, strip, alpha, level);
}

void TSetSceElement::DrawFrame(int32_t x, int32_t y, int32_t strip) {
  // Called for its range check alone, ahead of the return for an element without a picture.
  StripAt(strip);
  if (PicIndex == -1) return;
  const int32_t level = DamageLevel(DamagePercent());
  if (level >= 2)
    DrawStrip(StatePics[size_t(level)], x, y, strip, false, 0);
  else
    AnimatedDraw(x, y, strip, false, 0);
}

void TSetSceElement::DrawFrameAlpha(int32_t x, int32_t y, int32_t strip, uint8_t alpha) {
  StripAt(strip);
  if (PicIndex == -1) return;
  const int32_t level = DamageLevel(DamagePercent());
  if (level >= 2)
    DrawStrip(StatePics[size_t(level)], x, y, strip, true, alpha);
  else
    AnimatedDraw(x, y, strip, true, alpha);
}

// Runs while GateState is 2 and relies on DrawDoor having loaded four frames. Reaching frame 4
// sets state 3, which ends the opening.
void TSetSceElement::DoorOpening(int32_t x, int32_t y, int32_t strip, bool alpha, uint8_t level) {
  if (GateState == 3) return;
  if (Timer.Passed(kDoorStepMs)) NextFrame();
  if (CurrentFrame == 2) PlaySoundByName(ExeDir + "sound\\opendoor1.wav");
  DrawStrip(FramePics[std::min<size_t>(CurrentFrame, 4)], x, y, strip, alpha, level);
  if (CurrentFrame == 4) GateState = 3;
}

void TSetSceElement::DoorClosing(int32_t x, int32_t y, int32_t strip, bool alpha, uint8_t level) {
  if (GateState == 1) return;
  // A held gate goes back to state 3 instead of closing.
  if (GateHold) {
    GateState = 3;
    return;
  }
  if (Timer.Passed(kDoorStepMs)) NextFrame();
  // Plays the opening frames backwards: CurrentFrame 1 shows picture 4, and 4 shows picture 1. The
  // clamp keeps the index within 1 to 4.
  const int32_t shown = 5 - std::clamp<int32_t>(CurrentFrame, 1, 4);
  DrawStrip(FramePics[size_t(shown)], x, y, strip, alpha, level);
  if (CurrentFrame == 4) GateState = 1;
}

void TSetSceElement::DrawDoor(int32_t x, int32_t y, int32_t strip, uint8_t alpha) {
  // NextFrame wraps at FrameCount, so the gate needs 4 here to reach its last frame.
  FrameCount = 4;
  LoadFramePictures();
  if (PicIndex != -1) {
    const bool blend = Translucent != 0;
    const uint8_t level = blend ? alpha : 0;
    if (GateState == 2)
      DoorOpening(x, y, strip, blend, level);
    else if (GateState == 4)
      DoorClosing(x, y, strip, blend, level);
    else
      DrawStrip(GateState == 3 ? FramePics[4] : PicIndex, x, y, strip, blend, level);
  }
  // Back to a single frame, so that AnimatedDraw does not loop the gate's frames as an ordinary
  // animation.
  FrameCount = 1;
  LoadFramePictures();
}

void TSetSceElement::DrawRoad(int32_t x, int32_t y, int32_t strip) {
  // Damage of 2 or more selects the broken road, looked up on first need; if the chosen picture is
  // missing, the element picture stands in.
  int32_t picture = RoadPic;
  if (Damage >= 2) {
    if (BrokenRoadPic == -1) BrokenRoadPic = ResolveElementPicture("BrokenRoad");
    picture = BrokenRoadPic;
  }
  if (picture == -1) picture = PicIndex;
  DrawStrip(picture, x, y, strip, false, 0);
}

void TSetSceElement::DrawBase(int32_t x, int32_t y) const {
  if (BasePic < 0 || !PicDB) return;
  PicDB->DrawToBuffer(BasePic, x + OffsetX, y + OffsetY, FrameBuffer);
}

namespace {

void BottomSlice(int32_t picture, int32_t elementHeight, int32_t x, int32_t y, const TSwmStrip& s,
                 TPoint& at) {
  // Cleared first, so the caller gets 0, 0 when nothing is drawn.
  at = {};
  if (picture < 0 || !PicDB) return;
  const int32_t w = PicDB->PicWidth(picture), h = PicDB->PicHeight(picture);
  // Lines up the bottom edges: y 100, element height 300 and picture height 80 give a top of 320.
  at = {x + s.SourceX, y + elementHeight - h};
  PicDB->DrawRectToBuffer(picture, at.X, at.Y,
                          TRect{s.SourceX, 0, std::min(s.SourceX + kSwmStripWidth, w), h},
                          FrameBuffer);
}

}  // namespace

void TSetSceElement::DrawBaseSlice(int32_t x, int32_t y, int32_t strip, TPoint& at) const {
  BottomSlice(BasePic, PicH, x, y, StripAt(strip), at);
}

void TSetSceElement::DrawFootprintSlice(int32_t x, int32_t y, int32_t strip, int32_t percent,
                                        TPoint& at) const {
  BottomSlice(FootprintPicture(percent), PicH, x, y, StripAt(strip), at);
}

void TSetSceElement::DrawWholeAlpha(int32_t x, int32_t y, uint8_t alpha) const {
  if (PicIndex == -1 || !PicDB) return;
  const int32_t picture = StatePicture(DamagePercent());
  if (picture >= 0) PicDB->DrawAlpha(picture, x, y, alpha);
}

void TSetSceElement::StartHitReaction(int32_t fighterSlot) {
  if (fighterSlot < 0 || fighterSlot > 100) throw ERangeError();
  // The default of -1 for an unset hook means no reaction, and the hit fields then stay untouched.
  const int32_t d = links::Ask(SceElementLinks().HitMotionMs, -1, fighterSlot);
  if (d < 0) return;
  // The wait is the motion time less its rounded half: 500 gives 250, and 501 gives 251 because
  // 250.5 rounds to the even 250.
  HitWait = uint32_t(d - int32_t(std::nearbyint(d / 2.0)));
  HitReaction = 1;
  // Rearms PlayHitSoundOnce, so each new reaction may sound once.
  HitSound = 0;
  HitStart = FrameTime;
  Struck = 1;
}

void TSetSceElement::PlayHitSoundOnce() {
  if (HitSound != 0) return;
  PlaySoundByName(ExeDir + "sound\\SEB0036.wav");
  HitSound = 1;
}
