#pragma once
#include <cstdint>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/score_round.h"

// Mini-game type 36: the claw machine against the clock. Nothing is paid:
// every doll dropped into the chute scores its kind's points, and 20 points
// in 30 seconds win.
class TSportCatchDoll2 : public TBaseSport {
 public:
  static constexpr int32_t kWinScore = 20;
  static constexpr int32_t kSeconds = 30;

  TSportCatchDoll2();
  ~TSportCatchDoll2() override;

  int32_t Background = -1;
  int32_t Mask = -1;
  int32_t CatchButtonPic = -1;
  int32_t Score = 0;
  TScoreRound Round{kSeconds, 3};
  uint8_t Result = 0;

  void Prepare() override;
  void PageStart() override;
  void Quit(uint8_t Result) override;
  void Update() override;
  void Draw() override;
  void DrawOverlay() override;
  void Finish(uint8_t R);

  void CheckGrab();
  void UpdateDolls();
  void ScoreDoll();
  int32_t HeldDollKind() const;
  const char* Verdict() const { return Outcome() ? "You Win" : "You Lose"; }
  uint8_t Outcome() const { return Score >= kWinScore ? 1 : 0; }
};

// The machine while type 36 has one; null otherwise.
TSportCatchDoll2* RunningCatchDoll2();
void RegisterSportGame_catchDoll2();
