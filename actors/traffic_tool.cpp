/*
 * Turns vehicle items into rideable vehicles, seats and unseats a leader's team, draws ridden and
 * parked vehicles, and answers how much faster a rider goes. The item gives the kind, and the
 * kind's row gives seats, speed bonus, front part and shadow. Mount and Dismount change the
 * rider's own fields and pass the change on to the team when the rider leads one; a seated
 * passenger then owns a copy filled from the leader's vehicle. A ridden vehicle has no place of
 * its own: DrawBehind and DrawFront look the owner up anew and take over its screen point and
 * frame set.
 */
#include "actors/traffic_tool.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "actors/actor_context.h"
#include "actors/figure_common.h"
#include "actors/light.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/role_show.h"
#include "actors/two_entry_table.h"
#include "data/item_table.h"
#include "data/scene_table.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"

namespace {

// Seats, speed bonus (px/ms), front part and shadow by kind 0..18.
constexpr std::array<TVehicleKindRow, kMaxVehicleKind + 1> kKindRows{{
    {0, 0, 0, 0},    {2, 0.03, 1, 1}, {1, 0.02, 0, 1}, {2, 0.04, 1, 1}, {2, 0.03, 0, 0},
    {1, 0.02, 0, 0}, {1, 0.02, 1, 1}, {2, 0.03, 1, 0}, {2, 0.03, 1, 1}, {2, 0.04, 1, 1},
    {4, 0.04, 0, 0}, {4, 0.04, 1, 1}, {4, 0.04, 0, 0}, {1, 0.06, 1, 1}, {1, 0.03, 1, 1},
    {1, 0, 1, 0},    {4, 0.02, 0, 0}, {4, 0.04, 0, 1}, {2, 0.03, 1, 1},
}};

constexpr uint16_t kMaxItemRecord = 9000;
// Also the action GetOut gives a rider, so a change here alters both the vehicle's standing frames
// and the pose of whoever gets out.
constexpr uint8_t kVehicleStand = 8;
constexpr uint8_t kVehicleWalk = 0;
constexpr int32_t kBoatSceneType = 14;
constexpr int32_t kBoatScenePicture = 6027;
constexpr int32_t kSlantTop = -300;
constexpr int32_t kSlantBottom = 1000;

// Every vehicle draw: hit 1, blend 1, opaque, no tint; the animation
// argument 255 lets the frames run, 0 holds the first.
TDrawParams VehicleParams(uint8_t animation) {
  return TDrawParams{1, 1, 255, 0, animation};
}

// Place, shadow and scale are not parameters: the callers write them into v before they call.
void DrawVehiclePicture(Pv_TTrafficTool& v, int32_t picture, uint8_t frameSet, uint8_t animation) {
  figure::detail::Role(v, figure::detail::MemberOrNone(picture, "006"), picture, frameSet,
                       VehicleParams(animation));
}

TBasePlayer* FindPlayer(uint32_t id) {
  return dynamic_cast<TBasePlayer*>(PlayerById(id));
}

// The vehicle's frame set from the owner's stand or walk.
uint8_t OwnerFrameSet(const Pv_TTrafficTool& v) {
  // Without an owner this falls to the walk set, so the drawing methods check for an owner first.
  const THuman* owner = v.Owner();
  const bool stands = owner && owner->Idle != 0;
  return v.FrameSetForAction(stands ? kVehicleStand : kVehicleWalk);
}

// Out of a vehicle, standing where it is; the copy is the caller's to free.
void GetOut(THuman& rider) {
  rider.VehicleState = 0;
  rider.VehicleSeat = 0;
  rider.ShadowOn = 1;
  rider.SetAction(kVehicleStand);
  rider.VehicleItemId = 0;
}

}  // namespace

// Kind 19, for example, gets row 0: no seats, no bonus, no front part, no shadow. The row is a
// constant shared by all callers.
const TVehicleKindRow& VehicleKindRow(uint8_t kind) {
  return kKindRows[kind <= kMaxVehicleKind ? kind : 0];
}

// Kind 19 keeps a vehicle out of VehicleSpeedBonus, which answers 0 for kinds other than 1 and 2.
Pv_TTrafficTool::Pv_TTrafficTool(int32_t targetId)
    : TBasePlayer(targetId), DeployLight(std::make_unique<TLight>()) {
  Kind = 19;
}

// Defaulted here and not in the header, where TLight is only declared: the unique_ptr needs the
// full type to delete the light.
Pv_TTrafficTool::~Pv_TTrafficTool() = default;

bool Pv_TTrafficTool::SetupFromItem(int32_t owner, uint32_t itemId) {
  // An id the item table cannot hold is a caller's error: nothing is set up.
  if (itemId == 0 || itemId > 0xFFFF) return false;
  // Every check comes before the first assignment, so a refused item leaves the vehicle as it was.
  const uint8_t kind = VehicleKindOfItem(int32_t(itemId));
  if (kind > kMaxVehicleKind) return false;
  // With no item table loaded the index is 0 and passes the check below.
  const uint16_t index = ItemTable ? ItemTable->IndexOf(uint16_t(itemId)) : 0;
  if (index > kMaxItemRecord) return false;
  // The range check above keeps the id within 16 bits, so SeatTeam can later store it in
  // VehicleItemId without loss.
  CharId = itemId;
  OwnerCharId = owner;
  TrafficKind = kind;
  VehicleKind = kind;
  const TVehicleKindRow& row = VehicleKindRow(kind);
  if (kind != 0) HasFrontPart = row.FrontPart;
  Kind = 19;
  PictureNumber = ItemLookWord(uint16_t(itemId), 1);
  Seats = row.Seats;
  SpeedBonus = row.SpeedBonus;
  MoveClass = VehicleClass(kind);
  return true;
}

void Pv_TTrafficTool::Mount(THuman& rider) {
  rider.SetRidePose();
  rider.VehicleState = 2;
  // A seat already given is kept; only a rider with seat 0 becomes the driver.
  if (rider.VehicleSeat == 0) rider.VehicleSeat = 1;
  if (rider.TeamRole == 1)
    if (auto* leader = dynamic_cast<TBasePlayer*>(&rider)) SeatTeam(*leader);
}

void Pv_TTrafficTool::Dismount(THuman& rider) {
  GetOut(rider);
  // The destination is set to the present position, so no walking target from the ride is left.
  rider.DestX = rider.PosX;
  rider.DestY = rider.PosY;
  if (rider.TeamRole == 1)
    if (auto* leader = dynamic_cast<TBasePlayer*>(&rider)) DismountTeam(*leader);
}

// The parked state (Index, Deployed, MapX, MapY, BagSlot) stays with the source. OwnerCharId goes
// along, so for an id other than -1 the copy's Owner() finds the same actor as the leader's
// vehicle does.
void Pv_TTrafficTool::CopyRideFrom(const Pv_TTrafficTool& source) {
  CharId = source.CharId;
  OwnerCharId = source.OwnerCharId;
  PictureNumber = source.PictureNumber;
  TrafficKind = source.TrafficKind;
  VehicleKind = source.TrafficKind;
  SpeedBonus = source.SpeedBonus;
  Seats = source.Seats;
  HasFrontPart = source.HasFrontPart;
}

void Pv_TTrafficTool::SeatTeam(TBasePlayer& leader) {
  // Signed: a vehicle without seats sends every member out.
  const int32_t passengerSeats = int32_t(Seats) - 1;
  // Entries 1..3 of TeamMembers are read, whatever larger size the team reports.
  const int32_t size = std::min<int32_t>(leader.TeamSize, 3);
  for (int32_t n = 1; n <= size; ++n) {
    const TTeamMember& entry = leader.TeamMembers[size_t(n)];
    if (entry.CharId == 0) continue;
    TBasePlayer* member = FindPlayer(entry.CharId);
    if (!member || member == &leader) continue;
    // With 2 seats there is 1 passenger seat: entry 1 rides in seat 2, entries 2 and 3 get out. An
    // empty or skipped entry still uses up its n, so later members do not move forward.
    if (n > passengerSeats) {
      GetOut(*member);
      member->Vehicle.reset();
      continue;
    }
    member->VehicleSeat = uint8_t(n + 1);
    member->VehicleState = 2;
    member->VehicleItemId = uint16_t(CharId);
    // An existing copy is reused; otherwise a new one is made, so the dereference on the next line
    // cannot meet null.
    if (!RiddenVehicle(*member)) member->Vehicle = std::make_unique<Pv_TTrafficTool>(0);
    RiddenVehicle(*member)->CopyRideFrom(*this);
  }
}

// Leaves the leader alone; Dismount has already taken the leader out before it calls this.
void Pv_TTrafficTool::DismountTeam(TBasePlayer& leader) {
  const int32_t size = std::min<int32_t>(leader.TeamSize, 3);
  for (int32_t n = 1; n <= size; ++n) {
    const TTeamMember& entry = leader.TeamMembers[size_t(n)];
    if (entry.CharId == 0) continue;
    TBasePlayer* member = FindPlayer(entry.CharId);
    if (!member || member == &leader) continue;
    GetOut(*member);
    member->Vehicle.reset();
  }
}

THuman* Pv_TTrafficTool::Owner() const {
  // Tested before the lookup, because -1 cast to unsigned would be searched for as id 4294967295.
  if (OwnerCharId == -1) return DisplayOwner;
  return PlayerById(uint32_t(OwnerCharId));
}

uint8_t Pv_TTrafficTool::FrameSetBehind() const {
  return OwnerFrameSet(*this);
}

uint8_t Pv_TTrafficTool::FrameSetFront() const {
  return OwnerFrameSet(*this);
}

void Pv_TTrafficTool::DrawBehind() {
  try {
    THuman* owner = Owner();
    if (!owner) return;
    ScreenX = owner->ScreenX;
    ScreenY = owner->ScreenY;
    FrameSet = owner->FrameSet;
    FigureScaleX = owner->FigureScaleX;
    const uint8_t f = FrameSetBehind();
    ShadowOn = VehicleKindRow(TrafficKind).Shadow;
    const bool stands = owner->Idle != 0;
    switch (TrafficKind) {
      case 3:
        DrawVehiclePicture(*this, PictureNumber, f, stands ? 0 : 255);
        break;
      case 17:
        // A standing kind 17 uses the set 8 below the usual standing one, as 11 - 8 = 3;
        // DrawParked has the same pair, 3 for this kind and 11 for the others.
        if (stands)
          DrawVehiclePicture(*this, PictureNumber, uint8_t(f - 8), 0);
        else
          DrawVehiclePicture(*this, PictureNumber, f, 255);
        break;
      case 16: {
        // Kind 16 changes its picture on scenes of the boat type; without a scene table it keeps
        // its own.
        const bool boatScene =
            SceneTable && SceneTable->GetSceneType(LocalMapNumber()) == kBoatSceneType;
        DrawVehiclePicture(*this, boatScene ? kBoatScenePicture : PictureNumber, f, 255);
        break;
      }
      default:
        DrawVehiclePicture(*this, PictureNumber, f, 255);
    }
  } catch (...) {
    // A vehicle that cannot be drawn leaves its riders drawn alone.
  }
}

bool Pv_TTrafficTool::NeedsFrontLayer() const {
  if (HasFrontPart == 0) return false;
  const THuman* owner = Owner();
  if (!owner) return false;
  if (TrafficKind == 1 || TrafficKind == 18) {
    // Reads the owner's frame set, not the vehicle's, so the answer does not depend on DrawBehind
    // having run.
    const uint8_t f = owner->FrameSet;
    if (f == 19 || f == 20 || f == 24 || f == 25) return false;
  }
  return true;
}

// The front part is the picture numbered one above the vehicle's. FigureScaleX is not set here and
// keeps what DrawBehind wrote, so DrawBehind goes first.
void Pv_TTrafficTool::DrawFront() {
  const THuman* owner = Owner();
  if (!owner) return;
  ScreenX = owner->ScreenX;
  ScreenY = owner->ScreenY;
  FrameSet = owner->FrameSet;
  ShadowOn = 0;
  DrawVehiclePicture(*this, PictureNumber + 1, FrameSetFront(), 255);
}

void Pv_TTrafficTool::DrawParked(uint16_t viewDepth) {
  // The deploy light stands for the vehicle until it arrives.
  if (DeployLight && DeployLight->Number != 0) return;
  const TViewFrame view = CurrentViewFrame();
  const uint16_t map = LocalMapNumber();
  if (IsInTwoEntryTable(map, true, false)) {
    const TPoint flat{MapX - view.ViewX, MapY - view.ViewY};
    const TPoint seen = links::Ask(MapNpcLinks().SlantedViewPoint, flat, flat);
    ScreenX = seen.X;
    ScreenY = seen.Y;
    const int32_t dy = MapY - view.ViewY;
    // A depth of 0 gives no scale: the vehicle is not drawn.
    if (dy <= kSlantTop || dy >= kSlantBottom || viewDepth == 0) return;
    // With a view depth of 600, dy = 600 gives band 599, then 71.2, rounded to 71 and halved to
    // scale 35; dy = 0 gives band 299 and scale 18. Lower on the screen is therefore larger.
    const double band = std::nearbyint(double(dy) / viewDepth * 300 + 299);
    const int32_t scale = RoundEven(band / 29 * 100 / 29) / 2;
    // A scale the figure cannot take is not drawn either.
    if (scale < 0 || scale > 255) return;
    FigureScaleX = uint8_t(scale);
    // The second table question leaves out battles, while the first one above counts them.
    if (ScreenY < 100 || !IsInTwoEntryTable(map, false, false)) return;
  } else {
    ScreenX = MapX - view.ViewX;
    ScreenY = MapY - view.ViewY;
  }
  if (LocalBattleState() != 0) return;
  ShadowOn = 1;
  DrawVehiclePicture(*this, PictureNumber, TrafficKind == 17 ? 3 : 11, 255);
}

uint32_t Pv_TTrafficTool::SeatOccupant(const THuman& driver, uint8_t seat) {
  // The reverse of SeatTeam's numbering: seat 2 is entry 1, seat 4 is entry 3.
  if (seat < 2 || seat > 4) return 0;
  const auto* leader = dynamic_cast<const TBasePlayer*>(&driver);
  return leader ? leader->TeamMembers[size_t(seat - 1)].CharId : 0;
}

Pv_TTrafficTool* RiddenVehicle(const THuman& actor) {
  return dynamic_cast<Pv_TTrafficTool*>(actor.Vehicle.get());
}

uint8_t RiddenMoveClass(const THuman& actor) {
  const auto* vehicle = RiddenVehicle(actor);
  if (!vehicle || vehicle->MoveClass > 3) return 0;
  return vehicle->MoveClass;
}

double THuman::VehicleSpeedBonus() const {
  // Players only: the local player as it is, others as the player list has
  // them. Every actor asks each step, so pets, NPCs and vehicles answer at
  // once, and a player record is its own entry of the list.
  if (Kind != 1 && Kind != 2) return 0;
  const TBasePlayer* local = LocalActor();
  const TBasePlayer* player = nullptr;
  if (local && (this == local || IsLocalPlayer())) {
    player = local;
  } else if (const auto* self = AsPlayers()) {
    player = self;
  } else {
    // Slot 0 means the id is not in the player list, and the bonus is then 0.
    const int32_t slot = PlayerSlotById(CharId);
    player = slot != 0 ? dynamic_cast<const TBasePlayer*>(OtherPlayerInSlot(slot)) : nullptr;
  }
  if (!player) return 0;
  // A passenger rides its leader's vehicle.
  const THuman* carrier = player;
  // A passenger's bonus comes from the leader's vehicle and not from its own copy, so it is 0 when
  // the leader is not found.
  if (player->TeamRole == 2) carrier = PlayerById(player->TeamLeaderId);
  const Pv_TTrafficTool* vehicle = carrier ? RiddenVehicle(*carrier) : nullptr;
  return vehicle ? vehicle->SpeedBonus : 0;
}
