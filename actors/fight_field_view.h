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
  // The field's turn counter (0: no turn running).
  virtual uint8_t TurnCounter() const { return 0; }
  // The fighter of a slot 1..100: whether the slot holds one, its active byte
  // and its turn value.
  struct TFighterTurn {
    bool Present = false;
    uint8_t Active = 0;
    uint8_t Turn = 0;
  };
  virtual TFighterTurn FighterTurn(int64_t) const { return {}; }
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

// The fighter of a slot 1..100 is active and its turn value (not 0) has been
// reached by the field's turn counter (not 0); false without a battle field.
bool IsFighterTurnReady(int64_t slot);
