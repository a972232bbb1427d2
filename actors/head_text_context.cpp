#include <exception>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/head_text_internal.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "data/npc_table.h"
#include "data/server_ini.h"
#include "hud/system_form.h"
#include "player/player.h"
#include "shell/world/game_control.h"

THeadTextLinks& HeadTextLinks() {
  static THeadTextLinks links;
  return links;
}

std::string ServerTagOf(uint16_t HomeServer) {
  if (HomeServer >= kHomeServerCount) return {};
  const ServerTagTables& tags = GlobalServerTags();
  const uint16_t tag = tags.GroupOfHomeServer[HomeServer];
  return tag < tags.ServerTags.size() ? tags.ServerTags[tag] : std::string();
}

namespace headtext {

const TPlayer* Local() {
  return LocalPlayer;
}

uint16_t LocalMap() {
  return LocalPlayer ? LocalPlayer->MapNo : 0;
}

bool LocalRobot() {
  return LocalPlayer && LocalPlayer->IsRobotStyle();
}

uint8_t LocalBattle() {
  return LocalPlayer ? LocalPlayer->BattleState : 0;
}

THeadBattleView BattleView() {
  const auto& hook = HeadTextLinks().Battle;
  return hook ? hook() : THeadBattleView{};
}

bool Option(int32_t n) {
  const auto& hook = HeadTextLinks().Option;
  return hook ? hook(n) : true;
}

bool OnInterserver() {
  const auto& hook = HeadTextLinks().OnInterserver;
  return hook && hook();
}

uint8_t NameTagSwitch() {
  const auto& hook = HeadTextLinks().NameTagSwitch;
  if (hook) return hook();
  return SystemForm ? SystemForm->Switches[4] : 1;
}

THeadNpcRecord NpcRecord(uint32_t npcId) {
  const auto& hook = HeadTextLinks().NpcRecord;
  if (hook) return hook(npcId);
  THeadNpcRecord record;
  if (!NpcTable || NpcTable->IndexOf(npcId) == 0) return record;
  TFNpc::TNpcRecord bytes{};
  NpcTable->GetRecord(npcId, bytes);
  record.Found = true;
  record.Picture = uint16_t(bytes[14] | bytes[15] << 8);
  record.ClassWord = uint16_t(bytes[81] | bytes[82] << 8);
  record.Byte56 = bytes[56];
  record.Byte93 = bytes[93];
  return record;
}

bool IsClass4000(const THeadNpcRecord& record) {
  const int32_t group = record.ClassWord / 1000;
  return record.Found && (group == 4 || group == 5);
}

bool FrameValues(const char* set, int32_t picture, uint8_t frameSet, THeadFrameValues& values) {
  const auto& hook = HeadTextLinks().FrameValues;
  if (!hook) return false;
  try {
    return hook(set, picture, frameSet, values);
  } catch (const std::exception&) {
    return false;
  }
}

void WeaponOffset(uint8_t bodyType, uint8_t frameSet, uint8_t seatKind, uint8_t vehicleKind,
                  int32_t& x, int32_t& y) {
  const auto& hook = HeadTextLinks().WeaponOffset;
  if (hook) hook(bodyType, frameSet, seatKind, vehicleKind, x, y);
}

bool BattleEntryFlag() {
  return FCtrl && FCtrl->BattleStarting != 0;
}

const THuman* RiddenPet(const THuman* rider) {
  const auto* player = dynamic_cast<const TBasePlayer*>(rider);
  return player ? player->RidePetFigure.get() : nullptr;
}

const THuman* PassengerDriver(const THuman& actor) {
  const TPlayer* local = Local();
  if (!local) return nullptr;
  const TBasePlayer* player = nullptr;
  if (&actor == static_cast<const THuman*>(local) ||
      (actor.TargetId == 0 && actor.CharId == local->CharId)) {
    return PlayerInSlot(PlayerSlotById(local->TeamLeaderId));
  }
  player = PlayerInSlot(actor.TargetId);
  if (!player) return nullptr;
  if (player->TeamLeaderId == local->CharId) return local;
  return PlayerInSlot(PlayerSlotById(player->TeamLeaderId));
}

}  // namespace headtext
