#pragma once
#include <array>
#include <cstdint>

#include "minigames/claw/doll_manage.h"

// The sixteen dolls of the second claw machine: four kinds worth their
// points, no refill.
namespace catch_doll2 {

// The dolls are the first machine's kind of figure.
using TNpcDoll = catch_doll::TNpcDoll;

// NPC ids and points of the four kinds (index 1..4).
constexpr std::array<uint16_t, 5> kDollNpcIds2 = {0, 14330, 14238, 17000, 17828};
constexpr std::array<int32_t, 5> kDollPoints = {0, 10, 5, 2, 1};

class TDollManage : public catch_doll::TDollSet {
 public:
  static constexpr int32_t kDolls = 16;
  TDollManage();
};

}  // namespace catch_doll2

extern catch_doll2::TDollManage* DollManage2;
