#pragma once
#include <cstdint>
#include <memory>

#include "actors/base_player.h"
#include "actors/figure_links.h"

class TLight;

// One row of the vehicle kinds 0..18 (row 0: no vehicle).
struct TVehicleKindRow {
  uint8_t Seats = 0;  // the driver included
  double SpeedBonus = 0;
  uint8_t FrontPart = 0;  // a front part drawn over the riders
  uint8_t Shadow = 0;     // the ShadowOn a ridden vehicle gets
};
inline constexpr uint8_t kMaxVehicleKind = 18;
// The row of a kind; row 0 for a kind above 18.
const TVehicleKindRow& VehicleKindRow(uint8_t kind);

// The first parked-vehicle target id is this + 1 (index 1..50).
inline constexpr int32_t kParkedVehicleIdBase = 3399;

// A vehicle: parked on the map by the vehicle manager (Index 1..50,
// Deployed 1), or the private copy each rider owns in its Vehicle field.
// CharId holds the vehicle's item id and VehicleKind its kind.
class Pv_TTrafficTool : public TBasePlayer {
 public:
  explicit Pv_TTrafficTool(int32_t targetId);
  ~Pv_TTrafficTool() override;

  // --- Set-up and riders ---------------------------------------------------------
  // Kind, seats, speed, front part and picture from the item's record.
  // False, with nothing changed, for an item id outside the item table or a
  // kind beyond the kind table.
  bool SetupFromItem(int32_t owner, uint32_t itemId);
  // The rider gets in (driver unless already seated); a leader takes its
  // team along. The caller has made the rider's Vehicle.
  void Mount(THuman& rider);
  // The rider gets out and stops; a leader's passengers get out too. The
  // caller frees the rider's Vehicle.
  void Dismount(THuman& rider);
  // Seats a leader's team members 1..3 in seats 2..4 with copies of this
  // vehicle; members without a seat get out. Members not in view are skipped.
  void SeatTeam(TBasePlayer& leader);
  // Every member of a leader's team in view gets out and loses its copy.
  static void DismountTeam(TBasePlayer& leader);
  // Copies what a passenger's vehicle shares with the leader's.
  void CopyRideFrom(const Pv_TTrafficTool& source);

  // --- Owner and frame sets -------------------------------------------------------
  // DisplayOwner for OwnerCharId -1, else the local player or the other
  // player with that id; nullptr when not in view.
  THuman* Owner() const;
  // The stand (owner idle) or walk frame set of the vehicle in the owner's
  // direction; ask only with an owner.
  uint8_t FrameSetBehind() const;
  uint8_t FrameSetFront() const;

  // --- Drawing ------------------------------------------------------------------
  // The ridden vehicle around its riders: behind them, and the front part
  // over them when NeedsFrontLayer. Nothing without an owner.
  void DrawBehind();
  bool NeedsFrontLayer() const;
  void DrawFront();
  // A parked vehicle at its map point; in the slanted view scaled by its
  // depth against the view depth (nothing for a depth of 0).
  void DrawParked(uint16_t viewDepth);

  // The member id riding in seat 2..4 of a driver's vehicle (its team entry
  // seat - 1); 0 for any other seat or actor.
  static uint32_t SeatOccupant(const THuman& driver, uint8_t seat);

  uint8_t Index = 0;  // 1..50 in the vehicle manager while parked
  uint8_t Deployed = 0;
  int32_t OwnerCharId = 0;  // -1: DisplayOwner is the owner
  int32_t PictureNumber = 0;
  uint8_t TrafficKind = 0;  // 1..18, 0 no vehicle
  double SpeedBonus = 0;
  uint8_t Seats = 0;
  uint8_t HasFrontPart = 0;
  std::unique_ptr<TLight> DeployLight;
  int32_t MapX = 0;
  int32_t MapY = 0;
  uint8_t BagSlot = 0;
  uint8_t MoveClass = 0;           // 0..3, read by the walking rules
  THuman* DisplayOwner = nullptr;  // not owned
};

// The vehicle copy an actor rides; nullptr on foot.
Pv_TTrafficTool* RiddenVehicle(const THuman& actor);

// The move class 0..3 of the vehicle an actor rides (0 without one; a class
// outside 0..3 counts as 0).
uint8_t RiddenMoveClass(const THuman& actor);

namespace figure {
// The driver and the passengers of an actor in a vehicle, in the seat order
// of the vehicle's kind and facing.
void DrawVehicleRiders(THuman& actor, const TDrawParams& caller);
// False for the vehicles whose riders are hidden (48006, 48012, 48017,
// 48018).
bool RiderShownInVehicle(uint16_t vehicleItemId);
// The passenger seat 1..3 drawn at step n, 0 for the driver.
uint8_t SeatAtDrawStep(uint8_t frameSet, uint8_t vehicleKind, uint8_t step);
// The number of drawing steps of a vehicle kind (its seats).
uint8_t VehicleDrawSteps(uint8_t vehicleKind);
// Puts a passenger's display figure at its leader's place and pose; nothing
// when the leader does not drive a team or is not in view.
void PlacePassengerFigure(const THuman& leader, THuman& figure);
}  // namespace figure
