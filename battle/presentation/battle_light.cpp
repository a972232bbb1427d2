#include "battle/presentation/battle_light.h"

#include "platform/clock.h"

Pv_TLight::Pv_TLight() {
  Restart();
}

void Pv_TLight::Restart() {
  const double now = GetTickCount();
  FFrameTimer = FSpareTimer = FTimerX = FTimerY = FStartTime = now;
}

Pv_TLight::~Pv_TLight() = default;

void Pv_TLight::Start(uint8_t, uint8_t, uint8_t, int32_t, uint8_t, uint8_t, int32_t, double,
                      uint8_t) {}
void Pv_TLight::Update(int32_t) {}
void Pv_TLight::Draw(int32_t) {}
