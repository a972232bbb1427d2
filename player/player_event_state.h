#pragma once
#include <cstdint>
#include <string>

// The local player's event state: the event talk replies of major 20 and
// what an event holds back until it ends (player_event_state.cpp).
struct TPlayerEventState {
  uint8_t EventSwitch = 0;   // 20/33
  uint16_t EventValueA = 0;  // 20/34, read by the area triggers
  uint16_t EventValueB = 0;  // 20/34, also read by battle skill rules
  uint8_t CutSceneTrigger = 0;
  uint8_t WindowBusy = 0;
  uint8_t ActionPose = 0;
  uint8_t ModeByte = 0;
  uint16_t CompanionId = 0;
  // An NPC clicked while an event ran (map NPC slot 1..100, 0 none):
  // ResumeNpcClick clicks it once the event has ended, and forgets it.
  uint16_t RememberedNpcClick = 0;
  // A level-up that arrived during an event, shown once it has ended.
  uint8_t LevelUpPending = 0;
  std::string LevelUpText;
  // A battle's reward text held while an event ran, with the level-ups it
  // reported (the pet's by slot 1..10).
  uint8_t RewardHeld = 0;
  uint8_t PlayerLevelUpHeld = 0;
  uint8_t PetLevelUpHeld = 0;
  uint8_t PetLevelUpSlot = 0;
  std::string HeldRewardText;
};
