// The lucky game: countdown, the dropper and the catches, the verdict and
// the reported result.
#include "minigames/lucky/luckey_game.h"

#include <cstdlib>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "features/pets/change_body.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/lucky/luckey_form.h"
#include "minigames/lucky/obj_manage.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"

// Runs one round in Update and paints it in Draw. While the round is playing, Update moves the
// player's figure and the dropper, lets the objects fall, tests the catches, looks for the end and
// then rolls for a new drop. Score and Lives are changed by the object manager's CatchTest, which
// finds this game through RunningLuckey. The result leaves by two ways: Draw calls Finish once the
// ended round says a report is due, and Quit reports 0.
int32_t LastDropX = 0;

namespace {

constexpr uint8_t kLuckyType = 13;

void LuckyShowAt(THuman& H, const TTobj& Spot) {
  H.ScreenX = Spot.X;
  H.ScreenY = Spot.Y;
  figure::Draw(H, 1, 1, 255, 0);
}

void LuckyDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

}  // namespace

TLuckey* RunningLuckey() {
  return SportManage ? SportManage->Game<TLuckey>(kLuckyType) : nullptr;
}

void TLuckey::SetDropperLook(THuman& Figure, uint16_t Param) {
  Figure.Kind = 0;
  Figure.CharId = 12000;
  Figure.PosX = Figure.PosY = 1;
  Figure.BodyType = 0;
  Figure.FrameSet = 5;
  switch (Param) {
    case 12000:
      Figure.BodyPicture = 206;
      break;
    case 17043:
      Figure.CharId = 17043;
      Figure.BodyPicture = 23;
      break;
    case 14819:
      Figure.SetupFromNpcRecord(14819);
      // Set again after the record is loaded, so these values hold whatever the record brings.
      Figure.PosX = Figure.PosY = 1;
      Figure.FrameSet = 5;
      break;
    default:
      Figure.BodyPicture = 483;
      break;
  }
}

TLuckey::TLuckey(uint16_t Param) : Objects(std::make_unique<lucky::TobjManage>()) {
  PlayerSpot.X = 400;
  PlayerSpot.Y = 550;
  DropperSpot.X = 400;
  DropperSpot.Y = 150;
  BadPic = SportPicture("S10428L01");
  GoodPic = SportPicture("1932");
  Background = SportJpg("59158", false);
  UpperStrip = SportPicture("49016");
  LowerStrip = SportPicture("49083");
  ScoreLabel = SportPicture("MiniGame_Score_1");
  TimeLabel = SportPicture("MiniGame_Time_1");
  LifeLabel = SportPicture("MiniGame_Life_1");
  Heart = SportPictureOrFile("icon_heart");
  Dropper = std::make_unique<THuman>(-1);
  SetDropperLook(*Dropper, Param);
  Player = std::make_unique<THuman>(-1);
  if (LocalPlayer) Player->Assign(*LocalPlayer);
  TChangeBody::EndTransform(*Player, false);
  Player->PosX = Player->PosY = 1;
}

TLuckey::~TLuckey() {
  if (GameExplain) GameExplain->Hide();
  if (LuckeyForm) LuckeyForm->Hide();
}

void TLuckey::PageStart() {
  Started = 1;
  if (LuckeyForm) LuckeyForm->Show();
}

void TLuckey::Update() {
  if (GameStartForm && GameStartForm->Visible) return;
  if (LuckeyForm && !LuckeyForm->Visible) LuckeyForm->Show();
  Round.CountdownStep();
  if (Round.State != TScoreRound::kPlaying) return;
  FollowMouse(InputDevice ? InputDevice->MouseX : PlayerSpot.X);
  MoveDropper();
  Objects->Fall();
  Objects->CatchTest(PlayerSpot.X, PlayerSpot.Y);
  // Tested after the catches, so a good object caught in the last frame still scores. It comes
  // before ClockStep, so a change ClockStep makes to Time is seen in the next Update.
  if (Lives == 0 || Round.Time == 0) Round.End();
  DropRoll();
  Round.ClockStep();
}

void TLuckey::FollowMouse(int32_t M) {
  int32_t& p = PlayerSpot.X;
  if (M == p) return;
  // Closer than 10 pixels the figure jumps onto the pointer, which keeps it from swinging around
  // it. From 400 with the pointer at 425 it goes to 410, 420 and then 425.
  if (p - 10 < M && M < p + 10) {
    p = M;
    Player->FrameSet = 12;
  } else if (M < p) {
    p -= 10;
    Player->FrameSet = 2;
  } else {
    p += 10;
    Player->FrameSet = 6;
  }
}

void TLuckey::MoveDropper() {
  // The turn comes after the limit is passed: starting at 400 in steps of 7, the dropper reaches
  // 771 before it walks back.
  DropperSpot.X += 7 * Direction;
  if (DropperSpot.X < 30) {
    Direction = 1;
    Dropper->FrameSet = 5;
  } else if (DropperSpot.X > 770) {
    Direction = -1;
    Dropper->FrameSet = 3;
  }
}

void TLuckey::DropRoll() {
  const int32_t r = Random(15);
  // A roll of 0 to 2 drops a good object, 3 a bad one, and a higher one nothing.
  if (r > 3) return;
  const bool good = r <= 2;
  const int32_t pic = good ? GoodPic : BadPic;
  const int32_t width = pic >= 0 && PicDB ? PicDB->PicWidth(pic) : 0;
  // Keeps drops more than one picture width apart: with a width of 40 and a last drop at 400,
  // nothing falls from 360 to 440. The value 0 can mark "none yet" because the dropper's x doesn't
  // go below 29.
  if (LastDropX != 0 && std::abs(DropperSpot.X - LastDropX) <= width) return;
  Objects->Spawn(DropperSpot.X, DropperSpot.Y,
                 good ? lucky::TobjManage::kGood : lucky::TobjManage::kBad, pic, 1, 10);
  LastDropX = DropperSpot.X;
}

const char* TLuckey::Verdict() const {
  // Lives come first, so 30 points with no life left still read as a lost game, as in Outcome.
  if (Lives == 0) return "Game Over";
  return Score >= kWinScore ? "You Win" : "You Lose";
}

void TLuckey::Draw() {
  if (Background >= 0 && PicDB) PicDB->DrawJpg(Background, 0, -50, 0);
  LuckyDraw(UpperStrip, 0, 0);
  LuckyDraw(LowerStrip, 0, 420);
  LuckyShowAt(*Player, PlayerSpot);
  LuckyShowAt(*Dropper, DropperSpot);
  for (int32_t i = 1; i <= Lives && Heart >= 0 && PicDB; ++i)
    PicDB->StretchToBuffer(Heart, TRect{50 + 40 * i, 10, 80 + 40 * i, 35}, nullptr);
  if (Round.State == TScoreRound::kPlaying) Objects->Draw();
  LuckyDraw(ScoreLabel, 630, 10);
  TScoreRound::DrawNumber(740, 13, Score);
  LuckyDraw(TimeLabel, 330, 10);
  TScoreRound::DrawNumber(430, 13, Round.Time);
  LuckyDraw(LifeLabel, 15, 10);
  Round.DrawCountdown(400, 300);
  if (Round.State != TScoreRound::kEnded) return;
  TScoreRound::DrawVerdict(Verdict(), 400, 300);
  if (Round.ReportDue()) {
    Result = Outcome();
    Finish(Result);
  }
}

void TLuckey::Finish(uint8_t R) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(R);
  if (GameExplain) GameExplain->Hide();
}

// The argument is ignored and 0 is reported, so leaving early doesn't win even with 30 points.
void TLuckey::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (LuckeyForm) LuckeyForm->Hide();
}

void RegisterSportGame_luckey() {
  RegisterSportGame(
      kLuckyType, [](const TSportArgs& a) { return std::make_unique<TLuckey>(a.Param); },
      [] {
        if (LuckeyForm) LuckeyForm->Hide();
      });
}
