#include "actors/pattern.h"

#include <string>

#include "platform/arith_errors.h"
#include "platform/debug_log.h"

namespace {

// Where one group of a number goes: a triplet, and the one selector besides
// 255 that also writes it (0: only 255).
struct TTarget {
  int8_t Triplet = -1;  // -1: the group is not written
  uint8_t Selector = 0;
};

// By part 1..6, the targets of the top, middle and low group.
constexpr TTarget kTargets[6][3] = {
    {{0, 1}, {1, 0}, {2, 0}},   {{3, 0}, {4, 2}, {5, 2}},   {{6, 2}, {7, 5}, {8, 5}},
    {{9, 3}, {10, 3}, {11, 4}}, {{3, 0}, {13, 0}, {14, 5}}, {{-1, 0}, {-1, 0}, {11, 6}},
};

// The top, middle and low group of a pattern number (truncating division, so
// a negative number gives negative groups).
void Groups(int32_t number, int64_t (&groups)[3]) {
  const int64_t n = number;
  groups[0] = n / 1'000'000;
  groups[1] = (n / 1'000) % 1'000;
  groups[2] = n % 1'000;
}

uint8_t CheckedDigit(int64_t digit) {
  if (digit < 0 || digit > 255) throw ERangeError();
  return uint8_t(digit);
}

// The three digits of a group into a triplet, first digit first.
void WriteTriplet(TPattDigits& digits, int32_t triplet, int64_t group) {
  const size_t at = size_t(triplet) * 3;
  digits[at] = CheckedDigit(group / 100);
  digits[at + 1] = CheckedDigit((group / 10) % 10);
  digits[at + 2] = CheckedDigit(group % 10);
}

void Report(const ERangeError& error, const char* where) {
  platform::DeveloperLogLine(std::string(error.what()) + where);
}

}  // namespace

void SeparatePatt(TPattDigits& digits, int32_t number, int32_t part, uint8_t group) {
  if (part < 1 || part > 6) return;
  int64_t groups[3];
  Groups(number, groups);
  try {
    for (size_t g = 0; g < 3; ++g) {
      const TTarget& target = kTargets[part - 1][g];
      if (target.Triplet < 0) continue;
      if (group == 255 || (target.Selector != 0 && group == target.Selector))
        WriteTriplet(digits, target.Triplet, groups[g]);
    }
  } catch (const ERangeError& error) {
    Report(error, "In THumManage.SeparatePatt Procedure ");
  }
}

void SeparatePetPatt(TPattDigits& digits, int32_t number, int32_t, uint8_t group) {
  if (group != 255) return;
  int64_t groups[3];
  Groups(number, groups);
  try {
    WriteTriplet(digits, 13, groups[0]);
    WriteTriplet(digits, 1, groups[1]);
    WriteTriplet(digits, 2, groups[2]);
  } catch (const ERangeError& error) {
    Report(error, "In THumManage.SeparatePetPatt Procedure ");
  }
}
