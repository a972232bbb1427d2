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
  // --- What the guild pages of the social window read (the member table) ---
  uint8_t MailWaiting = 0;  // a mail from this member waits unread
  uint8_t BodyType = 0;     // the first look byte
  uint8_t Level = 0;
  uint8_t Element = 0;  // 0..4
  uint8_t Head = 0;     // the second look byte
  uint8_t Look2 = 0, Look3 = 0;
  uint8_t Sex = 0;
  int32_t LookCode1 = 0;  // nine decimal look digits each
  int32_t LookCode2 = 0;
  std::string Title{};  // the nickname others see
  // Permissions 1..7 (1 granted): 1 only the leader may change this member,
  // 2 invite, 5 emblem, 6 and 7 the guild battle; slot 0 unused.
  std::array<uint8_t, 8> Rights{};
  uint8_t Presence = 3;  // 0 online, 1 busy, 2 away, 3 offline
  // --- end of the guild pages' fields ---
  // What the contribution card reads, set by 39/23: the army rank (0 none,
  // 1..11) and the three contribution counters.
  uint8_t ArmyRank = 0;
  uint32_t Contribution1 = 0;
  uint32_t Contribution2 = 0;
  uint32_t Contribution3 = 0;
};

inline constexpr int32_t kGuildMemberSlots = 100;

// Slots 1..100; slot 0 is never used. Slot 1 is the leader, 2..5 the vice
// leaders (an empty vice place has id 0), the ordinary members follow.
extern std::array<TGuildMember, kGuildMemberSlots + 1> GuildMemberList;
// The last slot in use: slot 1 the leader, 2..4 the vice places (an empty
// one has id 0), the members after them; 0..100.
extern int32_t GuildMemberCount;
// The count clamped to the table, for loops over slots 1..count.
int32_t GuildMemberSlotsInUse();
// Empties every slot (states offline) and the count.
void ResetGuildMembers();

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
