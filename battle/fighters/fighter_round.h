#pragma once
#include <array>
#include <cstdint>
#include <string>

// A fighter's place and its part in the round: cell, side and owner, the
// chosen skill or item, the command and presentation flags, the automatic
// choice and the server's changes (fight_hum_pose.cpp, command_check.cpp,
// skill_player.cpp, auto_choice.cpp, fighter_changes.cpp).
struct TFighterRound {
  uint8_t FJoinPending = 0;
  uint8_t FCommandIssued = 0;
  uint8_t FCellX = 0;
  uint8_t FCellY = 0;
  uint8_t FReach = 1;
  uint8_t FCloneRow = 0;
  uint32_t FOwnerId = 0;
  int32_t FBaseX = 0;
  int32_t FBaseY = 0;
  uint8_t FSide = 0;
  uint16_t FSkillId = 10001;
  uint16_t FItemId = 0;
  uint8_t FItemSlot = 0;
  int32_t FMotionRow = 0;
  uint8_t FSlot = 0;
  uint8_t FActing = 0;
  uint8_t FReacting = 0;
  uint8_t FGlazeSlot = 0;
  // The chosen action by fighter category 0..6 (1 the player's character,
  // 2 a pet, 3 a partner, 4 a clone): what the skill picker shows.
  struct TActionRecord {
    uint8_t Kind = 0;
    uint8_t TargetSlot = 0;
    uint16_t ActionId = 0;
    uint16_t Extra = 0;
  };
  std::array<TActionRecord, 7> ActionRecords{};
  uint8_t FAttackerSlot = 0;
  uint8_t FKilled = 0;
  std::array<std::array<uint8_t, 6>, 7> FRemembered{};
  uint8_t FCameraFollow = 0;
  // The state of the action being presented (the skill presentation's).
  uint8_t FYieldLights = 0;
  std::array<uint8_t, 2> FRoundPresentFlags{};
  int32_t FPresentA = -1;
  int32_t FPresentB = -1;
  int32_t FFacingTarget = 0;
  int32_t FSecondTarget = 0;
  std::array<uint8_t, 4> FRoundFlags{};
  uint8_t FRoundsInBattle = 0;
  std::array<uint8_t, 19> FRoundBlock{};
  uint8_t FResurrectLimit = 0;

  // --- State the skill player reads and writes -----------------------------
  // This fighter's action of the round plays on the battle ground.
  uint8_t FGroundMode = 0;
  // A counter was charged to this fighter by the round's results; it may
  // still finish its action when it fell meanwhile.
  uint8_t FCounterTaken = 0;
  // The motion of the last ground-mode skill aimed at this fighter.
  uint16_t FIncomingMotion = 0;
  // The cell and level of the action being played (from the round results).
  uint8_t FStoredHitX = 0;
  uint8_t FStoredHitY = 0;
  uint8_t FStoredHitLevel = 0;
  // The mark over a fighter the commanded fighter's skill would reach (2 a
  // foe, 4 an ally, 1 a hidden one), its frame, and its head texts shown
  // while a fixed-view battle aims at it.
  uint8_t FTargetMark = 0;
  uint8_t FTargetMarkFrame = 0;
  // The reaction motion the blow that hit it plays (a motion index).
  uint16_t FHitMotion = 0;
  // Set by a departure that flees; the field cancels fleeing fighters'
  // actions.
  uint8_t FFleeing = 0;
  // The reaction step's flag, cleared when an action's effects restart.
  uint8_t FReactionStepFlag = 0;
  uint8_t FRoundMark = 0;
  uint8_t FRevivePending = 0;
  uint8_t FHoldMark = 0;  // from 50/11 to the end of the next action list
  uint8_t FBattleCried = 0;
  uint8_t FActionCastMode = 0;
  // Takes part in the action being presented (a pet or partner starts
  // with its owner's flag).
  uint8_t FInvolved = 0;
  // A partner of the local player: its line-up position 1..4; 0 none.
  uint8_t FPetSlot = 0;
  // Set when the fighter gave its command this round (and at placement);
  // the round start clears it.
  uint8_t FRoundReport = 0;
  // --- Automatic choice (auto_choice.cpp, auto_battle.cpp) ---------------
  // The automatic target fighter slot and element slot (0 none), the
  // state of the route toward the target (0 undecided, 1 the fighter, 2
  // the element), whether the fixed target was handled this round, and the
  // move mode (1 follow the player, 2 stay for the character or approach
  // for the others, 3 stay). All cleared at each round start.
  int32_t FAutoTargetSlot = 0;
  int32_t FAutoTargetElement = 0;
  uint8_t FAutoRouteState = 0;
  uint8_t FAutoFixedDone = 0;
  uint8_t FAutoMoveMode = 0;
  // --- Fighter changes of the server (battle/flow/fighter_changes.cpp) ------
  uint8_t FReadyMark = 0;
  uint8_t FRemovedMark = 0;
  uint8_t FDamageMark = 0;
  // Kept from the fighter's entry: played as <name>.ogg when it escapes.
  std::string FVoiceName;
  // Set while the fighter may not leave at once when it escapes down.
  uint8_t FEscapeHold = 0;
  // --- Battle notices (battle/flow/battle_notices.cpp) ------------------------
  uint8_t FChangeMark = 0;
  int32_t FTimerValue = 0;
  uint8_t FTimerOn = 0;
  uint32_t FTimerStart = 0;  // tick count
};
