#pragma once
#include <cstdint>

struct TSkillBook;

// The house crafting job the local player (or its working pet) shows.
struct TCraftJobInputs {
  int32_t Job = 0;                     // crafting job slot 1..5 of the furniture manager, 0 none
  double Start = 0;                    // date-time the job was started
  const TSkillBook* Skills = nullptr;  // the local player's skills
};

struct TCraftPanelResult {
  bool Shown = false;     // the job exists and is started
  int32_t Total = 0;      // seconds, at least 1
  int32_t Remaining = 0;  // seconds left, below 0 once over
};

// The crafting-time frame at (x - 25, y + 20) with its bar at (x - 24,
// y + 21); nothing is drawn when hidden, the times are still computed.
TCraftPanelResult DrawCraftPanel(const TCraftJobInputs& job, int32_t x, int32_t y, bool hidden);
