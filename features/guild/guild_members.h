#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One slot of the player's guild's member table. The social window, the
// permission window and the name broadcasts read and write it in place.
struct TGuildMemberRec {
  uint32_t Id = 0;          // 0: an empty slot
  uint8_t MailWaiting = 0;  // a mail from this member waits unread
  uint8_t Look0 = 0;        // look byte 36 of the world entry
  std::string Name;         // at most 14 bytes
  uint8_t Level = 0;
  uint8_t ArmyRank = 0;     // 0 none, 1..11
  uint8_t AdvancedJob = 0;  // 1 when Job is 7..10
  uint8_t Look1 = 0;        // the element (look byte 1)
  uint8_t Look2 = 0;        // the body type (look byte 0)
  uint8_t Look3 = 0;        // the figure variant (look byte 37)
  int32_t LookCode1 = 0;    // nine decimal look digits each
  int32_t LookCode2 = 0;
  // Permissions 1..7 (1 granted): 1 only the leader may change this member,
  // 2 invite, 5 emblem, 6 and 7 the guild battle; slot 0 unused.
  std::array<uint8_t, 8> Rights{};
  int32_t Contribution = 0;
  int32_t ContributionB = 0;
  int32_t ContributionC = 0;
  // No guild message fills them; the member list reads byte 0 as the
  // task-master mark and 1..4 as the army types.
  std::array<uint8_t, 40> Marks{};
  std::string Title;     // the nickname others see, at most 14 bytes
  uint8_t MailMark = 0;  // ticked for group mail on the guild page
  uint8_t Presence = 3;  // 0 online, 1 busy, 2 away, 3 offline
  uint8_t Job = 0;
};

inline constexpr int32_t kGuildMemberSlots = 100;

// Slots 1..100; slot 0 is never used. Slot 1 is the leader, 2..5 the vice
// leaders (an empty vice place has id 0), the ordinary members follow.
extern std::array<TGuildMemberRec, kGuildMemberSlots + 1> GuildMembers;
// The last slot in use: slot 1 the leader, 2..5 the vice places (an empty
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
