#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TProgressEntry {
  uint16_t Id = 0;
  uint8_t Value = 0;
};

// The local player's flags and progress: the progress table, the flag bits
// and the event marks. The server fills both stores; player_progress.cpp.
struct TPlayerProgress {
  static constexpr uint16_t kProgressEntries = 200;
  static constexpr uint16_t kFlagBits = 4000;

  std::array<TProgressEntry, kProgressEntries + 1> ProgressTable{};  // entries 1..200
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

  // The first entry 1..200 holding the id (id 0: the first free entry); 0
  // when none.
  uint16_t ProgressSlotById(uint16_t id) const;
  // The value of the first entry holding the id; 0 when none.
  uint8_t ProgressById(uint16_t id) const;
  // The first free entry; 0 when the count says full or none is free.
  uint16_t FreeProgressSlot() const;
  // The eight characters "0"/"1" of b, most significant bit first.
  static std::string ByteToBitString(uint8_t b);
  // The flag named in the record of mark 13001 is set (false when the
  // record names none).
  bool IsMarkFlagSet() const;
  // Writes flag n: value 1 sets it, any other value clears it; n outside
  // 1..4000 raises ERangeError with nothing changed.
  void WriteFlagBit(uint32_t n, uint8_t value);

  // The server's progress counters (24/1, 24/2, 24/4): the entry changed,
  // or 0 when nothing changed. A value never passes 255 nor falls below 0;
  // an entry whose value reaches 0 is freed.
  uint16_t ProgressAdd(uint16_t id, uint8_t amount);
  uint16_t ProgressSubtract(uint16_t id, uint8_t amount);
  uint16_t ProgressRemove(uint16_t id);

  // The server's bulk writes, payload from the minor on. 24/7: pairs of
  // (byte 1..500, value); 24/6: records of (entry 0..200, id, value). A
  // byte or an entry outside its range raises ERangeError there, with the
  // pairs or records before it kept and the change marked.
  void RecvFlagBytes(std::string_view payload);
  void RecvProgressEntries(std::string_view payload);
};
