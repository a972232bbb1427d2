#pragma once
#include <array>
#include <cstdint>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/timed_countdown.h"
#include "platform/rect.h"

// Mini-game type 25: pipe pieces from a queue of five are laid on an 8 x 8
// board so that water entering the top right cell from above leaves the
// bottom left cell to the left, within 30 seconds. A laid piece stays; the
// game is lost when no way is left.
class TSportWaterMan : public TBaseSport {
 public:
  enum : uint8_t { kCountdown = 0, kPlaying = 1, kLost = 2, kWon = 3 };
  enum : uint8_t { kUp = 8, kRight = 4, kDown = 2, kLeft = 1 };
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kKinds = 11;
  static constexpr int32_t kSeconds = 30;

  struct TCell {
    int32_t Kind = 0;  // 0 empty, 1..11 a piece
    int32_t Picture = -1;
    bool Wet = false;
  };
  struct TTestCell {
    int32_t Kind = 0;
    bool Visited = false;
  };
  struct TQueued {
    int32_t Kind = 0;
    int32_t Picture = -1;
  };

  TSportWaterMan();
  ~TSportWaterMan() override;

  TRect BoardRect{};
  std::array<std::array<TCell, kRows>, kRows> Board{};
  std::array<std::array<TTestCell, kRows>, kRows> Test{};
  std::array<TQueued, 5> Queue{};  // slot 4 is laid next
  std::array<int32_t, kKinds + 1> DryPictures{}, WetPictures{};
  int32_t Backdrop = -1, Ground = -1, Chooser = -1;
  uint8_t State = kCountdown;
  int32_t TimeLeft = kSeconds;
  double PlayStart = 0, EndStamp = 0;
  TTimedCountdown Countdown;
  int32_t MouseX = -1, MouseY = -1;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  void Quit(uint8_t) override;

  // The openings of a piece kind (up 8, right 4, down 2, left 1); 0 for none.
  static uint8_t Mask(int32_t Kind);
  // The neighbour's openings face the side the water leaves through.
  static bool Connects(uint8_t Side, uint8_t NeighbourMask);
  TRect CellRect(int32_t Row, int32_t Col) const;
  TRect QueueRect(int32_t Slot) const;
  void Flow(uint8_t Entering, int32_t Row, int32_t Col);
  bool PathPossible(uint8_t Entering, int32_t Row, int32_t Col);
};

// The game while type 25 has one; null otherwise.
TSportWaterMan* RunningWaterMan();
void RegisterSportGame_waterMan();
