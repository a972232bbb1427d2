#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "minigames/frame/base_sport.h"

// Mini-game types 8, 10 and 19: three slot machines of one design. Three
// reels of sixteen symbols spin and stop on the server's symbols (71/8,
// 71/10, 71/19); the prize (one of ten items, or the consolation item at
// index 0) is announced and highlighted. The machines differ in prices,
// pictures, texts and the third one's payment question.
class TSlotmachGame : public TBaseSport {
 public:
  static constexpr int32_t kPrizes = 10;
  static constexpr int32_t kSymbols = 16;
  static constexpr int32_t kSymbolW = 127, kSymbolH = 122;
  static constexpr int32_t kReelMs[3] = {1800, 3000, 4200};

  explicit TSlotmachGame(uint8_t Type = 8);

  // The prize item of a type at index 0..10; 0 outside.
  static uint16_t PrizeItem(uint8_t Type, int32_t Index);
  static int32_t PrizeX(int32_t I) { return I <= 5 ? 275 : 489; }
  static int32_t PrizeY(int32_t I) { return 112 + 55 * ((I - 1) % 5); }
  static int32_t ReelX(int32_t R) { return R == 0 ? 129 : R == 1 ? 306 : 485; }
  static constexpr int32_t kReelY = 410;

  uint8_t GameType = 8;
  uint8_t Machine = 1;  // 1, 2 or 3
  bool MusicStarted = false;
  int32_t Background = -1;
  int32_t ButtonPicture = -1;
  int32_t ReelPicture = -1;
  int32_t HighlightPicture = -1;
  int32_t HighlightFrame = 1;
  int32_t StarBackPicture = -1, StarAskPicture = -1, StarUsePicture = -1;
  int32_t CoinBackPicture = -1, CoinAskPicture = -1, CoinUsePicture = -1;
  std::array<int32_t, 3> ReelPos{1, 1, 1};
  std::array<int32_t, 3> ReelStop{1, 1, 1};
  std::array<int32_t, 3> ReelInterval{50, 50, 50};
  std::array<bool, 3> ReelStopped{};
  int32_t PrizeRecord = 0;
  int32_t PrizeIndex = 0;
  bool Highlighting = false;
  bool PrizePending = false;
  bool Spinning = false;
  bool SpinSoundPending = false;
  bool Announced = false;
  bool AskPayment = true;
  bool PayConfirmed = false;
  double SpinStart = 0, StepTime = 0, HighlightStart = 0, HighlightTime = 0;
  uint8_t PayKind = 1;  // 1 points, 2 tokens; machine 3 also 3, the second token
  int32_t TitlePicture = -1;
  double TitleStart = 0;
  int32_t BadgePicture = -1, BadgePicture2 = -1;
  uint8_t PrizeCount = 0;

  void Play();
  // Code 1 the result, code 2 a refusal.
  void RevPlayResult(uint8_t Code, uint8_t Index, uint8_t Stop1, uint8_t Stop2, uint8_t Stop3,
                     uint8_t Count);
  void Update() override;
  void Draw() override;
  void Quit(uint8_t Result) override;
  void ExitLeave() override {
    Started = 0;
    Quit(0);
  }
  void AnimateReels();
  void DrawTitle();
  // Machine 3: the question before each play and its choice.
  void AskPaymentQuestion();
  void PayChoice(int32_t Choice);
  // The text told for the last result.
  std::string AnnouncementText() const;
  // Machine 3's price check for the kind chosen: 10 points or tokens.
  bool CanPay() const;

 private:
  void Announce();
  void StartSpinRequest();
  void AskKind();
};

class TSlotmach2Game : public TSlotmachGame {
 public:
  TSlotmach2Game() : TSlotmachGame(10) {}
};

class TSlotmach3Game : public TSlotmachGame {
 public:
  TSlotmach3Game() : TSlotmachGame(19) {}
};

// The slot machine that runs (types 8, 10, 19); null when none.
TSlotmachGame* RunningSlotmach();

// 71/8, 71/10 and 71/19 through the prize table.
void RegisterSlotmachMessages();
void RegisterSportGame_slotmach();
