#pragma once
#include <cstdint>

class THuman;

// What the actor drawing asks of the battle being shown. The battle field,
// its fighters and the battle flow answer through this view; outside battle
// there is none. Tests install a small fake field.
class TFightFieldView {
 public:
  virtual ~TFightFieldView() = default;
  // The field's mode flag (1: fighters are drawn with their own pictures).
  virtual uint8_t ModeFlag() const { return 0; }
  // The quick-mode byte: skill animations outside the basic ones are cut
  // short.
  virtual uint8_t QuickMode() const { return 0; }
  // The fighter in slot 1..100 exists, is set up and has reached its turn.
  virtual bool IsFighterTurnReady(int64_t) const { return false; }
  // Whether the actor is a battle fighter, that fighter's robot flag and its
  // transformation robot key (0 none).
  virtual bool IsFighter(const THuman&) const { return false; }
  virtual bool FighterRobotFlag(const THuman&) const { return false; }
  virtual uint16_t FighterRobotKey(const THuman&) const { return 0; }
};

// The battle field shown; nullptr outside battle.
extern TFightFieldView* FightFieldView;
// The battle flow's state byte (16 counts as in battle for the robot test).
extern uint8_t FightFlowState;

// False without a battle field.
bool IsFighterTurnReady(int64_t slot);
