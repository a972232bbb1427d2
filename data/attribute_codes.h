#pragma once
#include <cstdint>

// The indices of a figure's attributes (GetAttribute, SetAttribute) that the
// code reads by name. The others are read by their number where they are used.
namespace attr {

inline constexpr int32_t kType = 24;  // the element type
inline constexpr int32_t kHp = 25;
inline constexpr int32_t kSp = 26;
inline constexpr int32_t kInt = 27;
inline constexpr int32_t kStr = 28;
inline constexpr int32_t kCon = 29;
inline constexpr int32_t kAgi = 30;
inline constexpr int32_t kJob = 31;
inline constexpr int32_t kWis = 33;
inline constexpr int32_t kLevel = 35;
inline constexpr int32_t kExp = 36;
inline constexpr int32_t kCurve = 39;           // the level-curve kind
inline constexpr int32_t kEffectiveLevel = 40;  // the level that worn items ask for
inline constexpr int32_t kSpeed = 45;
inline constexpr int32_t kHpGrowth = 48;
inline constexpr int32_t kSpGrowth = 49;
inline constexpr int32_t kMaxHpExtra = 55;
inline constexpr int32_t kLoyalty = 65;  // a partner's loyalty, shown as its lives
inline constexpr int32_t kMaxHp = 205;
inline constexpr int32_t kMaxSp = 206;
inline constexpr int32_t kMaxHpBonus = 207;
inline constexpr int32_t kMaxSpBonus = 208;

}  // namespace attr
