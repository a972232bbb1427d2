// The five-in-a-row hall window and its stake window.
#include "minigames/gobang/gobang_form.h"

#include <cstdlib>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/portrait_draw.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/gobang/gobang_game.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "sound/music.h"
#include "text/chinese.h"

// Shows the hall of sixteen tables and the small window for choosing a stake, and turns clicks
// into requests to the server. A press on a table's button runs SitClick, which checks the
// player's gold and then opens the stake window, joins at once or asks first; a request to sit
// ends in SendGobang. The two windows share StakeWindowOpen, ChosenTable and MyTable: click
// handlers set the flag, and the hall's Paint shows or hides the stake window to match. MyTable
// must be set before SendGobang, which reads it. Table and board state belong to the running
// TGobang, which may be absent.
TGobangForm* GobangForm = nullptr;

namespace {

constexpr uint32_t kHallYellow = 0xFFFF00;
constexpr uint32_t kHallCyan = 0xFFFF;
constexpr uint32_t kHallWhite = 0xFFFFFF;
// A stake is refused when the player's gold plus that stake would pass this limit.
constexpr int32_t kHallMaxGold = 9'999'999;
// String resources 65176 and 65173 in Big5: "確認", "關閉".
constexpr const char* kHallOk = "\xBD\x54\xBB\x7B";
constexpr const char* kHallCancel = "\xC3\xF6\xB3\xAC";
// Six characters wide, the width to which Pick pads its amounts; StakeNumber drops the leading
// spaces again.
constexpr const char* kHallNoStake = "     0";

int32_t HallGold() {
  return LocalPlayer ? LocalPlayer->Gold : 0;
}

// A read-only line on the window's own drawing; presses pass through it.
TFq_Editor* HallField(TFq_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H,
                      uint32_t Colour, const std::string& Text, bool Shown) {
  TFq_Editor* e = NewTextField(Parent, X, Y, W, H, Colour);
  e->ReadOnly = true;
  e->PixelHitTest = true;
  e->SetText(Text);
  e->Visible = Shown;
  return e;
}

// A button of three looks stacked in its picture.
TFq_FixedButton* HallButton(TFq_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  // This size serves when the picture cannot be found.
  int32_t w = 60, h = 24;
  if (PicDB) {
    const int32_t pic = PicDB->IndexOrLoad(Picture);
    if (pic >= 0) {
      w = PicDB->PicWidth(pic);
      h = PicDB->PicHeight(pic) / 3;
    }
  }
  return NewPictureButton(Parent, Picture, X, Y, w, h);
}

void HallTimed(TFq_TalkMsgFormPlus* Box, const std::string& Text, int32_t Ms) {
  if (Box) Box->ShowMessage(Text, Ms, false, false);
}

// A place of the table held by a player other than the local one.
bool HallHeldByOther(const TGobang& Game, int32_t Table) {
  // A place id of 0 means free. Without a local player me is 0 as well, so a taken place then
  // counts as another's. The caller must have checked Table with HallTable, since it is used as an
  // index here.
  const TGobang::TTable& t = Game.Tables[size_t(Table)];
  const int32_t me = LocalPlayer ? int32_t(LocalPlayer->Id) : 0;
  return (t.Place1 != 0 && t.Place1 != me) || (t.Place2 != 0 && t.Place2 != me);
}

// The portrait has no picture of a player's figure: players stand as on
// the map.
void HallFigure(THuman& H) {
  if (H.BodyType == 1 || H.BodyType == 2)
    figure::Draw(H, 1, 1, 255, 0);
  else
    DrawHumanPortrait(H, 0, false);
}

bool HallTable(int32_t T) {
  // Entry 0 of the table arrays stands for no table, so valid numbers start at 1.
  return T >= 1 && T <= TGobangForm::kTables;
}

}  // namespace

// Trims spaces, accepts one leading sign and otherwise digits alone, and clamps the result to two
// thousand million either way. "   200" gives 200, "12a", "-" and blank text give 0, and
// "3000000000" gives 2000000000.
int32_t StakeNumber(const std::string& Text) {
  size_t i = Text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  const size_t end = Text.find_last_not_of(' ') + 1;
  const std::string s = Text.substr(i, end - i);
  size_t digits = s[0] == '-' || s[0] == '+' ? 1 : 0;
  // The limit of ten characters counts the sign, and it keeps the number well inside what strtoll
  // can hold.
  if (digits >= s.size() || s.size() > 10) return 0;
  for (size_t k = digits; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return 0;
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  return v > 2'000'000'000 ? 2'000'000'000 : v < -2'000'000'000 ? -2'000'000'000 : int32_t(v);
}

// --- The stake window ----------------------------------------------------------------------

namespace gobang {

TAnteForm::TAnteForm() {
  ClassTag = "TAnteForm";
  Movable = false;
  SetPicture("Form_Ante", 230, 260, 269, 177, false, 0, 0, 0, 0);
  SetBorders(75, 90, 80, 53);
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", Width - 22, 23, 17, 17);
  CloseButton->OnLeftUp = [this] { Cancel(); };
  Amount = NewTextField(this, 185, 116, 60, 20, kHallWhite);
  Amount->SetText(kHallNoStake);
  const auto button = [this](const char* Picture, int32_t X, int32_t Y, const char* Caption) {
    auto* b = new TFq_Button(this);
    b->SetPicture(Picture, X, Y, 67, 25, true, 0, 0, 67, 25);
    b->SetColor(kHallWhite);
    if (*Caption) b->SetCaption(Caption);
    return b;
  };
  OkButton = button("btn_Ok_2", 62, 148, kHallOk);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = button("Btn_Cancel_s", 143, 148, kHallCancel);
  CancelButton->OnLeftUp = [this] { Cancel(); };
  struct TPick {
    const char* Picture;
    int32_t X, Y, Gold;
  };
  // The amounts stand in the order of the stake codes 0 to 4, the same order as kAmounts in
  // Confirm.
  static constexpr TPick kPicks[] = {{"btn_Gobang_A0", 24, 78, 0},
                                     {"btn_Gobang_A1", 101, 78, 50},
                                     {"btn_Gobang_A2", 178, 78, 100},
                                     {"btn_Gobang_A3", 24, 113, 200},
                                     {"btn_Gobang_A4", 101, 113, 500}};
  for (size_t i = 0; i < 5; ++i) {
    const TPick& p = kPicks[i];
    AmountButtons[i] = button(p.Picture, p.X, p.Y, "");
    // The handler outlives this loop, so it takes the amount by value and not a reference to the
    // entry.
    const int32_t gold = p.Gold;
    AmountButtons[i]->OnLeftUp = [this, gold] { Pick(gold); };
  }
  MoneyBag = new TFq_panel(this);
  MoneyBag->SetPicture("GdMoney2", 31, 43, 32, 32, false, 0, 0, 0, 0);
  // Stays hidden until the hall's Paint finds StakeWindowOpen set.
  Visible = false;
}

TAnteForm::~TAnteForm() {
  // The window manager may free this window before the hall, whose plain pointer to it must not be
  // left dangling.
  if (GobangForm && GobangForm->Ante == this) GobangForm->Ante = nullptr;
}

// Puts a fixed amount in the text field if the player can both afford it and still hold the
// winnings. With 9,999,950 gold, picking 100 is refused with message 2, because the sum is
// 10,000,050.
void TAnteForm::Pick(int32_t A) {
  if (A == 0) {
    Amount->SetText(kHallNoStake);
    return;
  }
  if (HallGold() < A) return ShowNoMoney(1);
  if (int64_t(HallGold()) + A > kHallMaxGold) return ShowNoMoney(2);
  std::string text = std::to_string(A);
  // Right-aligns by padding to six characters: 50 gets four spaces in front, 500 gets three.
  Amount->SetText(std::string(6 - text.size(), ' ') + text);
}

// Takes the typed or picked amount, claims the chosen table and asks the server for a place. A
// return before StakeWindowOpen is cleared leaves the window open for another try.
void TAnteForm::Confirm() {
  TGobangForm* hall = GobangForm;
  TGobang* game = RunningGobang();
  if (!hall || !game) return;
  const int32_t s = StakeNumber(Amount->Text);
  // The lock is asked about only when gold is at stake; a game for nothing goes on without it.
  if (s >= 1 && CheckSecurityLock(2, 2)) return;
  // An amount above the highest stake is replaced in the field and not sent, so the player sees
  // the new figure and has to press OK again.
  if (s >= 501) {
    Amount->SetText("500");
    return;
  }
  if (s < 0) {
    Amount->SetText("0");
    return;
  }
  // SendGobang takes the table from MyTable, so it is set before the request, and put back to 0 on
  // the refusals below.
  hall->MyTable = hall->ChosenTable;
  if (!HallTable(hall->MyTable)) {
    hall->MyTable = 0;
    hall->StakeWindowOpen = 0;
    return;
  }
  // Another player may have sat down while the stake window was open, so the places are looked at
  // again.
  if (HallHeldByOther(*game, hall->MyTable)) {
    HallTimed(AskMsgBox2, "Players started", 1200);
    hall->StakeWindowOpen = 0;
    hall->MyTable = 0;
    return;
  }
  static constexpr int32_t kAmounts[] = {0, 50, 100, 200, 500};
  // The table keeps the stake as a code and not as gold: 200 is stored as 3. SendGobang passes on
  // these codes.
  for (int32_t code = 0; code < 5; ++code)
    if (s == kAmounts[code]) game->Tables[size_t(hall->MyTable)].Stake = code;
  hall->StakeWindowOpen = 0;
  SendGobang(3);
}

void TAnteForm::Cancel() {
  if (GobangForm) GobangForm->StakeWindowOpen = 0;
}

// Static, so that the hall and the game can show the same two refusals: 1 for too little gold, 2
// for gold that would pass the limit.
void TAnteForm::ShowNoMoney(int32_t Kind) {
  if (Kind == 1) HallTimed(TimedMsgBox, "Not enough money!", 1200);
  if (Kind == 2) HallTimed(TimedMsgBox, "Money won't be able to pay off", 1200);
}

void TAnteForm::Paint() {
  TFq_Form::Paint();
  const TPoint o = AbsolutePos();
  Tju_Chinese::DrawText(o.X + 62, o.Y + 54, 0, kHallWhite, 0, 100, 20, std::to_string(HallGold()));
}

}  // namespace gobang

// --- The hall window -----------------------------------------------------------------------

TGobangForm::TGobangForm() {
  ClassTag = "TGobangForm";
  Movable = false;
  SetPicture("", 80, 60, 640, 480, false, 0, 0, 0, 0);
  ReturnButton = HallButton(this, "Btn_ExitGuest_1", 643, 474);
  ReturnButton->SetHint("Return?");
  ReturnButton->OnLeftDown = [this] { ReturnClick(); };
  ReturnButton->Visible = false;
  CloseButton = HallButton(this, "btn_Gobang_Exit", 633, 454);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { Quit(); };
  // Tables fill a grid of four columns and four rows, counted from 1. Table 7 has c = 2 and r = 1,
  // so its stake field stands at (346, 166).
  for (int32_t t = 1; t <= kTables; ++t) {
    const int32_t c = (t - 1) % 4, r = (t - 1) / 4;
    TTableFields& f = TableFields[size_t(t)];
    f.Stake = HallField(this, 173 * c, 137 * r + 29, 180, 24, kHallCyan, "0", false);
    f.NoOther =
        HallField(this, 173 * c - 23, 137 * r + 60, 180, 24, kHallYellow, "No other player", true);
    f.Name1 = HallField(this, 173 * c - 29, 137 * r + 53, 180, 24, kHallYellow, "", false);
    f.Name2 = HallField(this, 173 * c - 29, 137 * r + 70, 180, 24, kHallYellow, "", false);
    f.Number = HallField(this, 173 * c + 86, 137 * r + 29, 180, 24, kHallWhite,
                         (t < 10 ? "0" : "") + std::to_string(t), true);
    f.Sit = HallButton(this, "btn_Gobang_T", 174 * c + 4, 137 * r - 11);
    // The tag carries the table number to the one handler that the sixteen buttons share.
    f.Sit->Tag = t;
    f.Sit->OnLeftDownTag = [this](int32_t Tag) { SitClick(Tag); };
  }
  MyName = HallField(this, 514, 309, 180, 24, kHallYellow, "", false);
  OpponentName = HallField(this, 513, 133, 180, 24, kHallYellow, "", false);
  Thinking = HallField(this, 509, 458, 120, 12, kHallCyan, "Thinking", false);
  MyFigure = std::make_unique<THuman>(-2);
  ownedAnte_ = std::make_unique<gobang::TAnteForm>();
  // Ante stays as a plain pointer because release() below empties ownedAnte_. Without a UIHandler
  // nothing is released, and ownedAnte_ remains the owner.
  Ante = ownedAnte_.get();
  // The window manager frees the stake window with the other windows.
  if (UIHandler) UIHandler->AddWindow(ownedAnte_.release());
  Visible = false;
}

TGobangForm::~TGobangForm() {
  // Ante is null here if the stake window went first, as its destructor clears the pointer.
  if (Ante) Ante->Hide();
  if (GobangForm == this) GobangForm = nullptr;
}

int32_t TGobangForm::StakeOf(int32_t Table) const {
  if (!HallTable(Table) || !TableFields[size_t(Table)].Stake) return 0;
  return StakeNumber(TableFields[size_t(Table)].Stake->Text);
}

// Decides what a press on a table's button does. Gold is checked first, then an open stake window
// is closed, and after that a table free of other players opens the stake window, while a held one
// is joined directly or after a question about its stake.
void TGobangForm::SitClick(int32_t T) {
  TGobang* game = RunningGobang();
  if (!game || !HallTable(T)) return;
  const int32_t s = StakeOf(T);
  if (s >= 1 && CheckSecurityLock(2, 2)) return;
  const int32_t gold = HallGold();
  // The sum is taken in 64 bits so that it cannot overflow. A stake above the player's gold gives
  // message 1, otherwise the limit was passed and message 2 is shown.
  if (s > gold || int64_t(s) + gold > kHallMaxGold) {
    RefusalTime = double(GetTickCount());
    // While this flag is set, DrawHall does not show the sit buttons again; without it the two
    // buttons hidden here would be back on the next frame.
    RefusalShown = 1;
    TableFields[2].Sit->Visible = false;
    TableFields[3].Sit->Visible = false;
    gobang::TAnteForm::ShowNoMoney(s > gold ? 1 : 2);
    return;
  }
  if (Ante) Ante->Amount->SetText(kHallNoStake);
  // A press while the stake window is open only closes it; choosing a table then takes another
  // press.
  if (StakeWindowOpen == 1) {
    StakeWindowOpen = 0;
    return;
  }
  if (game->TableView == 1) return;
  // Remembered apart from MyTable because the choice may still be cancelled or refused.
  ChosenTable = T;
  if (!HallHeldByOther(*game, T)) {
    StakeWindowOpen = 1;
    return;
  }
  // A held table without a stake risks no gold, so the request goes out without a question.
  if (s == 0) {
    HallTimed(AskMsgBox, "Waiting response", 1200);
    MyTable = T;
    SendGobang(3);
    return;
  }
  if (AskMsgBox2)
    AskMsgBox2->ShowMessageBox(
        "Betting here" + TableFields[size_t(T)].Stake->Text + "gold. Want to join?", true,
        [] {
          // The answer comes later, when the hall may be gone, so it is looked up again through
          // the global.
          if (GobangForm) GobangForm->JoinAccepted();
        },
        [] {}, false);
}

void TGobangForm::JoinAccepted() {
  HallTimed(AskMsgBox, "Waiting response", 1200);
  // The question was about ChosenTable, which becomes MyTable only now that the player has agreed.
  MyTable = ChosenTable;
  SendGobang(3);
}

void TGobangForm::ReturnClick() {
  const TFq_Editor* field = HallTable(MyTable) ? TableFields[size_t(MyTable)].Stake : nullptr;
  // With no table or an empty stake field there is nothing to ask, and the player leaves at once.
  if (!field || field->Text.empty()) {
    LeaveTable();
    return;
  }
  if (!AskMsgBox) return;
  AskMsgBox->ShowMessageBox(
      StakeNumber(field->Text) < 1 ? "Sure back to lobby?"
                                   : "Leaving will lose bet!\nBack to lobby?",
      true,
      [] {
        if (GobangForm) GobangForm->LeaveTable();
      },
      [] {}, false);
}

void TGobangForm::LeaveTable() {
  // Reset clears the board and TableView but not MyTable, so the leave request below still names
  // the table.
  if (TGobang* game = RunningGobang()) game->Reset();
  SendGobang(6);
  ReturnButton->Visible = false;
  CloseButton->Visible = true;
  for (int32_t t = 1; t <= kTables; ++t) {
    TableFields[size_t(t)].Sit->Visible = true;
    TableFields[size_t(t)].Number->Visible = true;
  }
}

void TGobangForm::Quit() {
  Sleep(50);
  // Cleared before the request at the end, so that one names no table, unlike the request in
  // LeaveTable.
  MyTable = 0;
  ChosenTable = 0;
  if (TGobang* game = RunningGobang()) game->Reset();
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  Hide();
  StakeWindowOpen = 0;
  if (Ante) Ante->Hide();
  SendGobang(2);
}

// Prepares the two figures shown beside the board. RevStart calls it once MyTable is known to be
// the table that starts.
void TGobangForm::SetupTableFigures() {
  TGobang* game = RunningGobang();
  MyFigure->CopyLocalPlayerLook();
  if (LocalPlayer) {
    MyFigure->CharId = LocalPlayer->Id;
    MyFigure->Name = LocalPlayer->Name;
  }
  MyFigure->ScreenX = 638;
  MyFigure->ScreenY = 325;
  const uint32_t me = LocalPlayer ? LocalPlayer->Id : 0;
  if (game && HallTable(MyTable)) {
    // These figures belong to the game, which clears OpponentFigure when it is destroyed. A free
    // place has id 0 and also differs from the local id, which is why Paint tests CharId before
    // drawing.
    THuman* p1 = game->Figure(MyTable, 1);
    THuman* p2 = game->Figure(MyTable, 2);
    if (p1 && p1->CharId != me)
      OpponentFigure = p1;
    else if (p2 && p2->CharId != me)
      OpponentFigure = p2;
  }
  for (THuman* h : {MyFigure.get(), OpponentFigure}) {
    if (!h) continue;
    if (h == OpponentFigure) {
      // This moves the game's own hall figure; DrawHall sets its place and frame set again when
      // the hall is back.
      h->ScreenX = 638;
      h->ScreenY = 148;
    }
    h->PosX = h->PosY = 1;
    h->FrameSet = 2;
    h->TargetId = -2;
    h->FrameIndex = 0;
    h->LookReady = 1;
  }
}

void TGobangForm::Paint() {
  TFq_Form::Paint();
  const TGobang* game = RunningGobang();
  if (game && game->TableView == 1) {
    HallFigure(*MyFigure);
    MyName->SetText(MyFigure->Name);
    if (OpponentFigure && OpponentFigure->CharId != 0) {
      HallFigure(*OpponentFigure);
      OpponentName->SetText(OpponentFigure->Name);
    }
  }
  if (Ante) {
    // The window follows the flag here, so the handlers need only change StakeWindowOpen.
    if (StakeWindowOpen && !Ante->Visible) Ante->Show();
    if (!StakeWindowOpen && Ante->Visible) Ante->Hide();
  }
  // The wait of 1300 ms outlasts the refusal message, which is shown for 1200 ms. Buttons of
  // running tables stay hidden.
  if (RefusalShown && TicksSince(RefusalTime) > 1300) {
    if (game && !game->Tables[2].Running) TableFields[2].Sit->Visible = true;
    if (game && !game->Tables[3].Running) TableFields[3].Sit->Visible = true;
    RefusalShown = 0;
  }
}

void RegisterWindowClasses_gobang(registration::WindowRegistry& Factories) {
  // Registration is given the address of GobangForm, the pointer that callbacks and game code test
  // for null before use.
  Factories.AddWindow("TGobangForm",
                      registration::WindowClass<TGobangForm>("minigames", {&GobangForm}));
}
