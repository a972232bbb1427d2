// The racing game: the car steered by the mouse, enemy cars and stones
// spawned down the road, crashes and the slow restart, and the progress to
// the finish.
#include "minigames/racing_car/racing_car.h"

#include <memory>
#include <string>

#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/racing_car/racing_car_form.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// The type table row this game registers under; RunningRacingCar must ask SportManage for the same
// number.
constexpr uint8_t kRacingType = 34;

double RacingNow() {
  return double(GetTickCount());
}

// Draws nothing for a negative picture id or without PicDB, so callers need not test a picture
// that was not found.
void RacingDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

}  // namespace

TSport_RacingCar* RunningRacingCar() {
  return SportManage ? SportManage->Game<TSport_RacingCar>(kRacingType) : nullptr;
}

TSport_RacingCar::TSport_RacingCar() : TScrollingRoadGame(550, 30) {
  Background = SportJpg("RacingCar_RoadBG", false);
  FinishBanner = SportPicture("RacingCar_END");
  RoadTile = SportPicture("RacingCar_Road_1");
  SportPicture("RacingStone");
  RoadTileHeight = RoadTile >= 0 && PicDB ? PicDB->PicHeight(RoadTile) : 0;
  // The banner starts one picture height above the top edge, so it slides into view instead of
  // appearing at once.
  FinishBannerY = FinishBanner >= 0 && PicDB ? -PicDB->PicHeight(FinishBanner) : 0;
  // The start banner leaves y 60 and moves Speed a frame, so at speed 30 a screen height of 600
  // gives (600 - 60) / 30 = 18 frames and a limit of 532.
  StartBannerLimit = 550 - (ScreenHeight - 60) / 30;
  Car = std::make_unique<TSport_RacingCar_MoveItem>(TSport_RacingCar_MoveItem::kCar, CarX, CarY);
  // Slots run from 1 to kObstacles. Index 0 stays null, so a loop over Obstacles must not start
  // there.
  for (int32_t i = 1; i <= kObstacles; ++i)
    Obstacles[size_t(i)] =
        std::make_unique<TSport_RacingCar_MoveItem>(TSport_RacingCar_MoveItem::kNone, 0, 0);
  Sleep(50);
  StopMusic();
}

TSport_RacingCar::~TSport_RacingCar() {
  if (RacingCarForm) RacingCarForm->Hide();
}

TScrollingRoadForm* TSport_RacingCar::Window() const {
  return RacingCarForm;
}

void TSport_RacingCar::RaceStarts() {
  RoadOffset = -67;
}

// One frame of the game. Obstacles keep moving in the states from kRacing up, while steering,
// spawning and collisions need kRacing itself. Steer comes before Collide so that the hit test
// sees the car's new place.
void TSport_RacingCar::Update() {
  Car->Animate();
  if (State == kCountdown) CountdownStep();
  if (State >= kRacing) MoveObstacles();
  if (State == kRacing) {
    ClockStep();
    if (Speed != 0) Steer();
    if (MsElapsed(1500, SpawnStamp)) Spawn();
    Collide();
    if (StartBannerY < ScreenHeight + 60) StartBannerY += Speed;
    // FinishBannerLimit is 350 / 30 + 50 = 61: the banner starts down at Progress 61 and the race
    // is won at 50.
    if (Progress <= FinishBannerLimit) FinishBannerY += Speed;
    // The road stops just before the finish.
    if (!(Speed > 0 && Progress < (Car->Height + 138) / Speed + 50)) {
      // At Speed 30 and a car height of 102 the limit is 240 / 30 + 50 = 58, so the road stands
      // still from Progress 57 down. Speed > 0 is tested first because the limit divides by it.
      RoadOffset += Speed;
      if (RoadOffset > RoadTileHeight) RoadOffset = -67;
    }
    if (Progress <= 50) {
      State = kWon;
      Speed = 0;
    } else if (MsElapsed(uint32_t(60 - Speed), ProgressStamp)) {
      // The wait is 60 - Speed ms, 30 ms at speed 30 and 45 ms at 15. Speed must not pass 60, or
      // the unsigned wait wraps to a huge number.
      if (Speed > 0) --Progress;
      ProgressStamp = RacingNow();
    }
    // After the finish test: the finish in the frame of the last life loses.
    if (Lives == 0 || Time == 0) State = kLost;
    // Renewed in each racing frame, so after the race it holds the time of the last one.
    EndStamp = RacingNow();
  }
  if (State == kWon && CarY > -2 * Car->Height) CarY -= 40;
  Car->SetBounds(CarX, CarY, 0, 0);
}

// Brings the car's centre toward the mouse by 6 pixels a frame, or 10 when the mouse is far off.
// Without MouseInfo the target is the centre itself and the car stays put.
void TSport_RacingCar::Steer() {
  const int32_t half = Car->Width / 2;
  const int32_t m = MouseInfo ? MouseInfo->x : CarX + half;
  if (m > CarX + half) {
    CarX += 6;
    if (m > CarX + 80) CarX += 4;
    // Stops an overshoot: with half 30, CarX 300 and the mouse at 334, the step gives 306 and this
    // line sets 304. Without it the car would jitter around the mouse.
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
  const int32_t slot = FreeSlot(Item::kStone, stone);
  if (slot == 0) return;
  if (Random(100) + 1 > 60) return;
  uint8_t kind = Item::kEnemy;
  // With Random(100) giving 0..99, a set stone flag means 29 chasers and 71 enemies in 100.
  // Otherwise it is 25 chasers, 16 stones and 59 enemies.
  if (stone) {
    if (Random(100) + 1 < 30) kind = Item::kChaser;
  } else {
    const int32_t r = Random(100);
    kind = r < 25 ? Item::kChaser : r <= 40 ? Item::kStone : Item::kEnemy;
  }
  // Probe takes the kind first, so its height and place are known before the slot's item is
  // touched.
  Probe.Init(kind, 0, 0);
  const int32_t h = Probe.Height;
  int32_t x = 0;
  // No free place: the attempt is skipped and the next frame tries again.
  if (!PlaceProbe(Probe, slot, -h, x)) return;
  Item& o = *Obstacles[size_t(slot)];
  o.Init(kind, x, -h);
  // Collide clears Visible on the item it hits, and the slot is used again.
  o.Visible = true;
  // Stamped on success only; an attempt that returned earlier is repeated in the next frame.
  SpawnStamp = RacingNow();
}

void TSport_RacingCar::MoveObstacles() {
  using Item = TSport_RacingCar_MoveItem;
  for (int32_t i = 1; i <= kObstacles; ++i) {
    Item& o = *Obstacles[size_t(i)];
    if (!o.Active()) continue;
    if (o.Kind == Item::kStone && Speed == 0) continue;
    o.Animate();
    const int32_t x = o.Bounds.Left;
    // Movement is relative to the car: an enemy with OwnSpeed 20 comes down 10 a frame at Speed
    // 30, but pulls away upward by 5 at Speed 15 and by 20 after a crash.
    const int32_t y = o.Bounds.Top + Speed - o.OwnSpeed;
    o.SetBounds(x, y, 0, 0);
    if (o.Bounds.Top > ScreenHeight + o.Height || o.Bounds.Bottom < -o.Height) o.Inactive = true;
    if (o.Kind == Item::kChaser && o.Swerves < 30) SteerAt(o, x, y, *Car);
  }
}

void TSport_RacingCar::Collide() {
  using Item = TSport_RacingCar_MoveItem;
  // Recovery after Crash: at 2200 ms the car is shown again at speed 15, at 3900 ms it returns to
  // 30. While it is hidden nothing can hit it.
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
  // The result 15 means that the four corners of the car lie on the road.
  if (CornersInRect(kRoad, Car->Bounds, 0) != 15) return Crash();
  for (int32_t i = 1; i <= kObstacles; ++i) {
    Item& o = *Obstacles[size_t(i)];
    if (o.Kind < Item::kChaser || o.Kind > Item::kStone || !o.Visible || !o.Active() || !o.Effect)
      continue;
    if (CornersInRect(o.Bounds, Car->Bounds, 2) == 0) continue;
    // Inactive ends the item's movement, while Exploding is set for the DrawExplosion pass in
    // Draw.
    o.Visible = false;
    o.Exploding = true;
    o.Inactive = true;
    PlaySoundByName(o.Kind == Item::kStone ? "Sound\\SEB0015.wav" : "Sound\\SEB0054.wav");
    return Crash();
  }
}

// Speed 0 and the new CrashStamp start the recovery in Collide. Update tests Lives after Collide,
// so losing the last life ends the race in the same frame.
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
  DrawLivesAndTime();
  if (RoadTile >= 0 && RoadTileHeight > 0) {
    // One tile above RoadOffset fills the gap at the top once the offset is positive.
    RacingDraw(RoadTile, 75, RoadOffset - RoadTileHeight);
    for (int32_t a = 0; a <= ScreenHeight / RoadTileHeight; ++a)
      RacingDraw(RoadTile, 75, RoadOffset + a * RoadTileHeight);
  }
  if (StartBannerLimit < Progress) RacingDraw(StartBanner, 184, StartBannerY);
  if (Progress < FinishBannerLimit) RacingDraw(FinishBanner, 171, FinishBannerY);
  DrawProgressFigure(40, Progress);
  DrawCountdown();
  Car->Draw();
  for (int32_t i = 1; i <= kObstacles; ++i) {
    Item& o = *Obstacles[size_t(i)];
    // An obstacle without a picture would be an invisible wall.
    if (o.Active() && o.Kind >= Item::kChaser && o.Pictures[0] < 0) o.Inactive = true;
    o.Draw();
  }
  // Explosions come after the cars and stones so that none of these covers them.
  Car->DrawExplosion();
  for (int32_t i = 1; i <= kObstacles; ++i)
    Obstacles[size_t(i)]->DrawExplosion();
  DrawVerdict();
}

void RegisterSportGame_racingCar() {
  RegisterSportGame(
      kRacingType, [](const TSportArgs&) { return std::make_unique<TSport_RacingCar>(); },
      [] {
        if (RacingCarForm) RacingCarForm->Hide();
      });
}
