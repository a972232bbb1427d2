#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "minigames/frame/duel_hall.h"
#include "platform/rect.h"

namespace net {
class Dispatcher;
}

// Mini-game type 44, the jewel duel: the water duel's hall of 16 two-seat
// tables on 106/10, then 60 seconds of swapping neighbouring jewels on a
// 7 x 7 board. The server decides what a swap removes, what falls in and
// who wins; the game animates the swap, the removal and the falls.
class TTouchMain : public TDuelHallGame {
 public:
  static constexpr int32_t kRows = 7;  // rows and columns 1..7
  static constexpr int32_t kKinds = 6;
  static constexpr int32_t kPlaySeconds = 60;
  static constexpr int32_t kSwapMs = 200, kSwapStepMs = 40, kRemovalMs = 300, kFallStepMs = 200;
  static constexpr int32_t kBlinkMs = 500;

  enum TStage : uint8_t { kIdle = 0, kSwap = 1, kRemoval = 2, kFall = 3 };

  struct TCell {
    int32_t Removed = -1;  // the kind it had when marked for removal
    int32_t Kind = -1;     // 1..6 a jewel, -1 empty
    int32_t Mark = -1;     // the kind while selected
  };
  using TGrid = std::array<std::array<TCell, kRows + 1>, kRows + 1>;  // [row][column]
  using TRefill = std::array<std::array<int32_t, kRows + 1>, kRows + 1>;

  TTouchMain();
  ~TTouchMain() override;

  // --- Match --------------------------------------------------------------
  TGrid Board{};
  TRefill Refill{};  // 0 none; its row 7 feeds the board's row 1
  int32_t FirstRow = 0, FirstCol = 0, SecondRow = 0, SecondCol = 0;
  // 0 nothing selected, 1 first cell selected, 2 swap sent, 3 time-out sent.
  uint8_t ClickCount = 0;
  std::string SwapText;                // the four u32 of the last swap request
  std::array<uint8_t, 4> StageByte{};  // [1..3]: 0 not pending
  uint8_t CurrentStage = kIdle;
  uint8_t SwapStep = 1;
  uint8_t BlinkFlag = 0;
  double BlinkTime = 0;
  double StageTime = 0, StepTime = 0;
  uint8_t StageSound = 1;  // the stage's sound is still to play
  uint8_t Combo = 0;
  uint8_t CriticalToggle = 0;
  int32_t TimeLeft = kPlaySeconds;
  int32_t CounterA = 0, CounterB = 0;
  uint8_t ResultByte = 0;  // 1 won, 2 lost, 3 draw
  int32_t MouseX = 0, MouseY = 0;
  int32_t Backdrop = -1, BoardPicture = -1, CancelPicture = -1, Chooser = -1;
  std::array<int32_t, 2> Critical{-1, -1};
  std::array<std::array<int32_t, 2>, kKinds + 1> Jewels{};  // [kind][look]

  // --- Frame operations ---------------------------------------------------
  void Update() override;
  // The frame gives this game the button's release: it selects and swaps.
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;

  TDuelHallForm* HallForm() const override;
  // 106/10, the whole payload from the minor on.
  void RevGame(std::string_view Payload);

  // --- Match operations -----------------------------------------------------
  void DrawMatch() override;
  bool CellAt(int32_t X, int32_t Y, int32_t& Row, int32_t& Col) const;
  TRect CellRect(int32_t Row, int32_t Col) const;
  void ResetMatch() override;
  // One step of the falls: what drops by a row, the refill fed in at the
  // top; the board settled sends 106/10/7 while playing.
  void FallStep();
  void RevBoard(std::string_view Payload);

 protected:
  bool StartsOwnMatch(int32_t Table) const override;

 private:
  void RevMatch(uint8_t Sub, std::string_view Payload);
  void LoadMatchPictures();
  void DrawJewel(int32_t Kind, int32_t Look, int32_t X, int32_t Y) const;
  void DrawCellsPlain() const;
  void DrawIdle();
  void DrawSwap();
  void DrawRemoval();
  void DrawFall();
  void ShowResult();
};

// The duel while type 44 runs; null otherwise.
TTouchMain* RunningTouch();

// 106/10 replies; the requests are the frame's stake requests.
void RegisterTouchMessages(net::Dispatcher& Handlers);
void RegisterSportGame_touch();
