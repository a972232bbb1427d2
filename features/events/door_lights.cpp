/*
 * Holds the scene's animated lights and draws those whose map point lies in view. Drawing a light
 * also moves its animation on, so lights out of view stand still, as all of them do while DrawAll
 * returns early.
 */
#include "features/events/door_lights.h"

#include "actors/actor_context.h"
#include "features/events/event_links.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "world/world_links.h"

TWk_Door* DoorLights = nullptr;

void TWk_DoorLight::Setup(const std::string& picture, int32_t x, int32_t y, uint8_t intensity,
                          int32_t frameTime, uint8_t frameCount) {
  // Other callers than the scene's doors pass their own counts: a count of 0
  // would divide by zero.
  FrameCount = frameCount == 0 ? 1 : frameCount;
  PictureIndex = PicDB ? PicDB->IndexOrLoad(picture) : -1;
  Width = PictureIndex >= 0 ? PicDB->PicWidth(PictureIndex) : 0;
  // A picture 96 high with 4 frames gives frames of 24; a missing picture gives 0 and is never
  // drawn.
  FrameHeight = PictureIndex >= 0 ? PicDB->PicHeight(PictureIndex) / FrameCount : 0;
  X = x;
  Y = y;
  Intensity = intensity;
  FrameTime = frameTime;
  Frame = 0;
  Changed = false;
}

TRect TWk_DoorLight::SourceRect() const {
  const int32_t top = Frame * FrameHeight;
  return Rect(0, top, Width, top + FrameHeight);
}

TPoint TWk_DoorLight::ScreenPoint(int32_t viewX, int32_t viewY) const {
  // With frames 40 high and the light at screen y 200, the frame covers 170 to 210.
  return TPoint{X - viewX - Width / 2, Y - viewY - FrameHeight + FrameHeight / 4};
}

void TWk_DoorLight::Draw() {
  const TViewFrame view = CurrentViewFrame();
  if (PicDB && PictureIndex >= 0) {
    const TPoint at = ScreenPoint(view.ViewX, view.ViewY);
    PicDB->DrawAddRect(PictureIndex, at.X, at.Y, Intensity, SourceRect());
  }
  const uint32_t now = GetTickCount();
  // The unsigned difference stays right when the 32-bit tick counter wraps. A late drawing still
  // moves on by one frame only.
  if (Changed && uint32_t(now - LastChange) < uint32_t(FrameTime < 0 ? 0 : FrameTime)) return;
  Frame = Frame + 1 >= FrameCount ? 0 : uint8_t(Frame + 1);
  LastChange = now;
  Changed = true;
}

void TWk_Door::Clear() {
  Count = 0;
  for (auto& light : Lights)
    light.reset();
}

void TWk_Door::Add(const std::string& picture, int32_t x, int32_t y, uint8_t intensity,
                   int32_t frameTime, uint8_t frameCount) {
  if (Count >= kMaxLights) return;
  // Raised before use, so lights fill slots 1 to 30 and slot 0 stays empty.
  ++Count;
  Lights[Count] = std::make_unique<TWk_DoorLight>();
  Lights[Count]->Setup(picture, x, y, intensity, frameTime, frameCount);
}

void TWk_Door::DrawAll() {
  if (links::Ask(EventLinks().MiniGameRuns, false)) return;
  if (links::Ask(world::WorldLinks().ConundrumGameShown, false)) return;
  const TViewFrame view = CurrentViewFrame();
  const int64_t right = int64_t(view.ViewX) + view.DisplayWidth;
  const int64_t bottom = int64_t(view.ViewY) + view.DisplayHeight;
  for (size_t i = 1; i <= kMaxLights; ++i) {
    TWk_DoorLight* light = Lights[i].get();
    if (!light) continue;
    // Tests the light's point, not its picture's rectangle.
    if (light->X >= view.ViewX && light->X <= right && light->Y >= view.ViewY && light->Y <= bottom)
      light->Draw();
  }
}
