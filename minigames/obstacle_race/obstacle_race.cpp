// The ski run: the countdown, the steering by the mouse, obstacles coming
// down the road, crashes and the recovery, the distance, and the result
// repeated until the server ends the game.
#include "minigames/obstacle_race/obstacle_race.h"

#include <algorithm>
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
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace obstacle_race {

namespace {

// Drives the run as a state machine: Update advances the clocks and the game, while Draw paints it
// and, once the run is lost or won, reports the result. Update reads the tick count once into
// FrameNowMs, and the Wait calls, also the one in Draw, compare their clocks with it. Crash sets
// Speed to 0; Recover then plays the fall by the time since CrashTime and gets the skier moving
// again. Road, banners and obstacles share the step Speed / 2, so they move as one. The obstacle
// slots are created once and refilled by Spawn; State 0 marks a free one.
double TickNow() {
  return double(GetTickCount());
}

bool PtIn(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

void SoundAfterPause(const char* Name) {
  Sleep(50);
  PlaySoundByName(Name);
}

// A uniform integer from 0 to N inclusive; a range below 0 gives 0.
int32_t Upto(int32_t N) {
  return N <= 0 ? 0 : Random(N + 1);
}

}  // namespace

// Race reads the mask in two ways: against an obstacle any set bit is a hit, against the road
// anything but 15 means a corner has left it.
uint8_t CornersIn(const TRect& A, const TRect& B, int32_t D) {
  const int32_t l = B.Left + D, t = B.Top + D, r = B.Right - D, b = B.Bottom - D;
  uint8_t mask = 0;
  if (PtIn(A, l, t)) mask |= 1;
  if (PtIn(A, l, b)) mask |= 2;
  if (PtIn(A, r, t)) mask |= 4;
  if (PtIn(A, r, b)) mask |= 8;
  return mask;
}

// With kNone nothing is loaded: State stays 0 and Effect null, which makes an empty slot for Spawn
// to fill through Setup.
TObstacleRace_Object::TObstacleRace_Object(uint8_t AKind, int32_t X, int32_t Y) {
  Kind = AKind;
  Visible = 1;
  Frame = 0;
  State = 0;
  FrameClock = TickNow();
  if (AKind != kNone) Setup(AKind, X, Y);
}

// Defined here because the header only forward-declares TMLight, and a unique_ptr needs the
// complete type to delete it.
TObstacleRace_Object::~TObstacleRace_Object() = default;

// Also refills a used slot: pictures, size and effect are loaded anew and State 1 makes it active.
// Visible and Drift are not touched, so Spawn sets them itself.
void TObstacleRace_Object::Setup(uint8_t AKind, int32_t X, int32_t Y) {
  Kind = AKind;
  static const char* const kSingle[] = {"Snowman2", "SkiStone", "SkiTree1", "SkiTree2"};
  // The skier and the moving snowman have numbered pictures; the other obstacles repeat one
  // picture in all eight places. Kind 5 takes kSingle[5 - 3], "SkiTree1".
  for (int32_t n = 1; n <= 8; ++n) {
    std::string name;
    if (Kind == kSkier)
      name = "Skiing" + std::to_string(n);
    else if (Kind == kMovingSnowman)
      name = "Snowman1_" + std::to_string(n);
    else if (Kind >= kSnowman && Kind <= kSecondTree)
      name = kSingle[Kind - kSnowman];
    Frames[size_t(n)] = name.empty() ? -1 : SportPicture(name);
  }
  Width = PicDB && Frames[1] >= 0 ? PicDB->PicWidth(Frames[1]) : 0;
  Height = PicDB ? PicDB->PicHeight(Frames[1]) : 0;
  Effect = std::make_unique<TMLight>();
  if (Kind == kStone)
    Effect->Play("S10338", 7, 0, 50);
  else if (Kind != kSkier)
    Effect->Play("S10136", 13, 0, 150);
  EffectPlaying = 0;
  SetBounds(X, Y);
  Frame = 1;
  State = 1;
}

// Bounds, Hit and the centre all derive from X and Y here, so a move must go through this method
// to keep them in step.
void TObstacleRace_Object::SetBounds(int32_t X, int32_t Y) {
  const int32_t w = Width, h = Height;
  Bounds = TRect{X, Y, X + w, Y + h};
  auto hit = [&](int32_t dx, int32_t dy, int32_t hw, int32_t hh) {
    Hit = TRect{X + dx, Y + dy, X + dx + hw, Y + dy + hh};
  };
  // Hit is smaller than the picture, by margins chosen per kind. A skier 60 x 100 at (338, 488)
  // gets Hit 353..383 by 498..588: 15 off each side, 10 off the top.
  switch (Kind) {
    case kSkier:
      hit(15, 10, w - 30, h - 10);
      break;
    case kMovingSnowman:
    case kSnowman:
      hit(18, 35, w - 42, h - 35);
      break;
    case kStone:
      hit(0, 20, w - 9, h - 20);
      break;
    case kTree:
      hit(10, 50, w - 25, h - 50);
      break;
    case kSecondTree:
      hit(8, 40, w - 16, h - 40);
      break;
    default:
      Hit = Bounds;
  }
  CentreX = X + w / 2;
  CentreY = Y + h / 2;
}

void TObstacleRace_Object::Animate() {
  if (!Active()) return;
  // In a crash the picture number is the state itself, so Recover's steps 5 to 8 pick the poses
  // and no frame clock is used.
  if (Kind == kSkier && State >= 5 && State <= 8) {
    Frame = State;
    return;
  }
  const double every = Kind == kSkier ? 80 : Kind == kMovingSnowman ? 30 : 0;
  if (every == 0) {
    Frame = 1;
    return;
  }
  if (TickNow() - FrameClock < every) return;
  FrameClock = TickNow();
  Frame = Frame >= 4 || Frame < 1 ? 1 : uint8_t(Frame + 1);
}

TSport_ObstacleRace::TSport_ObstacleRace() {
  ScreenHeight = ::ScreenHeight > 0 ? ::ScreenHeight : 600;
  Background = SportJpg("ObstacleRaceBG", false);
  Road = SportPicture("ObstacleRaceRoad");
  LifePic = SportPicture("RacingLife");
  TimeDigits = SportPicture("Num_YellowRed10_4");
  StartBanner = SportPicture("RacingCar_START");
  EndBanner = SportPicture("Ski_END");
  RoadHeight = PicDB && Road >= 0 ? PicDB->PicHeight(Road) : 0;
  State = kWaiting;
  CountClock = TickNow();
  CrashTime = 0;
  SpawnClock = 0;
  Countdown = 3;
  Lives = 3;
  TimeLeft = 40;
  Speed = 10;
  SkierX = 338;
  SkierY = 488;
  Scroll = 0;
  Marker = 550;
  StartBannerY = 500;
  // At a screen height of 600 this is 550 - 100 / 10 = 540: the start banner is drawn until Marker
  // has dropped to that value.
  StartThreshold = 550 - (ScreenHeight - 500) / 10;
  // Starts exactly one picture height above the screen, so the banner slides in from the top edge.
  EndBannerY = PicDB && EndBanner >= 0 ? -PicDB->PicHeight(EndBanner) : 0;
  Skier = std::make_unique<TObstacleRace_Object>(TObstacleRace_Object::kSkier, SkierX, SkierY);
  for (int32_t i = 1; i <= kObstacles; ++i)
    Obstacles[size_t(i)] =
        std::make_unique<TObstacleRace_Object>(TObstacleRace_Object::kNone, 0, 0);
  Sleep(50);
  StopMusic();
  if (GameExplain) {
    GameExplain->GameType = 43;
    GameExplain->SetExitButton();
  }
}

TSport_ObstacleRace::~TSport_ObstacleRace() {
  if (GameExplain) GameExplain->Hide();
}

void TSport_ObstacleRace::PageStart() {
  State = kCountdown;
  if (GameExplain) GameExplain->Show();
}

void TSport_ObstacleRace::Finish(uint8_t Result) {
  Sleep(50);
  StopMusic();
  if (GameStartForm) GameStartForm->Hide();
  if (GameExplain) GameExplain->Hide();
  if (SportManage) SportManage->ReportResult(Result);
}

// Leaving early counts as a loss whatever the argument says.
void TSport_ObstacleRace::Quit(uint8_t) {
  Finish(0);
}

// On success the clock restarts from now, not from the moment it was due. A late frame therefore
// gets one step, and the missed ones are not made up.
bool TSport_ObstacleRace::Wait(double& Clock, double Ms) {
  if (FrameNowMs - Clock < Ms) return false;
  Clock = FrameNowMs;
  return true;
}

void TSport_ObstacleRace::Update() {
  FrameNowMs = TickNow();
  Skier->Animate();
  for (int32_t i = 1; i <= kObstacles; ++i)
    Obstacles[size_t(i)]->Animate();
  if (State == kCountdown) CountdownStep();
  // Runs after a loss too, so the last fall still plays to its lying pose while Race stands still.
  if (State == kRacing || State == kLost) Recover();
  if (State == kRacing) Race();
  // The winner leaves over the top, 30 pixels a frame, until he is two heights above the screen.
  if (State == kWon && SkierY > -2 * Skier->Height) SkierY -= 30;
  Skier->SetBounds(SkierX, SkierY);
}

void TSport_ObstacleRace::CountdownStep() {
  // Each number stays for one second: 3, 2, 1, then 0 for "Go". Below 0 there is no wait, so the
  // race starts on the next frame.
  if (Countdown >= 0 && !Wait(CountClock, 1000)) return;
  if (Countdown < 0) {
    State = kRacing;
    // These clocks start together here; left at their old values they would all fire on the first
    // racing frame.
    StepClock = RecoveryClock = SpawnClock = FrameNowMs;
    Sleep(50);
    PlayMusic("sound\\BGM0019.wav", false);
  }
  --Countdown;
  if (Countdown > 0)
    SoundAfterPause("sound\\wav0145.wav");
  else if (Countdown == 0)
    PlaySoundByName("sound\\wav1610.wav");
}

// The time since the crash picks the step: state 6 after 200 ms, 7 after 400, 8 after 550, upright
// again after 1800, and moving after 2000.
void TSport_ObstacleRace::Recover() {
  if (!Wait(RecoveryClock, 10)) return;
  const double d = FrameNowMs - CrashTime;
  TObstacleRace_Object& s = *Skier;
  if (d > 2000) {
    if (Speed == 0) {
      Speed = 2;
      SpeedUpClock = FrameNowMs;
    }
  } else if (d > 1800) {
    // After a loss the skier stays down.
    if (State == kLost) return;
    if (s.State == 8) s.State = 1;
    // A crash at the road's edge leaves him more than 10 pixels outside, so he goes back to the
    // starting place. Otherwise he would crash again as soon as he is fast enough.
    if (s.Bounds.Left < kRoad.Left - 10 || s.Bounds.Right > kRoad.Right + 10) {
      SkierX = 338;
      SkierY = 488;
      s.SetBounds(SkierX, SkierY);
    }
  } else if (d > 550) {
    s.State = 8;
  } else if (d > 400) {
    if (s.State == 6) s.State = 7;
  } else if (d > 200) {
    if (s.State == 5) s.State = 6;
  }
  // Adds 2 every 100 ms up to 50. From the restart at 2 that takes 24 steps, about 2.4 seconds.
  if (Speed >= 1 && Speed <= 49 && Wait(SpeedUpClock, 100)) Speed += 2;
}

void TSport_ObstacleRace::Race() {
  // TimeLeft is unsigned, so the test for above 0 keeps it from wrapping to 255.
  if (Wait(CountClock, 1000) && TimeLeft > 0) --TimeLeft;
  TObstacleRace_Object& s = *Skier;
  if (Speed != 0) {
    // Brings the skier's centre towards the pointer, 6 pixels a frame or 10 when it is over 80
    // away from his left edge, and never past it. At x 338 with a width of 60 and the pointer at
    // 500, the new x is min(348, 470) = 348.
    const int32_t m = MouseInfo ? MouseInfo->x : SkierX;
    const int32_t c = s.Width / 2;
    const int32_t x = SkierX;
    if (x + c < m) {
      SkierX = std::min(x + 6 + (m > x + 80 ? 4 : 0), m - c);
    } else if (m < x + c) {
      SkierX = std::max(x - 6 - (m < x - 80 ? 4 : 0), m - c);
    }
    s.SetBounds(SkierX, SkierY);
  }
  // Only an upright skier at speed 10 or more can crash. After a restart at 2 this leaves him
  // about 0.4 seconds to get clear.
  if (s.State >= 1 && s.State <= 4 && Speed > 9) {
    bool crashed = false;
    const TRect hit{s.Hit.Left, s.Hit.Top, s.Hit.Right, s.Hit.Bottom};
    for (int32_t i = 1; i <= kObstacles && !crashed; ++i) {
      TObstacleRace_Object& o = *Obstacles[size_t(i)];
      if (o.Kind < TObstacleRace_Object::kMovingSnowman || !o.Visible || !o.Active() || !o.Effect)
        continue;
      if (CornersIn(o.Hit, hit, 2) == 0) continue;
      // The obstacle's slot is free from here on; its effect still plays because Draw goes by
      // EffectPlaying and not by State.
      o.Visible = 0;
      o.State = 0;
      o.EffectPlaying = 1;
      crashed = true;
    }
    if (!crashed) crashed = CornersIn(kRoad, s.Bounds, 15) != 15;
    if (crashed) Crash();
  }
  if (Wait(StepClock, 10)) {
    // Wait comes first in the test, so the spawn clock also restarts while the skier is down.
    if (Wait(SpawnClock, 1400) && s.State >= 1 && s.State <= 4) Spawn();
    MoveObstacles();
    const int32_t h = Speed / 2;
    if (StartBannerY < ScreenHeight + 60) StartBannerY += h;
    // From Marker 72 on the end banner comes down with the road; the run is won below 56, by which
    // time Scroll has grown by about 500 pixels.
    if (Marker <= kEndThreshold) EndBannerY += h;
    Scroll += h;
    if (Marker < 56) {
      State = kWon;
      Speed = 0;
      StopMusic();
      SoundAfterPause("sound\\wav0150.wav");
    } else {
      // One marker pixel stands for 30 pixels of road, so the win needs Scroll to reach 30 * 495 =
      // 14850.
      Marker = 550 - Scroll / 30;
    }
  }
  // The state is tested again because the step above may just have won; a win is not turned into a
  // loss in the same frame.
  if (State == kRacing && (Lives == 0 || TimeLeft == 0)) {
    State = kLost;
    StopMusic();
    SoundAfterPause("sound\\wav1607.wav");
  }
  // Renewed on each racing frame, so it stops at the end of the race and Draw measures its three
  // seconds from there.
  EndClock = FrameNowMs;
}

void TSport_ObstacleRace::Crash() {
  SoundAfterPause("Sound\\SEB0036.wav");
  Skier->State = 5;
  if (Lives > 0) --Lives;
  Speed = 0;
  CrashTime = FrameNowMs;
}

// Takes the first free slot and does nothing when all six are in use. Even then an obstacle comes
// in only 60 of 100 attempts, each of the five kinds being equally likely.
void TSport_ObstacleRace::Spawn() {
  TObstacleRace_Object* slot = nullptr;
  int32_t slotIndex = 0;
  for (int32_t i = 1; i <= kObstacles && !slot; ++i)
    if (!Obstacles[size_t(i)]->Active()) {
      slot = Obstacles[size_t(i)].get();
      slotIndex = i;
    }
  if (!slot) return;
  if (1 + Random(100) > 60) return;
  const int32_t r = 1 + Random(100);
  const uint8_t kind = r <= 20 ? 2 : r <= 40 ? 3 : r <= 60 ? 4 : r <= 80 ? 5 : 6;
  // A throwaway object supplies the size of the kind and tries out places, so the real slot stays
  // inactive until one is found.
  TObstacleRace_Object trial(kind, 0, 0);
  const int32_t w = trial.Width, h = trial.Height;
  for (int32_t draws = 0;; ++draws) {
    // No free place after this many draws: the spawn is skipped.
    if (draws == kPlacementDraws) return;
    // Keeps the obstacle within the road: at a width of 60, x runs from 170 to 519 and the right
    // edge reaches 579 at most.
    const int32_t x = kRoad.Left + Upto(kRoad.Width() - w - 11);
    trial.SetBounds(x, -h);
    bool overlaps = false;
    for (int32_t i = 1; i <= kObstacles && !overlaps; ++i) {
      const TObstacleRace_Object& o = *Obstacles[size_t(i)];
      overlaps = i != slotIndex && o.Active() && CornersIn(o.Bounds, trial.Bounds, 0) != 0;
    }
    if (!overlaps) break;
  }
  slot->Setup(kind, trial.Bounds.Left, -h);
  slot->Visible = 1;
  slot->Drift = 0;
  SpawnClock = FrameNowMs;
}

void TSport_ObstacleRace::MoveObstacles() {
  const TObstacleRace_Object& s = *Skier;
  for (int32_t i = 1; i <= kObstacles; ++i) {
    TObstacleRace_Object& o = *Obstacles[size_t(i)];
    if (!o.Active()) continue;
    if (o.Kind == TObstacleRace_Object::kStone && Speed == 0) continue;
    int32_t x = o.Bounds.Left;
    const int32_t y = o.Bounds.Top + Speed / 2;
    // The moving snowman walks towards the skier's centre in steps of 4 pixels and Drift counts
    // them. Once it reaches 30 he only comes straight down.
    if (o.Kind == TObstacleRace_Object::kMovingSnowman && o.Drift < 30) {
      if (s.CentreX < x + o.Width / 2) {
        x -= 4;
        if (x + o.Width / 2 < s.CentreX) x = s.Bounds.Left;
        ++o.Drift;
      }
      if (x + o.Width / 2 < s.CentreX) {
        x += 4;
        ++o.Drift;
      }
    }
    o.SetBounds(x, y);
    // Frees the slot once the obstacle is more than its own height past the screen. A new one
    // starts with its bottom at 0 and so passes this test.
    if (o.Bounds.Top > ScreenHeight + o.Height || o.Bounds.Bottom < -o.Height) o.State = 0;
  }
}

void TSport_ObstacleRace::Draw() {
  if (!PicDB) return;
  DrawRoad();
  DrawHud();
  DrawProgress();
  if (State == kCountdown) {
    if (Countdown == 0)
      DrawLetterText(400, 300, "Go", 0, 1.0f, 80, 0, true, true);
    else if (Countdown >= 1 && Countdown <= 3)
      DrawNumberByName(400, 300, Countdown, "Num_YellowRed10_2", 5, true, true);
  }
  auto draw = [](TObstacleRace_Object& o) {
    if (!o.Active() || !o.Visible || o.Frame < 1 || o.Frame > 8) return;
    const int32_t pic = o.Frames[o.Frame];
    if (pic >= 0) PicDB->Draw(pic, o.Bounds.Left, o.Bounds.Top, true, 0);
  };
  draw(*Skier);
  for (int32_t i = 1; i <= kObstacles; ++i) {
    TObstacleRace_Object& o = *Obstacles[size_t(i)];
    // An obstacle without a picture is dropped, since it would otherwise hit the skier unseen.
    if (o.Active() && o.Frames[1] < 0) o.State = 0;
    draw(o);
  }
  // A second pass puts the effects over all figures and reaches the obstacles that a hit has made
  // inactive.
  for (int32_t i = 1; i <= kObstacles; ++i) {
    TObstacleRace_Object& o = *Obstacles[size_t(i)];
    if (!o.EffectPlaying || !o.Effect) continue;
    o.Effect->Draw(o.CentreX, o.CentreY);
    if (o.Effect->IsFinished()) {
      o.EffectPlaying = 0;
      o.Effect->CurrentFrame = 0;
    }
  }
  if (State == kLost)
    DrawLetterText(400, 300, Lives > 0 ? "You Lose" : "Game Over", 0, 1.0f, 80, 0, true, true);
  else if (State == kWon)
    DrawLetterText(400, 300, "You Win", 0, 1.0f, 80, 0, true, true);
  // Wait restarts EndClock, so the result goes out again every three seconds for as long as the
  // game is drawn.
  if ((State == kLost || State == kWon) && Wait(EndClock, 3000)) Finish(State == kWon ? 1 : 0);
}

void TSport_ObstacleRace::DrawRoad() {
  if (Background >= 0) PicDB->DrawJpg(Background, 0, 0, 0);
  if (Road < 0 || RoadHeight <= 0) return;
  // The offset moves the tiles down with the run; the extra tile above fills the gap it opens.
  // With tiles of 200 and Scroll 450 they lie at 50, 250 and 450, and the extra one at -150.
  const int32_t o = Scroll % RoadHeight;
  for (int32_t i = 1; i <= ScreenHeight / RoadHeight; ++i)
    PicDB->Draw(Road, 75, (i - 1) * RoadHeight + o, true, 0);
  if (o > 0) PicDB->Draw(Road, 75, o - RoadHeight, true, 0);
}

void TSport_ObstacleRace::DrawHud() {
  if (LifePic >= 0)
    for (int32_t i = 1; i <= Lives; ++i)
      PicDB->Draw(LifePic, 670 + 31 * i, 70, true, 0);
  if (TimeDigits >= 0)
    DrawStripNumber(TimeDigits, 725, 162 + PicDB->PicHeight(TimeDigits) / 10, TimeLeft, false);
  if (StartBanner >= 0 && Marker > StartThreshold)
    PicDB->Draw(StartBanner, 184, StartBannerY, true, 0);
  if (EndBanner >= 0 && Marker < kEndThreshold) PicDB->Draw(EndBanner, 171, EndBannerY, true, 0);
}

// The own figure beside the road shows how far the run has come; only the
// figure kinds 3 and 4 have a pose for it.
void TSport_ObstacleRace::DrawProgress() {
  if (!LocalPlayer || (LocalPlayer->BodyType != 3 && LocalPlayer->BodyType != 4)) return;
  if (!Progress) Progress = std::make_unique<THuman>(-1);
  THuman& h = *Progress;
  // Copied anew on each draw, so a change in the player's looks shows at once; the fields set
  // below then override the place and the pose.
  h.Assign(*LocalPlayer);
  h.ScreenX = h.PosX = 40;
  h.ScreenY = h.PosY = Marker;
  h.FrameSet = 4;
  h.FrameIndex = 0;
  const bool kind3 = h.BodyType == 3;
  RoleDrawer().DrawRole(kind3 ? "004" : "005", (kind3 ? 4601 : 5601) + h.LookVariant, 4,
                        h.FrameCount, h.FrameIndex, h, 0, 0, 1, 255, 0, 0, 0);
}

}  // namespace obstacle_race

void RegisterSportGame_obstacleRace() {
  RegisterSportGame(43, [](const TSportArgs&) -> std::unique_ptr<TBaseSport> {
    return std::make_unique<obstacle_race::TSport_ObstacleRace>();
  });
}
