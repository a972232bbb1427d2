// The robot-shooting game: spawns, walks and attacks of the robots, the
// shots, the screen shake, the HUD and the result.
#include "minigames/robot/sport_robot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "actors/human_draw.h"
#include "actors/light.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/player_sounds.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace robot {

namespace {

double TickNow() {
  return double(GetTickCount());
}

// A random number from 0 to N, both included, so 50 + Upto(749) gives 50..799. For N of 0 or less
// it returns 0 without a draw.
int32_t Upto(int32_t N) {
  return N <= 0 ? 0 : Random(N + 1);
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(double V) {
  return int32_t(std::nearbyint(V));
}

// Moves by at most Step and stops at To: from 10 to 12 with step 5 gives 12, not 15.
int32_t Toward(int32_t From, int32_t To, int32_t Step) {
  if (From < To) return std::min(To, From + Step);
  if (From > To) return std::max(To, From - Step);
  return From;
}

// Where the gun effect is drawn relative to the robot's screen point. RobotFirst draws the robot
// before the gun, so the gun lies on top.
struct TGunPlace {
  const char* Effect;
  int32_t Dx, Dy;
  bool RobotFirst;
};

// By facing frame set 72..79.
constexpr TGunPlace kGunPlaces[8] = {
    {"s10250u", 5, 65, true},    {"s10250lu", 30, 60, true},  {"s10250l", 30, 50, true},
    {"s10250ld", 15, 50, false}, {"s10250d", 5, 65, false},   {"s10250rd", -20, 45, false},
    {"s10250r", -30, 50, true},  {"s10250ru", -30, 60, true},
};

// Screen offsets in the order they are played. Update wraps ShakeStep at 7, so the row count and
// that number must change together.
constexpr int32_t kShake[7][2] = {{15, -15}, {-15, 15}, {15, 6}, {-15, -15},
                                  {0, 0},    {15, 15},  {0, -6}};

int32_t BodyHeight(THuman& H) {
  const int32_t h = figure::FrameHeight(H);
  return h > 0 ? h : 80;
}

}  // namespace

TRobot_role::TRobot_role(int32_t ATargetId) : THuman(ATargetId) {
  Gun = std::make_unique<TMLight>();
}

TRobot_role::~TRobot_role() = default;

TSport_Robot::TSport_Robot(uint16_t AParam) : Param(AParam) {
  if (GameExplain) {
    GameExplain->GameType = 23;
    GameExplain->SetExitButton();
  }
  Lives = 3;
  DestroyedByKind.fill(0);
  if (AltLook()) {
    Background = SportPictureOrFile("shootrobot");
    Overlay = SportPicture("shootrobot1");
  } else {
    Background = SportJpg("Bgp10007", true);
    Overlay = SportPicture("shootrobot2");
  }
  Crack = SportPicture("attbroke");
  Sight = SportPicture("sight");
  Heart = SportPicture("icon_heart");
  ScorePic = SportPicture("MiniGame_Score_1");
  TimePic = SportPicture("MiniGame_Time_1");
  LifePic = SportPicture("MiniGame_Life_1");
  Digits = SportPicture("Num_White5_1");
  HpBar = SportPicture("Color_R");
  // Update takes one off every 50 frames, so 30 lasts 1500 frames.
  Time = 30;
  EndDelay = 50;
  Sleep(50);
  StopMusic();
  Shot = std::make_unique<TMLight>();
  for (auto& pair : Explosions)
    for (auto& light : pair)
      light = std::make_unique<TMLight>();
}

TSport_Robot::~TSport_Robot() {
  for (auto& r : Robots)
    r.reset();
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  if (GameExplain) GameExplain->Hide();
}

void TSport_Robot::PageStart() {
  Started = 1;
  StartPlay();
}

void TSport_Robot::StartPlay() {
  Sleep(50);
  PlayMusic("sound\\BGM0019.wav", false);
  Spawn(true);
}

// Leaving early reports 0, whatever argument is passed.
void TSport_Robot::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  Over = 0;
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
}

// RobotCount only grows and slots are not reused: a destroyed robot leaves a null pointer behind,
// which is why the loops over the slots test for null.
void TSport_Robot::Spawn(bool FirstRobot) {
  if (RobotCount >= kSlots) return;
  const int32_t n = ++RobotCount;
  auto r = std::make_unique<TRobot_role>(n);
  r->AnimationDelay = 8;
  r->AttackCountdown = 10;
  r->HitCountdown = 5;
  int32_t kind = Random(7);
  // Kind 6 is limited to kStrongLimit; past that it becomes kind 0. The first robot may be of kind
  // 6 without being counted.
  if (kind == 6 && !FirstRobot) {
    if (StrongCount >= kStrongLimit)
      kind = 0;
    else
      ++StrongCount;
  }
  r->KindIndex = uint8_t(kind);
  r->SetupFromNpcRecord(kRobotKinds[size_t(kind)].NpcId);
  r->Hp = r->MaxHp = kRobotKinds[size_t(kind)].Hp;
  r->PosX = 50 + Upto(749);
  r->PosY = 100 + Upto(399);
  r->ScreenX = r->WalkStartX = r->PosX;
  r->ScreenY = r->WalkStartY = r->PosY;
  r->DestX = 50 + Upto(749);
  r->DestY = 50 + Upto(449);
  // MoveRobot multiplies the time since this tick by the speed, so without it the first step would
  // be a huge jump.
  r->LastStepTick = GetTickCount();
  Robots[size_t(n)] = std::move(r);
}

// One frame of logic. The shake moves on one step for each robot that has arrived and is
// attacking. Robots do not walk here but in DrawRobot.
void TSport_Robot::Update() {
  for (int32_t i = 1; i <= RobotCount; ++i) {
    const TRobot_role* r = Robots[size_t(i)].get();
    if (!r || !r->Arrived || !r->Attacking) continue;
    ShakeX = kShake[ShakeStep][0];
    ShakeY = kShake[ShakeStep][1];
    ShakeStep = uint8_t((ShakeStep + 1) % 7);
  }
  if (Started != 1) return;
  if (GameOver()) Over = 1;
  if (Over) {
    if (EndDelay > 0) --EndDelay;
    // The result goes out once the delay has run, then every 3 s until the
    // server ends the game: once a frame would flood the send queue.
    if (EndDelay <= 0 && (LastReport == 0 || TickNow() - LastReport >= 3000)) {
      // At least 1, because 0 in LastReport stands for nothing sent yet.
      LastReport = std::max(TickNow(), 1.0);
      if (SportManage) SportManage->ReportResult(Time <= 0 ? 1 : 0);
    }
  }
  ++FrameCounter;
  if (!Over) RobotLogic();
  if (FrameCounter % 50 == 0 && !Over) --Time;
}

// Works in four passes: mark the robots without Hp, give the living ones their next target, free
// the dead whose time is up, then spawn.
void TSport_Robot::RobotLogic() {
  for (int32_t i = 1; i <= RobotCount; ++i) {
    TRobot_role* r = Robots[size_t(i)].get();
    if (!r || r->Dying || r->Hp >= 1) continue;
    // Set at once so that a robot is counted and exploded a single time.
    r->Dying = 1;
    // Counted down on every fifth frame, so the robot is freed 45 to 49 frames after it is marked.
    r->DeathTimer = 10;
    Explosions[size_t(i)][0]->Play("s10082", 12, 0, 50);
    Explosions[size_t(i)][1]->Play("S10130", 10, 1, 80);
    r->Exploded = 0;
    r->SetAction(80);
    PlaySoundByName("sound\\SEB0053.wav");
    ++Destroyed;
    ++DestroyedByKind[r->KindIndex];
  }
  for (int32_t i = 1; i <= RobotCount; ++i) {
    TRobot_role* r = Robots[size_t(i)].get();
    if (!r || r->Dying) continue;
    // A robot chooses again when it has arrived, on every 150th frame, or while its target lies at
    // y 124 or higher up. Each choice takes one off AttackCountdown, so from 10 the tenth starts
    // an attack.
    const bool due = r->Arrived || FrameCounter % 150 == 0 || r->DestY <= 124;
    if (!due || r->Attacking) continue;
    --r->AttackCountdown;
    if (r->AttackCountdown <= 0) {
      r->Attacking = 1;
      r->WalkStartX = r->PosX;
      r->WalkStartY = r->PosY;
      r->DestX = 400;
      r->DestY = 500;
      // Cleared so that the attack waits for the walk to (400, 500); DrawRobot calls Attack as
      // soon as Arrived and Attacking are both set.
      r->Arrived = 0;
      r->LastStepTick = GetTickCount();
      r->AttackCountdown = 10;
      ShakeOn = 1;
      continue;
    }
    r->WalkStartX = r->PosX;
    r->WalkStartY = r->PosY;
    r->DestX = 50 + Upto(749);
    r->DestY = 50 + Upto(449);
    r->Arrived = 0;
    r->LastStepTick = GetTickCount();
  }
  if (FrameCounter % 5 == 0)
    for (int32_t i = 1; i <= RobotCount; ++i) {
      TRobot_role* r = Robots[size_t(i)].get();
      if (!r || !r->Dying) continue;
      if (--r->DeathTimer <= 0) Robots[size_t(i)].reset();
    }
  // The interval shrinks as robots are added: 60 frames with 5 spawned, and 40 from 25 on.
  if (FrameCounter % std::max(65 - RobotCount, 40) == 0 && RobotCount < kSlots) Spawn(false);
}

// Walks the robot toward its target and picks the frame set for its direction. With Move false it
// keeps its place and only the facing is worked out. A target of (0, 0) counts as none.
void TSport_Robot::MoveRobot(TRobot_role& R, bool Move) {
  if ((R.DestX == 0 && R.DestY == 0) || (R.PosX == R.DestX && R.PosY == R.DestY)) {
    R.FrameSet = 20;
    R.Arrived = 1;
    return;
  }
  if (Move) {
    const uint32_t now = GetTickCount();
    const double elapsed = double(now - R.LastStepTick);
    R.LastStepTick = now;
    const int32_t step = RoundEven(elapsed * kRobotKinds[R.KindIndex].Speed);
    const int32_t adx = std::abs(R.DestX - R.PosX), ady = std::abs(R.DestY - R.PosY);
    if (step > adx && step > ady) {
      R.PosX = R.DestX;
      R.PosY = R.DestY;
      // A robot that lands at y 300 or above is put down on y 300 and counts as arrived.
      if (R.PosY <= 300) {
        R.PosY = R.DestY = 300;
        R.Arrived = 1;
      }
    } else {
      const int32_t major = std::max(adx, ady), minor = std::min(adx, ady);
      // Scales the shorter axis so that the path stays straight: distances 100 and 50 with step 10
      // give about 5. The 0.001 terms avoid a division by zero.
      const double side = std::min(double(step), step / (major / (minor + 0.001) + 0.001));
      const int32_t minorStep = RoundEven(side);
      if (adx >= ady) {
        R.PosX = Toward(R.PosX, R.DestX, step);
        R.PosY = Toward(R.PosY, R.DestY, minorStep);
      } else {
        R.PosY = Toward(R.PosY, R.DestY, step);
        R.PosX = Toward(R.PosX, R.DestX, minorStep);
      }
    }
    R.ScreenX = R.PosX;
    R.ScreenY = R.PosY;
  }
  const int32_t dx = R.DestX - R.PosX, dy = R.DestY - R.PosY;
  if (dx == 0 && dy == 0) return;
  // The ratio picks one of eight directions, with y growing downward. For dx 100, dy 20 gives 0.2
  // and set 78 (right), dy 50 gives 0.5 and 77 (down right), dy 300 gives 3 and 76 (down).
  const double ratio = std::abs(dy) / (std::abs(dx) + 0.001);
  if (ratio > 0.25 && ratio < 2) {
    if (dx < 0)
      R.FrameSet = dy < 0 ? 73 : 75;
    else
      R.FrameSet = dy > 0 ? 77 : 79;
  } else if (dx > 0 && ratio <= 0.25) {
    R.FrameSet = 78;
  } else if (dx < 0 && ratio <= 0.25) {
    R.FrameSet = 74;
  } else {
    R.FrameSet = dy > 0 ? 76 : 72;
  }
}

// Runs on every drawn frame of an attack, but its countdown moves on every tenth.
void TSport_Robot::Attack(TRobot_role& R) {
  R.AnimationDelay = 15;
  if (!R.Dying) R.FrameSet = 20;
  const int32_t sx = ShakeOn ? ShakeX : 0, sy = ShakeOn ? ShakeY : 0;
  if (Overlay >= 0) PicDB->DrawAlpha(Overlay, sx, sy, 50);
  if (Crack >= 0) PicDB->Draw(Crack, 200 + sx, 160 + sy, true, 0);
  if (FrameCounter % 10 != 0) return;
  // The life is lost on the first of the five countdown steps; the remaining ones just prolong the
  // effect.
  if (R.HitCountdown == 5) {
    --Lives;
    if (const char* sound = PlayerHurtSound()) {
      Sleep(50);
      PlaySoundByName(sound);
    }
  }
  if (--R.HitCountdown <= 0) {
    R.AnimationDelay = 8;
    R.Attacking = 0;
    R.HitCountdown = 5;
    R.AttackCountdown = 10;
    ShakeOn = 0;
  }
}

void TSport_Robot::DrawRobot(int32_t Slot) {
  TRobot_role& r = *Robots[size_t(Slot)];
  if (r.Dying) {
    Explosions[size_t(Slot)][0]->Draw(r.ScreenX, r.ScreenY);
    Explosions[size_t(Slot)][1]->Draw(r.ScreenX, r.ScreenY + 50);
    r.Exploded = 1;
    return;
  }
  // Walking happens while drawing, and stops when the game is over.
  MoveRobot(r, !Over);
  const int32_t sx = ShakeOn ? ShakeX : 0, sy = ShakeOn ? ShakeY : 0;
  const int32_t height = BodyHeight(r);
  if (HpBar >= 0 && r.MaxHp > 0) {
    const int32_t full = PicDB->PicWidth(HpBar) - 80;
    // With a full width of 120, a robot with 50 of 200 Hp gets a bar of 30. Shots can push Hp
    // below 0, hence the max.
    const int32_t bar = std::max(0, r.Hp) * full / r.MaxHp;
    if (bar > 0)
      PicDB->DrawRect(HpBar, r.ScreenX - bar / 2 + sx, r.ScreenY - height - 30 + sy,
                      TRect{0, 0, bar, 5}, false, 0);
  }
  const bool facing = r.FrameSet >= 72 && r.FrameSet <= 79;
  const TGunPlace* gun = facing ? &kGunPlaces[r.FrameSet - 72] : nullptr;
  // Played again only when the facing changes; a restart on each frame would hold the effect at
  // its beginning.
  if (gun && r.Facing != r.FrameSet) r.Gun->Play(gun->Effect, 8, 0, 100);
  r.Facing = r.FrameSet;
  if (gun && r.Gun->IsFinished()) r.Gun->Rewind();
  auto drawFigure = [&] {
    const int32_t x = r.ScreenX, y = r.ScreenY;
    // The shake is added for the drawing alone and taken back below, so it does not build up in
    // the robot's position.
    r.ScreenX += sx;
    r.ScreenY += sy;
    r.MouseOver = 0;
    figure::Draw(r, 1, 1, 255, 0);
    r.ScreenX = x;
    r.ScreenY = y;
    // The figure's box stands in for its drawn pixels when the drawing did
    // not mark the figure hovered.
    if (!r.MouseOver && MouseInfo) {
      // Taking the shake off the mouse position is the same as moving the box with the figure.
      const int32_t mx = MouseInfo->x - sx, my = MouseInfo->y - sy;
      r.MouseOver = mx >= x - 30 && mx < x + 30 && my >= y - height && my < y ? 1 : 0;
    }
  };
  if (!gun || gun->RobotFirst) drawFigure();
  if (gun) r.Gun->Draw(r.ScreenX + gun->Dx, r.ScreenY + gun->Dy);
  if (gun && !gun->RobotFirst) drawFigure();
  if (r.Arrived && r.Attacking) Attack(r);
}

void TSport_Robot::DrawNumber(int32_t X, int32_t Value) {
  DrawStripNumber(Digits, X, 25, Value, false);
}

void TSport_Robot::Draw() {
  if (!PicDB) return;
  const int32_t sx = ShakeOn ? ShakeX : 0, sy = ShakeOn ? ShakeY : 0;
  if (Background >= 0) {
    // Has to follow the same choice as the constructor, which loads a picture for one look and a
    // JPG for the other.
    if (AltLook())
      PicDB->Draw(Background, sx, sy, false, 0);
    else
      PicDB->DrawJpg(Background, 0, 0, 0);
  }
  if (Heart >= 0) {
    const TRect src{0, 0, PicDB->PicWidth(Heart), PicDB->PicHeight(Heart)};
    for (int32_t i = 1; i <= Lives; ++i)
      PicDB->StretchDraw(Heart, TRect{40 * i + 50, 25, 40 * i + 80, 50}, src, true, 0);
  }
  if (ScorePic >= 0) PicDB->Draw(ScorePic, 630, 25, true, 0);
  if (TimePic >= 0) PicDB->Draw(TimePic, 345, 25, true, 0);
  if (LifePic >= 0) PicDB->Draw(LifePic, 15, 25, true, 0);
  int32_t all = 0;
  for (int32_t n : DestroyedByKind)
    all += n;
  // Five points for each destroyed robot of any kind, so three give 15.
  Score = 5 * all;
  DrawNumber(730, Score);
  DrawNumber(445, Time);
  if (Started == 1 && GameExplain && !GameExplain->Visible) GameExplain->Show();
  for (int32_t i = 1; i <= RobotCount; ++i)
    if (Robots[size_t(i)]) DrawRobot(i);
  if (Sight >= 0) PicDB->Draw(Sight, CrossX - 14, CrossY - 14, true, 0);
  if (ShotPlaying && MouseInfo) {
    Shot->Draw(MouseInfo->x, MouseInfo->y + 21);
    if (Shot->IsFinished()) ShotPlaying = 0;
  }
  if (Time <= 0) DrawLetterText(400, 200, "You Win", 0, 1.0f, 65, 0, true, true);
  if (Lives <= 0) DrawLetterText(400, 200, "You Lose", 0, 1.0f, 65, 0, true, true);
}

// Takes 50 Hp from each robot under the mouse, so overlapping robots are hit together. MouseOver
// comes from the last drawing, and RobotLogic later handles those left without Hp.
void TSport_Robot::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Over || Started != 1 || Button == 1) return;
  Sleep(50);
  PlaySoundByName("sound\\SEB0057.wav");
  CrossX = X;
  CrossY = Y;
  Shot->Play("s10151", 12, 0, 100);
  ShotPlaying = 1;
  for (int32_t i = 1; i <= RobotCount; ++i) {
    TRobot_role* r = Robots[size_t(i)].get();
    if (r && r->MouseOver) r->Hp -= 50;
  }
}

void TSport_Robot::MouseMove(uint8_t, int32_t X, int32_t Y) {
  CrossX = X;
  CrossY = Y;
}

}  // namespace robot

void RegisterSportGame_robot() {
  // The same number 23 is given to GameExplain as GameType in the constructor.
  RegisterSportGame(23, [](const TSportArgs& a) -> std::unique_ptr<TBaseSport> {
    return std::make_unique<robot::TSport_Robot>(a.Param);
  });
}
