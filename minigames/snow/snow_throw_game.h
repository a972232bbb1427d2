#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/light.h"
#include "minigames/frame/base_sport.h"

class THuman;

// Mini-game type 31: a snowball fight of three against three on one screen.
// The player drags the own figure inside the lower right field while a
// power bar fills and lets go to throw; the two companions and the three
// opponents walk and throw on their own. Three lives each: all opponents
// down wins (1), the own figure down loses (0).
class TSnowThrowGame : public TBaseSport {
 public:
  static constexpr int32_t kSide = 3;
  static constexpr int32_t kBalls = 50;
  static constexpr int32_t kOrder = 2 * kSide + kBalls;  // 56

  enum : uint8_t { kOver = 0, kReady = 1, kCountdown = 2, kPlaying = 3 };
  enum : uint8_t { kIdle = 0, kCharging = 1, kWalking = 2, kHit = 3, kDown = 4, kThrowing = 6 };
  enum : uint8_t { kFree = 0, kFlying = 1, kHitBurst = 2, kLanded = 3 };

  struct TFighter {
    std::unique_ptr<THuman> Figure;
    uint8_t Lives = 3;
    uint8_t State = kIdle;
    uint8_t Decision = 0;
    uint32_t Interval = 1000;
    double Clock = 0;
    double HitClock = 0;
    double XClock = 0, YClock = 0;
    int32_t Dx = 0, Dy = 0, Distance = 0;
  };
  struct TBall {
    int32_t X = 0, Y = 0, FromX = 0, FromY = 0, ToX = 0, ToY = 0;
    int32_t Height = 0;
    uint8_t State = kFree;
    double ThrowTime = 0, DescentTime = 0;
    uint8_t Descending = 0;
    uint8_t Side = 0;  // 1 side A, 2 side B
    std::unique_ptr<TLight> Burst;
    uint8_t Thrower = 0;
  };

  TSnowThrowGame();
  ~TSnowThrowGame() override;

  // Param picks the look (11000 and 12000 the other one); Extra2 50 gives
  // the own figure costume display mode 2.
  void Init(uint16_t Param, uint8_t Extra1, uint8_t Extra2);

  uint8_t State = kOver;
  uint8_t MusicOn = 0;
  int32_t Counter = 0;
  double CountClock = 0;
  std::array<int32_t, 11> CountPics{};  // 1..5 "Start1".."Start5", 6..10 "Ready1".."Ready5"
  int32_t Background = -1, BallPic = -1, Heart = -1, LandPic = -1, HitPic = -1, BarPic = -1;
  uint32_t Param = 0;
  uint32_t PlayerId = 0;
  // Not value-initialized here: that would need THuman and TLight whole.
  std::array<TFighter, kSide + 1> SideA, SideB;  // 1..3
  uint8_t SizeA = 0, SizeB = 0;
  uint8_t Me = 1;
  uint8_t SideAAI = 0;
  uint8_t Charge = 0;
  double ChargeClock = 0;
  uint8_t Charging = 0;
  int32_t GrabX = 0, GrabY = 0;
  std::array<TBall, kBalls + 1> Balls;  // 1..50
  std::unique_ptr<TLight> SpareBurst;   // number 0, never used
  uint8_t NextBall = 0;
  uint8_t Active = 0;
  std::array<uint8_t, kOrder + 1> Order{};  // 1..56
  uint8_t Result = 0;
  double EndClock = 0;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  // Start on the rules page begins the countdown.
  void PageStart() override;
  void StartPlay() override;
  void Quit(uint8_t Result) override;

  bool AltLook() const { return Param == 11000 || Param == 12000; }
  TFighter& Mine() { return SideA[Me]; }
  void ThrowBall(uint8_t Side, uint8_t Thrower, int32_t Charge);
  // The own field's bounds for a y: left round(1190 - 2y) up to 530, then
  // round(2y - 930); right min(round(2y + 190), 800).
  static int32_t FieldLeft(int32_t Y);
  static int32_t FieldRight(int32_t Y);

 private:
  bool SetupOwnSide(uint8_t Extra2);
  void SetupOpponents();
  void LoadPictures();
  void ChargeStep();
  void ReleaseStep();
  void HitTest();
  void RunAI(uint8_t Side);
  void RecoverSideA();
  void MoveBalls();
  void SortOrder();
  void CheckEnd();
  void DrawFighter(TFighter& F, bool SideAFigure);
  void DrawBall(TBall& B);
  void DrawPowerBar();
};

void RegisterSportGame_snowThrow();
