#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/human.h"
#include "minigames/frame/base_sport.h"
#include "minigames/frame/picture_countdown.h"
#include "platform/rect.h"

class TMLight;

namespace kboom {

// The robot of the missile defence: it walks, launches and takes the clicks.
class TRobot_role : public THuman {
 public:
  TRobot_role();
  ~TRobot_role() override;

  bool Dead = false;
  int32_t Hp = 100, MaxHp = 100;
  std::unique_ptr<TMLight> Explosion, Smoke, LaunchFlash;
  bool Flashing = false;
};

// One missile record: launched in order, it grows for thirteen stages.
struct TMissile {
  TRect Box{};
  uint8_t Side = 1;   // 1 left of the robot, 2 right
  uint8_t Stage = 0;  // 0 not launched (or arrived), 1..13 flying
  bool Done = false;  // shot down or arrived
  std::unique_ptr<TMLight> Explosion, Smoke;
};

}  // namespace kboom

// Mini-game type 26: a robot walks to and fro at the bottom and fires
// missiles that grow as they fly at the player. A click shoots every missile
// under the pointer down and hurts the robot where its pixels are. Four
// missiles through or fifty seconds gone lose; the robot destroyed wins.
// All its logic runs in its draw routine.
class TSport_KBoom : public TBaseSport {
 public:
  static constexpr int32_t kMissiles = 61;
  static constexpr int32_t kStages = 13;

  explicit TSport_KBoom(uint16_t AParam);
  ~TSport_KBoom() override;

  uint16_t Param = 0;  // 10000 plays the second background
  std::unique_ptr<kboom::TRobot_role> Robot;
  std::array<kboom::TMissile, kMissiles> Missiles;
  int32_t NextMissile = 0;
  int32_t Impacts = 0;               // 0..4
  std::array<TPoint, 5> ImpactAt{};  // 1..4
  int32_t ImpactFrame = 0, ShakeFrame = 0;
  int32_t ShakeStep = 0, ShakeX = 0, ShakeY = 0;
  int32_t Direction = 0;  // 0 choose, 1 right, 2 left
  int32_t WalkSteps = 0;
  bool Returning = false;
  int32_t TimeLeft = 50;
  int32_t FrameCounter = 0;
  bool Over = false;
  // The result goes out once: a report every frame would fill the send
  // queue.
  bool Reported = false;
  TPictureCountdown Countdown;
  double PlayStart = 0, EndAt = 0;
  int32_t PointerX = 0, PointerY = 0, ClickX = 0, ClickY = 0;
  bool ClickFlashing = false;
  std::unique_ptr<TMLight> ClickFlash;

  int32_t Yard = -1, Hall = -1, Frame = -1, HpBar = -1, HpFrame = -1, Sight = -1;
  int32_t TimeLabel = -1, Digits = -1, Broken = -1, Heart = -1;
  std::array<int32_t, kStages + 1> StagePics{};  // 1..13

  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  void Quit(uint8_t) override { Lose(); }

  void Start();
  void WalkStep();
  void Launch(int32_t I);
  void MissileStep();
  void ShakeOnce();
  // The finish routines; Lose before the end is the quit routine.
  void Win() { Finish(1); }
  void Lose() { Finish(0); }
  void Finish(uint8_t Result);
};

// The game while type 26 has one; null otherwise.
TSport_KBoom* RunningKBoom();
void RegisterSportGame_kBoom();
