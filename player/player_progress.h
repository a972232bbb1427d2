#pragma once
#include <array>
#include <cstdint>
#include <string_view>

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
  // The server's bulk writes, payload from the minor on (server_tables.cpp).
  // 24/7: pairs of (flag byte 1..500, value), eight flags at once; 24/6:
  // records of (entry 0..200, 16-bit id, value), counted in ProgressCount
  // whether the entry was free or not. Only whole pairs and records are
  // read. A byte number 0 or an entry above 200 ends the message with
  // net::RangeError; what came before stays, and the changed mark (and for
  // 24/6 the maid's talk reset) is given all the same.
  void RecvFlagBytes(std::string_view payload);
  void RecvProgressEntries(std::string_view payload);
  // The event marks the player holds, one counter per mark 0..200.
  std::array<uint8_t, 201> MarkCounters{};
  // Points the server granted, told once by the next cut-scene of an event.
  uint8_t PointsNoticePending = 0;
  int32_t PointsNoticeValue = 0;
};
