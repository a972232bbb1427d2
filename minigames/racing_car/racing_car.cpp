// The racing game: the stepped countdown, the car steered by the mouse,
// enemy cars and stones spawned down the road, crashes and the slow
// restart, the progress to the finish, and the result once.
#include "minigames/racing_car/racing_car.h"

#include <memory>
#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/light.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/racing_car/racing_car_form.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

constexpr uint8_t kRacingType = 34;

double RacingNow() {
  return double(GetTickCount());
}

void RacingDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

}  // namespace

TSport_RacingCar* RunningRacingCar() {
  return SportManage ? SportManage->Game<TSport_RacingCar>(kRacingType) : nullptr;
}

TSport_RacingCar::TSport_RacingCar() {
  ScreenHeight = ::ScreenHeight > 0 ? ::ScreenHeight : 600;
  Background = SportJpg("RacingCar_RoadBG", false);
  StartBanner = SportPicture("RacingCar_START");
  FinishBanner = SportPicture("RacingCar_END");
  LifePic = SportPicture("RacingLife");
  TimeDigits = SportPicture("Num_YellowRed10_4");
  RoadTile = SportPicture("RacingCar_Road_1");
  SportPicture("RacingStone");
  RoadTileHeight = RoadTile >= 0 && PicDB ? PicDB->PicHeight(RoadTile) : 0;
  FinishBannerY = FinishBanner >= 0 && PicDB ? -PicDB->PicHeight(FinishBanner) : 0;
  StartBannerLimit = 550 - (ScreenHeight - 60) / 30;
  ClockStamp = RacingNow();
  Car = std::make_unique<TSport_RacingCar_MoveItem>(TSport_RacingCar_MoveItem::kCar, CarX, CarY);
  for (int32_t i = 1; i <= kObstacles; ++i)
    Obstacles[size_t(i)] =
        std::make_unique<TSport_RacingCar_MoveItem>(TSport_RacingCar_MoveItem::kNone, 0, 0);
  Sleep(50);
  StopMusic();
}

TSport_RacingCar::~TSport_RacingCar() {
  if (RacingCarForm) RacingCarForm->Hide();
}

void TSport_RacingCar::PageStart() {
  Started = 1;
  State = kCountdown;
  if (RacingCarForm) RacingCarForm->Show();
}

void TSport_RacingCar::Finish(uint8_t Result) {
  if (Reported) return;
  Reported = true;
  Sleep(50);
  StopMusic();
  if (RacingCarForm) RacingCarForm->Hide();
  if (GameStartForm) GameStartForm->Hide();
  if (GameExplain) GameExplain->Hide();
  if (SportManage) SportManage->ReportResult(Result);
}

void TSport_RacingCar::Quit(uint8_t) {
  // Leaving after the result went out sends nothing more, but still hides.
  if (Reported) {
    if (RacingCarForm) RacingCarForm->Hide();
    if (GameStartForm) GameStartForm->Hide();
    return;
  }
  Finish(0);
}

void TSport_RacingCar::Update() {
  Car->Animate();
  if (State == kCountdown) CountdownStep();
  if (State >= kRacing) MoveObstacles();
  if (State == kRacing) {
    if (MsElapsed(1000, ClockStamp)) {
      if (Time > 0) --Time;
      ClockStamp = RacingNow();
    }
    if (Speed != 0) Steer();
    if (MsElapsed(1500, SpawnStamp)) Spawn();
    Collide();
    if (StartBannerY < ScreenHeight + 60) StartBannerY += Speed;
    if (Progress <= FinishBannerLimit) FinishBannerY += Speed;
    // The road stops just before the finish.
    if (!(Speed > 0 && Progress < (Car->Height + 138) / Speed + 50)) {
      RoadOffset += Speed;
      if (RoadOffset > RoadTileHeight) RoadOffset = -67;
    }
    if (Progress <= 50) {
      State = kWon;
      Speed = 0;
    } else if (MsElapsed(uint32_t(60 - Speed), ProgressStamp)) {
      if (Speed > 0) --Progress;
      ProgressStamp = RacingNow();
    }
    // After the finish test: the finish in the frame of the last life loses.
    if (Lives == 0 || Time == 0) State = kLost;
    EndStamp = RacingNow();
  }
  if (State == kWon && CarY > -2 * Car->Height) CarY -= 40;
  Car->SetBounds(CarX, CarY, 0, 0);
}

void TSport_RacingCar::CountdownStep() {
  if (!MsElapsed(1000, ClockStamp) && Countdown >= 0) return;
  if (Countdown < 0) {
    State = kRacing;
    RoadOffset = -67;
    ProgressStamp = SpawnStamp = RacingNow();
    Sleep(50);
    PlayMusic("sound\\BGM0019.wav", false);
  }
  --Countdown;
  if (Countdown > 0)
    PlaySoundByName("sound\\wav0145.wav");
  else if (Countdown == 0)
    PlaySoundByName("sound\\wav1610.wav");
  ClockStamp = RacingNow();
}

void TSport_RacingCar::Steer() {
  const int32_t half = Car->Width / 2;
  const int32_t m = MouseInfo ? MouseInfo->x : CarX + half;
  if (m > CarX + half) {
    CarX += 6;
    if (m > CarX + 80) CarX += 4;
    if (m <= CarX + half) CarX = m - half;
  }
  if (m < CarX + half) {
    CarX -= 6;
    if (m < CarX - 80) CarX -= 4;
    if (m >= CarX + half) CarX = m - half;
  }
  Car->SetBounds(CarX, CarY, 0, 0);
}

void TSport_RacingCar::Spawn() {
  using Item = TSport_RacingCar_MoveItem;
  bool stone = false;
  int32_t slot = 0;
  for (int32_t i = 1; i <= kObstacles; ++i) {
    const Item& o = *Obstacles[size_t(i)];
    stone |= o.Active() && o.Kind == Item::kStone;
    if (slot == 0 && !o.Active()) slot = i;
  }
  if (slot == 0) return;
  if (Random(100) + 1 > 60) return;
  uint8_t kind = Item::kEnemy;
  if (stone) {
    if (Random(100) + 1 < 30) kind = Item::kChaser;
  } else {
    const int32_t r = Random(100);
    kind = r < 25 ? Item::kChaser : r <= 40 ? Item::kStone : Item::kEnemy;
  }
  Probe.Init(kind, 0, 0);
  const int32_t h = Probe.Height;
  // The counter runs over the tries: from the second try on only the first
  // active other obstacle is compared.
  int32_t looked = 1;
  bool placed = false;
  int32_t x = 0;
  for (int32_t tries = 0; tries < kPlacementTries && !placed; ++tries) {
    x = kRoad.Left + Random(kRoad.Width() - Probe.Width - 10);
    Probe.SetBounds(x, -h, 0, 0);
    placed = true;
    for (int32_t i = 1; i <= kObstacles; ++i) {
      if (i == slot) continue;
      ++looked;
      const Item& o = *Obstacles[size_t(i)];
      if (!o.Active()) continue;
      if (CornersInRect(o.Bounds, Probe.Bounds, 0) != 0) {
        placed = false;
        break;
      }
      if (looked > 5) break;
    }
  }
  // No free place: the attempt is skipped and the next frame tries again.
  if (!placed) return;
  Item& o = *Obstacles[size_t(slot)];
  o.Init(kind, x, -h);
  o.Visible = true;
  SpawnStamp = RacingNow();
}

void TSport_RacingCar::MoveObstacles() {
  using Item = TSport_RacingCar_MoveItem;
  for (int32_t i = 1; i <= kObstacles; ++i) {
    Item& o = *Obstacles[size_t(i)];
    if (!o.Active()) continue;
    if (o.Kind == Item::kStone && Speed == 0) continue;
    o.Animate();
    int32_t x = o.Bounds.Left;
    const int32_t y = o.Bounds.Top + Speed - o.OwnSpeed;
    o.SetBounds(x, y, 0, 0);
    if (o.Bounds.Top > ScreenHeight + o.Height || o.Bounds.Bottom < -o.Height) o.Inactive = true;
    if (o.Kind == Item::kChaser && o.Swerves < 30) {
      if (o.CentreX > Car->CentreX) {
        x -= 4;
        if (x + o.Width / 2 < Car->CentreX) x = Car->Bounds.Left;
        o.SetBounds(x, y, 0, 0);
        ++o.Swerves;
      }
      if (o.CentreX < Car->CentreX) {
        o.SetBounds(x + 4, y, 0, 0);
        ++o.Swerves;
      }
    }
  }
}

void TSport_RacingCar::Collide() {
  using Item = TSport_RacingCar_MoveItem;
  if (MsElapsed(2200, CrashStamp)) {
    if (!Car->Visible) Car->Visible = true;
    if (Speed == 0) {
      Speed = 15;
      return;
    }
  }
  if (MsElapsed(3900, CrashStamp) && Speed == 15) {
    Speed = 30;
    return;
  }
  if (!Car->Visible) return;
  if (CornersInRect(kRoad, Car->Bounds, 0) != 15) return Crash();
  for (int32_t i = 1; i <= kObstacles; ++i) {
    Item& o = *Obstacles[size_t(i)];
    if (o.Kind < Item::kChaser || o.Kind > Item::kStone || !o.Visible || !o.Active() || !o.Effect)
      continue;
    if (CornersInRect(o.Bounds, Car->Bounds, 2) == 0) continue;
    o.Visible = false;
    o.Exploding = true;
    o.Inactive = true;
    PlaySoundByName(o.Kind == Item::kStone ? "Sound\\SEB0015.wav" : "Sound\\SEB0054.wav");
    return Crash();
  }
}

void TSport_RacingCar::Crash() {
  PlaySoundByName("Sound\\SEB0054.wav");
  Car->Visible = false;
  Car->Exploding = true;
  if (Lives > 0) --Lives;
  Speed = 0;
  CrashStamp = RacingNow();
}

void TSport_RacingCar::Draw() {
  using Item = TSport_RacingCar_MoveItem;
  if (!PicDB) return;
  if (Background >= 0) PicDB->DrawJpg(Background, 0, 0, 0);
  for (int32_t n = 1; n <= Lives; ++n)
    RacingDraw(LifePic, 701 + 31 * (n - 1), 70);
  if (TimeDigits >= 0)
    DrawStripNumber(TimeDigits, 725, 162 + PicDB->PicHeight(TimeDigits) / 10, Time, true);
  if (RoadTile >= 0 && RoadTileHeight > 0) {
    RacingDraw(RoadTile, 75, RoadOffset - RoadTileHeight);
    for (int32_t a = 0; a <= ScreenHeight / RoadTileHeight; ++a)
      RacingDraw(RoadTile, 75, RoadOffset + a * RoadTileHeight);
  }
  if (StartBannerLimit < Progress) RacingDraw(StartBanner, 184, StartBannerY);
  if (Progress < FinishBannerLimit) RacingDraw(FinishBanner, 171, FinishBannerY);
  DrawProgressFigure(40, Progress);
  if (State == kCountdown) {
    if (Countdown == 0)
      DrawLetterText(400, 300, "Go", 0, 1.0f, 80, 0, true, true);
    else if (Countdown >= 1 && Countdown <= 3)
      DrawNumberByName(400, 300, Countdown, "Num_YellowRed10_2", 5, true, true);
  }
  Car->Draw();
  for (int32_t i = 1; i <= kObstacles; ++i) {
    Item& o = *Obstacles[size_t(i)];
    // An obstacle without a picture would be an invisible wall.
    if (o.Active() && o.Kind >= Item::kChaser && o.Pictures[0] < 0) o.Inactive = true;
    o.Draw();
  }
  Car->DrawExplosion();
  for (int32_t i = 1; i <= kObstacles; ++i)
    Obstacles[size_t(i)]->DrawExplosion();
  if (State == kLost)
    DrawLetterText(400, 300, Lives > 0 ? "You Lose" : "Game Over", 0, 1.0f, 80, 0, true, true);
  else if (State == kWon)
    DrawLetterText(400, 300, "You Win", 0, 1.0f, 80, 0, true, true);
  if ((State == kLost || State == kWon) && MsElapsed(2500, EndStamp)) Finish(State == kWon ? 1 : 0);
}

// The own figure beside the road shows how far the race has come; only the
// figure kinds 3 and 4 have a pose for it.
void DrawRacingProgressFigure(std::unique_ptr<THuman>& Figure, int32_t X, int32_t Y) {
  if (!LocalPlayer || (LocalPlayer->BodyType != 3 && LocalPlayer->BodyType != 4)) return;
  if (!Figure) Figure = std::make_unique<THuman>(-1);
  THuman& h = *Figure;
  h.Assign(*LocalPlayer);
  h.ScreenX = h.PosX = X;
  h.ScreenY = h.PosY = Y;
  h.FrameSet = 4;
  h.FrameIndex = 0;
  const bool kind3 = h.BodyType == 3;
  RoleDrawer().DrawRole(kind3 ? "004" : "005", (kind3 ? 4601 : 5601) + h.LookVariant, 4,
                        h.FrameCount, h.FrameIndex, h, 0, 0, 1, 255, 0, 0, 0);
}

void TSport_RacingCar::DrawProgressFigure(int32_t X, int32_t Y) {
  DrawRacingProgressFigure(Figure, X, Y);
}

void RegisterSportGame_racingCar() {
  RegisterSportGame(
      kRacingType, [](const TSportArgs&) { return std::make_unique<TSport_RacingCar>(); },
      [] {
        if (RacingCarForm) RacingCarForm->Hide();
      });
}
