#pragma once
#include <array>
#include <cstdint>

#include "minigames/frame/base_sport.h"
#include "platform/rect.h"

namespace puzzle {

// Mini-game type 39: one of seven pictures cut into 5 x 4 tiles that lie
// shuffled in two trays at the screen's sides; each tile dragged onto its
// own cell of the faint board. All twenty within 60 s wins (1), else 0.
class TSportPuzzle : public TBaseSport {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 4;
  static constexpr int32_t kTiles = kColumns * kRows;
  enum : uint8_t { kOver = 0, kReady = 1, kPlaying = 3 };
  enum : uint8_t { kInTray = 0, kHeld = 1, kPlaced = 2 };

  struct TPiece {
    uint8_t Tile = 0;  // 1..20; 0 before the shuffle
    uint8_t State = kInTray;
  };

  TSportPuzzle();
  ~TSportPuzzle() override;

  uint8_t MusicOn = 0;
  uint8_t Result = 0;
  int32_t TimeLeft = 60;
  double TimeClock = 0;
  double EndClock = 0;
  uint8_t State = kReady;
  int32_t Picture = -1, GotIt = -1, Lost = -1, TimePic = -1;
  int32_t W = 0, H = 0, Wt = 0, Ht = 0;
  std::array<std::array<uint8_t, kRows>, kColumns> Board{};
  std::array<TPiece, kTiles> Tray{};
  int32_t Held = -1;
  int32_t MouseX = 0, MouseY = 0;

  // The picture's rectangle of tile 1..20 and the screen places.
  TRect TileRect(uint8_t Tile) const;
  TRect CellRect(int32_t Column, int32_t Row) const;
  TRect SlotRect(int32_t Slot) const;

  void StartPlay() override;
  // Start on the rules page: the clock runs at once, there is no countdown.
  void PageStart() override;
  void Finish(uint8_t AResult);
  void Quit(uint8_t AResult) override;
  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;

 private:
  void Shuffle();
  bool Solved() const;
  void End(uint8_t AResult, const char* Sound);
};

}  // namespace puzzle

void RegisterSportGame_puzzle();
