#pragma once
#include <array>
#include <cstdint>

#include "player/auto_play_records.h"

// The local player's auto-play settings, battle party and the battle values
// the server tells (battle/flow/fighter_changes.cpp).
struct TPlayerBattleState {
  // Watching another player's battle; the two round markers that a leave of
  // the battle clears.
  uint8_t Watching = 0;
  std::array<uint8_t, 2> RoundMarkers{};
  // The applied auto-battle records: 0 the player, 1..10 the partner slots.
  std::array<TAutoBattleRecord, 11> AutoBattleRecords{};
  uint8_t AutoHealPills = 0;  // 11/9
  // A watch request went out (set by the request, cleared when the battle
  // scene is left); the server's no-PK mark for the character.
  uint8_t WatchRequested = 0;
  uint8_t NoPkFlag = 0;
  // The battle line-up: positions 1..4, each a pet slot 1..10 or 0 (free).
  std::array<uint8_t, 5> BattleParty{};
  // The partners out of action (reply 19/6), by pet slot 1..10.
  std::array<uint8_t, 11> PetDeadFlags{};
  // Set while a timed effect reported by 15/24 lasts.
  uint8_t EffectiveTimeFlag = 0;
  int32_t AutoTargetPos = 0;
  std::array<int32_t, 10> PetAutoTargetPos{};
  uint8_t RoundTarget = 0;
  std::array<uint8_t, 11> PetRoundTargets{};  // 1..10
  uint8_t RoundEffect = 0;
  uint8_t RoundEffectRounds = 0;
  uint8_t RoundEffectSkip = 0;
  uint16_t ServerBattleWord = 0;
  // The local fighter shows its escape light when it runs away.
  uint8_t EscapeLightFlag = 0;
  uint16_t CaptureNpc = 0;
  uint16_t CaptureAsked = 0;
  uint8_t BattleUseSlot = 0;
  uint8_t BattleUseSlot2 = 0;
  uint8_t BattleUseSent = 0;
};
