/*
 * Looks up the lowest value for a base stat by class, and answers an always empty list of lost
 * skills.
 */
#include "data/stat_rules.h"

namespace {
constexpr std::array<int32_t, 11> kStatFloor = {0, 1, 2, 3, 4, 5, 6, 7, 10, 15, 23};
}  // namespace

int32_t StatFloor(uint8_t floorClass) {
  // Class 200 is clamped to index 10 and gives 23.
  return kStatFloor[floorClass < kStatFloor.size() ? floorClass : kStatFloor.size() - 1];
}

std::vector<uint16_t> SkillsLostByStats(const TBaseStats&) {
  return {};
}
