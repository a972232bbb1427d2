#pragma once
#include <cstdint>
#include <memory>

#include "minigames/frame/scrolling_road.h"
#include "platform/rect.h"

class THuman;

// The player's boat or an obstacle of the river: a figure riding a boat
// (the player's own look, or an NPC's for an enemy boat), a whirlpool or a
// stone. An enemy boat that is hit is knocked off its boat for a while.
class TSport_Boating_MoveItem : public TScrollingRoadItem {
 public:
  enum : uint8_t { kNone = 0, kBoat = 1, kEnemy = 2, kWhirlpool = 3, kStone = 4 };
  static constexpr int32_t kBoatWidth = 72, kBoatHeight = 66;
  static constexpr uint32_t kBoatItem = 48010;

  TSport_Boating_MoveItem(uint8_t AKind, int32_t X, int32_t Y);
  ~TSport_Boating_MoveItem() override;

  std::unique_ptr<THuman> Figure;  // kinds 1 and 2, with its boat
  uint32_t NpcId = 0;              // an enemy boat's figure
  int32_t PrevCentreX = 0;
  double AnimStamp = 0;
  bool Knocked = false;
  int32_t KnockSpeed = 0;
  double KnockStamp = 0;
  int32_t KnockStepX = 0, KnockStepY = 0;
  double PoseStamp = 0;
  // Whether the race runs: the figures lean into their moves only then.
  bool Racing = false;

  void Init(uint8_t AKind, int32_t X, int32_t Y);
  // A width or height of 0 keeps the stored one; the figure takes its pose
  // from the move.
  void SetBounds(int32_t X, int32_t Y, int32_t AWidth, int32_t AHeight) override;
  void SetPose(uint8_t Direction);
  void Animate();
  void Draw();
  void KnockStep();
  void SpinPose();
  // Hit by the player's boat inside the test rectangle: pushed away from
  // the side it was hit on.
  void Knock(const TRect& Test, int32_t Speed);

 private:
  void SetupFigure();
};
