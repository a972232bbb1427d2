#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "minigames/frame/base_sport.h"

// Mini-game type 7: the claw machine, paid per play with points or tokens.
// The player steers the claw with the machine's window and grabs; the play
// request (71/7) reports the doll won, the reply names the prize.
class TSportCatchDoll : public TBaseSport {
 public:
  static constexpr int32_t kCost = 20;
  static constexpr uint16_t kTokenItemA = 34475;
  static constexpr uint16_t kTokenItemB = 34476;
  static constexpr int32_t kMessageMs = 2500;

  TSportCatchDoll();
  ~TSportCatchDoll() override;

  int32_t Background = -1;
  int32_t Mask = -1;
  int32_t CatchButtonPic = -1;
  std::string PrizeText;
  uint8_t RequestSent = 0;
  uint8_t Playing = 0;
  uint8_t PayKind = 0;  // 1 points, 2 tokens; 0 before the first play

  // The frame's call after creating: Start.
  void Prepare() override;
  void PageStart() override;
  void Quit(uint8_t Result) override { Leave(Result); }
  void Update() override;
  void Draw() override;
  void DrawOverlay() override { DrawNameLabel(); }

  void AskPayment();
  void PayChoice(int32_t Choice);
  void PlayWithPoints();
  void PlayWithToken();
  void CheckGrab();
  void UpdateDolls();
  void HeldPose();
  int32_t HeldDollKind() const;
  void RevPrize(uint32_t ItemId);
  // Status 2: the server refused the play.
  void RevRefused();
  void CheckRefill();
  void PlayAgain();
  void CloseClick();
  void LeaveWithResult();
  void Leave(uint8_t Result = 0);
  void LeaveNow() { Leave(0); }
  void DrawNameLabel();

  static std::string PointsQuestion(int32_t Points);
  static std::string TokenQuestion(int32_t Tokens);

 private:
  void StartPaidPlay(uint8_t Kind);
  void EndPlay();
};

// The machine while type 7 has one; null otherwise.
TSportCatchDoll* RunningCatchDoll();

// 71/7 through the prize table.
void RegisterCatchDollMessages();
void RegisterSportGame_catchDoll();
