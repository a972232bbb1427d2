#pragma once
#include <cstdint>

namespace net {
class Composer;
}

// The small battle panel: for now only its end choice, which the leave
// request carries (1 win, 2 lose, 3 run; 0 until a button sets it).
class TFightForm1 {
 public:
  uint8_t EndChoice = 0;
};

// The panel of the battle shown; none outside battle.
extern TFightForm1* FightForm1;

// 11/1, leave the battle: the panel's end choice (0 without a panel).
void RegisterBattleRequests(net::Composer& builders);
