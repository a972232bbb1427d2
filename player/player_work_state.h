#pragma once
#include <array>
#include <cstdint>

// A guild job record of the local player.
using TJobSkill = std::array<uint8_t, 19>;

// The local player's fishing, collecting, crafting and guild jobs.
struct TPlayerWorkState {
  int32_t CraftJob = 0;
  double CraftStart = 0;
  int32_t CraftTotal = 0;
  int32_t CraftRemaining = 0;
  // The crafter of the next crafting request: the partner's pet slot (0 the
  // player himself) and NPC id.
  int32_t CraftPartnerSlot = 0;
  uint32_t CraftPartnerId = 0;
  // The crafting computer's queue: its order number of job slot 1..5 (0 not
  // queued) and whether it runs.
  std::array<uint8_t, 6> CraftOrder{};
  uint8_t CraftQueueRunning = 0;
  // The crafting computer waits to start its next queued job.
  uint8_t CraftQueueStart = 0;
  // Set when a craft request leaves; the start (64/2) and 64/11 clear it.
  uint8_t CraftRequestFlag = 0;
  // The player's actor works at a crafting job; a finished job clears it.
  uint8_t CraftWorkFlag = 0;
  uint8_t FishingMap = 0;
  uint8_t InFishingArea = 0;
  // Fishing, and collecting or mining: cleared before the leave requests.
  std::array<uint8_t, 3> FishingState{};
  std::array<uint8_t, 3> GatheringState{};
  void ClearFishingState() { FishingState = {}; }
  void ClearGatheringState() { GatheringState = {}; }
  std::array<TJobSkill, 5> JobSkillsA{};
  std::array<TJobSkill, 2> JobSkillsB{};
  uint8_t FeatherMaking = 0;
  int32_t FeatherValue = 0;
  uint8_t FeatherProgress = 0;
  uint32_t JobStartTick = 0;
  uint32_t JobDuration = 0;
  int32_t JobDoneCount = 0;
  // The guild's wood, gold mine and fiber-leather stocks, 1..3.
  std::array<int32_t, 4> GuildResources{};
};
