// The route walk: the local player walks the server's route list step by
// step, or across scenes door by door toward a map point, or after another
// player, issuing ordinary map walks each time it stands, and tells the
// server when a leg starts (88/101), when a step has no point on this map
// (88/13) and when the walk ends (88/102).
#include "player/route_walk.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/actor_context.h"
#include "actors/battle_view.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/relate_tbl_mng.h"
#include "data/scene_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "player/walk_requests.h"

TRouteWalkLinks& RouteWalkLinks() {
  static TRouteWalkLinks links;
  return links;
}

bool WithinArrival(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  constexpr int64_t kNear = 40;
  return std::llabs(int64_t(x) - tx) < kNear && std::llabs(int64_t(y) - ty) < kNear;
}

namespace routewalk {

constexpr uint8_t kMajor = 88;
constexpr int32_t kSplitDistance = 8000;
constexpr uint8_t kTeamMember = 2;
constexpr uint8_t kNoFollowScene = 128;
constexpr const char* kCantGo = "Can't go";

void Send(uint8_t minor) {
  if (FConnect) FConnect->Send(kMajor, minor, 0);
}

bool CityOrCastle(uint16_t map) {
  return IsCityMap(map) || FindCastleScene(map);
}

bool MapReady() {
  return links::Ask(RouteWalkLinks().MapReady, true);
}

bool InTriggerArea() {
  return links::Ask(RouteWalkLinks().InTriggerArea, false);
}

bool BattleFieldExists() {
  return FightFieldShown();
}

// A map NPC slot the scene holds: 1..100, not above the scene's count, and
// filled.
TMapNpc* SceneNpc(int32_t slot) {
  const int32_t count = links::Ask(RouteWalkLinks().SceneNpcCount, int32_t(kMaxMapNpcs));
  if (slot < 1 || slot > int32_t(kMaxMapNpcs) || slot > count) return nullptr;
  return MapNpcs[size_t(slot)].get();
}

void ClickNpc(uint16_t slot, bool showFar) {
  links::Call(RouteWalkLinks().ClickMapNpc, slot, showFar);
}

// The doors toward a map, each step the door's place in its scene; without
// the door graph only the current map is reached, with no door.
bool FindRoute(TPlayer& p, uint16_t to) {
  p.SceneRouteCount = 0;
  if (!RelateTblMng) return to == p.MapNo;
  if (!RelateTblMng->FindRoute(p.MapNo, to)) return false;
  const int32_t count = std::clamp(RelateTblMng->RouteLength, 0, TPlayerRouteWalk::kMaxSceneSteps);
  for (int32_t k = 1; k <= count; ++k) {
    const TSceneDoorLink& door = RelateTblMng->RouteSteps[size_t(k)];
    p.SceneRoute[size_t(k)] = {door.FromScene, door.DoorX, door.DoorY};
  }
  p.SceneRouteCount = count;
  return true;
}

}  // namespace routewalk

// --- The step and its points ----------------------------------------------------------

namespace routewalk {

// The step of the received list, or null for 0 and steps beyond it: such a
// step has no points.
const TGpsStep* StepAt(const TPlayer& p, uint16_t step) {
  const uint16_t count = std::min(p.GpsRouteCount, TPlayerRouteWalk::kMaxSteps);
  if (step == 0 || step > count) return nullptr;
  const TGpsStep& s = p.GpsRoute[step];
  if (s.PointCount == 0 || s.PointCount > TGpsStep::kMaxPoints) return nullptr;
  return &s;
}

bool Arrived(const TPlayer& p, int32_t x, int32_t y) {
  return p.Idle != 0 && WithinArrival(p.PosX, p.PosY, x, y);
}

void TalkToStepNpc(const TPlayer& p, uint16_t step) {
  const TGpsStep* s = StepAt(p, step);
  if (!s || s->NpcIndex == 0) return;
  const TMapNpc* npc = SceneNpc(s->NpcIndex);
  if (!npc || npc->State == 2 || npc->State == 4) return;
  ClickNpc(s->NpcIndex, true);
}

void EndWalk(TPlayer& p) {
  p.GpsActive = 0;
  p.GpsStep = 0;
  p.AutoWalkMark = 0;
  Send(102);
}

void IssueLeg(TPlayer& p, int32_t x, int32_t y) {
  p.GpsWalkToPoint(x, y);
  p.WalkIssuedMap = p.MapNo;
  p.WalkIssued = 1;
  p.WalkPaused = 0;
}

// A click walk as if the mouse stood over the point; the mouse goes back.
void Nudge(TPlayer& p, int32_t x, int32_t y) {
  if (InputDevice) {
    const TViewFrame view = CurrentViewFrame();
    const int32_t mx = InputDevice->MouseX, my = InputDevice->MouseY;
    InputDevice->SetMousePos(int32_t(int64_t(x) - view.ViewX), int32_t(int64_t(y) - view.ViewY));
    p.WalkTo();
    InputDevice->SetMousePos(mx, my);
  }
  p.WalkIssued = 0;
}

// A door farther than one leg reaches gets a stop halfway on the same map,
// ahead of it in the route; the stop leaves the route once reached.
void SplitFarDoor(TPlayer& p, int32_t i) {
  TSceneRouteStep& door = p.SceneRoute[size_t(i)];
  const int64_t dx = int64_t(door.X) - p.PosX, dy = int64_t(door.Y) - p.PosY;
  if (std::llabs(dx) + std::llabs(dy) <= kSplitDistance) return;
  if (p.SceneRouteCount >= TPlayerRouteWalk::kMaxSceneSteps) return;
  for (int32_t k = p.SceneRouteCount; k >= i; --k)
    p.SceneRoute[size_t(k + 1)] = p.SceneRoute[size_t(k)];
  ++p.SceneRouteCount;
  TSceneRouteStep& stop = p.SceneRoute[size_t(i)];
  stop.X = int32_t(p.PosX + dx / 2);
  stop.Y = int32_t(p.PosY + dy / 2);
  stop.Stop = true;
}

void DropStop(TPlayer& p, int32_t i) {
  for (int32_t k = i; k < p.SceneRouteCount; ++k)
    p.SceneRoute[size_t(k)] = p.SceneRoute[size_t(k + 1)];
  p.SceneRoute[size_t(p.SceneRouteCount)] = {};
  --p.SceneRouteCount;
}

// The doors from SceneRouteIndex on, and the target on its own map. The
// follow walk also lets go of the player it follows at the end.
void SceneRouteLoop(TPlayer& p, bool follow) {
  bool found = false;
  for (int32_t i = std::max<int32_t>(p.SceneRouteIndex, 1); i <= p.SceneRouteCount; ++i) {
    if (p.MapNo == p.GpsTargetMap) {
      found = true;
      if (p.Idle != 0) {
        if (Arrived(p, p.GpsTargetX, p.GpsTargetY)) {
          TalkToStepNpc(p, p.GpsStep);
          EndWalk(p);
          if (follow) {
            p.FollowMode = 0;
            p.Idle = 0;
          }
          return;
        }
        IssueLeg(p, p.GpsTargetX, p.GpsTargetY);
      }
    }
    TSceneRouteStep& door = p.SceneRoute[size_t(i)];
    if (door.Map != p.MapNo) continue;
    if (door.Stop && WithinArrival(p.PosX, p.PosY, door.X, door.Y)) {
      DropStop(p, i--);
      continue;
    }
    found = true;
    if (p.Idle == 0 || p.MapWalkActive != 0) continue;
    const uint8_t index = uint8_t(i);
    if (p.WalkIssued != 0 && p.WalkIssuedMap == p.MapNo && !InTriggerArea()) {
      Nudge(p, door.X, door.Y);
      p.SceneRouteIndex = index;
    } else if (p.WalkIssuedMap != p.MapNo) {
      IssueLeg(p, door.X, door.Y);
      p.SceneRouteIndex = index;
    } else if (p.WalkPaused != 0) {
      if (BattleFieldExists()) return;
      IssueLeg(p, door.X, door.Y);
      p.SceneRouteIndex = index;
    } else if (p.NoNotify == 0 && !InTriggerArea()) {
      p.AutoWalkMark = 1;
      Send(101);
      SplitFarDoor(p, i);
      p.GpsWalkToPoint(p.SceneRoute[size_t(i)].X, p.SceneRoute[size_t(i)].Y);
      p.SceneRouteIndex = index;
    }
  }
  if (found) return;
  Send(13);
  p.GpsActive = 0;
  p.MapWalkActive = 0;
  p.AutoWalkMark = 0;
  Send(102);
  if (follow) {
    p.FollowMode = 0;
    p.Idle = 0;
  }
}

void UpdateSceneRouteWalk(TPlayer& p) {
  if (CityOrCastle(p.MapNo)) return p.AbortGpsWalk();
  if (p.GpsActive == 0 || !MapReady()) return;
  if (p.InBattle()) {
    p.WalkPaused = 1;
    return;
  }
  SceneRouteLoop(p, false);
}

void UpdateFollowWalk(TPlayer& p) {
  uint16_t map = 0;
  if (!links::Ask(RouteWalkLinks().WorldPlayerMap, false, p.FollowPlayerId, map) ||
      CityOrCastle(p.MapNo))
    return p.AbortGpsWalk();
  const bool noFollow = SceneTable && (SceneTable->GetRestrictFlags(map) & kNoFollowScene) != 0;
  if (CityOrCastle(map) || IsHouseMap(map) || noFollow) return p.AbortGpsWalk();
  if (map == p.MapNo) {
    const TPlayers* other = PlayerInSlot(PlayerSlotById(p.FollowPlayerId));
    if (!other) return p.AbortGpsWalk();
    p.SetGpsTarget(map, uint16_t(other->DestX), uint16_t(other->DestY));
  } else {
    p.SetGpsTarget(map, 0, 0);
  }
  if (p.GpsActive == 0 || !MapReady()) return;
  if (p.InBattle()) {
    p.WalkPaused = 1;
    return;
  }
  SceneRouteLoop(p, true);
}

}  // namespace routewalk

void TPlayer::UpdateGpsWalk() {
  if (GpsActive == 0) return;
  if (routewalk::CityOrCastle(MapNo)) return AbortGpsWalk();
  if (SceneRouteMode != 0)
    return FollowMode != 0 ? routewalk::UpdateFollowWalk(*this)
                           : routewalk::UpdateSceneRouteWalk(*this);
  if (!routewalk::MapReady() || links::Ask(WalkLinks().EventRunning, false)) return;
  if (InBattle()) {
    WalkPaused = 1;
    return;
  }
  // The step is taken once: a walk that ends in this pass asks for no next
  // step and issues no further leg.
  const uint16_t stepNo = GpsStep;
  const TGpsStep* step = routewalk::StepAt(*this, stepNo);
  bool found = false;
  if (step) {
    const uint16_t last = step->PointCount;
    for (uint16_t i = std::max<uint16_t>(GpsStartPoint, 1); i <= last; ++i) {
      if (step->PointMap[last] == MapNo &&
          routewalk::Arrived(*this, step->PointX[last], step->PointY[last])) {
        routewalk::TalkToStepNpc(*this, stepNo);
        routewalk::EndWalk(*this);
        return;
      }
      if (step->PointMap[i] != MapNo) continue;
      found = true;
      if (Idle == 0 || MapWalkActive != 0) continue;
      const int32_t x = step->PointX[i], y = step->PointY[i];
      if (WalkIssued != 0 && WalkIssuedMap == MapNo && !routewalk::InTriggerArea()) {
        routewalk::Nudge(*this, x, y);
      } else if (WalkIssuedMap != MapNo) {
        routewalk::IssueLeg(*this, x, y);
      } else if (WalkPaused != 0) {
        if (routewalk::BattleFieldExists()) return;
        routewalk::IssueLeg(*this, x, y);
      } else if (NoNotify == 0 && !routewalk::InTriggerArea() && PathIndex == PathCount) {
        AutoWalkMark = 1;
        routewalk::Send(101);
        GpsWalkToPoint(x, y);
      }
    }
  }
  if (found) return;
  routewalk::Send(13);
  GpsActive = 0;
  MapWalkActive = 0;
}

void TPlayer::StartGpsWalk() {
  if (routewalk::CityOrCastle(MapNo) || GpsRouteCount == 0) return;
  const TGpsStep* step = routewalk::StepAt(*this, GpsStep);
  if (!step) return;
  MapWalkActive = 0;
  Idle = 1;
  DestX = PosX;
  DestY = PosY;
  GpsActive = 1;
  NoNotify = 0;
  WalkPaused = 0;
  WalkIssuedMap = 0;
  GpsTargetMap = GpsTargetX = GpsTargetY = 0;
  SceneRouteIndex = 1;
  StopAutoRoam();
  // The step's kind alone chooses the mode: a scene walk ended before
  // leaves no mode behind for a step walked point by point.
  SceneRouteMode = step->Kind == 2 ? 1 : 0;
  if (SceneRouteMode == 0) return;

  const uint16_t last = step->PointCount;
  GpsTargetMap = step->PointMap[last];
  GpsTargetX = step->PointX[last];
  GpsTargetY = step->PointY[last];
  if (routewalk::FindRoute(*this, GpsTargetMap)) {
    if (SceneRouteCount == 0) SceneRouteMode = 0;
    return;
  }
  if (GpsTargetMap == 10081 || GpsTargetMap == 10145 || GpsTargetMap == 10144) {
    routewalk::Send(13);
    StopGpsWalk();
    return;
  }
  if (GpsStep != 0 || GpsTargetMap == MapNo) ShowTimedMessage(routewalk::kCantGo, 2000);
  SceneRouteMode = 0;
  GpsActive = 0;
  GpsStep = 0;
  GpsTargetMap = GpsTargetX = GpsTargetY = 0;
}

void TPlayer::StopGpsWalk() {
  GpsStep = 0;
  GpsActive = 0;
  MapWalkActive = 0;
  SetAction(8);
  AutoWalkMark = 0;
  routewalk::Send(102);
}

void TPlayer::AbortGpsWalk() {
  GpsActive = 0;
  MapWalkActive = 0;
  Idle = 1;
  DestX = PosX;
  DestY = PosY;
  AutoWalkMark = 0;
  FollowPlayerId = 0;
  FollowMode = 0;
  routewalk::Send(102);
  SceneRouteIndex = 0;
}

void TPlayer::SetGpsTarget(uint16_t map, uint16_t x, uint16_t y) {
  if (routewalk::CityOrCastle(MapNo)) return AbortGpsWalk();
  GpsTargetMap = map;
  GpsTargetX = x;
  GpsTargetY = y;
  SceneRouteMode = 1;
  MapWalkActive = 0;
  Idle = 1;
  DestX = PosX;
  DestY = PosY;
  GpsStep = 0;
  GpsActive = 1;
  NoNotify = 0;
  WalkPaused = 0;
  WalkIssuedMap = 0;
  SceneRouteIndex = 1;
  StopAutoRoam();
  if (routewalk::FindRoute(*this, map)) {
    // No door: the target is on this map.
    if (SceneRouteCount == 0) {
      SceneRouteCount = 1;
      SceneRoute[1] = {};
    }
    return;
  }
  SceneRouteMode = 0;
  GpsActive = 0;
  GpsStep = 0;
  GpsTargetMap = GpsTargetX = GpsTargetY = 0;
  ShowTimedMessage(routewalk::kCantGo, 2000);
}

void TPlayer::GpsWalkToPoint(int32_t x, int32_t y) {
  if (x == 0 || y == 0) {
    GpsActive = 0;
    return;
  }
  // The point becomes the far walk's destination, as a mini-map pick.
  StartMapWalk(x, y);
}

void TPlayer::ClearGpsRoute() {
  GpsRoute.fill({});
  GpsActive = 0;
  GpsStep = 0;
  GpsRouteCount = 0;
  GpsTargetMap = GpsTargetX = GpsTargetY = 0;
}

void TPlayer::TalkToArrivalNpc() {
  const uint8_t entry = ArrivalNpcEntry;
  ArrivalNpcEntry = 0;
  if (entry < 1 || entry >= ArrivalNpcTable.size()) return;
  const TArrivalNpc& a = ArrivalNpcTable[entry];
  if (a.Map != MapNo || !routewalk::SceneNpc(a.Npc)) return;
  routewalk::ClickNpc(a.Npc, true);
}

void TPlayer::TalkToGpsNpc() {
  const uint8_t slot = GpsNpc;
  GpsNpc = 0;
  if (routewalk::SceneNpc(slot)) routewalk::ClickNpc(slot, false);
}

// --- The leader item -------------------------------------------------------------------

namespace routewalk {

std::string HeldTo(std::string text, size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}

}  // namespace routewalk

void TPlayer::AskLeaderItem(uint16_t itemId) {
  LeaderItemId = 0;
  if (IsCityMap(MapNo)) return ShowTimedMessage("Unavailable here", 2000);
  if (FindCastleScene(MapNo)) return ShowTimedMessage("Building Castle!", 2000);
  if (!ItemTable || ItemTable->GetWord429(itemId) == 0) return;
  LeaderItemId = itemId;
  std::string text = routewalk::HeldTo("Want to become " + ItemTable->GetName(itemId), 30);
  text = routewalk::HeldTo(text + "\xA1\x76", 32);  // the closing quote mark
  text = routewalk::HeldTo(text + " leader?", 39);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, false, [this] { OnLeaderItemYes(); }, [] {}, false);
  links::Call(RouteWalkLinks().HideEquipForm);
}

void TPlayer::OnLeaderItemYes() {
  if (TeleportRefused() || IsCityMap(MapNo)) return;
  if (TeamRole == routewalk::kTeamMember) return ShowTimedMessage("Cant do in team", 1000);
  if (FConnect) FConnect->Send(routewalk::kMajor, 12, 0);
}
