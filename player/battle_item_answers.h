#pragma once

namespace net {
class Composer;
}

// The player's answers to "Leave fight?", asked for a battle-only item
// (BattleUseSlot) and for item 33030 (BattleUseSlot2): the asker remembers
// the inventory slot first. A confirmation sends the use only for a slot
// 1..50; a cancel forgets the slot.
void ConfirmLeaveFightItem();
void CancelLeaveFightItem();
void ConfirmLeaveFightItem2();
void CancelLeaveFightItem2();

// 77 (the slot in the place of the minor) and 23/136 (the slot).
void RegisterBattleItemRequests(net::Composer& builders);
