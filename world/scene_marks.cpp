// Marks the server places in the scene: the point light of NPC 38010, the
// wandering bursts of 23/54 and the camp light at the player.
#include "world/scene_marks.h"

#include <memory>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/light.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

constexpr int32_t kPointLight = 10016;
constexpr int32_t kBurstLight = 10248;
constexpr int32_t kBurstFlash = 10001;
constexpr int32_t kBurstFirst = 80;
constexpr int32_t kBurstLast = 76;

// A light that plays its strip once and goes off (Number 0).
void StartMarkOnce(TLight& light, int32_t number, int32_t frameMs, int32_t mapX, int32_t mapY) {
  const TViewFrame view = CurrentViewFrame();
  light.StartNumbered(number, frameMs, 1, 15, 15, 2, mapX - view.ViewX, mapY - view.ViewY, 8, false,
                      0, 0, 0, 0.36);
  light.GroundX = mapX;
  light.GroundY = mapY;
}

THumManage::TBurst MakeSceneBurst(int32_t number, int32_t counter, int32_t mapX, int32_t mapY) {
  THumManage::TBurst burst{std::make_unique<TLight>(), counter};
  StartMarkOnce(*burst.Light, number, 30, mapX, mapY);
  return burst;
}

void DrawMarkAtMapPoint(TLight& light) {
  const TViewFrame view = CurrentViewFrame();
  light.X = light.GroundX - view.ViewX;
  light.Y = light.GroundY - view.ViewY;
  light.Draw(false);
}

}  // namespace

void THumManage::StartPointLight(int32_t x, int32_t y) {
  PointLightOn = 1;
  PointLightStart = GetTickCount();
  PointLightX = x;
  PointLightY = y;
  if (!PointLight) PointLight = std::make_unique<TLight>();
  StartMarkOnce(*PointLight, kPointLight, 30, x, y);
}

void THumManage::PointLightTick() {
  if (!PointLightOn || !PointLight) return;
  DrawMarkAtMapPoint(*PointLight);
  if (PointLight->Number != 0) return;
  PointLightOn = 0;
  PointLight.reset();
}

void THumManage::RecvBursts(std::string_view payload) {
  if (!HumManage) return;
  net::Reader r(payload);
  // Whole points only: a part of one at the end is left.
  while (r.remaining() >= 4) {
    const int32_t x = r.u16();
    HumManage->AddBursts(x, r.u16());
  }
}

void THumManage::AddBursts(int32_t x, int32_t y) {
  BurstLights.push_back(MakeSceneBurst(kBurstLight, kBurstFirst, x + 6, y));
  BurstLights.push_back(MakeSceneBurst(kBurstFlash, 0, x, y + 87));
}

void THumManage::DrawBursts() {
  // From the last to the first: a burst that starts again adds its flash
  // at the end, which this walk does not reach.
  for (size_t i = BurstLights.size(); i-- > 0;) {
    TLight& light = *BurstLights[i].Light;
    const bool wanders = light.Number == kBurstLight;
    DrawMarkAtMapPoint(light);
    if (light.Number != 0) continue;
    const int32_t counter = BurstLights[i].Counter;
    if (!wanders || counter <= kBurstLast) {
      BurstLights.erase(BurstLights.begin() + std::ptrdiff_t(i));
      continue;
    }
    const int32_t r1 = Random(50), r2 = Random(50), r3 = Random(50), r4 = Random(50);
    const int32_t x = light.GroundX + r1 - r2;
    const int32_t y = light.GroundY + r3 - r4;
    BurstLights[i].Counter = counter - 1;
    StartMarkOnce(light, kBurstLight, 30, x, y);
    BurstLights.push_back(MakeSceneBurst(kBurstFlash, 0, x - 6, y + 87));
  }
}

void THumManage::ClearBursts() {
  BurstLights.clear();
}

void THumManage::DrawCampLight() {
  if (!LocalPlayer || !LocalPlayer->CampLightOn) return;
  CampLight.X = LocalPlayer->ScreenX;
  CampLight.Y = LocalPlayer->ScreenY;
  CampLight.Draw(false);
}

void RegisterSceneMarkMessages(net::Dispatcher& handlers) {
  handlers.on(23, 54, THumManage::RecvBursts, "scene marks");
}
