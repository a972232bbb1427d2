#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/frame/scrolling_road.h"
#include "minigames/racing_car/racing_car_item.h"

// Mini-game type 34: the car follows the mouse up a scrolling road while
// enemy cars and stones come down. A touch or a corner off the road is a
// crash that costs one of three lives; reaching the finish within 30
// seconds wins (1), else 0.
class TSport_RacingCar : public TScrollingRoadGame {
 public:
  TSport_RacingCar();
  ~TSport_RacingCar() override;

  int32_t FinishBanner = -1, RoadTile = -1;
  int32_t CarX = 338, CarY = 488;
  int32_t RoadTileHeight = 0, RoadOffset = 0;
  int32_t StartBannerY = 60, FinishBannerY = 0;
  int32_t StartBannerLimit = 0, FinishBannerLimit = 350 / 30 + 50;
  std::unique_ptr<TSport_RacingCar_MoveItem> Car;
  std::array<std::unique_ptr<TSport_RacingCar_MoveItem>, kObstacles + 1> Obstacles;  // 1..4

  void Update() override;
  void Draw() override;

  // One spawn attempt, once 1500 ms have passed since the last spawn.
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
  TSport_RacingCar_MoveItem Probe{TSport_RacingCar_MoveItem::kNone, 0, 0};
};

// The game while type 34 has one; null otherwise.
TSport_RacingCar* RunningRacingCar();
void RegisterSportGame_racingCar();
