#pragma once
#include <array>
#include <cstdint>

// How the battle commands one role by itself while automatic play runs:
// the player's record and one per partner slot. The auto-battle window edits
// working copies; the player holds the applied ones. Arrays count from 0
// here (entry 1 is index 0).
struct TAutoBattleRecord {
  int32_t PartnerId = 0;  // partner records loaded from a profile
  std::array<uint8_t, 7> Options{};
  std::array<uint16_t, 2> DefaultSkills{};
  std::array<uint16_t, 3> SequenceSkills{};
  std::array<uint8_t, 3> SequenceTargets{};
  std::array<uint8_t, 3> SequenceKinds{};
  std::array<int32_t, 3> Thresholds{};
  std::array<uint8_t, 3> HealKinds{};
  std::array<int32_t, 3> HealIds{};
  std::array<int32_t, 3> HealTargets{};
  uint8_t StandMode = 1;   // 1 normal, 2 stand at the own place
  uint8_t TargetMode = 1;  // 1, 2 or 3
  bool operator==(const TAutoBattleRecord&) const = default;
};

// The "methods" of one role of automatic play: record 1 the player, record 2
// the partner. Arrays count from 0 here.
struct TAutoMethodRecord {
  uint8_t AnyCheck = 0;
  std::array<uint8_t, 6> Checks{};
  std::array<int32_t, 2> DefaultSkills{};
  std::array<int32_t, 3> SequenceSkills{};
  std::array<uint8_t, 3> SequenceKinds{};
  std::array<uint8_t, 3> SequenceTargets{1, 1, 1};
  std::array<int32_t, 3> Thresholds{};
  std::array<uint8_t, 3> HealKinds{};
  std::array<int32_t, 3> HealIds{};
  std::array<int32_t, 3> HealTargets{4, 4, 0};
  uint8_t CompareMode = 1;
  int32_t CompareValue = 0;
  int32_t FaintSkill = 0;
  uint8_t FaintTarget = 1;
  bool operator==(const TAutoMethodRecord&) const = default;
};
