#pragma once
#include <cstdint>
#include <memory>

#include "actors/base_player.h"

class TLight;

// A vehicle: parked on the map by the vehicle manager, or the private copy a
// rider owns. CharId holds the vehicle's item id and VehicleKind its kind.
// Only its record so far; parking, riding and drawing come with the vehicle
// layer.
class Pv_TTrafficTool : public TBasePlayer {
 public:
  explicit Pv_TTrafficTool(int32_t targetId);
  ~Pv_TTrafficTool() override;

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

// The move class 0..3 of the vehicle an actor rides (0 without one; a class
// outside 0..3 counts as 0).
uint8_t RiddenMoveClass(const THuman& actor);
