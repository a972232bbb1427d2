#pragma once
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"

class THuman;
class TTobj;

// Mini-game type 29: the player's figure stands by a tree with an axe.
// Holding the left button raises the axe and fills a strength bar, letting
// go swings. Any swing fells a small tree (1 point); a big one falls only
// after a full charge (2 points). Thirty seconds; 15 points win.
class TKtree : public TBaseSport {
 public:
  enum TState : int32_t { kFinished = 0, kCountdown = 2, kPlaying = 3 };
  static constexpr uint8_t kFullCharge = 15;

  explicit TKtree(uint16_t AParam);
  ~TKtree() override;

  uint8_t Result = 0;
  int32_t TimeLeft = 30;
  double ClockAt = 0;
  int32_t Score = 0;
  int32_t Countdown = 4;
  int32_t State = kCountdown;
  double EndAt = 0;
  bool Pressed = false, Released = false, SwingingBack = false;
  bool SmallFelled = false, BigFelled = false, FullCharge = false;
  uint8_t Charge = 0;
  double ChargeAt = 0, SwingAt = 0, SwingFrameAt = 0;
  int32_t TreeKind = 0;  // 0 none yet, 1 small, 2 big
  int32_t UpdateCounter = 0;
  std::unique_ptr<THuman> Figure;
  std::unique_ptr<TTobj> Stand;
  bool Swinging = false;
  // The figure's drawn frame: 255 runs the action's frames by time, another
  // value holds that frame.
  uint8_t FrameMode = 255;
  // The result goes out once: the end repeats its finish every frame.
  bool Reported = false;

  int32_t ScoreLabel = -1, TimeLabel = -1, Stump = -1, Sky = -1, Hills = -1, Ground = -1;
  int32_t Root = -1, SmallTree = -1, BigTree = -1, SmallFallen = -1, BigFallen = -1, Bar = -1;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  void Quit(uint8_t) override;

  void CountdownStep();
  // The axe meets the tree.
  void Chop();
  void Finish(uint8_t AResult);
};

// The game while type 29 has one; null otherwise.
TKtree* RunningKtree();
void RegisterSportGame_ktree();
