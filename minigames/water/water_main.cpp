// The water duel (type 41): the game object's life, the hall's replies and
// its drawing, and the registrations.
#include "minigames/water/water_main.h"

#include <memory>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "minigames/water/water_form.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "world/world_players.h"

namespace water {

constexpr uint8_t kWaterType = 41;
constexpr const char* kWaterOwner = "minigames water duel";
constexpr const char* kHallMusic = "sound\\BGM0019.wav";
// "玩家:" in Big5.
constexpr const char* kHallPlayerPrefix = "\xAA\xB1\xAE\x61:";

uint32_t HallLocalId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

// A table 0..16 and a seat 1 or 2 from the server; false (and a log line)
// outside them.
bool HallTableAndSeat(uint8_t Sub, int32_t Table, int32_t Seat, bool NeedSeat) {
  if (Table >= 0 && Table <= TWaterMain::kTables && (!NeedSeat || Seat == 1 || Seat == 2))
    return true;
  platform::DeveloperLogLine("106/11/" + std::to_string(Sub) + ": table " + std::to_string(Table) +
                             " seat " + std::to_string(Seat) + " out of range; dropped");
  return false;
}

std::string CutHallName(const std::string& S, size_t N) {
  return S.size() > N ? S.substr(0, N) : S;
}

}  // namespace water

using water::CutHallName;
using water::HallLocalId;
using water::HallTableAndSeat;
using water::kHallMusic;
using water::kHallPlayerPrefix;
using water::kWaterOwner;
using water::kWaterType;

TWaterMain* RunningWater() {
  if (!SportManage || SportManage->GameType != kWaterType) return nullptr;
  return SportManage->Game<TWaterMain>(kWaterType);
}

TWaterMain::TWaterMain() {
  HallPicture = SportPictureOrFile("WaterHall");
  MoneyBag = SportPicture("GdMoney2");
  InPlayMark = SportPicture("Gobang_S");
  Hall.Clear();
  for (auto& table : Figures)
    for (auto& f : table)
      f = std::make_unique<THuman>(-1);
  LoadMatchPictures();
  ResetMatch();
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

TWaterMain::~TWaterMain() = default;

void TWaterMain::PageStart() {
  Started = 1;
  if (WaterForm) WaterForm->Show();
}

void TWaterMain::PageLeave() {
  if (WaterForm) WaterForm->Quit();
}

void TWaterMain::RevGame(std::string_view P) {
  if (P.size() <= 1) return;
  const uint8_t sub = uint8_t(P[1]);
  switch (sub) {
    case 1:
      return RevHallPlayers(P);
    case 2:
    case 7:
      return RevStakeLabel(P);
    case 3:
      return RevSeatTaken(P);
    case 4:
      return RevSeatLeft(P);
    case 5:
      return RevTableStart(P);
    case 6:
      return RevSubCommand(P);
    default:
      if (sub >= 8 && sub <= 15) return RevMatch(sub, P);
      return;
  }
}

void TWaterMain::RevHallPlayers(std::string_view P) {
  net::Reader in(P, 3);
  Hall.Add(in);
}

void TWaterMain::RevStakeLabel(std::string_view P) {
  net::Reader in(P, 3);
  const int32_t table = in.u8();
  const int32_t code = in.u8();
  if (table < 1 || table > kTables) {
    HallTableAndSeat(uint8_t(P[1]), table, 0, false);
    return;
  }
  if (!WaterForm || code < 0 || code >= int32_t(kStakeAmounts.size())) return;
  WaterForm->StakeLabels[size_t(table)]->Text = std::to_string(kStakeAmounts[size_t(code)]);
}

const TWorldPlayer* TWaterMain::HallPlayerLook(uint32_t Id) const {
  if (!Hall.Contains(Id) || !WHumManage) return nullptr;
  return WHumManage->WorldPlayerById(Id);
}

void TWaterMain::CopyFigureLook(THuman& F, const TWorldPlayer& E) {
  // The body, look digits and worn looks as the map's figures take them.
  if (WHumManage) WHumManage->UpdateWorldPlayer(E.Id, F);
  // Drawn as a player's figure, as the local player's copy is.
  F.Kind = 1;
  F.CharId = E.Id;
  F.Name = CutHallName(E.Name, 17);
  F.EquipLooks[3].ItemId = 0;
}

void TWaterMain::RevSeatTaken(std::string_view P) {
  if (!SportManage || SportManage->GameType == 0) return;
  net::Reader in(P, 3);
  const int32_t t = in.u8();
  const int32_t s = in.u8();
  in.need(4);
  const uint32_t id = in.u32();
  if (!HallTableAndSeat(3, t, s, true)) return;
  THallTable& table = Tables[size_t(t)];
  table.InPlay = 0;
  table.Seat(uint8_t(s)) = id;
  THuman& f = Figure(t, uint8_t(s));
  const uint32_t own = HallLocalId();
  if (id != 0 && id == own) {
    f.CopyLocalPlayerLook();
    f.CharId = own;
    f.EquipLooks[3].ItemId = 0;
    if (WaterForm) WaterForm->SelectedTable = uint8_t(t);
  } else if (id != 0) {
    if (const TWorldPlayer* e = HallPlayerLook(id)) CopyFigureLook(f, *e);
  }
  f.PosX = f.PosY = 1;
  const uint32_t other = table.Seat(s == 1 ? 2 : 1);
  if (own != 0 && other == own && id != own && AskMsgBox)
    AskMsgBox->ShowMessageBox(
        "Start the game?", true,
        [] {
          if (TWaterMain* g = RunningWater()) g->SendStart();
        },
        [] {
          if (WaterForm) WaterForm->LeaveTable();
        },
        false);
}

void TWaterMain::RevSeatLeft(std::string_view P) {
  if (!SportManage || SportManage->GameType == 0) return;
  net::Reader in(P, 3);
  const int32_t t = in.u8();
  const int32_t s = in.u8();
  if (!HallTableAndSeat(4, t, s, true)) return;
  THallTable& table = Tables[size_t(t)];
  table.InPlay = 0;
  THuman& f = Figure(t, uint8_t(s));
  const uint32_t own = HallLocalId();
  if (own != 0 && f.CharId == own) {
    if (WaterForm) WaterForm->SelectedTable = 0;
  } else if (WaterForm && t == WaterForm->SelectedTable && InMatch) {
    if (Phase < kLost && TimedMsgBox2)
      TimedMsgBox2->ShowMessage("Player left!", 1200, false, false);
    EndTime = double(GetTickCount());
    EndPending = 1;
  }
  f.CharId = 0;
  table.Seat(uint8_t(s)) = 0;
}

void TWaterMain::RevTableStart(std::string_view P) {
  if (P.size() <= 2) return;
  const int32_t t = uint8_t(P[2]);
  if (!HallTableAndSeat(5, t, 1, false)) return;
  Tables[size_t(t)].InPlay = 1;
  if (!WaterForm || t != WaterForm->SelectedTable) return;
  WaterForm->PrepareMatchFigures();
  InMatch = 1;
  WaterForm->CloseButton->Visible = true;
  WaterForm->ShowSeatButtons(false);
}

void TWaterMain::RevSubCommand(std::string_view P) {
  net::Reader in(P, 3);
  switch (in.u8()) {
    case 3:
      if (Phase < kLost && TimedMsgBox)
        TimedMsgBox->ShowMessage("Player left!", 1200, false, false);
      if (WaterForm) WaterForm->LeaveTable();
      return;
    case 2:
      EndTime = double(GetTickCount());
      return;
    default:
      return;
  }
}

void TWaterMain::SendStart() {
  if (FConnect) FConnect->Send(106, 11, 4);
}

void TWaterMain::Draw() {
  if (InMatch) {
    if (WaterForm) {
      if (WaterForm->CloseButton->Visible) WaterForm->CloseButton->Visible = false;
      if (!WaterForm->ReturnButton->Visible) WaterForm->ReturnButton->Visible = true;
      WaterForm->ShowMatchLabels(true);
    }
    return DrawMatch();
  }
  DrawHall();
}

void TWaterMain::DrawHall() {
  TWaterForm* w = WaterForm;
  if (w) {
    if (w->ReturnButton->Visible) w->ReturnButton->Visible = false;
    if (!w->CloseButton->Visible) w->CloseButton->Visible = true;
    w->ShowMatchLabels(false);
  }
  if (PicDB && HallPicture >= 0) PicDB->Draw(HallPicture, 0, 0, false, 0);
  for (int32_t i = 1; i <= kTables; ++i) {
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
    const bool both = f1.CharId != 0 && f2.CharId != 0;
    if (both)
      w->SeatButtons[size_t(i)]->Visible = false;
    else if (!w->MoneyPause)
      w->SeatButtons[size_t(i)]->Visible = true;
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

void RegisterWaterMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      106, 11,
      [](std::string_view p) {
        if (TWaterMain* g = RunningWater()) g->RevGame(p);
      },
      kWaterOwner);
}

void RegisterSportGame_water() {
  RegisterSportGame(
      kWaterType, [](const TSportArgs&) { return std::make_unique<TWaterMain>(); },
      [] {
        if (WaterForm) WaterForm->Hide();
        if (water::AnteForm) water::AnteForm->Hide();
      });
}
