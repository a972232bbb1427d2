#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/frame/duel_hall.h"
#include "platform/rect.h"

namespace net {
class Dispatcher;
}

// Mini-game type 41, the water duel: a hall of 16 two-seat tables where two
// players agree on a stake, then a race on 8 x 8 pipe boards. The server
// decides seats, starts, placements, the flow and the winner; the game shows
// what it is told and sends the player's choices (106/11).
class TWaterMain : public TDuelHallGame {
 public:
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kKinds = 11;
  static constexpr int32_t kPlaySeconds = 60;
  // The time-out (106/11/7) repeats at most this often while it holds.
  static constexpr int32_t kTimeOutRepeatMs = 1000;

  struct TCell {
    int32_t Kind = 0;  // 0 empty, 1..11 a piece
    int32_t Picture = -1;
    int32_t Wet = 0;  // not 0: water runs through
  };
  struct TQueued {
    int32_t Kind = 0;
    int32_t Picture = -1;
  };

  TWaterMain();
  ~TWaterMain() override;

  // --- Match --------------------------------------------------------------
  std::array<std::array<TCell, kRows>, kRows> Board{};
  std::array<TQueued, 5> Queue{};
  int32_t Inlet = 0;   // cell 0..63
  int32_t Outlet = 0;  // column 0..7
  int32_t CounterA = 0, CounterB = 0;
  int32_t TimeLeft = kPlaySeconds;
  uint8_t EndFlag = 0, Waiting = 0;
  uint8_t ResultByte = 0;  // 1 won, 2 lost, 3 draw
  int32_t MouseX = 0, MouseY = 0;
  int32_t ChosenRow = 0, ChosenCol = 0;
  // When the last time-out went out (0: not yet in this match).
  double TimeOutSent = 0;
  bool TimeOutSentOnce = false;
  int32_t Backdrop = -1, BoardPicture = -1, ClockPicture = -1, Ground = -1, Chooser = -1,
          InletPicture = -1, OutletPicture = -1;
  std::array<int32_t, kKinds + 1> DryPictures{}, WetPictures{};

  // --- Frame operations ---------------------------------------------------
  void Update() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;

  TDuelHallForm* HallForm() const override;
  // 106/11, the whole payload from the minor on.
  void RevGame(std::string_view Payload);

  // --- Match operations -----------------------------------------------------
  void DrawMatch() override;
  // The first cell (row by row) whose rectangle holds the point.
  bool CellAt(int32_t X, int32_t Y, int32_t& Row, int32_t& Col) const;
  TRect CellRect(int32_t Row, int32_t Col) const;
  TRect QueueSlot(int32_t K) const;
  void ResetMatch() override;
  void RevMatch(uint8_t Sub, std::string_view Payload);

 private:
  void RevSubCommand(std::string_view Payload);
  void LoadMatchPictures();
  void SendTimeOut();
  int32_t PieceKind(uint32_t Kind) const;
};

// The duel while type 41 runs; null otherwise.
TWaterMain* RunningWater();

// 106/11 replies; the requests are the frame's stake requests.
void RegisterWaterMessages(net::Dispatcher& Handlers);
void RegisterSportGame_water();
