#include "actors/traffic_tool.h"

#include <array>

#include "actors/light.h"

namespace {

// Seats, speed bonus (px/ms), front part and shadow by kind 0..18.
constexpr std::array<TVehicleKindRow, kMaxVehicleKind + 1> kKinds{{
    {0, 0, 0, 0},    {2, 0.03, 1, 1}, {1, 0.02, 0, 1}, {2, 0.04, 1, 1}, {2, 0.03, 0, 0},
    {1, 0.02, 0, 0}, {1, 0.02, 1, 1}, {2, 0.03, 1, 0}, {2, 0.03, 1, 1}, {2, 0.04, 1, 1},
    {4, 0.04, 0, 0}, {4, 0.04, 1, 1}, {4, 0.04, 0, 0}, {1, 0.06, 1, 1}, {1, 0.03, 1, 1},
    {1, 0, 1, 0},    {4, 0.02, 0, 0}, {4, 0.04, 0, 1}, {2, 0.03, 1, 1},
}};

}  // namespace

const TVehicleKindRow& VehicleKindRow(uint8_t kind) {
  return kKinds[kind <= kMaxVehicleKind ? kind : 0];
}

Pv_TTrafficTool::Pv_TTrafficTool(int32_t targetId)
    : TBasePlayer(targetId), DeployLight(std::make_unique<TLight>()) {
  Kind = 19;
}

Pv_TTrafficTool::~Pv_TTrafficTool() = default;

bool Pv_TTrafficTool::SetupFromItem(int32_t, uint32_t) {
  return false;
}
void Pv_TTrafficTool::Mount(THuman&) {}
void Pv_TTrafficTool::Dismount(THuman&) {}
void Pv_TTrafficTool::SeatTeam(TBasePlayer&) {}
void Pv_TTrafficTool::DismountTeam(TBasePlayer&) {}
void Pv_TTrafficTool::CopyRideFrom(const Pv_TTrafficTool&) {}
THuman* Pv_TTrafficTool::Owner() const {
  return nullptr;
}
uint8_t Pv_TTrafficTool::FrameSetBehind() const {
  return 0;
}
uint8_t Pv_TTrafficTool::FrameSetFront() const {
  return 0;
}
void Pv_TTrafficTool::DrawBehind() {}
bool Pv_TTrafficTool::NeedsFrontLayer() const {
  return false;
}
void Pv_TTrafficTool::DrawFront() {}
void Pv_TTrafficTool::DrawParked(uint16_t) {}
uint32_t Pv_TTrafficTool::SeatOccupant(const THuman&, uint8_t) {
  return 0;
}

Pv_TTrafficTool* RiddenVehicle(const THuman& actor) {
  return dynamic_cast<Pv_TTrafficTool*>(actor.Vehicle.get());
}

uint8_t RiddenMoveClass(const THuman& actor) {
  const auto* vehicle = RiddenVehicle(actor);
  if (!vehicle || vehicle->MoveClass > 3) return 0;
  return vehicle->MoveClass;
}

namespace figure {
void DrawVehicleRiders(THuman&, const TDrawParams&) {}
bool RiderShownInVehicle(uint16_t) {
  return true;
}
uint8_t SeatAtDrawStep(uint8_t, uint8_t, uint8_t) {
  return 0;
}
uint8_t VehicleDrawSteps(uint8_t kind) {
  return VehicleKindRow(kind).Seats;
}
void PlacePassengerFigure(const THuman&, THuman&) {}
}  // namespace figure
