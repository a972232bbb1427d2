#pragma once
#include <array>
#include <cstdint>

#include "minigames/frame/base_sport.h"

// One place on the memory board: the number dealt to it and whether the
// number shows. A cell takes clicks on 38 x 37 pixels from its corner.
struct TSport_UnitMemoryGame {
  uint8_t Number = 0;
  int32_t X = 0, Y = 0;
  uint8_t Revealed = 1;
};

// Mini-game type 15: each turn a few numbers show on the board for a second
// and are covered; the player clicks the covers in ascending order within
// ten seconds. A wrong cover or the time running out costs one of three
// lives; twelve turns win.
class TSport_MemoryGame : public TBaseSport {
 public:
  enum : uint8_t { kOver = 0, kJudging = 1, kCountdown = 2, kPlaying = 3 };
  static constexpr int32_t kTurnsToWin = 12;

  TSport_MemoryGame();
  ~TSport_MemoryGame() override;

  std::array<TSport_UnitMemoryGame, 10> Cells{};
  int32_t NumbersCount = 1;  // numbers dealt + 1
  int32_t NextExpected = 1;
  int32_t CellsPlaced = 1;  // cells placed + 1
  int32_t Level = 1;        // a turn deals Level + 2 numbers
  uint8_t Phase = kCountdown;
  int32_t Counter = 4;
  int32_t TurnTime = 10;
  int32_t Lives = 3;
  int32_t Turns = 0;
  bool Won = false;
  bool NumbersShown = true, TurnComplete = false, Miss = false, MissSound = false;
  bool RevealPending = true, MusicPending = true;
  // The result goes out once: a game that repeated it every frame would
  // fill the send queue.
  bool Reported = false;
  double ClockAt = 0, ShownAt = 0, TurnDoneAt = 0, MissAt = 0, EndAt = 0;
  int32_t Board = -1, Cover = -1, MissMark = -1, DoneMark = -1, ScoreLabel = -1, TimeLabel = -1,
          Heart = -1, Hint = -1;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  void Quit(uint8_t) override;
  void Finish(uint8_t Result);

  // Deals Level + 2 different numbers, smallest first, on places apart.
  void Deal();
  void NextTurn();
  // The first placed cell whose box holds the point, 0 none.
  int32_t CellAt(int32_t X, int32_t Y) const;
};

// The game while type 15 has one; null otherwise.
TSport_MemoryGame* RunningMemoryGame();
void RegisterSportGame_memory();
