// The jewel duel's match: the countdown, selecting and swapping, the swap,
// removal and fall stages, the clock, the result and the return to the hall.
#include <cmath>
#include <string>

#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/duel_hall_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/stake_hall.h"
#include "minigames/frame/stake_requests.h"
#include "minigames/touch/touch_form.h"
#include "minigames/touch/touch_main.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace touch_match {

// Runs the match as a small state machine driven by server replies and advanced from the drawing
// code. A click pair sends a swap; the reply starts the swap slide, which leads to the removal and
// then to the falls, after which the settled board is reported and the next reply decides what
// follows. CurrentStage says what is drawn, while StageByte says whether that stage is really
// pending. The stages must be drawn for time to move them on, and the result waits until they have
// ended.
constexpr const char* kMoveSound = "sound\\9911.wav";

bool OnBoard7(uint32_t V) {
  return V >= 1 && V <= uint32_t(TTouchMain::kRows);
}

// A board kind from the server: a jewel 1..6 or -1 (empty).
bool BoardKind(int32_t K) {
  return K == -1 || (K >= 1 && K <= TTouchMain::kKinds);
}

void SendTouch(uint8_t Sub) {
  if (FConnect) FConnect->Send(106, 10, Sub);
}

}  // namespace touch_match

using touch_match::BoardKind;
using touch_match::kMoveSound;
using touch_match::OnBoard7;
using touch_match::SendTouch;

void TTouchMain::LoadMatchPictures() {
  Backdrop = SportJpg("WaterBJ", false);
  BoardPicture = SportPicture("Chain_Jewel");
  CancelPicture = SportPicture("Cancel");
  Chooser = SportPicture("WaterManChose");
  Critical = {SportPicture("Critical_6"), SportPicture("Critical_7")};
  Jewels[0] = {-1, -1};
  for (int32_t k = 1; k <= kKinds; ++k)
    for (int32_t look = 0; look < 2; ++look)
      Jewels[size_t(k)][size_t(look)] =
          SportPicture("Jewel" + std::to_string(k) + "_" + std::to_string(look + 1));
  // If the picture is missing both sizes stay 0, which puts the origin at 400, 300 and keeps the
  // cell arithmetic valid.
  int32_t w = 0, h = 0;
  if (PicDB && BoardPicture >= 0) {
    w = PicDB->PicWidth(BoardPicture);
    h = PicDB->PicHeight(BoardPicture);
  }
  // As the water board's: x from the picture's height, y from its width.
  OriginX = (800 - h) / 2;
  OriginY = (600 - w) / 2;
}

TRect TTouchMain::CellRect(int32_t Row, int32_t Col) const {
  // Cells are 51 pixels square and rows and columns count from 1. Column 1 spans OriginX - 18 to
  // OriginX + 33, and column 2 starts at that same + 33, so neighbours share an edge.
  return TRect{OriginX - 69 + 51 * Col, OriginY + 22 + 51 * Row, OriginX - 18 + 51 * Col,
               OriginY + 73 + 51 * Row};
}

bool TTouchMain::CellAt(int32_t X, int32_t Y, int32_t& Row, int32_t& Col) const {
  for (int32_t i = 1; i <= kRows; ++i) {
    for (int32_t j = 1; j <= kRows; ++j) {
      const TRect r = CellRect(i, j);
      // Right and bottom are excluded, so a point on a shared edge belongs to one cell only. Row
      // and Col are left unchanged when no cell is hit.
      if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) {
        Row = i;
        Col = j;
        return true;
      }
    }
  }
  return false;
}

void TTouchMain::ResetMatch() {
  InMatch = 0;
  Phase = kCountdown;
  TimeLeft = kPlaySeconds;
  // DrawMatch shows 4 as the opening words, 3 to 1 as digits and 0 as GO.
  CountDownValue = 4;
  CountdownStarted = 0;
  CounterA = CounterB = 0;
  ResultByte = 0;
  for (auto& row : Board)
    for (TCell& c : row)
      c = TCell();
  ClickCount = 0;
  FirstRow = FirstCol = SecondRow = SecondCol = 0;
  StageByte = {};
  CurrentStage = kIdle;
  SwapText.clear();
  StageSound = 1;
  EndPending = 0;
  Sleep(50);
  PlayMusic(kMatchMusic, false);
}

void TTouchMain::MouseUp(uint8_t, uint8_t, int32_t X, int32_t Y) {
  SwapText.clear();
  // A count of 2 or 3 means an answer is awaited; reply 10 sets it back to 0 and so opens the
  // board to clicks again. Clicks during an animation are ignored because the cells are changing.
  if (ClickCount >= 2 || CurrentStage != kIdle) return;
  MouseX = X;
  MouseY = Y;
  if (Phase == kCountdown) return;
  int32_t row = 0, col = 0;
  if (!CellAt(X, Y, row, col)) return;
  if (ClickCount == 0) {
    FirstRow = row;
    FirstCol = col;
    TCell& c = Board[size_t(row)][size_t(col)];
    // An empty cell gives a mark of -1, the same as unmarked, so it is selected but does not
    // blink.
    c.Mark = c.Kind;
    ClickCount = 1;
    BlinkTime = MatchNow();
    BlinkFlag = 1;
    return;
  }
  SecondRow = row;
  SecondCol = col;
  const int32_t dr = std::abs(FirstRow - row), dc = std::abs(FirstCol - col);
  // A neighbour shares a row or a column and lies one cell away.
  if (dr + dc != 1) {
    // Any other second cell drops the selection without a message. From row 3, column 4, a click
    // on row 3, column 5 gives 0 + 1 and is sent; row 4, column 5 gives 1 + 1 and the same cell
    // gives 0, so both end here.
    ClickCount = 0;
    Board[size_t(FirstRow)][size_t(FirstCol)].Mark = -1;
    FirstRow = FirstCol = SecondRow = SecondCol = 0;
    return;
  }
  ClickCount = 2;
  // The first two bytes of the body are cut off, leaving the 16 bytes of the four cell numbers.
  SwapText = net::Body(0, 0)
                 .u32(uint32_t(FirstRow))
                 .u32(uint32_t(FirstCol))
                 .u32(uint32_t(SecondRow))
                 .u32(uint32_t(SecondCol))
                 .take()
                 .substr(2);
  TStakeFields& f = JewelFields();
  // The fields must be filled before sending, since the send call itself names only the message
  // numbers.
  f.FirstRow = uint32_t(FirstRow);
  f.FirstCol = uint32_t(FirstCol);
  f.SecondRow = uint32_t(SecondRow);
  f.SecondCol = uint32_t(SecondCol);
  SendTouch(5);
}

void TTouchMain::MouseMove(uint8_t, int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
}

void TTouchMain::Update() {
  RaiseChatOverHall();
  if (!InMatch || Phase == kCountdown) return;
  if (TimeLeft <= 0) {
    if (Phase == kPlaying && ClickCount == 0) {
      // The 3 makes the time-out go out once, as later frames no longer find 0, and it also blocks
      // further clicks.
      ClickCount = 3;
      SendTouch(8);
    }
  } else if (Phase == kPlaying) {
    // Computed afresh from the start tick, so slow frames add no drift. Rounding is to the nearest
    // second: 12400 ms leaves 48, and 59600 ms already rounds to 60 and leaves 0.
    TimeLeft = kPlaySeconds - int32_t(std::nearbyint((MatchNow() - CountdownTick) / 1000.0));
  }
}

void TTouchMain::DrawJewel(int32_t Kind, int32_t Look, int32_t X, int32_t Y) const {
  // Empty cells carry -1 and end here, so callers need not test for them.
  if (Kind < 1 || Kind > kKinds) return;
  DrawMatchPic(Jewels[size_t(Kind)][size_t(Look)], X, Y);
}

void TTouchMain::DrawCellsPlain() const {
  for (int32_t i = 1; i <= kRows; ++i)
    for (int32_t j = 1; j <= kRows; ++j) {
      const TRect r = CellRect(i, j);
      DrawJewel(Board[size_t(i)][size_t(j)].Kind, 0, r.Left, r.Top);
    }
}

void TTouchMain::DrawIdle() {
  for (int32_t i = 1; i <= kRows; ++i)
    for (int32_t j = 1; j <= kRows; ++j) {
      const TCell& c = Board[size_t(i)][size_t(j)];
      const TRect r = CellRect(i, j);
      if (c.Mark == -1)
        DrawJewel(c.Kind, 0, r.Left, r.Top);
      else if (BlinkFlag == 1)
        DrawJewel(c.Mark, 1, r.Left, r.Top);
      else
        DrawJewel(c.Kind, 0, r.Left, r.Top);
    }
  // One flag serves the whole board; the marked cell changes between its two looks every 500 ms.
  if (Elapsed(BlinkTime, kBlinkMs)) {
    BlinkFlag = BlinkFlag ? 0 : 1;
    BlinkTime = MatchNow();
  }
}

void TTouchMain::DrawSwap() {
  if (StageSound) {
    PlaySoundByName(kMoveSound);
    StageSound = 0;
  }
  // The slide uses the cells of the player's own selection, not those in the reply. Without a full
  // selection the board is drawn plainly, though the stage still takes its time.
  const bool known = OnBoard7(uint32_t(FirstRow)) && OnBoard7(uint32_t(FirstCol)) &&
                     OnBoard7(uint32_t(SecondRow)) && OnBoard7(uint32_t(SecondCol));
  for (int32_t i = 1; i <= kRows; ++i)
    for (int32_t j = 1; j <= kRows; ++j) {
      if (known && ((i == FirstRow && j == FirstCol) || (i == SecondRow && j == SecondCol)))
        continue;
      const TRect r = CellRect(i, j);
      DrawJewel(Board[size_t(i)][size_t(j)].Kind, 0, r.Left, r.Top);
    }
  if (known) {
    const TRect a = CellRect(FirstRow, FirstCol), b = CellRect(SecondRow, SecondCol);
    // The kinds were already exchanged by reply 6, so each jewel is drawn starting from the
    // other's place. With columns 2 and 3 at step 3, d is 30: the first cell's jewel goes from
    // OriginX + 84 to + 54, the second's from + 33 to + 63.
    const int32_t d = 10 * SwapStep;
    const bool alongRow = FirstRow == SecondRow;
    // The first cell's new jewel comes from the second cell's place, the
    // second's from the first's.
    int32_t x1 = b.Left, y1 = b.Top, x2 = a.Left, y2 = a.Top;
    if (alongRow) {
      x1 = FirstCol < SecondCol ? b.Left - d : b.Left + d;
      x2 = FirstCol < SecondCol ? a.Left + d : a.Left - d;
    } else {
      y1 = FirstRow < SecondRow ? b.Top - d : b.Top + d;
      y2 = FirstRow < SecondRow ? a.Top + d : a.Top - d;
    }
    DrawJewel(Board[size_t(FirstRow)][size_t(FirstCol)].Kind, 0, x1, y1);
    DrawJewel(Board[size_t(SecondRow)][size_t(SecondCol)].Kind, 0, x2, y2);
  }
  if (Elapsed(StepTime, kSwapStepMs)) {
    ++SwapStep;
    StepTime = MatchNow();
  }
  if (!Elapsed(StageTime, kSwapMs)) return;
  StageByte[kSwap] = 0;
  // The removal is entered whether or not reply 7 has come; if it has not, DrawMatch finds its
  // StageByte at 0 on the next frame and returns to idle.
  CurrentStage = kRemoval;
  StageTime = StepTime = MatchNow();
  StageSound = 1;
  if (known) {
    Board[size_t(FirstRow)][size_t(FirstCol)].Mark = -1;
    Board[size_t(SecondRow)][size_t(SecondCol)].Mark = -1;
  }
  // Cleared only now because the slide reads these cells on each frame until it ends.
  FirstRow = FirstCol = SecondRow = SecondCol = 0;
}

void TTouchMain::DrawRemoval() {
  if (StageSound) {
    PlaySoundByName(Combo < 3    ? "sound\\SEB0040.wav"
                    : Combo <= 4 ? "sound\\SEB0286.wav"
                                 : "sound\\SEB0030.wav");
    StageSound = 0;
  }
  for (int32_t i = 1; i <= kRows; ++i)
    for (int32_t j = 1; j <= kRows; ++j) {
      TCell& c = Board[size_t(i)][size_t(j)];
      const TRect r = CellRect(i, j);
      if (c.Removed == -1) {
        DrawJewel(c.Kind, 0, r.Left, r.Top);
      } else {
        // Emptying the cell here makes the hole that FallStep later fills; the cancel picture
        // covers it meanwhile.
        c.Kind = -1;
        DrawMatchPic(CancelPicture, r.Left, r.Top);
      }
    }
  if (!Elapsed(StageTime, kRemovalMs)) return;
  StageByte[kRemoval] = 0;
  CurrentStage = kFall;
  // No reply announces the falls, so the stage marks itself pending; otherwise DrawMatch would
  // skip it.
  StageByte[kFall] = kFall;
  StageTime = StepTime = MatchNow();
  StageSound = 1;
}

void TTouchMain::DrawFall() {
  DrawCellsPlain();
  if (Combo != 0) {
    DrawMatchPic(Critical[CriticalToggle], 270, 270);
    CriticalToggle ^= 1;
    DrawNumberByName(350, 300, Combo, "Num_YellowRed10_4", 8, true, true);
  }
  // The board is drawn before the step, so each position stays visible for its 200 ms.
  if (Elapsed(StepTime, kFallStepMs)) FallStep();
}

void TTouchMain::FallStep() {
  int32_t moves = 0;
  // Going from the bottom up moves everything above a hole down by exactly one row per step. With
  // a hole in row 3, row 2 drops into it, row 1 drops into row 2, and row 1 is left empty for the
  // refill.
  for (int32_t j = 1; j <= kRows; ++j)
    for (int32_t i = kRows; i >= 2; --i) {
      TCell& c = Board[size_t(i)][size_t(j)];
      if (c.Kind != -1) continue;
      TCell& above = Board[size_t(i - 1)][size_t(j)];
      c.Kind = above.Kind;
      above.Kind = -1;
      ++moves;
    }
  // The marks belong to places, not jewels; one left behind would empty the newly arrived jewel at
  // the next removal.
  for (auto& row : Board)
    for (TCell& c : row)
      c.Removed = -1;
  for (int32_t j = 1; j <= kRows; ++j) {
    TCell& top = Board[1][size_t(j)];
    int32_t& feed = Refill[kRows][size_t(j)];
    if (top.Kind == -1 && feed != 0) {
      top.Kind = feed;
      feed = 0;
    }
  }
  // The refill grid drops in the same way once its bottom row has been fed, so its lower rows
  // enter the board first. Here 0 means empty, unlike the board's -1.
  for (int32_t j = 1; j <= kRows; ++j)
    for (int32_t i = kRows; i >= 2; --i)
      if (Refill[size_t(i)][size_t(j)] == 0) {
        Refill[size_t(i)][size_t(j)] = Refill[size_t(i - 1)][size_t(j)];
        Refill[size_t(i - 1)][size_t(j)] = 0;
      }
  // No move means rows 2 to 7 had no hole when the step began. Only then is the settled board
  // reported and the stage closed.
  if (moves != 0) {
    PlaySoundByName(kMoveSound);
  } else {
    if (Phase == kPlaying) SendTouch(7);
    StageByte[kFall] = 0;
    CurrentStage = kIdle;
    StageSound = 1;
  }
  StepTime = MatchNow();
}

void TTouchMain::ShowResult() {
  if (CurrentStage != kIdle) return;
  if (Phase != kWon && Phase != kLost && Phase != kDraw) return;
  // The result is kept before Phase is overwritten below; the new phase stops the music and sound
  // from being repeated on later frames.
  ResultByte = Phase == kWon ? 1 : Phase == kLost ? 2 : 3;
  Sleep(50);
  StopMusic();
  Sleep(50);
  PlaySoundByName(Phase == kWon ? "sound\\SEB0300.wav" : "sound\\SEB0301.wav");
  Phase = kResultShown;
}

void TTouchMain::DrawMatch() {
  HideHallTables();
  const int32_t ox = OriginX, oy = OriginY;
  if (PicDB && Backdrop >= 0) PicDB->DrawJpg(Backdrop, 0, 0, 0);
  DrawMatchPic(BoardPicture, ox - 50, oy + 30);
  DrawNumberByName(ox + 430, oy + 224, CounterA, "Num_white4_1", 2, true, true);
  DrawNumberByName(ox + 430, oy + 337, CounterB, "Num_white4_1", 2, true, true);
  // The range test comes first, as StageByte has no entry beyond kFall. A stage whose byte is 0
  // was never announced or is over.
  if (CurrentStage != kIdle && (CurrentStage > kFall || StageByte[CurrentStage] == 0)) {
    CurrentStage = kIdle;
    DrawCellsPlain();
  } else {
    switch (CurrentStage) {
      case kIdle:
        DrawIdle();
        break;
      case kSwap:
        DrawSwap();
        break;
      case kRemoval:
        DrawRemoval();
        break;
      default:
        DrawFall();
        break;
    }
  }
  int32_t hr = 0, hc = 0;
  if (CellAt(MouseX, MouseY, hr, hc)) {
    const TRect h = CellRect(hr, hc);
    DrawMatchPic(Chooser, h.Left, h.Top);
  }
  DrawTimeLeft(Phase != kCountdown ? TimeLeft : kPlaySeconds);
  if (Phase == kCountdown) {
    if (CountDownValue == 0)
      MatchWord(350, 300, "GO");
    else if (CountDownValue >= 1 && CountDownValue <= 3)
      DrawNumberByName(350, 300, CountDownValue, "Num_YellowRed10_1", 8, true, true);
    else if (CountDownValue == 4)
      MatchWord(400, 300, "Game Start");
    CountDown();
  }
  ShowResult();
  if (ResultByte == 1) MatchWord(400, 300, "You Win");
  if (ResultByte == 2) MatchWord(400, 300, "You Lose");
  // The system's own spelling.
  if (ResultByte == 3) MatchWord(400, 300, "Darw Game");
  // The board remains for over 3 seconds after the end time, and an animation still running is
  // allowed to finish.
  if (CurrentStage == kIdle && (Phase >= kResultShown || EndPending) && TicksSince(EndTime) > 3000u)
    ResetMatch();
}

void TTouchMain::RevBoard(std::string_view P) {
  net::Reader in(P, 3);
  in.need(4 * kRows * kRows);
  // Filled as a copy, so a bad kind in the middle leaves the shown board untouched. The copy also
  // keeps each cell's marks, as only kinds are sent.
  TGrid next = Board;
  for (int32_t i = 1; i <= kRows; ++i)
    for (int32_t j = 1; j <= kRows; ++j) {
      const int32_t k = in.i32();
      if (!BoardKind(k)) return RejectMatch(8, "jewel kind " + std::to_string(k) + " out of range");
      next[size_t(i)][size_t(j)].Kind = k;
    }
  Board = next;
}

void TTouchMain::RevMatch(uint8_t Sub, std::string_view P) {
  net::Reader in(P, 3);
  switch (Sub) {
    case 6: {
      in.need(6);
      const uint8_t r1 = in.u8(), c1 = in.u8(), k1 = in.u8();
      const uint8_t r2 = in.u8(), c2 = in.u8(), k2 = in.u8();
      if (!OnBoard7(r1) || !OnBoard7(c1) || !OnBoard7(r2) || !OnBoard7(c2))
        return RejectMatch(Sub, "cell out of range");
      // These kinds are unsigned bytes, so -1 cannot occur and only 1 to 6 pass.
      if (!BoardKind(k1) || !BoardKind(k2)) return RejectMatch(Sub, "jewel kind out of range");
      TCell& a = Board[r1][c1];
      TCell& b = Board[r2][c2];
      a.Kind = k1;
      b.Kind = k2;
      a.Mark = b.Mark = -1;
      StageByte[kSwap] = kSwap;
      CurrentStage = kSwap;
      StageTime = StepTime = MatchNow();
      SwapStep = 1;
      return;
    }
    case 7: {
      in.need(1 + kRows * kRows);
      // The stage is only made pending here; the end of the swap slide or reply 13 enters it.
      StageByte[kRemoval] = kRemoval;
      Combo = in.u8();
      for (int32_t i = 1; i <= kRows; ++i)
        for (int32_t j = 1; j <= kRows; ++j) {
          TCell& c = Board[size_t(i)][size_t(j)];
          // A zero byte marks the cell for removal. The read must happen for every cell to keep
          // the reader in step.
          if (in.u8() != 0) continue;
          c.Removed = c.Kind;
          c.Mark = -1;
        }
      return;
    }
    case 8:
      return RevBoard(P);
    case 9: {
      in.need(kRows * kRows);
      TRefill next{};
      for (int32_t i = 1; i <= kRows; ++i)
        for (int32_t j = 1; j <= kRows; ++j) {
          const uint8_t k = in.u8();
          if (k > kKinds) return RejectMatch(Sub, "refill kind out of range");
          next[size_t(i)][size_t(j)] = k;
        }
      Refill = next;
      return;
    }
    case 10:
      ClickCount = 0;
      return;
    case 11: {
      const uint8_t phase = in.u8();
      if (phase < kLost || phase > kDraw) return RejectMatch(Sub, "result out of range");
      // The words and sound wait for ShowResult, while the 3 seconds before the reset count from
      // here.
      TimeLeft = 0;
      EndTime = MatchNow();
      Phase = phase;
      EndPending = 1;
      return;
    }
    case 12: {
      const uint8_t which = in.u8();
      in.need(4);
      const int32_t value = in.i32();
      if (which == 1) CounterA = value;
      if (which == 2) CounterB = value;
      return;
    }
    case 13:
      StageByte[kRemoval] = kRemoval;
      // Starts a removal without a swap before it, using the cells that reply 7 marked.
      CurrentStage = kRemoval;
      StageTime = StepTime = MatchNow();
      return;
    case 14:
      EndPending = 1;
      CurrentStage = kIdle;
      return;
    default:
      return;
  }
}
