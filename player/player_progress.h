#pragma once
#include <array>
#include <cstdint>

struct TProgressEntry {
  uint16_t Id = 0;
  uint8_t Value = 0;
};

// The local player's flags and progress: the progress table, the flag bits
// and the event marks.
struct TPlayerProgress {
  std::array<TProgressEntry, 201> ProgressTable{};  // entries 1..200
  int16_t ProgressCount = 0;
  std::array<uint8_t, 500> FlagSet{};  // flag bits 1..4000
  // 1 when flag bit n (1..4000, least significant bit of a byte first) is
  // set; 0 for n = 0 and beyond the set.
  uint8_t TestFlagBit(uint32_t n) const;
  uint8_t FlagsChanged = 0;
  uint8_t ProgressChanged = 0;
  // The event marks the player holds, one counter per mark 0..200.
  std::array<uint8_t, 201> MarkCounters{};
  // Points the server granted, told once by the next cut-scene of an event.
  uint8_t PointsNoticePending = 0;
  int32_t PointsNoticeValue = 0;
};
