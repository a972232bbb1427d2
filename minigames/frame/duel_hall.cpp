// The stake duels' hall: the players present, the tables' seats and stakes,
// the start question and the hall's drawing.
#include "minigames/frame/duel_hall.h"

#include <algorithm>
#include <memory>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "minigames/frame/duel_hall_form.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/world_players.h"

namespace duel_hall {

// Keeps the shared hall of the stake duels in step with the server and hands over to the
// particular game once a match starts. The Rev methods write seats, figures and play marks into
// the tables, and DrawHall turns these into pictures, labels and buttons on each draw. InMatch is
// the switch: RevTableStart sets it for the player's own table, and Draw then calls DrawMatch
// instead. The hall window holds SelectedTable and may be absent, so its users test for null. The
// helpers at the end serve the match itself.
constexpr const char* kHallMusic = "sound\\BGM0019.wav";
// "玩家:" in Big5.
constexpr const char* kHallPlayerPrefix = "\xAA\xB1\xAE\x61:";

// Returns 0 without a local player. An emptied seat also holds 0, so callers must rule out 0
// before they compare.
uint32_t HallLocalId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

std::string CutHallName(const std::string& S, size_t N) {
  return S.size() > N ? S.substr(0, N) : S;
}

// The chat windows stay above the hall so that the players can talk there;
// a window opened later (the rules page, the stake window, a question)
// keeps its place above them.
void RaiseOverHall(TFq_Component* W, TFq_Component* Hall) {
  if (!W || !W->Visible || !UIHandler || !Hall || !Hall->Visible) return;
  const auto& z = UIHandler->Windows;
  const auto own = std::find(z.begin(), z.end(), W);
  const auto hall = std::find(z.begin(), z.end(), Hall);
  // A window later in the list lies higher. One already above the hall is left alone, as raising
  // it again would put it over windows opened since.
  if (own == z.end() || hall == z.end() || own > hall) return;
  UIHandler->ActivateWindow(W, true);
}

}  // namespace duel_hall

using duel_hall::CutHallName;
using duel_hall::HallLocalId;
using duel_hall::kHallMusic;
using duel_hall::kHallPlayerPrefix;

// Gives the running game only when it is a stake duel with this minor number, so a late message or
// answer for another game finds null.
TDuelHallGame* TDuelHallGame::Running(uint8_t Minor) {
  if (!SportManage || SportManage->GameType == 0) return nullptr;
  auto* g = dynamic_cast<TDuelHallGame*>(SportManage->Running());
  return g && g->Minor == Minor ? g : nullptr;
}

TDuelHallGame::TDuelHallGame(uint8_t M, const char* HallPictureName, bool HallFileFallback)
    : Minor(M) {
  HallPicture =
      HallFileFallback ? SportPictureOrFile(HallPictureName) : SportPicture(HallPictureName);
  MoneyBag = SportPicture("GdMoney2");
  InPlayMark = SportPicture("Gobang_S");
  Hall.Clear();
  // Each seat gets its figure here, so the seat and drawing code needs no null test; a CharId of 0
  // tells an empty seat.
  for (auto& table : Figures)
    for (auto& f : table)
      f = std::make_unique<THuman>(-1);
}

TDuelHallGame::~TDuelHallGame() = default;

void TDuelHallGame::OpenHall() {
  Sleep(50);
  StopMusic();
  Sleep(50);
  PlayMusic(kHallMusic, false);
  if (InputBar) InputBar->Show();
  if (TalkMsgForm) TalkMsgForm->Show();
  // The rules page, already open, stays above them: its Start lies where
  // the chat log does.
  if (GameStartForm && GameStartForm->Visible && UIHandler)
    UIHandler->ActivateWindow(GameStartForm, true);
}

bool TDuelHallGame::TableAndSeat(uint8_t Sub, int32_t Table, int32_t Seat, bool NeedSeat) const {
  // Table 0 passes this test, so a caller that needs a real table must check for it separately.
  if (Table >= 0 && Table <= kTables && (!NeedSeat || Seat == 1 || Seat == 2)) return true;
  platform::DeveloperLogLine("106/" + std::to_string(Minor) + "/" + std::to_string(Sub) +
                             ": table " + std::to_string(Table) + " seat " + std::to_string(Seat) +
                             " out of range; dropped");
  return false;
}

void TDuelHallGame::RaiseChatOverHall() const {
  TFq_Component* hall = HallForm();
  duel_hall::RaiseOverHall(TalkMsgForm, hall);
  duel_hall::RaiseOverHall(InputBar, hall);
}

void TDuelHallGame::PageStart() {
  Started = 1;
  if (TDuelHallForm* w = HallForm()) w->Show();
}

// Leaving goes through the hall window's Quit, in place of the base class's Quit(0) on the game.
void TDuelHallGame::PageLeave() {
  if (TDuelHallForm* w = HallForm()) w->Quit();
}

void TDuelHallGame::RevHallPlayers(std::string_view P) {
  net::Reader in(P, 3);
  Hall.Add(in);
}

void TDuelHallGame::RevStakeLabel(std::string_view P) {
  net::Reader in(P, 3);
  const int32_t table = in.u8();
  const int32_t code = in.u8();
  // Table 0 is dropped here without a log line, because TableAndSeat accepts it; a number above
  // kTables is logged.
  if (table < 1 || table > kTables) {
    TableAndSeat(uint8_t(P[1]), table, 0, false);
    return;
  }
  TDuelHallForm* w = HallForm();
  // The code is an index into the stake amounts. One past the end leaves the label as it was.
  if (!w || code < 0 || code >= int32_t(kStakeAmounts.size())) return;
  w->StakeLabels[size_t(table)]->Text = std::to_string(kStakeAmounts[size_t(code)]);
}

const TWorldPlayer* TDuelHallGame::HallPlayerLook(uint32_t Id) const {
  // A look needs both records: the player listed in this hall and known among the world's players.
  if (!Hall.Contains(Id) || !WHumManage) return nullptr;
  return WHumManage->WorldPlayerById(Id);
}

void TDuelHallGame::CopyFigureLook(THuman& F, const TWorldPlayer& E) {
  // The body, look digits and worn looks as the map's figures take them.
  if (WHumManage) WHumManage->UpdateWorldPlayer(E.Id, F);
  // Drawn as a player's figure, as the local player's copy is.
  F.Kind = 1;
  // The identity is set after the world copy so that these values stand. The name is cut to 17
  // bytes.
  F.CharId = E.Id;
  F.Name = CutHallName(E.Name, 17);
  F.EquipLooks[3].ItemId = 0;
}

void TDuelHallGame::RevSeatTaken(std::string_view P) {
  if (!SportManage || SportManage->GameType == 0) return;
  net::Reader in(P, 3);
  const int32_t t = in.u8();
  const int32_t s = in.u8();
  in.need(4);
  const uint32_t id = in.u32();
  // All fields are read before this check, and the check comes before the numbers index the
  // tables.
  if (!TableAndSeat(3, t, s, true)) return;
  THallTable& table = Tables[size_t(t)];
  table.InPlay = 0;
  // The table takes the id in any case, while the figure's CharId, by which DrawHall judges the
  // seat, changes only when a look is copied.
  table.Seat(uint8_t(s)) = id;
  THuman& f = Figure(t, uint8_t(s));
  const uint32_t own = HallLocalId();
  if (id != 0 && id == own) {
    f.CopyLocalPlayerLook();
    f.CharId = own;
    f.EquipLooks[3].ItemId = 0;
    if (TDuelHallForm* w = HallForm()) w->SelectedTable = uint8_t(t);
  } else if (id != 0) {
    if (const TWorldPlayer* e = HallPlayerLook(id)) CopyFigureLook(f, *e);
  }
  f.PosX = f.PosY = 1;
  const uint32_t other = table.Seat(s == 1 ? 2 : 1);
  // Only the player who was already seated is asked. If the local player holds seat 1 and someone
  // else takes seat 2, the question opens; for the player's own arrival id equals own and it does
  // not.
  if (own != 0 && other == own && id != own && AskMsgBox) {
    // The answers capture the minor number, not this game, because the box may outlast it. Running
    // then looks the game up afresh.
    const uint8_t minor = Minor;
    AskMsgBox->ShowMessageBox(
        "Start the game?", true,
        [minor] {
          if (TDuelHallGame* g = Running(minor)) g->SendStart();
        },
        [minor] {
          if (TDuelHallGame* g = Running(minor))
            if (TDuelHallForm* w = g->HallForm()) w->LeaveTable();
        },
        false);
  }
}

void TDuelHallGame::RevSeatLeft(std::string_view P) {
  if (!SportManage || SportManage->GameType == 0) return;
  net::Reader in(P, 3);
  const int32_t t = in.u8();
  const int32_t s = in.u8();
  if (!TableAndSeat(4, t, s, true)) return;
  THallTable& table = Tables[size_t(t)];
  table.InPlay = 0;
  THuman& f = Figure(t, uint8_t(s));
  const uint32_t own = HallLocalId();
  TDuelHallForm* w = HallForm();
  // This must run before CharId is cleared below, since it tells the player's own leaving from an
  // opponent's.
  if (own != 0 && f.CharId == own) {
    if (w) w->SelectedTable = 0;
  } else if (w && t == w->SelectedTable && InMatch) {
    // The notice appears only while the match is undecided. The end is marked in either case,
    // through EndTime and EndPending.
    if (Phase < kLost && TimedMsgBox2)
      TimedMsgBox2->ShowMessage("Player left!", 1200, false, false);
    EndTime = double(GetTickCount());
    EndPending = 1;
  }
  f.CharId = 0;
  table.Seat(uint8_t(s)) = 0;
}

bool TDuelHallGame::StartsOwnMatch(int32_t Table) const {
  const TDuelHallForm* w = HallForm();
  return w && Table == w->SelectedTable;
}

void TDuelHallGame::RevTableStart(std::string_view P) {
  if (P.size() <= 2) return;
  // The table number sits at offset 2 here, while the other messages read from offset 3. The cast
  // keeps a byte above 127 from turning negative where char is signed.
  const int32_t t = uint8_t(P[2]);
  if (!TableAndSeat(5, t, 1, false)) return;
  Tables[size_t(t)].InPlay = 1;
  TDuelHallForm* w = HallForm();
  // Any table that starts gets its play mark above; only the player's own goes on to set up and
  // enter the match.
  if (!w || !StartsOwnMatch(t)) return;
  w->PrepareMatchFigures();
  InMatch = 1;
  w->CloseButton->Visible = true;
  w->ShowSeatButtons(false);
}

// This only sends the request. The match begins when RevTableStart handles the message for the
// table.
void TDuelHallGame::SendStart() {
  if (FConnect) FConnect->Send(106, Minor, 4);
}

// DrawHall sets the same controls the other way, so the buttons follow InMatch from draw to draw.
void TDuelHallGame::ShowMatchControls() {
  TDuelHallForm* w = HallForm();
  if (!w) return;
  if (w->CloseButton->Visible) w->CloseButton->Visible = false;
  if (!w->ReturnButton->Visible) w->ReturnButton->Visible = true;
  w->ShowMatchLabels(true);
}

// The hiding lasts only while the hall is not drawn, because DrawHall sets these labels and
// buttons again for each table.
void TDuelHallGame::HideHallTables() {
  TDuelHallForm* w = HallForm();
  if (!w) return;
  w->StakeWindowFlag = 0;
  for (int32_t i = 1; i <= kTables; ++i) {
    w->SeatButtons[size_t(i)]->Visible = false;
    w->NoPlayerLabels[size_t(i)]->Visible = false;
    w->Seat1Labels[size_t(i)]->Visible = false;
    w->Seat2Labels[size_t(i)]->Visible = false;
    w->StakeLabels[size_t(i)]->Visible = false;
  }
}

void TDuelHallGame::Draw() {
  if (InMatch) {
    ShowMatchControls();
    return DrawMatch();
  }
  DrawHall();
}

void TDuelHallGame::DrawHall() {
  TDuelHallForm* w = HallForm();
  if (w) {
    if (w->ReturnButton->Visible) w->ReturnButton->Visible = false;
    if (!w->CloseButton->Visible) w->CloseButton->Visible = true;
    w->ShowMatchLabels(false);
  }
  if (PicDB && HallPicture >= 0) PicDB->Draw(HallPicture, 0, 0, false, 0);
  for (int32_t i = 1; i <= kTables; ++i) {
    // Tables stand four to a row, counted from 1. For i = 6 the column is 1 and the row 1, which
    // puts the play mark at 238, 187.
    const int32_t c = (i - 1) % 4, r = (i - 1) / 4;
    const THallTable& table = Tables[size_t(i)];
    if (table.InPlay && PicDB && InPlayMark >= 0)
      PicDB->Draw(InPlayMark, 173 * c + 65, 137 * r + 50, true, 0);
    THuman& f1 = Figure(i, 1);
    THuman& f2 = Figure(i, 2);
    f1.ScreenX = 173 * c + 67;
    f1.ScreenY = 137 * r + 86;
    f1.FrameSet = 52;
    f2.ScreenX = 173 * c + 166;
    f2.ScreenY = 137 * r + 74;
    f2.FrameSet = 48;
    for (THuman* f : {&f1, &f2})
      if (f->CharId != 0 && !table.InPlay) figure::Draw(*f, 1, 1, 255, 0);
    if (!w) continue;
    // A full table offers no seat button. With MoneyPause set, a table with room keeps its button
    // as it was instead of showing it again.
    const bool both = f1.CharId != 0 && f2.CharId != 0;
    if (both)
      w->SeatButtons[size_t(i)]->Visible = false;
    else if (!w->MoneyPause)
      w->SeatButtons[size_t(i)]->Visible = true;
    // An empty table shows just its no-player label; the skip keeps the money bag and the seat
    // names off it.
    if (f1.CharId == 0 && f2.CharId == 0) {
      w->NoPlayerLabels[size_t(i)]->Visible = true;
      w->Seat1Labels[size_t(i)]->Visible = false;
      w->Seat2Labels[size_t(i)]->Visible = false;
      w->StakeLabels[size_t(i)]->Visible = false;
      continue;
    }
    if (table.InPlay) {
      w->StakeLabels[size_t(i)]->Visible = false;
    } else {
      if (PicDB && MoneyBag >= 0) PicDB->Draw(MoneyBag, 173 * c + 73, 137 * r + 84, true, 0);
      w->StakeLabels[size_t(i)]->Visible = true;
    }
    w->NoPlayerLabels[size_t(i)]->Visible = false;
    w->Seat1Labels[size_t(i)]->Visible = true;
    w->Seat2Labels[size_t(i)]->Visible = true;
    w->Seat1Labels[size_t(i)]->Text =
        f1.CharId != 0 ? kHallPlayerPrefix + CutHallName(f1.Name, 22) : "Player: wait";
    w->Seat2Labels[size_t(i)]->Text =
        f2.CharId != 0 ? kHallPlayerPrefix + CutHallName(f2.Name, 22) : "Player: wait";
  }
}

double TDuelHallGame::MatchNow() {
  return double(GetTickCount());
}

bool TDuelHallGame::Elapsed(double Tick, int32_t Ms) {
  // Both sides compare as signed 64-bit values, so a negative Ms counts as already passed.
  return int64_t(TicksSince(Tick)) >= Ms;
}

void TDuelHallGame::DrawMatchPic(int32_t Pic, int32_t X, int32_t Y) {
  if (PicDB && Pic >= 0) PicDB->Draw(Pic, X, Y, true, 0);
}

void TDuelHallGame::MatchWord(int32_t X, int32_t Y, const char* Text) {
  DrawLetterText(X, Y, Text, 0, 1.0f, 80, 0, true, true);
}

// This only writes the log line; the caller must itself return without using the message.
void TDuelHallGame::RejectMatch(uint8_t Sub, const std::string& What) const {
  platform::DeveloperLogLine("106/" + std::to_string(Minor) + "/" + std::to_string(Sub) + ": " +
                             What + "; dropped");
}

void TDuelHallGame::CountDown() {
  // The first call starts the music and the clock, so the first sound comes a second later.
  if (!CountdownStarted) {
    Sleep(50);
    PlayMusic(kMatchMusic, false);
    CountdownTick = MatchNow();
    CountdownStarted = 1;
  }
  if (!Elapsed(CountdownTick, 1000)) return;
  Sleep(50);
  if (CountDownValue > 0) {
    PlaySoundByName("sound\\wav0145.wav");
  } else {
    PlaySoundByName("sound\\wav1610.wav");
    // With CountDownValue at 3, the first sound plays after seconds 1, 2 and 3, and play starts
    // after the fourth, leaving the value at -1. Phase is not tested here, so the caller must stop
    // calling once it is kPlaying.
    Phase = kPlaying;
  }
  CountdownTick = MatchNow();
  --CountDownValue;
}

void TDuelHallGame::DrawTimeLeft(int32_t Seconds) const {
  // The place is relative to the match's origin: with OriginX 20 and OriginY 10 the number goes to
  // 420, 110.
  DrawNumberByName(OriginX + 400, OriginY + 100, Seconds, "Num_YellowRed10_4", 4, true, true);
}
