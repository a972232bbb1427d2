#include "actors/human.h"

#include "data/arith_errors.h"

namespace {

constexpr int32_t kLevel = 35;
constexpr int32_t kJob = 31;
constexpr int32_t kEffectiveLevel = 40;

void CheckIndex(int32_t index) {
  if (index < 0 || index > 255) throw ERangeError();
}

}  // namespace

bool IsValue7To10(int32_t value) {
  return value >= 7 && value <= 10;
}

int32_t EffectiveLevel(int32_t level, int32_t job) {
  return IsValue7To10(job) ? level + 120 : level;
}

int32_t THuman::GetAttribute(int32_t index) const {
  CheckIndex(index);
  if (index == kEffectiveLevel) return EffectiveLevel(attributes_[kLevel], attributes_[kJob]);
  return attributes_[size_t(index)];
}

void THuman::SetAttribute(int32_t index, int32_t value, int32_t second) {
  CheckIndex(index);
  attributes_[size_t(index)] = value;
  if (index >= 210 && index <= 215) seconds_[size_t(index - 210)] = second;
}

int32_t THuman::GetSecondValue(int32_t index) const {
  if (index < 210 || index > 215) return 0;
  return seconds_[size_t(index - 210)];
}
