#pragma once
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/score_round.h"

class THuman;
namespace pumpkin {
class TobjManage;
}

// Mini-game type 17: ghosts rise from the bottom and carry a prize back
// down; the player's figure fires bombs along a sweeping arrow. A ghost
// knocked down scores, one home with its prize costs one of three lives;
// 30 points with a life left after 50 seconds win.
class TPumpkin : public TBaseSport {
 public:
  static constexpr int32_t kWinScore = 30;
  static constexpr int32_t kSeconds = 50;
  static constexpr int32_t kCentreX = 400, kCentreY = 309;

  TPumpkin();
  ~TPumpkin() override;

  uint8_t Result = 0;
  TScoreRound Round{kSeconds, 4};
  int32_t PrizePic = -1, LightPic = -1, BombPic = -1, GhostF = -1, GhostB = -1, GhostG = -1;
  int32_t ScoreLabel = -1, TimeLabel = -1, Heart = -1, LifeLabel = -1;
  int32_t BackTop = -1, BackBottom = -1;
  int32_t Score = 0;
  int32_t Lives = 3;
  std::unique_ptr<THuman> Player;
  std::unique_ptr<pumpkin::TobjManage> Objects;

  // The arrow and the shot in flight.
  int32_t AimX = kCentreX, AimY = kCentreY;
  int32_t SideX[2] = {0, 0}, SideY[2] = {0, 0};
  int32_t TargetX = 0, TargetY = 0;
  int32_t Dx = 0, Dy = 0;
  double Slope = 0;
  double Flight = 0;

  void Update() override;
  void Draw() override;
  void DrawOverlay() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void Quit(uint8_t Result) override;
  void PageStart() override;
  void Finish(uint8_t R);

  void Aim();
  void Fire(int32_t TX, int32_t TY);
  void MoveBomb();
  void MoveGhosts();
  const char* Verdict() const { return Outcome() ? "You Win" : "You Lose"; }
  uint8_t Outcome() const { return Score >= kWinScore && Lives > 0 ? 1 : 0; }
};

// The arrow's angle (radians, 0 straight down) and its sweep (0 rising,
// 1 falling), and the ghost activation counter: kept across games.
extern double AimAngle;
extern uint8_t AimSweep;
extern uint8_t GhostCounter;

// The game while type 17 has one; null otherwise.
TPumpkin* RunningPumpkin();
void RegisterSportGame_pumpkin();
