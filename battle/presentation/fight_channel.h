#pragma once
#include <array>
#include <cstdint>

#include "battle/presentation/battle_light.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/battle_sound.h"

// One action channel of a fighter: a motion, a sound player and eleven lights
// (numbered 1..11). Channel 0 plays the fighter's own action, 1 its hit
// reaction, 2..6 the looping animations of its statuses.
struct TFightChannel {
  Pv_TBattleMotion Motion;
  Pv_TBattleSound Sound;
  std::array<Pv_TLight, 11> Lights;
  Pv_TLight& Light(int32_t k) { return Lights.at(size_t(k - 1)); }
  // --- skill_lights.cpp ---
  // The light that shows light step k (1..10) of a motion: light 1 stands
  // for the fighters themselves in the drawing order, so step k is light k + 1.
  Pv_TLight& EffectLight(int32_t k) { return Light(k + 1); }
};
