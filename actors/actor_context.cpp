/*
 * Answers what actor code asks about the local player, other players, the scene map and the game
 * state. Most answers come from function slots in one shared link table, where an empty slot
 * yields the fallback passed beside it. Lookups by slot or id read PlayersArray, and the
 * connection test reads the client socket.
 */
#include "actors/actor_context.h"

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "net/game_sockets.h"
#include "platform/hook_calls.h"
#include "platform/tcp_socket.h"

// The table is a function-local static, built on first use, so start-up code elsewhere can fill
// slots whatever the order of static initialisation.
TActorContextLinks& ActorContextLinks() {
  static TActorContextLinks links;
  return links;
}

TBasePlayer* LocalActor() {
  return links::Ask(ActorContextLinks().LocalActor, static_cast<TBasePlayer*>(nullptr));
}

const THuman* LocalHuman() {
  return LocalActor();
}

TSkillBook* LocalSkills() {
  return dynamic_cast<TSkillBook*>(LocalActor());
}

TLocalRecord LocalRecord() {
  return links::Ask(ActorContextLinks().LocalRecord, TLocalRecord{});
}

uint16_t LocalMapNumber() {
  const TActorContextLinks& links = ActorContextLinks();
  return links.LocalMapNo ? links.LocalMapNo() : LocalRecord().MapNo;
}

uint8_t LocalBattleState() {
  const THuman* local = LocalHuman();
  return local ? local->BattleState : 0;
}

THuman* OtherPlayerInSlot(int64_t slot) {
  // The range is tested on the signed 64-bit value, before size_t could turn -1 into a huge index;
  // slot 0 is refused too.
  if (slot < 1 || slot > kMaxPlayerSlot) return nullptr;
  return PlayersArray[size_t(slot)].get();
}

THuman* PlayerById(uint32_t id) {
  TBasePlayer* local = LocalActor();
  if (local && local->CharId == id) return local;
  return OtherPlayerInSlot(PlayerSlotById(id));
}

TViewFrame CurrentViewFrame() {
  return links::Ask(ActorContextLinks().ViewFrame, TViewFrame{});
}

TSceneCells SceneCells() {
  return links::Ask(ActorContextLinks().SceneCells, TSceneCells{});
}

uint8_t SceneCellAt(int32_t x, int32_t y) {
  return SceneCells().CellAt(x, y);
}

void CenterSceneView(int32_t x, int32_t y) {
  links::Call(ActorContextLinks().CenterView, x, y);
}

bool HoldWalkActive() {
  return links::Ask(ActorContextLinks().HoldWalkActive, false);
}

bool ViewModeActive() {
  return links::Ask(ActorContextLinks().ViewModeActive, false);
}

bool BattleStarting() {
  return links::Ask(ActorContextLinks().BattleStarting, false);
}

bool DispatchPaused() {
  return links::Ask(ActorContextLinks().DispatchPause, false);
}

bool GameConnectionUp() {
  return ClientSocket1 && ClientSocket1->Connected();
}
