#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/boating/boating_item.h"
#include "minigames/frame/scrolling_road.h"
#include "platform/rect.h"

// Mini-game type 45: the boat goes down a river that scrolls upwards and
// follows the mouse sideways; enemy boats, whirlpools and stones come up.
// A stone, an enemy boat or leaving the river costs one of three lives, a
// whirlpool spins the boat for a moment. Reaching the goal within 30
// seconds wins (1), else 0.
class TSport_BoatingGame : public TScrollingRoadGame {
 public:
  static constexpr TRect kRiver = kRoad;

  TSport_BoatingGame();
  ~TSport_BoatingGame() override;

  int32_t RiverTile = -1, GoalBanner = -1;
  double SpeedUpStamp = 0;
  int32_t BoatX = 338, BoatY = 45;
  int32_t RiverTileHeight = 0, RiverOffset = 0, RiverBase = 600;
  int32_t StartBannerY = 150, GoalBannerY = 0;
  static constexpr int32_t kStartBannerLimit = 56;
  int32_t GoalLimit = 550 - 350 / 25;
  int32_t LastMouseX = 338;
  double SpinStamp = 0;
  uint8_t SpinDirection = 0;
  bool GoalReached = false;
  std::unique_ptr<TSport_Boating_MoveItem> Boat;
  std::array<std::unique_ptr<TSport_Boating_MoveItem>, kObstacles + 1> Obstacles;  // 1..4

  void Update() override;
  void Draw() override;
  bool DrawCoversScreen() const override;
  void SetSpeed(int32_t ASpeed);
  void Spawn();

 protected:
  TScrollingRoadForm* Window() const override;
  TScrollingRoadItem& Obstacle(int32_t Slot) override { return *Obstacles[size_t(Slot)]; }
  void RaceStarts() override;

 private:
  void Steer();
  void Collide();
  void Crash();
  void MoveObstacles();
  TSport_Boating_MoveItem Probe{TSport_Boating_MoveItem::kNone, 0, 0};
};

// The game while type 45 has one; null otherwise.
TSport_BoatingGame* RunningBoating();
void RegisterSportGame_boating();
