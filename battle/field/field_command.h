#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/field_conditions.h"

// The round and its commands: the countdowns and the battle clock, the
// commanded fighter and the choices made for it, the joint skills, the
// usability memo and the battle's outcome (command_phase.cpp,
// command_check.cpp, skill_choice.cpp, item_use.cpp, battle_clock.cpp).
struct TFieldCommand {
  // --- Battle kinds (field_rules.cpp) -------------------------------------------------
  bool IsCityBattle() const;
  bool IsCityWarBattle() const;
  bool IsBuildingBattle() const;
  uint8_t BattleKind = 0;
  uint8_t TimeWarning = 0;
  uint8_t ConditionsHidden = 0;
  std::vector<std::string> WinTexts;
  std::vector<std::string> LoseTexts;
  uint8_t ActionsPlaying = 0;
  int32_t RoundNumber = 0;
  uint8_t CommandSeconds = 0;
  int8_t CommandCountdown = -1;
  double CommandTickTime = 0;
  int8_t WarningCountdown = -1;
  double WarningTickTime = 0;
  int32_t ResultCountdown = 5;
  uint8_t PickedTargetSlot = 0;
  uint8_t PreBattle = 0;
  uint8_t RoundStarted = 0;
  uint8_t ClockRunning = 0;
  uint16_t ClockSeconds = 180;
  double ClockTickTime = 0;
  std::array<uint8_t, 2> SendTargetCell{};
  uint8_t ConditionCount = 0;
  uint8_t ConditionsNone = 0;
  uint8_t ConditionsReceived = 0;
  int32_t BattleCode = 0;
  int32_t UsabilityMemoSlot = 0;
  std::array<uint8_t, 2> UsabilityMemoCell{};
  uint8_t TurnLimitCondition = 0;
  // The mission's conditions (field_conditions.h): records and their
  // sources 1..ConditionCount.
  std::array<TConditionRecord, conditions::kSlots> Conditions{};
  std::array<TConditionSource, conditions::kSlots> ConditionSources{};
  uint16_t ResultValueA = 0;
  uint16_t ResultValueB = 0;
  uint8_t ResultShowing = 0;
  uint8_t AutoItemsDone = 0;
  uint8_t AutoSupportFlag = 0;
  std::array<int16_t, 24> SavedAutoSkill{};
  // The automatic battle's skill sequence: the step of the player (0) and
  // of each partner slot 1..10, kept for the battle, and whether it already
  // advanced this round.
  std::array<int32_t, 11> AutoSequenceSteps{};
  std::array<uint8_t, 11> AutoSequenceAdvanced{};
  uint8_t NoCommandThisRound = 0;
  uint8_t JointAttackCount = 0;
  std::array<uint8_t, 6> JointAttackSlots{};
  uint8_t AttackHintDone = 0;
  uint8_t ResultOverride = 0;
  uint8_t AutoInEffect = 0;
  uint16_t CastleJoinRef = 0;
  uint8_t ClockKind = 1;
  // Set while the field waits for a fighter's action or leave light; the
  // fighter clears them when its light ends.
  uint8_t ActionLightWait = 0;
  uint8_t LeaveLightWait = 0;
  // The quick-mode byte (skill animations outside the basic ones cut
  // short), the turn counter and each slot's own turn value that the
  // actor drawing compares with it; no message sets them yet.
  uint8_t QuickMode = 0;
  // The two 64 KB tables of the skill-usability memo: known flag and answer,
  // made by the first answer stored (none: nothing known).
  std::unique_ptr<std::array<uint8_t, 65536>> UsabilityKnown;
  std::unique_ptr<std::array<uint8_t, 65536>> UsabilityAnswer;
  uint8_t RetreatState = 0;
  // --- State of the round's results ---------------------------------------------------
  // The acting marker of the round's results and the command bar is
  // CommandCountdown (255 = -1: no command phase runs).
  uint8_t ActingMarker2 = 255;
  uint8_t RoundMarkSeen = 0;
  uint16_t JointSkill = 0;
  uint16_t JointSkillKey = 0;
  uint32_t JointPartnerSlot = 0;
  uint8_t LinkCount = 0;
  std::array<uint8_t, 5> LinkSlots{};
  // The camera is forced onto each actor of the round.
  uint8_t StartOption = 0;
  // The slot of the fighter last clicked by the command check.
  uint8_t ClickedSlot = 0;
  // A side-mode battle's first command on an enemy was given.
  uint8_t EnemyTargeted = 0;
  // A spectator may command (set by the automatic-battle grant).
  uint8_t SpectatorMayCommand = 0;
  // The start option's first skill request went out.
  uint8_t FirstSkillSent = 0;
  // A click selected the hovered fighter (read by the field's handlers).
  uint8_t ClickSelect = 0;
};

// The running battle's round and command state (FightField()'s); nullptr
// outside battles.
TFieldCommand* FightFieldCommand();
