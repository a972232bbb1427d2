#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The members of the player's guild as the guild windows list them.
struct TGuildMember {
  uint32_t Id = 0;  // 0: an empty slot
  std::string Name;
  uint8_t Job = 0;
  bool MailCheck = false;  // ticked for group mail on the guild page
  // What the friends window draws of a member (its guild list).
  uint8_t Level = 0;
  uint8_t Element = 0;  // 1..4
  uint8_t BodyType = 0;
  uint8_t Head = 0;
  int32_t LookCode1 = 0;  // nine look digits of look part 1
  int32_t LookCode2 = 0;  // nine look digits of look part 5
};

inline constexpr int32_t kGuildMemberSlots = 100;

// Slots 1..100; slot 0 is never used.
extern std::array<TGuildMember, kGuildMemberSlots + 1> GuildMemberList;
// The last slot in use: slot 1 the leader, 2..4 the vice places (an empty
// one has id 0), the members after them.
extern int32_t GuildMemberCount;

// The slot (1..100) of the member with this id; 0 when none, and for id 0,
// which only empty slots carry.
int32_t IndexOfNameListKey(uint32_t MemberId);
// The slot (1..100) of the member with exactly this name (bytes compared as
// they are); 0 when none, and for the empty name of empty slots.
int32_t IndexOfNameListName(std::string_view Name);
// The ids of the members ticked for group mail, in slot order; their ticks
// are cleared.
std::vector<uint32_t> TakeGuildMailTicks();
// The id is one of the members 1..GuildMemberCount (never id 0).
bool IsGuildMemberId(uint32_t MemberId);
