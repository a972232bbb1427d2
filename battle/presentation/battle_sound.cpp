#include "battle/presentation/battle_sound.h"

#include "platform/clock.h"
#include "sound/sound_player.h"

namespace {
template <size_t N>
void ClearGroup(Pv_TBattleSound::TGroup<N>& g) {
  g = {};
}
template <size_t N>
void RestartGroup(Pv_TBattleSound::TGroup<N>& g, size_t last, double now) {
  for (size_t i = 1; i <= last && i < N; ++i) {
    g.Timers[i] = now;
    g.States[i] = Pv_TBattleSound::kWaiting;
  }
}
}  // namespace

Pv_TBattleSound::Pv_TBattleSound() {
  if (!SoundReady) return;
  const double now = GetTickCount();
  FEffects.Timers.fill(now);
  FWeapons.Timers.fill(now);
  FVoices.Timers.fill(now);
  FExtraTimer = now;
}

void Pv_TBattleSound::Clear() {
  ClearGroup(FEffects);
  ClearGroup(FWeapons);
  ClearGroup(FVoices);
  FExtraName.clear();
  FExtraTimer = 0;
  FExtraState = kWaiting;
  FExtraTrigger = 0;
  FEffectCount = 0;
}

void Pv_TBattleSound::Reset() {
  if (!SoundReady) return;
  const double now = GetTickCount();
  RestartGroup(FEffects, 50, now);
  RestartGroup(FWeapons, 5, now);
  RestartGroup(FVoices, 5, now);
  FExtraTimer = now;
  FExtraState = kWaiting;
}

void Pv_TBattleSound::Update(int32_t) {}
void Pv_TBattleSound::Play() {}
