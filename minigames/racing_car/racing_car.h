#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"
#include "minigames/racing_car/racing_car_item.h"
#include "platform/rect.h"

class THuman;

// Mini-game type 34: the car follows the mouse up a scrolling road while
// enemy cars and stones come down. A touch or a corner off the road is a
// crash that costs one of three lives; reaching the finish within 30
// seconds wins (1), else 0.
class TSport_RacingCar : public TBaseSport {
 public:
  enum : uint8_t { kWaiting = 0, kCountdown = 1, kRacing = 2, kLost = 3, kWon = 4 };
  static constexpr TRect kRoad{170, 0, 590, 600};
  static constexpr int32_t kObstacles = 4;
  // A spawn gives up after this many placements that overlap.
  static constexpr int32_t kPlacementTries = 100;

  TSport_RacingCar();
  ~TSport_RacingCar() override;

  int32_t Background = -1, StartBanner = -1, FinishBanner = -1, LifePic = -1, TimeDigits = -1;
  int32_t RoadTile = -1;
  uint8_t State = kWaiting;
  double ClockStamp = 0;
  int32_t Countdown = 3;
  double EndStamp = 0, ProgressStamp = 0, SpawnStamp = 0, CrashStamp = 0;
  int32_t Progress = 550;
  int32_t CarX = 338, CarY = 488;
  int32_t ScreenHeight = 600;
  int32_t RoadTileHeight = 0, RoadOffset = 0;
  int32_t StartBannerY = 60, FinishBannerY = 0;
  int32_t StartBannerLimit = 0, FinishBannerLimit = 350 / 30 + 50;
  uint8_t Time = 30;
  uint8_t Lives = 3;
  int32_t Speed = 30;
  // The result goes out once: a game that repeated it every frame would
  // fill the send queue.
  bool Reported = false;
  std::unique_ptr<TSport_RacingCar_MoveItem> Car;
  std::array<std::unique_ptr<TSport_RacingCar_MoveItem>, kObstacles + 1> Obstacles;  // 1..4

  void PageStart() override;
  void Update() override;
  void Draw() override;
  void Quit(uint8_t) override;
  void Finish(uint8_t Result);
  void DrawProgressFigure(int32_t X, int32_t Y);

  // One spawn attempt, once 1500 ms have passed since the last spawn.
  void Spawn();

 private:
  void CountdownStep();
  void Steer();
  void Collide();
  void Crash();
  void MoveObstacles();
  TSport_RacingCar_MoveItem Probe{TSport_RacingCar_MoveItem::kNone, 0, 0};
  std::unique_ptr<THuman> Figure;
};

// The local player's figure at (X, Y) beside the road, as far as the race
// has come; made in Figure on the first call. The boating game's too.
void DrawRacingProgressFigure(std::unique_ptr<THuman>& Figure, int32_t X, int32_t Y);

// The game while type 34 has one; null otherwise.
TSport_RacingCar* RunningRacingCar();
void RegisterSportGame_racingCar();
