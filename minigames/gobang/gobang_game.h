#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/frame/base_sport.h"

class THuman;
namespace net {
class Dispatcher;
}

// Mini-game type 18: five in a row for a stake at one of the hall's 16
// tables. The server runs the hall and every game; the client shows the hall
// or its own table's board, sends the player's seat, stake, readiness and
// moves (57/11) and follows the server's word.
class TGobang : public TBaseSport {
 public:
  static constexpr int32_t kTables = 16;
  static constexpr int32_t kSide = 15;  // cells a row and a column
  static constexpr int32_t kIds = 1500;
  static constexpr int32_t kCellsLeft = 134, kCellsTop = 121, kCell = 24;
  static constexpr int32_t kTurnSeconds = 20;

  struct TTable {
    int32_t Place1 = 0, Place2 = 0;  // player ids
    uint8_t Running = 0;
    uint8_t Waiting = 0;  // 1 while the player waits for the opponent
    uint8_t Colour = 0;   // the place the player holds: 1 black, 2 white, 0 none
    int32_t Stake = 0;    // stake code 0..4
  };
  struct TStone {
    int32_t Column = 0, Row = 0;
  };

  TGobang();
  ~TGobang() override;

  // Pictures.
  int32_t HallPic = -1, TablePic = -1;
  int32_t WhiteStone = -1, BlackStone = -1, WhiteIcon = -1, BlackIcon = -1;
  int32_t RunningMark = -1, TurnMark = -1, HoverMark = -1, HallTitle = -1, MoveMarker = -1;
  int32_t TimerSegment = -1, TimerBar = -1, MoneyBag = -1;

  double TurnStart = 0;  // date-time; 0 no turn timer
  double EndTick = 0;    // ms
  double MoveTick = 0;   // ms
  int32_t BeepCounter = 0;
  // [column][row], 1..15 used: 0 empty, 1 black, 2 white, 3 and 4 a winning
  // stone hidden while blinking.
  std::array<std::array<uint8_t, kSide + 1>, kSide + 1> Board{};
  uint8_t CellChoice = 0;
  uint8_t TableView = 0;
  std::array<uint32_t, kIds + 1> Ids{};  // 1..1500
  std::array<std::unique_ptr<THuman>, kTables + 1> Place1Figures, Place2Figures;
  std::array<TTable, kTables + 1> Tables{};
  uint8_t Ended = 0;
  uint8_t SoundPending = 0;
  std::string ResultText;
  std::array<TStone, 6> WinningStones{};  // 1..5
  uint8_t Left = 0;
  int32_t LastMoveX = 0, LastMoveY = 0;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  // Start on the rules page shows the hall; Leave there and the exit panel
  // leave it.
  void PageStart() override;
  void PageLeave() override;
  void ExitLeave() override { PageLeave(); }
  void Quit(uint8_t) override { PageLeave(); }

  // 57/11, payload from the minor on.
  void RevGobang(std::string_view Payload);
  void DrawHall();
  void DrawTable();
  void BlinkWinningStones(int32_t Show);
  void DrawLastMoveMarker(int32_t X, int32_t Y, double Ms);
  void DrawTurnTimer();
  void ConfirmStart();
  void Reset();
  // The id's slot in the hall's id table, else the first empty one; 0 when
  // all are taken.
  int32_t PlayerSlotOf(uint32_t Id) const;
  bool InHall(uint32_t Id) const;
  THuman* Figure(int32_t Table, int32_t Place) const;
  TTable* MyTable();

  static int32_t StakeGold(int32_t Code);
  static const char* StakeText(int32_t Code);

 private:
  void RevSit(uint8_t Table, uint8_t Place, uint32_t Id);
  void RevLeave(uint8_t Table, uint8_t Place);
  void RevStart(uint8_t Table);
  void RevMove(uint8_t Colour, uint8_t Cell);
  void RevGameOver(uint8_t Colour, const std::array<uint8_t, 5>& Cells);
  void DrawEnd();
};

// 57/11 with the table, stake codes and cell choice of the running game.
void SendGobang(uint8_t Sub);

// The game while type 18 has one; null otherwise.
TGobang* RunningGobang();

void RegisterSportGame_gobang();
void RegisterGobangMessages(net::Dispatcher& Handlers);
