#pragma once
#include <array>
#include <cstdint>
#include <string>

// The win and lose conditions of a mission battle (conditions.cpp,
// condition_targets.cpp).

// One condition as the field keeps it. Kind 2 or 11 wins, 3 loses, 0 is an
// empty record.
struct TConditionRecord {
  int32_t Kind = 0;
  int32_t Sub = 0;
  int32_t Value = 0;
  uint8_t Group = 0;  // 0 stands alone; else listed with its group and kind
  std::string Text;   // the display line, at most 40 bytes
  uint8_t Listed = 0;
  int32_t TargetNumber = 0;  // the building named, 0 none
  uint16_t TargetNpc = 0;    // the NPC fighter named, 0 none
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  int32_t TargetAreaA = 0;  // rows of the target area
  int32_t TargetAreaB = 0;  // columns
};

// A condition as the server sent it: byte 0 is always 0, bytes 1..13 the
// 13-byte condition item in wire order (kind, sub, P1, P2, flag, P3,
// group), the rest 0. Two conditions are the same when bytes 1..13 are.
using TConditionSource = std::array<uint8_t, 22>;

namespace conditions {

constexpr int kSlots = 11;  // records 1..10; 0 stays empty
constexpr int kMaxConditions = 10;
constexpr size_t kItemBytes = 13;
constexpr size_t kLineBytes = 40;

// The fields of a source record.
struct TItem {
  uint8_t Kind = 0;
  uint16_t Sub = 0;
  uint16_t P1 = 0;
  uint16_t P2 = 0;
  uint8_t Flag = 0;
  uint32_t P3 = 0;
  uint8_t Group = 0;
};
TItem ItemOf(const TConditionSource& source);

constexpr bool IsWinKind(int32_t kind) {
  return kind == 2 || kind == 11;
}

}  // namespace conditions
