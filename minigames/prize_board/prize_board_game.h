#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/pic.h"

class TPrizeBoardForm;

// Mini-game types 11, 12 and 14: one reel machine on three boards. A play
// is paid first and spun with Start; the three reels run up, stop one after
// another on the server's positions, show the win displays and then the
// prize. The boards differ only in their prizes, window, price and whether
// tokens pay (the table of PrizeBoardRule).
class TSportPrizeBoard : public TBaseSport {
 public:
  static constexpr int32_t kSlots = 11;  // 0 (no win) and 1..10
  static constexpr uint16_t kTokenItemA = 34475;

  explicit TSportPrizeBoard(uint8_t ABoard = 1);
  ~TSportPrizeBoard() override;

  uint8_t Board = 1;  // 1..3
  int32_t Background = -1;
  std::array<int32_t, kSlots> PrizePic{};
  std::array<std::string, kSlots> PrizeName;
  TPic Reel1, Reel2, Reel3, WinPic, WinTopPic, WinBottomPic;
  int32_t Target1 = 0, Target2 = 0, Target3 = 0;
  uint8_t Playing = 0;
  uint8_t Finished = 0;
  uint8_t Requested = 0;
  uint8_t PrizePending = 0;
  uint8_t Spinning = 0;
  uint8_t WinA = 0, WinB = 0;
  uint8_t SpinSoundOn = 1;
  uint8_t BlinkPhase = 0;
  std::string PrizeText;
  int32_t SpinUp = 0, Stage = 0, BlinkTick = 0, StepCount = 0;
  double SoundTick = 1000;
  uint8_t PayKind = 1;  // boards 2 and 3: 1 points, 2 tokens

  uint8_t Type() const;
  int32_t Cost() const;
  uint16_t PrizeId(int32_t Slot) const { return BoardPrizeId(Board, Slot); }
  // The item of a board's prize slot 0..10; 0 outside.
  static uint16_t BoardPrizeId(uint8_t Board, int32_t Slot);
  TPrizeBoardForm* Window() const;

  // The frame's call after creating.
  void Prepare() override { Reset(); }
  void Reset();
  void ResetReels();
  void LoadPrizes();
  void PageStart() override;
  void Quit(uint8_t) override { Leave(); }
  void Update() override { ShowWindow(); }
  void Draw() override;
  void DrawOverlay() override { DrawPrizeNames(); }

  void ShowWindow();
  void DrawPrizeNames();
  void DrawReels();
  void DrawWinB();
  void StartClick();
  void CloseClick();
  void AskPayment();
  void PayChoice(int32_t Choice);
  void Play();
  void PlayWithToken();
  void PlayAgain();
  // 71/11, 71/12, 71/14 status 3 and 4 (payload from the minor on); status
  // 2 refuses; status 5 is told by the family and frees the spin request.
  void ShowPrize(std::string_view Payload, bool Bonus);
  void RevPlayFailed();
  void RevNoSpace();
  void Leave();

  // The reel frame of a stop position 0..8; -1 for any other.
  static int32_t ReelFrame(int32_t Position, int32_t Reel);
  static constexpr std::array<std::array<int32_t, 2>, kSlots> kPrizePositions{{{0, 0},
                                                                               {287, 361},
                                                                               {287, 400},
                                                                               {287, 439},
                                                                               {287, 478},
                                                                               {287, 518},
                                                                               {610, 361},
                                                                               {610, 400},
                                                                               {610, 438},
                                                                               {610, 478},
                                                                               {610, 518}}};

 private:
  void StartPaidPlay(uint8_t Kind);
  void DrawTargets();
  void Announce();
};

class TSportPrizeBoardSec : public TSportPrizeBoard {
 public:
  TSportPrizeBoardSec() : TSportPrizeBoard(2) {}
};

class TSportPrizeBoardThird : public TSportPrizeBoard {
 public:
  TSportPrizeBoardThird() : TSportPrizeBoard(3) {}
};

// The board of the running type 11, 12 or 14; null otherwise.
TSportPrizeBoard* RunningPrizeBoard();

// 71/11, 71/12 and 71/14 through the prize table.
void RegisterPrizeBoardMessages();
void RegisterSportGame_prizeBoard();
