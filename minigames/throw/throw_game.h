#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"

class THuman;
class TLight;

// Mini-game type 1: two sides of up to four figures throw balls at each
// other across a stage. The player charges and throws with one figure by
// mouse; every other figure runs a small random controller. Three lives
// each; all four opponents out wins (1), the player's figure out loses (0).
class Pv_TThrowGame : public TBaseSport {
 public:
  static constexpr int32_t kSide = 4;
  static constexpr int32_t kBalls = 50;
  static constexpr int32_t kOrder = kSide * 2 + kBalls;

  enum : uint8_t {
    kIdle = 0,
    kCharging = 1,
    kWalkAsked = 2,
    kHit = 3,
    kOwnWalk = 5,
    kReleasing = 6
  };
  enum : uint8_t { kFree = 0, kFlying = 1, kHitFlash = 2, kSplash = 3 };

  struct TZone {
    int32_t Left, Top, Right, Bottom;
    bool Holds(int32_t X, int32_t Y) const {
      return X >= Left && X <= Right && Y >= Top && Y <= Bottom;
    }
  };

  struct TFighter {
    std::unique_ptr<THuman> Figure;
    uint8_t State = kIdle;
    uint8_t Lives = 3;
    uint8_t Action = 0;
    double IdleTick = 0;
    int32_t IdleInterval = 1000;
    double ChargeTick = 0;
    int32_t Dx = 0, Dy = 0;
    double XTick = 0, YTick = 0;
    double HitTick = 0;
    uint8_t DrawMode = 0;  // 0 hidden from the controller; 2 the stage-50 look
  };

  struct TBall {
    int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0, Dx = 0, Dy = 0, Height = 0, Distance = 0;
    uint8_t State = kFree;
    double XTick = 0, YTick = 0;
    uint8_t Side = 0;  // 1 thrown by the own side, 2 by the opponents
    std::unique_ptr<TLight> Light;
    uint8_t Thrower = 0;
  };

  Pv_TThrowGame();
  ~Pv_TThrowGame() override;

  // Param: the opponents' NPC id; Stage picks the stage's scene record.
  void Init(uint16_t Param, uint8_t Extra1, uint8_t Stage);

  // Figures and balls by their 1-based numbers; 0 is unused.
  // Not value-initialized here: that would need THuman and TLight whole.
  std::array<TFighter, kSide + 1> Own;
  std::array<TFighter, kSide + 1> Foes;
  std::array<TBall, kBalls + 1> Balls;
  uint8_t OwnCount = 0;
  uint8_t FoeCount = 0;
  uint8_t Me = 1;
  uint8_t Companions = 0;
  uint8_t Playing = 0;
  uint8_t MusicOn = 0;
  uint8_t Result = 0;
  double EndTick = 0;
  TZone OwnZone{500, 430, 800, 550};
  TZone FoeZone{0, 430, 300, 550};

  uint8_t Held = 0;
  uint8_t Released = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint8_t Power = 0;
  double ChargeTick = 0;
  uint8_t Recoil = 0;
  double RecoilTick = 0;
  int32_t WalkDx = 0, WalkDy = 0;
  double WalkXTick = 0, WalkYTick = 0;

  uint8_t InFlight = 0;
  uint8_t NextBall = 0;
  std::array<uint8_t, kOrder + 1> Order{};
  uint32_t PlayerId = 0;
  uint16_t NpcId = 0;
  uint8_t Stage = 0;

  std::array<int32_t, 4> Layer{-1, -1, -1, -1};  // 1, 2 bitmaps; 3 the JPEG
  std::array<int32_t, 3> LayerTop{0, 0, 0};
  int32_t Heart = -1, BallPic = -1, HitPic = -1, SplashPic = -1, BarPic = -1;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void Quit(uint8_t Result) override;

  TFighter& Mine() { return Own[Me]; }
  void ThrowBall(uint8_t Thrower, uint8_t Side, uint8_t Power);
  bool BallHitsFigure(const TBall& Ball, int32_t Fx, int32_t Fy) const;
  // One step of a walk or flight at Speed px/ms; true on arrival.
  static bool StepTowards(int32_t& X, int32_t& Y, int32_t ToX, int32_t ToY, int32_t Dx, int32_t Dy,
                          double Speed, double& XTick, double& YTick);

 private:
  bool SetUpOwnSide();
  void SetUpFoes();
  void LoadStage();
  uint16_t NpcTargetId() const;
  std::unique_ptr<THuman> NpcFigure(uint16_t Role) const;
  void ChargeThrow();
  void ReleaseOrWalk();
  void ThrowRecoil();
  void WalkOwnFigure();
  void CheckHits();
  void RunSideAI(uint8_t Side);
  void RecoverOwnSide();
  void MoveBalls();
  void LandBalls();
  void SortDrawOrder();
  void CheckEnd();
  void AimBall(TBall& Ball, uint8_t Power);
  void DrawFighter(TFighter& F, bool OwnSide, bool Plain);
  void DrawHearts(const TFighter& F);
  void DrawBall(TBall& Ball);
  void DrawPowerBar();
};

void RegisterSportGame_throw();
