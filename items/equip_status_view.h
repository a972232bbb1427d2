#pragma once
#include <cstdint>

// The numbers the status page shows, worked out apart from the drawing so
// that a bad value can never reach a picture call or the member's record.
namespace equip_status {

// Columns of a bar Width wide filled to Value of Max: ceil(Width x Value /
// Max) in 64 bits, 0 for a maximum of 0 or less, never past the bar.
int32_t BarFill(int64_t Value, int64_t Max, int32_t Width);

// The EXP row: the progress into the level and the need of the next one.
// EXP below the level's base shows a full bar and progress 0; the member's
// record is never touched.
struct TExpView {
  uint32_t Progress = 0;
  uint32_t Next = 0;
  double Ratio = 0;  // 0..1
  int32_t Percent = 0;
};
TExpView ExpView(uint8_t Level, uint32_t Exp, uint8_t Curve);

// Half of v rounded to the nearest integer, halves to even.
int32_t HalfRounded(int32_t V);

// The step before the pending count of a stat row: one, two or three digits
// sit right-aligned in the same three places.
int32_t PendingDigitsX(int32_t Count, int32_t Step);

// The rank title of rank 0..11; empty for any other.
const char* RankTitle(int32_t Rank);
// The weapon kind name of an NPC record; empty for an unknown kind.
const char* WeaponKindName(int32_t Kind);

}  // namespace equip_status
