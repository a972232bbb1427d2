#pragma once
#include <cstdint>

#include "gui/forms/form.h"

namespace net {
class Composer;
}
namespace registration {
class WindowRegistry;
}

// The small battle panel (created hidden at loading). For now it holds what
// other windows send through it: the end choice that the leave requests
// carry (1 win, 2 lose, 3 run; 0 until something sets it) and the inventory
// slot of an item whose use in battle waits for the player's answer.
class TFightForm1 : public TFq_Form {
 public:
  TFightForm1();
  ~TFightForm1() override;

  uint8_t EndChoice = 0;
  uint8_t FPendingItemSlot = 0;

  // The OK answer of "Want to use #RVictory Medal/#R to win?": a win, and
  // 23/106 with the waiting slot.
  void UseVictoryMedal();
  // The Cancel answer: the slot is forgotten.
  void ClearPendingItem() { FPendingItemSlot = 0; }
};

// The panel of the battle shown; none before loading.
extern TFightForm1* FightForm1;

// 11/1, leave the battle, with the panel's end choice (0 without a panel);
// 23/106, the victory medal, with the end choice and the waiting slot.
void RegisterBattleRequests(net::Composer& builders);
void RegisterWindowClasses_fightForm1(registration::WindowRegistry& Factories);
