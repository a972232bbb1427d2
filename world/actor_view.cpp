/*
 * Copies fields of the local player and the scene map into plain records, so that the actor code
 * reads those instead of the live objects. A null player or map yields a default-constructed
 * record, or map number 0. LocalRecordOf takes its map number from LocalMapOf, which keeps the two
 * answers equal.
 */
#include "world/actor_view.h"

#include "platform/display.h"
#include "player/player.h"
#include "world/map.h"

TLocalRecord LocalRecordOf(const TPlayer* player) {
  TLocalRecord record;
  if (!player) return record;
  record.MapNo = LocalMapOf(player);
  record.AccountNumber = player->AccountNumber;
  record.WorkingPetId = player->WorkingPetId;
  record.CampLightOn = player->CampLightOn;
  record.WorkingPetFloor = player->WorkingPetFloor;
  record.WorkingPetSpotX = player->WorkingPetSpotX;
  record.WorkingPetSpotY = player->WorkingPetSpotY;
  record.CraftJob = player->CraftJob;
  record.CraftStart = player->CraftStart;
  record.InMarriageAction = player->InMarriageAction;
  return record;
}

uint16_t LocalMapOf(const TPlayer* player) {
  return player ? player->SceneNumber : 0;
}

TViewFrame ViewFrameOf(const TMap* map) {
  TViewFrame frame;
  if (!map) return frame;
  frame.HasMap = true;
  frame.ViewX = map->ViewX;
  frame.ViewY = map->ViewY;
  frame.NpcOffsetX = map->ScreenOffsetX;
  frame.NpcOffsetY = map->ScreenOffsetY;
  frame.CellsAcross = map->CellsAcross;
  frame.CellsDown = map->CellsDown;
  frame.MapNumber = map->MapNumber;
  // Without a display the width and height keep the frame's defaults, while HasMap is already
  // true.
  if (map->DXDraw) {
    frame.DisplayWidth = map->DXDraw->Width();
    frame.DisplayHeight = map->DXDraw->Height();
  }
  return frame;
}
