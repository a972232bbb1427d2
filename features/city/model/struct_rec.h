#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// One building slot of the own city: the 41-byte record the server sends
// whole (little-endian), field by field. The bytes the client does not read
// are kept so that a record written back is the one received.
struct TStructRec {
  static constexpr size_t kSize = 41;
  // Building kinds with a meaning of their own on the grid.
  static constexpr uint16_t kGate = 117;
  static constexpr uint16_t kRoad = 122;

  uint16_t Kind = 0;  // building id; 0 marks an empty slot
  uint8_t X = 0;      // city cell of the footprint's anchor (smallest x,
  uint8_t Y = 0;      // largest y)
  uint8_t Level = 0;
  uint8_t Variant = 0;  // 1 the alternative picture
  uint8_t State = 0;    // 1 normal, 2 building, 5 repairing, 6 upgrading,
                        // 7 and 9 a unit shown as its base, 10 searching
  uint16_t Hp = 0;
  std::array<uint8_t, 2> Kept9{};
  double TimeMark = 0;
  uint8_t PictureParam = 0;
  uint8_t FireState = 0;
  uint8_t Kept21 = 0;
  float Stock = 0;
  uint8_t Kept26 = 0;
  uint16_t AuxWord = 0;  // a unit's current strength
  std::array<uint8_t, 11> Kept29{};
  uint8_t Kept40 = 0;

  bool Empty() const { return Kind == 0; }

  // Reads the first kSize bytes; false (Out untouched) when fewer arrive.
  static bool Read(std::span<const uint8_t> Bytes, TStructRec& Out);
  // The record's kSize bytes as the server sends them.
  std::array<uint8_t, kSize> Bytes() const;

  friend bool operator==(const TStructRec&, const TStructRec&) = default;
};
