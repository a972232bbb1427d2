/*
 * Turns raw member values into the widths, numbers and words of the status page. The functions
 * keep no state of their own, and ExpView reads the experience tables through the global
 * Calculator.
 */
#include "items/equip_status_view.h"

#include <algorithm>
#include <cmath>

#include "data/calculator.h"

namespace equip_status {

int32_t BarFill(int64_t Value, int64_t Max, int32_t Width) {
  // Turning away a maximum of 0 here also keeps the division below from dividing by zero.
  if (Max <= 0 || Value <= 0 || Width <= 0) return 0;
  // Rounding up keeps a tiny value visible: 1 of 1000 on a bar of 50 gives (50 + 999) / 1000 = 1
  // column.
  if (Value >= Max) return Width;
  // Both below 2^32 and Width small: the product stays inside 64 bits.
  return int32_t((Value * Width + Max - 1) / Max);
}

TExpView ExpView(uint8_t Level, uint32_t Exp, uint8_t Curve) {
  TExpView v;
  const uint32_t base = Calculator ? Calculator->TotalExp(Level, Curve) : 0;
  // Level 255 has no next level, and adding 1 would wrap the byte to 0.
  v.Next = Calculator && Level < 255 ? Calculator->LevelExp(uint8_t(Level + 1), Curve) : 0;
  if (Exp < base) {
    // Shown as a full bar over "0/next"; the member keeps its EXP.
    v.Progress = 0;
    v.Ratio = 1;
  } else {
    v.Progress = Exp - base;
    v.Ratio = v.Next == 0 ? 0 : std::min(1.0, double(v.Progress) / double(v.Next));
  }
  // Truncated, so 99.9 percent shows as 99.
  v.Percent = int32_t(std::trunc(v.Ratio * 100));
  return v;
}

int32_t HalfRounded(int32_t V) {
  // By the default rounding mode 5 gives 2 and 7 gives 4.
  return int32_t(std::nearbyint(double(V) * 0.5));
}

int32_t PendingDigitsX(int32_t Count, int32_t Step) {
  if (Count < 10) return Step;
  if (Count < 100) return Step / 2;
  return 0;
}

const char* RankTitle(int32_t Rank) {
  static constexpr const char* kTitles[12] = {"",         "Recruit",  "Private", "PFC",
                                              "Corporal", "Sergeant", "SSG",     "2d Lieut",
                                              "1t Lieut", "Captain",  "Major",   "Colonel"};
  return Rank >= 0 && Rank < 12 ? kTitles[Rank] : "";
}

const char* WeaponKindName(int32_t Kind) {
  switch (Kind) {
    case 1:
      return "Sabr";
    case 2:
      return "Swrd";
    case 3:
      return "Spear";
    case 4:
      return "Crossbow";
    case 5:
    case 102:
      return "Staff";
    case 6:
      return "Slash";
    case 7:
      return "Gloves";
    case 8:
      return "Axe";
    case 9:
      return "Club";
    case 10:
      return "Other magic arms";
    case 11:
      return "Gun";
    case 103:
      return "ninja weapon";
    default:
      return "";
  }
}

}  // namespace equip_status
