#pragma once
// What the social window's emblem and guild battle pages ask of the guild
// model, the event calendar and the house mailbox, which lie above this
// folder; filled in app/. Neutral answers in the comments.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/ensign.h"

// The first guild-war event of the calendar (kind 26).
struct TGuildWarEvent {
  uint8_t Weekday = 0;     // 1..7
  uint16_t StartTime = 0;  // hhmm
  uint16_t Duration = 0;   // minutes
};

struct TGuildPageLinks {
  // The player's own member record holds permission Number (1..7; 5 the
  // emblem, 6 building, 7 mercenaries). neutral: false
  std::function<bool(uint8_t Number)> OwnPermission;
  // The guild model's name of the player's guild. neutral: ""
  std::function<std::string()> GuildName;
  // The emblem record at an index of the store, when it has one.
  // neutral: nullptr
  std::function<const TEnsignPixels*(int32_t Index)> EnsignAt;
  // The emblem record of a guild. neutral: nullptr
  std::function<const TEnsignPixels*(uint32_t GuildId)> FindEnsign;
  // The guild ids of the alliance list, in order. neutral: none
  std::function<std::vector<uint32_t>()> AllianceGuildIds;
  // The castle war's phase byte (2..4 during the war). neutral: 0
  std::function<uint8_t()> CastleWarPhase;
  // Opens the fort placement of the guild battle (mode 2, 1). neutral: nothing
  std::function<void()> RequestBuildFort;
  // The alliance window's labelled number at a screen point. neutral: nothing
  std::function<void(int32_t Value, int32_t X, int32_t Y)> DrawLabelledNumber;
  // The first guild-war event of the calendar. neutral: none
  std::function<std::optional<TGuildWarEvent>()> GuildWarEvent;
  // Selects the running guild-war event's row in the calendar and goes to
  // it; false when none runs. neutral: false
  std::function<bool()> GoToGuildWarEvent;
  // The house mailbox's compose window gets a recipient. neutral: nothing
  std::function<void(const std::string& Name)> SetHouseMailRecipient;
  // Shows or hides the siege's summon window. neutral: nothing
  std::function<void()> ToggleSummonMercenaries;
};
TGuildPageLinks& GuildPageLinks();
