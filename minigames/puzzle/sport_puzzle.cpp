// The picture puzzle: the shuffle into the trays, the drag onto the board,
// the 60-second clock and the result repeated until the server ends it.
#include "minigames/puzzle/sport_puzzle.h"

#include <memory>
#include <string>

#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace puzzle {

namespace {

// Runs a picture puzzle against a clock: the constructor picks a picture, sizes its tiles and
// shuffles them, PageStart begins play, Update counts the time and ends the round, and the mouse
// handlers carry one tile at a time. A tile stays in its Tray entry for the whole game and just
// its State changes between tray, held and placed. Board marks filled cells with 1, and since
// MouseUp accepts a tile on its own cell alone, a full board is a solved one.
double PuzzleNow() {
  return double(GetTickCount());
}

// A due clock restarts from now, not from the moment it was due, so a stall of 2.5 seconds takes
// one second off the countdown and the rest is not made up.
bool PuzzlePassed(double& Clock, double Ms) {
  if (PuzzleNow() - Clock < Ms) return false;
  Clock = PuzzleNow();
  return true;
}

bool Inside(const TRect& R, int32_t X, int32_t Y) {
  // Right and bottom edges are outside, so a point on the border of two adjoining cells belongs to
  // one of them.
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// A cell or piece rectangle less 2 px at the right and bottom.
TRect Shortened(const TRect& R) {
  return TRect{R.Left, R.Top, R.Right - 2, R.Bottom - 2};
}

void SoundAfterPause(const char* Name) {
  Sleep(50);
  PlaySoundByName(Name);
}

}  // namespace

TSportPuzzle::TSportPuzzle() {
  Picture = SportPicture("Puzzle_" + std::to_string(1 + Random(7)));
  GotIt = SportPicture("Icon_GotIt_1");
  Lost = SportPicture("Icon_Lost_1");
  TimePic = SportPicture("MiniGame_Time_1");
  if (PicDB && Picture >= 0) {
    W = PicDB->PicWidth(Picture);
    H = PicDB->PicHeight(Picture);
  }
  // Rounded up, so the tiles cover the whole picture even when its size does not divide evenly.
  Wt = (W + kColumns - 1) / kColumns;
  Ht = (H + kRows - 1) / kRows;
  Shuffle();
  TimeLeft = 60;
  State = kReady;
  if (GameExplain) {
    GameExplain->GameType = 39;
    GameExplain->SetExitButton();
  }
  Started = 0;
  MusicOn = 0;
  Sleep(50);
}

TSportPuzzle::~TSportPuzzle() {
  if (GameExplain) GameExplain->Hide();
}

void TSportPuzzle::Shuffle() {
  for (auto& column : Board)
    column.fill(0);
  for (TPiece& p : Tray)
    p = TPiece{};
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      int32_t s = Random(kTiles);
      // Twenty tiles for twenty slots: the walk by 3 (coprime to 20) always
      // reaches a free one.
      while (Tray[size_t(s)].Tile != 0)
        s = (s + 3) % kTiles;
      // Numbers start at 1 because 0 marks a free slot; the loop above relies on that and on the
      // tray having been cleared first.
      Tray[size_t(s)].Tile = uint8_t(c + kColumns * r + 1);
    }
}

TRect TSportPuzzle::TileRect(uint8_t Tile) const {
  // Undoes the numbering of Shuffle, so Tile must be at least 1.
  const int32_t c = (Tile - 1) % kColumns, r = (Tile - 1) / kColumns;
  return TRect{c * Wt, r * Ht, c * Wt + Wt, r * Ht + Ht};
}

TRect TSportPuzzle::CellRect(int32_t Column, int32_t Row) const {
  const int32_t x = 150 + Column * Wt, y = 90 + Row * Ht;
  return TRect{x, y, x + Wt, y + Ht};
}

// Slots 0 to 9 run down the left side and the others down the right, with odd ones set 15 px
// inwards. Slot 13 is odd and fourth on the right, so it sits at 680, 165.
TRect TSportPuzzle::SlotRect(int32_t Slot) const {
  const bool odd = Slot % 2 == 1;
  const int32_t x = Slot < 10 ? (odd ? 20 : 5) : (odd ? 680 : 695);
  const int32_t y = 55 * (Slot < 10 ? Slot : Slot - 10);
  return TRect{x, y, x + Wt, y + Ht};
}

void TSportPuzzle::StartPlay() {
  State = kPlaying;
  // Starting the clock here keeps the time spent before play out of the first second.
  TimeClock = PuzzleNow();
  Held = -1;
}

void TSportPuzzle::PageStart() {
  StartPlay();
  Started = 1;
}

void TSportPuzzle::Finish(uint8_t AResult) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(AResult);
  if (GameExplain) GameExplain->Hide();
}

void TSportPuzzle::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
}

bool TSportPuzzle::Solved() const {
  for (const auto& column : Board)
    for (uint8_t cell : column)
      if (cell != 1) return false;
  return true;
}

void TSportPuzzle::End(uint8_t AResult, const char* Sound) {
  // Update measures the three seconds before the first report from this moment.
  EndClock = PuzzleNow();
  State = kOver;
  StopMusic();
  SoundAfterPause(Sound);
  Result = AResult;
}

void TSportPuzzle::Update() {
  if (Started != 1) return;
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  if (State == kPlaying) {
    if (!MusicOn) {
      Sleep(50);
      PlayMusic("Sound\\BGM0019.wav", false);
      MusicOn = 1;
    }
    if (PuzzlePassed(TimeClock, 1000)) --TimeLeft;
    if (TimeLeft <= 0) End(0, "sound\\wav1607.wav");
    // The tile placed in the frame the time runs out still wins.
    if (Solved()) End(1, "sound\\wav0150.wav");
  } else if (State == kOver) {
    // State stays kOver and the clock restarts itself, so the result goes out again every three
    // seconds while the game exists.
    if (PuzzlePassed(EndClock, 3000)) Finish(Result);
  }
}

void TSportPuzzle::MouseDown(uint8_t, uint8_t, int32_t X, int32_t Y) {
  if (State != kPlaying) return;
  // Draw paints the slots in rising order, so going backwards picks the tile on top where two
  // overlap.
  for (int32_t s = kTiles - 1; s >= 0; --s) {
    TPiece& p = Tray[size_t(s)];
    if (p.State != kInTray || !Inside(SlotRect(s), X, Y)) continue;
    p.State = kHeld;
    Held = s;
    // Taken over at once so that the held tile is drawn under the cursor before the first move
    // arrives.
    MouseX = X;
    MouseY = Y;
    SoundAfterPause("sound\\wav0154.wav");
    return;
  }
}

void TSportPuzzle::MouseMove(uint8_t, int32_t X, int32_t Y) {
  if (State != kPlaying) return;
  MouseX = X;
  MouseY = Y;
}

void TSportPuzzle::MouseUp(uint8_t, uint8_t, int32_t X, int32_t Y) {
  if (State != kPlaying || Held < 0) return;
  TPiece& p = Tray[size_t(Held)];
  const int32_t own = p.Tile - 1;
  // The break below leaves just the inner loop; the State test ends the outer one after a tile is
  // placed.
  for (int32_t c = 0; c < kColumns && p.State == kHeld; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      // The cursor decides the cell, not the tile's corner, and the last 2 px at a cell's right
      // and bottom do not count.
      if (Board[size_t(c)][size_t(r)] != 0 || !Inside(Shortened(CellRect(c, r)), X, Y)) continue;
      if (own % kColumns != c || own / kColumns != r) continue;
      Board[size_t(c)][size_t(r)] = 1;
      p.State = kPlaced;
      SoundAfterPause("sound\\wav0152.wav");
      break;
    }
  if (p.State == kHeld) {
    // The tile kept its Tray entry while held, so resetting State puts it back in the same slot.
    p.State = kInTray;
    SoundAfterPause("sound\\wav1609.wav");
  }
  Held = -1;
}

void TSportPuzzle::Draw() {
  if (!PicDB) return;
  if (Picture >= 0) {
    for (int32_t c = 0; c < kColumns; ++c)
      for (int32_t r = 0; r < kRows; ++r) {
        const TRect cell = CellRect(c, r);
        const TRect src = TileRect(uint8_t(c + kColumns * r + 1));
        if (Board[size_t(c)][size_t(r)] == 1)
          PicDB->DrawRect(Picture, cell.Left, cell.Top, src, false, 0);
        else
          PicDB->DrawAlphaRect(Picture, cell.Left, cell.Top, 70, Shortened(src));
      }
    for (int32_t s = 0; s < kTiles; ++s) {
      const TPiece& p = Tray[size_t(s)];
      if (p.State != kInTray || p.Tile == 0) continue;
      const TRect at = SlotRect(s);
      PicDB->DrawRect(Picture, at.Left, at.Top, TileRect(p.Tile), false, 0);
    }
    // Drawn after the board and the tray so that the carried tile lies above both, centred on the
    // cursor.
    if (Held >= 0 && Tray[size_t(Held)].State == kHeld)
      PicDB->DrawRect(Picture, MouseX - Wt / 2, MouseY - Ht / 2, TileRect(Tray[size_t(Held)].Tile),
                      false, 0);
  }
  if (TimePic >= 0) PicDB->Draw(TimePic, 330, 15, true, 0);
  DrawNumberByName(430, 18, TimeLeft, "Num_White5_1", 3, true, true);
  if (State == kOver) {
    const int32_t pic = Result == 1 ? GotIt : Lost;
    if (pic >= 0) PicDB->Draw(pic, 290, 200, true, 0);
  }
}

}  // namespace puzzle

void RegisterSportGame_puzzle() {
  RegisterSportGame(39, [](const TSportArgs&) -> std::unique_ptr<TBaseSport> {
    return std::make_unique<puzzle::TSportPuzzle>();
  });
}
