#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"
#include "platform/rect.h"

class TMLight;
class THuman;

namespace obstacle_race {

// One skier or obstacle of the ski run.
class TObstacleRace_Object {
 public:
  enum : uint8_t { kNone = 0, kSkier = 1, kMovingSnowman = 2, kSnowman = 3, kStone = 4 };
  enum : uint8_t { kTree = 5, kSecondTree = 6 };

  TObstacleRace_Object(uint8_t AKind, int32_t X, int32_t Y);
  ~TObstacleRace_Object();
  TObstacleRace_Object(const TObstacleRace_Object&) = delete;
  TObstacleRace_Object& operator=(const TObstacleRace_Object&) = delete;

  uint8_t Kind = kNone;
  std::array<int32_t, 9> Frames{};  // 1..8
  TRect Bounds{}, Hit{};
  int32_t CentreX = 0, CentreY = 0;
  int32_t Width = 0, Height = 0;
  uint8_t Frame = 0;
  double FrameClock = 0;
  uint8_t Drift = 0;
  uint8_t Visible = 0;
  uint8_t State = 0;  // 0 inactive; the skier 1 skiing, 5..8 the crash
  std::unique_ptr<TMLight> Effect;
  uint8_t EffectPlaying = 0;

  void Setup(uint8_t AKind, int32_t X, int32_t Y);
  void SetBounds(int32_t X, int32_t Y);
  void Animate();
  bool Active() const { return State != 0; }
};

// A 4-bit mask of the corners of B, each moved D inward, that lie in A:
// 1 top-left, 2 bottom-left, 4 top-right, 8 bottom-right.
uint8_t CornersIn(const TRect& A, const TRect& B, int32_t D);

// Mini-game type 43: a downhill ski run. The skier follows the mouse along
// the bottom of the screen while the road scrolls; snowmen, stones and trees
// come down. A touch or leaving the road costs one of three lives; covering
// the distance within 40 s wins (1), else 0.
class TSport_ObstacleRace : public TBaseSport {
 public:
  static constexpr int32_t kObstacles = 6;
  // A spawn gives up after this many placements that overlap others.
  static constexpr int32_t kPlacementDraws = 32;
  static constexpr TRect kRoad{170, 0, 590, 600};
  enum : uint8_t { kWaiting = 0, kCountdown = 1, kRacing = 2, kLost = 3, kWon = 4 };

  TSport_ObstacleRace();
  ~TSport_ObstacleRace() override;

  // The game state is the Started byte the rules page's Start sets to 1.
  uint8_t& State = Started;
  double FrameNowMs = 0;
  double CountClock = 0, EndClock = 0, StepClock = 0, RecoveryClock = 0, SpawnClock = 0;
  double CrashTime = 0, SpeedUpClock = 0;
  int32_t Countdown = 3;
  uint8_t Lives = 3;
  uint8_t TimeLeft = 40;
  int32_t Speed = 10;
  int32_t SkierX = 338, SkierY = 488;
  int32_t ScreenHeight = 600;
  int32_t RoadHeight = 0;
  int32_t Scroll = 0;
  int32_t Marker = 550;
  int32_t StartBannerY = 500, StartThreshold = 540;
  int32_t EndBannerY = 0;
  static constexpr int32_t kEndThreshold = 72;
  int32_t Background = -1, Road = -1, LifePic = -1, TimeDigits = -1, StartBanner = -1;
  int32_t EndBanner = -1;
  std::unique_ptr<TObstacleRace_Object> Skier;
  std::array<std::unique_ptr<TObstacleRace_Object>, kObstacles + 1> Obstacles;  // 1..6
  std::unique_ptr<THuman> Progress;

  void PageStart() override;
  void Finish(uint8_t Result);
  void Quit(uint8_t Result) override;
  void Update() override;
  void Draw() override;

  // One spawn attempt (every 1400 ms while the skier is up).
  void Spawn();

 private:
  bool Wait(double& Clock, double Ms);
  void CountdownStep();
  void Recover();
  void Race();
  void Crash();
  void MoveObstacles();
  void DrawRoad();
  void DrawHud();
  void DrawProgress();
};

}  // namespace obstacle_race

void RegisterSportGame_obstacleRace();
