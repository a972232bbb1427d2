#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/boating/boating_item.h"
#include "minigames/frame/base_sport.h"
#include "platform/rect.h"

class THuman;

// Mini-game type 45: the boat goes down a river that scrolls upwards and
// follows the mouse sideways; enemy boats, whirlpools and stones come up.
// A stone, an enemy boat or leaving the river costs one of three lives, a
// whirlpool spins the boat for a moment. Reaching the goal within 30
// seconds wins (1), else 0.
class TSport_BoatingGame : public TBaseSport {
 public:
  enum : uint8_t { kWaiting = 0, kCountdown = 1, kRacing = 2, kLost = 3, kWon = 4 };
  static constexpr TRect kRiver{170, 0, 590, 600};
  static constexpr int32_t kObstacles = 4;
  static constexpr int32_t kPlacementTries = 100;

  TSport_BoatingGame();
  ~TSport_BoatingGame() override;

  int32_t Background = -1, RiverTile = -1, StartBanner = -1, GoalBanner = -1, LifePic = -1;
  int32_t TimeDigits = -1;
  uint8_t State = kWaiting;
  double ClockStamp = 0;
  int32_t Countdown = 3;
  double EndStamp = 0, ProgressStamp = 0, SpawnStamp = 0, CrashStamp = 0, SpeedUpStamp = 0;
  int32_t Progress = 50;
  int32_t BoatX = 338, BoatY = 45;
  int32_t ScreenHeight = 600;
  int32_t RiverTileHeight = 0, RiverOffset = 0, RiverBase = 600;
  int32_t StartBannerY = 150, GoalBannerY = 0;
  static constexpr int32_t kStartBannerLimit = 56;
  int32_t GoalLimit = 550 - 350 / 25;
  uint8_t Time = 30;
  uint8_t Lives = 3;
  int32_t Speed = 25;
  int32_t LastMouseX = 338;
  double SpinStamp = 0;
  uint8_t SpinDirection = 0;
  bool GoalReached = false;
  // The result goes out once: a game that repeated it every frame would
  // fill the send queue.
  bool Reported = false;
  std::unique_ptr<TSport_Boating_MoveItem> Boat;
  std::array<std::unique_ptr<TSport_Boating_MoveItem>, kObstacles + 1> Obstacles;  // 1..4

  void PageStart() override;
  void Update() override;
  void Draw() override;
  void Quit(uint8_t) override;
  void Finish(uint8_t Result);
  void SetSpeed(int32_t ASpeed);
  void DrawProgressFigure(int32_t X, int32_t Y);
  void Spawn();

 private:
  void CountdownStep();
  void Steer();
  void Collide();
  void Crash();
  void MoveObstacles();
  TSport_Boating_MoveItem Probe{TSport_Boating_MoveItem::kNone, 0, 0};
  std::unique_ptr<THuman> Figure;
};

// The game while type 45 has one; null otherwise.
TSport_BoatingGame* RunningBoating();
void RegisterSportGame_boating();
