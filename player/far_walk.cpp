// The walk to a far map point: each leg is planned by the long-range route
// search (or the house and city layouts), a boat is boarded or left on the
// way, and the next leg starts where the last one ended.
#include "player/far_walk.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/role_show.h"
#include "actors/scene_grid.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/furniture_use.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "player/traffic_manage.h"
#include "player/walk_requests.h"
#include "player/walk_rules.h"

namespace farwalk {

constexpr std::string_view kCantMove = "Can't move right now";
constexpr int32_t kLegCell = 40;
constexpr uint8_t kStuckFrames = 10;
constexpr uint8_t kUnderwaterScene = 14;
constexpr uint8_t kBoatClass = 2;
constexpr int32_t kWater = 2;
constexpr int32_t kPier = 8;

void Send(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

int32_t Offset(int32_t base, int32_t delta) {
  return int32_t(std::clamp<int64_t>(int64_t(base) + delta, INT32_MIN, INT32_MAX));
}

// The map's cell byte at grid index (i, j); -1 off the grid's cells 1..900,
// so that no test on a byte value matches there.
int32_t GridCell(int64_t i, int64_t j) {
  if (i < 1 || j < 1 || i > MaxCells || j > MaxCells) return -1;
  return SceneCells().Cell(int32_t(i), int32_t(j));
}

bool WaterOrPier(int32_t b) {
  return b == kWater || b == kPier;
}

// The first grid index of the 6 x 6 block around the player's cell (x outer)
// whose byte is `wanted`; cells off the map are skipped.
bool FindShoreCell(TPlayer& p, int32_t wanted) {
  for (int64_t i = int64_t(p.CellX) - 2; i <= int64_t(p.CellX) + 3; ++i)
    for (int64_t j = int64_t(p.CellY) - 2; j <= int64_t(p.CellY) + 3; ++j)
      if (GridCell(i, j) == wanted) {
        p.TransportCellX = int32_t(i);
        p.TransportCellY = int32_t(j);
        return true;
      }
  return false;
}

// On a boat: a walk target on plain ground from the water puts the player
// ashore on the first plain cell nearby and puts the boat away (15/10).
void LeaveBoat(TPlayer& p, int32_t gx, int32_t gy) {
  if (GridCell(gx, gy) != 0 || !WaterOrPier(GridCell(int64_t(p.CellX) + 1, int64_t(p.CellY) + 1)))
    return;
  if (!FindShoreCell(p, 0)) return;
  for (uint8_t slot = 1; slot <= 50; ++slot) {
    if (p.VehicleItemId == 0 || p.Inventory[slot].ItemId != p.VehicleItemId) continue;
    p.PlaceAt(p.TransportCellX * CellSize, p.TransportCellY * CellSize);
    links::Call(WalkLinks().StopVehicleItem, slot);
    return;
  }
}

// On foot: a walk target on the water from the shore boards the first usable
// boat of the bag (15/14).
void BoardBoat(TPlayer& p, int32_t gx, int32_t gy) {
  if (!WaterOrPier(GridCell(int64_t(gx) + 1, int64_t(gy) + 1)) ||
      GridCell(int64_t(p.CellX) + 1, int64_t(p.CellY) + 1) != 0)
    return;
  if (!FindShoreCell(p, kWater)) return;
  for (uint8_t slot = 1; slot <= 50; ++slot) {
    const uint16_t id = p.Inventory[slot].ItemId;
    if (id == 0 || walkrules::BoatSlotUnusable(p, slot, id)) continue;
    if (!TrafficManage) return;
    p.TransportPending = 1;
    TrafficManage->PendingSlot = slot;
    TrafficManage->PendingItemId = id;
    Send(15, 14);
    return;
  }
}

// False when the map walk has to end: the target lies before the map's cell
// origin.
bool BoatStep(TPlayer& p, int32_t targetCoarseX, int32_t targetCoarseY) {
  if (p.TransportPending != 0 || p.DestX != p.SentDestX || p.DestY != p.SentDestY) return true;
  const int32_t gx = walkrules::CellIndexOf(p.DestX, false);
  const int32_t gy = walkrules::CellIndexOf(p.DestY, true);
  if (p.VehicleState == 2 || walkrules::InSlantedView(p, true)) {
    if (VehicleClass(VehicleKindOfItem(p.VehicleItemId)) == kBoatClass) LeaveBoat(p, gx, gy);
    return true;
  }
  if (targetCoarseX < 0 || targetCoarseY < 0) return false;
  BoardBoat(p, gx, gy);
  return true;
}

// Why the player cannot start a leg now; only an open stall says so.
bool Refused(TPlayer& p) {
  const TWalkLinks& h = WalkLinks();
  if (links::Ask(h.EventRunning, false)) return true;
  if (links::Ask(RuleCheckLinks().CutScenePlaying, false)) return true;
  if (p.WalkBlocked != 0 || p.StopCode != 0) return true;
  if (walkrules::AnyStallOpen(p)) {
    ShowTimedMessage(kCantMove, 1500);
    return true;
  }
  if (SceneTypeOf(p.MapNo) == kUnderwaterScene && !walkrules::IsGameMasterAccount(p) &&
      p.VehicleState != 2)
    return true;
  if (links::Ask(h.StarSkyShown, false)) return true;
  return FindCastleScene(p.MapNo);
}

void HousePath(TPlayer& p) {
  walkrules::LayoutPath(p, true);
  if (p.PathCount <= 0) return;
  p.CancelEmote();
  p.EndGuildStateA();
  p.EndGuildStateB();
  if (p.BathFurniture != 0 && p.Bathing != 0) p.StopFurnitureItemUse();
  p.StopPianoPlaying();
  if (p.FurnitureInUse != 0) LeaveFurniture(p);
}

}  // namespace farwalk

void TPlayer::StartMapWalk(int32_t x, int32_t y) {
  MapWalkDestX = x;
  MapWalkDestY = y;
  MapWalkActive = 1;
  MapWalkStart = GetTickCount();
  const TViewFrame view = CurrentViewFrame();
  MapWalkTo(farwalk::Offset(x, -view.ViewX), farwalk::Offset(y, -view.ViewY));
}

void TPlayer::MapWalkTo(int32_t dx, int32_t dy) {
  if (!MapWalkActive) return;
  walkrules::EndFishingAndTool(*this);
  EventBusy = 0;
  // A far walk never shows the missing-expansion notice, nor does any walk
  // after it.
  WalkExpansionNoticeShown = 1;
  if (farwalk::Refused(*this)) return;

  const TViewFrame view = CurrentViewFrame();
  DestX = farwalk::Offset(view.ViewX, dx);
  DestY = farwalk::Offset(view.ViewY, dy);
  CellX = walkrules::CellIndexOf(PosX, false);
  CellY = walkrules::CellIndexOf(PosY, true);
  // Truncated toward zero, as the route search divides.
  const int32_t targetCoarseX = int32_t((int64_t(DestX) - view.NpcOffsetX) / farwalk::kLegCell);
  const int32_t targetCoarseY = int32_t((int64_t(DestY) - view.NpcOffsetY) / farwalk::kLegCell);

  if (walkrules::OnHouseFloorMap(*this)) {
    farwalk::HousePath(*this);
  } else if (IsCityMap(MapNo)) {
    walkrules::LayoutPath(*this, false);
  } else {
    if (walkrules::KeepWalkFromBlockedCell(*this)) return;
    Idle = 0;
    PlanRoute();
  }

  if (PathCount < 1) return;
  SetAction(0);
  const size_t last = size_t(std::min(PathCount, int32_t(PathPoints.size()) - 1));
  DestX = PathPoints[last].X;
  DestY = PathPoints[last].Y;
  if (!farwalk::BoatStep(*this, targetCoarseX, targetCoarseY)) {
    MapWalkActive = 0;
    return;
  }
  walkrules::FacePathEnd(*this);
  // The server hears of each leg as of a click walk.
  farwalk::Send(6, 1);
  TurnToTarget();
}

void TPlayer::MapWalkTick() {
  if (!MapWalkActive) return;
  if (PosX == MapWalkLastX && PosY == MapWalkLastY) {
    if (++MapWalkStuckCount > farwalk::kStuckFrames) {
      MapWalkActive = 0;
      MapWalkStuckCount = 0;
      return;
    }
  } else {
    MapWalkStuckCount = 0;
  }
  if (!Idle) return;
  if (PosX / farwalk::kLegCell == MapWalkDestX / farwalk::kLegCell &&
      PosY / farwalk::kLegCell == MapWalkDestY / farwalk::kLegCell) {
    MapWalkActive = 0;
    return;
  }
  // Still on the way to the end of this leg.
  if (PosX / farwalk::kLegCell != DestX / farwalk::kLegCell ||
      PosY / farwalk::kLegCell != DestY / farwalk::kLegCell)
    return;
  MapWalkLastX = PosX;
  MapWalkLastY = PosY;
  const TViewFrame view = CurrentViewFrame();
  MapWalkTo(farwalk::Offset(MapWalkDestX, -view.ViewX), farwalk::Offset(MapWalkDestY, -view.ViewY));
}
