// Fishing with a rod from the bag or the hot-key bar, and the fishing areas
// of a map that the client reports to the server.
#include "player/fishing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/scene_grid.h"
#include "actors/traffic_tool.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "net/queues.h"
#include "platform/hook_calls.h"
#include "player/furniture_internal.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "player/walk_requests.h"

namespace {

constexpr const char* kFishingOwner = "house, fishing and vehicle item messages";
constexpr std::array<uint16_t, 8> kFishingMaps = {11034, 10193, 11183, 11185,
                                                  11568, 13008, 12965, 11911};
constexpr uint8_t kPlainGround = 0;
constexpr uint8_t kWater = 2;
constexpr uint8_t kFishingArea = 8;
constexpr uint8_t kFishingPose = 46;
constexpr uint8_t kFishingBoat = 2;  // the vehicle kind one may fish from
constexpr uint16_t kFishingChair = 39116;
constexpr int32_t kRefusalMs = 2000;
// The water search looks from 7 cells before to 6 after the player's cell.
constexpr int32_t kSearchBefore = 7;
constexpr int32_t kSearchAfter = 6;
constexpr uint8_t kMaxPetOrder = 10;

void Refuse(std::string_view text) {
  ShowTimedMessage(text, kRefusalMs);
}

// The rod's icon loses its in-use mark; slots 1..50 are the bag, 51..75 the
// extra bag, others have no icon.
void FreeRod(TPlayer& p) {
  // The icon is freed first, because the call needs the slot number that is cleared below.
  if (p.FishingRodSlot >= 1 && p.FishingRodSlot <= 75)
    links::Call(WalkLinks().ClearRodBusy, p.FishingRodSlot);
  p.FishingRodGrade = 0;
  p.FishingRodSlot = 0;
  p.Fishing = 0;
}

// Cells count from 1, so the default 0, 0 lies off the grid. The 64-bit fields leave room for
// positions far outside the map.
struct TCell {
  int64_t Column = 0;
  int64_t Row = 0;
};

// The position is widened before the scene's offset is taken off, so the subtraction cannot
// overflow.
TCell CellUnder(const THuman& actor, const TSceneCells& cells) {
  return {TSceneCells::CellIndexOf(int64_t(actor.PosX) - cells.OffsetX),
          TSceneCells::CellIndexOf(int64_t(actor.PosY) - cells.OffsetY)};
}

bool OnGridCell(const TCell& c) {
  return c.Column >= 1 && c.Column <= MaxCells && c.Row >= 1 && c.Row <= MaxCells;
}

// The first water cell of the block around the player, columns in the outer
// loop; cells off the grid are not looked at.
bool FindWater(const TSceneCells& cells, const TCell& at, TCell& water) {
  // From column 20 the search covers columns 13 to 26, 14 each way. It takes the lowest column
  // with water and in it the lowest row, which need not be the cell nearest to the player.
  for (int64_t c = at.Column - kSearchBefore; c <= at.Column + kSearchAfter; ++c)
    for (int64_t r = at.Row - kSearchBefore; r <= at.Row + kSearchAfter; ++r) {
      // The grid test has to come before the narrowing casts and the cell read, since the block
      // may reach over the map's edge.
      if (!TSceneCells::OnGrid(c, r)) continue;
      if (cells.Cell(int32_t(c), int32_t(r)) == kWater) {
        water = {c, r};
        return true;
      }
    }
  return false;
}

// The list position (1..10) of a pet slot; 0 when it is not listed.
uint8_t PetOrderOf(const TPlayer& p, uint8_t slot) {
  for (uint8_t n = 1; n <= kMaxPetOrder; ++n)
    if (p.PetSlotByOrder(n) == slot) return n;
  return 0;
}

bool InFishingBoat(const TPlayer& p) {
  // A player riding nothing has a null vehicle, which counts as no boat.
  const Pv_TTrafficTool* boat = RiddenVehicle(p);
  return boat && boat->TrafficKind == kFishingBoat;
}

void BuildEnteredArea(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(23, 51);
  out.add(body);
}

// Slot and grade are read when the body is built, so both must be on the player before 23/53 is
// sent.
void BuildStartFishing(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(23, 53);
  body.u8(LocalPlayer ? LocalPlayer->FishingRodSlot : uint8_t(0));
  out.add(body.u8(LocalPlayer ? LocalPlayer->FishingRodGrade : uint8_t(0)));
}

void RevAreaReset(std::string_view) {
  if (LocalPlayer) LocalPlayer->LeaveFishingArea();
}

}  // namespace

bool IsFishingMap(uint16_t map) {
  return std::find(kFishingMaps.begin(), kFishingMaps.end(), map) != kFishingMaps.end();
}

void TPlayer::SetFishingMap() {
  // A house map counts only while its floor kind leads to a map.
  const bool house = IsHouseMap(MapNo) && MapOfKind(FloorKind) != 0;
  FishingMap = IsFishingMap(MapNo) || house ? 1 : 0;
}

void TPlayer::FishingAreaTick() {
  if (!FishingMap) return;
  // Only a change is reported: 23/51 on stepping into an area, 23/52 on stepping out, and nothing
  // while the player stays on one side.
  const bool inArea = SceneCellAt(PosX, PosY) == kFishingArea;
  if (!inArea && InFishingArea) {
    InFishingArea = 0;
    furniture::Send(23, 52);
  } else if (inArea && !InFishingArea) {
    InFishingArea = 1;
    furniture::Send(23, 51);
  }
}

// This sends 23/52 whatever the flag was. If the player still stands in an area of a fishing map,
// the next tick sees an entry and sends 23/51 again.
void TPlayer::LeaveFishingArea() {
  InFishingArea = 0;
  furniture::Send(23, 52);
}

// The checks run from the player's state to the cell underfoot. From plain ground the player needs
// water nearby and is turned towards it; from a fishing boat on water it starts at once, with no
// pose or turning.
void TPlayer::StartFishing() {
  if (InBattle()) return Refuse("Can't fish in battle");
  if (TeamRole != 0) return Refuse("Leave team before fishing");
  if (Idle == 0) return Refuse("Stop before fishing");
  if (ItemStallOpen || PetStallOpen || SecondStallOpen) return Refuse("Close stall before fishing");
  if (DrawnInWater) return;
  const TSceneCells cells = SceneCells();
  const TCell at = CellUnder(*this, cells);
  // A position off the grid has no cell to fish from.
  if (!OnGridCell(at)) return;
  const uint8_t under = cells.Cell(int32_t(at.Column), int32_t(at.Row));
  // A vehicle is accepted only if it is a fishing boat with water under it; the same boat over any
  // other cell is refused.
  if (VehicleState != 0 && (!InFishingBoat(*this) || under != kWater))
    return Refuse("Exit vehicle before fishing");
  // The pet's state is set to 0 before the test for fishing already under way, so this happens
  // even if that test then refuses.
  if (RidingPet)
    links::Call(PlayerFrameLinks().SetPetState, RidePetSlot, PetOrderOf(*this, RidePetSlot),
                uint8_t(0));
  if (Fishing) return Refuse("You're fishing");
  if (under == kPlainGround) {
    TCell water;
    if (FindWater(cells, at, water)) {
      // The pose starts before the turn, because FaceFishingPoint looks at the current action and
      // plays it again in the new direction.
      PlayEmote(kFishingPose, 255);
      const TViewFrame view = CurrentViewFrame();
      // Columns count from 1, so column 3 starts two cell sizes after the scene's offset; the
      // extra 1 moves the point inside the cell. Taking off the view's origin makes it a screen
      // position, as FaceFishingPoint compares it with ScreenX and ScreenY.
      const int64_t x = cells.OffsetX + (water.Column - 1) * CellSize + 1 - int64_t(view.ViewX);
      const int64_t y = cells.OffsetY + (water.Row - 1) * CellSize + 1 - int64_t(view.ViewY);
      // The 64-bit result is clamped before the cast, so a far-off value keeps its side instead of
      // wrapping round.
      FaceFishingPoint(int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                       int32_t(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX)));
      Fishing = 1;
      furniture::Send(23, 53);
    } else {
      Refuse("No fish around, can't fish here");
      // With no water in reach the rod is given up too: its icon is freed, and its slot and grade
      // are cleared.
      FreeRod(*this);
    }
  }
  if (VehicleState != 0 && InFishingBoat(*this) && under == kWater) {
    Fishing = 1;
    furniture::Send(23, 53);
  }
}

void TPlayer::StopFishing() {
  furniture::Send(23, 54);
  FreeRod(*this);
}

// The point is in screen pixels, and the player turns to it by changing the frame set and playing
// the action again.
void TPlayer::FaceFishingPoint(int32_t x, int32_t y) {
  if (FurnitureInUse != 0) {
    const std::optional<TFurnitureView> used = furniture::Placed(FurnitureInUse);
    // On furniture only this chair lets the player turn; on anything else, or if the item is no
    // longer placed, the facing stays.
    if (!used || used->ItemId != kFishingChair) return;
  }
  uint8_t d = DirectionBetween(ScreenX, ScreenY, x, y);
  // Actions without eight directions have two facings: directions 0..3 become 0 and higher ones 1,
  // so 5 gives 1.
  if (Action != kFishingPose && !IsEightWayAction(Action)) d = d > 3 ? 1 : 0;
  // The frame set is first brought back to its action's base, so the old direction is not added to
  // the new one.
  FrameSet = uint8_t(ActionOfFrameSet(FrameSet) + d);
  PlayEmote(Action, 255);
}

void RevFishingEnded(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  THuman* who = furniture::ActorById(r.u32());
  if (!who) return;
  who->Fishing = 0;
  // The notice may concern any actor, but only the local player has a rod slot and icon to free
  // here.
  if (who == LocalPlayer) FreeRod(*LocalPlayer);
}

void RevFishingStarted(std::string_view payload) {
  net::Reader r(payload);
  // Five bytes are the actor's id (4) and the rod's grade (1).
  r.need(5);
  THuman* who = furniture::ActorById(r.u32());
  const uint8_t grade = r.u8();
  if (!who) return;
  who->Fishing = 1;
  who->FishingRodGrade = grade;
  who->PlayEmote(kFishingPose, 255);
}

void RegisterFishingMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(23, 121, RevAreaReset, kFishingOwner);
  handlers.on(23, 122, RevFishingEnded, kFishingOwner);
  handlers.on(23, 123, RevFishingStarted, kFishingOwner);
  builders.on(23, 51, BuildEnteredArea, kFishingOwner);
  builders.on(23, 53, BuildStartFishing, kFishingOwner);
}
