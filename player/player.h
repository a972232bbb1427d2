#pragma once
#include <cstdint>

// The local player's character.
class TPlayer {
 public:
  // 0 none, 4 spectator, any other value: taking part in a battle.
  uint8_t BattleRole = 0;

  bool InBattle() const { return BattleRole != 0 && BattleRole != 4; }
};

extern TPlayer* LocalPlayer;
