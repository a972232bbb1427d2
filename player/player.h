#pragma once
#include <cstdint>

// The local player's character.
class TPlayer {
 public:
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
};

extern TPlayer* LocalPlayer;
