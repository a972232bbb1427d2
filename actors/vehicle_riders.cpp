/*
 * Draws the people sitting in a vehicle, back to front as its kind and facing demand.
 * DrawVehicleRiders takes the number of steps from the kind's seats, asks SeatAtDrawStep who comes
 * at each step, and draws the driver directly or a passenger through the shared scratch figure. A
 * passenger is placed from the leader's record, so the team stays together on screen whatever
 * position the passenger's own record holds.
 */
#include <cstdint>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/figure_common.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/scratch_humans.h"
#include "actors/traffic_tool.h"

namespace figure {

namespace {

// The seat drawn at steps 1..4 of a kind-11 vehicle by frame set 46..53.
constexpr uint8_t kKind11Seats[8][4] = {
    {0, 1, 2, 3},  // 46
    {1, 3, 0, 2},  // 47
    {1, 3, 0, 2},  // 48
    {3, 1, 2, 0},  // 49
    {3, 2, 1, 0},  // 50
    {2, 3, 0, 1},  // 51
    {2, 0, 3, 1},  // 52
    {0, 2, 1, 3},  // 53
};

// Seat 1 drawn at step 1 while the frame set lies in low..high, else at
// step 2.
uint8_t SingleSeat(uint8_t frameSet, uint8_t step, uint8_t low, uint8_t high) {
  // For range 21..23, frame set 22 draws the passenger at step 1 and the driver at step 2; frame
  // set 30 draws the driver first.
  const uint8_t first = frameSet >= low && frameSet <= high ? 1 : 2;
  return step == first ? 1 : 0;
}

void DrawDriver(THuman& actor, const TDrawParams& caller) {
  actor.ShadowOn = 0;
  DrawFigure(actor, detail::WithSelector(caller, 255));
}

// The player who sits in seat 1..3 of a leader's team: from the leader's
// member entry; for another leader the local player may be that member.
THuman* PassengerOf(const TBasePlayer& leader, uint8_t seat) {
  const TTeamMember& entry = leader.TeamMembers[seat];
  // When the leader is the local player, the members are other players and are found by slot
  // alone.
  if (!detail::IsLocal(leader)) {
    const THuman* local = LocalHuman();
    if (local && entry.CharId == local->CharId) return LocalActor();
  }
  return OtherPlayerInSlot(entry.TargetId);
}

void DrawPassenger(const TBasePlayer& leader, THuman& passenger) {
  if (passenger.VehicleSeat < 2 || passenger.VehicleSeat > 4) return;
  CreateScratchHuman();
  THuman& figure = *ScratchHuman;
  // Working on a copy leaves the passenger's own record untouched. The scratch figure is reused
  // for the next passenger, so what matters is set anew after Assign.
  figure.Assign(passenger);
  PlacePassengerFigure(leader, figure);
  figure.ShadowOn = 0;
  figure.Visible = 1;
  figure.VehicleState = passenger.VehicleState;
  figure.VehicleSeat = passenger.VehicleSeat;
  figure.TeamRole = passenger.TeamRole;
  if (!RiddenVehicle(figure)) figure.Vehicle = std::make_unique<Pv_TTrafficTool>(0);
  Pv_TTrafficTool& seat = *RiddenVehicle(figure);
  // The seat's vehicle names the leader as owner, so its Owner() finds the leader and not the
  // passenger.
  seat.OwnerCharId = int32_t(leader.CharId);
  if (const Pv_TTrafficTool* own = RiddenVehicle(leader)) {
    seat.TrafficKind = own->TrafficKind;
    seat.VehicleKind = own->TrafficKind;
  }
  Draw(figure, 1, 1, 255, 0);
}

}  // namespace

bool RiderShownInVehicle(uint16_t vehicleItemId) {
  return vehicleItemId != 48006 && vehicleItemId != 48012 && vehicleItemId != 48017 &&
         vehicleItemId != 48018;
}

uint8_t SeatAtDrawStep(uint8_t frameSet, uint8_t vehicleKind, uint8_t step) {
  switch (vehicleKind) {
    case 1:
    case 18:
      return SingleSeat(frameSet, step, 21, 23);
    case 3:
      return SingleSeat(frameSet, step, 46, 50);
    case 4:
    case 7:
    case 8:
    case 9:
      return SingleSeat(frameSet, step, 49, 51);
    case 11:
      if (frameSet < 46 || frameSet > 53 || step < 1 || step > 4) return 0;
      // Frame set 47 at step 2 reads row 1, column 1: seat 3. The check above keeps both indexes
      // inside the table.
      return kKind11Seats[frameSet - 46][step - 1];
    default:
      return 0;
  }
}

// Kind 11 gives 4 steps; kind 0 or one above 18 gives 0, and DrawVehicleRiders then draws nobody
// for a leader.
uint8_t VehicleDrawSteps(uint8_t vehicleKind) {
  return VehicleKindRow(vehicleKind).Seats;
}

void PlacePassengerFigure(const THuman& leader, THuman& figure) {
  if (leader.VehicleState != 2 || leader.TeamRole != 1) return;
  const THuman* record = PlayerById(leader.CharId);
  if (!record) return;
  figure.SetAction(18);
  // Written after SetAction, so the leader's frame set is the one that stays.
  figure.FrameSet = record->FrameSet;
  figure.ScreenX = record->ScreenX;
  figure.ScreenY = record->ScreenY;
  figure.PosX = record->PosX;
  figure.PosY = record->PosY;
}

void DrawVehicleRiders(THuman& actor, const TDrawParams& caller) {
  if (actor.VehicleState != 2) return;
  switch (actor.TeamRole) {
    case 0:
      if (RiderShownInVehicle(actor.VehicleItemId)) DrawDriver(actor, caller);
      return;
    case 2:
      DrawDriver(actor, caller);
      return;
    case 1:
      break;
    default:
      return;
  }
  if (!RiderShownInVehicle(actor.VehicleItemId)) return;
  const auto* leader = dynamic_cast<const TBasePlayer*>(&actor);
  const Pv_TTrafficTool* vehicle = RiddenVehicle(actor);
  if (!leader || !vehicle) return;
  const uint8_t steps = VehicleDrawSteps(vehicle->TrafficKind);
  for (uint8_t n = 1; n <= steps; ++n) {
    const uint8_t seat = SeatAtDrawStep(actor.FrameSet, vehicle->TrafficKind, n);
    if (seat == 0) {
      DrawDriver(actor, caller);
      continue;
    }
    // A passenger who is not found leaves the step empty; the others are still drawn.
    if (THuman* passenger = PassengerOf(*leader, seat)) DrawPassenger(*leader, *passenger);
  }
}

}  // namespace figure
