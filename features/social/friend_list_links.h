#pragma once
// What the friends window asks of the guild model above it; filled in app/.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One guild member entry as the friends window's guild list draws it.
struct TFriendListMember {
  uint32_t Id = 0;  // 0: an empty place
  std::string Name;
  uint8_t Level = 0;
  uint8_t Element = 0;
  uint8_t BodyType = 0;
  uint8_t Head = 0;
  int32_t Look1 = 0;
  int32_t Look5 = 0;
};

// The player's guild as the guild list shows it.
struct TFriendListGuild {
  std::string Name;
  // The last member entry in use: 1 the leader, 2..4 the vice places.
  int32_t MemberCount = 0;
  uint8_t SizeCountByte = 0;
  int32_t OnlineCount = 0;
  double Established = 0;  // days since 30 December 1899
  // 1 the leader, 2..4 the vice leaders; 0 an empty place.
  std::array<uint32_t, 5> OfficerIds{};
  // Entries 0..MemberCount; entry 0 is never a member.
  std::vector<TFriendListMember> Members;
};

struct TFriendListLinks {
  // The local player's guild-leader id, 0 outside a guild. neutral: 0
  std::function<uint32_t()> GuildLeaderId;
  // The guild model's header and member entries. neutral: no guild
  std::function<TFriendListGuild()> Guild;
};

TFriendListLinks& FriendListLinks();
