// The throw game: the two sides on the stage, the player's charge, throw and
// walk, the computer throwers, the balls' flight, hits and landings, and the
// reported result.
#include "minigames/throw/throw_game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "data/npc_table.h"
#include "data/scene_table.h"
#include "features/pets/change_body.h"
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

namespace throw_game {

constexpr uint8_t kOwnStand = 16, kFoeStand = 17, kOwnOut = 26, kFoeOut = 27;
constexpr uint8_t kOwnHitSet = 30, kFoeHitSet = 31, kOwnThrow = 34, kFoeThrow = 35;
constexpr uint8_t kWalkLeft = 64, kWalkRight = 65;
// As FrameLoop this lets the frames advance: after setting it the throw code waits for frame 3.
// Smaller values go with a frame that is to be held.
constexpr uint8_t kFree255 = 255;

double ThrowNow() {
  return double(GetTickCount());
}

bool ThrowPassed(double Since, int32_t Ms) {
  return int64_t(TicksSince(Since)) >= Ms;
}

// Rounds by the current mode, by default halves to the even number: 2.5 gives 2 and 3.5 gives 4.
int32_t Rnd(double V) {
  return int32_t(std::nearbyint(V));
}

// Never passes the target: from 10 toward 25 with step 20 gives 25. StepTowards relies on this
// when it tests arrival by equality.
int32_t Toward(int32_t From, int32_t To, int32_t Step) {
  if (From < To) return std::min(To, From + Step);
  if (From > To) return std::max(To, From - Step);
  return From;
}

// The figure's drawn height; a figure without pictures counts as 80 px.
int32_t BodyHeight(THuman& H) {
  const int32_t h = figure::FrameHeight(H);
  return h > 0 ? h : 80;
}

// Setting the destination as well leaves no walk pending.
void Place(THuman& H, int32_t X, int32_t Y) {
  H.ScreenX = H.PosX = H.DestX = X;
  H.ScreenY = H.PosY = H.DestY = Y;
}

void Pose(THuman& H, uint8_t Set, uint8_t Override) {
  H.FrameSet = Set;
  H.FrameLoop = Override;
}

}  // namespace throw_game

using namespace throw_game;

bool Pv_TThrowGame::StepTowards(int32_t& X, int32_t& Y, int32_t ToX, int32_t ToY, int32_t Dx,
                                int32_t Dy, double Speed, double& XTick, double& YTick) {
  const double now = ThrowNow();
  const int32_t xs = Rnd(Speed * (now - XTick));
  XTick = now;
  const int32_t ys = Rnd(Speed * (now - YTick));
  YTick = now;
  if (Dx < Dy) {
    X = Toward(X, ToX, Rnd(double(Dx) / (Dy + 0.0001) * xs));
    Y = Toward(Y, ToY, ys);
    return Y == ToY;
  }
  X = Toward(X, ToX, xs);
  // With both distances 0 the small addend avoids 0/0; X already equals ToX, so the move ends at
  // once.
  Y = Toward(Y, ToY, Rnd(double(Dy) / (Dx + 0.0001) * ys));
  return X == ToX;
}

Pv_TThrowGame::Pv_TThrowGame() {
  // SetUpOwnSide copies the local player into this figure, so it must exist before Init.
  Own[1].Figure = std::make_unique<THuman>(1);
  for (TBall& b : Balls)
    b.Light = std::make_unique<TLight>();
  Playing = 0;
  const double now = ThrowNow();
  for (int32_t i = 1; i <= kSide; ++i) {
    for (TFighter* f : {&Own[size_t(i)], &Foes[size_t(i)]}) {
      f->IdleInterval = 1000;
      f->IdleTick = now;
      f->Lives = 3;
    }
  }
  // The entries number everything drawn: 1 to 4 are the own side, 5 to 8 the opponents, and from 9
  // on the balls.
  for (int32_t i = 0; i <= kOrder; ++i)
    Order[size_t(i)] = uint8_t(i);
  if (GameExplain) {
    GameExplain->GameType = 1;
    GameExplain->SetExitButton();
  }
  Started = 0;
  MusicOn = 0;
  Sleep(50);
  StopMusic();
}

Pv_TThrowGame::~Pv_TThrowGame() = default;

// The order matters: the ids are needed to build the figures, and SetUpFoes copies the own side's
// count. Playing is set last, and ThrowBall refuses until then. Without a local player the game
// reports 0 and Playing stays 0.
void Pv_TThrowGame::Init(uint16_t Param, uint8_t, uint8_t AStage) {
  NpcId = Param;
  Stage = AStage;
  PlayerId = LocalPlayer ? LocalPlayer->CharId : 0;
  if (!SetUpOwnSide()) {
    Quit(0);
    return;
  }
  SetUpFoes();
  LoadStage();
  Playing = 1;
}

uint16_t Pv_TThrowGame::NpcTargetId() const {
  // The last record that carries the id; none found leaves the figure bare.
  if (!NpcTable) return 0;
  uint16_t found = 0;
  for (uint32_t r = 0; r <= NpcTable->RecordCount(); ++r) {
    const tables::RecordView rec = NpcTable->Record(r);
    if (!rec.Empty() && rec.U16(12) == NpcId) found = rec.U16(14);
  }
  return found;
}

// A computer thrower: the opponents' NPC look, with the record's figure as
// its role number.
std::unique_ptr<THuman> Pv_TThrowGame::NpcFigure(uint16_t Role) const {
  auto h = std::make_unique<THuman>(Role);
  if (NpcTable && NpcTable->IndexOf(NpcId) != 0) h->SetupFromNpcRecord(NpcId);
  // Set last, so that the role stands whatever the record's setup did.
  h->TargetId = Role;
  return h;
}

// Figure 1 is the local player. In a team the count is the team size, capped at kSide - 1, plus
// one: with four places, size 2 gives 3 figures and size 5 gives 4. It fails only without a local
// player.
bool Pv_TThrowGame::SetUpOwnSide() {
  if (!LocalPlayer) return false;
  THuman& me = *Own[1].Figure;
  me.Assign(*LocalPlayer);
  TChangeBody::EndTransform(me, false);  // the untransformed look
  const uint16_t role = NpcTargetId();
  if (LocalPlayer->TeamLeaderId != 0) {
    // In a team the other figures show its members and nobody steers them;
    // a member out of view takes the opponents' look.
    OwnCount = uint8_t(std::min<int32_t>(LocalPlayer->TeamSize, kSide - 1) + 1);
    // This keeps Update from running RunSideAI for the own side.
    Companions = 0;
    for (int32_t j = 2; j <= OwnCount; ++j) {
      // The entries are read from index 1, so figure 2 takes entry 1.
      const uint32_t id = LocalPlayer->TeamMembers[size_t(j - 1)].CharId;
      // An entry can be the local player, whose look is taken directly and not through the slots.
      const THuman* look = id == LocalPlayer->CharId ? static_cast<const THuman*>(LocalPlayer)
                                                     : PlayerInSlot(PlayerSlotById(id));
      if (look) {
        Own[size_t(j)].Figure = std::make_unique<THuman>(1);
        Own[size_t(j)].Figure->Assign(*look);
        TChangeBody::EndTransform(*Own[size_t(j)].Figure, false);
      } else {
        Own[size_t(j)].Figure = NpcFigure(role);
      }
    }
  } else {
    OwnCount = kSide;
    Companions = 1;
    for (int32_t j = 2; j <= kSide; ++j)
      Own[size_t(j)].Figure = NpcFigure(role);
  }
  // Places nobody takes are out from the start, so that a smaller side can
  // be beaten: the win test counts four opponents.
  for (int32_t j = OwnCount + 1; j <= kSide; ++j) {
    Own[size_t(j)].Lives = 0;
    Foes[size_t(j)].Lives = 0;
  }
  bool found = false;
  for (int32_t j = 1; j <= OwnCount; ++j) {
    THuman& h = *Own[size_t(j)].Figure;
    // Each further figure stands 25 px farther out and lower: figure 3 is at (650, 500) and its
    // opponent at (150, 500).
    Place(h, 600 + 25 * (j - 1), 450 + 25 * (j - 1));
    Pose(h, kOwnStand, kFree255);
    Own[size_t(j)].DrawMode = j == 1 && Stage == 50 ? 2 : 1;
    // The first figure with the player's id wins, even if a team entry repeats that id. Me then
    // names the figure whose throws go by the charged power and which RunSideAI leaves alone.
    if (!found && h.CharId == PlayerId) {
      Me = uint8_t(j);
      found = true;
    }
  }
  return true;
}

// Runs after SetUpOwnSide, which sets OwnCount and has already put the lives of untaken places to
// 0.
void Pv_TThrowGame::SetUpFoes() {
  FoeCount = OwnCount;
  const uint16_t role = NpcTargetId();
  for (int32_t j = 1; j <= FoeCount; ++j) {
    Foes[size_t(j)].Figure = NpcFigure(role);
    THuman& h = *Foes[size_t(j)].Figure;
    Place(h, 200 - 25 * (j - 1), 450 + 25 * (j - 1));
    Pose(h, kFoeStand, kFree255);
    Foes[size_t(j)].DrawMode = 1;
  }
}

void Pv_TThrowGame::LoadStage() {
  if (SceneTable) {
    // Stage 50 reads record 59050; the highest, 59255, still fits 16 bits. Without a record the
    // layers keep their values, and Draw skips negative ones.
    const tables::RecordView rec = SceneTable->RecordOf(uint16_t(59000 + Stage));
    if (!rec.Empty() && SceneTable->IndexOf(uint16_t(59000 + Stage)) != 0) {
      Layer[1] = SportPicture(std::to_string(rec.U16(82)));
      Layer[2] = SportPicture(std::to_string(rec.U16(84)));
      Layer[3] = SportJpg(std::to_string(rec.U16(86)), false);
      LayerTop[1] = rec.U16(88);
      LayerTop[2] = rec.U16(90);
    }
  }
  Heart = SportPicture("Icon_Heart");
  BallPic = SportPicture("Icon_Element_3_1");
  HitPic = SportPicture("S10203");
  SplashPic = SportPicture("S10004");
  BarPic = SportPicture("Str_Bar");
}

// One round of the game. Player input comes first, then hits are tested at the positions the balls
// reached last round, before they move on. A ball that hits is no longer flying, so MoveBalls and
// LandBalls pass over it. Sorting follows all movement.
void Pv_TThrowGame::Update() {
  if (Started != 1) return;
  if (!MusicOn) {
    Sleep(50);
    PlayMusic("Sound\\BGM0018.wav", false);
    MusicOn = 1;
  }
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  if (!Mine().Figure) return;
  ChargeThrow();
  ReleaseOrWalk();
  ThrowRecoil();
  WalkOwnFigure();
  CheckHits();
  RunSideAI(2);
  if (Companions) RunSideAI(1);
  RecoverOwnSide();
  MoveBalls();
  LandBalls();
  SortDrawOrder();
  CheckEnd();
}

// A press on the own figure starts a charge, one elsewhere in OwnZone asks for a walk, and any
// other leaves the figure idle. While the figure is busy or hit, presses are ignored.
void Pv_TThrowGame::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  TFighter& me = Mine();
  if (Button != 0 || !me.Figure || me.State != kIdle) return;
  THuman& h = *me.Figure;
  const int32_t fx = h.ScreenX, fy = h.ScreenY;
  // The box reaches 20 px to each side and leaves out the top 30 px: a figure 80 px high with its
  // feet at 500 is hit from 450 to 500.
  if (X >= fx - 20 && X <= fx + 20 && Y >= fy - BodyHeight(*me.Figure) + 30 && Y <= fy) {
    me.State = kCharging;
    ChargeTick = ThrowNow();
    Power = 0;
  } else {
    me.State = OwnZone.Holds(X, Y) ? kWalkAsked : kIdle;
  }
  Held = 1;
  Released = 0;
  TargetX = X;
  TargetY = Y;
}

// While the figure is busy any button's release counts and the target stays at the pressed point;
// when idle only button 0 counts and the target moves.
void Pv_TThrowGame::MouseUp(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  TFighter& me = Mine();
  if (me.State != kIdle) {
    Held = 0;
    Released = 1;
  } else if (Button == 0) {
    Held = 0;
    Released = 1;
    TargetX = X;
    TargetY = Y;
  }
}

// The pose is held at the first throw frame while the button is down.
void Pv_TThrowGame::ChargeThrow() {
  TFighter& me = Mine();
  if (me.Lives == 0 || me.State != kCharging || !Held) return;
  Pose(*me.Figure, kOwnThrow, 0);
  if (Power >= 15) return;
  // Steps take 60 ms up to power 9 and 30 ms after that, so power 9 needs at least 540 ms and the
  // full 15 at least 720 ms.
  if (ThrowPassed(ChargeTick, Power <= 8 ? 60 : 30)) {
    ++Power;
    ChargeTick = ThrowNow();
  }
}

void Pv_TThrowGame::ReleaseOrWalk() {
  TFighter& me = Mine();
  if (me.Lives == 0) return;
  THuman& h = *me.Figure;
  // The state stays kCharging over several updates until the swing reaches frame 3, where the ball
  // leaves. MouseUp has cleared Held, so ChargeThrow no longer holds the first frame.
  if (me.State == kCharging && Released) {
    Pose(h, kOwnThrow, kFree255);
    if (h.FrameIndex == 3) {
      ThrowBall(Me, 1, Power);
      h.FrameLoop = 3;
      Recoil = 1;
      Power = 0;
      me.State = kIdle;
      RecoilTick = ThrowNow();
    }
  } else if (me.State == kWalkAsked && Held) {
    h.DestX = TargetX;
    h.DestY = TargetY;
    // Fixed for the whole walk, because StepTowards takes its direction from the starting
    // distances.
    WalkDx = std::abs(h.ScreenX - TargetX);
    WalkDy = std::abs(h.ScreenY - TargetY);
    me.State = kOwnWalk;
    WalkXTick = WalkYTick = ThrowNow();
  }
}

// Plays the throw backwards after the ball has left: frames 3, 2, 1, 0 at 100 ms each, then the
// standing pose about 400 ms after the throw. A walk cancels it, since walking sets its own pose.
void Pv_TThrowGame::ThrowRecoil() {
  TFighter& me = Mine();
  if (me.State == kWalkAsked || me.State == kOwnWalk) {
    Recoil = 0;
    return;
  }
  if (!Recoil) return;
  THuman& h = *me.Figure;
  h.FrameSet = kOwnThrow;
  if (!ThrowPassed(RecoilTick, 100)) return;
  RecoilTick = ThrowNow();
  switch (h.FrameIndex) {
    case 3:
      h.FrameLoop = 2, h.FrameIndex = 2;
      break;
    case 2:
      h.FrameLoop = 1, h.FrameIndex = 1;
      break;
    case 1:
      h.FrameLoop = 0, h.FrameIndex = 0;
      break;
    default:
      Pose(h, kOwnStand, kFree255);
      me.State = kIdle;
      Recoil = 0;
      break;
  }
}

void Pv_TThrowGame::WalkOwnFigure() {
  TFighter& me = Mine();
  if (me.State != kOwnWalk) return;
  THuman& h = *me.Figure;
  const bool arrived = StepTowards(h.ScreenX, h.ScreenY, h.DestX, h.DestY, WalkDx, WalkDy, 0.3,
                                   WalkXTick, WalkYTick);
  h.PosX = h.ScreenX, h.PosY = h.ScreenY;
  Pose(h, h.DestX < h.ScreenX ? kWalkLeft : kWalkRight, kFree255);
  if (!arrived) return;
  me.State = kIdle;
  Pose(h, kOwnStand, kFree255);
  // A button still held on arrival goes on to a charge without a new press on the figure.
  if (Held && !Released) me.State = kCharging;
}

// The figure must stand within 15 px of the ball's target row, so balls meant for other rows pass
// by. Across, the window reaches 70 px on the side the ball comes from and 20 px beyond: an own
// ball aimed at (200, 500) can hit figures from x 180 to 270.
bool Pv_TThrowGame::BallHitsFigure(const TBall& B, int32_t Fx, int32_t Fy) const {
  if (Fy < B.TargetY - 15 || Fy > B.TargetY + 15) return false;
  if (B.Side == 1 ? (Fx < B.TargetX - 20 || Fx > B.TargetX + 70)
                  : (Fx < B.TargetX - 70 || Fx > B.TargetX + 20))
    return false;
  // B.Y is the flight line without the arc; Height plays no part in hits.
  return B.X >= Fx - 20 && B.X <= Fx + 20 && B.Y >= Fy - 70 && B.Y <= Fy + 15;
}

void Pv_TThrowGame::CheckHits() {
  for (int32_t i = 1; i <= kBalls; ++i) {
    TBall& b = Balls[size_t(i)];
    if (b.State != kFlying) continue;
    const bool foes = b.Side == 1;
    auto& side = foes ? Foes : Own;
    const uint8_t count = foes ? FoeCount : OwnCount;
    for (int32_t e = 1; e <= count; ++e) {
      TFighter& f = side[size_t(e)];
      // A figure just hit can't lose another life until its recovery about a second later. The
      // test for 0 also keeps the decrement below from wrapping.
      if (!f.Figure || f.State == kHit || f.Lives == 0) continue;
      if (!BallHitsFigure(b, f.Figure->ScreenX, f.Figure->ScreenY)) continue;
      f.Figure->FrameSet = foes ? kFoeHitSet : kOwnHitSet;
      f.State = kHit;
      f.HitTick = ThrowNow();
      --f.Lives;
      b.State = kHitFlash;
      b.Light->StartByIndex(HitPic, 70, 1, 7, 7, 2, b.X + 10, b.Y, 30, false, 0, 0, 0, 0.36);
      // Set after the hit pose so that it replaces it.
      if (f.Lives == 0) Pose(*f.Figure, foes ? kFoeOut : kOwnOut, kFree255);
      if (InFlight > 0) --InFlight;
      PlaySoundByName("Sound\\SEB0036.Wav");
    }
  }
}

// Steers one side's computer figures, one step per update. An idle figure draws an action when its
// pause is over: 1 and 6 throw, 2 and 3 walk, the others do nothing. The action then stays while
// State leads through charge and release or through the walk, and both end idle with a new pause.
void Pv_TThrowGame::RunSideAI(uint8_t Side) {
  const bool own = Side == 1;
  auto& side = own ? Own : Foes;
  const uint8_t count = own ? OwnCount : FoeCount;
  const uint8_t stand = own ? kOwnStand : kFoeStand;
  const uint8_t throwSet = own ? kOwnThrow : kFoeThrow;
  for (int32_t i = 1; i <= count; ++i) {
    if (own && i == Me) continue;
    TFighter& f = side[size_t(i)];
    if (!f.Figure || f.Lives == 0 || f.DrawMode == 0) continue;
    THuman& h = *f.Figure;
    if (f.State == kHit) {
      if (ThrowPassed(f.HitTick, 1000)) {
        f.State = kIdle;
        f.IdleTick = ThrowNow();
        f.IdleInterval = Random(500) + 500;
        h.FrameSet = stand;
      }
    }
    if (f.State == kIdle) {
      if (ThrowPassed(f.IdleTick, f.IdleInterval)) {
        f.IdleTick = ThrowNow();
        f.Action = uint8_t(Random(7));
      } else {
        // Clears the finished action during the pause; otherwise the idle figure would start the
        // same throw or walk again at once.
        f.Action = 5;
      }
    }
    if (f.Action == 1 || f.Action == 6) {
      if (f.State == kIdle) {
        Pose(h, throwSet, 0);
        f.State = kCharging;
        f.ChargeTick = ThrowNow();
      } else if (f.State == kCharging) {
        if (ThrowPassed(f.ChargeTick, 1000)) {
          f.State = kReleasing;
          Pose(h, throwSet, kFree255);
        }
      } else if (f.State == kReleasing && h.FrameIndex == 3) {
        // The computer's power is random within the player's range of 0 to 15.
        ThrowBall(uint8_t(i), Side, uint8_t(Random(16)));
        Pose(h, stand, kFree255);
        f.State = kIdle;
        f.IdleInterval = Random(1000) + 1000;
        f.IdleTick = ThrowNow();
      }
    } else if (f.Action == 2 || f.Action == 3) {
      if (f.State == kIdle) {
        const TZone& z = own ? OwnZone : FoeZone;
        h.DestX = z.Left + Random(300);
        h.DestY = 430 + Random(120);
        f.Dx = std::abs(h.ScreenX - h.DestX);
        f.Dy = std::abs(h.ScreenY - h.DestY);
        // For computer figures this state covers the whole walk; kOwnWalk is used only for the
        // player's.
        f.State = kWalkAsked;
        f.XTick = f.YTick = ThrowNow();
      } else if (f.State == kWalkAsked) {
        const bool arrived =
            StepTowards(h.ScreenX, h.ScreenY, h.DestX, h.DestY, f.Dx, f.Dy, 0.3, f.XTick, f.YTick);
        h.PosX = h.ScreenX, h.PosY = h.ScreenY;
        Pose(h, h.DestX >= h.ScreenX ? kWalkRight : kWalkLeft, kFree255);
        if (arrived) {
          f.State = kIdle;
          Pose(h, stand, kFree255);
          f.IdleInterval = Random(1000) + 1000;
          f.IdleTick = ThrowNow();
        }
      }
    }
  }
}

// Covers the figures RunSideAI doesn't steer: the player's and, in a team, the members'. One with
// no lives left also gets the standing set here, and DrawFighter puts the out set back.
void Pv_TThrowGame::RecoverOwnSide() {
  for (int32_t i = 1; i <= OwnCount; ++i) {
    TFighter& f = Own[size_t(i)];
    if (f.Figure && f.State == kHit && ThrowPassed(f.HitTick, 1000)) {
      Pose(*f.Figure, kOwnStand, kFree255);
      f.State = kIdle;
    }
  }
}

void Pv_TThrowGame::ThrowBall(uint8_t Thrower, uint8_t Side, uint8_t APower) {
  if (!Playing || InFlight > kBalls) return;
  // The slots are taken in turn; NextBall counts from 0 but the balls from 1, so 0 means Balls[1].
  TBall& b = Balls[size_t(NextBall) + 1];
  const TFighter& f = (Side == 1 ? Own : Foes)[Thrower];
  if (!f.Figure) return;
  b.X = f.Figure->ScreenX + (Side == 1 ? -30 : 30);
  b.Y = f.Figure->ScreenY - 50;
  b.Side = Side;
  b.Thrower = Thrower;
  // Aiming reads the ball's position, side and thrower, so these are set first.
  AimBall(b, APower);
  b.State = kFlying;
  b.XTick = b.YTick = ThrowNow();
  NextBall = uint8_t((NextBall + 1) % kBalls);
  ++InFlight;
  PlaySoundByName("Sound\\Wav1608.Wav");
}

// Sets the landing point. The player's throws go by power alone, companions aim at a random
// opponent in one of three throws, and opponents at a random own figure in two of three.
void Pv_TThrowGame::AimBall(TBall& B, uint8_t P) {
  // The reach is 230 px plus power times factor and jumps between the bands: power 5 gives 305,
  // power 6 gives 380 and power 15 gives 830.
  const int32_t factor = P <= 5 ? 15 : P <= 10 ? 25 : 40;
  const auto at = [&B](const TFighter& f) {
    B.TargetX = f.Figure ? f.Figure->ScreenX : B.X;
    B.TargetY = f.Figure ? f.Figure->ScreenY : B.Y;
  };
  if (B.Side == 1) {
    const bool companion = B.Thrower != Me;
    if (companion && Random(3) == 1 && FoeCount > 0) {
      at(Foes[size_t(Random(FoeCount)) + 1]);
    } else {
      B.TargetX = B.X - 250 - P * factor + 20;
      // The ball starts 50 px above the thrower's feet, so this is the thrower's own row.
      B.TargetY = B.Y + 50;
    }
  } else {
    const int32_t r = Random(3);
    if (r <= 1 && OwnCount > 0) {
      at(Own[size_t(Random(OwnCount)) + 1]);
    } else {
      B.TargetX = B.X + 250 + P * factor - 20;
      B.TargetY = B.Y + 50;
    }
  }
  B.Dx = std::abs(B.X - B.TargetX);
  B.Dy = std::abs(B.Y - B.TargetY);
  // The full length of the flight, against which MoveBalls measures what is left.
  B.Distance = Rnd(std::sqrt(double(B.Dx) * B.Dx + double(B.Dy) * B.Dy));
}

void Pv_TThrowGame::MoveBalls() {
  for (int32_t i = 1; i <= kBalls; ++i) {
    TBall& b = Balls[size_t(i)];
    if (b.State != kFlying) continue;
    StepTowards(b.X, b.Y, b.TargetX, b.TargetY, b.Dx, b.Dy, 0.5, b.XTick, b.YTick);
    const double tx = b.TargetX - b.X, ty = b.TargetY - b.Y;
    const int32_t d = Rnd(std::sqrt(tx * tx + ty * ty));
    // The arc is 0 at both ends and highest near the middle. Halfway s is 180, the next line makes
    // it 83 and the height 166; with a quarter of the way left, 90 becomes 66 and the height 132.
    int32_t s = Rnd((0.5 - std::abs(d / (b.Distance + 0.001) - 0.5)) * 360);
    s = Rnd(s - 0.003 * s * s);
    b.Height = Rnd(2.0 * s);
  }
}

void Pv_TThrowGame::LandBalls() {
  for (int32_t i = 1; i <= kBalls; ++i) {
    TBall& b = Balls[size_t(i)];
    if (b.State != kFlying) continue;
    // Own balls fly left and the opponents' right, so each side tests the target from its own
    // direction. Only X counts.
    if (!(b.Side == 1 ? b.TargetX >= b.X : b.X >= b.TargetX)) continue;
    PlaySoundByName("Sound\\SEB0051.Wav");
    b.Light->StartByIndex(SplashPic, 70, 1, 12, 12, 2, b.X + 10, b.Y + 100, 30, false, 0, 0, 0,
                          0.36);
    // Cleared only after the splash has taken its place from X and Y.
    b.X = b.Y = b.TargetX = b.TargetY = 0;
    b.State = kSplash;
    if (InFlight > 0) --InFlight;
  }
}

// Sorts by the row on the ground, so figures lower on the screen are drawn later and cover those
// behind. Missing figures count as row 0.
void Pv_TThrowGame::SortDrawOrder() {
  const auto key = [this](uint8_t e) -> int32_t {
    if (e >= 1 && e <= 4) return Own[e].Figure ? Own[e].Figure->ScreenY : 0;
    if (e >= 5 && e <= 8)
      return Foes[size_t(e - 4)].Figure ? Foes[size_t(e - 4)].Figure->ScreenY : 0;
    // The target row, not the ball's current height, so a ball keeps its depth during flight.
    return Balls[size_t(e - 8)].TargetY;
  };
  for (int32_t i = 1; i <= kOrder; ++i)
    for (int32_t j = i + 1; j <= kOrder; ++j)
      if (key(Order[size_t(j)]) < key(Order[size_t(i)]))
        std::swap(Order[size_t(i)], Order[size_t(j)]);
}

// Works in two phases: it first fixes the result and stops play, then waits 3 seconds before Quit
// reports it.
void Pv_TThrowGame::CheckEnd() {
  if (Playing) {
    bool foesOut = true;
    for (int32_t e = 1; e <= kSide; ++e)
      foesOut = foesOut && Foes[size_t(e)].Lives == 0;
    // Tested first, so the player being out loses even when the last opponent is out too. Other
    // own figures don't matter.
    if (Mine().Lives == 0) {
      Result = 0;
    } else if (foesOut) {
      Result = 1;
    } else {
      return;
    }
    EndTick = ThrowNow();
    Playing = 0;
    return;
  }
  if (EndTick > 0 && ThrowPassed(EndTick, 3000)) {
    EndTick = ThrowNow();
    Quit(Result);
  }
}

void Pv_TThrowGame::Draw() {
  if (!PicDB) return;
  // The view starts at the stage's point (432, 232). The layers below use the same shift, an 800
  // px wide cut from column 432 and 232 taken off their top, so these numbers must change
  // together.
  if (Layer[3] >= 0) PicDB->DrawJpg(Layer[3], -432, -232, 0);
  for (int32_t l : {2, 1}) {
    const int32_t pic = Layer[size_t(l)];
    if (pic >= 0)
      PicDB->DrawRectToBuffer(pic, 0, LayerTop[size_t(l)] - 232,
                              TRect{432, 0, 1232, PicDB->PicHeight(pic)}, nullptr);
  }
  for (int32_t i = 1; i <= kOrder; ++i) {
    const uint8_t e = Order[size_t(i)];
    if (e <= 4)
      DrawFighter(Own[e], true, e != 1);
    else if (e <= 8)
      DrawFighter(Foes[size_t(e - 4)], false, true);
    else
      DrawBall(Balls[size_t(e - 8)]);
  }
  DrawPowerBar();
}

void Pv_TThrowGame::DrawFighter(TFighter& F, bool OwnSide, bool) {
  if (!F.Figure) return;
  THuman& h = *F.Figure;
  if (F.Lives == 0) {
    h.FrameSet = OwnSide ? kOwnOut : kFoeOut;
    // Holds the out animation on frame 1 once it gets there.
    if (h.FrameIndex == 1) h.FrameLoop = 1;
  }
  figure::Draw(h, 1, 1, 255, 0);
  DrawHearts(F);
}

void Pv_TThrowGame::DrawHearts(const TFighter& F) {
  if (Heart < 0 || !F.Figure) return;
  const int32_t fx = F.Figure->ScreenX, fy = F.Figure->ScreenY;
  for (int32_t k = 0; k < std::min<int32_t>(F.Lives, 3); ++k)
    PicDB->Draw(Heart, fx - 15 + 15 * k, fy - 90, true, 0);
}

// The arc exists only here, as Height taken off Y. The light drawn after a hit or landing also
// ends the ball's state: Number 0 sets it to kFree.
void Pv_TThrowGame::DrawBall(TBall& B) {
  if (B.State == kFlying) {
    if (BallPic >= 0) PicDB->Draw(BallPic, B.X, B.Y - B.Height, true, 0);
  } else if (B.State == kHitFlash || B.State == kSplash) {
    B.Light->Draw(true);
    if (B.Light->Number == 0) B.State = kFree;
  }
}

void Pv_TThrowGame::DrawPowerBar() {
  const TFighter& me = Own[Me];
  if (BarPic < 0 || !me.Figure || me.State != kCharging) return;
  const int32_t fx = me.Figure->ScreenX, fy = me.Figure->ScreenY, p = Power;
  // The filled part grows upwards from a fixed bottom at fy - 20: power 5 draws the picture's rows
  // 20 to 30 from fy - 30. Power 15 uses all 30 rows, so it must not go higher.
  PicDB->DrawRectToBuffer(BarPic, fx + 20, fy - 2 * p - 20, TRect{6, 30 - 2 * p, 12, 30}, nullptr);
  PicDB->DrawRectToBuffer(BarPic, fx + 20, fy - 50, TRect{0, 0, 6, 30}, nullptr);
}

// After the result is reported only the shared panel is touched, no member of this object.
void Pv_TThrowGame::Quit(uint8_t AResult) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(AResult);
  if (GameExplain) GameExplain->Hide();
}

void RegisterSportGame_throw() {
  RegisterSportGame(1, [](const TSportArgs& a) -> std::unique_ptr<TBaseSport> {
    auto game = std::make_unique<Pv_TThrowGame>();
    // Extra2 is the stage; Init ignores Extra1.
    game->Init(a.Param, a.Extra1, a.Extra2);
    return game;
  });
}
