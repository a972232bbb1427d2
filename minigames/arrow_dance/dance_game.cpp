// The arrow dance: the stepped countdown, arrows spawned behind the pacer,
// the keys judged against the hit zone, misses, the verdict and the result
// once.
#include "minigames/arrow_dance/dance_game.h"

#include <cstdlib>
#include <memory>

#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/arrow_dance/dance_form.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

constexpr uint8_t kDanceType = 40;

double DanceNow() {
  return double(GetTickCount());
}

bool DancePassed(double Since, uint32_t Ms) {
  return TicksSince(Since) >= Ms;
}

void DanceDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

void DanceBeat(const char* Sound) {
  Sleep(50);
  PlaySoundByName(Sound);
}

}  // namespace

namespace arrow_dance {

void CDance_Run::Spawn(int32_t X, int32_t Y, int32_t Kind, int32_t Picture, int32_t Frames,
                       int32_t Speed) {
  for (TTobj& a : Arrows) {
    if (a.Active) continue;
    const int32_t w = PicDB && Picture >= 0 ? PicDB->PicWidth(Picture) : 0;
    const int32_t h = PicDB && Picture >= 0 ? PicDB->PicHeight(Picture) : 0;
    a.X = X;
    a.Y = Y;
    a.Kind = Kind;
    a.FrameHeight = Frames > 0 ? h / Frames : h;
    a.FrameWidth = w;
    a.HotX = w / 2;
    a.HotY = a.FrameHeight;
    a.LastFrame = Frames - 1;
    a.Frame = 0;
    a.Speed = Speed;
    a.PicIndex = Picture;
    a.HitTime = 0;
    a.Active = 1;
    return;
  }
}

void CDance_Run::Move() {
  for (TTobj& a : Arrows) {
    if (!a.Active) continue;
    a.X -= a.Speed;
    if (a.X <= 0) a.Active = 0;
  }
}

void CDance_Run::Draw(int32_t Lane) {
  if (!Owner || Lane < 0 || Lane > 3) return;
  for (TTobj& a : Arrows) {
    if (!a.Active) continue;
    a.PicIndex = a.HitTime != 0 ? Owner->HitPics[size_t(Lane)] : Owner->ArrowPics[size_t(Lane)];
    a.DrawAndStep();
  }
}

void CDance_Run::Judge(uint16_t Key, int32_t Lane) {
  if (!Owner) return;
  CDance_Chack& g = *Owner;
  for (TTobj& a : Arrows) {
    if (!a.Active) continue;
    if (Lane == kMissCheck) {
      // One life a frame at most, however many slipped past.
      if (a.X < 10 && g.Judged == 0) {
        --g.Lives;
        ++g.Judged;
        a.Active = 0;
      }
      continue;
    }
    if (Lane < 0 || Lane > 3 || a.X <= 85 || a.X >= 185) continue;
    ++g.Judged;
    if (Key == CDance_Chack::kLaneKeys[size_t(Lane)]) {
      ++g.Score;
      DanceBeat("sound\\wav0152.wav");
      a.HitTime = DanceNow();
    } else {
      --g.Lives;
      DanceBeat("sound\\wav1609.wav");
      a.Active = 0;
    }
  }
}

}  // namespace arrow_dance

CDance_Chack* RunningDance() {
  return SportManage ? SportManage->Game<CDance_Chack>(kDanceType) : nullptr;
}

CDance_Chack::CDance_Chack() {
  ClockStamp = DanceNow();
  static const char* const kArrows[4] = {"Dance_Top", "Dance_Right", "Dance_Down", "Dance_Left"};
  static const char* const kHits[4] = {"Dance_Top_N", "Dance_Right_N", "Dance_Down_N",
                                       "Dance_Left_N"};
  for (size_t i = 0; i < 4; ++i) {
    ArrowPics[i] = SportPicture(kArrows[i]);
    HitPics[i] = SportPicture(kHits[i]);
    Lanes[i].Owner = this;
  }
  ScoreLabel = SportPicture("MiniGame_Score_1");
  TimeLabel = SportPicture("MiniGame_Time_1");
  Heart = SportPictureOrFile("icon_heart");
  const bool male = LocalPlayer && LocalPlayer->BodyType == 3;
  Background = SportJpg(male ? "JRole10255" : "JRole10256", false);
  TargetLine = SportPicture("Dance_Line");
  LifeLabel = SportPicture("MiniGame_Life_1");
  Pacer.X = 750;
  Pacer.Y = 150;
  Pacer.Speed = 5;
  Sleep(50);
  StopMusic();
}

CDance_Chack::~CDance_Chack() {
  if (GameExplain) GameExplain->Hide();
  if (DanceForm) DanceForm->Hide();
}

void CDance_Chack::PageStart() {
  Started = 1;
  if (DanceForm) DanceForm->Show();
}

void CDance_Chack::CountdownStep() {
  if (State != kCountdown) return;
  if (!DancePassed(ClockStamp, 1000) && Countdown >= 0) return;
  if (Countdown < 0) {
    State = kPlaying;
    Sleep(50);
    PlayMusic("sound\\BGM0049.wav", false);
  }
  --Countdown;
  if (Countdown > 0)
    PlaySoundByName("sound\\wav0145.wav");
  else if (Countdown == 0)
    PlaySoundByName("sound\\wav1610.wav");
  ClockStamp = DanceNow();
}

void CDance_Chack::Update() {
  if (GameStartForm && GameStartForm->Visible) return;
  if (DanceForm && !DanceForm->Visible) DanceForm->Show();
  CountdownStep();
  if (State != kPlaying) return;
  Pacer.X += 5 * PacerDirection;
  if (Pacer.X < 30) PacerDirection = 1;
  if (Pacer.X > 770) PacerDirection = -1;
  for (arrow_dance::CDance_Run& lane : Lanes)
    lane.Move();
  for (arrow_dance::CDance_Run& lane : Lanes)
    lane.Judge(0, arrow_dance::CDance_Run::kMissCheck);
  Judged = 0;
  if (Lives <= 0 || Time == 0) {
    State = kFinished;
    EndStamp = DanceNow();
  }
  const int32_t distance = LastSpawnX != 0 ? std::abs(Pacer.X - LastSpawnX) : 0;
  for (int32_t s = 0; s < arrow_dance::CDance_Run::kSlots; ++s)
    for (arrow_dance::CDance_Run& lane : Lanes) {
      arrow_dance::TTobj& a = lane.Arrows[size_t(s)];
      if (a.Active && a.HitTime != 0 && DancePassed(a.HitTime, 50)) {
        a.Active = 0;
        a.HitTime = 0;
      }
    }
  if (State == kPlaying && DancePassed(ClockStamp, 1000)) {
    if (Time > 0) --Time;
    ClockStamp = DanceNow();
  }
  SpawnStep(distance);
}

void CDance_Chack::SpawnStep(int32_t Distance) {
  // No new arrows in the last four seconds.
  if (Time < 5) return;
  const int32_t r = Random(30);
  int32_t lane = -1;
  if (r <= 3)
    lane = r;
  else if (r >= 26)
    lane = 29 - r;
  if (lane < 0) return;
  const int32_t pic = ArrowPics[size_t(lane)];
  const int32_t width = PicDB && pic >= 0 ? PicDB->PicWidth(pic) : 0;
  if (LastSpawnX != 0 && width + 20 >= Distance) return;
  Lanes[size_t(lane)].Spawn(750, kLaneRows[size_t(lane)], 1, pic, 1, 5);
  LastSpawnX = Pacer.X;
}

void CDance_Chack::KeyDown(uint16_t& Key, uint8_t) {
  // Judged in every state, the rules page and the countdown included.
  if (Key < 37 || Key > 40 || Time <= 0 || Lives <= 0) return;
  for (int32_t lane = 0; lane < 4; ++lane)
    Lanes[size_t(lane)].Judge(Key, lane);
  if (Judged == 0) {
    --Lives;
    DanceBeat("sound\\wav1609.wav");
  }
  Judged = 0;
}

void CDance_Chack::Draw() {
  if (!PicDB) return;
  if (Background >= 0) PicDB->DrawJpg(Background, 0, -50, 0);
  DanceDraw(TargetLine, 1, 434);
  for (int32_t i = 1; i <= Lives && Heart >= 0; ++i)
    PicDB->StretchToBuffer(Heart, TRect{50 + 40 * i, 10, 80 + 40 * i, 35}, nullptr);
  if (State == kPlaying)
    for (int32_t lane = 0; lane < 4; ++lane)
      Lanes[size_t(lane)].Draw(lane);
  DanceDraw(ScoreLabel, 630, 10);
  DrawNumberByName(740, 13, Score, "Num_White5_1", 3, true, true);
  DanceDraw(TimeLabel, 330, 10);
  DrawNumberByName(430, 13, Time, "Num_White5_1", 3, true, true);
  DanceDraw(LifeLabel, 15, 10);
  if (State == kCountdown) {
    if (Countdown == 0)
      DrawLetterText(400, 300, "Go", 0, 1.0f, 80, 0, true, true);
    else if (Countdown >= 1 && Countdown <= 3)
      DrawNumberByName(400, 300, Countdown, "Num_YellowRed10_2", 5, true, true);
  }
  if (State != kFinished) return;
  DrawLetterText(400, 300, Lives > 0 ? "You Win" : "Game Over", 0, 1.0f, 80, 0, true, true);
  if (DancePassed(EndStamp, 3000)) {
    Result = Lives > 0 ? 1 : 0;
    Finish(Result);
  }
}

void CDance_Chack::Finish(uint8_t AResult) {
  if (Reported) return;
  Reported = true;
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(AResult);
  if (GameExplain) GameExplain->Hide();
}

void CDance_Chack::Quit(uint8_t) {
  // Leaving after the result went out sends nothing more.
  const bool reported = Reported;
  Reported = true;
  Sleep(50);
  StopMusic();
  if (SportManage && !reported) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (DanceForm) DanceForm->Hide();
}

void RegisterSportGame_arrowDance() {
  RegisterSportGame(
      kDanceType, [](const TSportArgs&) { return std::make_unique<CDance_Chack>(); },
      [] {
        if (DanceForm) DanceForm->Hide();
      });
}
