#pragma once
#include <cstdint>
#include <functional>

// The local player's map and walking state: the scene stood on, the
// transport and the door and area memory, roaming, and the walk grid's
// rebuild.
struct TPlayerWalkState {
  // The current scene: the number of the map the character stands on.
  uint16_t SceneNumber = 0;
  uint16_t LastMap = 0;
  uint8_t StopCode = 0;  // while set, walking requests do nothing
  uint8_t TransportPending = 0;
  // The bag slot 1..50 of the vehicle the player rides (set on boarding).
  uint8_t VehicleSlot = 0;
  uint8_t CityWalkTarget = 0;
  int32_t TransportCellX = 0;
  int32_t TransportCellY = 0;
  // The movement lock (set while a cut-scene plays): no walking, and the
  // house's pieces take no click or menu.
  uint8_t WalkBlocked = 0;
  // While set, walking into a door zone starts no event.
  uint8_t DoorLock = 0;
  // The door zone and the NPC area the player stands in (0 none), so that
  // standing still inside one does not fire it again.
  uint16_t RememberedDoor = 0;
  uint16_t RememberedArea = 0;
  // The scene left last and the word beside it; a door walk-in clears both.
  uint16_t PreviousScene = 0;
  uint16_t PreviousSceneWord = 0;
  uint8_t GpsWalking = 0;
  uint8_t GuildStateA = 0;
  uint8_t GuildStateB = 0;
  uint8_t Roaming = 0;
  int32_t RoamStepIndex = 0;
  int32_t RoamCentreX = 0;
  int32_t RoamCentreY = 0;
  uint32_t RoamDeadline = 0;
  uint32_t RoamStartTick = 0;
  uint8_t HouseSpotEmote = 0;
  uint8_t WeddingInProgress = 0;
  // While set, the wedding venue shows its scene effect.
  uint8_t WeddingEffect = 0;
  uint8_t InMarriageAction = 0;
  // 0 while not married.
  uint32_t SpouseId = 0;
  // The marriage's anniversary, which names it on the spouse panel.
  uint8_t Anniversary = 0;
  // Rebuilds the walking grid from the scene map's cells; the walking layer
  // fills it in.
  std::function<void(int32_t cellsAcross, int32_t cellsDown)> RebuildWalkGrid;
};
