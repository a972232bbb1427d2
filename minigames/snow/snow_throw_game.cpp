// The snowball fight: the two sides, the countdown, the player's drag,
// charge and throw, the computer throwers, the balls' flight, hits and
// landings, and the reported result.
#include "minigames/snow/snow_throw_game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "features/pets/change_body.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace snow_throw {

constexpr uint8_t kSnowIdleA = 9, kSnowIdleB = 13, kSnowThrowA = 34, kSnowThrowB = 36;
constexpr uint8_t kSnowHurtA = 30, kSnowHurtB = 32, kSnowDownA = 27, kSnowDownB = 26;
constexpr uint8_t kSnowWalkLeft = 64, kSnowWalkRight = 65;
// As FrameLoop this value lets the frames run; a smaller one, such as the 4 used while charging,
// holds that frame.
constexpr uint8_t kSnowAnimate = 255;

double SnowNow() {
  return double(GetTickCount());
}

// Tests the clock and restarts it when the time is up, so it suits repeated steps. It restarts
// from the present moment, and time lost in a slow frame is not made up. SnowElapsed() only tests.
bool SnowPassed(double& Clock, double Ms) {
  if (SnowNow() - Clock < Ms) return false;
  Clock = SnowNow();
  return true;
}

bool SnowElapsed(double Clock, double Ms) {
  return SnowNow() - Clock >= Ms;
}

int32_t SnowRound(double V) {
  return int32_t(std::nearbyint(V));
}

// A uniform integer from 0 to N inclusive.
int32_t Upto(int32_t N) {
  return Random(N + 1);
}

// One step toward the goal without passing it: from 10 to 12 with step 5 gives 12. The walk's
// arrival test relies on hitting the goal exactly.
int32_t SnowToward(int32_t From, int32_t To, int32_t Step) {
  if (From < To) return std::min(To, From + Step);
  if (From > To) return std::max(To, From - Step);
  return From;
}

// The screen place, the position and the destination are set together, so that the figure has no
// way left to walk.
void SnowPlace(THuman& H, int32_t X, int32_t Y) {
  H.ScreenX = H.PosX = H.DestX = X;
  H.ScreenY = H.PosY = H.DestY = Y;
}

// The frame set, its fixed frame and the frame limit's value; the limit
// follows the frame set (the drawing drops it on any other set).
void SnowPose(THuman& H, uint8_t Set, uint8_t Fixed, uint8_t Limit) {
  H.FrameSet = Set;
  H.FrameCapSet = Set;
  H.FrameLoop = Fixed;
  H.FrameRange = Limit;
}

// A display figure of the fight: frame limit on, drawn through the
// costume path (`mode` 2 also with its weapon look).
void SnowFigure(THuman& H, uint8_t Mode) {
  H.FrameCapOn = 1;
  H.CostumeDisplayMode = Mode;
}

int32_t SnowBodyHeight(THuman& H) {
  const int32_t h = figure::FrameHeight(H);
  // A figure without a known height counts as 80 high, so that it can still be clicked.
  return h > 0 ? h : 80;
}

void SnowLooks(THuman& H, bool Alt) {
  for (TEquip& e : H.EquipLooks)
    e.ItemId = 0;
  if (Alt) {
    H.EquipLooks[2].ItemId = 21001;
    return;
  }
  H.EquipLooks[2].ItemId = 21000;
  H.EquipLooks[4].ItemId = 23003;
  H.EquipLooks[5].ItemId = 24000;
}

}  // namespace snow_throw

using namespace snow_throw;

TSnowThrowGame::TSnowThrowGame() {
  for (int32_t k = 1; k <= 5; ++k) {
    // Pictures 1 to 5 are "Start" and 6 to 10 "Ready". The counter runs down from 10, so Ready5 to
    // Ready1 come first and Start5 to Start1 after them.
    CountPics[size_t(k)] = SportPicture("Start" + std::to_string(k));
    CountPics[size_t(k + 5)] = SportPicture("Ready" + std::to_string(k));
  }
  SpareBurst = std::make_unique<TLight>();
  for (TBall& b : Balls)
    b.Burst = std::make_unique<TLight>();
  const double now = SnowNow();
  for (auto* side : {&SideA, &SideB})
    for (int32_t s = 1; s <= kSide; ++s) {
      TFighter& f = (*side)[size_t(s)];
      f.Interval = 1000;
      f.Clock = now;
      f.Lives = 3;
    }
  Charging = 0;
  for (int32_t i = 0; i <= kOrder; ++i)
    Order[size_t(i)] = 0;
  if (GameExplain) {
    GameExplain->GameType = 31;
    GameExplain->SetExitButton();
  }
  Started = 0;
  MusicOn = 0;
  Sleep(50);
}

TSnowThrowGame::~TSnowThrowGame() = default;

// The left edge is made of two slanted lines that meet at y 530, where both give 130; at y 600 it
// is back at 270.
int32_t TSnowThrowGame::FieldLeft(int32_t Y) {
  return Y <= 530 ? SnowRound(1190 - 2.0 * Y) : SnowRound(2.0 * Y - 930);
}

// The right edge moves out by two pixels per row and is held at 800 from y 305 on.
int32_t TSnowThrowGame::FieldRight(int32_t Y) {
  return std::min(SnowRound(2.0 * Y + 190), 800);
}

void TSnowThrowGame::Init(uint16_t AParam, uint8_t, uint8_t Extra2) {
  // Stored first, because the figures, their looks and the opponents are chosen by it.
  Param = AParam;
  PlayerId = LocalPlayer ? LocalPlayer->Id : 0;
  // Without a local player there is no figure to play with; the game then reports a loss at once
  // and is not set up further.
  if (!SetupOwnSide(Extra2)) {
    Quit(0);
    return;
  }
  SetupOpponents();
  LoadPictures();
  State = kReady;
}

bool TSnowThrowGame::SetupOwnSide(uint8_t Extra2) {
  if (!LocalPlayer) return false;
  SideA[1].Figure = std::make_unique<THuman>(-1);
  THuman& me = *SideA[1].Figure;
  // The fight moves and poses a copy, so the drag and the falls don't touch the player's own
  // figure.
  me.Assign(*LocalPlayer);
  // The copy shows its own look.
  TChangeBody::EndTransform(me, false);
  const uint32_t companions[2] = {Param == 12000 ? 14108u : 12002u,
                                  Param == 12000 ? 12053u : 12004u};
  for (int32_t n = 2; n <= kSide; ++n) {
    SideA[size_t(n)].Figure = std::make_unique<THuman>(-1);
    SideA[size_t(n)].Figure->SetupFromNpcRecord(companions[n - 2]);
  }
  // Slot 1 is the player's unless the loop finds the player's id in a slot; an id of 0 is not
  // compared.
  Me = 1;
  bool found = false;
  for (int32_t n = 1; n <= kSide; ++n) {
    THuman& h = *SideA[size_t(n)].Figure;
    // The three stand on a slant: 600, 450, then 575, 475, then 550, 500.
    SnowPlace(h, 600 - 25 * (n - 1), 450 + 25 * (n - 1));
    // Capped at 255 so that the sum fits the byte and can't wrap to a small limit.
    SnowPose(h, kSnowIdleA, kSnowAnimate, uint8_t(std::min(h.FrameIndex + 4, 255)));
    SnowFigure(h, n == 1 && Extra2 == 50 ? 2 : 1);
    SnowLooks(h, Param == 11000);
    if (!found && PlayerId != 0 && h.CharId == PlayerId) {
      Me = uint8_t(n);
      found = true;
    }
  }
  // Lets RunAI() play the two companions; it passes over the player's own slot.
  SideAAI = 1;
  SizeA = kSide;
  return true;
}

void TSnowThrowGame::SetupOpponents() {
  // Taken from the own side, so SetupOwnSide() has to run first.
  SizeB = SizeA;
  const uint32_t npcs[3] = {Param == 12000 ? 12057u : 12009u, Param == 12000 ? 14276u : 12007u,
                            Param == 12000 ? 14272u : 12015u};
  for (int32_t n = 1; n <= SizeB; ++n) {
    SideB[size_t(n)].Figure = std::make_unique<THuman>(-1);
    THuman& h = *SideB[size_t(n)].Figure;
    h.SetupFromNpcRecord(npcs[n - 1]);
    SnowPlace(h, 200 - 25 * (n - 1), 100 + 25 * (n - 1));
    SnowPose(h, kSnowIdleB, kSnowAnimate, 4);
    SnowFigure(h, 1);
    SnowLooks(h, Param == 11000);
  }
}

void TSnowThrowGame::LoadPictures() {
  Background = SportJpg(AltLook() ? "59065" : "59064", false);
  BallPic = SportPicture(AltLook() ? "4305" : "3794");
  Heart = SportPicture("Icon_Heart");
  LandPic = SportPicture("S1015801");
  HitPic = SportPicture("S1015801");
  BarPic = SportPicture("Str_Bar");
}

void TSnowThrowGame::PageStart() {
  StartPlay();
  Started = 1;
}

void TSnowThrowGame::StartPlay() {
  State = kCountdown;
  // Ten steps of 100 ms: nine bring the counter down to 1 and the tenth starts play, one second in
  // all.
  Counter = 10;
  CountClock = SnowNow();
}

void TSnowThrowGame::Quit(uint8_t AResult) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(AResult);
  if (GameExplain) GameExplain->Hide();
}

void TSnowThrowGame::Update() {
  if (Started != 1) return;
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  if (State == kCountdown) {
    if (SnowPassed(CountClock, 100)) {
      if (Counter <= 1)
        State = kPlaying;
      else
        --Counter;
    }
    return;
  }
  if (!MusicOn) {
    Sleep(50);
    PlayMusic("Sound\\BGM0019.wav", false);
    MusicOn = 1;
  }
  if (!Mine().Figure) return;
  // The order matters. Charging and release come first, so a throw made now flies in this same
  // update. Hits are tested before MoveBalls(), at the places where the balls were last drawn.
  // SortOrder() follows the movement, since Draw() uses its order, and CheckEnd() sees the lives
  // as this update leaves them.
  ChargeStep();
  ReleaseStep();
  HitTest();
  if (SideAAI) RunAI(1);
  RunAI(2);
  RecoverSideA();
  MoveBalls();
  SortOrder();
  CheckEnd();
}

void TSnowThrowGame::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Started != 1 || State != kPlaying || Button != 0) return;
  TFighter& me = Mine();
  if (!me.Figure || me.State != kIdle || me.Lives == 0) return;
  THuman& h = *me.Figure;
  const int32_t x = h.ScreenX, y = h.ScreenY;
  // The click has to meet the figure: at 600, 450 with a height of 80, that is x 575 to 630 and y
  // 380 to 460.
  if (X < x - 25 || X > x + 30 || Y < y - SnowBodyHeight(h) + 10 || Y > y + 10) return;
  me.State = kCharging;
  ChargeClock = SnowNow();
  Charge = 0;
  Charging = 1;
  // The offset from the grabbed point to the figure's foot is kept, so the figure doesn't jump to
  // the pointer when the drag starts.
  GrabX = X - x;
  GrabY = Y - y;
}

void TSnowThrowGame::MouseMove(uint8_t, int32_t X, int32_t Y) {
  if (Started != 1 || State != kPlaying || !Charging || !Mine().Figure) return;
  const int32_t y = std::clamp(Y - GrabY, 250, 600);
  // At y 250 both edges are 690 and the field is a single point. The larger of the two edges is
  // taken as the upper bound because clamp needs its bounds in order.
  const int32_t x = std::clamp(X - GrabX, FieldLeft(y), std::max(FieldLeft(y), FieldRight(y)));
  THuman& h = *Mine().Figure;
  h.ScreenX = h.PosX = h.DestX = x;
  h.ScreenY = h.PosY = h.DestY = y;
}

// Letting go doesn't throw by itself. It ends the charging and lets the frames run on from 4;
// ReleaseStep() sees the fighter still in kCharging and throws when frame 4 has passed.
void TSnowThrowGame::MouseUp(uint8_t, uint8_t, int32_t, int32_t) {
  if (Started != 1 || State != kPlaying || !Charging || !Mine().Figure) return;
  Charging = 0;
  Mine().Figure->FrameIndex = 4;
  Mine().Figure->FrameLoop = kSnowAnimate;
}

void TSnowThrowGame::ChargeStep() {
  TFighter& me = Mine();
  if (me.Lives == 0 || !Charging) return;
  SnowPose(*me.Figure, kSnowThrowA, 4, me.Figure->FrameRange);
  if (Charge >= 15) return;
  // The charge grows quickly toward the end: nine steps of 40 ms and then six of 20 ms, so a full
  // charge of 15 takes at least 480 ms.
  if (SnowPassed(ChargeClock, Charge <= 8 ? 40 : 20)) ++Charge;
}

void TSnowThrowGame::ReleaseStep() {
  TFighter& me = Mine();
  if (me.Lives == 0 || me.State != kCharging || Charging) return;
  THuman& h = *me.Figure;
  SnowPose(h, kSnowThrowA, kSnowAnimate, h.FrameRange);
  // The throw leaves on frame 5; a throw set of fewer frames wraps before
  // it, and its wrap throws, or the figure would keep the pose for good.
  if (h.FrameIndex == 4) return;
  ThrowBall(1, Me, Charge);
  SnowPose(h, kSnowIdleA, kSnowAnimate, h.FrameRange);
  me.State = kIdle;
  Charge = 0;
}

void TSnowThrowGame::ThrowBall(uint8_t Side, uint8_t Thrower, int32_t C) {
  if (State == kOver || Active > kBalls) return;
  const TFighter& f = (Side == 1 ? SideA : SideB)[Thrower];
  if (!f.Figure) return;
  // The balls lie in slots 1 to kBalls and are used in turn; NextBall counts from 0, hence the 1
  // added here.
  TBall& b = Balls[size_t(NextBall) + 1];
  const int32_t x = f.Figure->ScreenX, y = f.Figure->ScreenY;
  b.FromX = b.X = Side == 1 ? x - 10 : x + 10;
  b.FromY = b.Y = y;
  b.Height = 65;
  b.Side = Side;
  b.Thrower = Thrower;
  b.Descending = 0;
  if (Side == 1) {
    // The reach is 40 across and 24 up per unit of charge: charge 0 lands 130 left and 72 up,
    // charge 15 lands 730 left and 432 up. The ratio equals that of the speeds in MoveBalls(), 0.6
    // to 0.36, so the landing point lies on the ball's path.
    b.ToX = x - 40 * (C + 3) - 10;
    b.ToY = y - 24 * (C + 3);
  } else {
    b.ToX = x + 40 * (C + 3) + 10;
    b.ToY = y + 24 * (C + 3);
  }
  b.State = kFlying;
  b.ThrowTime = b.DescentTime = SnowNow();
  NextBall = uint8_t((NextBall + 1) % kBalls);
  ++Active;
  Sleep(50);
  PlaySoundByName("Sound\\Wav1608.Wav");
}

void TSnowThrowGame::HitTest() {
  for (int32_t i = 1; i <= kBalls; ++i) {
    TBall& b = Balls[size_t(i)];
    // A ball can hit only in the level part of its flight; once it sinks toward its landing point
    // it passes through the fighters.
    if (b.State != kFlying || b.Descending) continue;
    const bool sideB = b.Side == 1;
    auto& targets = sideB ? SideB : SideA;
    for (int32_t s = 1; s <= kSide; ++s) {
      TFighter& f = targets[size_t(s)];
      // A fighter who has just been hit can't be hit again until recovered, so two balls close
      // together cost one life.
      if (!f.Figure || f.State == kHit || f.Lives == 0) continue;
      const int32_t fx = f.Figure->ScreenX, fy = f.Figure->ScreenY;
      // The ball is tested where it is seen, its height above the ground point. For a side B
      // fighter at y 100 and a height of 65, the ground point has to be between 100 and 160.
      const int32_t top = b.Y - b.Height;
      const bool hit = sideB ? b.X >= fx - 20 && b.X <= fx + 20 && top >= fy - 65 && top <= fy - 5
                             : b.X >= fx - 40 && b.X <= fx + 15 && top >= fy - 70 && top <= fy;
      if (!hit) continue;
      THuman& h = *f.Figure;
      --f.Lives;
      if (f.Lives > 0) {
        SnowPose(h, sideB ? kSnowHurtB : kSnowHurtA, 4, h.FrameRange);
        f.State = kHit;
      } else {
        h.FrameSet = sideB ? kSnowDownB : kSnowDownA;
        h.FrameIndex = 0;
        h.FrameCapOn = 0;
        h.FrameLoop = kSnowAnimate;
        // RecoverSideA() raises whoever is in kHit without looking at the lives, so a beaten
        // fighter of side A goes to kDown, which it ignores. On side B only RunAI() recovers
        // fighters, and it skips those with no lives, so kHit does no harm there.
        f.State = sideB ? kHit : kDown;
      }
      // A hit breaks off the player's drag; with the state changed as well, ReleaseStep() doesn't
      // throw the ball that was being charged.
      if (!sideB && s == Me) Charging = 0;
      f.HitClock = SnowNow();
      b.State = kHitBurst;
      b.Burst->StartByIndex(HitPic, 5, 4, 9, 6, 2, b.X, b.Y - 50, 30, false, 0, 0, 0, 0.36);
      if (Active > 0) --Active;
      Sleep(50);
      PlaySoundByName("Sound\\SEB0036.Wav");
      // One ball takes one life: it is used up on the first fighter it meets.
      break;
    }
  }
}

// Plays one side's computer throwers, one stage per update. An idle fighter draws a decision when
// its interval is over, and the decision stands until it is idle again, so that the later stages
// of a throw or a walk come back to the same case. The intervals are drawn anew after each action,
// which keeps the fighters out of step.
void TSnowThrowGame::RunAI(uint8_t Side) {
  const bool a = Side == 1;
  auto& side = a ? SideA : SideB;
  const uint8_t idle = a ? kSnowIdleA : kSnowIdleB;
  for (int32_t s = 1; s <= kSide; ++s) {
    if (a && s == Me) continue;
    TFighter& f = side[size_t(s)];
    if (!f.Figure || f.Lives == 0) continue;
    THuman& h = *f.Figure;
    if (f.State == kHit && SnowElapsed(f.HitClock, 1000)) {
      f.State = kIdle;
      f.Clock = SnowNow();
      f.Interval = uint32_t(Upto(499));
      SnowPose(h, idle, kSnowAnimate, 4);
      h.FrameCapOn = 1;
    }
    // Of the seven values, 1, 4 and 6 throw, 2 and 3 walk, and 0 and 5 wait. Between decisions 5
    // is set, so an idle fighter does nothing.
    if (f.State == kIdle) f.Decision = SnowPassed(f.Clock, f.Interval) ? uint8_t(Upto(6)) : 5;
    switch (f.Decision) {
      case 1:
      case 4:
      case 6:
        if (f.State == kIdle) {
          SnowPose(h, a ? kSnowThrowA : kSnowThrowB, 4, h.FrameRange);
          f.State = kCharging;
          f.Clock = SnowNow();
        } else if (f.State == kCharging && SnowPassed(f.Clock, 500)) {
          f.State = kThrowing;
          h.FrameLoop = 5;
          h.FrameIndex = 5;
          // The strength is 5 to 15 for side A and 6 to 16 for side B, so the opponents can throw
          // a little farther than a full charge.
          ThrowBall(Side, uint8_t(s), Upto(10) + (a ? 5 : 6));
        } else if (f.State == kThrowing && h.FrameIndex == 5 && SnowElapsed(f.Clock, 500)) {
          SnowPose(h, idle, kSnowAnimate, h.FrameRange);
          f.State = kIdle;
          f.Interval = uint32_t(Upto(999));
          f.Clock = SnowNow();
        }
        break;
      case 2:
      case 3:
        if (f.State == kIdle) {
          int32_t x = 0, y = 0;
          if (a) {
            y = 250 + Upto(349);
            // A random place between the edges of that row: at y 400 they are 390 and 800, which
            // gives x 390 to 799.
            x = FieldLeft(y) + Random(FieldRight(y) - FieldLeft(y));
          } else {
            y = 20 + Upto(479);
            // The upper field's right edge is also two lines, which meet at y 220 with 630 on
            // both; the left edge leaves 0 only below y 465.
            const int32_t right = y < 220 ? SnowRound(2.0 * y + 190) : SnowRound(1070 - 2.0 * y);
            const int32_t left = std::max(2 * y - 930, 0);
            x = left + Random(right - left);
          }
          h.DestX = x;
          h.DestY = y;
          f.Dx = std::abs(h.ScreenX - x);
          f.Dy = std::abs(h.ScreenY - y);
          f.Distance = SnowRound(std::sqrt(double(f.Dx) * f.Dx + double(f.Dy) * f.Dy));
          f.State = kWalking;
          f.XClock = f.YClock = SnowNow();
        } else if (f.State == kWalking) {
          const double now = SnowNow();
          const int32_t xs = SnowRound(0.3 * (now - f.XClock));
          const int32_t ys = SnowRound(0.3 * (now - f.YClock));
          f.XClock = f.YClock = now;
          // The longer axis goes at 0.3 pixels per ms and the shorter in proportion, which keeps
          // the walk on a straight line. With Dx 200 and Dy 100, 20 ms give 6 pixels across and 3
          // down.
          const bool xMajor = f.Dx >= f.Dy;
          const int32_t major = xMajor ? f.Dx : f.Dy, minor = xMajor ? f.Dy : f.Dx;
          const int32_t step = xMajor ? xs : ys;
          // The small addition avoids a division by zero when the goal is the fighter's own place;
          // such a walk ends in the next update.
          const int32_t side2 = SnowRound((xMajor ? ys : xs) * minor / (major + 0.0001));
          h.FrameSet = h.DestX < h.ScreenX ? kSnowWalkLeft : kSnowWalkRight;
          h.FrameLoop = kSnowAnimate;
          h.ScreenX = SnowToward(h.ScreenX, h.DestX, xMajor ? step : side2);
          h.ScreenY = SnowToward(h.ScreenY, h.DestY, xMajor ? side2 : step);
          h.PosX = h.ScreenX;
          h.PosY = h.ScreenY;
          // The longer axis alone decides, because the rounded steps of the shorter one may leave
          // it a little off its goal.
          const bool arrived = xMajor ? h.ScreenX == h.DestX : h.ScreenY == h.DestY;
          if (arrived) {
            f.State = kIdle;
            SnowPose(h, idle, kSnowAnimate, 4);
            f.Interval = uint32_t(Upto(799));
            f.Clock = SnowNow();
          }
        }
        break;
      default:
        break;
    }
  }
}

// RunAI() leaves out the player's slot, so this is what puts the player back on their feet 1000 ms
// after a hit.
void TSnowThrowGame::RecoverSideA() {
  for (int32_t s = 1; s <= kSide; ++s) {
    TFighter& f = SideA[size_t(s)];
    if (!f.Figure || f.State != kHit || !SnowElapsed(f.HitClock, 1000)) continue;
    SnowPose(*f.Figure, kSnowIdleA, kSnowAnimate, 4);
    f.State = kIdle;
  }
}

void TSnowThrowGame::MoveBalls() {
  const double now = SnowNow();
  for (int32_t i = 1; i <= kBalls; ++i) {
    TBall& b = Balls[size_t(i)];
    if (b.State != kFlying) continue;
    const double t = now - b.ThrowTime;
    // The place is worked out from the throw's start and its age, not added up step by step, so
    // rounding errors don't pile up. After 100 ms the ball is 60 across and 36 up or down.
    const int32_t dx = SnowRound(0.6 * t), dy = SnowRound(0.36 * t);
    b.X = b.Side == 1 ? b.FromX - dx : b.FromX + dx;
    b.Y = b.Side == 1 ? b.FromY - dy : b.FromY + dy;
    if (!b.Descending) {
      // Moved along until the descent begins, so that it then holds the start of the fall.
      b.DescentTime = now;
      const int32_t left = b.Side == 1 ? b.X - b.ToX : b.ToX - b.X;
      if (left < 101) b.Descending = 1;
      b.Height = 65;
    } else {
      // The fall begins with about 100 pixels to go, some 167 ms of flight, and takes off 30 per
      // 100 ms, so the ball lands from a height of about 15.
      b.Height = 65 - SnowRound(30 * (now - b.DescentTime) / 100);
    }
  }
  for (int32_t i = 1; i <= kBalls; ++i) {
    TBall& b = Balls[size_t(i)];
    if (b.State != kFlying) continue;
    // Side 1 throws to the left and side 2 to the right, so the test for having reached the
    // landing point is turned round.
    if (!(b.Side == 1 ? b.ToX >= b.X : b.X >= b.ToX)) continue;
    Sleep(50);
    PlaySoundByName("Sound\\SEB0051.Wav");
    b.Burst->StartByIndex(LandPic, 10, 1, 9, 9, 2, b.X, b.Y, 30, false, 0, 0, 0, 0.36);
    // Only after the burst has been started at the ball's place. With ToY at 0 the burst sorts
    // among the first in SortOrder() and is drawn beneath the fighters.
    b.X = b.Y = b.FromX = b.FromY = b.ToX = b.ToY = 0;
    b.State = kLanded;
    if (Active > 0) --Active;
  }
}

// Builds the drawing order: 1 to 3 are side A, 4 to 6 side B and 7 upward the balls. Sorted by
// rising y, the figures lower on the screen are drawn later and cover those behind. A ball counts
// by its landing row, not by where it is now.
void TSnowThrowGame::SortOrder() {
  const auto key = [this](uint8_t e) -> int32_t {
    if (e >= 1 && e <= 3) return SideA[e].Figure ? SideA[e].Figure->ScreenY : 0;
    if (e >= 4 && e <= 6) return SideB[e - 3u].Figure ? SideB[e - 3u].Figure->ScreenY : 0;
    return Balls[size_t(e - 6)].ToY;
  };
  for (int32_t i = 1; i <= kOrder; ++i)
    Order[size_t(i)] = uint8_t(i);
  for (int32_t i = 1; i < kOrder; ++i)
    for (int32_t j = i + 1; j <= kOrder; ++j)
      if (key(Order[size_t(j)]) < key(Order[size_t(i)]))
        std::swap(Order[size_t(i)], Order[size_t(j)]);
}

void TSnowThrowGame::CheckEnd() {
  if (State != kOver) {
    bool allDown = true;
    for (int32_t s = 1; s <= kSide; ++s)
      allDown = allDown && SideB[size_t(s)].Lives == 0;
    const char* sound = nullptr;
    // The player's own fall is looked at first: it loses the fight even if the companions still
    // stand or the last opponent falls in the same update.
    if (Mine().Lives == 0) {
      Result = 0;
      sound = "sound\\wav1607.wav";
    } else if (allDown) {
      Result = 1;
      sound = "sound\\wav0150.wav";
    } else {
      return;
    }
    EndClock = SnowNow();
    State = kOver;
    StopMusic();
    Sleep(50);
    PlaySoundByName(sound);
    return;
  }
  // The result stays on the screen for 3 seconds before it is reported.
  if (SnowPassed(EndClock, 3000)) Quit(Result);
}

void TSnowThrowGame::Draw() {
  // DrawFighter(), DrawBall() and DrawPowerBar() use PicDB without asking again, so this test has
  // to come before them.
  if (!PicDB) return;
  if (Background >= 0) PicDB->DrawJpg(Background, -525, -382, 0);
  if (State == kCountdown) {
    const int32_t pic = Counter >= 1 && Counter <= 10 ? CountPics[size_t(Counter)] : -1;
    if (pic >= 0) PicDB->Draw(pic, 303, 258, true, 0);
    return;
  }
  for (int32_t i = 1; i <= kOrder; ++i) {
    const uint8_t e = Order[size_t(i)];
    if (e >= 1 && e <= 3)
      DrawFighter(SideA[e], true);
    else if (e >= 4 && e <= 6)
      DrawFighter(SideB[e - 3u], false);
    else if (e >= 7)
      DrawBall(Balls[size_t(e - 6)]);
  }
  DrawPowerBar();
  // Order[1] is 0 until SortOrder() has run for the first time.
  if (State == kOver && Started == 1 && Order[1] != 0)
    DrawLetterText(400, 300, Result == 1 ? "You Win" : "You Lose", 0, 1.0f, 80, 0, true, true);
}

void TSnowThrowGame::DrawFighter(TFighter& F, bool A) {
  if (!F.Figure) return;
  THuman& h = *F.Figure;
  const uint8_t down = A ? kSnowDownA : kSnowDownB;
  if (F.Lives == 0) {
    // The falling set is put back at each drawing, so a beaten fighter keeps it whatever pose was
    // set before.
    h.FrameSet = down;
    // The last frame of the fall stays: the figure lies.
    if (h.FrameIndex >= 1 && h.FrameLoop == kSnowAnimate) h.FrameLoop = 1;
  }
  figure::Draw(h, 1, 1, 255, 0);
  if (Heart < 0) return;
  for (int32_t k = 0; k < std::min<int32_t>(F.Lives, 3); ++k)
    PicDB->Draw(Heart, h.ScreenX - 15 + 15 * k, h.ScreenY - 90, true, 0);
}

void TSnowThrowGame::DrawBall(TBall& B) {
  if (B.State == kFlying) {
    if (BallPic < 0) return;
    PicDB->Draw(BallPic, B.X, B.Y - B.Height, true, 0);
    // The same picture drawn faintly at the ground point serves as the ball's shadow and shows the
    // row it flies over.
    PicDB->DrawAlpha(BallPic, B.X, B.Y, 100);
  } else if (B.State == kHitBurst || B.State == kLanded) {
    B.Burst->Draw(true);
    // The slot becomes free when its burst has run out, which is noticed here, in the drawing.
    if (B.Burst->Number == 0) B.State = kFree;
  }
}

void TSnowThrowGame::DrawPowerBar() {
  const TFighter& me = SideA[Me];
  if (BarPic < 0 || !me.Figure || !Charging) return;
  const int32_t x = me.Figure->ScreenX, y = me.Figure->ScreenY, c = Charge;
  // The filling grows upward by 2 rows per unit: charge 5 takes source rows 20 to 30 and starts at
  // y - 30, and charge 15 fills the 30 rows of the frame drawn after it.
  PicDB->DrawRectToBuffer(BarPic, x + 20, y - 20 - 2 * c, TRect{6, 30 - 2 * c, 12, 30}, nullptr);
  PicDB->DrawRectToBuffer(BarPic, x + 20, y - 50, TRect{0, 0, 6, 30}, nullptr);
}

void RegisterSportGame_snowThrow() {
  RegisterSportGame(31, [](const TSportArgs& a) -> std::unique_ptr<TBaseSport> {
    auto game = std::make_unique<TSnowThrowGame>();
    // The figures and pictures are set up before the game is handed over; the countdown waits for
    // PageStart().
    game->Init(a.Param, a.Extra1, a.Extra2);
    return game;
  });
}
