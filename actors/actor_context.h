#pragma once
#include <cstdint>

class THuman;

// What the actor code reads of the world around an actor: the local player,
// the other players, the scene map's view and the frame loop's state. Each
// answers neutrally while its owner is missing.

// The local player's figure; nullptr before one is made.
const THuman* LocalHuman();
// The local player's BattleState; 0 without a local player.
uint8_t LocalBattleState();
// The other player in slot 1..1,500; nullptr for an empty slot or any other
// slot number.
THuman* OtherPlayerInSlot(int64_t slot);
// The local player when the id is its CharId, else the other player with
// that id; nullptr when neither.
THuman* PlayerById(uint32_t id);
// The frame loop's held-mouse walking flag.
bool HoldWalkActive();

// The view origin and the map's NPC offset; all 0 without a scene map.
struct TViewFrame {
  int32_t ViewX = 0;
  int32_t ViewY = 0;
  int32_t NpcOffsetX = 0;
  int32_t NpcOffsetY = 0;
  int32_t CellsAcross = 0;
  int32_t CellsDown = 0;
  uint16_t MapNumber = 0;
};
TViewFrame CurrentViewFrame();
// The scene map's cell under a map point; 0 without a scene map.
uint8_t SceneCellAt(int32_t x, int32_t y);
