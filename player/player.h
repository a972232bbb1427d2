#pragma once
#include <cstdint>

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

  uint16_t SceneNumber = 0;  // the current scene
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
