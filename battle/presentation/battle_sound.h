#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct Pv_TMotionInfo_RunTime;

// Plays the sounds of one skill show at their moments: up to 50 effect
// sounds, five weapon-hit sounds, five voices and one further sound. A
// trigger 1..100 is a point of the skill's progress; any other value a delay
// in ms from the slot's timer. Each slot sounds once per show: waiting, due
// (Update), played (Play); only Reset makes it wait again.
//
// While sound is off (SoundReady 0) every operation but Clear does nothing.
class Pv_TBattleSound {
 public:
  enum : uint8_t { kWaiting = 0, kDue = 1, kPlayed = 2 };
  static constexpr int32_t kEffectSlots = 50;
  static constexpr int32_t kGroupSlots = 5;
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
  // Marks the slots whose trigger the progress (0..100) or the time has met.
  void Update(int32_t progress);
  // Plays every due slot through the sound player and marks it played.
  void Play();

  // --- Filling (names are built only from numbers) --------------------------
  // The number of effect slots in use, kept to 0..50.
  void SetEffectCount(int32_t count);
  // Sets one slot; a slot outside 1..50 (effects) or 1..5 is ignored.
  void SetEffect(int32_t slot, std::string name, int32_t trigger);
  void SetWeapon(int32_t slot, std::string name, int32_t trigger);
  void SetVoice(int32_t slot, std::string name, int32_t trigger);
  // The battle wave of a number (its last four digits): "Voice\SEBnnnn.WAV"
  // under the program folder when that file exists (voiceFirst), else
  // "Sound\SEBnnnn.WAV" when that exists; empty when neither does.
  static std::string WaveName(uint32_t number, bool voiceFirst);
  // How a fighter's effect sounds are filled.
  struct TEffectFill {
    // "km_", "kw_", "am_" or "aw_"; empty: the clip is the bare number. Any
    // other prefix names no clip.
    std::string_view VoicePrefix;
    // A wave under "Voice\" wins over the one under "Sound\".
    bool VoiceWaves = true;
    // The fighter speaks clips at all.
    bool Clips = true;
    // Clips go to the effect slot of their record (the acting fighter);
    // otherwise to the voice slot of its position, 1..5 only.
    bool ClipsToEffects = false;
  };
  // The effect sounds of a motion record, in order, into effect slots 1..;
  // kind 1 (first decimal digit) a battle wave, kind 4 a voice clip
  // (prefix + four digits + ".ogg", when a voice archive holds it). The
  // count is kept to 50.
  void FillEffects(const Pv_TMotionInfo_RunTime& motion, const TEffectFill& rules);
  // Weapon slots 1..5 from a weapon-class row: the battle wave under
  // "Sound\" of each column whose number is not 0.
  void FillWeapons(const std::array<uint16_t, 6>& codes, const std::array<int32_t, 6>& triggers);
  // Voice slots 1..5 from a voice-class row: the clip voiceClip names (empty:
  // none), else the battle wave under "Sound\".
  void FillVoices(const std::array<uint16_t, 6>& codes, const std::array<int32_t, 6>& triggers,
                  const std::function<std::string(uint16_t number)>& voiceClip);

  TGroup<51> FEffects;  // slots 1..50
  uint8_t FEffectCount = 0;
  TGroup<6> FWeapons;  // slots 1..5
  TGroup<6> FVoices;   // slots 1..5
  std::string FExtraName;
  double FExtraTimer = 0;
  uint8_t FExtraState = 0;
  int32_t FExtraTrigger = 0;
};
