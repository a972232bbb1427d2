/*
 * Converts text between the GB and Big5 two-byte encodings and supplies the pair tests and table
 * indexes this rests on. Both converters walk the bytes from the left, test whether the byte at
 * hand and the next form a code of the source set, turn that pair into a linear table index and
 * overwrite its two bytes with the code found there. The public helpers answer -1 or false for a
 * view shorter than two bytes.
 */
#include "text/codepage.h"

namespace {

inline uint8_t Byte(std::string_view text, size_t i) {
  return static_cast<uint8_t>(text[i]);
}

inline bool InRange(uint8_t b, uint8_t lo, uint8_t hi) {
  return b >= lo && b <= hi;
}

inline bool IsBig5Pair(uint8_t lead, uint8_t trail) {
  return InRange(lead, 0xA1, 0xF9) && (InRange(trail, 0x40, 0x7E) || InRange(trail, 0xA1, 0xFE));
}

inline bool IsGBPair(uint8_t lead, uint8_t trail) {
  return InRange(lead, 0xA1, 0xFE) && InRange(trail, 0xA1, 0xFE);
}

// A lead byte owns 157 columns: 63 for trails 0x40-0x7E, then 94 for 0xA1-0xFE. Lead 0xA4 with
// trail 0xA1 gives 157 * 3 + 63 = 534. The lead is not checked, so one below 0xA1 gives a negative
// index.
inline int32_t Big5PairIndex(uint8_t lead, uint8_t trail) {
  int32_t column;
  if (InRange(trail, 0x40, 0x7E)) {
    column = trail - 0x40;
  } else if (InRange(trail, 0xA1, 0xFE)) {
    column = 63 + (trail - 0xA1);
  } else {
    return -1;
  }
  return 157 * (int32_t(lead) - 0xA1) + column;
}

inline int32_t GBSpecialPairIndex(uint8_t lead, uint8_t trail) {
  const uint16_t code = uint16_t(lead << 8 | trail);
  switch (code) {
    case 0xA060:
      return 0;
    case 0x8A85:
      return 1;
    case 0xB56B:
      return 2;
    default:
      return -1;
  }
}

inline void PutCode(std::string& out, size_t at, uint16_t code) {
  out[at] = static_cast<char>(code >> 8);
  out[at + 1] = static_cast<char>(code & 0xFF);
}

// The pair at p: the byte there and the next one, or a space after the last.
inline uint8_t TrailAt(std::string_view text, size_t p) {
  // 0x20 is in no trail range and ends no special code, so a lone last byte never pairs and
  // PutCode stays inside the string.
  return p + 1 < text.size() ? Byte(text, p + 1) : uint8_t{0x20};
}

}  // namespace

// Neither byte is range-checked: 0xB0 0xA1 gives 94 * 15 = 1410, but bytes below 0xA1 can give a
// negative index.
int32_t GBIndex(std::string_view text) {
  if (text.size() < 2) return -1;
  return 94 * (int32_t(Byte(text, 0)) - 0xA1) + (int32_t(Byte(text, 1)) - 0xA1);
}

int32_t GBSpecialIndex(std::string_view text) {
  if (text.size() < 2) return -1;
  return GBSpecialPairIndex(Byte(text, 0), Byte(text, 1));
}

int32_t Big5Index(std::string_view text) {
  if (text.size() < 2) return -1;
  return Big5PairIndex(Byte(text, 0), Byte(text, 1));
}

std::string CodeToBytes(uint16_t code) {
  std::string out(2, '\0');
  PutCode(out, 0, code);
  return out;
}

bool IsBig5Char(std::string_view text) {
  return text.size() >= 2 && IsBig5Pair(Byte(text, 0), Byte(text, 1));
}

// Reads two bytes at p without a length, so both must be readable.
bool IsBig5CharP(const uint8_t* p) {
  return IsBig5Pair(p[0], p[1]);
}

bool IsGBChar(std::string_view text) {
  return text.size() >= 2 && IsGBPair(Byte(text, 0), Byte(text, 1));
}

// Both directions keep the length, so the result is written in place of a
// copy: a converted pair overwrites its two bytes, anything else stays.
std::string GBToBig5(std::string_view text) {
  std::string out(text);
  size_t p = 0;
  while (p < text.size()) {
    const uint8_t lead = Byte(text, p);
    const uint8_t trail = TrailAt(text, p);
    if (IsGBPair(lead, trail)) {
      const int32_t i = 94 * (int32_t(lead) - 0xA1) + (int32_t(trail) - 0xA1);
      if (i >= 0 && i < kGBToBig5TableSize) {
        PutCode(out, p, GBToBig5Table[i]);
        p += 2;
        continue;
      }
    } else {
      // The three special codes all fail IsGBPair, by lead or by trail, so they can be reached
      // only from this branch.
      const int32_t s = GBSpecialPairIndex(lead, trail);
      if (s >= 0 && s < kGBSpecialTableSize) {
        PutCode(out, p, GBSpecialTable[s]);
        p += 2;
        continue;
      }
    }
    ++p;
  }
  return out;
}

std::string Big5ToGB(std::string_view text) {
  std::string out(text);
  size_t p = 0;
  while (p < text.size()) {
    const uint8_t lead = Byte(text, p);
    const uint8_t trail = TrailAt(text, p);
    if (IsBig5Pair(lead, trail)) {
      const int32_t i = Big5PairIndex(lead, trail);
      if (i >= 0 && i < kBig5ToGBTableSize) {
        PutCode(out, p, Big5ToGBTable[i]);
        p += 2;
        continue;
      }
    }
    ++p;
  }
  return out;
}

void InitCodePageTables() {}
