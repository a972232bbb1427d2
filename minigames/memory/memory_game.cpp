// The memory game: turns dealt and judged, the countdown, the covers and
// the clicks, the verdict and the result.
#include "minigames/memory/memory_game.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/memory/memory_game_form.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Plays turns that go from countdown to playing to judging, and then to the next countdown or the
// end. Update runs the countdown and the turn's clock, MouseDown checks the clicks, and they raise
// the flags TurnComplete and Miss. Draw acts on those flags: it times the marks, calls NextTurn
// and moves to the end, so the game doesn't get past a judged turn unless Draw keeps being called.
// Cells are used from index 1, and NumbersCount and CellsPlaced stand one past the last filled
// slot.
constexpr uint8_t kMemoryType = 15;

double MemoryNow() {
  return double(GetTickCount());
}

bool MemoryPassed(double Since, uint32_t Ms) {
  return TicksSince(Since) >= Ms;
}

void MemoryDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

void MemorySound(const char* File) {
  PlaySoundByName(File);
}

}  // namespace

TSport_MemoryGame* RunningMemoryGame() {
  return SportManage ? SportManage->Game<TSport_MemoryGame>(kMemoryType) : nullptr;
}

TSport_MemoryGame::TSport_MemoryGame() {
  if (GameExplain) {
    GameExplain->GameType = kMemoryType;
    GameExplain->SetExitButton();
  }
  ClockAt = MemoryNow();
  Deal();
  Board = SportPicture("Fy_BG1");
  Cover = SportPicture("little_circle");
  MissMark = SportPicture("Icon_X_1");
  DoneMark = SportPicture("Icon_O_1");
  ScoreLabel = SportPicture("MiniGame_Score_1");
  TimeLabel = SportPicture("MiniGame_Time_1");
  Heart = SportPictureOrFile("icon_heart");
  Hint = SportPicture("Icon_MemoryHint");
  Sleep(50);
  StopMusic();
}

TSport_MemoryGame::~TSport_MemoryGame() {
  if (GameExplain) GameExplain->Hide();
  if (MemoryGameForm) MemoryGameForm->Hide();
}

// Both loops go on from NumbersCount and CellsPlaced, so these must be 1 for a fresh deal. At
// Level 1 three slots are filled and both counters end at 4.
void TSport_MemoryGame::Deal() {
  const int32_t count = Level + 2;
  // A source that keeps repeating itself must not hang the frame: after
  // that many refused draws the smallest free number or the next place goes.
  constexpr int32_t kDraws = 1000;
  for (int32_t draws = 0; count >= NumbersCount; ++draws) {
    int32_t candidate = Random(9) + 1;
    if (draws >= kDraws)
      for (candidate = 1; candidate < 9; ++candidate) {
        bool taken = false;
        for (int32_t s = 1; s < NumbersCount; ++s)
          taken |= Cells[size_t(s)].Number == candidate;
        if (!taken) break;
      }
    bool used = false;
    // The slot about to be filled is checked too, so its number from the previous turn is refused
    // as well, until the draws run out.
    for (int32_t s = 1; s <= NumbersCount && !used; ++s)
      used = Cells[size_t(s)].Number == candidate;
    if (used && draws < kDraws) continue;
    Cells[size_t(NumbersCount)].Number = uint8_t(candidate);
    ++NumbersCount;
  }
  // Only the numbers are sorted: each slot keeps its previous place, which
  // the new place must keep away from.
  for (int32_t i = 1; i < count; ++i)
    for (int32_t j = i + 1; j <= count; ++j)
      if (Cells[size_t(j)].Number < Cells[size_t(i)].Number)
        std::swap(Cells[size_t(i)].Number, Cells[size_t(j)].Number);
  for (int32_t draws = 0; count >= CellsPlaced; ++draws) {
    const int32_t x = Random(362) + 201;
    const int32_t y = Random(263) + 101;
    bool near = false;
    for (int32_t s = 1; s <= CellsPlaced && !near; ++s) {
      const TSport_UnitMemoryGame& c = Cells[size_t(s)];
      near = std::abs(x - c.X) <= 37 && std::abs(y - c.Y) <= 36;
    }
    // Once the draws are used up, a place too near another is taken, so the loop ends.
    if (near && draws < kDraws) continue;
    Cells[size_t(CellsPlaced)].X = x;
    Cells[size_t(CellsPlaced)].Y = y;
    ++CellsPlaced;
  }
}

void TSport_MemoryGame::NextTurn() {
  NumbersCount = 1;
  NextExpected = 1;
  CellsPlaced = 1;
  NumbersShown = true;
  RevealPending = true;
  Phase = kCountdown;
  Counter = 4;
  ClockAt = MemoryNow();
  TurnTime = 10;
  Deal();
}

void TSport_MemoryGame::PageStart() {
  Started = 1;
  if (MemoryGameForm) MemoryGameForm->Show();
}

void TSport_MemoryGame::Update() {
  if (GameStartForm && GameStartForm->Visible) return;
  if (MemoryGameForm && !MemoryGameForm->Visible) MemoryGameForm->Show();
  // Counter falls from 4 by one a second; 3, 2 and 1 are shown as digits and 0 as Go. A second
  // later it is -1, and the next Update starts play without another wait.
  if (Phase == kCountdown && (MemoryPassed(ClockAt, 1000) || Counter < 0)) {
    if (Counter < 0) {
      Phase = kPlaying;
      ShownAt = MemoryNow();
      if (MusicPending) {
        Sleep(50);
        PlayMusic("sound\\BGM0019.wav", false);
        MusicPending = false;
      }
    }
    --Counter;
    if (Counter > 0) MemorySound("sound\\wav0145.wav");
    if (Counter == 0) MemorySound("sound\\wav1610.wav");
    ClockAt = MemoryNow();
  }
  if (Phase != kPlaying) return;
  // Miss keeps a turn that ran out of time from costing a life in each Update until Draw has
  // judged it.
  if (TurnTime == 0 && !Miss) {
    --Lives;
    Miss = MissSound = true;
  }
  if (MemoryPassed(ClockAt, 1000) && TurnTime > 0) {
    --TurnTime;
    ClockAt = MemoryNow();
  }
}

int32_t TSport_MemoryGame::CellAt(int32_t X, int32_t Y) const {
  for (int32_t s = 1; s < CellsPlaced; ++s) {
    const TSport_UnitMemoryGame& c = Cells[size_t(s)];
    // The edges belong to the box, so cells 38 pixels apart share a column, where the lower slot
    // wins.
    if (X >= c.X && X <= c.X + 38 && Y >= c.Y && Y <= c.Y + 37) return s;
  }
  return 0;
}

void TSport_MemoryGame::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != 0) return;
  const int32_t s = CellAt(X, Y);
  // A number that is showing has Revealed set, so a click on it neither counts nor costs a life.
  if (s > 0 && Cells[size_t(s)].Revealed == 0 && !Miss) {
    Cells[size_t(s)].Revealed = 1;
    // Deal sorted the numbers by slot, so the slot's index is its place in the order and the
    // number itself isn't compared.
    if (s == NextExpected) {
      MemorySound("sound\\wav1611.wav");
      ++NextExpected;
    } else {
      --Lives;
      Miss = MissSound = true;
    }
  }
  // With three numbers NumbersCount is 4, which NextExpected reaches on the third right click.
  // Setting it back to 1 keeps further clicks from counting the same turn again.
  if (NextExpected == NumbersCount) {
    NextExpected = 1;
    ++Turns;
    // With 0 to 3 finished turns three numbers are dealt, with 4 to 7 four and with 8 to 11 five.
    // The cap keeps Level + 2 at 9 or less, the last index of Cells.
    Level = std::min(Turns / 4 + 1, 7);
    MemorySound("sound\\wav0152.wav");
    TurnComplete = true;
    TurnDoneAt = MemoryNow();
  }
  if (Turns >= kTurnsToWin) {
    // Taken at the last click, so the five seconds before Finish include the 2.5 seconds of the
    // done mark.
    EndAt = MemoryNow();
    Won = true;
  }
}

void TSport_MemoryGame::Draw() {
  MemoryDraw(Hint, 323, 66);
  MemoryDraw(Board, 200, 100);
  for (int32_t i = 1; i <= Lives && Heart >= 0 && PicDB; ++i)
    PicDB->StretchToBuffer(Heart, TRect{40 * i + 50, 10, 40 * i + 80, 35}, nullptr);
  if (Phase == kPlaying || Phase == kJudging) {
    // One second after play starts the numbers go under the covers, and clearing Revealed is what
    // lets the cells take clicks.
    if (NumbersShown && MemoryPassed(ShownAt, 1000)) {
      NumbersShown = false;
      for (TSport_UnitMemoryGame& c : Cells)
        c.Revealed = 0;
    }
    for (int32_t s = 1; s < CellsPlaced; ++s) {
      const TSport_UnitMemoryGame& c = Cells[size_t(s)];
      if (!NumbersShown) MemoryDraw(Cover, c.X, c.Y);
    }
    for (int32_t s = 1; s < CellsPlaced; ++s) {
      const TSport_UnitMemoryGame& c = Cells[size_t(s)];
      if (c.Revealed)
        DrawNumberByName(c.X + 18, c.Y + 10, c.Number, "Num_White5_1", 10, true, true);
    }
  }
  MemoryDraw(ScoreLabel, 630, 10);
  DrawNumberByName(740, 13, Turns, "Num_White5_1", 3, true, true);
  MemoryDraw(TimeLabel, 330, 10);
  DrawNumberByName(430, 13, TurnTime, "Num_White5_1", 3, true, true);
  if (Phase == kCountdown) {
    if (Counter >= 1 && Counter <= 3)
      DrawNumberByName(400, 300, Counter, "Num_YellowRed10_2", 5, true, true);
    else if (Counter == 0)
      DrawLetterText(400, 300, "Go", 0, 1.0f, 80, 0, true, true);
  }
  if (TurnComplete) {
    Phase = kJudging;
    if (!MemoryPassed(TurnDoneAt, 2500)) {
      MemoryDraw(DoneMark, 339, 250);
    } else {
      TurnComplete = false;
      if (Won)
        Phase = kOver;
      else
        NextTurn();
    }
  }
  if (Miss) {
    Phase = kJudging;
    if (MissSound) {
      MemorySound("sound\\wav1607.wav");
      MissAt = MemoryNow();
      MissSound = false;
    }
    // A miss shows its mark for 1.5 seconds, then turns up the numbers, and after 3 seconds goes
    // to the next turn or the end.
    if (!MemoryPassed(MissAt, 1500)) {
      MemoryDraw(MissMark, 353, 250);
    } else if (RevealPending) {
      for (TSport_UnitMemoryGame& c : Cells)
        c.Revealed = 1;
      RevealPending = false;
    }
    if (MemoryPassed(MissAt, 3000)) {
      if (Lives <= 0) {
        Lives = -1;
        Phase = kOver;
        EndAt = MemoryNow();
        Won = Turns >= kTurnsToWin;
      } else if (!Won) {
        NextTurn();
      }
      Miss = false;
    }
  }
  if (Phase != kOver) return;
  DrawLetterText(400, 300, Won ? "You Win" : "You Lose", 0, 1.0f, 80, 0, true, true);
  if (MemoryPassed(EndAt, 5000)) Finish(Won ? 1 : 0);
}

void TSport_MemoryGame::Finish(uint8_t Result) {
  // Draw comes here in each frame after the wait, and the flag lets one report through.
  if (Reported) return;
  Reported = true;
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
  if (GameExplain) GameExplain->Hide();
}

void TSport_MemoryGame::Quit(uint8_t) {
  // Leaving after the result went out sends nothing more.
  const bool reported = Reported;
  Reported = true;
  Sleep(50);
  StopMusic();
  if (SportManage && !reported) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (GameExplain) GameExplain->Hide();
}

void RegisterSportGame_memory() {
  RegisterSportGame(
      kMemoryType, [](const TSportArgs&) { return std::make_unique<TSport_MemoryGame>(); },
      [] {
        if (MemoryGameForm) MemoryGameForm->Hide();
      });
}
