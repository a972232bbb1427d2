#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "minigames/frame/base_sport.h"

// Mini-game types 6 and 37: a prize machine paid per turn with points or
// tokens. The player pulls the handle, the server picks one of twelve prizes
// (71/6, 71/37) and the client animates the handle and the egg and
// announces the prize.
class TTrunEggGame : public TBaseSport {
 public:
  static constexpr int32_t kPrizes = 12;
  static constexpr int32_t kHandleFrames = 8;
  static constexpr int32_t kEggFrames = 14;

  explicit TTrunEggGame(uint8_t Type);

  // The prize item of a type at index 1..12; 0 outside.
  static uint16_t PrizeItem(uint8_t Type, int32_t Index);
  // Screen place of prize slot 1..12.
  static int32_t SlotX(int32_t Slot) { return Slot <= 6 ? 440 : 160; }
  static int32_t SlotY(int32_t Slot) { return 288 - 45 * ((Slot - 1) % 6); }

  bool MusicStarted = false;
  int32_t Background = -1;
  int32_t HandlePicture = -1;
  int32_t EggPicture = -1;
  int32_t SlotFrame = -1;
  int32_t HandleFrame = 3;
  int32_t EggFrame = 0;
  int32_t PrizeRecord = 0;
  int32_t PrizeCount = 0;
  uint16_t PrizeId = 0;
  bool PrizePending = false;
  bool Turning = false;
  bool Rolling = false;
  bool Announced = false;
  bool AskPayment = true;
  bool PayConfirmed = false;
  double HandleTime = 0;
  double EggTime = 0;
  bool EggSoundPlayed = false;
  uint8_t PayKind = 1;  // 1 points, 2 tokens
  bool RequestSent = false;
  double RequestTime = 0;
  bool AwaitingAck = false;
  uint8_t GameType = 6;
  int32_t BadgePicture = -1, BadgePicture2 = -1;
  int32_t CoinBackPicture = -1, CoinAskPicture = -1, CoinUsePicture = -1;

  void Play();
  // Code 1 with the prize index, code 2 a refusal.
  void RevPlayResult(uint8_t Code, uint8_t Index);
  void Update() override;
  void Draw() override;
  void DrawOverlay() override;
  void Quit(uint8_t Result) override;
  void PageStart() override { Started = 1; }
  void ExitLeave() override {
    Started = 0;
    Quit(0);
  }
  // The text told for the last prize.
  std::string AnnouncementText() const;

 private:
  void Animate();
  void Announce();
};

// 71/6 and 71/37 through the prize table.
void RegisterTrunEggMessages();
void RegisterSportGame_trunEgg();
