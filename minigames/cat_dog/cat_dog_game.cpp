// The cat-and-dog duel (type 42): the game object's life, the hall's way in
// and out, the one request of the duel and the registrations.
#include "minigames/cat_dog/cat_dog_game.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/light.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "minigames/cat_dog/cat_dog_form.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "text/helpers.h"

namespace catdog {

// Carries the duel between the hall and a match and turns mouse input into requests. A request
// passes through SendPayload, which stores its bytes in Payload, and the 94/15 builder registered
// below copies them into the message. Replies come back as 104/11 to the hall window and as 104/12
// to RevGame. StartPlay resets the match state both before a match and after it, so a field added
// to the match must be reset there too. Message handlers and box callbacks look the game up
// through RunningCatAndDog when they run, and do nothing once it is gone.
constexpr const char* kCatDogOwner = "minigames cat-and-dog duel";

uint32_t OwnId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

}  // namespace catdog

using catdog::kCatDogOwner;

TSport_CatAndDog* RunningCatAndDog() {
  if (!SportManage || SportManage->GameType != TSport_CatAndDog::kType) return nullptr;
  return SportManage->Game<TSport_CatAndDog>(TSport_CatAndDog::kType);
}

TSport_CatAndDog::TSport_CatAndDog() {
  HitLight = std::make_unique<TMLight>();
  HitLight->Play("S10157", 10, 1, 80);
  CatFigure = std::make_unique<TFollowNpc>(-2, 0);
  DogFigure = std::make_unique<TFollowNpc>(-2, 0);
  if (GameExplain) {
    GameExplain->GameType = kType;
    GameExplain->SetExitButton();
  }
  LoadPictures();
  StartPlay();
  Sleep(50);
  PlayMusic("Sound\\BGM0019.wav", false);
  if (InputBar) InputBar->Show();
  if (TalkMsgForm) TalkMsgForm->Show();
  // The rules page, already open, stays above them: its Start lies where
  // the chat log does.
  if (GameStartForm && GameStartForm->Visible && UIHandler)
    UIHandler->ActivateWindow(GameStartForm, true);
}

TSport_CatAndDog::~TSport_CatAndDog() = default;

// Started also lets Draw bring the explanation window back whenever it is found hidden.
void TSport_CatAndDog::PageStart() {
  Started = 1;
  if (GameExplain) GameExplain->Show();
  StartPlay();
  if (Sport_CatAndDogForm) Sport_CatAndDogForm->Show();
}

void TSport_CatAndDog::SendPayload(std::string Bytes) {
  // The bytes must be stored before the send, because the builder takes them from the running game
  // and not from an argument. There is one slot, so the next call overwrites it.
  Payload = std::move(Bytes);
  if (FConnect) FConnect->Send(94, 15, 0);
}

void TSport_CatAndDog::AskQuit() {
  if (!InMatch) return Quit(0);
  if (!AskMsgBox2) return;
  AskMsgBox2->ShowMessageBox(
      "Sure back to lobby?", true,
      [] {
        if (TSport_CatAndDog* g = RunningCatAndDog()) g->QuitYes();
      },
      [] {
        if (TSport_CatAndDog* g = RunningCatAndDog()) g->StayInMatch();
      },
      false);
}

// Only asks the server to leave; Result is not used. The windows close in RevLeave, when 104/12
// answers with sub 255.
void TSport_CatAndDog::Quit(uint8_t) {
  SendPayload(std::string(1, '\xFF'));
}

void TSport_CatAndDog::RevLeave() {
  Sleep(50);
  StopMusic();
  if (GameExplain) GameExplain->Hide();
  if (SportManage) SportManage->ReportResult(0);
  if (Sport_CatAndDogForm) Sport_CatAndDogForm->Hide();
  if (GameStartForm) GameStartForm->Hide();
}

void TSport_CatAndDog::RevPlayerLeft(std::string_view P) {
  net::Reader in(P, 3);
  in.need(4);
  if (in.u32() != catdog::OwnId() && TimedMsgBox)
    TimedMsgBox->ShowMessage("Player left!", 1500, false, false);
  GameOver = 1;
  BackToHall();
}

void TSport_CatAndDog::BackToHall() {
  // Clearing InMatch here makes Draw show the hall picture again and stops the turn logic in
  // Update. The table buttons that RevStart hid then come back.
  StartPlay();
  if (Sport_CatAndDogForm) Sport_CatAndDogForm->ShowTableButtons(true);
}

void TSport_CatAndDog::StartPlay() {
  for (uint8_t s = 1; s <= 2; ++s) {
    TSide& side = Sides[s];
    // A fresh TSide restores pose 1, 100 hit points and empty item boxes, so the places and boxes
    // must be set after this loop. Slot 0 of Sides stays unused, which lets the server's side
    // numbers 1 and 2 index directly.
    side = TSide{};
    side.Items[1] = 1;
  }
  Sides[1].Place = {-36, 325};
  Sides[2].Place = {615, 377};
  Sides[1].HitBox = {51, 402, 140, 503};
  Sides[2].HitBox = {703, 447, 789, 555};
  Sides[1].ItemBoxes[1] = {301, 115, 330, 144};
  Sides[2].ItemBoxes[1] = {502, 115, 531, 144};
  InMatch = GameOver = TurnSide = 0;
  Phase = kIntro;
  // Zero means "not started": each phase stamps its own clock on the first frame it runs.
  IntroClock = TurnClock = ThrowClock = TurnEndClock = 0;
  FlightTime = 0;
  FlightStep = 0;
  HitRegistered = HpChanged = 0;
  FirstPicture = 0;
  FirstSide = 0;
  Wind = 0;
  Payload.clear();
  MyTable = 0;
  TimedOut = ThrowReported = 0;
  Winner = 0;
  FullPowerSent = 0;
}

uint8_t TSport_CatAndDog::MySide() const {
  const TSport_CatAndDogForm* hall = Sport_CatAndDogForm;
  const uint32_t own = catdog::OwnId();
  // Own id 0 must not match a seat that holds 0, and the table number is checked before it indexes
  // Tables. A result of 0 keeps someone who is not seated here from acting.
  if (!hall || own == 0 || MyTable > TSport_CatAndDogForm::kTables) return 0;
  const THallTable& t = hall->Tables[MyTable];
  return t.Seat1 == own ? 1 : t.Seat2 == own ? 2 : 0;
}

void TSport_CatAndDog::Update() {
  // The chat stays usable over the hall and the match, once the rules page
  // is gone.
  if (UIHandler && Sport_CatAndDogForm && Sport_CatAndDogForm->Visible) {
    if (TalkMsgForm && TalkMsgForm->Visible) UIHandler->ActivateWindow(TalkMsgForm, true);
    if (InputBar && InputBar->Visible) UIHandler->ActivateWindow(InputBar, true);
  }
  if (!InMatch || Phase != kTurn || TurnSide < 1 || TurnSide > 2) return;
  TSide& turn = Sides[TurnSide];
  if (turn.MayAct && turn.Charging) {
    if (turn.ChargeTime == 0) turn.ChargeTime = Now();
    // Power grows by 2 for each 50 ms or more, so going from 0 to 100 takes 50 steps, at least 2.5
    // seconds. This also runs for the opponent's side after RevCharge, so that bar fills here
    // until RevThrow brings the real power.
    if (ElapsedAtLeast(50, 0, turn.ChargeTime) && turn.Power < kMaxPower) {
      turn.Power += 2;
      turn.ChargeTime = Now();
    }
  }
  if (Sides[1].Power < kMaxPower && Sides[2].Power < kMaxPower) return;
  if (TurnSide != MySide() || !turn.MayAct) return;
  // Zero lets the first full-power throw out at once. Repeats stop when RevThrow clears MayAct.
  // This stamp is a tick count for TicksPassed, while ChargeTime holds a Now() value, so the two
  // must not be mixed.
  if (FullPowerSent != 0 && !TicksPassed(kThrowRepeatMs, FullPowerSent)) return;
  FullPowerSent = double(GetTickCount());
  SendThrow(TurnSide);
}

void TSport_CatAndDog::SendThrow(uint8_t Side) {
  SendPayload(std::string{'\x04', char(uint8_t(Sides[Side].Power))});
}

void TSport_CatAndDog::MouseDown(uint8_t, uint8_t, int32_t X, int32_t Y) {
  MousePos = {X, Y};
  if (!InMatch) {
    TSport_CatAndDogForm* hall = Sport_CatAndDogForm;
    if (!hall) return;
    const uint32_t own = catdog::OwnId();
    for (int32_t t = 1; t <= TSport_CatAndDogForm::kTables; ++t)
      for (uint8_t seat = 1; seat <= 2; ++seat) {
        const THuman& f = hall->Figure(t, seat);
        if (!f.MouseOver || f.CharId == 0 || f.CharId == own) continue;
        if (DetachedInputBar && DetachedInputBar->Visible)
          DetachedInputBar->SetWhisperTarget(f.CharId);
        else if (InputBar)
          InputBar->SetWhisperTarget(f.CharId);
      }
    return;
  }
  const uint8_t my = MySide();
  // ItemClick comes last because it sends a request itself. A press on an item must not start a
  // charge as well.
  if (my == 0 || TurnSide != my || !Sides[my].MayAct || ItemClick(my)) return;
  SendPayload(std::string(1, '\x03'));
  // The bar starts at once, without waiting for the server's echo; the charging pose comes with
  // RevCharge.
  Sides[my].Charging = 1;
}

void TSport_CatAndDog::MouseUp(uint8_t, uint8_t, int32_t, int32_t) {
  if (!InMatch || TurnSide < 1 || TurnSide > 2) return;
  TSide& turn = Sides[TurnSide];
  if (!turn.MayAct || !turn.Charging) return;
  // A click released before the first 50 ms step still has power 0. Raising it to 1 makes it a
  // throw, which RunTurnClock tells apart from no throw at all.
  if (turn.Power <= 0) turn.Power = 1;
  if (TurnSide != MySide()) return;
  SendThrow(TurnSide);
  turn.Charging = 0;
}

bool TSport_CatAndDog::ItemClick(uint8_t S) {
  TSide& side = Sides[S];
  // One item per turn: ActiveItem stays set until RunTurnClock opens the next turn. The count is
  // lowered in RevItem, when the server confirms, and not here.
  if (side.ActiveItem != 0) return false;
  for (uint8_t item = 1; item <= 3; ++item) {
    const TRect& box = side.ItemBoxes[item];
    if (MousePos.X < box.Left || MousePos.X >= box.Right || MousePos.Y < box.Top ||
        MousePos.Y >= box.Bottom || side.Items[item] == 0)
      continue;
    SendPayload(std::string{'\x08', char(item)});
    return true;
  }
  return false;
}

void RegisterCatAndDogMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      94, 15,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(94, 15);
        // If the game has gone by now, the message goes out with an empty body.
        if (const TSport_CatAndDog* g = RunningCatAndDog()) body.bytes(g->Payload);
        out.add(body.take());
      },
      kCatDogOwner);
  Handlers.on(
      104, 11,
      [](std::string_view p) {
        if (Sport_CatAndDogForm) Sport_CatAndDogForm->RevHall(p);
      },
      kCatDogOwner);
  Handlers.on(
      104, 12,
      [](std::string_view p) {
        if (TSport_CatAndDog* g = RunningCatAndDog()) g->RevGame(p);
      },
      kCatDogOwner);
}

void RegisterSportGame_catAndDog() {
  RegisterSportGame(
      TSport_CatAndDog::kType,
      [](const TSportArgs&) { return std::make_unique<TSport_CatAndDog>(); },
      [] {
        if (Sport_CatAndDogForm) Sport_CatAndDogForm->Hide();
      });
}
