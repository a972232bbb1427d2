#pragma once
#include <cstdint>

#include "minigames/frame/base_sport.h"

// Mini-game type 21: sheep of three colours wander over a meadow; the
// player drags each into the pen of its colour. A level has 4 x level sheep
// and 30 seconds; from level 4 the pens slide. Penning the 20 sheep of level
// 5 wins (1), the time running out loses (0).
class TSport_Clutchsheep : public TBaseSport {
 public:
  enum : int32_t { kFinished = 0, kLevelDone = 1, kCountdown = 2, kPlaying = 3 };

  TSport_Clutchsheep();
  ~TSport_Clutchsheep() override;

  int32_t WalkCounter = 0;
  int32_t Penned = 0;
  int32_t Level = 1;
  int32_t StripOffset = 0, StripDirection = 1;
  int32_t Background1 = -1, Background2 = -1, Background3 = -1, Background4 = -1;
  int32_t SheepPics[3] = {-1, -1, -1};
  int32_t Black = -1, TimeLogo = -1, DoneMark = -1, TimeLabel = -1, Div = -1;
  int32_t Goal = 4;
  int32_t Countdown = 4;
  int32_t State = kCountdown;
  int32_t Time = 30;
  double ClockStamp = 0, LevelDoneStamp = 0, WalkStamp = 0, EndStamp = 0;
  bool Won = false, LevelComplete = false;
  // The result goes out once, 3000 ms after the verdict; a later Leave
  // sends nothing.
  bool Reported = false;

  void PageStart() override;
  void Update() override;
  void Draw() override;
  void Quit(uint8_t) override;
  void Finish(uint8_t Result);
  void NextLevel();
  // The level's sheep visible, wandering and grabbable at random places.
  void Scatter(bool AtCreation);

 private:
  void DrawSlidingPens();
};

// The game while type 21 has one; null otherwise.
TSport_Clutchsheep* RunningClutchsheep();
void RegisterSportGame_clutchSheep();
