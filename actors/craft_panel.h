#pragma once
#include <cstdint>
#include <functional>
#include <optional>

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

// A crafting job of the house's furniture manager as the panel reads it.
struct TCraftJobView {
  uint16_t ItemId = 0;
  uint16_t Key = 0;  // the recipe's second key
  int32_t Count = 0;
  bool Active = false;
  int64_t ElapsedMs = 0;  // run before the current start
};

// What the panel asks of the housing and timed-effect owners.
struct TCraftPanelLinks {
  // Job 1..5 of the loaded house; neutral: none.
  std::function<std::optional<TCraftJobView>(int32_t job)> Job;
  // The timed-effect window's status bit of a job slot (the crafting speed-up
  // is running); neutral: false.
  std::function<bool(int32_t job)> HasStatusBit;
};
TCraftPanelLinks& CraftPanelLinks();
