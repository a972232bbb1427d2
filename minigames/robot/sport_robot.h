#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/human.h"
#include "minigames/frame/base_sport.h"

class TMLight;

namespace robot {

// One robot of the shooting game.
class TRobot_role : public THuman {
 public:
  explicit TRobot_role(int32_t TargetId);
  ~TRobot_role() override;

  uint8_t KindIndex = 0;  // 0..7 in the kind table
  uint8_t Dying = 0;
  int32_t DeathTimer = 0;
  int32_t MaxHp = 0, Hp = 0;
  int32_t AttackCountdown = 10;
  uint8_t Attacking = 0;
  int32_t HitCountdown = 5;
  int32_t Facing = 0;  // the frame set of the last frame
  std::unique_ptr<TMLight> Gun;
  uint8_t Exploded = 0;
  int32_t WalkStartX = 0, WalkStartY = 0;
  uint8_t Arrived = 0;
  int32_t AnimationDelay = 8;
};

struct TRobotKind {
  uint32_t NpcId;
  double Speed;  // px per ms
  int32_t Hp;
};
inline constexpr std::array<TRobotKind, 8> kRobotKinds{{{17002, 0.1, 50},
                                                        {17003, 0.12, 50},
                                                        {17028, 0.16, 50},
                                                        {17029, 0.18, 50},
                                                        {17008, 0.14, 50},
                                                        {17009, 0.18, 50},
                                                        {17012, 0.28, 250},
                                                        {17013, 0.18, 250}}};

// Mini-game type 23: robots wander over a fixed scene and the player shoots
// them with a crosshair that follows the mouse; a robot that comes forward
// attacks and costs one of three lives. The time running out wins (1);
// the lives running out or 50 robots destroyed end it with 0.
class TSport_Robot : public TBaseSport {
 public:
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kStrongLimit = 3;

  explicit TSport_Robot(uint16_t AParam);
  ~TSport_Robot() override;

  uint16_t Param = 0;
  std::array<std::unique_ptr<TRobot_role>, kSlots + 1> Robots;  // 1..50
  int32_t RobotCount = 0;
  int32_t FrameCounter = 0;
  int32_t Destroyed = 0;
  std::array<int32_t, 8> DestroyedByKind{};
  uint8_t StrongCount = 0;
  int32_t Lives = 3;
  int32_t Time = 30;
  int32_t Score = 0;
  int32_t EndDelay = 50;
  uint8_t Over = 0;
  double LastReport = 0;  // tick of the last result sent; 0 none yet
  uint8_t ShakeOn = 0;
  uint8_t ShakeStep = 0;
  int32_t ShakeX = 0, ShakeY = 0;
  int32_t CrossX = 0, CrossY = 0;
  std::unique_ptr<TMLight> Shot;
  uint8_t ShotPlaying = 0;
  std::array<std::array<std::unique_ptr<TMLight>, 2>, kSlots + 1> Explosions;
  int32_t Background = -1, Overlay = -1, Crack = -1, Sight = -1, Heart = -1;
  int32_t ScorePic = -1, TimePic = -1, LifePic = -1, Digits = -1, HpBar = -1;

  bool AltLook() const { return Param == 10000; }
  void StartPlay() override;
  void PageStart() override;
  void Quit(uint8_t Result) override;
  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;

  // A new robot in the next slot; FirstRobot ignores the strong-robot limit.
  void Spawn(bool FirstRobot);
  // One frame's walk (Move) and facing of a robot that is not dying.
  void MoveRobot(TRobot_role& R, bool Move);

 private:
  bool GameOver() const { return Lives <= 0 || Destroyed >= kSlots || Time <= 0; }
  void RobotLogic();
  void Attack(TRobot_role& R);
  void DrawRobot(int32_t Slot);
  void DrawNumber(int32_t X, int32_t Value);
};

}  // namespace robot

void RegisterSportGame_robot();
