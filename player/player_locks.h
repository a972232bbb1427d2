#pragma once
#include <array>
#include <cstdint>

// What the shared checks refuse on (player/usability_checks.h): teleports
// in a quest, busy windows and the security lock.
struct TPlayerLocks {
  // Either quest flag refuses a teleport "in quest"; the further state
  // refuses it too.
  std::array<uint8_t, 2> QuestTeleportFlags{};
  uint8_t TeleportBlockState = 0;
  // The point-shop and guild-event busy flags: while either is set, a press
  // on the map goes to the windows.
  uint8_t PointShopBusy = 0;
  uint8_t GuildEventBusy = 0;
  // The security lock: a code is set, the player opened it since logging
  // in, and by action 1..7 whether the lock covers it (1).
  uint8_t SecurityLockSet = 0;
  uint8_t SecurityUnlocked = 0;
  std::array<uint8_t, 8> LockedKinds{};
};
