// The sheep dream game: the rising dream figures, the hammer, the clock,
// the lives and the result.
#include "minigames/sheep_dream/sheep_dream.h"

#include <array>
#include <memory>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Runs the striking game from the page's start to a single result. Until PageStart sets Started,
// Update and MouseDown do nothing. Update then keeps a one-second clock and calls DreamStep, which
// changes the figure at shortening intervals and charges for one wrongly let go, while MouseDown
// judges strikes. Both share Kind, Struck and Lives, so a figure is counted at most once. When
// time or lives run out, Over freezes play for a short countdown; then Update reports a win or
// Quit a loss.
constexpr uint8_t kSheepType = 5;

double SheepNow() {
  return double(GetTickCount());
}

void SheepDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

// Frame Frame of a strip of Frames pictures stacked from the top.
void SheepDrawFrame(int32_t Pic, int32_t X, int32_t Y, int32_t Frame, int32_t Frames) {
  if (Pic < 0 || !PicDB) return;
  const int32_t w = PicDB->PicWidth(Pic), h = PicDB->PicHeight(Pic) / Frames;
  PicDB->DrawRect(Pic, X, Y, TRect{0, Frame * h, w, Frame * h + h}, true, 0);
}

struct TStrikeBox {
  int32_t Left, Top, Width, Height;
};
// A click must fall in one of these boxes, right and bottom edges excluded. (320, 240) lies in the
// first; (430, 240) falls in the gap between the first and the second.
constexpr TStrikeBox kStrikeBoxes[] = {{307, 234, 110, 97}, {443, 199, 72, 57}, {482, 255, 25, 60}};

}  // namespace

Tsport_SheepDream* RunningSheepDream() {
  return SportManage ? SportManage->Game<Tsport_SheepDream>(kSheepType) : nullptr;
}

Tsport_SheepDream::Tsport_SheepDream(uint8_t AVariant)
    : Variant(AVariant == 0 ? 2 : AVariant),
      HitLight(std::make_unique<TMLight>()),
      Sleeper(std::make_unique<THuman>(-2)) {
  if (GameExplain) {
    GameExplain->GameType = kSheepType;
    GameExplain->SetExitButton();
  }
  Sleep(50);
  StopMusic();
  Sleep(50);
  Backdrop = SportJpg("10371", false);
  Ground = SportPicture("59500");
  Sky = SportPicture("59501");
  Bed = SportPicture("SheepGameBG_2");
  LifeIcon = SportPicture(Variant == 1 ? std::string("sheepDreamLife")
                                       : "sheepDreamLife_" + std::to_string(Variant));
  Bubble = SportPicture("Sleepbabo");
  Dreams.fill(-1);
  for (int32_t n = 2; n <= 9; ++n)
    Dreams[size_t(n)] = SportPicture("SheepDream_" + std::to_string(n));
  Hammer = SportPicture("Hammer_1");
  ScoreLabel = SportPicture("MiniGame_Score_1");
  LifeLabel = SportPicture("MiniGame_Life_1");
  TimeLabel = SportPicture("MiniGame_Time_1");
  Digits = SportPicture("Num_White5_1");
}

Tsport_SheepDream::~Tsport_SheepDream() {
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  if (GameExplain) GameExplain->Hide();
}

int32_t Tsport_SheepDream::DreamPicture(int32_t AKind) const {
  // Kind 1 is the same figure in both variants.
  static constexpr std::array<int32_t, 4> kSheep{2, 3, 4, 5};
  static constexpr std::array<int32_t, 4> kPig{6, 3, 8, 9};
  // Kinds 4 and 5 fold back onto 0 and 1, as they do in ToStrike, so picture and rule stay
  // matched: kind 5 gives k 1 and picture 3.
  const size_t k = size_t(uint32_t(AKind) % 4);
  return Dreams[size_t(Variant == 1 ? kSheep[k] : kPig[k])];
}

void Tsport_SheepDream::PageStart() {
  Started = 1;
  Start();
}

void Tsport_SheepDream::Start() {
  Sleep(50);
  PlayMusic("sound\\BGM0019.wav", false);
  if (Variant == 1) Sleeper->SetupFromNpcRecord(17448);
  if (Variant == 2) Sleeper->SetupFromNpcRecord(17450);
  Sleeper->BodyType = 0;
  Sleeper->FrameSet = 26;
  Sleeper->FrameIndex = 1;
  Sleeper->ScreenX = 515;
  Sleeper->ScreenY = 500;
  Sleeper->PosX = Sleeper->DestX = 475;
  Sleeper->PosY = Sleeper->DestY = 550;
  Sleeper->FigureScaleX = Sleeper->FigureScaleY = 20;
  SecondAt = SheepNow();
}

void Tsport_SheepDream::Update() {
  if (Started != 1) return;
  if (Rise > 0) Rise -= 20;
  if (TicksSince(SecondAt) >= 1000) {
    // The stamp is set to the present, not moved on by 1000, so a late update takes off one second
    // however long the gap was.
    SecondAt = SheepNow();
    if (Over) {
      --EndCountdown;
      // EndCountdown falls from 5 by one at each second's tick, so the verdict stays up until the
      // fifth tick sends the result.
      if (EndCountdown >= 1 || Reported) return;
      if (Lives > 0) {
        Reported = true;
        Sleep(50);
        StopMusic();
        if (SportManage) SportManage->ReportResult(1);
        if (GameStartForm) GameStartForm->Hide();
      } else {
        Quit(0);
      }
      return;
    }
    --TimeLeft;
  }
  if (Over || (TimeLeft > 0 && Lives > 0)) {
    DreamStep();
    if (HitPlaying && HitLight->IsFinished()) HitPlaying = false;
  } else {
    Over = true;
    EndCountdown = 5;
  }
}

void Tsport_SheepDream::DreamStep() {
  if (Over) return;
  const int32_t c = ++Swing;
  ++ShownFrames;
  // MouseDown sets Swing to 0, so a strike shows frame 0 for steps 1 to 3, frame 1 for 4 to 7,
  // frame 2 for 8 to 10, and rests at 0 from 11 on.
  if (c > 10)
    HammerFrame = 0;
  else if (c >= 8)
    HammerFrame = 2;
  else if (c >= 4)
    HammerFrame = 1;
  else
    HammerFrame = 0;
  // A figure stays for 25 updates at first and one fewer for every six seconds gone: with 12
  // seconds left, 25 - 18 / 6 = 22.
  const int32_t limit = 25 - (30 - TimeLeft) / 6;
  if (ShownFrames < limit) return;
  // The old figure is charged before the next is picked, while Kind and Struck still describe it.
  // The first one is kind 0, which costs nothing when let go.
  if (!Struck && ToStrike(Kind)) --Lives;
  Kind = Random(6);
  ShownFrames = 0;
  Struck = false;
  Rise = 100;
}

void Tsport_SheepDream::MouseDown(uint8_t, uint8_t, int32_t X, int32_t Y) {
  if (Over || Started != 1 || HammerFrame != 0) return;
  bool inside = false;
  for (const TStrikeBox& b : kStrikeBoxes)
    inside |= X >= b.Left && X < b.Left + b.Width && Y >= b.Top && Y < b.Top + b.Height;
  if (!inside) return;
  PlaySoundByName("sound\\SEB0027.wav");
  Swing = 0;
  HammerFrame = 0;
  HitPlaying = true;
  HitLight->Play("S10151", 12, 1, 70);
  // A second strike on the same figure still sounds and swings, but neither scores nor costs a
  // life.
  if (Struck) return;
  if (ToStrike(Kind))
    ++Score;
  else
    --Lives;
  Struck = true;
}

void Tsport_SheepDream::Draw() {
  if (Backdrop >= 0 && PicDB) PicDB->DrawJpg(Backdrop, -50, -50, 0);
  SheepDraw(Ground, -50, 130);
  SheepDraw(Sky, -50, -100);
  SheepDraw(Bed, 200, 130);
  for (int32_t i = 1; i <= Lives && LifeIcon >= 0 && PicDB; ++i)
    PicDB->StretchToBuffer(LifeIcon, TRect{76 * i, 15, 76 * i + 66, 77}, nullptr);
  SheepDraw(ScoreLabel, 630, 25);
  SheepDraw(LifeLabel, 15, 25);
  SheepDraw(TimeLabel, 345, 25);
  DrawStripNumber(Digits, 730, 25, Score, true);
  DrawStripNumber(Digits, 445, 25, TimeLeft, true);
  const char* verdict = Lives > 0 ? "You Win" : "You Lose";
  if (Over) DrawLetterText(400, 200, verdict, 0, 1.0f, 65, 0, true, true);
  if (Started == 1 && GameExplain && !GameExplain->Visible) GameExplain->Show();
  if (Started != 1) return;
  const int32_t blink = TicksSince(SecondAt) > 500 ? 1 : 0;
  if (Over && Lives <= 0) {
    Sleeper->FrameSet = 28;
    Sleeper->FrameIndex = 0;
  } else {
    SheepDrawFrame(Bubble, Variant == 1 ? 425 : 405, Variant == 1 ? 470 : 480, blink, 2);
  }
  figure::Draw(*Sleeper, 1, 1, 255, 0);
  // Rise is taken off y: a new figure at 100 is drawn at 120 and reaches 220 after five updates of
  // 20.
  SheepDrawFrame(DreamPicture(Kind), 300, 220 - Rise, Struck ? 1 : 0, 2);
  SheepDrawFrame(Hammer, 375, 200, HammerFrame, 3);
  if (Over) DrawLetterText(400, 200, verdict, 0, 1.0f, 65, 0, true, true);
  if (HitPlaying && !HitLight->IsFinished()) HitLight->Draw(365, 285);
}

void Tsport_SheepDream::Quit(uint8_t) {
  // The old value is kept before the flag is set: a first call must still send its 0, while one
  // after a result sends nothing.
  const bool reported = Reported;
  Reported = true;
  Sleep(50);
  StopMusic();
  if (SportManage && !reported) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
}

void RegisterSportGame_sheepDream() {
  RegisterSportGame(kSheepType, [](const TSportArgs& Args) {
    return std::make_unique<Tsport_SheepDream>(Args.Extra1);
  });
}
