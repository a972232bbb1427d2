#include "actors/actor_context.h"

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "world/map.h"

const THuman* LocalHuman() {
  return LocalPlayer;
}

uint8_t LocalBattleState() {
  const THuman* local = LocalHuman();
  return local ? local->BattleState : 0;
}

THuman* OtherPlayerInSlot(int64_t slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return nullptr;
  return PlayersArray[size_t(slot)].get();
}

THuman* PlayerById(uint32_t id) {
  if (LocalPlayer && static_cast<const THuman*>(LocalPlayer)->CharId == id) return LocalPlayer;
  return OtherPlayerInSlot(PlayerSlotById(id));
}

bool HoldWalkActive() {
  return Form1 && Form1->HoldWalkActive != 0;
}

TViewFrame CurrentViewFrame() {
  TViewFrame frame;
  if (!SceneMap) return frame;
  frame.ViewX = SceneMap->ViewX;
  frame.ViewY = SceneMap->ViewY;
  frame.NpcOffsetX = SceneMap->ScreenOffsetX;
  frame.NpcOffsetY = SceneMap->ScreenOffsetY;
  frame.CellsAcross = SceneMap->CellsAcross;
  frame.CellsDown = SceneMap->CellsDown;
  frame.MapNumber = SceneMap->MapNumber;
  return frame;
}

uint8_t SceneCellAt(int32_t x, int32_t y) {
  return SceneMap ? SceneMap->CellAt(x, y) : 0;
}
