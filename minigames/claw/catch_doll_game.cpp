// The claw machine (type 7): payment, the grab and the dolls' motions, the
// play request and the prize, the end of a play and leaving.
#include "minigames/claw/catch_doll_game.h"

#include <algorithm>
#include <memory>
#include <string>

#include "actors/box_speaker.h"
#include "actors/human_draw.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "minigames/claw/catch_doll_form.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw/claw_motion.h"
#include "minigames/claw/doll_manage.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/frame/pic.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Takes a claw play from payment to prize. AskPayment leads through confirmation boxes to
// StartPaidPlay, which sets Playing and gives the buttons to the claw. Update then moves the claw,
// tests the grab and moves the dolls in that order, and the first grabbing frame sends the prize
// request. The reply only fills PrizeText; EndPlay shows it when the dolls' motion reports the
// end, then offers another play. Box callbacks and message handlers find the machine through
// RunningCatchDoll, so they do nothing once it is gone.
constexpr uint8_t kType = 7;
constexpr uint8_t kSecondMachine = 36;
constexpr const char* kReward = "Received reward:";
// "哇！什麼也沒夾到！" and a line break, in Big5.
constexpr const char* kNothingCaught =
    "\xAB\x7A\xA1\x49\xA4\xB0\xBB\xF2\xA4\x5D\xA8\x53\xA7\xA8\xA8\xEC\xA1\x49\r";

void ClawTimed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

void ClawTimed2(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(Text, Ms, false, false);
}

int32_t ClawTokens(uint16_t Item) {
  return LocalPlayer ? LocalPlayer->CountItems(Item) : 0;
}

bool ClawFreeSlot() {
  // Without a player the inventory counts as full, so no play can start. Slots run from 1 to 50,
  // and item id 0 marks a free one.
  if (!LocalPlayer) return false;
  for (size_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[s].ItemId == 0) return true;
  return false;
}

// A confirmation whose OK runs on the machine that still exists then.
void ClawConfirm(TFq_TalkMsgFormPlus* Box, const std::string& Text,
                 void (TSportCatchDoll::*OnOK)()) {
  if (!Box) return;
  Box->ShowMessageBox(
      Text, true,
      [OnOK] {
        if (TSportCatchDoll* m = RunningCatchDoll()) (m->*OnOK)();
      },
      [] {}, false);
}

std::string ClawQuoted(const char* Text) {
  return std::string("\"") + Text + "\"";
}

void ClawJpg(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->DrawJpg(Pic, X, Y, 0);
}

}  // namespace

TSportCatchDoll* RunningCatchDoll() {
  return SportManage ? SportManage->Game<TSportCatchDoll>(kType) : nullptr;
}

TSportCatchDoll::TSportCatchDoll() {
  // An existing claw is kept, because the second machine may already be using it.
  if (!Catcher) Catcher = new TCatcher();
  if (!DollManage) DollManage = new catch_doll::TDollManage();
  Background = SportJpg("CD_BackGround", false);
  Mask = SportJpg("BackGroundMask", false);
  CatchButtonPic = SportPicture("CatchButton");
  PayKind = 0;
  PrizeText = kReward;
}

TSportCatchDoll::~TSportCatchDoll() {
  // The second machine shares the claw: it goes with the last machine.
  if (!(SportManage && SportManage->Instance(kSecondMachine))) {
    delete Catcher;
    Catcher = nullptr;
  }
  delete DollManage;
  DollManage = nullptr;
  if (GameExplain) GameExplain->Hide();
  if (CatchDollForm) CatchDollForm->Hide();
}

void TSportCatchDoll::Prepare() {
  // Clearing RequestSent lets the next grab send its request.
  RequestSent = Playing = 0;
  Points = -1;
  if (Catcher) Catcher->Reset();
  if (DollManage) DollManage->Place();
  if (FConnect) FConnect->Send(34, 1, 0);
}

void TSportCatchDoll::PageStart() {
  Started = 1;
  if (CatchDollForm) CatchDollForm->Show();
}

// The questions' pieces run into each other without blanks; the box breaks
// its lines only at "\r", so the price and the question stand on lines of
// their own.
std::string TSportCatchDoll::PointsQuestion(int32_t P) {
  return "Points:" + std::to_string(P) + "\r" + "Use cost 1 Point " + std::to_string(kCost) +
         " Points!" + "\r" + "Continue?";
}

std::string TSportCatchDoll::TokenQuestion(int32_t T) {
  return "Tokens:" + std::to_string(T) + "pcs " + "\r" + "Use cost 1 Token " +
         std::to_string(kCost) + " Points" + "\r" + "Continue?";
}

void TSportCatchDoll::AskPayment() {
  if (!AskMsgBox) return;
  // Either kind of token is enough to bring up the choice; without one the box goes straight to
  // the points question.
  if (ClawTokens(kTokenItemA) + ClawTokens(kTokenItemB) > 0) {
    AskMsgBox->SetHideOthers(false);
    if (LocalPlayer) SetBoxSpeaker(*AskMsgBox, LocalPlayer, 1, true);
    AskMsgBox->AskChoice(
        "How do you want to play?", "Points\nToken",
        [](int32_t Choice) {
          if (TSportCatchDoll* m = RunningCatchDoll()) m->PayChoice(Choice);
        },
        [] {}, true, false);
    return;
  }
  ClawConfirm(AskMsgBox, PointsQuestion(Points), &TSportCatchDoll::PlayWithPoints);
}

void TSportCatchDoll::PayChoice(int32_t Choice) {
  if (!ClawFreeSlot()) return ClawTimed("Inventory is full\nClear some space", 1300);
  if (MsgBox) MsgBox->SetHideOthers(false);
  // Choice follows the order of the lines in AskPayment's list: 0 is Points, 1 is Token. A new
  // line there needs a new case here.
  if (Choice == 0) ClawConfirm(MsgBox, PointsQuestion(Points), &TSportCatchDoll::PlayWithPoints);
  if (Choice == 1)
    ClawConfirm(MsgBox, TokenQuestion(ClawTokens(kTokenItemA)), &TSportCatchDoll::PlayWithToken);
}

void TSportCatchDoll::PlayWithPoints() {
  // Only checks the balance; neither this nor StartPaidPlay lowers Points.
  if (Points < kCost) return ClawTimed("Insufficient points!", 1300);
  StartPaidPlay(1);
}

void TSportCatchDoll::PlayWithToken() {
  if (ClawTokens(kTokenItemA) < kCost) return ClawTimed("Not enough token", 1300);
  StartPaidPlay(2);
}

void TSportCatchDoll::StartPaidPlay(uint8_t Kind) {
  // Checked again although PayChoice has done so: the inventory can change while the box is open,
  // and PlayAgain comes here without passing through PayChoice.
  if (!ClawFreeSlot()) return ClawTimed("Inventory is full\nClear some space", 1300);
  // A reply without a prize must not show the last play's.
  PrizeText = kReward;
  // 1 is points and 2 is tokens. The prize request carries this value, and PlayAgain uses it to
  // offer the same way of paying.
  PayKind = Kind;
  Playing = 1;
  PlayMusic("sound\\BGM0019.wav", false);
}

void TSportCatchDoll::Update() {
  if (GameStartForm && !GameStartForm->Visible && CatchDollForm && !CatchDollForm->Visible)
    CatchDollForm->Show();
  if (Catcher) Catcher->Move();
  CheckGrab();
  UpdateDolls();
}

void TSportCatchDoll::CheckGrab() {
  if (!Catcher || !DollManage || Catcher->State != TCatcher::kGrabbing) return;
  // Must run before the send, because the request's builder asks HeldDollKind what the claw has
  // caught.
  catch_doll::CheckGrab(*Catcher, *DollManage);
  // The claw stays in this state for more than one frame, so the flag keeps it to one request per
  // play. EndPlay and Prepare clear it.
  if (RequestSent == 0) {
    RequestSent = 1;
    if (FConnect) FConnect->Send(71, kType, 0);
  }
}

int32_t TSportCatchDoll::HeldDollKind() const {
  return Catcher && DollManage ? catch_doll::HeldDollKind(*Catcher, *DollManage) : 0;
}

void TSportCatchDoll::UpdateDolls() {
  if (!Catcher || !DollManage) return;
  if (catch_doll::UpdateDolls(*Catcher, *DollManage) != catch_doll::TGrabEnd::None) EndPlay();
}

void TSportCatchDoll::HeldPose() {
  if (Catcher && DollManage) catch_doll::HeldPose(*Catcher, *DollManage);
}

void TSportCatchDoll::EndPlay() {
  // Used without a null check, because UpdateDolls, the caller, has already made it.
  TCatcher& c = *Catcher;
  // Holding and GrabKind must be read before ClearGrab below. The prize text is added in both
  // cases, so a reply that named an item shows even when nothing was held.
  if (c.Holding == 1 && c.GrabKind == 2)
    ClawTimed2("Take it to exchange.." + PrizeText, kMessageMs);
  else
    ClawTimed2(kNothingCaught + PrizeText, kMessageMs);
  PlaySoundByName("sound\\wav0152.wav");
  RequestSent = 0;
  c.ClearGrab();
  c.Reset();
  // Cleared before the next question, so that the form's buttons ask for payment again if the
  // player declines.
  Playing = 0;
  PlayAgain();
}

void TSportCatchDoll::CheckRefill() {
  if (!DollManage) return;
  for (int32_t i = 0; i < DollManage->Count(); ++i)
    if (DollManage->Doll(i)->ScreenY <= 449) return;
  DollManage->Reshuffle();
}

void TSportCatchDoll::PlayAgain() {
  CheckRefill();
  const std::string cost = std::to_string(kCost);
  if (PayKind == 2)
    ClawConfirm(AskMsgBox,
                "Tokens:" + std::to_string(ClawTokens(kTokenItemA)) + "pcs " + "\r" +
                    "Play again?" + "\r" + "Tokens req. " + cost + " pcs",
                &TSportCatchDoll::PlayWithToken);
  else
    ClawConfirm(AskMsgBox,
                "Points:" + std::to_string(Points) + "\r" + "Play again?" + "\r" + "Require " +
                    cost + " pts",
                &TSportCatchDoll::PlayWithPoints);
}

void TSportCatchDoll::RevPrize(uint32_t ItemId) {
  const std::string name =
      ItemTable && ItemId <= 0xFFFF ? ItemTable->GetName(uint16_t(ItemId)) : std::string();
  const bool firm = Catcher && Catcher->GrabKind == 2;
  // Only stored here; EndPlay shows it once the claw has finished, or LeaveWithResult if the
  // player leaves earlier.
  PrizeText = (firm ? "Redeem : [ " : "Reward : [ ") + name + " ]";
}

void TSportCatchDoll::RevRefused() {
  // Gives the form's buttons back to the payment question.
  Playing = 0;
  ClawTimed2("Insufficient points!", 1300);
}

void TSportCatchDoll::CloseClick() {
  const bool tokens = PayKind == 2;
  if (Playing) {
    const int32_t s = Catcher ? Catcher->State : 0;
    // The request goes out in the grabbing state and the result is still open, so closing is
    // ignored until the claw is on its way back.
    if (s == TCatcher::kGrabbing || s == TCatcher::kRising) return;
    if (s == TCatcher::kReturning) {
      // By now the play has been requested, so the question warns that the points or tokens are
      // spent.
      ClawConfirm(AskMsgBox,
                  "Want to leave? Result may vary and " +
                      ClawQuoted(tokens ? "Tokens get deducted" : "Points get deducted"),
                  &TSportCatchDoll::LeaveWithResult);
      return;
    }
    // Before the grab no prize request has been sent, hence the promise of no loss.
    ClawConfirm(AskMsgBox,
                "Want to leave?\n" + ClawQuoted(tokens ? "No tokens loss" : "No points loss"),
                &TSportCatchDoll::LeaveNow);
    return;
  }
  // With no play running, the window still waits for the claw to come to rest.
  if (!Catcher || Catcher->IsIdle()) Leave();
}

void TSportCatchDoll::LeaveWithResult() {
  // The box may be answered after the play has ended. EndPlay has shown the result by then, so it
  // is not repeated.
  if (Playing) ClawTimed2("Game results: \n" + PrizeText, 4500);
  Leave();
}

void TSportCatchDoll::Leave(uint8_t Result) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
  if (GameStartForm) GameStartForm->Hide();
  if (CatchDollForm) {
    CatchDollForm->Hide();
    CatchDollForm->Visible = false;
  }
}

void TSportCatchDoll::Draw() {
  // The frame is cleared first, as 16-bit pixels, and left alone while the program is minimised.
  if (FrameBuffer && !platform::IsAppMinimised())
    std::fill_n(FrameBuffer, size_t(ScreenWidth) * ScreenHeight, uint16_t(0));
  ClawJpg(Background, 106, 10);
  // The held doll is posed before the dolls are drawn, so it appears at the claw's present
  // position. The mask comes last and covers what hangs below the edge at Y 377.
  HeldPose();
  if (DollManage) DollManage->DrawAll();
  if (Catcher) Catcher->Draw();
  ClawJpg(Mask, 106, 377);
}

void TSportCatchDoll::DrawNameLabel() {
  if (DollManage) catch_doll::DrawNameLabel(*DollManage);
}

void RegisterCatchDollMessages() {
  RegisterPrizeRequest(kType, [](uint8_t, uint32_t, net::BodyList& out) {
    const TSportCatchDoll* m = RunningCatchDoll();
    // The body is the way of paying followed by the kind of doll held, both 0 if the machine has
    // gone.
    out.add(
        net::Body(71, kType).u8(m ? m->PayKind : 0).u8(uint8_t(m ? m->HeldDollKind() : 0)).take());
  });
  RegisterPrizeReply(kType, [](std::string_view payload) {
    TSportCatchDoll* m = RunningCatchDoll();
    if (!m) return;
    net::Reader in(payload);
    // The first byte decides: 2 refuses the play, 3 is followed by a four-byte item id, and other
    // values are ignored.
    switch (in.u8()) {
      case 2:
        return m->RevRefused();
      case 3:
        in.need(4);
        return m->RevPrize(in.u32());
      default:
        return;
    }
  });
}

void RegisterSportGame_catchDoll() {
  RegisterSportGame(
      kType, [](const TSportArgs&) { return std::make_unique<TSportCatchDoll>(); },
      [] {
        // Touches the window alone and not the machine, so it does not depend on one still
        // running.
        if (CatchDollForm) CatchDollForm->Hide();
      });
}
