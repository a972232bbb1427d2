// The boxing machine (type 9): payment, the swinging bar, three punches
// against 800, the falling result picture, the play request and the prize,
// play again and leaving.
#include "minigames/boxing/boxing_game.h"

#include <memory>
#include <string>

#include "actors/box_speaker.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/boxing/boxing_form.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/frame/prize_texts.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Runs the strength machine as a small state machine spread over updates, clicks and drawing. A
// confirmed payment starts a play, UpdateBar swings the bar and fixes the power of a punch, and
// DrawPunch shows the hit and books its grade. After the third punch DrawEnd sends the request,
// drops the banner, shows the prize and offers another play. Drawing moves the state on, so the
// length of punches and of the ending is counted in Draw calls. Dialog and network callbacks look
// the machine up again through RunningBoxing, since it may be gone by then.
constexpr uint8_t kBoxingType = 9;
constexpr int32_t kBoxingPrizeMs = 3500;
constexpr const char* kBoxingConsolation = kConsolationPrefix;

void BoxTimed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

void BoxTimed2(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(Text, Ms, false, false);
}

int32_t BoxTokens() {
  return LocalPlayer ? LocalPlayer->CountItems(TSportBoxing::kTokenItemA) : 0;
}

// Looks through slots 1 to 50; without a player there is no free slot, so no play can start.
bool BoxFreeSlot() {
  if (!LocalPlayer) return false;
  for (size_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[s].ItemId == 0) return true;
  return false;
}

// A confirmation whose OK runs on the machine that still exists then.
void BoxConfirm(TFq_TalkMsgFormPlus* Box, const std::string& Text, void (TSportBoxing::*OnOK)()) {
  if (!Box) return;
  Box->ShowMessageBox(
      Text, true,
      [OnOK] {
        if (TSportBoxing* m = RunningBoxing()) (m->*OnOK)();
      },
      [] {}, false);
}

std::string BoxQuoted(const char* Text) {
  return std::string("\"") + Text + "\"";
}

// Last is the highest frame index: the number strip runs from 0 to 11, the monster from 0 to 3.
void BoxSprite(TPic& Pic, const char* Name, int32_t W, int32_t H, int32_t FrameH, int32_t Last) {
  Pic.SetPicture(Name);
  Pic.SetFrames(W, H, FrameH, Last);
}

}  // namespace

namespace boxing {

TBoxingNum::TBoxingNum() {
  for (TPic& p : Pics)
    BoxSprite(p, "BoxingNumber", 21, 31, 31, 11);
}

// 245 gives frames 2, 4, 5 and 11. A negative value means no punch yet and shows frame 10 three
// times. Only the last three digits are kept, enough for a power of at most 309 and a remainder of
// at most 800.
std::array<int32_t, 4> TBoxingNum::Frames(int32_t V) {
  if (V < 0) return {10, 10, 10, 11};
  return {V / 100 % 10, V % 100 / 10, V % 10, 11};
}

void TBoxingNum::Draw(int32_t X, int32_t Y, int32_t V) {
  const std::array<int32_t, 4> frames = Frames(V);
  for (size_t i = 0; i < 4; ++i)
    Pics[i].DrawFrame(X + 15 + int32_t(i) * 26, Y, frames[i]);
}

TBoxingGrade::TBoxingGrade() {
  BoxSprite(LeftPic, "left", 88, 30, 30, 0);
  BoxSprite(FirstPic, "1st", 73, 31, 31, 0);
  BoxSprite(SecondPic, "2nd", 73, 31, 31, 0);
  BoxSprite(ThirdPic, "3rd", 73, 31, 31, 0);
}

void TBoxingGrade::Reset() {
  First = Second = Third = -1;
  Remaining = kTarget;
}

void TBoxingGrade::Draw() {
  FirstPic.Draw(136, 64);
  Nums[0].Draw(209, 64, First);
  SecondPic.Draw(136, 105);
  Nums[1].Draw(209, 105, Second);
  ThirdPic.Draw(136, 146);
  Nums[2].Draw(209, 146, Third);
  if (Remaining < 0) Remaining = 0;
  LeftPic.Draw(428, 64);
  Nums[3].Draw(516, 64, Remaining);
}

}  // namespace boxing

TSportBoxing* RunningBoxing() {
  return SportManage ? SportManage->Game<TSportBoxing>(kBoxingType) : nullptr;
}

TSportBoxing::TSportBoxing() {
  LoadSprites();
  // Until a real balance is stored, PlayWithPoints refuses, as -1 is below the cost.
  Points = -1;
  if (FConnect) FConnect->Send(34, 1, 0);
}

// Loads the pictures but leaves Points alone and sends no request.
TSportBoxing::TSportBoxing(Unpaid) {
  LoadSprites();
}

void TSportBoxing::LoadSprites() {
  Background = SportJpg("BoxingBackground", false);
  BoxSprite(BarFramePic, "StrengthBarFrame", 575, 65, 65, 0);
  BoxSprite(BarPic, "BoxingBar", kBarWidth, 19, 19, 0);
  // The bar starts empty; UpdateBar widens the visible part of the picture to BarValue.
  BarPic.SetSourceSize(0, 19);
  BoxSprite(MonsterPic, "BoxingGameMonst", 417, 305, 305, 3);
  BoxSprite(BoxerPic, "BoxingGameBoxer", 339, 201, 201, 1);
  BoxerPic.SetTick(60);
  // The same picture as the boxer in an object of its own, so drawing the glow does not disturb
  // BoxerPic.Frame, which times the punch.
  BoxSprite(GlowPic, "BoxingGameBoxer", 339, 201, 201, 1);
  GlowPic.SetTick(60);
  BoxSprite(LosePic, "BoxerLose", 237, 85, 85, 0);
  BoxSprite(KoPic, "BoxerKo", 157, 108, 108, 0);
}

TSportBoxing::~TSportBoxing() {
  if (GameExplain) GameExplain->Hide();
  if (BoxingForm) BoxingForm->Hide();
}

// Clears one play's progress. PayKind, Outcome, Playing and GameOver are left as they are;
// StartPaidPlay and the ending set them.
void TSportBoxing::Reset() {
  LeftMidGame = Hover = Punching = 0;
  Punches = BarSteps = Power = PunchFrames = BarValue = EndCount = 0;
  PowerSet = 0;
  PrizeText.clear();
  BarRising = 1;
  EndY = 30;
  Grade.Reset();
}

void TSportBoxing::PageStart() {
  Started = 1;
  if (BoxingForm) BoxingForm->Show();
}

std::string TSportBoxing::PointsQuestion(int32_t P) {
  return "Points:" + std::to_string(P) + "\r" + "Tokens per game is " + std::to_string(kCost) +
         " Points! Continue?";
}

std::string TSportBoxing::TokenQuestion(int32_t T) {
  return "Tokens:" + std::to_string(T) + "pcs " + "\r" + "Tokens per game is " +
         std::to_string(kCost) + "Points\nContinue?";
}

void TSportBoxing::AskPayment() {
  if (!AskMsgBox) return;
  // A player with any tokens chooses how to pay, even with too few for a game; the count is
  // checked in PlayWithToken. Without tokens the question goes straight to points.
  if (BoxTokens() > 0) {
    AskMsgBox->SetHideOthers(false);
    if (LocalPlayer) SetBoxSpeaker(*AskMsgBox, LocalPlayer, 1, true);
    AskMsgBox->AskChoice(
        "How do you want to play?", "Points\nToken",
        [](int32_t Choice) {
          if (TSportBoxing* m = RunningBoxing()) m->PayChoice(Choice);
        },
        [] {}, true, false);
    return;
  }
  if (!BoxFreeSlot()) return BoxTimed("Inventory is full\nClear some space", 1300);
  BoxConfirm(AskMsgBox, PointsQuestion(Points), &TSportBoxing::PlayWithPoints);
}

void TSportBoxing::PayChoice(int32_t Choice) {
  if (!BoxFreeSlot()) return BoxTimed("Inventory is full\nClear some space", 1300);
  if (MsgBox) MsgBox->SetHideOthers(false);
  // Choice is the index of the line picked in AskPayment's list: 0 for Points, 1 for Token.
  if (Choice == 0) BoxConfirm(MsgBox, PointsQuestion(Points), &TSportBoxing::PlayWithPoints);
  if (Choice == 1) BoxConfirm(MsgBox, TokenQuestion(BoxTokens()), &TSportBoxing::PlayWithToken);
}

void TSportBoxing::PlayWithPoints() {
  if (Points < kCost) return BoxTimed("Insufficient points!", 1300);
  StartPaidPlay(1);
}

void TSportBoxing::PlayWithToken() {
  // With 5 tokens the player gets this far and is turned away here, since a game takes 30.
  if (BoxTokens() < kCost) return BoxTimed("Not enough token", 1300);
  StartPaidPlay(2);
}

void TSportBoxing::StartPaidPlay(uint8_t Kind) {
  // Checked again because the inventory may have changed while the confirmation was open.
  if (!BoxFreeSlot()) return BoxTimed("Inventory is full\nClear some space", 1300);
  Reset();
  // Kept for the request at the end of the play and for the way PlayAgain offers to pay.
  PayKind = Kind;
  Playing = 1;
  PlayMusic("sound\\BGM0019.wav", false);
}

void TSportBoxing::Update() {
  // Brings the window up once the start form has closed.
  if (GameStartForm && !GameStartForm->Visible && BoxingForm && !BoxingForm->Visible)
    BoxingForm->Show();
  if (Playing) UpdateBar();
}

void TSportBoxing::UpdateBar() {
  if (GameOver) return;
  if (!Punching) {
    if (BarRising) {
      ++BarSteps;
      // The last step up is a short one: from 270 the bar goes to 284, not 300. That is step 10,
      // so a full bar counts 10 steps.
      if (BarValue + 30 > kBarWidth) {
        BarValue = kBarWidth;
        BarRising = 0;
      } else {
        BarValue += 30;
      }
    } else {
      --BarSteps;
      if (BarValue - 30 < 0) {
        BarValue = 0;
        BarRising = 1;
        // Back at the bottom, the step count starts from 0 together with the bar, so the two stay
        // matched in later swings.
        BarSteps = 0;
      } else {
        BarValue -= 30;
      }
    }
    BarPic.SetSourceSize(BarValue, 19);
  } else if (!PowerSet) {
    // The flag makes the power roll once per punch, on the first update after the click; the bar
    // has stood still since then.
    PowerSet = 1;
    // Each step is worth 30 plus a roll of 0 to 9: step 7 gives 210 to 219, a full bar 300 to 309.
    // Three punches at step 9 are at least 810 and enough for the 800.
    Power = Random(10) + BarSteps * 30;
  }
}

bool TSportBoxing::OverBoxer(int32_t X, int32_t Y) const {
  return BoxingForm && BoxingForm->BoxerButton && BoxingForm->BoxerButton->HitTest(X, Y);
}

void TSportBoxing::MouseMove(uint8_t, int32_t X, int32_t Y) {
  // During a punch and after the last one, Hover keeps its value wherever the pointer goes.
  if (Punching || GameOver) return;
  Hover = OverBoxer(X, Y) ? 1 : 0;
}

void TSportBoxing::MouseDown(uint8_t, uint8_t, int32_t, int32_t) {
  if (GameStartForm && GameStartForm->Visible) return;
  if (!Playing) return AskPayment();
  // PowerSet stays on after the animation until DrawPunch has booked the grade, so a click in
  // between cannot start a punch too early.
  if (Hover && !PowerSet && !Punching && !GameOver) Punching = 1;
}

// Follows the punches already booked: untouched, hit once, hit twice or more. Frame 3 is left for
// the moment of the blow.
int32_t TSportBoxing::MonsterFrame() const {
  return Punches == 0 ? 0 : Punches == 1 ? 1 : 2;
}

void TSportBoxing::Draw() {
  if (Background >= 0 && PicDB) PicDB->DrawJpg(Background, 106, 30, 0);
  BarFramePic.Draw(107, 511);
  BarPic.Draw(256, 525);
  // Runs before DrawEnd, which needs the third punch booked to send the request.
  DrawPunch();
  Grade.Draw();
  DrawEnd();
}

void TSportBoxing::DrawGlow() {
  if (Hover) GlowPic.DrawFrameEx(241, 312, 20, 0);
}

void TSportBoxing::DrawPunch() {
  if (Punching) {
    // The wind-up: the boxer's animation runs until it leaves frame 0, then the blow below is
    // held.
    if (BoxerPic.Frame == 0) {
      MonsterPic.DrawFrame(171, 208, MonsterFrame());
      BoxerPic.DrawAnimated(241, 312, true);
      DrawGlow();
      return;
    }
    // Shakes the monster sideways by up to 2 pixels either way.
    const int32_t shake = Random(2) == 0 ? Random(3) : -Random(3);
    MonsterPic.DrawFrame(171 + shake, 208, 3);
    BoxerPic.DrawFrame(241, 312, 1);
    // Holds the blow for 8 draws; the ninth plays the sound and ends the punch.
    if (PunchFrames < 8) {
      ++PunchFrames;
      return;
    }
    // The strongest sound needs 300 or more, which only a full bar gives.
    PlaySoundByName(Power <= 100  ? "Sound\\SEB0024.wav"
                    : Power < 300 ? "Sound\\SEB0026.wav"
                                  : "Sound\\SEB0052.wav");
    BoxerPic.Rewind();
    Punching = 0;
    // This punch is not booked yet, so a count of 2 means that the third has just landed.
    if (Punches >= 2) {
      GameOver = 1;
      Hover = 0;
    }
    return;
  }
  // The draw after a punch ends books its power and frees the machine for the next click.
  if (PowerSet) {
    ++Punches;
    if (Punches == 1) {
      Grade.First = Power;
      Grade.Remaining = boxing::TBoxingGrade::kTarget - Grade.First;
    } else if (Punches == 2) {
      Grade.Second = Power;
      Grade.Remaining = boxing::TBoxingGrade::kTarget - Grade.First - Grade.Second;
    } else if (Punches == 3) {
      Grade.Third = Power;
      Grade.Remaining = boxing::TBoxingGrade::kTarget - Grade.First - Grade.Second - Grade.Third;
      // The verdict tests for exactly 0, so an overshoot has to be cut: 300, 290 and 280 leave
      // -70, which becomes 0 and a knock-out.
      if (Grade.Remaining < 0) Grade.Remaining = 0;
    }
    PowerSet = 0;
    PunchFrames = 0;
  }
  MonsterPic.DrawFrame(171, 208, MonsterFrame());
  BoxerPic.DrawFrame(241, 312, 0);
  DrawGlow();
}

// EndCount is the step of the ending: 0 sends the request, 1 to 3 move the banner, 4 shows the
// prize, 5 to 49 hold the picture, and 50 closes the play and offers another.
void TSportBoxing::DrawEnd() {
  if (!GameOver) return;
  const bool knockedOut = Grade.Remaining == 0;
  if (EndCount == 0 && Punches == 3) {
    // Set before the send, because the request's body is built from Outcome and PayKind.
    Outcome = knockedOut ? 1 : 0;
    if (FConnect) FConnect->Send(71, kBoxingType, 0);
    EndCount = 1;
  }
  DrawBanner();
  if (EndCount == 4) {
    // RevPrize stores this text when the reply comes, which has the banner's 44 draws to arrive.
    BoxTimed2(PrizeText, kBoxingPrizeMs);
    PlaySoundByName("sound\\wav0152.wav");
    EndCount = 5;
  } else if (EndCount >= 5 && EndCount < 50) {
    ++EndCount;
  } else if (EndCount >= 50) {
    PrizeText.clear();
    // Cleared before the question: if the player declines, the machine is idle and the next click
    // asks for payment.
    GameOver = 0;
    Playing = 0;
    PlayAgain();
  }
}

void TSportBoxing::DrawBanner() {
  if (EndCount == 1) {
    if (EndY + 10 <= 370)
      EndY += 10;
    else
      EndCount = 2;
  } else if (EndCount == 2) {
    if (EndY - 10 >= 330)
      EndY -= 10;
    else
      EndCount = 3;
  } else if (EndCount == 3) {
    // The test looks 20 ahead while the move is 10, so the banner goes from 330 over 340 and 350
    // to rest at 360.
    if (EndY + 20 <= 370)
      EndY += 10;
    else
      EndCount = 4;
  }
  if (Grade.Remaining == 0)
    KoPic.Draw(316, EndY);
  else
    LosePic.Draw(281, EndY);
}

void TSportBoxing::RevPrize(uint8_t Status, uint32_t ItemId) {
  const std::string name =
      ItemTable && ItemId <= 0xFFFF ? ItemTable->GetName(uint16_t(ItemId)) : std::string();
  PrizeText = (Grade.Remaining != 0 ? "Reward : " : "Redeem : ") + name;
  // After a finished play the text waits for DrawEnd. A player who left midway gets no ending, so
  // the prize is shown here and the machine closes.
  if (Status != 4 || LeftMidGame != 1) return;
  BoxTimed2(kBoxingConsolation + name + " ]", kBoxingPrizeMs);
  PlaySoundByName("sound\\wav0152.wav");
  Leave();
}

void TSportBoxing::RevRefused() {
  Playing = 0;
  BoxTimed2("Insufficient points!", 1300);
}

// Offers the same payment as last time with the current balance; cost and free slot are checked
// after OK.
void TSportBoxing::PlayAgain() {
  const std::string cost = std::to_string(kCost);
  if (PayKind == 2)
    BoxConfirm(AskMsgBox,
               "Tokens:" + std::to_string(BoxTokens()) + "pcs " + "\r" + "Play again?" + "\r" +
                   "Tokens req. " + cost + " pcs",
               &TSportBoxing::PlayWithToken);
  else
    BoxConfirm(AskMsgBox,
               "Points:" + std::to_string(Points) + "\r" + "Play again?" + "\r" + "Require " +
                   cost + " pts",
               &TSportBoxing::PlayWithPoints);
}

// An idle machine closes at once. Before the first booked punch leaving sends no play request,
// after one or two it goes through LeaveMidGame, and after three the click does nothing while the
// ending runs.
void TSportBoxing::CloseClick() {
  if (!Playing) return Leave();
  const bool tokens = PayKind == 2;
  if (Punches == 0) {
    BoxConfirm(AskMsgBox,
               "Want to leave?\n" + BoxQuoted(tokens ? "No tokens loss" : "No points loss"),
               &TSportBoxing::Leave);
  } else if (Punches < 3) {
    BoxConfirm(AskMsgBox,
               "Want to leave? Result may vary and " +
                   BoxQuoted(tokens ? "Tokens get deducted" : "Points get deducted"),
               &TSportBoxing::LeaveMidGame);
  }
}

// Sends the request with outcome 2 but leaves the window open; RevPrize closes it when a reply
// with status 4 arrives.
void TSportBoxing::LeaveMidGame() {
  Outcome = 2;
  LeftMidGame = 1;
  if (FConnect) FConnect->Send(71, kBoxingType, 0);
}

// Reports 0 whatever the punches came to; the knock-out itself travels in the play request. Quit
// ends here too and ignores its argument.
void TSportBoxing::Leave() {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (BoxingForm) BoxingForm->Hide();
}

void RegisterBoxingMessages() {
  RegisterPrizeRequest(kBoxingType, [](uint8_t, uint32_t, net::BodyList& out) {
    const TSportBoxing* m = RunningBoxing();
    // The body carries how the play was paid and how it ended, one byte each, or zeros if the
    // machine is gone.
    out.add(net::Body(71, kBoxingType).u8(m ? m->PayKind : 0).u8(m ? m->Outcome : 0).take());
  });
  RegisterPrizeReply(kBoxingType, [](std::string_view payload) {
    TSportBoxing* m = RunningBoxing();
    if (!m) return;
    net::Reader in(payload);
    in.minor();
    const uint8_t status = in.u8();
    switch (status) {
      case 2:
        return m->RevRefused();
      case 3:
      case 4:
        // Checks that the four bytes of the item id are there before reading them; status 2
        // carries no id that is read.
        in.need(4);
        return m->RevPrize(status, in.u32());
      default:
        return;
    }
  });
}

void RegisterSportGame_boxing() {
  RegisterSportGame(
      kBoxingType, [](const TSportArgs&) { return std::make_unique<TSportBoxing>(); },
      [] {
        if (BoxingForm) BoxingForm->Hide();
      });
}
