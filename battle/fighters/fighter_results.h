#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One target of one action of the round.
struct TActionResult {
  uint8_t CellX = 0;
  uint8_t CellY = 0;
  uint8_t ResultKind = 0;
  uint8_t HitMode = 0;
  uint8_t Count = 0;
  struct TEntry {
    uint8_t Code = 0;
    int32_t Value = 0;
    uint8_t Sign = 0;
    // --- Stepped by fight_results.cpp -------------------------------------
    uint8_t Extra = 0;      // the sign byte's hundreds
    int32_t Remaining = 0;  // not shown yet
    int32_t Shown = 0;      // shown by the last step
  };
  std::array<TEntry, 6> Entries{};  // 1..5
  // --- Filled and stepped by fight_results.cpp -----------------------------
  uint16_t Skill = 0;
  uint8_t StepsApplied = 0;
};

// A queued item toss: the target cell and the item.
struct TItemToss {
  uint8_t TargetX = 0;
  uint8_t TargetY = 0;
  uint16_t ItemId = 0;
};

// What the round's results do to a fighter: its queued results and item
// tosses, the hit stage's bookkeeping, pending values, guards and
// transfers (fight_results.cpp, skill_hit.cpp, skill_reactions.cpp).
struct TFighterResults {
  std::vector<std::unique_ptr<TActionResult>> FResults;
  std::vector<TItemToss> FTossQueue;
  // Set by a result of kind 0 or a fall (also a miss).
  uint8_t FStruck = 0;
  uint8_t FHitPending = 0;
  // 60021 or 60031 when the fighter fell by a result of mode 1 or 2.
  uint16_t FDeathSkill = 0;
  struct TLastResult {
    uint8_t Count = 0;
    std::array<int32_t, 6> Value{};
    std::array<uint8_t, 6> Code{};
    std::array<uint8_t, 6> Sign{};
    std::array<uint8_t, 6> Extra{};
    std::array<uint8_t, 101> Missed{};
  };
  TLastResult FLastResult;
  int32_t FResultMode = -1;
  int32_t FResultMode2 = -1;

  // --- The hit stage and the actor's step (skill_hit.cpp) -----------------
  // Charged to this fighter as an attacker by the round's results: an
  // amount taken back at the hit (recoil), and the HP that or a counter
  // (FCounterPending, FCounter2Pending) takes.
  uint8_t FRecoilPending = 0;
  uint16_t FPendingHp = 0;
  // The status bookkeeping the hit keeps for a target.
  uint8_t FStatusMark = 0;
  uint16_t FStatusSkill = 0;
  uint8_t FStatusState = 0;
  // A follow-up effect is due for the fighter (besides the player's list).
  uint8_t FFollowUpMark = 0;
  // The owner's slot the last redirected status went to; 0 none.
  uint8_t FRedirectSlot = 0;
  // The figure flags statuses switch: the seal of class 53 on secondary
  // entry 7, and the companion flag that class 55 there and class 172 in
  // primary slot 3 clear when they go.
  uint8_t FSealFlag = 0;
  uint8_t FStatusCompanionFlag = 0;
  // An attribute change the fighter's skill animation applies when it ends.
  uint8_t FPendingAttrKind = 0;
  uint8_t FPendingAttrFlag = 0;
  uint16_t FPendingAttrValue = 0;
  uint8_t FPendingAttrSet = 0;
  uint8_t FGuardFlagA = 0;
  uint8_t FGuardFlagB = 0;
  uint8_t FGuardAddFlag = 0;
  uint16_t FGuardWord = 0;
  int32_t FGuardValue = 0;
  int32_t FGuardHpMark = 0;
  struct TPendingValue {
    uint8_t Kind = 0;  // 0: the slot is free
    int32_t Value = 0;
    uint16_t Word1 = 0;
    uint16_t Word2 = 0;
  };
  std::array<TPendingValue, 2> FPendingValues{};
  uint8_t FTransferKind = 0;
  int32_t FTransferValue = 0;
  uint16_t FTransferCellX = 0;
  uint16_t FTransferCellY = 0;
  // The status of group 2: effect code, skill and its round counter.
  uint8_t FGroup2Code = 0;
  uint16_t FGroup2Skill = 0;
  uint8_t FGroup2Counter = 0;
  // --- The targets' reactions and their hit results (skill_reactions.cpp) ---
  // A counter with motion 60011 (or 65090) is due against this fighter.
  uint8_t FCounterPending = 0;
  uint8_t FCounter2Pending = 0;
  // The companion variant mode of the fighter's skills; -1 none.
  int32_t FSkillVariant = -1;
  // --- The battle's outcome (battle/field/field_messages.cpp) ---------------
  // The effect variant the server gave with the skill variant (-1 none),
  // and the mark of a fighter that no longer counts for the result.
  int32_t FEffectVariant = -1;
  uint8_t FExcludedFromResult = 0;
};
