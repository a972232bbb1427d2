// The pipe game: laying pieces, the water's flow, the way check, the
// countdown, the verdict and the result.
#include "minigames/water_man/water_man.h"

#include <cmath>
#include <memory>
#include <string>

#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "minigames/water_man/water_man_form.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Plays the pipe game locally. After the countdown each Update floods the board from the top right
// cell with Flow, asks PathPossible whether a way could still be completed, then picks the
// pictures and clears the wet marks. MouseDown lays the piece from queue slot 4, and Draw steps
// the countdown that starts the play time. Once State is won or lost, Update keeps calling Quit
// until three seconds have passed and the result is reported.
constexpr uint8_t kWaterManType = 25;

double WaterNow() {
  return double(GetTickCount());
}

// Good for 0 to 99 only, since each place is turned into one character.
std::string WaterDigits(int32_t N) {
  return std::string{char('0' + N / 10), char('0' + N % 10)};
}

// A piece picture: by name, else loose in pic\.
int32_t WaterPicture(const std::string& Name) {
  const int32_t index = SportPicture(Name);
  return index >= 0 ? index : SportPictureOrFile(Name);
}

void WaterDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

bool WaterVisible() {
  return WaterManForm && WaterManForm->Visible;
}

bool Inside(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

}  // namespace

TSportWaterMan* RunningWaterMan() {
  return SportManage ? SportManage->Game<TSportWaterMan>(kWaterManType) : nullptr;
}

uint8_t TSportWaterMan::Mask(int32_t Kind) {
  static constexpr uint8_t kMasks[kKinds + 1] = {0, 15, 7, 11, 13, 14, 3, 9, 12, 6, 10, 5};
  return Kind >= 1 && Kind <= kKinds ? kMasks[Kind] : 0;
}

// Side is the direction the water travels, so the neighbour needs the opposite opening: moving
// right (4) into a piece with mask 5 tests 5 & 1 and connects.
bool TSportWaterMan::Connects(uint8_t Side, uint8_t NeighbourMask) {
  switch (Side) {
    case kUp:
      return (NeighbourMask & kDown) != 0;
    case kRight:
      return (NeighbourMask & kLeft) != 0;
    case kDown:
      return (NeighbourMask & kUp) != 0;
    case kLeft:
      return (NeighbourMask & kRight) != 0;
    default:
      return false;
  }
}

namespace {

uint8_t Opposite(uint8_t Side) {
  switch (Side) {
    case TSportWaterMan::kUp:
      return TSportWaterMan::kDown;
    case TSportWaterMan::kDown:
      return TSportWaterMan::kUp;
    case TSportWaterMan::kRight:
      return TSportWaterMan::kLeft;
    default:
      return TSportWaterMan::kRight;
  }
}

void Step(uint8_t Side, int32_t& Row, int32_t& Col) {
  if (Side == TSportWaterMan::kUp) --Row;
  if (Side == TSportWaterMan::kRight) ++Col;
  if (Side == TSportWaterMan::kDown) ++Row;
  if (Side == TSportWaterMan::kLeft) --Col;
}

constexpr uint8_t kSides[] = {TSportWaterMan::kUp, TSportWaterMan::kRight, TSportWaterMan::kDown,
                              TSportWaterMan::kLeft};

}  // namespace

TSportWaterMan::TSportWaterMan() {
  Backdrop = WaterPicture("WaterManBackGround2");
  const int32_t w = Backdrop >= 0 ? PicDB->PicWidth(Backdrop) : 0;
  const int32_t h = Backdrop >= 0 ? PicDB->PicHeight(Backdrop) : 0;
  BoardRect.Left = (800 - w) / 2;
  BoardRect.Top = (600 - h) / 2;
  BoardRect.Right = BoardRect.Left + w;
  BoardRect.Bottom = BoardRect.Top + h;
  Ground = WaterPicture("WaterManGround");
  Chooser = WaterPicture("WaterManChose");
  DryPictures.fill(-1);
  WetPictures.fill(-1);
  for (int32_t k = 1; k <= kKinds; ++k) {
    DryPictures[size_t(k)] = WaterPicture("WaterMan" + WaterDigits(k - 1));
    WetPictures[size_t(k)] = WaterPicture("WaterFlowMan" + WaterDigits(k - 1));
  }
  if (WaterManForm) WaterManForm->LayOut();
  Sleep(50);
  StopMusic();
}

TSportWaterMan::~TSportWaterMan() {
  if (GameExplain) GameExplain->Hide();
  if (WaterManForm) WaterManForm->Hide();
}

TRect TSportWaterMan::CellRect(int32_t Row, int32_t Col) const {
  const int32_t x = BoardRect.Left + 60 + 45 * Col, y = BoardRect.Top + 72 + 45 * Row;
  return TRect{x, y, x + 44, y + 44};
}

TRect TSportWaterMan::QueueRect(int32_t Slot) const {
  const int32_t x = BoardRect.Left + 463;
  // Slot 4, the piece laid next, is set apart from the column of the other four.
  const int32_t y = BoardRect.Top + (Slot == 4 ? 393 : 165 + 51 * Slot);
  return TRect{x, y, x + 41, y + 41};
}

void TSportWaterMan::PageStart() {
  Started = 1;
  if (WaterManForm) WaterManForm->Show();
}

// Floods depth first. Entering is the direction of travel, so kDown at cell 0, 7 means water
// falling in from above. Wet doubles as the visited mark: it keeps a ring of pipes from recursing
// without end and must be clear at the start.
void TSportWaterMan::Flow(uint8_t Entering, int32_t Row, int32_t Col) {
  const int32_t inlet = Board[0][7].Kind;
  // An inlet piece without an upper opening can never take the water, and laid pieces stay, so the
  // game is lost at once.
  if (inlet != 0 && !Connects(kDown, Mask(inlet))) {
    State = kLost;
    return;
  }
  TCell& cell = Board[size_t(Row)][size_t(Col)];
  // Only the start cell can be empty here, as the recursion skips empty neighbours.
  if (cell.Kind == 0) return;
  cell.Wet = true;
  const uint8_t mask = Mask(cell.Kind);
  for (const uint8_t side : kSides) {
    if (side == Opposite(Entering) || (mask & side) == 0) continue;
    int32_t r = Row, c = Col;
    Step(side, r, c);
    // The exit is one step left of cell 7, 0. It must be tested before the bounds check, which
    // would skip it as off the board.
    if (r == 7 && c == -1) {
      State = kWon;
      return;
    }
    if (r < 0 || r >= kRows || c < 0 || c >= kRows) continue;
    const TCell& next = Board[size_t(r)][size_t(c)];
    if (next.Kind != 0 && Connects(side, Mask(next.Kind)) && !next.Wet) Flow(side, r, c);
    // Unwinds the whole recursion as soon as the game is decided.
    if (State == kWon || State == kLost) return;
  }
}

// Makes the same walk on the Test copy. Visited marks are not taken back, because a cell that led
// nowhere need not be tried again; this bounds the search at 64 cells. Test must therefore be
// rebuilt before each new search.
bool TSportWaterMan::PathPossible(uint8_t Entering, int32_t Row, int32_t Col) {
  if (!Connects(kDown, Mask(Test[0][7].Kind))) return false;
  TTestCell& cell = Test[size_t(Row)][size_t(Col)];
  cell.Visited = true;
  const uint8_t mask = Mask(cell.Kind);
  for (const uint8_t side : kSides) {
    if (side == Opposite(Entering) || (mask & side) == 0) continue;
    int32_t r = Row, c = Col;
    Step(side, r, c);
    if (r == 7 && c == -1) return true;
    if (r < 0 || r >= kRows || c < 0 || c >= kRows) continue;
    const TTestCell& next = Test[size_t(r)][size_t(c)];
    if (Connects(side, Mask(next.Kind)) && !next.Visited && PathPossible(side, r, c)) return true;
  }
  return false;
}

void TSportWaterMan::Update() {
  if (!WaterVisible()) return;
  if (State == kLost || State == kWon) Quit(0);
  // Quit may just have hidden the window.
  if (!WaterVisible()) return;
  if (State != kCountdown) {
    if (TimeLeft <= 0) {
      if (State != kWon) State = kLost;
    } else if (State == kPlaying) {
      // At 29,500 ms the remaining 0.5 rounds to 0, so the clock runs out half a second early.
      TimeLeft = int32_t(std::nearbyint(kSeconds - (WaterNow() - PlayStart) / 1000.0));
    }
    Flow(kDown, 0, 7);
    for (int32_t r = 0; r < kRows; ++r)
      for (int32_t c = 0; c < kRows; ++c) {
        const int32_t kind = Board[size_t(r)][size_t(c)].Kind;
        // An empty cell is tested as kind 1, whose mask 15 opens all four sides (8 + 4 + 2 + 1),
        // so it stands for any piece that might still be laid there. The queue is not considered.
        Test[size_t(r)][size_t(c)] = TTestCell{kind == 0 ? 1 : kind, false};
      }
    // A win that Flow has found is not turned into a loss.
    if (!PathPossible(kDown, 0, 7) && State != kWon) State = kLost;
  }
  for (auto& row : Board)
    for (TCell& c : row) {
      c.Picture = c.Kind == 0 ? Ground
                  : c.Wet     ? WetPictures[size_t(c.Kind)]
                              : DryPictures[size_t(c.Kind)];
      // Cleared only after the picture is chosen, so the next Flow starts on a dry board.
      c.Wet = false;
    }
  for (TQueued& q : Queue) {
    if (q.Kind == 0) q.Kind = Random(kKinds) + 1;
    q.Picture = DryPictures[size_t(q.Kind)];
  }
}

void TSportWaterMan::MouseMove(uint8_t, int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
}

void TSportWaterMan::MouseDown(uint8_t, uint8_t, int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
  if (State == kCountdown || EndStamp != 0) return;
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kRows; ++c) {
      if (!Inside(CellRect(r, c), X, Y)) continue;
      TCell& cell = Board[size_t(r)][size_t(c)];
      if (cell.Kind != 0) {
        PlaySoundByName("sound\\seb0133.wav");
        return;
      }
      PlaySoundByName("sound\\seb0141.wav");
      cell.Kind = Queue[4].Kind;
      // Runs from the back so that each kind is copied before it is overwritten: with a, b, c, d,
      // e queued, e is laid and a new piece, a, b, c, d remain.
      for (size_t i = 4; i >= 1; --i)
        Queue[i].Kind = Queue[i - 1].Kind;
      Queue[0].Kind = Random(kKinds) + 1;
      return;
    }
}

void TSportWaterMan::Draw() {
  if (!WaterVisible()) return;
  WaterDraw(Backdrop, BoardRect.Left, BoardRect.Top);
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kRows; ++c) {
      const TRect at = CellRect(r, c);
      WaterDraw(Ground, at.Left, at.Top);
      WaterDraw(Board[size_t(r)][size_t(c)].Picture, at.Left, at.Top);
      if (Inside(at, MouseX, MouseY)) WaterDraw(Chooser, at.Left - 4, at.Top - 4);
    }
  for (int32_t s = 0; s < 5; ++s) {
    const TRect at = QueueRect(s);
    WaterDraw(Queue[size_t(s)].Picture, at.Left, at.Top);
  }
  DrawNumberByName(BoardRect.Right - 10, BoardRect.Top + 100, State == kCountdown ? 30 : TimeLeft,
                   "Num_White5_1", 4, true, true);
  // Play time counts from the end of the countdown, not from the opening of the window.
  if (State == kCountdown && Countdown.Step()) {
    State = kPlaying;
    PlayStart = WaterNow();
  }
  if (State == kWon) DrawLetterText(400, 200, "You  Win", 0, 1.0f, 80, 0, true, true);
  if (State == kLost) DrawLetterText(400, 200, "You Lose", 0, 1.0f, 80, 0, true, true);
}

void TSportWaterMan::Quit(uint8_t) {
  // Leaving during the countdown needs no verdict and no wait; ExitClick reports and hides at
  // once.
  if (State == kCountdown) {
    if (WaterManForm) WaterManForm->ExitClick();
    return;
  }
  // The first call stamps the end and plays the sound; later calls only wait. A set EndStamp also
  // blocks MouseDown.
  if (EndStamp == 0) {
    EndStamp = WaterNow();
    StopMusic();
    PlaySoundByName(State == kWon ? "sound\\wav0153.wav" : "sound\\wav1606.wav");
  }
  if (TicksSince(EndStamp) < 3000) return;
  StopEffects(0);
  if (SportManage) SportManage->ReportResult(State == kWon ? 1 : 0);
  if (GameStartForm) GameStartForm->Hide();
  // With the window hidden Update returns early, so it does not call Quit and report a second
  // time.
  if (WaterManForm) WaterManForm->Hide();
}

void RegisterSportGame_waterMan() {
  RegisterSportGame(
      kWaterManType, [](const TSportArgs&) { return std::make_unique<TSportWaterMan>(); },
      [] {
        if (WaterManForm) WaterManForm->Hide();
      });
}
