/*
 * Keeps two stores for the player: numbered flag bits packed eight to a byte, and a table of
 * counters found by id. The counter changes go through one linear search, in which id 0 stands for
 * a free entry, so freeing an entry means zeroing its id. ProgressCount follows the table and
 * decides whether a new counter may be added. The bulk receivers write straight into the stores
 * and raise the changed marks even when a bad record stops them halfway.
 */
#include "player/player_progress.h"

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player_links.h"

namespace {

constexpr uint16_t kMarkFlagMark = 13001;

}  // namespace

uint8_t TPlayerProgress::TestFlagBit(uint32_t n) const {
  if (n == 0 || n > kFlagBits) return 0;
  // Flag 10 becomes bit 9, which is bit 1 of FlagSet[1].
  const uint32_t bit = n - 1;
  return (FlagSet[bit / 8] >> (bit % 8)) & 1;
}

void TPlayerProgress::WriteFlagBit(uint32_t n, uint8_t value) {
  if (n == 0 || n > kFlagBits) throw ERangeError();
  const uint32_t bit = n - 1;
  const auto mask = uint8_t(1u << (bit % 8));
  if (value == 1)
    FlagSet[bit / 8] |= mask;
  else
    FlagSet[bit / 8] &= uint8_t(~mask);
}

uint16_t TPlayerProgress::ProgressSlotById(uint16_t id) const {
  for (uint16_t e = 1; e <= kProgressEntries; ++e)
    if (ProgressTable[e].Id == id) return e;
  return 0;
}

uint8_t TPlayerProgress::ProgressById(uint16_t id) const {
  const uint16_t e = ProgressSlotById(id);
  return e == 0 ? 0 : ProgressTable[e].Value;
}

uint16_t TPlayerProgress::FreeProgressSlot() const {
  if (ProgressCount >= int16_t(kProgressEntries)) return 0;
  return ProgressSlotById(0);
}

// The mask starts at the top bit and moves right, so 5 gives "00000101".
std::string TPlayerProgress::ByteToBitString(uint8_t b) {
  std::string bits(8, '0');
  for (int i = 0; i < 8; ++i)
    if (b & (0x80u >> i)) bits[size_t(i)] = '1';
  return bits;
}

bool TPlayerProgress::IsMarkFlagSet() const {
  if (!MarkTable || MarkTable->IndexOf(kMarkFlagMark) == 0) return false;
  const uint16_t flag = MarkTable->RecordOf(kMarkFlagMark).U16(tables::mark_field::Number);
  return flag != 0 && TestFlagBit(flag) == 1;
}

// Id 0 marks a free entry: a counter for it would change a free entry's
// value or the count of used entries, so it changes nothing.
uint16_t TPlayerProgress::ProgressAdd(uint16_t id, uint8_t amount) {
  if (id == 0) return 0;
  uint16_t e = ProgressSlotById(id);
  if (e != 0) {
    TProgressEntry& entry = ProgressTable[e];
    // An addition that would pass 255 is refused whole, not capped: with 250 stored, 5 is accepted
    // and 6 returns 0. Working in int32_t keeps the test itself from wrapping.
    if (255 - int32_t(entry.Value) < int32_t(amount)) return 0;
    entry.Value = uint8_t(entry.Value + amount);
    ProgressChanged = 1;
    return e;
  }
  e = FreeProgressSlot();
  if (e == 0) return 0;
  ProgressTable[e].Id = id;
  ProgressTable[e].Value = amount;  // a free entry holds 0
  ++ProgressCount;
  ProgressChanged = 1;
  return e;
}

uint16_t TPlayerProgress::ProgressSubtract(uint16_t id, uint8_t amount) {
  if (id == 0) return 0;
  const uint16_t e = ProgressSlotById(id);
  if (e == 0) return 0;
  TProgressEntry& entry = ProgressTable[e];
  // Taking more than is there is refused as well, so the value cannot wrap below 0.
  if (entry.Value < amount) return 0;
  entry.Value = uint8_t(entry.Value - amount);
  if (entry.Value == 0 && ProgressCount != 0) {
    --ProgressCount;
    // The zero id is what lets ProgressSlotById(0) find this entry again.
    entry.Id = 0;
  }
  ProgressChanged = 1;
  return e;
}

uint16_t TPlayerProgress::ProgressRemove(uint16_t id) {
  if (id == 0) return 0;
  const uint16_t e = ProgressSlotById(id);
  if (e == 0) return 0;
  --ProgressCount;
  ProgressTable[e] = {};
  ProgressChanged = 1;
  return e;
}

void TPlayerProgress::RecvFlagBytes(std::string_view payload) {
  // The byte for the minor is left out and the division drops an odd byte at the end: 6 bytes give
  // 2 pairs.
  const size_t pairs = payload.empty() ? 0 : (payload.size() - 1) / 2;
  net::Reader r(payload);
  // A bad pair ends the message; the bytes written before it still count
  // as a change for the windows that list by flags.
  try {
    for (size_t i = 0; i < pairs; ++i) {
      const uint8_t number = r.u8();
      const uint8_t value = r.u8();
      // Zero would turn into a huge index below. A one-byte number ends at 255, well inside the
      // 500 bytes, so no upper test is needed. Byte 2 holds flags 9..16.
      if (number == 0) throw ERangeError();  // bytes are numbered 1..500
      FlagSet[size_t(number) - 1] = value;
    }
  } catch (...) {
    FlagsChanged = 1;
    throw;
  }
  FlagsChanged = 1;
}

void TPlayerProgress::RecvProgressEntries(std::string_view payload) {
  const size_t records = payload.size() < 5 ? 0 : (payload.size() - 1) / 4;
  net::Reader r(payload);
  const auto changed = [this] {
    ProgressChanged = 1;
    links::Call(PlayerLinks().ResetMaidTalk);
  };
  try {
    for (size_t i = 0; i < records; ++i) {
      const uint8_t e = r.u8();
      const uint16_t id = r.u16();
      const uint8_t value = r.u8();
      // Entry 0 passes and has its own place in the array, but the searches start at 1 and do not
      // see it.
      if (e > kProgressEntries) throw ERangeError();
      ProgressTable[e] = {id, value};
      // Counted whether the entry was free or not, as the server's list
      // expects; a repeated list fills the count.
      ++ProgressCount;
    }
  } catch (...) {
    changed();
    throw;
  }
  changed();
}
