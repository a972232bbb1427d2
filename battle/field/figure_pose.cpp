#include "battle/field/figure_pose.h"

#include <initializer_list>

namespace {

// Turns within the eight poses starting at base.
uint8_t Ring(int32_t base, int32_t pose, int32_t facing) {
  return uint8_t(base + ((pose - base) + facing + 2) % 8);
}

bool IsRingCode(int32_t p, int32_t& base) {
  for (int32_t b : {18, 46, 54, 66})
    if (p >= b && p < b + 8) {
      base = b;
      return true;
    }
  return false;
}

bool IsTwoWayPair(int32_t first) {
  for (int32_t c : {28, 32, 36, 38, 40, 44, 64})
    if (first == c) return true;
  return false;
}

bool IsFourWayPair(int32_t first) {
  for (int32_t c : {16, 26, 30, 34, 42, 62})
    if (first == c) return true;
  return false;
}

// The side view a four-way pair shows for an odd turned facing.
uint8_t FourWaySideView(int32_t first, int32_t e) {
  if (first == 16) return uint8_t(e + 8);
  if (first == 42) return uint8_t(40 + e / 2);
  return uint8_t(first + e / 2);
}

TFigurePose FrontBackView(int32_t p, int32_t l, int32_t f) {
  if (p <= 15) return {Ring(p - p % 8, p, f), uint8_t(l)};
  int32_t base = 0;
  if (IsRingCode(p, base)) return {Ring(base, p, f), uint8_t(l)};
  if (p >= 74) return {uint8_t(p), uint8_t(l)};
  const int32_t first = p - p % 2;
  const int32_t e = (p == first ? f + 4 : f) % 8;
  if (IsTwoWayPair(first)) return {uint8_t(e < 4 ? first : first + 1), uint8_t(l)};
  if (!IsFourWayPair(first)) return {uint8_t(p), uint8_t(l)};
  if (e % 2 == 0) return {uint8_t(e < 4 ? first : first + 1), uint8_t(l)};
  return {FourWaySideView(first, e), uint8_t(first == 34 ? l / 2 + 4 : l + 4)};
}

// A side-view row: four codes first..first + 3, turned by 1, 3, 5 and 7;
// odd turned facings show OddBase + Spread * ((e - 1) / 2), even ones fall
// back to the front (e = 0, 2) or back (e = 4, 6) pose.
struct TSideRow {
  int32_t First;
  int32_t OddBase;
  int32_t Front;
  int32_t Back;
  int32_t Spread = 1;
};

constexpr TSideRow kSideRows[] = {
    {26, 26, 26, 27}, {30, 30, 30, 31}, {34, 34, 34, 35}, {40, 40, 42, 43}, {62, 62, 62, 63},
};

TFigurePose Turned(const TSideRow& row, int32_t turn, int32_t l, int32_t f) {
  const int32_t e = (f + turn + 2) % 8;
  if (e % 2 == 1) return {uint8_t(row.OddBase + row.Spread * ((e - 1) / 2)), uint8_t(l)};
  return {uint8_t(e < 4 ? row.Front : row.Back), uint8_t(l - 4)};
}

TFigurePose SideView(int32_t p, int32_t l, int32_t f) {
  if (p <= 7) return {Ring(p - p % 8, p, f), uint8_t(l)};
  // 9, 11, 13, 15 turn by p - 8 and show e + 8 for odd facings.
  if (p <= 15 && p % 2 == 1) return Turned({9, 9, 16, 17, 2}, p - 8, l, f);
  for (const TSideRow& row : kSideRows)
    if (p >= row.First && p <= row.First + 3) return Turned(row, 2 * (p - row.First) + 1, l, f);
  return {uint8_t(p), uint8_t(l)};
}

}  // namespace

TFigurePose MapFigurePose(uint8_t pose, uint8_t layer, uint8_t facing) {
  const int32_t f = facing % 8;
  return layer < 4 ? FrontBackView(pose, layer, f) : SideView(pose, layer, f);
}
