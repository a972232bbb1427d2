#pragma once
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/score_round.h"

class THuman;
namespace lucky {
class TobjManage;
}

// Mini-game type 13: a figure walks along the top and drops objects; the
// player's figure follows the mouse along the bottom and catches them. A
// good one scores, a bad one costs one of three lives; 30 points with a life
// left after 30 seconds win.
class TLuckey : public TBaseSport {
 public:
  static constexpr int32_t kWinScore = 30;
  static constexpr int32_t kSeconds = 30;

  explicit TLuckey(uint16_t Param);
  ~TLuckey() override;

  uint8_t Result = 0;
  TScoreRound Round{kSeconds, 4};
  int32_t BadPic = -1, GoodPic = -1;
  int32_t ScoreLabel = -1, TimeLabel = -1, LifeLabel = -1, Heart = -1;
  int32_t Background = -1, UpperStrip = -1, LowerStrip = -1;
  int32_t Score = 0;
  int32_t Lives = 3;
  std::unique_ptr<THuman> Dropper;
  std::unique_ptr<THuman> Player;
  TTobj PlayerSpot, DropperSpot;
  std::unique_ptr<lucky::TobjManage> Objects;
  int32_t Direction = 1;

  void Update() override;
  void Draw() override;
  void Quit(uint8_t Result) override;
  void PageStart() override;
  void Finish(uint8_t R);

  // The verdict drawn once play has ended.
  const char* Verdict() const;
  uint8_t Outcome() const { return Score >= kWinScore && Lives > 0 ? 1 : 0; }

  // The dropper's look by the start message's parameter.
  static void SetDropperLook(THuman& Figure, uint16_t Param);

 private:
  void FollowMouse(int32_t MouseX);
  void MoveDropper();
  void DropRoll();
};

// The x of the last dropped object (0 none yet); kept across games.
extern int32_t LastDropX;

// The game while type 13 has one; null otherwise.
TLuckey* RunningLuckey();
void RegisterSportGame_luckey();
