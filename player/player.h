#pragma once
#include <cstdint>
#include <functional>

#include "actors/human.h"

// The local player's character.
class TPlayer : public THuman {
 public:
  uint32_t Id = 0;             // the id the server knows the character by
  uint32_t AccountNumber = 0;  // from the digits of the account name
  uint8_t BodyType = 0;        // 1..4 once a character is chosen

  // 0 none, 4 spectator, any other value: taking part in a battle.
  uint8_t BattleRole = 0;

  bool InBattle() const { return BattleRole != 0 && BattleRole != 4; }

  // The current scene: the number of the map the character stands on.
  uint16_t SceneNumber = 0;

  // Position on the map (pixels), on the screen, and the step of this frame.
  int32_t X = 0;
  int32_t Y = 0;
  int32_t ScreenX = 0;
  int32_t ScreenY = 0;
  int32_t StepX = 0;
  int32_t StepY = 0;
  // 0 walking, 1 riding its own vehicle, 2 riding in another player's
  // vehicle (RideHostId names that player).
  uint8_t RidingKind = 0;
  uint32_t RideHostId = 0;
  uint32_t HouseKind = 0;  // the kind of house the character owns, 0 none
  // The robot-style switch, and the value last reported to the server.
  uint8_t RobotStyle = 0;
  uint8_t ReportedRobotStyle = 0;
  uint8_t WearsRobotLook = 0;
  // Battles fought since the large pictures were last tidied up.
  int32_t BattleCounter = 0;
  // The city's view shake: on for a second, the counter steps the view.
  uint8_t ViewShake = 0;
  int32_t ShakeCounter = 0;
  // Set by the server-info reply: the next world entry writes the welcome
  // line.
  uint8_t WelcomeLine = 0;
  uint16_t LastMap = 0;
  // Positions of the last steps, newest last (the followers walk them).
  int32_t PositionHistoryX[11] = {};
  int32_t PositionHistoryY[11] = {};
  uint8_t IdleFlag = 0;       // set after 30 s without input
  uint8_t PhotoBookFlag = 0;  // the photo book owns the cut-scene view
  uint8_t NoCloudFlag = 0;    // clouds are not drawn

  // Rebuilds the walking grid from the scene map's cells; the walking layer
  // fills it in.
  std::function<void(int32_t cellsAcross, int32_t cellsDown)> RebuildWalkGrid;
  // 0 the adventure music, 1 the town music, 2 and 3 the cave music, 4 the
  // title music.
  uint8_t SceneKind = 0;
  // The scene music memory: entry 2 the scene whose music played last and
  // where it had got to, entry 1 the pair entry 2 held before; entry 0 unused.
  uint16_t MusicScenes[3] = {};
  int32_t MusicPositions[3] = {};

  // The partners and pets in slots 1..10 (entry 0 unused; not owned).
  THuman* PetSlots[11] = {};
  // By skill key 0..500: the grade learnt (0 = not learnt) and the skill EXP.
  uint8_t SkillGrades[501] = {};
  int32_t SkillExps[501] = {};
};

extern TPlayer* LocalPlayer;
