// The water duel's match: the countdown, the 8 x 8 pipe board with its
// queue, inlet and outlet, the clock, placements, results and the return to
// the hall.
#include <cmath>
#include <string>

#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/stake_requests.h"
#include "minigames/water/water_form.h"
#include "minigames/water/water_main.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace water_match {

// Runs one match from server messages: RevMatch changes board, queue, counters and phase, Update
// derives the pictures and the clock, and DrawMatch paints them. A click does not touch the board;
// MouseDown sends the chosen cell, and the piece appears when sub-command 9 accepts it. DrawMatch
// also drives state: it steps the countdown, turns a final phase into a result and calls
// ResetMatch three seconds after EndTime. EndFlag stops Update and MouseDown while drawing goes
// on.
std::string PieceDigits(int32_t N) {
  return (N < 10 ? "0" : "") + std::to_string(N);
}

// The unsigned type covers both ends with one test: a wire value of -1 becomes huge and is refused
// just like 8.
bool OnBoard8(uint32_t V) {
  return V < uint32_t(TWaterMain::kRows);
}

}  // namespace water_match

using water_match::OnBoard8;
using water_match::PieceDigits;

void TWaterMain::LoadMatchPictures() {
  Backdrop = SportJpg("WaterBJ", false);
  BoardPicture = SportPicture("WaterBoyBG");
  ClockPicture = SportPicture("MiniGame_Time_1");
  Ground = SportPicture("WaterManGround");
  Chooser = SportPicture("WaterManChose");
  InletPicture = SportPicture("WaterIn");
  OutletPicture = SportPicture("WaterOut");
  // Kinds count from 1 but picture names from 00: kind 1 loads WaterMan00 and kind 11 loads
  // WaterMan10.
  for (int32_t k = 1; k <= kKinds; ++k) {
    DryPictures[size_t(k)] = SportPicture("WaterMan" + PieceDigits(k - 1));
    WetPictures[size_t(k)] = SportPicture("WaterFlowMan" + PieceDigits(k - 1));
  }
  DryPictures[0] = WetPictures[0] = -1;
  int32_t w = 0, h = 0;
  if (PicDB && BoardPicture >= 0) {
    w = PicDB->PicWidth(BoardPicture);
    h = PicDB->PicHeight(BoardPicture);
  }
  // The board's origin takes its x from the picture's height and its y from
  // its width.
  OriginX = (800 - h) / 2;
  OriginY = (600 - w) / 2;
}

// Cells are 44 pixels wide on a pitch of 45, so the pixel between two cells belongs to neither.
// With OriginX 100, column 2 spans 171 up to but not including 215, and column 3 starts at 216.
TRect TWaterMain::CellRect(int32_t Row, int32_t Col) const {
  return TRect{OriginX - 19 + 45 * Col, OriginY + 72 + 45 * Row, OriginX + 25 + 45 * Col,
               OriginY + 116 + 45 * Row};
}

// Slots 0 to 3 lie 51 pixels apart; slot 4 stands apart, 75 below slot 3 (318 to 393). A K above 4
// gets that last place too.
TRect TWaterMain::QueueSlot(int32_t K) const {
  if (K >= 4) return TRect{OriginX + 463, OriginY + 393, OriginX + 504, OriginY + 434};
  return TRect{OriginX + 463, OriginY + 165 + 51 * K, OriginX + 504, OriginY + 206 + 51 * K};
}

bool TWaterMain::CellAt(int32_t X, int32_t Y, int32_t& Row, int32_t& Col) const {
  for (int32_t i = 0; i < kRows; ++i) {
    for (int32_t j = 0; j < kRows; ++j) {
      const TRect r = CellRect(i, j);
      if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) {
        Row = i;
        Col = j;
        return true;
      }
    }
  }
  return false;
}

// Accepts 0 as the empty kind; 12 and above give -1, which must be tested before the result is
// used as an index.
int32_t TWaterMain::PieceKind(uint32_t Kind) const {
  return Kind <= uint32_t(kKinds) ? int32_t(Kind) : -1;
}

// CountDownValue 4 stands for the words "Game Start", ahead of 3, 2, 1 and "GO". Queue, Inlet and
// Outlet keep their old values until sub-command 8 replaces them.
void TWaterMain::ResetMatch() {
  InMatch = 0;
  TimeLeft = kPlaySeconds;
  CountDownValue = 4;
  Phase = kCountdown;
  CountdownStarted = EndFlag = Waiting = EndPending = 0;
  CountdownTick = 0;
  CounterA = CounterB = 0;
  ResultByte = 0;
  TimeOutSentOnce = false;
  TimeOutSent = 0;
  for (auto& row : Board)
    for (TCell& c : row)
      c.Kind = c.Wet = 0;
  Sleep(50);
  PlayMusic(kMatchMusic, false);
}

void TWaterMain::SendTimeOut() {
  // The server answers once; until it does, the request repeats no faster
  // than the send queue drains.
  if (TimeOutSentOnce && !Elapsed(TimeOutSent, kTimeOutRepeatMs)) return;
  // The flag lets the first request of a match go out at once, whatever the clock reads;
  // ResetMatch clears it for the next match.
  TimeOutSentOnce = true;
  TimeOutSent = MatchNow();
  if (FConnect) FConnect->Send(106, 11, 7);
}

void TWaterMain::Update() {
  RaiseChatOverHall();
  if (!InMatch || EndFlag) return;
  if (Phase != kCountdown) {
    if (TimeLeft <= 0) {
      if (Phase != kWon) SendTimeOut();
    } else if (Phase == kPlaying) {
      // Rounds to the nearest second: 12,400 ms leave 48, and 59,500 ms already leave 0. From then
      // on the branch above runs instead.
      TimeLeft = kPlaySeconds - int32_t(std::nearbyint((MatchNow() - CountdownTick) / 1000.0));
    }
  }
  for (auto& row : Board) {
    for (TCell& c : row) {
      if (c.Kind == 0)
        c.Picture = Ground;
      else if (c.Kind >= 1 && c.Kind <= kKinds)
        c.Picture = c.Wet != 0 ? WetPictures[size_t(c.Kind)] : DryPictures[size_t(c.Kind)];
    }
  }
  for (TQueued& q : Queue)
    if (q.Kind >= 1 && q.Kind <= kKinds) q.Picture = DryPictures[size_t(q.Kind)];
}

void TWaterMain::MouseDown(uint8_t, uint8_t, int32_t X, int32_t Y) {
  if (EndFlag) return;
  MouseX = X;
  MouseY = Y;
  int32_t row = 0, col = 0;
  if (Phase == kCountdown || !CellAt(X, Y, row, col)) return;
  ChosenRow = row;
  ChosenCol = col;
  // The Send call names no cell, so these fields must be filled before it.
  WaterFields().PlaceRow = uint32_t(row);
  WaterFields().PlaceCol = uint32_t(col);
  if (FConnect) FConnect->Send(106, 11, 5);
}

void TWaterMain::MouseMove(uint8_t, int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
}

void TWaterMain::DrawMatch() {
  HideHallTables();
  const int32_t ox = OriginX, oy = OriginY;
  if (PicDB && Backdrop >= 0) PicDB->DrawJpg(Backdrop, 0, 0, 0);
  DrawMatchPic(BoardPicture, ox - 50, oy + 30);
  const TRect slot4 = QueueSlot(4);
  DrawMatchPic(Chooser, slot4.Left - 85, slot4.Top - 5);
  DrawMatchPic(ClockPicture, ox + 370, oy + 50);
  DrawNumberByName(ox + 402, oy + 180, CounterA, "Num_white4_1", 3, true, true);
  DrawNumberByName(ox + 402, oy + 230, CounterB, "Num_white4_1", 3, true, true);
  // Inlet counts cells row by row: 7 is row 0, column 7, and 8 is row 1, column 0.
  const TRect in = CellRect(Inlet / kRows, Inlet % kRows);
  DrawMatchPic(InletPicture, in.Left + 6, in.Top - 45);
  const TRect out = CellRect(kRows - 1, Outlet);
  DrawMatchPic(OutletPicture, out.Left + 7, out.Top + 48);
  int32_t hoverRow = -1, hoverCol = -1;
  const bool hover = CellAt(MouseX, MouseY, hoverRow, hoverCol);
  for (int32_t i = 0; i < kRows; ++i) {
    for (int32_t j = 0; j < kRows; ++j) {
      const TRect r = CellRect(i, j);
      DrawMatchPic(Ground, r.Left, r.Top);
      DrawMatchPic(Board[size_t(i)][size_t(j)].Picture, r.Left, r.Top);
      if (hover) {
        // Drawn again after each cell, since a ground painted later would cover the part of the
        // frame that reaches into its cell.
        const TRect h = CellRect(hoverRow, hoverCol);
        DrawMatchPic(Chooser, h.Left - 5, h.Top - 5);
      }
    }
    if (i >= 2 && i <= 4) {
      const TRect s = QueueSlot(i);
      DrawMatchPic(Queue[size_t(i)].Picture, s.Left - 80, s.Top);
    }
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
  if (EndFlag && Waiting && ResultByte == 0 && Phase < kLost && TimeLeft > 1)
    MatchWord(350, 200, "Wait");
  if (Phase == kWon || Phase == kLost || Phase == kDraw) {
    // Runs once per result: ResultByte keeps the verdict for the words below, and the change to
    // kResultShown stops the sound from repeating on the next frame.
    ResultByte = Phase == kWon ? 1 : Phase == kLost ? 2 : 3;
    Sleep(50);
    StopMusic();
    Sleep(50);
    PlaySoundByName(Phase == kWon ? "sound\\wav0153.wav" : "sound\\wav1607.wav");
    Phase = kResultShown;
  }
  if (ResultByte == 1) MatchWord(400, 300, "You Win");
  if (ResultByte == 2) MatchWord(400, 300, "You Lose");
  // The system's own spelling.
  if (ResultByte == 3) MatchWord(400, 300, "Darw Game");
  if ((Phase >= kResultShown || EndPending) && TicksSince(EndTime) > 3000u) ResetMatch();
}

void TWaterMain::RevMatch(uint8_t Sub, std::string_view P) {
  net::Reader in(P, 3);
  switch (Sub) {
    case 8: {
      // Five queue kinds, inlet and outlet at four bytes each make 28. All are checked before a
      // member is written, so a refused message leaves the old queue in place.
      in.need(28);
      std::array<int32_t, 5> kinds{};
      for (int32_t& k : kinds)
        if ((k = PieceKind(in.u32())) < 0) return RejectMatch(Sub, "queue piece out of range");
      const uint32_t inlet = in.u32();
      const uint32_t outlet = in.u32();
      if (inlet >= 64 || !OnBoard8(outlet)) return RejectMatch(Sub, "inlet or outlet out of range");
      for (size_t k = 0; k < kinds.size(); ++k)
        Queue[k].Kind = kinds[k];
      Inlet = int32_t(inlet);
      Outlet = int32_t(outlet);
      return;
    }
    case 9: {
      if (in.u8() != 1) return PlaySoundByName("sound\\seb0133.wav");
      in.need(32);
      const uint32_t row = in.u32(), col = in.u32();
      const int32_t kind = PieceKind(in.u32());
      std::array<int32_t, 5> kinds{};
      for (int32_t& k : kinds)
        k = PieceKind(in.u32());
      // A placed piece must be kind 1 or more, while 0 is still allowed in the queue.
      if (!OnBoard8(row) || !OnBoard8(col) || kind < 1)
        return RejectMatch(Sub, "cell out of range");
      for (const int32_t k : kinds)
        if (k < 0) return RejectMatch(Sub, "queue piece out of range");
      PlaySoundByName("sound\\wav9902.wav");
      Board[row][col].Kind = kind;
      for (size_t k = 0; k < kinds.size(); ++k)
        Queue[k].Kind = kinds[k];
      return;
    }
    case 10: {
      // The row takes bytes 3 to 6, the column 7 to 10 and the wet value 10 to 13, which makes 11
      // bytes and not 12.
      in.need(11);
      const uint32_t row = in.u32(), col = in.u32();
      // The wet value starts inside the column's field: its first byte is
      // the column's high byte, as the server writes it.
      in.seek(10);
      const uint32_t wet = in.u32();
      if (!OnBoard8(row) || !OnBoard8(col)) return RejectMatch(Sub, "cell out of range");
      Board[row][col].Wet = int32_t(wet);
      return;
    }
    case 11: {
      const uint8_t look = in.u8(), row = in.u8(), col = in.u8();
      if (!OnBoard8(row) || !OnBoard8(col)) return RejectMatch(Sub, "cell out of range");
      TCell& c = Board[row][col];
      const bool piece = c.Kind >= 1 && c.Kind <= kKinds;
      // Changes the picture but not Kind or Wet. Update derives the pictures again while the match
      // runs, so this look lasts only once EndFlag is set.
      if (look == 3)
        c.Picture = Ground;
      else if (look == 1 && piece)
        c.Picture = DryPictures[size_t(c.Kind)];
      else if (look == 2 && piece)
        c.Picture = WetPictures[size_t(c.Kind)];
      return;
    }
    case 12: {
      const uint8_t which = in.u8(), value = in.u8();
      if (which == 1) CounterA = value;
      if (which == 2) CounterB = value;
      return;
    }
    case 13:
      EndTime = MatchNow();
      EndPending = 1;
      if (P.size() > 2) {
        // The phase comes from byte 2, ahead of where the reader starts; DrawMatch turns a won,
        // lost or drawn one into the result.
        Phase = uint8_t(P[2]);
        if (Phase == kLost) {
          if (P.size() > 3 && uint8_t(P[3]) == 1 && TimedMsgBox2)
            TimedMsgBox2->ShowMessage("Player finished!", 3000, false, false);
          Waiting = 1;
        }
      }
      EndFlag = 1;
      return;
    case 14:
      if (TimedMsgBox2) TimedMsgBox2->ShowMessage("Wait your opponent", 2000, false, false);
      if (Phase != kWon) Waiting = 1;
      EndFlag = 1;
      return;
    case 15:
      EndFlag = 1;
      ResetMatch();
      return;
    default:
      return;
  }
}
