#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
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

  // --- The own guild as the guild pages read it ---
  // The member the next member request carries (39/7, 39/11, 39/12, 39/14,
  // 39/16); set just before the request.
  uint32_t TargetId = 0;
  // The request byte of 39/14 (the answer or switch value).
  uint8_t AnswerCode = 0;
  std::string GuildName;  // empty when not in a guild
  uint8_t ViceCount = 0;  // 0..4
  uint32_t GuildPoints = 0;
  uint8_t StrongholdState = 1;  // 1: no stronghold; above 1: one is held
  uint16_t StrongholdId = 0;    // the stronghold's scene; 0 none
  uint8_t StrongholdFlag = 0;   // the stronghold mode byte 39/57 carries
  uint8_t OwnIndex = 0;         // cached own slot; 0 none
  uint32_t GuildId = 0;         // as the guild data last named it
  double DissolveDate = 0;      // days since 30 December 1899; 0 not dissolving
  std::string Notice;
  // Minimal layer of the guild's stocks until the guild model lands: its
  // resources 1..7 (Gold, Food, Ore, Wood, Clot, ...) by 39/21 and its
  // weapon stock 1..7 by 39/27.
  std::array<int32_t, 8> Resources{};
  std::array<int32_t, 8> WeaponStock{};
  // The guild storehouse's three material stocks 1..3 by 39/69.
  std::array<uint32_t, 4> GuildStoreStock{};

  // The guild data reply (39/2): id, name, grade, points, stronghold scene
  // and mode, vice count, dissolve date, notice. A body cut short is a
  // RangeError; the fields read before it stay.
  void RecvGuildInfo(std::string_view Payload);
  // The member table reply (39/9): a count, then each slot from 1 on. A
  // slot is written only when read whole; a cut body or a slot past the
  // table is a RangeError, with the slots before it kept and counted.
  void RecvMemberList(std::string_view Payload);
  // A vice leader appointed (39/12, the member id): the member moves from
  // the ordinary slots into the first free vice place, those behind him
  // close up; false (nothing changed) without a free place or when he is no
  // ordinary member.
  bool RecvViceAppointed(uint32_t Id);
  // A vice leader removed (39/13, the member id): he becomes the last
  // ordinary member and the vice places behind him move up; false when he
  // holds no vice place.
  bool RecvViceRemoved(uint32_t Id);

  // The first slot 1..count holding Id; 0 for id 0 or none.
  uint8_t MemberIndexOf(uint32_t Id) const;
  // The own slot (cached while it still holds the own id).
  uint8_t OwnMemberIndex(uint32_t OwnId);
  // The real number of members: the table's count plus the vice leaders,
  // less the four vice places.
  int32_t MemberNumber() const;
  // 39/7 for the member: the target is set, the request sent, the target
  // cleared.
  void KickMember(uint32_t PlayerId);
  // 39/2 for the picked player, only in the guild-invite pick mode (18):
  // refused on maps without such requests, for a busy player and for the
  // game masters' accounts.
  void InviteTarget(uint8_t ClickMode, uint32_t PlayerId, bool PlayerBusy, uint16_t OwnMap);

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

  // What the friends window's guild header shows; the guild data fills
  // them, neutral until then.
  uint8_t SizeCountByte = 0;   // added to the members for the guild's size
  double EstablishedDate = 0;  // days since 30 December 1899
  int32_t OnlineCount = 0;     // members online, as the guild window counts them
};

extern TWk_OrganManage* OrganManage;

// The emblem cache of the server played on: "user\Server<n>\AllOrgEnsign.dat".
std::string EnsignCacheFolder();
std::string EnsignCacheFile();
