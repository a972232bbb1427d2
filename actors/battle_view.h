#pragma once
#include <cstdint>
#include <functional>

class THuman;

// What the actor drawing, and the code beside and above it, ask of the battle
// being shown. The battle field answers through these slots; while they are
// empty there is no battle field (each neutral answer is noted beside it).
struct TBattleViewLinks {
  // A battle field exists; neutral: false.
  std::function<bool()> FieldExists;
  // The field's mode flag (1: fighters are drawn with their own pictures);
  // neutral: 0.
  std::function<uint8_t()> ModeFlag;
  // The quick-mode byte: skill animations outside the basic ones are cut
  // short; neutral: 0.
  std::function<uint8_t()> QuickMode;
  // The fighter of a slot 1..100 is shown and its turn value (not 0) has
  // been reached by the field's turn counter (not 0); neutral: false.
  std::function<bool(int64_t slot)> FighterTurnReady;
  // Whether the actor is one of the field's fighters, that fighter's robot
  // flag and its transformation robot key; neutral: false, false, 0.
  std::function<bool(const THuman&)> IsFighter;
  std::function<bool(const THuman&)> FighterRobotFlag;
  std::function<uint16_t(const THuman&)> FighterRobotKey;
  // The battle flow's state byte (16 counts as in battle for the robot
  // test); neutral: 0.
  std::function<uint8_t()> FlowState;
};

TBattleViewLinks& BattleViewLinks();
void ResetBattleViewLinks();

// The questions, each with its neutral answer while no battle answers.
bool FightFieldShown();
uint8_t FightFieldModeFlag();
uint8_t FightFieldQuickMode();
uint8_t FightFlowState();
bool IsFighterTurnReady(int64_t slot);
bool IsBattleFighter(const THuman& a);
bool BattleFighterRobotFlag(const THuman& a);
uint16_t BattleFighterRobotKey(const THuman& a);
