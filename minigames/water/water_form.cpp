// The water duel's hall window and its stake window.
#include "minigames/water/water_form.h"

#include <string>

#include "actors/human.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/stake_hall.h"
#include "minigames/frame/stake_requests.h"
#include "minigames/sport_manage.h"
#include "minigames/water/water_main.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "sound/music.h"
#include "text/chinese.h"

TWaterForm* WaterForm = nullptr;

namespace water {

TAnteForm* AnteForm = nullptr;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kNameColour = 0xFFFF00;
constexpr uint32_t kStakeColour = 0xFFFF;
// "確認" and "關閉" in Big5.
constexpr const char* kConfirmHint = "\xBD\x54\xBB\x7B";
constexpr const char* kCloseHint = "\xC3\xF6\xB3\xAC";
constexpr const char* kZeroAmount = "     0";

int32_t Gold() {
  return LocalPlayer ? LocalPlayer->Gold : 0;
}

uint32_t OwnId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

void Send(uint8_t Major, uint8_t Minor, uint32_t Arg) {
  if (FConnect) FConnect->Send(Major, Minor, Arg);
}

// The picture's width and a third of its height: the three looks of a
// button stand one above the other.
TFq_FixedButton* LookButton(TFq_GrBasic* Parent, const std::string& Name, int32_t X, int32_t Y) {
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
  std::string s = std::to_string(Amount);
  return s.size() < 6 ? std::string(6 - s.size(), ' ') + s : s;
}

TAnteForm::TAnteForm() {
  ClassTag = "TAnteForm";
  SetPicture("Form_Ante", 230, 260, 269, 177, false, 0, 0, 0, 0);
  BorderLeft = 75;
  BorderTop = 90;
  BorderRight = 53;
  BorderBottom = 80;
  AmountField = NewTextField(this, 186, 117, 60, 20, kWhite);
  AmountField->SetAlignment(2);
  AmountField->ReadOnly = true;
  AmountField->SetText(kZeroAmount);
  OkButton = NewActionButton(this, "btn_Ok_2", 62, 148, 67, 25, [this] { Confirm(); });
  OkButton->SetHint(kConfirmHint);
  CancelButton = NewActionButton(this, "btn_Cancel_S", 143, 148, 67, 25, [this] { Cancel(); });
  CancelButton->SetHint(kCloseHint);
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", Width - 22, 23, 17, 17);
  CloseButton->OnLeftDown = [this] { Cancel(); };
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

TAnteForm::~TAnteForm() {
  if (AnteForm == this) AnteForm = nullptr;
}

void TAnteForm::Pick(int32_t Code) {
  if (Code < 0 || Code >= int32_t(kStakeAmounts.size())) return;
  const int32_t amount = kStakeAmounts[size_t(Code)];
  if (amount > 0 && Gold() < amount) return ShowNoMoney(1);
  AmountField->SetText(Padded(amount));
}

void TAnteForm::ShowNoMoney(int32_t Kind) {
  if (!TimedMsgBox) return;
  if (Kind == 1) TimedMsgBox->ShowMessage("Not enough money!", 1200, false, false);
  if (Kind == 2) TimedMsgBox->ShowMessage("Not enough money. Can't play", 1200, false, false);
}

void TAnteForm::Confirm() {
  const int32_t amount = AmountOf(AmountField->Text);
  if (amount >= 1 && CheckSecurityLock(2, 2)) return;
  if (amount >= 501) return AmountField->SetText("500");
  if (amount < 0) return AmountField->SetText("0");
  TWaterForm* hall = WaterForm;
  TWaterMain* game = RunningWater();
  if (!hall || !game) return;
  hall->SelectedTable = hall->ClickedTable;
  THallTable& t = game->Tables[hall->SelectedTable];
  const uint32_t own = OwnId();
  const uint32_t waiting = t.Seat1 != 0 && t.Seat1 != own   ? t.Seat1
                           : t.Seat2 != 0 && t.Seat2 != own ? t.Seat2
                                                            : 0;
  if (waiting != 0) {
    if (AskMsgBox2) AskMsgBox2->ShowMessage("Players started", 1200, false, false);
    hall->StakeWindowFlag = 0;
    hall->SelectedTable = 0;
    return;
  }
  const int32_t code = StakeCodeOf(amount);
  if (code >= 0) t.Stake = code;
  hall->StakeWindowFlag = 0;
  WaterFields().Seat = hall->SelectedTable;
  WaterFields().SeatValue[hall->SelectedTable] = t.Stake;
  Send(106, 11, 3);
}

void TAnteForm::Cancel() {
  if (WaterForm) WaterForm->StakeWindowFlag = 0;
}

void TAnteForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 62, at.Y + 54, 0, kWhite, 0, Tju_Chinese::kOneLine, 16,
                        std::to_string(Gold()));
}

}  // namespace water

TWaterForm::TWaterForm() {
  ClassTag = "TWaterForm";
  Movable = false;
  SetPosition(80, 60);
  SetSize(640, 480);
  if (PicDB && PicDB->IndexOrLoad("btn_Gobang_Exit") < 0)
    PicDB->LoadFromPacks("btn_Gobang_Exit", 0, 0, true);
  ReturnButton = water::LookButton(this, "Btn_ExitGuest_1", 643, 474);
  ReturnButton->SetHint("Return?");
  ReturnButton->OnLeftDown = [this] { ReturnClick(); };
  ReturnButton->Visible = false;
  CloseButton = water::LookButton(this, "btn_Gobang_Exit", 633, 454);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { Quit(); };
  for (int32_t i = 1; i <= kTables; ++i) {
    const int32_t c = (i - 1) % 4, r = (i - 1) / 4;
    TFq_FixedButton* seat = water::LookButton(this, "btn_Water_t", 174 * c + 4, 137 * r - 11);
    seat->Tag = i;
    seat->OnLeftDownTag = [this](int32_t Tag) { SeatClick(Tag); };
    SeatButtons[size_t(i)] = seat;
    StakeLabels[size_t(i)] =
        new THallLabel(this, 173 * c + 23, 137 * r + 29, water::kStakeColour, "0", false);
    NoPlayerLabels[size_t(i)] = new THallLabel(this, 173 * c - 23, 137 * r + 60, water::kNameColour,
                                               "No other player", true);
    Seat1Labels[size_t(i)] =
        new THallLabel(this, 173 * c - 29, 137 * r + 53, water::kNameColour, "", false);
    Seat2Labels[size_t(i)] =
        new THallLabel(this, 173 * c - 29, 137 * r + 70, water::kNameColour, "", false);
  }
  OwnNameLabel = new THallLabel(this, 455, 180, water::kNameColour, "", false);
  OpponentLabel = new THallLabel(this, 455, 130, water::kNameColour, "", false);
  NextLabel = new THallLabel(this, 455, 345, water::kStakeColour, "Next", false);
  ReadyLabel = new THallLabel(this, 455, 225, water::kStakeColour, "Ready", false);
  OwnFigure = std::make_unique<THuman>(-2);
  water::AnteForm = new water::TAnteForm();
  // The window manager frees it with the others; without one (a test) this
  // window does.
  if (UIHandler)
    UIHandler->AddWindow(water::AnteForm);
  else
    ownsAnte_ = true;
  Visible = false;
}

TWaterForm::~TWaterForm() {
  if (ownsAnte_) delete water::AnteForm;
  if (WaterForm == this) WaterForm = nullptr;
}

void TWaterForm::SeatClick(int32_t T) {
  TWaterMain* game = RunningWater();
  if (!game || T < 1 || T > kTables) return;
  const int32_t stake = AmountOf(StakeLabels[size_t(T)]->Text);
  if (stake > 0 && CheckSecurityLock(2, 2)) return;
  if (stake > water::Gold()) {
    MoneyPause = 1;
    MoneyPauseStart = double(GetTickCount());
    SeatButtons[2]->Visible = false;
    SeatButtons[3]->Visible = false;
    water::TAnteForm::ShowNoMoney(1);
    return;
  }
  if (water::AnteForm) water::AnteForm->AmountField->SetText(water::kZeroAmount);
  if (StakeWindowFlag == 1) {
    StakeWindowFlag = 0;
    return;
  }
  if (water::AnteForm) water::AnteForm->Hide();
  if (game->InMatch) return;
  ClickedTable = uint8_t(T);
  const THallTable& t = game->Tables[size_t(T)];
  const uint32_t own = water::OwnId();
  if ((t.Seat1 != 0 && t.Seat1 != own) || (t.Seat2 != 0 && t.Seat2 != own)) {
    SelectedTable = uint8_t(T);
    WaterFields().Seat = SelectedTable;
    WaterFields().SeatValue[SelectedTable] = t.Stake;
    water::Send(106, 11, 3);
    return;
  }
  StakeWindowFlag = 1;
}

void TWaterForm::ReturnClick() {
  const std::string& label =
      StakeLabels[size_t(SelectedTable >= 1 && SelectedTable <= kTables ? SelectedTable : 1)]->Text;
  if (SelectedTable < 1 || SelectedTable > kTables || label.empty()) return LeaveTable();
  if (!AskMsgBox) return;
  const std::string question =
      AmountOf(label) >= 1 ? "Leaving will lose bet!\nBack to lobby?" : "Sure back to lobby?";
  AskMsgBox->ShowMessageBox(
      question, true,
      [] {
        if (WaterForm) WaterForm->LeaveTable();
      },
      [] {
        if (WaterForm) WaterForm->StayAtTable();
      },
      false);
}

void TWaterForm::LeaveTable() {
  if (TWaterMain* game = RunningWater()) {
    game->ResetMatch();
    game->InMatch = 0;
  }
  water::Send(106, 11, 6);
  ReturnButton->Visible = false;
  CloseButton->Visible = true;
  ShowSeatButtons(true);
}

void TWaterForm::Quit() {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  Hide();
  Visible = false;
  if (water::AnteForm) water::AnteForm->Hide();
  water::Send(106, 11, 2);
}

void TWaterForm::PrepareMatchFigures() {
  OwnFigure->CopyLocalPlayerLook();
  TWaterMain* game = RunningWater();
  Opponent = nullptr;
  if (!game || SelectedTable < 1 || SelectedTable > kTables) return;
  const THallTable& t = game->Tables[SelectedTable];
  Opponent = &game->Figure(SelectedTable, t.Seat1 == water::OwnId() ? 2 : 1);
}

void TWaterForm::ShowSeatButtons(bool Shown) {
  for (int32_t i = 1; i <= kTables; ++i)
    SeatButtons[size_t(i)]->Visible = Shown;
}

void TWaterForm::ShowMatchLabels(bool Shown) {
  for (THallLabel* l : {OwnNameLabel, OpponentLabel, NextLabel, ReadyLabel})
    l->Visible = Shown;
}

void TWaterForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  TWaterMain* game = RunningWater();
  if (game && game->InMatch) {
    OwnNameLabel->Text = OwnFigure->Name;
    OpponentLabel->Text = Opponent ? Opponent->Name : std::string();
  }
  if (water::AnteForm) {
    if (StakeWindowFlag == 1 && !water::AnteForm->Visible) water::AnteForm->Show();
    if (StakeWindowFlag == 0 && water::AnteForm->Visible) water::AnteForm->Hide();
  }
  if (MoneyPause == 1 && TicksSince(MoneyPauseStart) > uint32_t(kMoneyPauseMs)) {
    MoneyPause = 0;
    for (int32_t t : {2, 3})
      if (!game || game->Tables[size_t(t)].InPlay == 0) SeatButtons[size_t(t)]->Visible = true;
  }
}

void RegisterWindowClasses_water(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWaterForm",
                      registration::WindowClass<TWaterForm>("minigames", {&WaterForm}));
}
