#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/guild/battle_royale.h"

namespace net {
class Dispatcher;
}

// The weekly siege of the castles: who owns the castle, whether and in which
// phase the war runs, the names shown before the defence NPCs, and the rule
// questions asked all over the client. It sends nothing.
class TCastleManage {
 public:
  static constexpr size_t kListEntries = 4;
  static constexpr size_t kListNameBytes = 17;
  // The owner's emblem stands in this town scene at this map point.
  static constexpr uint16_t kEnsignScene = 60002;
  static constexpr int32_t kEnsignX = 3655;
  static constexpr int32_t kEnsignY = 2970;

  bool WarActive = false;
  std::string OwnerGuildName;  // empty: no guild owns the castle
  int32_t OwnerGuildId = 0;
  int32_t OwnerEnsignIndex = -1;  // -1: not looked up yet
  // Lists 1..3 (index 0 unused), entries 1..4 (index 0 unused).
  std::array<std::array<std::string, kListEntries + 1>, 4> CastleNameLists{};
  // 0 none, 2 preparing, 3 running, 4 last five minutes; 70/11 may set any.
  uint8_t WarPhase = 0;

  // --- Rule predicates --------------------------------------------------------------
  static bool IsCastleScene(uint16_t Scene);
  // The castle's list number 1..3 of a castle scene; 0 for any other.
  static int32_t CastleListOf(uint16_t Scene);
  static bool CheckTradeBan(uint16_t Scene);
  static bool CheckStallBan(uint16_t Scene);
  static bool IsCastleNpc(uint32_t NpcId);     // the statues 12083..12085
  static bool IsCastleNpc2(uint32_t NpcId);    // the defences 20158..20160
  static bool IsCastleNpc2AB(uint32_t NpcId);  // 20158 and 20160
  // The NPC table's names of the statue and the defence of a castle scene;
  // empty for any other scene.
  static std::string CastleNpcName(uint16_t Scene);
  static std::string CastleNpc2Name(uint16_t Scene);
  // The N-th non-empty entry (from 1) of the scene's list; empty when none.
  std::string CastleListName(uint16_t Scene, int32_t N) const;
  // The local player stands in a castle scene and takes part in the war.
  static bool InCastleWar();
  // Every war participant outside the local player's team, in a castle
  // scene; guild membership is not compared.
  static bool IsWarEnemy(uint32_t PlayerId);
  // No scene is vetoed for item use or hot-key teleports.
  static bool IsBlockedScene(uint16_t) { return false; }

  // --- State --------------------------------------------------------------------------
  void SetWarActive(bool Flag);
  static void ResetCursor();
  // The owner's emblem in scene 60002, drawn once a frame by the scene pass.
  void DrawOwnerEnsign();

  // --- Replies (payloads from the major on) -------------------------------------
  void RecvWarState(std::string_view Payload);        // 70/1
  void RecvReplaceList(std::string_view Payload);     // 70/3
  void RecvSetListEntries(std::string_view Payload);  // 70/4
  void RecvClearListEntry(std::string_view Payload);  // 70/5
  void RecvGuardBroken(std::string_view Payload);     // 70/6

 private:
  void SetOwner(int32_t GuildId);
  void RecvOwnerResult(uint8_t Code, uint8_t Result, const std::string& Name, int32_t GuildId);
};

extern TCastleManage* CastleManage;

// The globals' answers, neutral while one is missing.
bool IsBattleRoyaleFoe(uint32_t PlayerId);
bool IsCastleWarEnemy(uint32_t PlayerId);
// Either of the two: an actor whose texts and emblem others do not see.
bool IsGuildFoe(uint32_t PlayerId);

// Replies 70/1-70/6 and 70/11.
void RegisterCastleWarMessages(net::Dispatcher& Handlers);
