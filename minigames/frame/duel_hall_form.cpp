// The stake duels' hall window and its stake window.
#include "minigames/frame/duel_hall_form.h"

#include <string>

#include "actors/human.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/duel_hall.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/stake_hall.h"
#include "minigames/frame/stake_requests.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "sound/music.h"
#include "text/chinese.h"

namespace duel_hall_form {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kNameColour = 0xFFFF00;
constexpr uint32_t kStakeColour = 0xFFFF;
// "確認" and "關閉" in Big5.
constexpr const char* kConfirmHint = "\xBD\x54\xBB\x7B";
constexpr const char* kCloseHint = "\xC3\xF6\xB3\xAC";
// Six characters, the same text Padded(0) builds: five spaces and the digit.
constexpr const char* kZeroAmount = "     0";

// Without a local player the gold counts as 0, so a positive stake is refused while stake 0 still
// passes.
int32_t Gold() {
  return LocalPlayer ? LocalPlayer->Gold : 0;
}

// 0 stands for no player here and for an empty seat in the tables, so seat checks test for 0
// before comparing with this id.
uint32_t OwnId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

// The picture's width and a third of its height: the three looks of a
// button stand one above the other.
TFq_FixedButton* LookButton(TFq_GrBasic* Parent, const std::string& Name, int32_t X, int32_t Y) {
  // Both sizes stay 0 when the picture cannot be loaded; the button is still created, so callers
  // get a widget to configure. A picture 90 high gives a button 30 high.
  int32_t w = 0, h = 0;
  if (PicDB) {
    const int32_t pic = PicDB->IndexOrLoad(Name);
    if (pic >= 0) {
      w = PicDB->PicWidth(pic);
      h = PicDB->PicHeight(pic) / 3;
    }
  }
  return NewPictureButton(Parent, Name, X, Y, w, h);
}

// The amount text as the field shows it, right-aligned in six places.
std::string Padded(int32_t Amount) {
  // 50 becomes four spaces and "50"; a text of six or more characters is returned unchanged.
  std::string s = std::to_string(Amount);
  return s.size() < 6 ? std::string(6 - s.size(), ' ') + s : s;
}

}  // namespace duel_hall_form

namespace dhf = duel_hall_form;

TDuelAnteForm::TDuelAnteForm(TDuelHallForm& Hall, const char* Tag)
    : hall_(&Hall), global_(Hall.Layout.AnteGlobal) {
  if (global_) *global_ = this;
  ClassTag = Tag;
  SetPicture("Form_Ante", 230, 260, 269, 177, false, 0, 0, 0, 0);
  BorderLeft = 75;
  BorderTop = 90;
  BorderRight = 53;
  BorderBottom = 80;
  AmountField = NewTextField(this, 186, 117, 60, 20, dhf::kWhite);
  AmountField->SetAlignment(2);
  AmountField->ReadOnly = true;
  AmountField->SetText(dhf::kZeroAmount);
  OkButton = NewActionButton(this, "btn_Ok_2", 62, 148, 67, 25, [this] { Confirm(); });
  OkButton->SetHint(dhf::kConfirmHint);
  CancelButton = NewActionButton(this, "btn_Cancel_S", 143, 148, 67, 25, [this] { Cancel(); });
  CancelButton->SetHint(dhf::kCloseHint);
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", Width - 22, 23, 17, 17);
  CloseButton->OnLeftDown = [this] { Cancel(); };
  // Three buttons in the upper row, two in the lower. The index is also the amount code: button 2
  // takes picture "btn_Gobang_A2" and picks 100 gold, so the order must match kStakeAmounts.
  const int32_t places[5][2] = {{24, 78}, {101, 78}, {178, 78}, {24, 113}, {101, 113}};
  for (int32_t c = 0; c < 5; ++c) {
    AmountButtons[size_t(c)] =
        NewActionButton(this, "btn_Gobang_A" + std::to_string(c), places[c][0], places[c][1], 67,
                        25, [this, c] { Pick(c); });
  }
  auto* bag = new TFq_panel(this);
  bag->SetPicture("GdMoney2", 31, 43, 32, 32, false, 0, 0, 0, 0);
  Visible = false;
}

// Both pointers are cleared only if they still name this window, so a newer window registered in
// the same place keeps its entry.
TDuelAnteForm::~TDuelAnteForm() {
  if (global_ && *global_ == this) *global_ = nullptr;
  if (hall_ && hall_->Ante == this) hall_->Ante = nullptr;
}

void TDuelAnteForm::Pick(int32_t Code) {
  if (Code < 0 || Code >= int32_t(kStakeAmounts.size())) return;
  const int32_t amount = kStakeAmounts[size_t(Code)];
  // A stake equal to the gold is allowed: 200 passes with 200 gold and is refused with 199. After
  // a refusal the field keeps its former amount.
  if (amount > 0 && dhf::Gold() < amount) return ShowNoMoney(1);
  AmountField->SetText(dhf::Padded(amount));
}

void TDuelAnteForm::ShowNoMoney(int32_t Kind) {
  if (!TimedMsgBox) return;
  if (Kind == 1) TimedMsgBox->ShowMessage("Not enough money!", 1200, false, false);
  if (Kind == 2) TimedMsgBox->ShowMessage("Not enough money. Can't play", 1200, false, false);
}

// Takes the table from the hall's ClickedTable, which SeatClick set before the window opened, and
// the amount from the field's text. The window is not hidden here: StakeWindowFlag goes to 0 and
// the hall's Paint hides it.
void TDuelAnteForm::Confirm() {
  const int32_t amount = AmountOf(AmountField->Text);
  if (amount >= 1 && CheckSecurityLock(2, 2)) return;
  // An amount out of range is corrected in the field and nothing is sent; the player has to press
  // OK again. 501 becomes 500 this way.
  if (amount >= 501) return AmountField->SetText("500");
  if (amount < 0) return AmountField->SetText("0");
  if (!hall_) return;
  TDuelHallForm& hall = *hall_;
  TDuelHallGame* game = hall.Game();
  if (!game) return;
  hall.SelectedTable = hall.ClickedTable;
  THallTable& t = game->Tables[hall.SelectedTable];
  const uint32_t own = dhf::OwnId();
  // The id of another player at the table, 0 if there is none. The player's own id does not count,
  // so a table with Seat1 own and Seat2 empty can still be staked.
  const uint32_t waiting = t.Seat1 != 0 && t.Seat1 != own   ? t.Seat1
                           : t.Seat2 != 0 && t.Seat2 != own ? t.Seat2
                                                            : 0;
  // Someone sat down while the window was open. The selection goes back to 0, so that ReturnClick
  // and PrepareMatchFigures do not take this table for the player's own.
  if (waiting != 0) {
    if (AskMsgBox2) AskMsgBox2->ShowMessage("Players started", 1200, false, false);
    hall.StakeWindowFlag = 0;
    hall.SelectedTable = 0;
    return;
  }
  // The table holds the stake's code, not the gold. A negative code means the amount is not one of
  // the stakes, and the table's former code stays.
  const int32_t code = StakeCodeOf(amount);
  if (code >= 0) t.Stake = code;
  hall.StakeWindowFlag = 0;
  // The seat and stake fields are filled before the request goes out, as in SeatClick.
  if (TStakeFields* f = hall.Layout.Fields) {
    f->Seat = hall.SelectedTable;
    f->SeatValue[hall.SelectedTable] = t.Stake;
  }
  if (FConnect) FConnect->Send(106, hall.Layout.Minor, 3);
}

// Lowers the flag and leaves the hiding to the hall's Paint, so flag and window stay in step.
// Without a hall there is no flag to lower.
void TDuelAnteForm::Cancel() {
  if (hall_) hall_->StakeWindowFlag = 0;
}

void TDuelAnteForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 62, at.Y + 54, 0, dhf::kWhite, 0, Tju_Chinese::kOneLine, 16,
                        std::to_string(dhf::Gold()));
}

TDuelHallForm::TDuelHallForm(const TDuelHallLayout& L) : Layout(L) {
  ClassTag = L.ClassTag;
  Movable = false;
  SetPosition(80, 60);
  SetSize(640, 480);
  // Must come before the Close button is made: LookButton measures the picture, and one not yet
  // loaded would give a button of size 0 by 0.
  if (L.CloseFromPacks && PicDB && PicDB->IndexOrLoad(L.ClosePicture) < 0)
    PicDB->LoadFromPacks(L.ClosePicture, 0, 0, true);
  ReturnButton = dhf::LookButton(this, L.ReturnPicture, L.ReturnX, L.ReturnY);
  ReturnButton->SetHint("Return?");
  ReturnButton->OnLeftDown = [this] { ReturnClick(); };
  ReturnButton->Visible = false;
  CloseButton = dhf::LookButton(this, L.ClosePicture, 633, 454);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { Quit(); };
  // Tables count from 1, four to a row, and slot 0 of the widget arrays stays null. Table 6 gives
  // c = 1 and r = 1, so its seat button lies at (178, 126) and its stake label at (196, 166).
  for (int32_t i = 1; i <= kTables; ++i) {
    const int32_t c = (i - 1) % 4, r = (i - 1) / 4;
    TFq_FixedButton* seat = dhf::LookButton(this, L.SeatPicture, 174 * c + 4, 137 * r - 11);
    seat->Tag = i;
    seat->OnLeftDownTag = [this](int32_t Tag) { SeatClick(Tag); };
    SeatButtons[size_t(i)] = seat;
    // The text is more than display: SeatClick and ReturnClick read the table's stake back from
    // it, so it has to stay a readable amount.
    StakeLabels[size_t(i)] =
        new THallLabel(this, 173 * c + 23, 137 * r + 29, dhf::kStakeColour, "0", false);
    NoPlayerLabels[size_t(i)] =
        new THallLabel(this, 173 * c - 23, 137 * r + 60, dhf::kNameColour, "No other player", true);
    Seat1Labels[size_t(i)] =
        new THallLabel(this, 173 * c - 29, 137 * r + 53, dhf::kNameColour, "", false);
    Seat2Labels[size_t(i)] =
        new THallLabel(this, 173 * c - 29, 137 * r + 70, dhf::kNameColour, "", false);
  }
  OwnNameLabel = new THallLabel(this, L.OwnNameX, L.OwnNameY, dhf::kNameColour, "", false);
  OpponentLabel = new THallLabel(this, L.OpponentX, L.OpponentY, dhf::kNameColour, "", false);
  if (L.NextAndReady) {
    NextLabel = new THallLabel(this, 455, 345, dhf::kStakeColour, "Next", false);
    ReadyLabel = new THallLabel(this, 455, 225, dhf::kStakeColour, "Ready", false);
  }
  OwnFigure = std::make_unique<THuman>(-2);
  Ante = new TDuelAnteForm(*this, L.AnteClassTag);
  // The window manager frees it with the others; without one (a test) this
  // window does.
  if (UIHandler)
    UIHandler->AddWindow(Ante);
  else
    ownsAnte_ = true;
  Visible = false;
}

TDuelHallForm::~TDuelHallForm() {
  if (ownsAnte_) {
    // The stake window's destructor writes to this window's Ante; that is valid here, since the
    // members outlive the destructor's body.
    delete Ante;
  } else if (Ante) {
    // A stake window the manager still holds must not reach back here.
    Ante->hall_ = nullptr;
    // Hidden by hand, because this window's Paint, which otherwise hides it, will not run again.
    Ante->Visible = false;
  }
}

// Looked up on each call and not stored, because this window outlives the games; callers must
// expect null between duels.
TDuelHallGame* TDuelHallForm::Game() const {
  return TDuelHallGame::Running(Layout.Minor);
}

void TDuelHallForm::Send(uint8_t Sub) const {
  if (FConnect) FConnect->Send(106, Layout.Minor, Sub);
}

// Decides between a refusal, closing the open stake window, joining a waiting player and opening
// the stake window for a free table.
void TDuelHallForm::SeatClick(int32_t T) {
  TDuelHallGame* game = Game();
  if (!game || T < 1 || T > kTables) return;
  const int32_t stake = AmountOf(StakeLabels[size_t(T)]->Text);
  if (stake > 0 && CheckSecurityLock(2, 2)) return;
  if (stake > dhf::Gold()) {
    // Starts the money pause: seat buttons 2 and 3 go away with the message, and Paint brings them
    // back after kMoneyPauseMs.
    MoneyPause = 1;
    MoneyPauseStart = double(GetTickCount());
    SeatButtons[2]->Visible = false;
    SeatButtons[3]->Visible = false;
    TDuelAnteForm::ShowNoMoney(1);
    return;
  }
  if (Ante) Ante->AmountField->SetText(dhf::kZeroAmount);
  // A second seat click closes the open stake window, also when it lands on another table; it
  // takes one more click to open it there.
  if (StakeWindowFlag == 1) {
    StakeWindowFlag = 0;
    return;
  }
  if (Ante) Ante->Hide();
  if (game->InMatch) return;
  // Kept apart from SelectedTable: a click alone selects nothing until Confirm, or until a waiting
  // player is joined below.
  ClickedTable = uint8_t(T);
  const THallTable& t = game->Tables[size_t(T)];
  const uint32_t own = dhf::OwnId();
  // A waiting player has already set the stake, so the request goes out at once with the table's
  // code and no stake window opens.
  if ((t.Seat1 != 0 && t.Seat1 != own) || (t.Seat2 != 0 && t.Seat2 != own)) {
    SelectedTable = uint8_t(T);
    if (TStakeFields* f = Layout.Fields) {
      f->Seat = SelectedTable;
      f->SeatValue[SelectedTable] = t.Stake;
    }
    Send(3);
    return;
  }
  StakeWindowFlag = 1;
}

void TDuelHallForm::ReturnClick() {
  // An invalid table falls back to label 1 just to bind the reference, since label 0 is null; the
  // test below then leaves before that text matters.
  const std::string& label =
      StakeLabels[size_t(SelectedTable >= 1 && SelectedTable <= kTables ? SelectedTable : 1)]->Text;
  if (SelectedTable < 1 || SelectedTable > kTables || label.empty()) return LeaveTable();
  if (!AskMsgBox) return;
  const std::string question =
      AmountOf(label) >= 1 ? "Leaving will lose bet!\nBack to lobby?" : "Sure back to lobby?";
  // The answer arrives later, when the game may have ended. The callbacks therefore keep the minor
  // and look the hall up again instead of holding this window or the game.
  const uint8_t minor = Layout.Minor;
  const auto hall = [minor]() -> TDuelHallForm* {
    TDuelHallGame* g = TDuelHallGame::Running(minor);
    return g ? g->HallForm() : nullptr;
  };
  AskMsgBox->ShowMessageBox(
      question, true,
      [hall] {
        if (TDuelHallForm* w = hall()) w->LeaveTable();
      },
      [hall] {
        if (TDuelHallForm* w = hall()) w->StayAtTable();
      },
      false);
}

// Clears the match locally without waiting for a reply, then tells the server and puts the hall's
// controls back. It also works with no running game.
void TDuelHallForm::LeaveTable() {
  if (TDuelHallGame* game = Game()) {
    game->ResetMatch();
    game->InMatch = 0;
  }
  Send(6);
  ReturnButton->Visible = false;
  CloseButton->Visible = true;
  ShowSeatButtons(true);
}

void TDuelHallForm::Quit() {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  Hide();
  Visible = false;
  // Needed here because Paint returns early once the hall is invisible and would no longer hide
  // the stake window.
  if (Ante) Ante->Hide();
  Send(2);
}

void TDuelHallForm::PrepareMatchFigures() {
  OwnFigure->CopyLocalPlayerLook();
  TDuelHallGame* game = Game();
  // Cleared first, so an early return leaves no pointer to a figure of an earlier game. The figure
  // belongs to the game, not to this window.
  Opponent = nullptr;
  if (!game || SelectedTable < 1 || SelectedTable > kTables) return;
  const THallTable& t = game->Tables[SelectedTable];
  // With the own id in seat 1 the opponent is seat 2; otherwise seat 1 is taken.
  Opponent = &game->Figure(SelectedTable, t.Seat1 == dhf::OwnId() ? 2 : 1);
}

void TDuelHallForm::ShowSeatButtons(bool Shown) {
  for (int32_t i = 1; i <= kTables; ++i)
    SeatButtons[size_t(i)]->Visible = Shown;
}

void TDuelHallForm::ShowMatchLabels(bool Shown) {
  for (THallLabel* l : {OwnNameLabel, OpponentLabel, NextLabel, ReadyLabel})
    if (l) l->Visible = Shown;
}

// Besides drawing, brings the widgets in line with the state each frame: match names from the
// figures, the stake window from StakeWindowFlag, and the end of the money pause.
void TDuelHallForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  TDuelHallGame* game = Game();
  if (game && game->InMatch) {
    OwnNameLabel->Text = OwnFigure->Name;
    OpponentLabel->Text = Opponent ? Opponent->Name : std::string();
  }
  if (Ante) {
    if (StakeWindowFlag == 1 && !Ante->Visible) Ante->Show();
    if (StakeWindowFlag == 0 && Ante->Visible) Ante->Hide();
  }
  if (MoneyPause == 1 && TicksSince(MoneyPauseStart) > uint32_t(kMoneyPauseMs)) {
    MoneyPause = 0;
    // A table that went into play during the pause keeps its seat button hidden; without a game
    // both buttons return.
    for (int32_t t : {2, 3})
      if (!game || game->Tables[size_t(t)].InPlay == 0) SeatButtons[size_t(t)]->Visible = true;
  }
}
