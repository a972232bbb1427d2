// The boating game on a river that scrolls up: the boat steered by the
// mouse, spun by whirlpools, enemy boats knocked away, the speed in steps
// and the goal.
#include "minigames/boating/boating_game.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/boating/boating_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Registration and the lookup in RunningBoating must use the same number, or the running game is
// not found.
constexpr uint8_t kBoatingType = 45;
using BoatItem = TSport_Boating_MoveItem;

double BoatNow() {
  return double(GetTickCount());
}

void BoatDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

}  // namespace

TSport_BoatingGame* RunningBoating() {
  return SportManage ? SportManage->Game<TSport_BoatingGame>(kBoatingType) : nullptr;
}

TSport_BoatingGame::TSport_BoatingGame() : TScrollingRoadGame(50, 25) {
  RiverBase = ScreenHeight;
  Background = SportJpg("BoatingGameBG", false);
  RiverTile = SportPicture("Boating_River_1");
  GoalBanner = SportPicture("Boating_Goal");
  SportPicture("BoatingStone");
  RiverTileHeight = RiverTile >= 0 && PicDB ? PicDB->PicHeight(RiverTile) : 0;
  // The goal banner waits one banner height below the screen until the race nears its end.
  GoalBannerY = (GoalBanner >= 0 && PicDB ? PicDB->PicHeight(GoalBanner) : 0) + ScreenHeight;
  Boat = std::make_unique<BoatItem>(BoatItem::kBoat, BoatX, BoatY);
  // Slots 1 and up always hold an object, idle ones of kind kNone. Spawn reinitialises them in
  // place, so the loops need no null check.
  for (int32_t i = 1; i <= kObstacles; ++i)
    Obstacles[size_t(i)] = std::make_unique<BoatItem>(BoatItem::kNone, 0, 0);
  Sleep(50);
  StopMusic();
}

TSport_BoatingGame::~TSport_BoatingGame() {
  if (BoatingForm) BoatingForm->Hide();
}

void TSport_BoatingGame::SetSpeed(int32_t ASpeed) {
  Speed = ASpeed;
  // A faster boat gets its goal banner later: 550 - 29 = 521 at speed 12, 536 at 25 and 541 at 37.
  // Speed 0 keeps the last limit and avoids a division by zero.
  if (ASpeed > 0) GoalLimit = 550 - 350 / ASpeed;
}

TScrollingRoadForm* TSport_BoatingGame::Window() const {
  return BoatingForm;
}

void TSport_BoatingGame::RaceStarts() {
  RiverOffset = RiverBase;
  SpeedUpStamp = BoatNow();
}

void TSport_BoatingGame::Update() {
  Boat->Racing = State == kRacing;
  Boat->Animate();
  if (State == kCountdown) CountdownStep();
  if (State >= kRacing) MoveObstacles();
  if (State == kRacing) {
    ClockStep();
    if (Speed != 0) Steer();
    if (MsElapsed(1200, SpawnStamp)) Spawn();
    Collide();
    if (StartBannerY > -200) StartBannerY -= Speed;
    // Near the end the banner rises to 350. Then GoalReached stops the river and the boat itself
    // runs down to the banner.
    if (Progress >= GoalLimit) {
      if (GoalBannerY > 350)
        GoalBannerY -= Speed;
      else
        GoalReached = true;
    }
    if (!GoalReached) {
      RiverOffset -= Speed / 2;
      // Back by one tile height once a whole tile has scrolled past, so the repeating picture
      // shows no jump.
      if (RiverOffset <= RiverBase) RiverOffset = RiverBase + RiverTileHeight;
    } else {
      BoatY += Speed;
    }
    // Crossing the line wins, but so does progress 550 alone, even if the boat has not got there.
    if (Progress >= 550 || (GoalReached && BoatY > 350 && Speed > 0 && Boat->Visible)) {
      State = kWon;
    } else if (MsElapsed(110, ProgressStamp)) {
      // The comparisons add up to the gain per 110 ms: 0 at rest, 1 at speed 12, 2 at 25 and 3 at
      // 37.
      Progress += (Speed > 0) + (Speed >= 25) + (Speed == 37);
      ProgressStamp = BoatNow();
    }
    // A win in the frame the time runs out stands.
    if (State == kRacing && (Lives == 0 || Time == 0)) State = kLost;
    EndStamp = BoatNow();
  }
  if (State == kWon) {
    SetSpeed(0);
    // After a win the boat runs on until it is below the screen.
    if (BoatY < Boat->Height + ScreenHeight) BoatY += 37;
  }
  Boat->SetBounds(BoatX, BoatY, 0, 0);
}

void TSport_BoatingGame::Steer() {
  // At top speed the boat sinks slowly to a lower place on the screen, which leaves less room to
  // dodge what comes up from below.
  if (Speed > 25 && BoatY < ScreenHeight / 6 + 45) BoatY += 2;
  // A stamp of 0 means no spin. Direction 2 means not yet chosen: the first spinning frame picks 1
  // (left) or 3 (right), and it holds until the 600 ms are over.
  if (SpinStamp != 0) {
    if (!MsElapsed(600, SpinStamp)) {
      // Spinning: the mouse has no say.
      if (SpinDirection == 2) SpinDirection = Random(2) == 1 ? 1 : 3;
      BoatX += SpinDirection == 1 ? -(Speed / 5) : Speed / 5;
      Boat->SetBounds(BoatX, BoatY, 0, 0);
      return;
    }
    SpinStamp = 0;
    SpinDirection = 2;
  }
  const int32_t half = Boat->Width / 2;
  // Without mouse data the target is the boat's own middle, so neither branch below moves it.
  const int32_t m = MouseInfo ? MouseInfo->x : BoatX + half;
  const int32_t moved = std::abs(m - LastMouseX);
  // A mouse that jumped far since the last steering makes the boat catch up faster: a jump of 200
  // gives s = 3, so a distant target is approached by 6 + 12 = 18 pixels in that frame.
  const int32_t s = 1 + (moved > 80) + (moved > 160);
  if (m > BoatX + half) {
    BoatX += 6;
    if (m > BoatX + 80) BoatX += 4 * s;
    // Stops the boat exactly under the mouse; without this it would overshoot and tremble around
    // it.
    if (m <= BoatX + half) BoatX = m - half;
    LastMouseX = m;
  }
  if (m < BoatX + half) {
    BoatX -= 6;
    if (m < BoatX - 80) BoatX -= 4 * s;
    if (m >= BoatX + half) BoatX = m - half;
    LastMouseX = m;
  }
  Boat->SetBounds(BoatX, BoatY, 0, 0);
}

void TSport_BoatingGame::Spawn() {
  if (!Boat->Visible) {
    // While the boat is hidden after a crash the clock keeps restarting, so the river stays free
    // of new obstacles for a moment once it is back.
    SpawnStamp = BoatNow();
    return;
  }
  bool whirl = false;
  const int32_t slot = FreeSlot(BoatItem::kWhirlpool, whirl);
  if (slot == 0) return;
  // A quarter of the attempts is dropped without touching the stamp, so the next frame tries again
  // and the gaps vary.
  if (Random(100) + 1 > 75) return;
  uint8_t kind = BoatItem::kStone;
  if (whirl) {
    kind = Random(100) + 1 < 70 ? BoatItem::kEnemy : BoatItem::kStone;
  } else {
    const int32_t r = Random(100);
    // Of 100 draws 45 give an enemy, 30 a stone and 25 a whirlpool.
    kind = r < 45 ? BoatItem::kEnemy : r < 75 ? BoatItem::kStone : BoatItem::kWhirlpool;
  }
  // The place is tried with a separate item, so the slot stays untouched if none is found.
  Probe.Init(kind, 0, ScreenHeight);
  int32_t x = 0;
  // No free place: the attempt is skipped and the next frame tries again.
  if (!PlaceProbe(Probe, slot, ScreenHeight, x)) return;
  BoatItem& o = *Obstacles[size_t(slot)];
  o.Init(kind, x, ScreenHeight);
  o.Visible = true;
  SpawnStamp = BoatNow();
}

void TSport_BoatingGame::MoveObstacles() {
  for (int32_t i = 1; i <= kObstacles; ++i) {
    BoatItem& o = *Obstacles[size_t(i)];
    if (!o.Active()) continue;
    o.Racing = State == kRacing;
    if (o.Kind == BoatItem::kStone && Speed == 0) continue;
    o.Animate();
    const int32_t x = o.Bounds.Left;
    // Obstacles move at half the speed difference, as the river does: one without its own speed
    // rises 12 pixels at speed 25, in step with the water. An enemy faster than the boat drops
    // down instead.
    const int32_t y = o.Bounds.Top - (Speed - o.OwnSpeed) / 2;
    o.SetBounds(x, y, 0, 0);
    // Two heights of room below the screen, because a new obstacle starts with its top at the
    // lower edge and must not be removed at once.
    if (o.Bounds.Top < -o.Height || o.Bounds.Bottom > 2 * o.Height + ScreenHeight)
      o.Inactive = true;
    if (o.Kind == BoatItem::kEnemy && o.Swerves < 25 && !o.Knocked) SteerAt(o, x, y, *Boat);
  }
}

// Also brings the boat back after a crash: visible at speed 12 after 1.9 s, speed 25 after 3.3 s,
// then 37 after another 2.5 s. At 37 the last condition no longer holds, so the speed stops
// rising.
void TSport_BoatingGame::Collide() {
  if (MsElapsed(1900, CrashStamp)) {
    if (!Boat->Visible) {
      BoatY = 45;
      Boat->Visible = true;
    }
    if (Speed == 0) {
      SetSpeed(12);
      return;
    }
  }
  if (Speed < 25 && MsElapsed(3300, CrashStamp)) {
    SetSpeed(25);
    SpeedUpStamp = BoatNow();
    return;
  }
  if (Speed >= 25 && Speed <= 36 && MsElapsed(2500, SpeedUpStamp)) SetSpeed(Speed + 12);
  if (!Boat->Visible) return;
  // 15 is all four corner bits, so a single corner outside the river is already a crash.
  if (CornersInRect(kRiver, Boat->Bounds, 0) != 15) return Crash();
  for (int32_t i = 1; i <= kObstacles; ++i) {
    BoatItem& o = *Obstacles[size_t(i)];
    if (o.Kind < BoatItem::kEnemy || o.Kind > BoatItem::kStone || !o.Visible || !o.Active() ||
        !o.Effect || o.Knocked)
      continue;
    TRect t = o.Bounds;
    // An obstacle above the boat is judged by a smaller box: one of 100 by 100 loses 10 on each
    // side and 20 at the bottom.
    if (o.CentreY < Boat->CentreY) {
      t.Left += o.Width / 10;
      t.Right -= o.Width / 10;
      t.Bottom -= o.Height / 5;
    }
    if (CornersInRect(t, Boat->Bounds, 0) == 0) continue;
    o.Exploding = true;
    if (o.Kind == BoatItem::kEnemy) {
      // The knock needs the speed of the impact, so it must come before Crash sets the speed to 0.
      o.Knock(t, Speed);
      PlaySoundByName("Sound\\Wav9932.wav");
    } else {
      o.Visible = false;
      o.Inactive = true;
      PlaySoundByName(o.Kind == BoatItem::kWhirlpool ? "Sound\\SEB0280.wav" : "Sound\\SEB0065.wav");
    }
    // A whirlpool only spins the boat.
    if (o.Kind == BoatItem::kWhirlpool) {
      SpinStamp = BoatNow();
      return;
    }
    return Crash();
  }
}

// CrashStamp starts the recovery that Collide carries out. Speed 0 meanwhile halts the river, the
// steering and the progress.
void TSport_BoatingGame::Crash() {
  PlaySoundByName("Sound\\SEB0054.wav");
  Boat->Visible = false;
  Boat->Exploding = true;
  if (Lives > 0) --Lives;
  SetSpeed(0);
  CrashStamp = BoatNow();
}

bool TSport_BoatingGame::DrawCoversScreen() const {
  // Its background, drawn first, covers the screen.
  return PicDB && Background >= 0 && PicDB->JpgCoversScreen(Background, 0, 0);
}

void TSport_BoatingGame::Draw() {
  if (!PicDB) return;
  if (Background >= 0) PicDB->DrawJpg(Background, 0, 0, 0);
  // The height check also guards the division by the tile height in the loop.
  if (RiverTile >= 0 && RiverTileHeight > 0)
    for (int32_t a = 0; a <= ScreenHeight / RiverTileHeight + 1; ++a)
      BoatDraw(RiverTile, 69, RiverOffset - a * RiverTileHeight);
  DrawLivesAndTime();
  if (Progress < kStartBannerLimit) BoatDraw(StartBanner, 184, StartBannerY);
  if (Progress >= GoalLimit) BoatDraw(GoalBanner, 184, GoalBannerY);
  DrawProgressFigure(40, Progress);
  DrawCountdown();
  Boat->Draw();
  // Stones and whirlpools under the boats, a lower boat over a higher one.
  std::array<BoatItem*, kObstacles> order{};
  size_t n = 0;
  for (int32_t i = 1; i <= kObstacles; ++i) {
    BoatItem& o = *Obstacles[size_t(i)];
    if (!o.Active() || o.Kind < BoatItem::kEnemy || o.Kind > BoatItem::kStone) continue;
    // An obstacle without a picture would be an invisible wall.
    if (o.Kind != BoatItem::kEnemy && o.Pictures[0] < 0) {
      o.Inactive = true;
      continue;
    }
    order[n++] = &o;
  }
  for (size_t i = 0; i + 1 < n; ++i)
    if (order[i]->Kind > order[i + 1]->Kind) std::swap(order[i], order[i + 1]);
  for (size_t i = 0; i + 1 < n; ++i)
    if (order[i]->Kind == BoatItem::kEnemy && order[i + 1]->Kind == BoatItem::kEnemy &&
        order[i]->CentreY < order[i + 1]->CentreY)
      std::swap(order[i], order[i + 1]);
  // Drawn from the back of the list, so the first entries end up on top.
  for (size_t i = n; i-- > 0;)
    order[i]->Draw();
  // Explosions come after all the boats and obstacles so that none of them covers one.
  Boat->DrawExplosion();
  for (int32_t i = 1; i <= kObstacles; ++i)
    Obstacles[size_t(i)]->DrawExplosion();
  DrawVerdict();
}

void RegisterSportGame_boating() {
  RegisterSportGame(
      kBoatingType, [](const TSportArgs&) { return std::make_unique<TSport_BoatingGame>(); },
      [] {
        if (BoatingForm) BoatingForm->Hide();
      });
}
