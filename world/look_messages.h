#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class THuman;
class TBasePlayer;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The actor set's state and look messages about players in view and in the
// world list: transformations (5/5), body models (5/12), pose and castle
// figure flags (5/19, 5/20), costume lists (5/31), other players'
// attributes (8/3, through StatusLinks().RevOtherAttribute), waiting (20/44),
// pattern numbers (23/53, 23/103), sparks (23/55), companion colours
// (23/170, 23/171) and look words (25/34).
void RegisterLookMessages(net::Dispatcher& handlers, net::Composer& builders);

// The handlers, payload from the minor on. Lists decode whole entries; a
// cut last entry raises net::RangeError after the earlier ones took effect.
void RecvTransform(std::string_view payload);          // 5/5
void RecvBodyModel(std::string_view payload);          // 5/12
void RecvPoseFlags(std::string_view payload);          // 5/19
void RecvCastleFigureFlags(std::string_view payload);  // 5/20
void RecvCostumeList(std::string_view payload);        // 5/31
void RecvWorldAttribute(std::string_view payload);     // 8/3
void RecvWaiting(std::string_view payload);            // 20/44
void RecvPattern1(std::string_view payload);           // 23/53
void RecvPattern2(std::string_view payload);           // 23/103
void RecvSparks(std::string_view payload);             // 23/55
void RecvCompanionColour(std::string_view payload);    // 23/170
void RecvCompanionColours(std::string_view payload);   // 23/171
void RecvLookWords(std::string_view payload);          // 25/34

// The local player or the other player in view with this id; nullptr when
// neither.
TBasePlayer* PlayerInViewById(uint32_t id);

// The spark values of a 23/55 body after the player id that start sparks
// 1, 2, 3 in order: a value of 249..254 ends the list; more than three
// values is no list at all.
std::vector<uint8_t> SparkStarts(std::string_view values);

// Transformation of one actor into the NPC (5/5): 0 ends it.
void ApplyTransform(TBasePlayer& actor, uint16_t npcId);

// The windows and lists these messages refresh; each slot does nothing
// while empty.
struct TLookMessageLinks {
  // The character status and equipment windows are shown again when
  // visible (5/5 on the local player).
  std::function<void()> ReshowOwnWindows;
  // Both figures of the clothes-colour window take this body type (5/5).
  std::function<void(uint8_t bodyType)> SetColourFormBodyType;
  // The equipment window is rebuilt (5/12 on the local player).
  std::function<void()> RebuildEquipWindow;
  // Pattern number 1 or 2 of a player for the offline-message window, the
  // guild member table and the first friend record of that player
  // (23/53, 23/103).
  std::function<void(uint32_t id, uint8_t which, int32_t number)> SetLeaveWordPattern;
  std::function<void(uint32_t id, uint8_t which, int32_t number)> SetGuildMemberPattern;
  std::function<void(uint32_t id, uint8_t which, int32_t number)> SetFriendPattern;
  // 8/3 while the local player fights: the battle field's HP (25) or SP
  // (26) table entry of that player when it fights on the local player's
  // side.
  std::function<void(uint32_t id, uint8_t index, int32_t value)> SetAllyBattleValue;
  // 8/3 index 35: the friend list's record and the guild member row take the
  // level.
  std::function<void(uint32_t id, uint8_t level)> SetFriendLevel;
  std::function<void(uint32_t id, uint8_t level)> SetGuildMemberLevel;
};
TLookMessageLinks& LookMessageLinks();
