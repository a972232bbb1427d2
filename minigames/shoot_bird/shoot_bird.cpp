// The shoot bird game: the figure's walk and throws, the birds' flight by
// their paths, the bombs' climb and hits, the two ends and the result.
#include "minigames/shoot_bird/shoot_bird.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/shoot_bird/bird_paths.h"
#include "minigames/shoot_bird/shoot_bird_form.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Runs the bird shooting game, in which a figure follows the mouse and throws bombs straight up at
// a group of five birds. Receive stores the birds' paths, and only then does Draw step the
// countdown and switch State to playing. From there Update walks the figure, flies the birds,
// moves the bombs and decides the end by time, bombs and score. After the end each Update calls
// Quit, which waits and then reports once. One bomb flies at a time, so all share LastThrow.
constexpr uint8_t kBirdType = 28;
constexpr const char* kBirdOwner = "minigames shoot bird";

double BirdNow() {
  return double(GetTickCount());
}

bool BirdWindowShown() {
  return ShootBirdForm && ShootBirdForm->Visible;
}

void BirdDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

std::unique_ptr<TMLight> BirdLight(const char* Name, uint8_t Frames, uint8_t From, uint16_t Ms) {
  auto l = std::make_unique<TMLight>();
  l->Play(Name, Frames, From, Ms);
  return l;
}

// Point N (1..10) of a path.
int32_t BirdPoint(int32_t Path, int32_t N) {
  return bird_paths::Path(Path)[size_t(N - 1)];
}

}  // namespace

TSportShootBird* RunningShootBird() {
  return SportManage ? SportManage->Game<TSportShootBird>(kBirdType) : nullptr;
}

TSportShootBird::TSportShootBird()
    : Player(std::make_unique<THuman>(0)),
      BirdFigure(std::make_unique<THuman>(-1)),
      Explosion(BirdLight("s10082", 12, 0, 50)),
      Burst(BirdLight("S10130", 10, 1, 80)),
      ThrowFlash(BirdLight("s10151", 12, 0, 100)) {
  Backdrop = SportPictureOrFile("shootrobot");
  const int32_t w = Backdrop >= 0 ? PicDB->PicWidth(Backdrop) : 0;
  const int32_t h = Backdrop >= 0 ? PicDB->PicHeight(Backdrop) : 0;
  // Centres the picture on an 800 by 600 screen; with no picture both sizes are 0 and Board is an
  // empty rectangle at (400, 300).
  Board = TRect{(800 - w) / 2, (600 - h) / 2, (800 - w) / 2 + w, (600 - h) / 2 + h};
  Bomb = SportPicture("bomb1");
  BombWidth = Bomb >= 0 ? PicDB->PicWidth(Bomb) : 0;
  BombHeight = Bomb >= 0 ? PicDB->PicHeight(Bomb) : 0;
  ScoreLabel = SportPicture("MiniGame_Score_1");
  TimeLabel = SportPicture("MiniGame_Time_1");
  THuman& p = *Player;
  if (LocalPlayer) p.Assign(*LocalPlayer);
  p.ScreenX = p.DestX = 50;
  p.ScreenY = p.DestY = 510;
  p.PosX = p.PosY = 300;
  p.FrameSet = 8;
  THuman& b = *BirdFigure;
  b.SetupFromNpcRecord(17043);
  b.BodyType = 0;
  b.FrameSet = 5;
  b.ScreenX = 400;
  b.ScreenY = kBirdLine;
  b.PosX = b.PosY = 300;
  TargetX = p.ScreenX;
  if (ShootBirdForm) ShootBirdForm->LayOut();
  Sleep(50);
  StopMusic();
}

TSportShootBird::~TSportShootBird() {
  if (GameExplain) GameExplain->Hide();
  if (ShootBirdForm) ShootBirdForm->Hide();
}

void TSportShootBird::PageStart() {
  Started = 1;
  if (ShootBirdForm) ShootBirdForm->Show();
}

void TSportShootBird::Receive(std::string_view Body) {
  net::Reader in(Body);
  if (in.u8() != 2) return;
  for (int32_t n = 1; n <= kBirds; ++n) {
    const uint8_t path = in.u8();
    // A byte can hold 255 but the table ends at 150, and Path would quietly answer row 1 for the
    // rest. The throw leaves BirdsReceived as it was, so without an earlier good message the
    // countdown keeps waiting.
    if (path == 0 || path > bird_paths::kPaths)
      throw net::RangeError("57/13 bird path " + std::to_string(path));
    TBird& b = Birds[size_t(n)];
    b.Path = path;
    b.X = BirdPoint(path, 10);
    b.TargetX = BirdPoint(path, 1);
  }
  BirdsReceived = true;
}

void TSportShootBird::MouseMove(uint8_t, int32_t X, int32_t) {
  if (State == kCountdown || EndAt != 0) return;
  Direction = X < Player->ScreenX ? 1 : X == Player->ScreenX ? 3 : 2;
  TargetX = X;
}

void TSportShootBird::MouseDown(uint8_t, uint8_t, int32_t, int32_t) {
  if (State == kCountdown || EndAt != 0 || InFlight || Thrown >= kBombs) return;
  InFlight = true;
  // Bombs fill slots 1 to kBombs in order and no slot is used twice. X is fixed here, so the bomb
  // climbs straight up wherever the figure goes next.
  TBomb& b = Bombs[size_t(++Thrown)];
  b.X = Player->ScreenX;
  b.Y = Player->ScreenY - BombHeight;
  LastThrow = BirdNow();
}

bool TSportShootBird::HitTest(const TBomb& B) {
  const int32_t base = GroupBase();
  for (int32_t i = base; i < base + 5; ++i) {
    TBird& bird = Birds[size_t(i)];
    // The reach is half the bomb's width plus 20: a bomb 40 wide hits a bird up to 40 pixels off.
    // The first living bird in slot order takes the hit, so one call kills at most one.
    if (!bird.Alive || std::abs(bird.X - B.X) > BombWidth / 2 + 20) continue;
    bird.Alive = false;
    LastBirdHit = i;
    Score += 100;
    return true;
  }
  return false;
}

void TSportShootBird::FlyBirds(double Seconds) {
  // A flight over ten points takes nine seconds: k is the step and f the part of it done. At 12.5
  // seconds k is 3 and f is 0.5, halfway from point 4 to 5 going forward or from 7 to 6 going
  // back.
  const int32_t s = int32_t(Seconds), k = s % 9;
  const double f = Seconds - s;
  // k stays 0 for a whole second of updates; FlipGuard lets only the first of them turn the
  // direction, and the later steps clear it for the next turn.
  if (k == 0) {
    if (!FlipGuard) Forward = !Forward;
    FlipGuard = true;
  } else {
    FlipGuard = false;
  }
  const int32_t from = Forward ? k + 1 : 10 - k, to = Forward ? k + 2 : 9 - k;
  const int32_t base = GroupBase();
  bool anyAlive = false;
  for (int32_t i = base; i < base + 5; ++i)
    anyAlive |= Birds[size_t(i)].Alive;
  for (int32_t i = base; i < base + 5; ++i) {
    TBird& b = Birds[size_t(i)];
    // anyAlive is settled before this loop, because reviving the first bird would otherwise keep
    // the other four from coming back. New birds join at the current step of their path.
    if (!anyAlive) {
      b.Alive = true;
      b.Path = 1 + Random(bird_paths::kPaths);
    }
    if (!b.Alive || b.Path < 1) continue;
    const int32_t p0 = BirdPoint(b.Path, from), p1 = BirdPoint(b.Path, to);
    b.X = int32_t(std::nearbyint(p0 + f * (p1 - p0)));
    b.TargetX = p1;
  }
}

void TSportShootBird::Update() {
  if (!BirdWindowShown()) return;
  THuman& p = *Player;
  if (State != kCountdown) {
    if (InFlight) {
      p.FrameSet = 54;
      if (TicksSince(LastThrow) >= 1000) {
        InFlight = false;
        ThrowFlash->Rewind();
      }
    } else if (std::abs(p.ScreenX - TargetX) <= 4) {
      // Steps are 5 pixels and the snap reaches 4, so the figure does not swing about its target:
      // from 7 away it steps to 2 and then lands.
      p.ScreenX = TargetX;
      Direction = 3;
      p.FrameSet = 8;
    } else if (Direction == 1) {
      p.FrameSet = 2;
      p.ScreenX -= 5;
    } else {
      p.FrameSet = 6;
      p.ScreenX += 5;
    }
  }
  if (State == kLost || State == kWon) {
    Quit(0);
    return;
  }
  if (State == kCountdown) return;
  if (TimeLeft < 1) State = Score >= 1000 ? kWon : kLost;
  if (State != kPlaying) return;
  const double t = (BirdNow() - PlayStart) / 1000.0;
  // Rounding makes this 0 from 59.5 seconds on, and the check above acts on it at the next update.
  TimeLeft = int32_t(std::nearbyint(60.0 - t));
  FlyBirds(t);
  // With no bombs left nothing more can score, so the game ends once the last one has left the
  // top.
  if (Thrown == kBombs && Bombs[kBombs].Y <= -BombHeight) {
    State = Score >= 1000 ? kWon : kLost;
    return;
  }
  for (int32_t i = 1; i <= kBombs; ++i) {
    TBomb& b = Bombs[size_t(i)];
    if (b.X == 0 || b.Y <= -BombHeight) continue;
    if (b.Y >= 111 && b.Y <= 149 && HitTest(b)) {
      if (!Exploding) {
        Exploding = true;
        ExplosionAt = BirdNow();
      }
      Bursting = true;
      continue;
    }
    // Y is worked out from the throw time, so the speed does not depend on the update rate. With
    // ScreenY 510 the bomb is at 255 - BombHeight after 500 ms and at -BombHeight, out of sight,
    // after 1000, just when InFlight allows another throw.
    b.Y = int32_t(
        std::nearbyint((p.ScreenY - BombHeight) - p.ScreenY * (BirdNow() - LastThrow) / 1000.0));
  }
  if (Exploding && TicksSince(ExplosionAt) >= 1000) {
    Exploding = false;
    Explosion->Rewind();
    if (Bursting) {
      Burst->Rewind();
      Bursting = false;
      LastBirdHit = 0;
    }
    // A bomb that has hit keeps its slot's height until the explosion ends; here it is put at the
    // value that Update and Draw skip.
    for (int32_t i = 1; i <= kBombs; ++i)
      if (Bombs[size_t(i)].X != 0 && Bombs[size_t(i)].Y < kBirdLine)
        Bombs[size_t(i)].Y = -BombHeight;
  }
}

void TSportShootBird::Draw() {
  if (!BirdWindowShown()) return;
  BirdDraw(Backdrop, Board.Left, Board.Top);
  DrawNumberByName(445, Board.Top + 25, State == kCountdown ? 60 : TimeLeft, "Num_White5_1", 11,
                   true, true);
  // The order of the tests matters: Step is not called until the paths are in. PlayStart is taken
  // at the switch, so the game clock leaves out the countdown.
  if (State == kCountdown && BirdsReceived && Countdown.Step()) {
    State = kPlaying;
    PlayStart = BirdNow();
  }
  if (State == kWon) DrawLetterText(400, 200, "You  Win", 0, 1.0f, 80, 0, true, true);
  if (State == kLost) DrawLetterText(400, 200, "You Lose", 0, 1.0f, 80, 0, true, true);
  if (State != kCountdown) {
    figure::Draw(*Player, 0, 1, 255, 0);
    const int32_t base = GroupBase();
    for (int32_t i = base; i < base + 5; ++i) {
      const TBird& bird = Birds[size_t(i)];
      if (!bird.Alive) continue;
      BirdFigure->ScreenX = bird.X;
      BirdFigure->ScreenY = kBirdLine;
      BirdFigure->FrameSet = bird.X < bird.TargetX ? 6 : 2;
      figure::Draw(*BirdFigure, 0, 1, 255, 0);
    }
    for (int32_t i = 1; i <= kBombs; ++i) {
      const TBomb& b = Bombs[size_t(i)];
      if (b.X == 0 || b.Y <= -BombHeight) continue;
      if (b.Y >= kBirdLine || !Exploding) {
        BirdDraw(Bomb, b.X - BombWidth / 2, b.Y);
        continue;
      }
      Explosion->Draw(b.X, b.Y);
      // FlyBirds leaves a dead bird's X alone until the whole group is down, so the burst stays
      // where the bird was hit.
      if (Bursting && LastBirdHit > 0) Burst->Draw(Birds[size_t(LastBirdHit)].X, kBirdLine);
    }
    if (InFlight) ThrowFlash->Draw(Player->ScreenX, Player->ScreenY);
  }
  BirdDraw(ScoreLabel, 0, 25);
  DrawNumberByName(100, 25, Score, "Num_White5_1", 11, true, true);
  BirdDraw(TimeLabel, 365, 25);
}

void TSportShootBird::ExitLeave() {
  if (ShootBirdForm) ShootBirdForm->ExitClick();
}

void TSportShootBird::Quit(uint8_t) {
  if (State == kCountdown) {
    ExitLeave();
    return;
  }
  // The first call after the end stamps EndAt, which also locks the mouse; the result goes out on
  // a call at least 3000 ms later, leaving the verdict time to be seen.
  if (EndAt == 0) {
    EndAt = BirdNow();
    StopMusic();
    PlaySoundByName(State == kWon ? "sound\\wav0153.wav" : "sound\\wav1606.wav");
  }
  if (TicksSince(EndAt) < 3000 || Reported) return;
  Reported = true;
  StopEffects(0);
  if (SportManage) SportManage->ReportResult(State == kWon ? 1 : 0);
  if (GameStartForm) GameStartForm->Hide();
  if (ShootBirdForm) ShootBirdForm->Hide();
}

void RegisterSportGame_shootBird() {
  RegisterSportGame(
      kBirdType, [](const TSportArgs&) { return std::make_unique<TSportShootBird>(); },
      [] {
        if (ShootBirdForm) ShootBirdForm->Hide();
      });
}

void RegisterShootBirdMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      57, 13,
      [](std::string_view p) {
        if (TSportShootBird* g = RunningShootBird()) g->Receive(p);
      },
      kBirdOwner);
  // Only the opening (2, sent by the rules page) is sent in play; the other
  // sub-commands carry the running game's figure and throws.
  Builders.on(
      57, 13,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        const TSportShootBird* g = RunningShootBird();
        switch (arg) {
          case 1:
          case 5:
            out.add(net::Body(57, 13).u8(uint8_t(arg)).take());
            return;
          case 2:
            out.add(net::Body(57, 13).u8(2).f64(double(GetTickCount())).take());
            return;
          case 3:
            if (!g) return;
            out.add(net::Body(57, 13)
                        .u8(3)
                        .u8(uint8_t(g->Direction))
                        .u32(uint32_t(g->Player->ScreenX))
                        .take());
            return;
          case 4:
            // Thrown is the slot of the latest bomb; before the first throw it is 0 and no message
            // is added.
            if (!g || g->Thrown < 1 || g->Thrown > TSportShootBird::kBombs) return;
            out.add(net::Body(57, 13)
                        .u8(4)
                        .u8(uint8_t(g->Thrown))
                        .u32(uint32_t(g->Bombs[size_t(g->Thrown)].X))
                        .f64(g->LastThrow)
                        .take());
            return;
          default:
            return;
        }
      },
      kBirdOwner);
}
