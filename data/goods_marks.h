#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/table_file.h"

// What the texts describing an item's goods share (the vending rows, the
// stall list, the item pop-ups): the bonus slots of the item's record, the
// shares the plus level, forge level and socket stone add to them, the signed
// bonus adjustments and the uses left.
namespace goods_marks {

// The flat bonus of forge levels 0..10.
inline constexpr uint16_t kForgeBonus[11] = {0, 2, 4, 6, 8, 10, 12, 14, 18, 24, 32};

// A sign-and-magnitude nibble (bit 3 the sign): -7..+7.
inline int32_t SignedNibble(uint8_t Nibble) {
  const int32_t magnitude = Nibble & 7;
  return (Nibble & 8) != 0 ? -magnitude : magnitude;
}
inline int32_t HighNibble(uint8_t Value) {
  return SignedNibble(uint8_t(Value >> 4));
}
inline int32_t LowNibble(uint8_t Value) {
  return SignedNibble(uint8_t(Value & 0x0F));
}

// ceil((250 - wear) / (Scale / Uses)) in the precision of Scale: each text
// keeps the constant and the precision it has always counted with. No uses
// leave 0.
template <class Real>
int64_t UsesLeft(uint8_t Wear, uint16_t Uses, Real Scale) {
  if (Uses == 0) return 0;
  const Real step = Scale / Real(Uses);
  return int64_t(std::ceil(Real(250 - int32_t(Wear)) / step));
}

// The attributes the plus and forge levels raise: Hp, Sp and the worn stats;
// with Shooting also shooting.
bool RaisableAttribute(int32_t Attribute, bool Shooting = false);

// The two bonus slots of an item record.
struct TBonusSlots {
  std::array<uint16_t, 2> Attr{};
  std::array<int32_t, 2> Value{};

  static TBonusSlots Of(const tables::RecordView& Record);
  // Slots with a raisable attribute stored at 101 or more.
  int32_t Raisable(bool Shooting = false) const;
  // Slots with a real attribute (not 0, not 250) stored above 100: those the
  // socket stone raises.
  int32_t Raised() const;
};

// The share of Whole that each raised slot gets: all of it for one slot,
// half for two, nothing otherwise.
inline int32_t SlotShare(int32_t Slots, int32_t Whole) {
  return Slots == 1 ? Whole : Slots == 2 ? Whole / 2 : 0;
}

// The name a goods text gives an attribute: "" for none, nullptr when the
// slot is left out altogether.
using TAttrName = const char* (*)(uint16_t Attribute);

// The bonus part of a goods description: for each slot its name (", "
// between two), and unless stored at 0 or 100 ":+n" or ":-n" with the
// adjustment ("%" behind bulletproof); a slot stored at 101 or more then
// shows each positive extra (the stone, plus and forge shares) as "+n".
std::string BonusText(const TBonusSlots& Slots, const std::array<int32_t, 2>& Adjust,
                      const std::array<int32_t, 3>& Extras, TAttrName Name);

}  // namespace goods_marks
