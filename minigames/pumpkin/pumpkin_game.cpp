// The pumpkin game: countdown, the sweeping arrow and the bomb, the ghosts'
// rise and return, the verdict and the reported result.
#include "minigames/pumpkin/pumpkin_game.h"

#include <cmath>
#include <cstdlib>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "features/pets/change_body.h"
#include "graphics/furniture_overlay.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/pumpkin/ghost_manage.h"
#include "minigames/pumpkin/pumpkin_form.h"
#include "minigames/sport_manage.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

// Runs a shooting round that is stepped by its own drawing: Draw paints the background and the
// player, calls Update to move and paint ghosts and bomb, then lays the light, hearts and numbers
// on top. MoveGhosts first aims or flies the one bomb, then moves the ghosts and last tests for
// hits, so a hit is judged on the positions of the same frame. A press stores the shot, and the
// bomb's Active flag switches from aiming to flight. Score, Lives and Round settle the outcome,
// which Draw reports once Round says it is due.
double AimAngle = 0;
uint8_t AimSweep = 0;
uint8_t GhostCounter = 0;

namespace {

constexpr uint8_t kPumpkinType = 17;
using pumpkin::TGhost;
using pumpkin::TobjManage;

int32_t AimRound(double V) {
  // Rounds to nearest, where a plain cast would cut towards zero and pull the arrow's points
  // unevenly to the centre.
  return int32_t(std::nearbyint(V));
}

void PumpkinDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

void GhostShow(TGhost& G) {
  G.ScreenX = G.PosX + 15;
  G.ScreenY = G.PosY + 76;
  figure::Draw(G, 1, 1, 255, 0);
}

}  // namespace

TPumpkin* RunningPumpkin() {
  return SportManage ? SportManage->Game<TPumpkin>(kPumpkinType) : nullptr;
}

TPumpkin::TPumpkin() : Objects(std::make_unique<TobjManage>()) {
  PrizePic = SportPicture("1290");
  if (PrizePic < 0) PrizePic = SportPicture("GdMoney2");
  LightPic = SportPicture("S10416");
  BombPic = SportPictureOrFile("1268");
  GhostF = SportPictureOrFile("icon_Oq_GhostF");
  GhostB = SportPictureOrFile("icon_Oq_GhostB");
  GhostG = SportPictureOrFile("icon_Oq_GhostG");
  ScoreLabel = SportPicture("MiniGame_Score_1");
  TimeLabel = SportPicture("MiniGame_Time_1");
  Heart = SportPictureOrFile("icon_Heart");
  BackTop = SportPicture("59028");
  BackBottom = SportPicture("59027");
  LifeLabel = SportPicture("MiniGame_Life_1");
  Player = std::make_unique<THuman>(-1);
  if (LocalPlayer) Player->Assign(*LocalPlayer);
  // The player is a separate figure, so ending the transformation and moving it here act on this
  // figure and not on LocalPlayer.
  TChangeBody::EndTransform(*Player, false);
  Player->PosX = Player->PosY = 1;
  Objects->SetupGhosts();
  // AimAngle is not reset, so the arrow starts from the angle the last game left and first swings
  // towards the larger angles.
  AimSweep = 0;
  GhostCounter = 0;
  Sleep(50);
  StopMusic();
}

TPumpkin::~TPumpkin() {
  if (GameExplain) GameExplain->Hide();
  if (PumpkinForm) PumpkinForm->Hide();
}

void TPumpkin::PageStart() {
  Started = 1;
  if (PumpkinForm) PumpkinForm->Show();
}

void TPumpkin::Update() {
  // The countdown waits until the start window is gone.
  if (!(GameStartForm && GameStartForm->Visible)) {
    if (PumpkinForm && !PumpkinForm->Visible) PumpkinForm->Show();
    Round.CountdownStep();
  }
  // Lives lost in MoveGhosts and seconds taken by ClockStep are noticed here on the next frame,
  // before anything moves again.
  if (Round.State == TScoreRound::kPlaying && (Lives == 0 || Round.Time == 0)) Round.End();
  if (Round.State != TScoreRound::kPlaying) return;
  MoveGhosts();
  Round.ClockStep();
}

void TPumpkin::MoveGhosts() {
  pumpkin::TBomb& bomb = Objects->Bomb();
  if (!bomb.Active) {
    Aim();
    bomb.PosX = AimX;
    bomb.PosY = AimY;
  } else {
    MoveBomb();
  }
  // The counter runs from 1 to 41 and wakes a ghost at 20 and at 40, so the gaps are 20 and 21
  // frames. Drawing a ghost that is already active changes nothing.
  if (GhostCounter > 40) GhostCounter = 0;
  ++GhostCounter;
  if (GhostCounter % 20 == 0) Objects->Ghost(Random(10) + 1).Active = 1;
  for (int32_t i = 1; i < TobjManage::kGhosts; ++i) {
    TGhost& g = Objects->Ghost(i);
    if (!g.Active) continue;
    // Hit and Returning together give the state: neither is rising, Returning alone carries the
    // prize down, Hit alone is falling after a bomb, and both mean the ghost got home with its
    // prize.
    if (!g.Hit && g.Returning) {
      ++g.PosY;
      g.FrameSet = 4;
      GhostShow(g);
      PumpkinDraw(PrizePic, g.ScreenX - 16, g.ScreenY - 43);
    } else if (!g.Hit) {
      --g.PosY;
      g.FrameSet = 0;
      GhostShow(g);
    } else if (g.Returning && g.PosY == TobjManage::kBottom) {
      if (GhostG >= 0 && PicDB)
        PicDB->DrawRectToBuffer(GhostG, g.PosX, TobjManage::kBottom, TRect{0, 0, 30, 90}, nullptr);
    } else {
      g.PosY += 8;
      g.FrameSet = 26;
      GhostShow(g);
    }
    if (g.PosY > TobjManage::kBottom) {
      if (g.Returning) {
        // Several ghosts can get home in one frame; the test keeps Lives from passing below 0, as
        // Update looks for exactly 0.
        if (!g.Hit && Lives > 0) --Lives;
        g.PosY = TobjManage::kBottom;
        // Active stays set along with Hit and Returning, so this ghost keeps its place at the
        // bottom and does not rise again.
        g.Hit = 1;
      } else {
        // A ghost that was knocked down is freed here and can be drawn again by the counter.
        g.Active = 0;
        g.PosY = TobjManage::kBottom;
        g.Hit = 0;
      }
    }
    // A ghost rising from 600 turns back at 229, after 371 frames.
    if (g.PosY < 230) g.Returning = 1;
  }
  for (int32_t i = 1; i < TobjManage::kGhosts; ++i) {
    TGhost& g = Objects->Ghost(i);
    if (!Objects->HitTest(g, bomb, 20)) continue;
    if (!g.Hit) {
      ++Score;
      Objects->Light->StartSkillLight("S10416", 70, 4, 9, 9, 2, bomb.PosX, bomb.PosY + 30, 30,
                                      false, 0, bomb.PosX, bomb.PosY, 0.36);
      PlaySoundByName("Sound\\Wav1611.wav");
      // HitTest refuses a bomb with Hit set, so one bomb scores once even where two ghosts
      // overlap. A ghost already falling does not use up the bomb.
      bomb.Hit = 1;
      // Without this, a ghost shot while carrying its prize would cost a life on reaching the
      // bottom.
      g.Returning = 0;
    }
    g.Hit = 1;
  }
}

// Angle 0 puts the tip at 400, 359, straight below the centre, and positive angles lie to the
// right. The side points sit at radius 40, half a radian either way, and form the arrowhead.
// MoveGhosts skips this call during a flight, so the arrow stands still until the bomb is done.
void TPumpkin::Aim() {
  const double t = AimAngle;
  AimX = kCentreX + AimRound(50 * std::sin(t));
  AimY = kCentreY + AimRound(50 * std::cos(t));
  SideX[0] = kCentreX + AimRound(40 * std::sin(t + 0.5));
  SideY[0] = kCentreY + AimRound(40 * std::cos(t + 0.5));
  SideX[1] = kCentreX + AimRound(40 * std::sin(t - 0.5));
  SideY[1] = kCentreY + AimRound(40 * std::cos(t - 0.5));
  if (AimSweep == 0) {
    AimAngle += 0.06;
    if (AimAngle > 1.6) AimSweep = 1;
  } else {
    AimAngle -= 0.06;
    if (AimAngle < -1.6) AimSweep = 0;
  }
}

void TPumpkin::MouseDown(uint8_t, uint8_t, int32_t, int32_t) {
  pumpkin::TBomb& bomb = Objects->Bomb();
  if (bomb.Active) return;
  Fire(AimX, AimY);
  bomb.Active = 1;
}

// Slope is the shorter distance over the longer, so it stays within 0 to 1. For a target of 440,
// 339 the distances are 40 and 30 and Slope is 0.75. Equal distances, two zeros included, take 1
// and avoid the division.
void TPumpkin::Fire(int32_t TX, int32_t TY) {
  TargetX = TX;
  TargetY = TY;
  Flight = 0;
  Dx = std::abs(kCentreX - TX);
  Dy = std::abs(kCentreY - TY);
  if (Dy < Dx)
    Slope = double(Dy) / Dx;
  else if (Dx < Dy)
    Slope = double(Dx) / Dy;
  else
    Slope = 1;
}

void TPumpkin::MoveBomb() {
  pumpkin::TBomb& b = Objects->Bomb();
  // Hit was set at the end of the previous frame's MoveGhosts and is cleared here, which puts the
  // bomb back on the arrow's tip ready for the next press.
  if (b.PosX < 10 || b.PosX > 800 || b.PosY > TobjManage::kBottom || b.Hit) {
    b.Active = 0;
    b.Hit = 0;
    b.PosX = AimX;
    b.PosY = AimY;
  }
  Flight += Slope;
  if (b.Active) {
    // The longer axis moves 15 a frame, while the shorter is worked out afresh from the target so
    // that rounding errors do not add up. With Slope 0.75 the offsets are 11, 22 and 34.
    const int32_t n = AimRound(15 * Flight);
    const bool left = TargetX <= kCentreX;
    // Near the ends of the sweep the tip lies at or above the centre's height; such a shot flies
    // level.
    const bool down = TargetY >= 310;
    if (Dy < Dx) {
      if (down) b.PosY = TargetY + n;
      b.PosX += left ? -15 : 15;
    } else if (Dx < Dy) {
      if (down) b.PosY += 15;
      b.PosX = left ? TargetX - n : TargetX + n;
    } else {
      if (down) b.PosY += 15;
      b.PosX += left ? -15 : 15;
    }
  }
  if (BombPic >= 0 && PicDB) {
    const int32_t w = PicDB->PicWidth(BombPic), h = PicDB->PicHeight(BombPic);
    PicDB->Draw(BombPic, b.PosX - w / 2, b.PosY - h / 2, true, 0);
  }
}

void TPumpkin::Draw() {
  // The size must be taken before Update, whose hit test uses it; without a picture it is 0.
  Objects->BombW = BombPic >= 0 && PicDB ? PicDB->PicWidth(BombPic) : 0;
  Objects->BombH = BombPic >= 0 && PicDB ? PicDB->PicHeight(BombPic) : 0;
  PumpkinDraw(BackTop, -500, -45);
  PumpkinDraw(BackBottom, -337, 259);
  Player->FrameSet = 12;
  Player->ScreenX = kCentreX;
  Player->ScreenY = kCentreY;
  figure::Draw(*Player, 1, 1, 255, 0);
  Update();
  if (Objects->Light->Number != 0) Objects->Light->UpdateAndDraw(false);
  for (int32_t i = 1; i <= Lives && Heart >= 0 && PicDB; ++i)
    PicDB->StretchToBuffer(Heart, TRect{50 + 40 * i, 10, 80 + 40 * i, 35}, nullptr);
  PumpkinDraw(ScoreLabel, 630, 10);
  TScoreRound::DrawNumber(740, 13, Score);
  PumpkinDraw(TimeLabel, 330, 10);
  TScoreRound::DrawNumber(430, 13, Round.Time);
  PumpkinDraw(LifeLabel, 15, 10);
  Round.DrawCountdown(400, 300);
  if (Round.State != TScoreRound::kEnded) return;
  TScoreRound::DrawVerdict(Verdict(), 400, 300);
  if (Round.ReportDue()) {
    Result = Outcome();
    Finish(Result);
  }
}

void TPumpkin::DrawOverlay() {
  if (Round.State != TScoreRound::kPlaying || platform::IsAppMinimised()) return;
  TFrameBufferCanvas canvas;
  canvas.SetPen(0x000000FF, 10);
  canvas.MoveTo(kCentreX, kCentreY);
  canvas.LineTo(AimX, AimY);
  for (int32_t s = 0; s < 2; ++s) {
    canvas.MoveTo(AimX, AimY);
    canvas.LineTo(SideX[s], SideY[s]);
  }
  canvas.Release();
}

void TPumpkin::Finish(uint8_t R) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(R);
  if (GameExplain) GameExplain->Hide();
}

void TPumpkin::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  // Leaving early reports 0 whatever the score.
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (PumpkinForm) PumpkinForm->Hide();
}

void RegisterSportGame_pumpkin() {
  RegisterSportGame(
      kPumpkinType, [](const TSportArgs&) { return std::make_unique<TPumpkin>(); },
      [] {
        if (PumpkinForm) PumpkinForm->Hide();
      });
}
