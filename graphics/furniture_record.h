#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A piece of furniture of the house layout, in memory and on the wire alike
// (57 bytes, little-endian). Item ids are kept unsigned: every furniture id
// lies above 32767.
struct TFurnitureRec {
  static constexpr size_t kBytes = 57;
  static constexpr int32_t kStackSlots = 10;

  uint16_t ItemId = 0;  // 0: an empty record
  int32_t X = 0;        // house cell
  int32_t Y = 0;
  int32_t Z = 0;  // level 1..5 of the lowest cell
  uint8_t Rotation = 0;
  uint16_t StandsOn = 0;  // the record it stands on, 0 the floor
  uint16_t Unused = 0;
  std::array<uint16_t, kStackSlots + 1> Stacked{};  // 1..10: records standing on it
  std::array<uint8_t, 8> Carried{};
  uint8_t Floor = 0;
  uint8_t Retained = 0;  // 1: in the depot, off the floor
  uint8_t State = 0;
  uint8_t Switch = 0;
  std::array<uint8_t, 6> Tail{};

  // Bytes beyond the end of the block read as 0.
  static TFurnitureRec Decode(std::string_view b) {
    const auto u8 = [&](size_t at) { return at < b.size() ? uint8_t(b[at]) : uint8_t(0); };
    const auto u16 = [&](size_t at) { return uint16_t(u8(at) | (u8(at + 1) << 8)); };
    const auto i32 = [&](size_t at) {
      return int32_t(uint32_t(u16(at)) | (uint32_t(u16(at + 2)) << 16));
    };
    TFurnitureRec r;
    r.ItemId = u16(0);
    r.X = i32(2);
    r.Y = i32(6);
    r.Z = i32(10);
    r.Rotation = u8(14);
    r.StandsOn = u16(15);
    r.Unused = u16(17);
    for (int32_t k = 1; k <= kStackSlots; ++k)
      r.Stacked[size_t(k)] = u16(size_t(19 + 2 * (k - 1)));
    for (size_t k = 0; k < r.Carried.size(); ++k)
      r.Carried[k] = u8(39 + k);
    r.Floor = u8(47);
    r.Retained = u8(48);
    r.State = u8(49);
    r.Switch = u8(50);
    for (size_t k = 0; k < r.Tail.size(); ++k)
      r.Tail[k] = u8(51 + k);
    return r;
  }

  std::string Encode() const {
    std::string out;
    out.reserve(kBytes);
    const auto u8 = [&](uint32_t v) { out.push_back(char(uint8_t(v))); };
    const auto u16 = [&](uint32_t v) {
      u8(v);
      u8(v >> 8);
    };
    const auto i32 = [&](int32_t v) {
      u16(uint32_t(v));
      u16(uint32_t(v) >> 16);
    };
    u16(ItemId);
    i32(X);
    i32(Y);
    i32(Z);
    u8(Rotation);
    u16(StandsOn);
    u16(Unused);
    for (int32_t k = 1; k <= kStackSlots; ++k)
      u16(Stacked[size_t(k)]);
    for (const uint8_t c : Carried)
      u8(c);
    u8(Floor);
    u8(Retained);
    u8(State);
    u8(Switch);
    for (const uint8_t c : Tail)
      u8(c);
    return out;
  }
};
