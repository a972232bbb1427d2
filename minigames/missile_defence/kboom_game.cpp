// The missile defence game: the robot's walk and launches, the growing
// missiles, the clicks, the shake of an impact and the result.
#include "minigames/missile_defence/kboom_game.h"

#include <cmath>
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

// Runs the game from Draw, one simulation step a frame. After the countdown Draw walks the robot,
// moves and launches missiles on set frames and shakes the screen, then paints it all and checks
// for a win or a loss. The mouse handlers come in between: a click takes Hp from the robot or
// marks missiles as Done, and the next Draw shows it. Missile records are used once, in order,
// with NextMissile as the next free one. FrameCounter times the steps, and 0 in ShakeFrame or
// ImpactFrame means that effect is off.
constexpr uint8_t kKBoomType = 26;

double KBoomNow() {
  return double(GetTickCount());
}

void KBoomDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

// How a missile grows at each stage: the moves of its left edge (by side)
// and top, and its new size.
struct TKBoomGrowth {
  int32_t Left1, Left2, Top, Width, Height;
};
// MissileStep picks the row by the stage just reached. Rows 0 and 1 aren't applied, since Launch
// sets the box of stage 1. A left missile with its corner at 446, 338 moves to 426, 328 at stage 2
// and measures 62 x 64.
constexpr TKBoomGrowth kKBoomGrowth[] = {
    {0, 0, 0, 0, 0},          {0, 0, 0, 0, 0},          {-20, -5, -10, 62, 64},
    {-25, -5, -15, 72, 74},   {-30, -10, -15, 88, 88},  {-30, -10, -10, 98, 100},
    {-30, -10, -5, 116, 118}, {-30, -10, 5, 132, 132},  {-30, -10, 5, 152, 154},
    {-30, -10, 10, 172, 174}, {-30, -10, 10, 172, 174}, {-30, -10, 10, 172, 174},
    {-30, -10, 10, 172, 174}, {-30, -10, 10, 172, 174}};

// The shake cycle: the screen's offset and the robot's move of each step;
// the robot is back where it was after a cycle.
constexpr TPoint kKBoomShake[7] = {{15, -15}, {-15, 15}, {15, 6}, {-15, -15},
                                   {-15, 0},  {15, 15},  {0, -6}};

constexpr const char* kKBoomStageNames[TSport_KBoom::kStages + 1] = {
    "",      "bomb1",   "bomb1_5", "bomb2", "bomb3",   "bomb3_5", "bomb4",
    "bomb5", "bomb5_5", "bomb6",   "bomb7", "bomb7_5", "bomb8",   "bomb9"};

std::unique_ptr<TMLight> KBoomLight(const char* Name, uint8_t Frames, uint8_t From, uint16_t Ms) {
  auto l = std::make_unique<TMLight>();
  l->Play(Name, Frames, From, Ms);
  return l;
}

bool KBoomContains(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

}  // namespace

namespace kboom {

TRobot_role::TRobot_role()
    : THuman(1),
      Explosion(KBoomLight("s10082", 12, 0, 50)),
      Smoke(KBoomLight("S10130", 10, 1, 80)),
      LaunchFlash(KBoomLight("s10151", 12, 0, 100)) {}

TRobot_role::~TRobot_role() = default;

}  // namespace kboom

TSport_KBoom* RunningKBoom() {
  return SportManage ? SportManage->Game<TSport_KBoom>(kKBoomType) : nullptr;
}

TSport_KBoom::TSport_KBoom(uint16_t AParam)
    : Param(AParam),
      Robot(std::make_unique<kboom::TRobot_role>()),
      ClickFlash(KBoomLight("s10082", 12, 0, 100)) {
  Yard = SportPictureOrFile("shootrobot");
  Hall = SportJpg("bgp10044", false);
  Frame = SportPicture("Game_mis1");
  HpBar = SportPicture("Missile_HP");
  HpFrame = SportPicture("Missile_Targ_B");
  Sight = SportPicture("Missile_Targ");
  TimeLabel = SportPicture("MiniGame_Time_1");
  Digits = SportPicture("Num_White5_1");
  Broken = SportPicture("attbroke");
  Heart = SportPicture("Heart");
  StagePics.fill(-1);
  for (int32_t s = 1; s <= kStages; ++s)
    StagePics[size_t(s)] = SportPicture(kKBoomStageNames[s]);
  if (GameExplain) {
    GameExplain->GameType = kKBoomType;
    GameExplain->SetExitButton();
  }
  for (kboom::TMissile& m : Missiles) {
    m.Explosion = KBoomLight("s10082", 12, 0, 50);
    m.Smoke = KBoomLight("S10130", 10, 1, 80);
  }
  Sleep(50);
  StopMusic();
  Countdown.Prepare();
  kboom::TRobot_role& r = *Robot;
  r.SetupFromNpcRecord(17013);
  r.ScreenX = 500;
  r.ScreenY = 490;
  r.PosX = r.PosY = 300;
  r.DestX = r.DestY = 50;
  r.FrameSet = 12;
}

TSport_KBoom::~TSport_KBoom() {
  // Draw sets cursor kind 99 during play, so it has to be put back here.
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  if (GameExplain) GameExplain->Hide();
}

void TSport_KBoom::PageStart() {
  Started = 1;
  Start();
}

void TSport_KBoom::Start() {
  Sleep(50);
  PlayMusic("sound\\BGM0019.wav", false);
}

void TSport_KBoom::MouseMove(uint8_t, int32_t X, int32_t Y) {
  PointerX = X;
  PointerY = Y;
}

void TSport_KBoom::MouseDown(uint8_t, uint8_t, int32_t X, int32_t Y) {
  PointerX = X;
  PointerY = Y;
  if (Over) return;
  if (Robot->MouseOver) {
    ClickX = X;
    ClickY = Y;
    ClickFlashing = true;
    PlaySoundByName("sound\\SEB0057.wav");
    Robot->Hp -= 1 + Random(2);
    // Dead limits this to the first fatal hit; further clicks would otherwise move EndAt and delay
    // the result.
    if (Robot->Hp <= 0 && !Robot->Dead) {
      PlaySoundByName("sound\\SEB0053.wav");
      EndAt = KBoomNow();
      Robot->Dead = true;
    }
  }
  // One click destroys every live missile under it, also when it hit the robot. A missile keeps
  // its box, where Draw places the explosion.
  for (kboom::TMissile& m : Missiles)
    if (m.Stage > 0 && !m.Done && KBoomContains(m.Box, X, Y)) {
      m.Done = true;
      PlaySoundByName("sound\\SEB0054.wav");
    }
}

// Walks out and back in steps of 2: after 60 steps, 120 pixels away, the 61st is undone and the
// way back begins. Back at the start Direction becomes 0, which makes Draw choose a new side.
void TSport_KBoom::WalkStep() {
  const int32_t forward = Direction == 1 ? 2 : -2;
  if (!Returning) {
    Robot->ScreenX += forward;
    if (++WalkSteps > 60) {
      Returning = true;
      Robot->ScreenX -= forward;
      --WalkSteps;
    }
    return;
  }
  Robot->ScreenX -= forward;
  if (--WalkSteps <= 0) {
    WalkSteps = 0;
    Returning = false;
    Direction = 0;
  }
}

void TSport_KBoom::Launch(int32_t I) {
  if (I < 0 || I >= kMissiles) return;  // every record used: nothing more
  kboom::TMissile& m = Missiles[size_t(I)];
  m.Side = uint8_t(1 + Random(2));
  m.Stage = 1;
  const int32_t x = Robot->ScreenX, y = Robot->ScreenY;
  m.Box =
      m.Side == 1 ? TRect{x - 54, y - 152, x, y - 100} : TRect{x + 20, y - 152, x + 74, y - 100};
  // Must go up with each launch: Draw launches into this index and finds the newest missile, for
  // the side of the flash, one below it.
  ++NextMissile;
  PlaySoundByName("sound\\SEB0065.wav");
  Robot->Flashing = true;
}

void TSport_KBoom::MissileStep() {
  for (kboom::TMissile& m : Missiles) {
    // A missile that was shot keeps its stage, so it can neither grow nor strike.
    if (m.Stage > 0 && !m.Done) ++m.Stage;
    // Past the last stage the missile strikes. Stage 0 with Done set keeps it from striking again
    // while Draw still shows its explosion.
    if (m.Stage > kStages) {
      m.Stage = 0;
      m.Done = true;
      if (Impacts < 3) PlaySoundByName("sound\\SEB0075.wav");
      if (Impacts == 3 && !Over) {
        PlaySoundByName("sound\\SEB0076.wav");
        EndAt = KBoomNow();
      }
      // Impacts stops at 4, so ImpactAt is filled at 1 to 4 and index 0 isn't used.
      if (Impacts < 4) {
        ImpactFrame = ShakeFrame = FrameCounter;
        ++Impacts;
        ImpactAt[size_t(Impacts)] = TPoint{m.Box.Left, m.Box.Top};
      }
      continue;
    }
    if (m.Stage < 2 || m.Done) continue;
    const TKBoomGrowth& g = kKBoomGrowth[m.Stage];
    m.Box.Left += m.Side == 1 ? g.Left1 : g.Left2;
    m.Box.Top += g.Top;
    m.Box.Right = m.Box.Left + g.Width;
    m.Box.Bottom = m.Box.Top + g.Height;
  }
}

void TSport_KBoom::ShakeOnce() {
  // A shake started in frame F moves the robot in F to F + 48 and stops in F + 49. That is 49
  // steps, seven full cycles, so a shake that no other strike restarts leaves the robot where it
  // was.
  if ((FrameCounter - ShakeFrame + 1) % 50 == 0) {
    ShakeFrame = 0;
    ShakeStep = 0;
    ShakeX = ShakeY = 0;
    return;
  }
  const TPoint d = kKBoomShake[ShakeStep];
  ShakeX = d.X;
  ShakeY = d.Y;
  Robot->ScreenX += d.X;
  Robot->ScreenY += d.Y;
  ShakeStep = (ShakeStep + 1) % 7;
}

void TSport_KBoom::Draw() {
  if (Param == 10000)
    KBoomDraw(Yard, ShakeX - 18, ShakeY - 40);
  else if (Hall >= 0 && PicDB)
    PicDB->DrawJpg(Hall, ShakeX - 18, ShakeY - 40, 0);
  KBoomDraw(Frame, 0, 0);
  if (Started != 1) return;
  if (!Countdown.Ended) {
    if (Countdown.Step()) PlayStart = KBoomNow();
    return;
  }
  if (MouseInfo) MouseInfo->SetCursorKind(99);
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  KBoomDraw(TimeLabel, 345, 25);
  DrawStripNumber(Digits, 445, 25, TimeLeft, true);
  if (!Over && !Robot->Dead) {
    // Rounds to whole seconds from 50: 20.4 seconds into play leave 30, and 0 is reached after
    // 49.5 seconds.
    TimeLeft = int32_t(std::nearbyint(50.0 - (KBoomNow() - PlayStart) / 1000.0));
    ++FrameCounter;
    if (TimeLeft < 1) {
      TimeLeft = 0;
      EndAt = KBoomNow();
    }
    if (Direction != 0)
      WalkStep();
    else
      Direction = 1 + Random(2);
    if (FrameCounter % 5 == 0) MissileStep();
    // A launch comes every 30 frames, and every 15 once 10 seconds or less are left.
    if (FrameCounter % (TimeLeft > 10 ? 30 : 15) == 0 && NextMissile < kMissiles)
      Launch(NextMissile);
    // Comes after MissileStep, so a strike shakes the robot in its own frame; the backdrop, drawn
    // above, follows one frame later.
    if (ShakeFrame != 0) ShakeOnce();
  }
  if (HpFrame >= 0 && PicDB) {
    PicDB->DrawRect(HpFrame, 280, 100, TRect{0, 0, PicDB->PicWidth(HpFrame), 21}, true, 0);
  }
  if (HpBar >= 0 && PicDB && Robot->MaxHp > 0 && Robot->Hp > 0) {
    // Multiplied before the division, as Hp / MaxHp alone would give 0 for a damaged robot: 30 of
    // 40 Hp on a 200 pixel bar show 150 pixels.
    PicDB->DrawRect(HpBar, 282, 100,
                    TRect{0, 0, Robot->Hp * PicDB->PicWidth(HpBar) / Robot->MaxHp, 21}, true, 0);
  }
  for (int32_t i = 1; i <= 4 - Impacts; ++i)
    KBoomDraw(Heart, 35 * i + 20, 100);
  kboom::TRobot_role& r = *Robot;
  if (r.Hp > 0) {
    figure::Draw(r, 1, 1, 255, 0);
  } else {
    r.Explosion->Draw(r.ScreenX, r.ScreenY);
    r.Smoke->Draw(r.ScreenX, r.ScreenY);
    if (r.Explosion->IsFinished() && r.Smoke->IsFinished()) r.Dead = true;
  }
  // Goes backwards, so that missiles launched earlier, which have grown further, cover the later
  // ones.
  for (int32_t i = kMissiles - 1; i >= 0; --i) {
    kboom::TMissile& m = Missiles[size_t(i)];
    if (m.Done) {
      const TPoint middle = BoxMiddle(m.Box);
      m.Explosion->Draw(middle.X, middle.Y);
      m.Smoke->Draw(middle.X, middle.Y);
    } else if (m.Stage > 0) {
      KBoomDraw(StagePics[m.Stage], m.Box.Left + ShakeX, m.Box.Top + ShakeY);
    }
  }
  if (r.Flashing) {
    const bool left = NextMissile > 0 && Missiles[size_t(NextMissile - 1)].Side == 1;
    r.LaunchFlash->Draw(r.ScreenX + (left ? -45 : 45), r.ScreenY - 20);
    if (r.LaunchFlash->IsFinished()) {
      r.LaunchFlash->Rewind();
      r.Flashing = false;
    }
  }
  if (ImpactFrame != 0) {
    const TPoint at = ImpactAt[size_t(Impacts)];
    KBoomDraw(Broken, at.X - 50, at.Y);
    if ((FrameCounter - ImpactFrame + 1) % 100 == 0) ImpactFrame = 0;
  }
  if (r.Dead) {
    // Over stops the steps above and the clicks, while the effects and this branch go on in later
    // Draws.
    Over = true;
    Win();
  } else if (TimeLeft == 0 || Impacts == 4) {
    Over = true;
    Lose();
  }
  KBoomDraw(Sight, PointerX - 52, PointerY - 48);
  if (ClickFlashing) {
    ClickFlash->Draw(ClickX, ClickY + 21);
    if (ClickFlash->IsFinished()) {
      ClickFlash->Rewind();
      ClickFlashing = false;
    }
  }
}

// Bears repeated calls: each draws the verdict while Over is set, and the first one 3 seconds or
// more after EndAt sends the result. With EndAt at 0 there is no wait.
void TSport_KBoom::Finish(uint8_t Result) {
  if (Over) DrawLetterText(400, 200, Result ? "You Win" : "You Lose", 0, 1.0f, 65, 0, true, true);
  if (EndAt != 0 && TicksSince(EndAt) < 3000) return;
  if (Reported) return;
  Reported = true;
  StopEffects(0);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
  if (GameStartForm) GameStartForm->Hide();
}

void RegisterSportGame_kBoom() {
  RegisterSportGame(kKBoomType, [](const TSportArgs& Args) {
    return std::make_unique<TSport_KBoom>(Args.Param);
  });
}
