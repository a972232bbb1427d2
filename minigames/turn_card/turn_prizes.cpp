// The turn-card game's prize catalogue and the prize rows' labels.
#include "minigames/turn_card/turn_prizes.h"

#include <array>
#include <cstddef>

namespace turn_card {

namespace {

// Turns a one-byte deal code into a grade, item id and piece count, and builds the text shown for
// a prize. CatalogueEntry splits the byte range into four bands and subtracts each band's offset,
// so the first code of a band is entry 1 of its table. The bands are wider than their tables, and
// a code past the end of its table yields a default entry with grade None.
struct TEntry {
  uint16_t Id;
  uint8_t Count;
};

constexpr std::array<TEntry, 11> kTableA{{{25180, 1},
                                          {25130, 1},
                                          {25124, 1},
                                          {25120, 1},
                                          {25121, 1},
                                          {22137, 1},
                                          {15041, 1},
                                          {11061, 1},
                                          {25056, 1},
                                          {25057, 1},
                                          {24129, 1}}};
constexpr std::array<TEntry, 5> kTableB{
    {{25059, 1}, {25060, 1}, {25061, 1}, {34123, 1}, {25227, 1}}};
constexpr std::array<TEntry, 10> kTableC{{{34241, 1},
                                          {34332, 1},
                                          {34353, 1},
                                          {34226, 3},
                                          {34214, 1},
                                          {34114, 1},
                                          {34137, 1},
                                          {34122, 1},
                                          {35004, 1},
                                          {35006, 1}}};
// The position is part of the deal code, so reordering changes what a code means. Item 34220
// stands here twice: code 146 gives four pieces, code 152 gives two.
constexpr std::array<TEntry, 20> kTableD{
    {{34354, 1}, {34285, 1}, {34203, 1}, {34113, 1}, {33029, 2}, {34329, 1}, {34327, 1},
     {34331, 1}, {34351, 1}, {34350, 1}, {34220, 4}, {30276, 2}, {35002, 1}, {35007, 1},
     {35012, 1}, {35013, 1}, {34220, 2}, {34112, 1}, {34111, 2}, {34270, 2}}};

// Index counts from 1. Zero, negative and too large values return the default entry, so the
// subtraction below stays inside the array.
template <size_t N>
TCatalogueEntry From(const std::array<TEntry, N>& Table, int32_t Index, TGrade Grade) {
  if (Index < 1 || size_t(Index) > N) return {};
  const TEntry& e = Table[size_t(Index - 1)];
  return {Grade, e.Id, e.Count};
}

}  // namespace

// Code 48 becomes entry 3 of kTableB, item 25061. Code 51 would be entry 6 of five and has no
// entry; code 0 lies in no band.
TCatalogueEntry CatalogueEntry(uint8_t Code) {
  if (Code >= 1 && Code <= 45) return From(kTableA, Code, TGrade::First);
  if (Code >= 46 && Code <= 90) return From(kTableB, Code - 45, TGrade::Second);
  if (Code >= 91 && Code <= 135) return From(kTableC, Code - 90, TGrade::Third);
  if (Code >= 136) return From(kTableD, Code - 135, TGrade::Plain);
  return {};
}

std::string GradeText(TGrade Grade) {
  switch (Grade) {
    case TGrade::First:
      return "\xA4\x40\xBC\xFA:";  // 一獎:
    case TGrade::Second:
      return "\xA4\x47\xBC\xFA:";  // 二獎:
    case TGrade::Third:
      return "\xA4\x54\xBC\xFA:";  // 三獎:
    default:
      return {};
  }
}

// A graded prefix takes 5 bytes, leaving 14 for the name; a plain card has no prefix and keeps up
// to 19 bytes of name.
std::string PrizeLabel(TGrade Grade, const std::string& Name) {
  std::string label = GradeText(Grade) + Name;
  if (label.size() > 19) label.resize(19);
  return label;
}

}  // namespace turn_card
