#pragma once
#include <array>
#include <cstdint>
#include <string>

// Plays the sounds of one skill show at their moments: up to 50 effect
// sounds, five weapon-hit sounds, five voices and one further sound. A
// trigger 1..100 is a point of the skill's progress; any other value a delay
// in ms from the slot's timer.
//
// Update and Play answer neutrally (nothing comes due, nothing sounds) until
// the skill player lands.
class Pv_TBattleSound {
 public:
  enum : uint8_t { kWaiting = 0, kDue = 1, kPlayed = 2 };
  template <size_t N>
  struct TGroup {
    std::array<std::string, N> Names{};
    std::array<double, N> Timers{};
    std::array<uint8_t, N> States{};
    std::array<int32_t, N> Triggers{};
  };

  // With sound on, every timer at the current tick.
  Pv_TBattleSound();
  // Every name, timer, state and trigger cleared; also with sound off.
  void Clear();
  // The used slots back to waiting with their timers at the current tick.
  void Reset();
  void Update(int32_t progress);
  void Play();

  TGroup<51> FEffects;  // slots 1..50
  uint8_t FEffectCount = 0;
  TGroup<6> FWeapons;  // slots 1..5
  TGroup<6> FVoices;   // slots 1..5
  std::string FExtraName;
  double FExtraTimer = 0;
  uint8_t FExtraState = 0;
  int32_t FExtraTrigger = 0;
};
