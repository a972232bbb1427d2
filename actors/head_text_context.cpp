/*
 * Collects the facts the head-text drawing needs, so that the drawing code need not know the
 * subsystems behind them. Most answers come from one shared set of hook slots, asked through
 * links::Ask together with the neutral answer. The rest are read straight from the actor context,
 * the NPC table, the server tags or the role drawer. The helpers keep no state of their own, so
 * each answer reflects the moment of the call.
 */
#include <exception>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/head_text_internal.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "data/npc_table.h"
#include "data/server_ini.h"
#include "platform/hook_calls.h"

THeadTextLinks& HeadTextLinks() {
  static THeadTextLinks links;
  return links;
}

// Two lookups: the home server gives a group, and the group gives the tag text. Both indexes are
// checked, so a group beyond the tag list also yields an empty string.
std::string ServerTagOf(uint16_t HomeServer) {
  if (HomeServer >= kHomeServerCount) return {};
  const ServerTagTables& tags = GlobalServerTags();
  const uint16_t tag = tags.GroupOfHomeServer[HomeServer];
  return tag < tags.ServerTags.size() ? tags.ServerTags[tag] : std::string();
}

namespace headtext {

const TBasePlayer* Local() {
  return LocalActor();
}

uint16_t LocalMap() {
  return LocalMapNumber();
}

bool LocalRobot() {
  const THuman* local = LocalHuman();
  return local && local->IsRobotStyle();
}

uint8_t LocalBattle() {
  return LocalBattleState();
}

bool IsGuildFoe(uint32_t playerId) {
  return links::Ask(HeadTextLinks().IsGuildFoe, false, playerId);
}

bool IsCastleWarEnemy(uint32_t playerId) {
  return links::Ask(HeadTextLinks().IsCastleWarEnemy, false, playerId);
}

bool MiniGameRunning() {
  return links::Ask(HeadTextLinks().MiniGameRunning, false);
}

THeadBattleView BattleView() {
  return links::Ask(HeadTextLinks().Battle, THeadBattleView{});
}

bool Option(int32_t n) {
  return links::Ask(HeadTextLinks().Option, true, n);
}

bool OnInterserver() {
  return links::Ask(HeadTextLinks().OnInterserver, false);
}

uint8_t NameTagSwitch() {
  return links::Ask(HeadTextLinks().NameTagSwitch, uint8_t(1));
}

THeadNpcRecord NpcRecord(uint32_t npcId) {
  THeadNpcRecord record;
  // Index 0 counts as not found; the caller then gets Found false and zeros in all the other
  // fields.
  if (!NpcTable || NpcTable->IndexOf(npcId) == 0) return record;
  TFNpc::TNpcRecord bytes{};
  NpcTable->GetRecord(npcId, bytes);
  record.Found = true;
  // Words are stored low byte first: bytes 0x34, 0x12 at 14 and 15 give 0x1234.
  record.Picture = uint16_t(bytes[14] | bytes[15] << 8);
  record.ClassWord = uint16_t(bytes[81] | bytes[82] << 8);
  record.Byte56 = bytes[56];
  record.Byte93 = bytes[93];
  return record;
}

bool IsClass4000(const THeadNpcRecord& record) {
  // Integer division lets class words 4000 to 5999 pass; 3999 gives 3 and 6000 gives 6, and both
  // fail.
  const int32_t group = record.ClassWord / 1000;
  return record.Found && (group == 4 || group == 5);
}

bool FrameValues(const char* set, int32_t picture, uint8_t frameSet, THeadFrameValues& values) {
  try {
    return RoleDrawer().FrameValues(set, picture, frameSet, values.TopRows, values.WidthMetric);
  } catch (const std::exception&) {
    return false;
  }
}

void WeaponOffset(uint8_t bodyType, uint8_t frameSet, uint8_t seatKind, uint8_t vehicleKind,
                  int32_t& x, int32_t& y) {
  links::Call(HeadTextLinks().WeaponOffset, bodyType, frameSet, seatKind, vehicleKind, x, y);
}

bool BattleEntryFlag() {
  return BattleStarting();
}

const THuman* RiddenPet(const THuman* rider) {
  const auto* player = dynamic_cast<const TBasePlayer*>(rider);
  return player ? player->RidePetFigure.get() : nullptr;
}

// A passenger's driver is found as its team leader. The local player is recognised by address, or
// by target id 0 with the same character id, which also covers a separate figure of the same
// character.
const THuman* PassengerDriver(const THuman& actor) {
  const TBasePlayer* local = Local();
  if (!local) return nullptr;
  const TBasePlayer* player = nullptr;
  if (&actor == static_cast<const THuman*>(local) ||
      (actor.TargetId == 0 && actor.CharId == local->CharId)) {
    return PlayerInSlot(PlayerSlotById(local->TeamLeaderId));
  }
  player = PlayerInSlot(actor.TargetId);
  if (!player) return nullptr;
  // When the local player leads, it is returned directly, without a slot search.
  if (player->TeamLeaderId == local->CharId) return local;
  return PlayerInSlot(PlayerSlotById(player->TeamLeaderId));
}

}  // namespace headtext
