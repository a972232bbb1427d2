#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/human.h"
#include "minigames/frame/base_sport.h"

namespace hunting {

// An animal of the hunting ground: a figure with its hit points, its dying
// and its charges at the hunter.
class THunter_role : public THuman {
 public:
  explicit THunter_role(int32_t TargetId) : THuman(TargetId) {}

  uint8_t Dead = 0;
  int32_t DeadCountdown = 0;
  int32_t MaxHp = 0;
  int32_t Hp = 0;
  int32_t ApproachCountdown = 10;  // wander targets left before the next charge
  uint8_t Attacking = 0;
  int32_t AttackTicks = 5;
  // The walk: arrived at the target, where the leg began and when the last
  // step was taken (tick count).
  uint8_t Arrived = 0;
  int32_t PathStartX = 0, PathStartY = 0;
  double MoveTick = 0;
  // 20 while charging, 10 after; the figure drawing keeps its own pace.
  int32_t AnimationSpeed = 10;
};

// The kind's speed (px per ms), hit points and kill counter (1..6); 0 for a
// kind that is not an animal of the game.
struct TAnimalKind {
  uint32_t Npc;
  double Speed;
  int32_t Hp;
  int32_t Counter;
};
const TAnimalKind* AnimalKind(uint32_t Npc);

}  // namespace hunting

// Mini-game type 4: animals wander the lower part of the hunting ground and
// now and then charge; the sight follows the mouse and a shot takes 50 HP
// from every animal under the pointer. An animal that reaches the hunter
// shakes the screen and takes a life. Lasting out the time wins (1), losing
// the three lives or killing all fifty animals first does not (0).
class TSport_Hunter : public TBaseSport {
 public:
  static constexpr int32_t kAnimals = 50;

  TSport_Hunter();
  ~TSport_Hunter() override;

  std::array<std::unique_ptr<hunting::THunter_role>, kAnimals + 1> Animals{};  // 1..50
  int32_t Made = 0;
  int32_t Frames = 0;
  int32_t Kills = 0;
  std::array<int32_t, 7> KindKills{};  // 1..6
  int32_t Lives = 3;
  int32_t TimeLeft = 30;  // in units of 50 updates
  int32_t EndCountdown = 100;
  uint8_t Over = 0;
  uint8_t Shake = 0;
  int32_t ShakeX = 0, ShakeY = 0;
  uint8_t ShakeStep = 0;
  int32_t SightX = 0, SightY = 0, ShotX = 0, ShotY = 0;
  uint8_t Shot = 0;
  int32_t ShotFrames = 0;
  // The result goes out at the end and then at most every 3000 ms.
  uint8_t Reported = 0;
  double ReportClock = 0;
  int32_t Background = -1, Ground = -1, Front = -1, Heart = -1, Sight = -1, ShotPic = -1;
  int32_t AttackPic = -1, ScorePic = -1, TimePic = -1, LifePic = -1;

  int32_t Score() const;
  void MakeAnimal();

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  void StartPlay() override;
  void Quit(uint8_t Result) override;

  // One walk step of an animal towards its target.
  void MoveAnimal(hunting::THunter_role& A);

 private:
  void LoadPictures();
  void StepShake();
  void UpdateAnimals();
  void DrawScene();
  void DrawAnimals();
  void DrawSightAndShot();
};

void RegisterSportGame_hunting();
