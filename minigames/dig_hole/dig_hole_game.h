#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "minigames/frame/base_sport.h"

// Mini-game type 20: a paid dig on a board of 42 holes. The request names no
// hole: the server decides each dig, and the client marks the chosen hole,
// lets the prize rise out of it and tells what was found. A full board, or
// the new-board button, slides the board away and back empty.
class TDigHole : public TBaseSport {
 public:
  static constexpr int32_t kRows = 6;
  static constexpr int32_t kColumns = 7;
  static constexpr int32_t kHoles = kRows * kColumns;
  static constexpr uint16_t kTokenA = 34475;
  static constexpr uint16_t kTokenB = 34476;

  TDigHole();
  ~TDigHole() override;

  std::array<uint8_t, kHoles> Dug{};
  std::array<uint8_t, kHoles> Requested{};
  int32_t Background = -1;
  int32_t HolePicture = -1, FingerPicture = -1, PrizePicture = -1, NewBoardPicture = -1;
  int32_t NeedPicture = -1, NowPointPicture = -1;
  bool Playing = false;
  bool Digging = false;
  bool PrizeShown = false;
  uint8_t DigStep = 0;
  bool Sliding = false;
  int16_t BoardX = 0;
  uint8_t PayKind = 0;  // 1 points, 2 tokens
  uint32_t PrizeItemId = 0;
  uint8_t PrizeCount = 0;
  std::string PrizeName, PrizeCountText;
  uint8_t SelColumn = 0, SelRow = 0;
  bool HoverOn = false, Pressed = false;
  bool RenewBoard = false;
  int32_t MouseX = 0, MouseY = 0;
  int32_t CoinBackPicture = -1, CoinAskPicture = -1, CoinUsePicture = -1, DiscountPicture = -1;
  bool DigSoundPlayed = false;

  // Index into Dug of a hole, rows and columns from 1.
  static int32_t HoleIndex(int32_t Row, int32_t Column) {
    return (Row - 1) * kColumns + Column - 1;
  }
  // The hole strictly inside whose square (X, Y) lies; false when none.
  bool HoleAt(int32_t X, int32_t Y, uint8_t& Row, uint8_t& Column) const;
  bool InBoard(int32_t X, int32_t Y) const;
  static int32_t Price();
  int32_t DugCount() const;

  void ArmDig();
  void RevDigResult(uint8_t Code);
  void RevPrize(uint32_t ItemId, uint8_t Count);
  void RenewBoardStep();
  void Quit(uint8_t) override;
  void PageStart() override;
  void PageLeave() override;
  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;

 private:
  void MarkSelectedDug();
  void DigTick();
};

// The game while type 20 has one; null otherwise.
TDigHole* RunningDigHole();

// 71/20 through the prize table.
void RegisterDigHoleMessages();
void RegisterSportGame_digHole();
