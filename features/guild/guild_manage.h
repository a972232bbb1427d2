#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/ensign.h"

// The guild model: the own guild as the guild pages read it and the
// emblems of every guild heard of. The global is null until made; a null one
// answers neutrally (no emblem).

// One emblem as the cache file holds it (296 bytes): the guild, its picture
// and the server's version of it (0: the guild has no emblem).
struct TOrgEnsignRec {
  static constexpr size_t kFileSize = 296;
  int32_t GuildId = 0;
  TEnsignPixels Picture{};
  uint8_t Version = 0;
  TOrgEnsignRec() { Picture.fill(0xFF); }
};

class TWk_OrganManage {
 public:
  // Emblems in the order they came; a record's index is the EnsignIndex the
  // characters keep.
  std::vector<TOrgEnsignRec> EnsignList;
  // The player's guild level, 0 without a guild; the guild announcements
  // are shown from level 1 or 2.
  uint8_t GuildLevel = 0;

  // --- The own guild, as the server last told it ---
  // The member the next member request carries (39/2, 39/3, 39/7, 39/10 to
  // 39/14, 39/16); set just before the request.
  uint32_t TargetId = 0;
  std::string GuildName;  // empty when not in a guild
  // The own guild's leader as the local player knows him: 0 not in a guild,
  // the own id when he leads it.
  uint32_t GuildLeaderId = 0;
  // 1 the leader, 2..5 the vice places in slot order; 0 empty.
  std::array<int32_t, 6> OfficerIds{};
  uint8_t ViceCount = 0;  // 0..4
  std::string RulesText;
  double DisbandDate = 0;      // days since 30 December 1899; 0 not disbanding
  double EstablishedDate = 0;  // days since 30 December 1899
  // The answer byte of the next answer request (39/3, 39/13, 39/14).
  uint8_t AnswerCode = 0;
  // The guild's resources 1..7 (39/21).
  std::array<int32_t, 8> Resources{};
  // One figure per guild weapon kind 1..11: 1..4 by 39/26, 5..11 by 39/27.
  std::array<int32_t, 12> GuildCounters{};
  uint32_t GuildPoints = 0;
  uint8_t StrongholdState = 1;  // 1: no stronghold; above 1: one is held
  uint16_t StrongholdId = 0;    // the stronghold's place; 0 none
  uint8_t StrongholdFlag = 0;   // the stronghold byte 39/57 carries
  uint8_t AllianceOff = 0;      // 1: the alliance function is switched off
  // Tick count of the last stronghold check; 0 never.
  uint32_t LastUpgradeCheck = 0;
  // Hired mercenaries of kinds 1 and 2 (39/71).
  std::array<uint16_t, 3> MercenaryCounts{};
  uint8_t OwnIndex = 0;  // cached own slot; 0 none
  // The (right, value) pairs the next 39/16 carries, given by the caller.
  std::vector<std::pair<uint8_t, uint8_t>> RightsPairs;

  // --- The table's operations, one a server message ---
  // 39/2: the guild name, vice count, slot count, the member blocks, the
  // rules, dates, points and stronghold fields. A body cut short or a slot
  // count above 100 is a RangeError; what was read before stays.
  void RecvGuildInfo(std::string_view Payload);
  // 39/8: a new last slot from the player's world entry (empty fields
  // without one); false when the table is full.
  bool RecvMemberJoined(uint32_t Id);
  // 39/6; false when the id has no slot.
  bool RecvMemberLeft(uint32_t Id);
  // 39/12: the member moves from the ordinary slots into the first free
  // vice place; false without a free place or when he is no ordinary member.
  bool RecvViceAppointed(uint32_t Id);
  // 39/13: the vice leader becomes the last ordinary member; false when he
  // holds no vice place.
  bool RecvViceRemoved(uint32_t Id);
  // 39/14: modes 0 (the old leader leaves), 2 (becomes a vice leader), 3
  // (becomes an ordinary member); false when the new leader has no slot.
  bool RecvLeaderChanged(uint32_t NewLeaderId, uint8_t Mode);
  // 39/63: slots 1 and the member's exchange their records.
  bool RecvLeaderSwapped(uint32_t Id);
  // 39/60: the member's first block part overwrites his slot.
  void RecvMemberRefresh(std::string_view Payload);
  // 39/23: kinds 1..3 the contributions, 4 the army rank.
  void RecvMemberValue(uint8_t Kind, uint32_t Id, int32_t Value);
  // 39/24: (right, value) pairs for every slot of the id.
  void RecvRightsChanged(std::string_view Payload);
  // 39/9: (player id, guild id, guild name) triples to the end.
  void RecvGuildTags(std::string_view Payload);
  // 39/33: the guild's new name, on every player of the own guild.
  void RecvGuildNameChanged(std::string_view Name);
  // 39/21, 39/26, 39/27; an index outside its range is ignored.
  void RecvResource(uint8_t Index, int32_t Value);
  void RecvCountersLow(uint8_t Index, int32_t Value);
  void RecvCountersHigh(uint8_t Index, int32_t Value);
  // 39/64: points and stronghold fields.
  void RecvGuildStatus(std::string_view Payload);
  // 39/72: the leader's copy of the guild's three resource stocks goes to
  // the local player.
  void RecvGuildResources(std::string_view Payload);
  // Empties the model (leaving, disbanding, the return to the server list).
  void ClearGuild();
  // Once a frame: the stronghold check (39/60 at most once a second while
  // it holds).
  void Tick();

  // The first slot 1..count holding Id; 0 for id 0 or none.
  uint8_t MemberIndexOf(uint32_t Id) const;
  // The own slot (cached while it still holds the own id).
  uint8_t OwnMemberIndex(uint32_t OwnId);
  // The real number of members: the table's count plus the vice leaders,
  // less the four vice places.
  int32_t MemberNumber() const;

  // --- Member commands and prompts ---
  // Each sets the target, sends its request (39/7, 39/10, 39/11, 39/12)
  // and clears the target.
  void KickMember(uint32_t PlayerId);
  void AppointVice(uint32_t PlayerId);
  void RemoveVice(uint32_t PlayerId);
  void GiveLeadership(uint32_t PlayerId);
  // 39/16 with exactly these (right 1..7, value) pairs.
  void SetMemberRights(uint32_t PlayerId, std::vector<std::pair<uint8_t, uint8_t>> Pairs);
  // 39/2 for the picked player, only in the guild-invite pick mode (18):
  // refused on maps without such requests, for a busy player and for the
  // game masters' accounts. Nothing without a target (id 0).
  void InviteTarget(uint8_t ClickMode, uint32_t PlayerId, bool PlayerBusy, uint16_t OwnMap);
  // 39/3, 39/18, 39/19: the timed question; its answer (1 OK, 2 Cancel, 3
  // no answer) goes out as 39/3, 39/14 and 39/13.
  void RecvGuildInvite(uint32_t InviterId);
  void RecvViceOffer(uint32_t PlayerId);
  void RecvLeaderOffer(uint32_t PlayerId);
  // Stores the answer and sends the answer request of that question.
  void AnswerQuestion(uint8_t Minor, uint32_t PlayerId, uint8_t Answer);

  // --- Emblems (guild_ensigns.cpp) ---------------------------------------------
  // The record at an index; nullptr outside the list (-1 and beyond).
  const TOrgEnsignRec* EnsignAt(int64_t Index) const;
  // A record with a version and a picture not wholly transparent. A
  // versioned record whose picture has not come yet queues its guild.
  bool HasEnsign(int64_t Index);
  // Index of the guild's first record; -1 when none or the id is negative.
  int32_t IndexOfEnsign(uint32_t GuildId) const;
  TOrgEnsignRec* FindEnsign(uint32_t GuildId);
  // Guild ids whose emblems are still to be asked for, oldest first.
  std::vector<uint32_t> MissingEnsigns;
  double LastEnsignRequest = 0;         // tick of the last 39/19; 0 before the first
  std::vector<uint32_t> EnsignRequest;  // what the next 39/19 carries
  // Adds the id unless it is queued already; false then.
  bool QueueMissingEnsign(uint32_t GuildId);
  // Replies 39/31, 39/32 and 39/35, 39/30, 39/34 (payloads from the major).
  void RecvEnsignIndex(std::string_view Payload);
  void RecvEnsignList(std::string_view Payload);
  void RecvOwnEnsign(std::string_view Payload);
  void RecvEnsignChanged(std::string_view Payload);
  // The per-server cache: restores the pictures of the listed versions.
  void LoadAllEnsigns();
  void SaveAllEnsigns() const;
  void FreeEnsigns();
  // The local player's and every map player's EnsignIndex from its guild.
  void RelinkEnsigns();
  // At most ten queued ids a second go out in one 39/19.
  void RequestMissingEnsigns();

  // What the friends window's guild header shows; neutral until the
  // guild windows fill them.
  uint8_t SizeCountByte = 0;  // added to the members for the guild's size
  int32_t OnlineCount = 0;    // members online, as the guild window counts them
};

extern TWk_OrganManage* OrganManage;

// The emblem cache of the server played on: "user\Server<n>\AllOrgEnsign.dat".
std::string EnsignCacheFolder();
std::string EnsignCacheFile();
