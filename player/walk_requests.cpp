// The local player's walking: the click walk with its refusals, the
// arrow-key walk, the reachability test and boarding or leaving a boat by a
// second click on the same end.
#include "player/walk_requests.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/map_npc.h"
#include "actors/path_build.h"
#include "actors/players_array.h"
#include "actors/role_show.h"
#include "actors/traffic_tool.h"
#include "actors/two_entry_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/installation.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "player/furniture_use.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "player/walk_rules.h"

double WalkClickTime = 0;
uint8_t WalkExpansionNoticeShown = 0;

// The static is built at the first call, so slots can be filled during start-up whatever order the
// globals of different files are initialised in.
TWalkLinks& WalkLinks() {
  static TWalkLinks links;
  return links;
}

namespace {

using pathbuild::CellBlockedFor;
using pathbuild::CellByte;

constexpr std::string_view kCantMove = "Can't move right now";
constexpr std::string_view kUseTransport = "Use transport";
constexpr std::string_view kCantUseTransport = "Can't use transport";
constexpr uint8_t kBoatClass = 2;

// Two integers "a,b" of a setting; the default's when the value is not that.
std::pair<int64_t, int64_t> SettingPair(std::string_view key) {
  const auto parse = [](std::string_view text, std::pair<int64_t, int64_t>& out) {
    const size_t comma = text.find(',');
    return comma != std::string_view::npos &&
           platform::ParseSettingInt(text.substr(0, comma), out.first) &&
           platform::ParseSettingInt(text.substr(comma + 1), out.second);
  };
  std::pair<int64_t, int64_t> v{0, 0};
  if (parse(platform::ClientSettings().Get(key), v)) return v;
  if (parse(platform::Settings::Default(key), v)) return v;
  // A failed parse may have left its first number in v, so zeros are returned afresh. The fallback
  // is for the pair as a whole: one bad half discards the other too.
  return {0, 0};
}

// Without a connection the request is dropped silently. Callers have changed their state by then
// and are not told.
void Send(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

int32_t ViewX() {
  return CurrentViewFrame().ViewX;
}
int32_t ViewY() {
  return CurrentViewFrame().ViewY;
}
int32_t DisplayWidth() {
  return CurrentViewFrame().DisplayWidth;
}
int32_t DisplayHeight() {
  return CurrentViewFrame().DisplayHeight;
}

// The cell of a map coordinate, counted from the map origin; the division
// truncates toward zero as the path search's does.
int32_t CellOf(int32_t v, bool vertical) {
  const TViewFrame view = CurrentViewFrame();
  const int32_t origin = vertical ? view.NpcOffsetY : view.NpcOffsetX;
  // Widened to 64 bits so that the subtraction cannot overflow. A coordinate less than one cell
  // before the origin also gives 0, not -1.
  const int64_t c = (int64_t(v) - origin) / CellSize;
  return int32_t(std::clamp<int64_t>(c, INT32_MIN / 2, INT32_MAX / 2));
}

// The map grid byte at grid index (i, j); -1 outside the grid, so that no
// test on a byte value matches there.
int32_t GridByte(int64_t i, int64_t j) {
  if (i < 0 || j < 0 || i > MaxCells || j > MaxCells) return -1;
  return SceneCells().Cell(int32_t(i), int32_t(j));
}

bool IsGameMaster(const TPlayer& p) {
  const uint8_t kind = AccountKind(int32_t(p.CharId));
  return kind >= 105 && kind <= 107;
}

bool SlantedView(const TPlayer& p, bool anyStyle) {
  return IsInTwoEntryTable(p.MapNo, false, anyStyle) && p.IsRobotStyle();
}

void EndFishing(TPlayer& p) {
  if (p.Fishing != 0) p.StopFishing();
}

void EndToolAction(TPlayer& p) {
  // The test lets 23/73 go out once for a running action instead of at every click.
  if (p.ToolAction == 0) return;
  p.ToolAction = 0;
  p.ToolActionArg = 0;
  Send(23, 73);
}

// What every walk ends first: a bath, fishing, a tool action, gathering and
// a seat furniture.
void EndActivities(TPlayer& p) {
  p.HouseSpotEmote = 0;
  if (p.BathFurniture != 0 && p.Bathing != 0) p.StopFurnitureItemUse();
  EndFishing(p);
  EndToolAction(p);
  p.Gathering = 0;
}

bool StallOpen(const TPlayer& p) {
  return p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0;
}

void ShowExpansionNotice() {
  if (WalkExpansionNoticeShown) return;
  if (ExpansionLevel >= 3 && ExpansionLevel <= 5) {
    // Level 3 gives missing 4 and name index 0, level 5 gives missing 6 and index 2. Level 6 only
    // sets the flag, without a message. Below 3 the flag stays clear and the level is tested again
    // at the next click.
    const uint8_t missing = uint8_t(ExpansionLevel + 1);
    const std::string& name = MapNpcLinks().ExpansionNames[size_t(missing - 4)];
    ShowTimedMessage(name + " expansion not installed!", 3000);
    WalkExpansionNoticeShown = 1;
  } else if (ExpansionLevel == 6) {
    WalkExpansionNoticeShown = 1;
  }
}

// The destination row under the mouse in the slanted view: ten bands of
// growing height, each standing for 75 map pixels.
int32_t SlantedDestY(int32_t mouseY) {
  int64_t v = int64_t(mouseY) - 80;
  for (int32_t k = 1; k <= 10; ++k) {
    const int32_t band = 10 * k + 20;
    if (v <= band) {
      // For mouseY 150, v starts at 70; band 1 takes 30 and leaves 40, which just fits band 2 of
      // height 40. That gives 40 * 75 / 40 + 75 = 150, so the result is ViewY + 70. A mouse above
      // row 80 makes v negative and is scaled by the first band, 2.5 map pixels to a row.
      const double r = std::nearbyint(double(v) * 75.0 / band + (k - 1) * 75.0);
      return int32_t(std::clamp<int64_t>(int64_t(ViewY()) + int64_t(r) - 80, INT32_MIN, INT32_MAX));
    }
    v -= band;
  }
  // Below the last band (a display taller than 830 pixels): the plain row.
  return int32_t(std::clamp<int64_t>(int64_t(ViewY()) + mouseY, INT32_MIN, INT32_MAX));
}

void ClampPath(THuman& p) {
  // PathCount is later used as an index into PathPoints, so a count outside the array is treated
  // as no path at all rather than shortened.
  if (p.PathCount < 0 || p.PathCount > pathbuild::kMaxPathPoints) p.PathCount = 0;
}

const THuman::TPathPoint& CurrentPathPoint(const THuman& p) {
  return p.PathPoints[size_t(std::clamp(p.PathIndex, 0, pathbuild::kMaxPathPoints))];
}

// While walking, a click from a cell the player may not stand on is ignored
// and the walk keeps to its current point.
bool KeepCurrentWalk(TPlayer& p) {
  // Reads CellX and CellY, so the caller has to refresh both from the position first. A standing
  // player is not held back and may look for a way off a blocked cell.
  if (p.Idle != 0 || !CellBlockedFor(p, CellByte(p.CellX, p.CellY))) return false;
  p.DestX = CurrentPathPoint(p).X;
  p.DestY = CurrentPathPoint(p).Y;
  return true;
}

bool OffScreen(int32_t x, int32_t y) {
  const int64_t sx = int64_t(x) - ViewX(), sy = int64_t(y) - ViewY();
  return sx < 0 || sy < 0 || sx >= DisplayWidth() || sy >= DisplayHeight();
}

void RecentreOnPlayer(TPlayer& p) {
  CenterSceneView(p.PosX, p.PosY);
  p.PlaceAt(p.PosX, p.PosY);
  if (TFollowNpc* pet = p.CurrentPet()) pet->PlaceAt(p.PosX, p.PosY);
}

void HouseOrCityPath(TPlayer& p, bool house) {
  // Cleared before the link is asked: with an empty slot PathCount stays 0, which callers read as
  // no path found.
  p.PathCount = 0;
  p.PathIndex = 0;
  const auto& walk =
      house ? pathbuild::PathBuildLinks().HouseWalkPath : pathbuild::PathBuildLinks().CityWalkPath;
  if (walk) walk(p);
  ClampPath(p);
}

bool OnHouseFloor(const TPlayer& p) {
  return IsHouseMap(p.MapNo) && IsKind0156(p.FloorKind);
}

// The first grid index of the 6 x 6 square around the player's cell whose
// byte is `wanted`; false when none.
bool FindTransportCell(TPlayer& p, int32_t wanted) {
  // The square is not centred: for CellX 10 it covers 8 to 13. The lowest i wins, then the lowest
  // j, so the result need not be the nearest cell. On failure TransportCellX and TransportCellY
  // keep their old values.
  for (int64_t i = int64_t(p.CellX) - 2; i <= int64_t(p.CellX) + 3; ++i)
    for (int64_t j = int64_t(p.CellY) - 2; j <= int64_t(p.CellY) + 3; ++j)
      if (GridByte(i, j) == wanted) {
        p.TransportCellX = int32_t(i);
        p.TransportCellY = int32_t(j);
        return true;
      }
  return false;
}

uint8_t ItemRank(uint16_t id) {
  // Index 0 means the table lacks the item, which then counts as rank 0 in the wear limit.
  if (!ItemTable || ItemTable->IndexOf(id) == 0) return 0;
  return ItemTable->Record(ItemTable->IndexOf(id)).U8(tables::item_field::Rank);
}

// Why a bag slot's vehicle cannot be boarded now; false when it can.
bool SkipBoatSlot(const TPlayer& p, uint8_t slot, uint16_t id) {
  const uint8_t kind = VehicleKindOfItem(id);
  if (VehicleClass(kind) != kBoatClass) return true;
  const bool leads = p.TeamSize > 0 && p.TeamLeaderId == p.CharId;
  // A team leader needs a seat for himself and one for each of TeamSize members: with TeamSize 3 a
  // boat of 3 seats is skipped and one of 4 passes. Players who do not lead are not held to the
  // seat count.
  if (leads && int32_t(VehicleKindRow(kind).Seats) < int32_t(p.TeamSize) + 1) return true;
  // Wear equal to the limit already rules the vehicle out.
  if (!(VehicleWear(slot) < VehicleWearLimit(ItemRank(id))) || p.RidingPet == 1) return true;
  if (id == p.VehicleItemId) return true;
  if (VehicleMark(slot) != 0) return true;
  // Without a TrafficManage the slot passes here; BoardBoat then gives up before it sends
  // anything.
  return TrafficManage && (TrafficManage->DeployedCount >= Pv_TTrafficManage::kMaxVehicles ||
                           TrafficManage->HasVehicle(p.CharId, id));
}

bool TransformedTeamMember(const TPlayer& p) {
  if (p.TeamRole != 1) return false;
  // Members are counted from entry 1, so the last usable index is size - 1; the smaller bound
  // keeps a larger TeamSize inside the array. A member that PlayerInSlot does not find counts as
  // not transformed.
  const int32_t members = std::min<int32_t>(p.TeamSize, int32_t(p.TeamMembers.size()) - 1);
  for (int32_t n = 1; n <= members; ++n) {
    const TPlayers* member = PlayerInSlot(p.TeamMembers[size_t(n)].TargetId);
    if (member && member->TransformNpcId != 0) return true;
  }
  return false;
}

void LeaveBoat(TPlayer& p, int32_t tc, int32_t tr) {
  const int32_t own = GridByte(p.CellX, p.CellY);
  if (GridByte(tc, tr) != 0 || (own != 2 && own != 8)) return;
  if (!FindTransportCell(p, 0)) return;
  // The vehicle's CharId is compared with item ids of the bag. Without a vehicle it is 0, and the
  // test for empty slots below keeps that from matching one.
  const uint32_t vehicleId = p.Vehicle ? p.Vehicle->CharId : 0;
  for (uint8_t slot = 1; slot <= 50; ++slot) {
    if (p.Inventory[slot].ItemId == 0 || p.Inventory[slot].ItemId != vehicleId) continue;
    p.PlaceAt(p.TransportCellX * CellSize, p.TransportCellY * CellSize);
    links::Call(WalkLinks().StopVehicleItem, slot);
    return;
  }
  // No bag slot holds the ridden vehicle: the player stays aboard.
}

void BoardBoat(TPlayer& p, int32_t tc, int32_t tr) {
  const int32_t dest = GridByte(tc, tr);
  if ((dest != 2 && dest != 8) || GridByte(p.CellX, p.CellY) != 0) return;
  // The click may land on byte 2 or 8, but only a cell of byte 2 near the player will do for
  // boarding.
  if (!FindTransportCell(p, 2)) return;
  for (uint8_t slot = 1; slot <= 50; ++slot) {
    const uint16_t id = p.Inventory[slot].ItemId;
    if (id == 0 || SkipBoatSlot(p, slot, id)) continue;
    // Tested only after a usable boat has turned up, so a transformed player without one gets no
    // message.
    if (p.TransformNpcId != 0 || TransformedTeamMember(p)) {
      ShowTimedMessage(kCantUseTransport, 2000);
      return;
    }
    if (!TrafficManage) return;
    // While this is set, WalkToward skips the second-click test, so further clicks on the same end
    // do not ask to board again. Slot and item are stored before the request is sent.
    p.TransportPending = 1;
    TrafficManage->PendingSlot = slot;
    TrafficManage->PendingItemId = id;
    Send(15, 14);
    return;
  }
}

// A second click on the end of the last walking request boards or leaves a
// boat between a dock cell and the water.
void TransportBySecondClick(TPlayer& p, int32_t tc, int32_t tr) {
  // This branch returns even when nothing was left: a player already riding never goes on to
  // boarding, and a vehicle of another class ignores the second click.
  if (p.VehicleState == 2 || SlantedView(p, true)) {
    if (VehicleClass(VehicleKindOfItem(p.VehicleItemId)) == kBoatClass) LeaveBoat(p, tc, tr);
    return;
  }
  BoardBoat(p, tc, tr);
}

void FaceAlongPath(TPlayer& p) {
  // The facing is that of the last leg, not of the first step. With PathCount 3 it runs from point
  // 2 to DestX, DestY, which ToPathEnd must already have set to point 3; a path of one point is
  // measured from where the player stands.
  const THuman::TPathPoint from =
      p.PathCount >= 2 ? p.PathPoints[size_t(p.PathCount - 1)] : THuman::TPathPoint{p.PosX, p.PosY};
  p.WalkFacing = p.DirectionBetween(from.X, from.Y, p.DestX, p.DestY);
}

void ToPathEnd(TPlayer& p) {
  // The last point sits at index PathCount itself, not PathCount - 1. Callers make sure that the
  // count is at least 1 and has been through ClampPath.
  p.DestX = p.PathPoints[size_t(p.PathCount)].X;
  p.DestY = p.PathPoints[size_t(p.PathCount)].Y;
}

}  // namespace

uint8_t WalkCheckByte(uint32_t charId, int32_t level) {
  const auto [key, factor] = SettingPair("walk.check");
  const uint32_t mixed = charId ^ uint32_t(key);
  const uint32_t sum =
      (mixed & 0xFF) + ((mixed >> 8) & 0xFF) + ((mixed >> 16) & 0xFF) + (mixed >> 24);
  // The four bytes of the mixed id are added up, then the level's share, and the sum is cut to one
  // byte. A mixed id of 0x01020304 gives 10; with level 50 and factor 7 that makes 360, sent as
  // 104.
  return uint8_t(sum + uint32_t(level) * uint32_t(factor));
}

uint8_t WalkMarkerByte() {
  const net::TConnectionState& link = net::Connection();
  const bool sameAddress = link.ServerAddress == link.LocalAddress;
  auto [low, high] = SettingPair(sameAddress ? "walk.marker_same_address" : "walk.marker");
  // Limiting both ends to a byte and swapping them when reversed makes any pair usable: 300,20
  // becomes 255,20, then 20,255, and Random is asked with 236. Equal ends ask with 1.
  low = std::clamp<int64_t>(low, 0, 255);
  high = std::clamp<int64_t>(high, 0, 255);
  if (high < low) std::swap(low, high);
  return uint8_t(low + Random(int32_t(high - low + 1)));
}

bool TPlayer::StopPianoPlaying() {
  if (PianoPlaying != 1) return false;
  // Cleared before the link runs, so a call coming back in from there finds nothing left to stop.
  PianoPlaying = 0;
  links::Call(WalkLinks().StopPiano);
  return true;
}

void TPlayer::EndMarriageAction() {
  // Cleared in either case, even when the 45/8 builder adds no body because the marriage action
  // value is 0.
  InMarriageAction = 0;
  Send(45, 8);
}

void TPlayer::WalkTo() {
  WalkToward(nullptr);
}

void TPlayer::WalkTo(int32_t x, int32_t y) {
  const TPoint point{x, y};
  WalkToward(&point);
}

// Shared by both WalkTo forms; a null point means the mouse. Fishing, a tool action and gathering
// end before most refusals, so a click that is then refused has still stopped them. One of three
// branches lays the path (house floor, city map, any other map), and the common tail moves the
// destination to the path's end, handles boats and sends 6/1.
void TPlayer::WalkToward(const TPoint* point) {
  TWalkLinks& links = WalkLinks();
  HouseSpotEmote = 0;
  if (links::Ask(links.PetChoiceShown, false)) return;
  // Stamped ahead of the refusals below, so a click that leads to no walk also counts as the last
  // one.
  WalkClickTime = GetTickCount();
  GpsWalking = 0;
  MapWalkActive = 0;
  EndFishing(*this);
  EndToolAction(*this);
  Gathering = 0;
  ShowExpansionNotice();
  if (links::Ask(links.EventRunning, false)) return;
  if (WalkBlocked != 0 || StopCode != 0) return;
  if (StallOpen(*this)) return ShowTimedMessage(kCantMove, 1500);
  if (IsCityMap(MapNo) && links::Ask(links.CityActorsHidden, false)) return;
  if (FindCastleScene(MapNo) && links::Ask(links.CastleActorsHidden, false)) return;
  if (SceneTypeOf(MapNo) == 14 && !IsGameMaster(*this) && VehicleState != 2)
    return ShowTimedMessage(kUseTransport, 1500);
  if (links::Ask(links.StarSkyShown, false)) return;

  int32_t mouseX = 0, mouseY = 0;
  if (point) {
    // A map point (a far NPC): its place in the view stands for the mouse.
    DestX = point->X;
    DestY = point->Y;
    mouseX = int32_t(std::clamp<int64_t>(int64_t(DestX) - ViewX(), INT32_MIN, INT32_MAX));
    mouseY = int32_t(std::clamp<int64_t>(int64_t(DestY) - ViewY(), INT32_MIN, INT32_MAX));
  } else {
    mouseX = InputDevice ? InputDevice->MouseX : 0;
    mouseY = InputDevice ? InputDevice->MouseY : 0;
    // Only a mouse click has to lie inside the display; a map point may stand for a mouse place
    // far outside it. Without an input device the click counts as the top left corner.
    if (mouseX < 0 || mouseY < 0 || mouseX >= DisplayWidth() || mouseY >= DisplayHeight()) return;
    DestX = int32_t(std::clamp<int64_t>(int64_t(ViewX()) + mouseX, INT32_MIN, INT32_MAX));
    DestY = SlantedView(*this, false)
                ? SlantedDestY(mouseY)
                : int32_t(std::clamp<int64_t>(int64_t(ViewY()) + mouseY, INT32_MIN, INT32_MAX));
  }
  CellX = CellOf(PosX, false);
  CellY = CellOf(PosY, true);
  // Taken now because ToPathEnd later replaces DestX and DestY by the path's end, while the boat
  // test needs the cell that was clicked.
  const int32_t tc = CellOf(DestX, false), tr = CellOf(DestY, true);

  if (OnHouseFloor(*this)) {
    HouseOrCityPath(*this, true);
    // The guild states end either way, but the emote, bath, piano and seat end only when there is
    // a path, so clicking an unreachable spot leaves a seated player seated.
    const bool found = PathCount > 0;
    if (found) CancelEmote();
    EndGuildStateA();
    EndGuildStateB();
    if (found) {
      if (BathFurniture != 0 && Bathing != 0) StopFurnitureItemUse();
      StopPianoPlaying();
      if (FurnitureInUse != 0) LeaveFurniture(*this);
    } else {
      DestX = PosX;
      DestY = PosY;
    }
  } else if (IsCityMap(MapNo)) {
    HouseOrCityPath(*this, false);
    if (PathCount == 0) {
      // Without a path the link may still put the player on the clicked cell. When it is empty or
      // answers false, the destination returns to where the player stands, so no unreachable end
      // is kept.
      const bool placed =
          links::Ask(links.PlaceOnClickedCell, false, *this, mouseX, mouseY, DestX, DestY);
      if (!placed) {
        DestX = PosX;
        DestY = PosY;
      }
    } else {
      if (OffScreen(PosX, PosY)) RecentreOnPlayer(*this);
      const THuman::TPathPoint& last = PathPoints[size_t(PathCount)];
      // An end 700 pixels away across is still a short walk, 701 is a long one; downwards the
      // limit is 600. The value 1 holds back the 6/1 below.
      CityWalkTarget =
          std::abs(int64_t(PosX) - last.X) > 700 || std::abs(int64_t(PosY) - last.Y) > 600 ? 1 : 0;
    }
  } else {
    if (InMarriageAction != 0) EndMarriageAction();
    DestCellX = tc;
    DestCellY = tr;
    // Has to come before Idle is cleared: afterwards a player standing on a blocked cell would
    // count as walking and could not leave it.
    if (KeepCurrentWalk(*this)) return;
    Idle = 0;
    BuildPath();
    ClampPath(*this);
  }

  if (PathCount < 1) return;
  SetAction(0);
  ToPathEnd(*this);
  // Compares path ends, not clicked pixels, so it must follow ToPathEnd. It must also precede the
  // send, whose builder updates SentDestX and SentDestY. For an unchanged end that builder then
  // adds no body.
  if (TransportPending == 0 && DestX == SentDestX && DestY == SentDestY)
    TransportBySecondClick(*this, tc, tr);
  FaceAlongPath(*this);
  // A long city walk reports every path point as it reaches it instead.
  if (!(IsCityMap(MapNo) && CityWalkTarget != 0)) Send(6, 1);
  TurnToTarget();
}

// Walks to DestX and DestY as the caller has set them. Activities, the piano and a seat end before
// the refusals, so they are over even when the walk does not start.
void TPlayer::WalkToDest() {
  HouseSpotEmote = 0;
  GpsWalking = 0;
  if (BathFurniture != 0 && Bathing != 0) StopFurnitureItemUse();
  EndFishing(*this);
  EndToolAction(*this);
  Gathering = 0;
  StopPianoPlaying();
  if (FurnitureInUse != 0) LeaveFurniture(*this);
  if (ItemStallOpen == 1 || PetStallOpen == 1 || SecondStallOpen == 1)
    return ShowTimedMessage(kCantMove, 1500);
  const uint8_t sceneType = SceneTypeOf(MapNo);
  // Unlike the click walk this refuses without a message, covers scene type 8 as well and makes no
  // exception for game masters.
  if ((sceneType == 8 || sceneType == 14) && VehicleState != 2) return;
  CellX = CellOf(PosX, false);
  CellY = CellOf(PosY, true);
  if (KeepCurrentWalk(*this)) return;
  if (links::Ask(WalkLinks().StarSkyShown, false)) return;

  Idle = 0;
  if (OnHouseFloor(*this) || IsCityMap(MapNo)) {
    HouseOrCityPath(*this, OnHouseFloor(*this));
    // With a path, ToPathEnd sets the destination again below; without one the player's own place
    // remains.
    DestX = PosX;
    DestY = PosY;
  } else {
    DestCellX = CellOf(DestX, false);
    DestCellY = CellOf(DestY, true);
    BuildPath();
    ClampPath(*this);
  }
  SetAction(0);
  if (PathCount <= 0) return;
  ToPathEnd(*this);
  FaceAlongPath(*this);
  Send(6, 1);
  TurnToTarget();
}

// Answers by really building a path, so asking has effects: activities and a seat end, and a
// current walk loses its path. Neither 6/1 nor a walking action follows.
bool TPlayer::CanReach(int32_t x, int32_t y) {
  EndActivities(*this);
  if (FurnitureInUse != 0) LeaveFurniture(*this);
  DestX = x;
  DestY = y;
  CellX = CellOf(PosX, false);
  CellY = CellOf(PosY, true);
  DestCellX = CellOf(x, false);
  DestCellY = CellOf(y, true);
  // A player walking over a blocked cell gets false without a search, and here the current path
  // survives.
  if (KeepCurrentWalk(*this)) return false;
  if (links::Ask(WalkLinks().StarSkyShown, false)) return false;

  Idle = 0;
  BuildPath();
  ClampPath(*this);
  bool reached = false;
  if (PathCount > 0) {
    const THuman::TPathPoint& last = PathPoints[size_t(PathCount)];
    // Cells are compared, not pixels, so a path ending elsewhere in the same cell still counts as
    // reaching it.
    reached = last.X / CellSize == x / CellSize && last.Y / CellSize == y / CellSize;
  }
  // The trial path is discarded so that it is not walked, and the destination returns to the
  // player's own place.
  PathCount = 0;
  PathPoints.fill({});
  DestX = PosX;
  DestY = PosY;
  return reached;
}

namespace walkrules {

// These wrappers let other files use helpers that the unnamed namespace keeps to this one. The
// leading :: picks the helper at file level.
void EndFishingAndTool(TPlayer& p) {
  ::EndFishing(p);
  ::EndToolAction(p);
}
bool AnyStallOpen(const TPlayer& p) {
  return ::StallOpen(p);
}
bool IsGameMasterAccount(const TPlayer& p) {
  return ::IsGameMaster(p);
}
bool InSlantedView(const TPlayer& p, bool anyStyle) {
  return ::SlantedView(p, anyStyle);
}
bool OnHouseFloorMap(const TPlayer& p) {
  return ::OnHouseFloor(p);
}
void LayoutPath(TPlayer& p, bool house) {
  ::HouseOrCityPath(p, house);
}
// After a true answer the caller has to stop, since the destination now names the current path
// point.
bool KeepWalkFromBlockedCell(TPlayer& p) {
  return ::KeepCurrentWalk(p);
}
bool BoatSlotUnusable(const TPlayer& p, uint8_t slot, uint16_t id) {
  return ::SkipBoatSlot(p, slot, id);
}
// Call it once the destination stands on the path's end, as the walks above do.
void FacePathEnd(TPlayer& p) {
  ::FaceAlongPath(p);
}
int32_t CellIndexOf(int32_t v, bool vertical) {
  return ::CellOf(v, vertical);
}

}  // namespace walkrules
