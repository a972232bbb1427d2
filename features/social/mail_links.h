#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the mail box and the mail windows ask of layers above them or of
// models of this folder that come later.
struct TMailLinks {
  // The login reply marked the server a member of a group of ten.
  std::function<bool()> ServerGrouped;
  // The name of a guild member entry (neutral: "", none).
  std::function<std::string(uint32_t Id)> GuildMemberName;
  // The ids of the guild members ticked for group mail, in entry order; the
  // ticks, the social window's count of them and its guild-page row ticks
  // are cleared (neutral: none).
  std::function<std::vector<uint32_t>()> TakeTickedGuildMembers;
  // The guild model reads the guild data (39/2) before the friends window
  // and the guild log see it; a RangeError of a cut body passes through
  // (neutral: nothing read).
  std::function<void(std::string_view Payload)> RecvGuildInfo;
  // The house mailbox's read window shows the house letter (kind 0) at a
  // position of the box (neutral: nothing shown).
  std::function<void(int32_t Position)> OpenHouseLetter;
};

TMailLinks& MailLinks();
