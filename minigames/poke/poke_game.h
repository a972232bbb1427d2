#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "minigames/frame/base_sport.h"

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Mini-game type 16: eight face-down cards and two paid tries of two picks.
// The server reveals each pick and decides the prizes; the client deals and
// flips the cards, judges each pair for its own display, deals again after a
// hit and tells the server when the game is over.
class TPoke : public TBaseSport {
 public:
  static constexpr int32_t kCards = 8;
  static constexpr uint16_t kTokenA = 34475;
  static constexpr uint16_t kTokenB = 34476;

  TPoke();
  ~TPoke() override;

  int32_t CardBack = -1;
  int32_t Background = -1;
  std::array<int32_t, 13> CardPictures{};
  int32_t HitPicture = -1, MissPicture = -1, IntroPicture = -1, NowPointPicture = -1;
  double StageTime = 0;  // tick count
  bool Playing = false;  // "Started": a paid game runs
  uint8_t PayKind = 0;   // 1 points, 2 tokens
  bool ConsolationWanted = false;
  bool Busy = false;
  bool IntroDone = false;
  int32_t FrameCount = 0;
  bool Dealing = false;
  uint8_t FlipWidth = 0;
  uint8_t ChosenCard = 0;
  bool RevealPending = false;
  std::array<uint8_t, 4> StageValues{};
  bool Correct = false;
  bool SoundPending = false;

  // Card i (1..8) on the screen, 160 x 230.
  static int32_t CardX(int32_t I) { return (I % 5 + I / 5 - 1) * 176 + 56; }
  static int32_t CardY(int32_t I) { return (I / 5) * 246 + 35; }
  static int32_t Price();
  static int32_t Tokens();
  static bool HasTwoFreeCells();
  static std::string PointsQuestion(int32_t Points);
  static std::string TokenQuestion(int32_t Tokens);

  void Prepare() override;
  void PageStart() override;
  void PageLeave() override { Quit(0); }
  void Quit(uint8_t) override;
  void Update() override;
  void Draw() override;
  bool DrawCoversScreen() const override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;

  void AskPayment();
  void PayChoice(int32_t Choice);
  void PayPoints();
  void PayTokens();
  void Judge(uint8_t Stage);
  void DealStep();
  void QuitWithConsolation();
  void RevCardStage(std::string_view Body);
  void RevPlayResult(uint8_t Code);
  void RevPrize(uint8_t Code, uint32_t ItemId);

 private:
  void BeginGame();
  void FlipStep();
  void PairTiming();
  void DrawCard(int32_t I, int32_t Pic);
};

// Card backs drawn, 0..8; 8 when idle.
extern uint8_t DealtCount;

// The game while type 16 has one; null otherwise.
TPoke* RunningPoke();

// 57/9 both ways and 71/16 through the prize table.
void RegisterPokeMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterSportGame_poke();
