// Five in a row (type 18): the hall's tables and the board of the player's
// own table, the moves, the turn bar, the end with its blinking stones, and
// the server's 57/11 replies.
#include "minigames/gobang/gobang_game.h"

#include <cmath>
#include <memory>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/frame/stake_requests.h"
#include "minigames/gobang/gobang_form.h"
#include "minigames/gobang/gobang_links.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/world_players.h"

namespace {

// Runs five in a row on the client: it keeps the tables and the board, draws them and exchanges
// messages with the server. RevGobang reads a message, checks its numbers and hands it to a Rev
// method, which changes the state; Draw then shows the hall or the board according to TableView. A
// click on the board only sends a request, and the stone appears when RevMove brings it back. The
// player's table number lives in GobangForm and is read through MyTable(). RevSit must have given
// that table a colour before RevStart opens the board, or DrawTable takes the player as gone.
constexpr uint8_t kGobangType = 18;
constexpr int32_t kGobangCells = TGobang::kSide * TGobang::kSide;  // 0..224
// "玩家:" in Big5.
constexpr const char* kGobangPlayerPrefix = "\xAA\xB1\xAE\x61:";
// Counted in bytes: the prefix takes 5, which leaves 17 for the name.
constexpr size_t kGobangNameBytes = 22;

double GobangTick() {
  return double(GetTickCount());
}

uint32_t GobangMyId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

void GobangPicture(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

int32_t GobangLooked(const char* Name) {
  // A picture that is not found gives -1, which GobangPicture skips.
  return PicDB ? PicDB->IndexOfName(Name) : -1;
}

void GobangTimed(TFq_TalkMsgFormPlus* Box, const std::string& Text, int32_t Ms) {
  if (Box) Box->ShowMessage(Text, Ms, false, false);
}

void GobangShown(TFq_GrBasic* Control, bool Shown) {
  if (Control) Control->Visible = Shown;
}

void GobangDrop(const std::string& Why) {
  platform::DeveloperLogLine("57/11: " + Why + "; dropped");
}

bool GobangTableOk(uint8_t Table) {
  if (Table >= 1 && Table <= TGobang::kTables) return true;
  GobangDrop("table " + std::to_string(Table) + " outside 1..16");
  return false;
}

bool GobangPlaceOk(uint8_t Place) {
  if (Place == 1 || Place == 2) return true;
  GobangDrop("place " + std::to_string(Place) + " outside 1..2");
  return false;
}

bool GobangCellOk(uint8_t Cell) {
  // A byte reaches 255 but the board ends at 224; a higher cell would index past the columns of
  // Board.
  if (Cell < kGobangCells) return true;
  GobangDrop("cell " + std::to_string(Cell) + " outside 0..224");
  return false;
}

void GobangBlankLook(THuman& H) {
  // Place figures are reused by one player after another, so the former look has to go before the
  // next one is filled in.
  H.CharId = 0;
  H.Name.clear();
  H.Nickname.clear();
  H.BodyType = 0;
  H.BodyPicture = 0;
  H.HeadPicture = 0;
  H.PattDigits = {};
  H.PattDigits2 = {};
  H.ExtraDigits = {};
  H.EquipLooks = {};
  H.CostumeLooks = {};
}

void GobangPlaceFigure(THuman& H, int32_t X, int32_t Y, uint8_t Set) {
  H.ScreenX = X;
  H.ScreenY = Y;
  H.FrameSet = Set;
}

}  // namespace

// Copies the player's table, the stake codes and the chosen cell into the shared fields, then
// sends. The callers here use Sub 2 to quit the hall, 3 to ask for a place, 4 to confirm the
// start, 5 for a move and 6 to leave a table. Without a running game the fields keep what they
// held.
void SendGobang(uint8_t Sub) {
  TStakeFields& f = GobangFields();
  if (TGobang* g = RunningGobang()) {
    const int32_t t = GobangForm ? GobangForm->MyTable : 0;
    // A table number out of range goes out as 0, no table.
    f.Seat = uint8_t(t >= 0 && t <= TGobang::kTables ? t : 0);
    for (int32_t i = 0; i <= TGobang::kTables; ++i)
      f.SeatValue[size_t(i)] = g->Tables[size_t(i)].Stake;
    f.Cell = g->CellChoice;
  }
  if (FConnect) FConnect->Send(57, 11, Sub);
}

TGobang* RunningGobang() {
  // Null when there is no sport manager, and callers test the result before using it.
  return SportManage ? SportManage->Game<TGobang>(kGobangType) : nullptr;
}

TGobang::TGobang() {
  HallPic = SportJpg("GameHall", true);
  TablePic = SportJpg("Gobang_BG2", true);
  WhiteStone = SportPicture("Gobang_W");
  BlackStone = SportPicture("Gobang_B");
  WhiteIcon = SportPicture("Gobang_W2");
  BlackIcon = SportPicture("Gobang_B2");
  RunningMark = SportPicture("Gobang_S");
  TurnMark = SportPicture("Gobang_N");
  HoverMark = SportPicture("icon_Gobang_y");
  HallTitle = SportPicture("Gobang_C");
  MoveMarker = SportPicture("Cursor4");
  TimerSegment = GobangLooked("Icon_SecondBar_1");
  TimerBar = GobangLooked("Icon_TimerBar");
  MoneyBag = GobangLooked("GdMoney2");
  // Entry 0 gets figures too, because Figure accepts 0 as a table number.
  for (int32_t t = 0; t <= kTables; ++t) {
    Place1Figures[size_t(t)] = std::make_unique<THuman>(-1);
    Place2Figures[size_t(t)] = std::make_unique<THuman>(-1);
  }
  links::Call(GobangLinks().SetSystemVolume, 1);
  Sleep(50);
  PlayMusic("sound\\BGM0019.wav", false);
  if (InputBar) InputBar->Show();
  if (TalkMsgForm) TalkMsgForm->Show();
  // The chat comes back under the rules page the frame has just opened.
  if (GameStartForm && GameStartForm->Visible) GameStartForm->SetActive(true);
}

TGobang::~TGobang() {
  // The hall window points at one of the figures that go now.
  if (GobangForm) GobangForm->OpponentFigure = nullptr;
  // These fields are shared and outlive the game, so its last table, stakes and cell are removed.
  GobangFields().Clear();
}

// Null for a table outside 0 to 16, and a Place other than 1 means place 2. RevSit and RevLeave
// use the result without a test because RevGobang has already checked both numbers.
THuman* TGobang::Figure(int32_t Table, int32_t Place) const {
  if (Table < 0 || Table > kTables) return nullptr;
  return (Place == 1 ? Place1Figures : Place2Figures)[size_t(Table)].get();
}

// Never null: without a table it gives entry 0, so callers can read and write it without a test.
TGobang::TTable* TGobang::MyTable() {
  const int32_t t = GobangForm ? GobangForm->MyTable : 0;
  return &Tables[size_t(t >= 0 && t <= kTables ? t : 0)];
}

int32_t TGobang::StakeGold(int32_t Code) {
  static constexpr int32_t kGold[] = {0, 50, 100, 200, 500};
  // Code 3 gives 200 gold; an unknown code such as 7 counts as no stake.
  return Code >= 0 && Code <= 4 ? kGold[Code] : 0;
}

const char* TGobang::StakeText(int32_t Code) {
  static constexpr const char* kText[] = {"0", "50", "100", "200", "500"};
  // Null marks an unknown code, and RevGobang then leaves the stake field as it is.
  return Code >= 0 && Code <= 4 ? kText[Code] : nullptr;
}

// Gives the slot that holds Id, else the first empty one, else 0 when the list is full. The search
// goes on past an empty slot, so an id further on is found and not entered twice: with 5, 0, 9 in
// the first slots, 9 gives slot 3 and not 2.
int32_t TGobang::PlayerSlotOf(uint32_t Id) const {
  int32_t empty = 0;
  for (int32_t s = 1; s <= kIds; ++s) {
    if (Ids[size_t(s)] == Id) return s;
    if (empty == 0 && Ids[size_t(s)] == 0) empty = s;
  }
  return empty;
}

bool TGobang::InHall(uint32_t Id) const {
  // Empty slots hold 0, so without this test id 0 would be found in one of them.
  if (Id == 0) return false;
  for (int32_t s = 1; s <= kIds; ++s)
    if (Ids[size_t(s)] == Id) return true;
  return false;
}

void TGobang::PageStart() {
  Started = 1;
  if (GobangForm) GobangForm->Show();
}

void TGobang::PageLeave() {
  if (GobangForm) GobangForm->Quit();
}

// Clears one game's board, clock and result. The tables with their stakes, the list of ids and
// Left are kept, and clearing TableView brings the hall back on the next Draw.
void TGobang::Reset() {
  Board = {};
  TurnStart = 0;
  MoveTick = 0;
  BeepCounter = 0;
  CellChoice = 0;
  TableView = 0;
  Ended = 0;
  SoundPending = 0;
  ResultText.clear();
  WinningStones = {};
}

void TGobang::Update() {
  // Until Start the rules page lies over the hall, and its buttons must not
  // go under the chat log.
  if (Started != 1) return;
  if (TalkMsgForm && TalkMsgForm->Visible) TalkMsgForm->SetActive(true);
  if (InputBar && InputBar->Visible) InputBar->SetActive(true);
}

// TableView chooses between board and hall. The buttons and names that differ are set on each
// frame, so they follow the view whichever message or click changed it.
void TGobang::Draw() {
  TGobangForm* f = GobangForm;
  if (TableView == 1) {
    if (f) {
      GobangShown(f->CloseButton, false);
      GobangShown(f->ReturnButton, true);
      GobangShown(f->MyName, true);
      GobangShown(f->OpponentName, true);
    }
    DrawTable();
    return;
  }
  if (f) {
    GobangShown(f->ReturnButton, false);
    GobangShown(f->CloseButton, true);
    GobangShown(f->MyName, false);
    GobangShown(f->OpponentName, false);
  }
  DrawHall();
}

void TGobang::DrawHall() {
  if (HallPic >= 0 && PicDB) PicDB->DrawJpg(HallPic, 0, 0, 0);
  GobangPicture(HallTitle, 60, 2);
  TGobangForm* form = GobangForm;
  for (int32_t t = 1; t <= kTables; ++t) {
    // Same grid as the hall's fields: table 6 has c = 1 and r = 1, so its running mark is drawn at
    // (238, 187).
    const int32_t c = (t - 1) % 4, r = (t - 1) / 4;
    const TTable& table = Tables[size_t(t)];
    if (table.Running) GobangPicture(RunningMark, 173 * c + 65, 137 * r + 50);
    THuman& p1 = *Place1Figures[size_t(t)];
    THuman& p2 = *Place2Figures[size_t(t)];
    // Set on each frame because SetupTableFigures moves the opponent's figure beside the board,
    // and it has to return to its table afterwards.
    GobangPlaceFigure(p1, 173 * c + 67, 137 * r + 86, 52);
    GobangPlaceFigure(p2, 173 * c + 166, 137 * r + 74, 48);
    for (THuman* h : {&p1, &p2})
      if (h->CharId != 0 && !table.Running) figure::Draw(*h, 1, 1, 255, 0);
    if (!form) continue;
    TGobangForm::TTableFields& fields = form->TableFields[size_t(t)];
    // A full table offers no seat. During a refusal the button is left as it is, since SitClick
    // has hidden two of them for that time.
    if (p1.CharId != 0 && p2.CharId != 0)
      GobangShown(fields.Sit, false);
    else if (!form->RefusalShown)
      GobangShown(fields.Sit, true);
    if (p1.CharId == 0 && p2.CharId == 0) {
      GobangShown(fields.NoOther, true);
      GobangShown(fields.Name1, false);
      GobangShown(fields.Name2, false);
      GobangShown(fields.Stake, false);
      continue;
    }
    if (table.Running) {
      GobangShown(fields.Stake, false);
    } else {
      GobangPicture(MoneyBag, 173 * c + 50, 137 * r + 84);
      GobangShown(fields.Stake, true);
    }
    GobangShown(fields.NoOther, false);
    const std::pair<TFq_Editor*, THuman*> names[] = {{fields.Name1, &p1}, {fields.Name2, &p2}};
    for (const auto& [field, h] : names) {
      if (!field) continue;
      field->Visible = true;
      // The text is written straight into the field, so its length is set by hand below. A place
      // without a player shows the waiting text in place of a name.
      field->Text = h->CharId != 0 ? (kGobangPlayerPrefix + h->Name).substr(0, kGobangNameBytes)
                                   : std::string("Player: wait");
      field->TextLength = int32_t(field->Text.size());
    }
  }
  if (form) GobangShown(form->Thinking, false);
}

void TGobang::DrawTable() {
  TGobangForm* form = GobangForm;
  const TTable& mine = *MyTable();
  if (form) {
    // The hall's Paint closes the stake window when it sees this cleared.
    form->StakeWindowOpen = 0;
    for (int32_t t = 1; t <= kTables; ++t) {
      TGobangForm::TTableFields& f = form->TableFields[size_t(t)];
      for (TFq_GrBasic* c :
           {static_cast<TFq_GrBasic*>(f.Sit), static_cast<TFq_GrBasic*>(f.NoOther),
            static_cast<TFq_GrBasic*>(f.Name1), static_cast<TFq_GrBasic*>(f.Name2),
            static_cast<TFq_GrBasic*>(f.Stake), static_cast<TFq_GrBasic*>(f.Number)})
        GobangShown(c, false);
    }
  }
  if (TablePic >= 0 && PicDB) PicDB->DrawJpg(TablePic, 0, 0, 0);
  const bool myTurn = (mine.Colour == 1 || mine.Colour == 2) && mine.Waiting == 0;
  const int32_t mx = MouseInfo ? MouseInfo->x : -1000;
  const int32_t my = MouseInfo ? MouseInfo->y : -1000;
  const int32_t hoverCol = (mx - kCellsLeft) / kCell + 1;
  const int32_t hoverRow = (my - kCellsTop) / kCell + 1;
  for (int32_t col = 1; col <= kSide; ++col) {
    for (int32_t row = 1; row <= kSide; ++row) {
      const int32_t x = kCellsLeft + kCell * (col - 1), y = kCellsTop + kCell * (row - 1);
      // Besides 0 for empty, 1 for black and 2 for white, a cell can hold 3 or 4: a winning stone
      // hidden by BlinkWinningStones. Those draw nothing and get no hover mark either.
      const uint8_t v = Board[size_t(col)][size_t(row)];
      if (v == 1)
        GobangPicture(BlackStone, x, y);
      else if (v == 2)
        GobangPicture(WhiteStone, x, y);
      else if (v == 0 && myTurn && col == hoverCol && row == hoverRow)
        GobangPicture(HoverMark, x, y);
    }
  }
  if (mine.Colour == 1 || mine.Colour == 2) {
    const bool waiting = mine.Waiting != 0;
    const int32_t opponentIcon = mine.Colour == 1 ? WhiteIcon : BlackIcon;
    const int32_t ownIcon = mine.Colour == 1 ? BlackIcon : WhiteIcon;
    // The upper mark shows the opponent's stone while waiting, the lower one the player's own on
    // his turn.
    if (waiting) {
      GobangPicture(TurnMark, 586, 83);
      GobangPicture(opponentIcon, 552, 117);
    } else {
      GobangPicture(TurnMark, 585, 260);
      GobangPicture(ownIcon, 552, 296);
    }
  } else if (!Left && !Ended) {
    // Reached when the player's table has no colour and the game has not ended. RevLeave leads
    // here by setting MyTable to 0, as RevSit gives colours only to tables 1 to 16. Left keeps the
    // message and the leaving from being repeated.
    GobangTimed(TimedMsgBox, " has escaped!", 1200);
    if (form) GobangShown(form->Thinking, false);
    Left = 1;
    if (form) form->LeaveTable();
    // LeaveTable has reset the game, so nothing more of the board is drawn in this frame.
    return;
  }
  if (Ended) {
    DrawEnd();
    return;
  }
  const bool opponent = form && form->OpponentFigure && form->OpponentFigure->CharId != 0;
  // With nobody opposite there is no turn to time.
  if (!opponent) return;
  if (mine.Waiting == 0) {
    GobangShown(form->Thinking, false);
    const double since = GobangTick() - MoveTick;
    // The marker points at the opponent's last stone for the first three seconds of the player's
    // turn.
    if (since < 3000) DrawLastMoveMarker(LastMoveX, LastMoveY, since);
    DrawTurnTimer();
  } else {
    GobangPicture(TimerBar, 547, 495);
    GobangShown(form->Thinking, true);
  }
}

// Plays out the end by the time since EndTick: the winning stones blink until 3000 ms, the result
// stands over the board until 5000 ms, and after that the player returns to the hall.
void TGobang::DrawEnd() {
  TGobangForm* form = GobangForm;
  if (form) GobangShown(form->Thinking, false);
  const double d = GobangTick() - EndTick;
  if (d > 5000) {
    if (!Left) {
      // Set before LeaveTable, so the request to leave goes out once.
      Left = 1;
      if (form) form->LeaveTable();
    }
    return;
  }
  if (d > 3000) {
    // Cleared here so that the step after 5000 ms does leave, even if Left was already set.
    Left = 0;
    // Blinking may have stopped on a hidden step, so the row is shown again under the result.
    BlinkWinningStones(1);
    DrawLetterText(311, 248, ResultText, 0, 1.0f, 60, 0, true, true);
    if (SoundPending) {
      // The text must equal what RevGameOver stored, including the space after "Win". A draw plays
      // no sound, but the pending flag is cleared all the same.
      if (ResultText == "You Win ")
        PlaySoundByName("sound\\wav0153.wav");
      else if (ResultText == "You Lose")
        PlaySoundByName("sound\\wav1607.wav");
      SoundPending = 0;
    }
    return;
  }
  // Half-second steps from the end: odd steps hide the row, even ones show it.
  const int32_t step = int32_t(std::ceil(d / 500)) - 1;
  if (d > 500) BlinkWinningStones(step % 2 == 1 ? 0 : 1);
}

// Hides or shows the five stones by replacing each value v with 5 - v: black goes between 1 and 4,
// white between 2 and 3. The colour can thus be restored without storing it elsewhere.
void TGobang::BlinkWinningStones(int32_t Show) {
  const TStone& first = WinningStones[1];
  if (first.Column < 1 || first.Column > kSide || first.Row < 1 || first.Row > kSide) return;
  // The first stone answers for the whole row, as the five are changed together.
  const uint8_t v = Board[size_t(first.Column)][size_t(first.Row)];
  if (v < 1 || v > 4) return;
  const bool shown = v == 1 || v == 2;
  // Nothing is done if the row is already as asked; otherwise calls on successive frames would
  // flip it back and forth.
  if ((Show == 0) != shown) return;
  for (int32_t j = 1; j <= 5; ++j) {
    const TStone& s = WinningStones[size_t(j)];
    if (s.Column < 1 || s.Column > kSide || s.Row < 1 || s.Row > kSide) continue;
    Board[size_t(s.Column)][size_t(s.Row)] = uint8_t(5 - v);
  }
}

void TGobang::DrawLastMoveMarker(int32_t X, int32_t Y, double Ms) {
  if (MoveMarker < 0 || !PicDB) return;
  const int32_t w = PicDB->PicWidth(MoveMarker);
  const int32_t h = PicDB->PicHeight(MoveMarker) / 2;
  // The picture holds two looks, one above the other, that change every half second: at 700 ms the
  // lower one is drawn.
  const bool upper = int32_t(Ms) / 500 % 2 == 0;
  const TRect half{0, upper ? 0 : h, w, upper ? h : 2 * h};
  PicDB->DrawRect(MoveMarker, X + 4, Y - 1, half, true, 0);
}

void TGobang::DrawTurnTimer() {
  GobangPicture(TimerBar, 547, 495);
  // Zero means that no turn is being timed, and only the empty bar is shown.
  if (TurnStart == 0) return;
  // Whole milliseconds, so that a step of the day fraction cannot move a
  // segment's edge.
  const double seconds = std::nearbyint((Now() - TurnStart) * 86'400'000.0) / 1000.0;
  // One segment stands for two seconds: with 13.4 seconds left, 14 / 2 gives 7 segments.
  int32_t n = int32_t(std::ceil(kTurnSeconds - seconds)) / 2;
  if (n <= 0) {
    n = 0;
    // Time is up; clearing the start stops the clock until RevMove or RevStart sets it again.
    TurnStart = 0;
  }
  // RevMove sets the counter to 2, so the sound plays once as the bar reaches two, one and no
  // segments. Lowering the counter after each sound keeps it from repeating on the following
  // frames, and after 0 it is back at 2.
  if (MyTable()->Waiting == 0 && n == BeepCounter) {
    PlaySoundByName("sound\\wav0145.wav");
    if (BeepCounter == 0) BeepCounter = 3;
    --BeepCounter;
  }
  for (int32_t k = 0; k < n; ++k)
    GobangPicture(TimerSegment, 553 + 16 * k, 514);
}

// A press on a player's figure sets him as the whisper target, in either view and with any mouse
// button. The rest handles a move and needs the board view, button 0 and the player's turn.
void TGobang::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  const auto whisper = [](const THuman* h) {
    if (!h || h->CharId == 0 || h->CharId == GobangMyId()) return;
    if (InputBar) InputBar->SetWhisperTarget(h->CharId);
    if (DetachedInputBar) DetachedInputBar->SetWhisperTarget(h->CharId);
  };
  for (int32_t t = 1; t <= kTables; ++t)
    for (const auto* figures : {&Place1Figures, &Place2Figures}) {
      const THuman* h = (*figures)[size_t(t)].get();
      if (h && h->MouseOver) whisper(h);
    }
  if (TableView != 1) return;
  const THuman* opponent = GobangForm ? GobangForm->OpponentFigure : nullptr;
  if (opponent && opponent->MouseOver) whisper(opponent);
  TTable& mine = *MyTable();
  if (Button != 0 || mine.Waiting != 0) return;
  // Tested before dividing, because integer division rounds toward zero and a press just left of
  // the board would otherwise count as column 1.
  if (X < kCellsLeft || X >= kCellsLeft + kSide * kCell || Y < kCellsTop ||
      Y >= kCellsTop + kSide * kCell)
    return;
  const int32_t col = (X - kCellsLeft) / kCell + 1;
  const int32_t row = (Y - kCellsTop) / kCell + 1;
  // Cells are numbered down the columns from 0. With fifteen to a side, column 3 and row 5 give 2
  // * 15 + 4 = 34; RevMove does the reverse.
  CellChoice = uint8_t((col - 1) * kSide + row - 1);
  if (Board[size_t(col)][size_t(row)] != 0) return;
  // Ends the turn before the server answers, so a second quick press cannot send another move. The
  // board itself is not touched until RevMove.
  mine.Waiting = 1;
  SendGobang(5);
}

void TGobang::ConfirmStart() {
  TTable& mine = *MyTable();
  const int32_t stake = StakeGold(mine.Stake);
  const int32_t gold = LocalPlayer ? LocalPlayer->Gold : 0;
  // A refusal stops the start: nothing is sent without the money.
  if (gold < stake) return gobang::TAnteForm::ShowNoMoney(1);
  // The same limit as the hall's: 9,999,900 gold and a stake of 100 make 10,000,000 and are
  // refused.
  if (int64_t(stake) + gold >= 10'000'000) return gobang::TAnteForm::ShowNoMoney(2);
  const uint32_t me = GobangMyId();
  // The question may have stood open for a while; if the other place is empty by now, there is
  // nobody to start with.
  if ((mine.Place1 == int32_t(me) && mine.Place2 == 0) ||
      (mine.Place2 == int32_t(me) && mine.Place1 == 0)) {
    GobangTimed(AskMsgBox2, "Player left", 1200);
    return;
  }
  SendGobang(4);
}

// Seats a player. For the local player it copies his own look and fixes his table, colour and
// turn; for another it fetches the look from the world players. T and P must already be checked.
void TGobang::RevSit(uint8_t T, uint8_t P, uint32_t Id) {
  TTable& table = Tables[T];
  table.Running = 0;
  (P == 1 ? table.Place1 : table.Place2) = int32_t(Id);
  THuman& h = *Figure(T, P);
  if (Id != 0 && Id == GobangMyId()) {
    h.CopyLocalPlayerLook();
    h.CharId = Id;
    if (LocalPlayer) h.Name = LocalPlayer->Name;
    h.EquipLooks[3] = {};
    // Place 1 plays black and moves first, so place 2 starts by waiting.
    table.Waiting = P == 1 ? 0 : 1;
    table.Colour = P;
    if (GobangForm) GobangForm->MyTable = T;
  } else {
    // The look is filled in only if the id came in the hall's list; otherwise the figure stays
    // blank. The id is written afterwards because blanking sets it to 0.
    GobangBlankLook(h);
    if (InHall(Id) && WHumManage) WHumManage->UpdateWorldPlayer(Id, h);
    // Drawn as a player's figure, as the local player's copy is.
    h.Kind = 1;
    h.CharId = Id;
  }
  h.PosX = h.PosY = 1;
  const int32_t other = P == 1 ? table.Place2 : table.Place1;
  // Only a player already seated is asked, when somebody else takes the other place; the newcomer
  // and players at other tables see no question.
  if (other == 0 || uint32_t(other) != GobangMyId() || Id == GobangMyId() || !AskMsgBox) return;
  AskMsgBox->ShowMessageBox(
      "Start the game?", true,
      [] {
        // The game may have ended before the answer, so it is looked up again and not captured.
        if (TGobang* g = RunningGobang()) g->ConfirmStart();
      },
      [] {
        if (GobangForm) GobangForm->LeaveTable();
      },
      false);
}

void TGobang::RevLeave(uint8_t T, uint8_t P) {
  TTable& table = Tables[T];
  table.Running = 0;
  THuman& h = *Figure(T, P);
  // Must come before the id is cleared below, as it compares that id with the local player's.
  if (h.CharId != 0 && h.CharId == GobangMyId() && GobangForm) GobangForm->MyTable = 0;
  h.CharId = 0;
  (P == 1 ? table.Place1 : table.Place2) = 0;
}

void TGobang::RevStart(uint8_t T) {
  // The mark is set for whichever table starts, so the hall shows it as running; only the player's
  // own table goes on to open the board.
  Tables[T].Running = 1;
  Left = 0;
  if (!GobangForm || GobangForm->MyTable != T) return;
  GobangForm->SetupTableFigures();
  TableView = 1;
  GobangTimed(AskMsgBox2, "Chess has begun", 1200);
  for (int32_t t = 1; t <= kTables; ++t) {
    GobangShown(GobangForm->TableFields[size_t(t)].Sit, false);
    GobangShown(GobangForm->TableFields[size_t(t)].Number, false);
  }
  // The first turn has no move before it, so its clock starts here.
  TurnStart = Now();
}

// Places a stone for either side, the player's own included. Cell 34 goes to column 34 / 15 + 1 =
// 3 and row 34 % 15 + 1 = 5.
void TGobang::RevMove(uint8_t Colour, uint8_t Cell) {
  Board[size_t(Cell / kSide + 1)][size_t(Cell % kSide + 1)] = Colour;
  PlaySoundByName("Sound\\wav0154.wav");
  LastMoveX = kCellsLeft + kCell * (Cell / kSide);
  LastMoveY = kCellsTop + kCell * (Cell % kSide);
  TTable& mine = *MyTable();
  // The turn follows the colour just played: after the player's own stone he waits, after the
  // other's he may move.
  if (Colour == mine.Colour) {
    mine.Waiting = 1;
  } else {
    mine.Waiting = 0;
    BeepCounter = 2;
  }
  MoveTick = GobangTick();
  TurnStart = Now();
}

void TGobang::RevGameOver(uint8_t Colour, const std::array<uint8_t, 5>& Cells) {
  // The winning stones are kept in entries 1 to 5, with columns and rows counted from 1 as on the
  // board.
  for (size_t j = 0; j < 5; ++j)
    WinningStones[j + 1] = {Cells[j] / kSide + 1, Cells[j] % kSide + 1};
  // DrawEnd measures its steps from this moment.
  EndTick = GobangTick();
  Ended = 1;
  SoundPending = 1;
  // Colour is the winner's, with 0 for a draw. DrawEnd compares these texts to choose the sound,
  // so the two places must be changed together.
  if (Colour == 0)
    ResultText = "Draw Game";
  else if (Colour == MyTable()->Colour)
    ResultText = "You Win ";
  else
    ResultText = "You Lose";
}

// Splits a message by its first byte. Table, place and cell numbers are checked here before they
// are used as indexes, so the Rev methods do not check them again; a bad one is logged and its
// message dropped.
void TGobang::RevGobang(std::string_view Payload) {
  net::Reader in(Payload);
  switch (in.u8()) {
    case 1: {
      const uint16_t count = in.u16();
      // The loop also ends when fewer than four bytes remain, so a count larger than the data does
      // not read past it.
      for (uint32_t i = 0; i < count && in.remaining() >= 4; ++i) {
        const uint32_t id = in.u32();
        if (id == 0) continue;
        const int32_t slot = PlayerSlotOf(id);
        // Slot 0 means that the list is full, and the id is passed over.
        if (slot != 0) Ids[size_t(slot)] = id;
      }
      return;
    }
    case 2:
    case 7: {
      const uint8_t t = in.u8();
      const uint8_t code = in.u8();
      if (!GobangTableOk(t)) return;
      const char* text = StakeText(code);
      if (!text || !GobangForm) return;
      // The stake arrives as a code and is kept as text in the hall's field, from which StakeOf
      // reads it when a player sits down or leaves.
      if (TFq_Editor* f = GobangForm->TableFields[t].Stake) f->SetText(text);
      return;
    }
    case 3: {
      const uint8_t t = in.u8();
      const uint8_t p = in.u8();
      in.need(4);
      const uint32_t id = in.u32();
      if (GobangTableOk(t) && GobangPlaceOk(p)) RevSit(t, p, id);
      return;
    }
    case 4: {
      const uint8_t t = in.u8();
      const uint8_t p = in.u8();
      if (GobangTableOk(t) && GobangPlaceOk(p)) RevLeave(t, p);
      return;
    }
    case 5: {
      const uint8_t t = in.u8();
      if (GobangTableOk(t)) RevStart(t);
      return;
    }
    case 6: {
      const uint8_t kind = in.u8();
      const uint8_t colour = in.u8();
      if (kind == 1) {
        // Read only for a move; an ended game carries five cells instead.
        const uint8_t cell = in.u8();
        // A stone is black or white: another colour would fill a cell with
        // nothing drawn on it.
        if (colour != 1 && colour != 2) return GobangDrop("colour " + std::to_string(colour));
        if (GobangCellOk(cell)) RevMove(colour, cell);
      } else if (kind == 2) {
        std::array<uint8_t, 5> cells{};
        for (uint8_t& c : cells)
          c = in.u8();
        // The whole result is dropped if one of the five cells is off the board, before any state
        // changes.
        for (const uint8_t c : cells)
          if (!GobangCellOk(c)) return;
        RevGameOver(colour, cells);
      } else if (kind == 3) {
        if (GobangForm) GobangForm->LeaveTable();
      }
      return;
    }
    default:
      return;
  }
}

void RegisterSportGame_gobang() {
  RegisterSportGame(
      kGobangType, [](const TSportArgs&) { return std::make_unique<TGobang>(); },
      [] {
        if (GobangForm) {
          GobangForm->Hide();
          // Tested separately because the stake window clears this pointer when it is freed first.
          if (GobangForm->Ante) GobangForm->Ante->Hide();
        }
      });
}

void RegisterGobangMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      57, 11,
      [](std::string_view p) {
        // Messages that arrive while no game is running are ignored.
        if (TGobang* g = RunningGobang()) g->RevGobang(p);
      },
      "minigames five in a row");
}
