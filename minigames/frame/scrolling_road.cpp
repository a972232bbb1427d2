// The racing and boating games' shared road: the timing and overlap tests,
// the items' common state, the exit window and the game's countdown, clock,
// spawn placement, chasing obstacles, heads-up display and ends.
#include "minigames/frame/scrolling_road.h"

#include <algorithm>
#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/light.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

bool RoadPointIn(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

double RoadNow() {
  return double(GetTickCount());
}

void RoadDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

}  // namespace

bool MsElapsed(uint32_t Ms, double Stamp) {
  return TicksSince(Stamp) >= Ms;
}

bool MsWithin(uint32_t Ms, double Stamp) {
  return double(GetTickCount()) > Stamp && TicksSince(Stamp) < Ms;
}

uint8_t CornersInRect(const TRect& A, const TRect& B, int32_t Margin) {
  const TRect in{A.Left + Margin, A.Top + Margin, A.Right - Margin, A.Bottom - Margin};
  const int32_t l = B.Left + Margin, t = B.Top + Margin;
  const int32_t r = B.Right - Margin, b = B.Bottom - Margin;
  uint8_t mask = 0;
  if (RoadPointIn(in, l, t)) mask |= 1;
  if (RoadPointIn(in, l, b)) mask |= 2;
  if (RoadPointIn(in, r, t)) mask |= 4;
  if (RoadPointIn(in, r, b)) mask |= 8;
  return mask;
}

// --- Items --------------------------------------------------------------------------

TScrollingRoadItem::TScrollingRoadItem() = default;
TScrollingRoadItem::~TScrollingRoadItem() = default;

void TScrollingRoadItem::Restart(uint8_t AKind) {
  Kind = AKind;
  Frame = 1;
  Exploding = false;
  Swerves = 0;
}

void TScrollingRoadItem::PlayEffect(const char* Name, int32_t Frames, int32_t Interval) {
  if (!Effect) Effect = std::make_unique<TMLight>();
  Effect->Play(Name, Frames, 0, Interval);
}

void TScrollingRoadItem::SetBounds(int32_t X, int32_t Y, int32_t AWidth, int32_t AHeight) {
  if (AWidth != 0 && AHeight != 0) {
    Width = AWidth;
    Height = AHeight;
  }
  Bounds = TRect{X, Y, X + Width, Y + Height};
  CentreX = X + Width / 2;
  CentreY = Y + Height / 2;
}

void TScrollingRoadItem::DrawExplosion() {
  if (!Exploding || !Effect) return;
  Effect->Draw(CentreX, CentreY);
  if (Effect->CurrentFrame >= Effect->FrameCount) {
    Exploding = false;
    Effect->CurrentFrame = 0;
  }
}

// --- The exit window ----------------------------------------------------------------

TScrollingRoadForm::TScrollingRoadForm(const char* AClassTag) {
  ClassTag = AClassTag;
  Movable = false;
  // The window is only as large as its button: the rest of the screen is
  // the road's.
  SetPosition(720, 540);
  SetSize(57, 26);
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 0, 0, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

// --- The game -----------------------------------------------------------------------

TScrollingRoadGame::TScrollingRoadGame(int32_t AProgress, int32_t ASpeed)
    : Progress(AProgress), Speed(ASpeed) {
  ScreenHeight = ::ScreenHeight > 0 ? ::ScreenHeight : 600;
  StartBanner = SportPicture("RacingCar_START");
  LifePic = SportPicture("RacingLife");
  TimeDigits = SportPicture("Num_YellowRed10_4");
  ClockStamp = RoadNow();
}

TScrollingRoadGame::~TScrollingRoadGame() = default;

void TScrollingRoadGame::PageStart() {
  Started = 1;
  State = kCountdown;
  if (TScrollingRoadForm* w = Window()) w->Show();
}

void TScrollingRoadGame::Finish(uint8_t Result) {
  if (Reported) return;
  Reported = true;
  Sleep(50);
  StopMusic();
  if (TScrollingRoadForm* w = Window()) w->Hide();
  if (GameStartForm) GameStartForm->Hide();
  if (GameExplain) GameExplain->Hide();
  if (SportManage) SportManage->ReportResult(Result);
}

void TScrollingRoadGame::Quit(uint8_t) {
  // Leaving after the result went out sends nothing more, but still hides.
  if (Reported) {
    if (TScrollingRoadForm* w = Window()) w->Hide();
    if (GameStartForm) GameStartForm->Hide();
    return;
  }
  Finish(0);
}

void TScrollingRoadGame::CountdownStep() {
  if (!MsElapsed(1000, ClockStamp) && Countdown >= 0) return;
  if (Countdown < 0) {
    State = kRacing;
    ProgressStamp = SpawnStamp = RoadNow();
    RaceStarts();
    Sleep(50);
    PlayMusic("sound\\BGM0019.wav", false);
  }
  --Countdown;
  if (Countdown > 0)
    PlaySoundByName("sound\\wav0145.wav");
  else if (Countdown == 0)
    PlaySoundByName("sound\\wav1610.wav");
  ClockStamp = RoadNow();
}

void TScrollingRoadGame::ClockStep() {
  if (!MsElapsed(1000, ClockStamp)) return;
  if (Time > 0) --Time;
  ClockStamp = RoadNow();
}

int32_t TScrollingRoadGame::FreeSlot(uint8_t Kind, bool& Present) {
  Present = false;
  int32_t slot = 0;
  for (int32_t i = 1; i <= kObstacles; ++i) {
    const TScrollingRoadItem& o = Obstacle(i);
    Present |= o.Active() && o.Kind == Kind;
    if (slot == 0 && !o.Active()) slot = i;
  }
  return slot;
}

bool TScrollingRoadGame::PlaceProbe(TScrollingRoadItem& Probe, int32_t Slot, int32_t Y,
                                    int32_t& X) {
  int32_t looked = 1;
  for (int32_t tries = 0; tries < kPlacementTries; ++tries) {
    X = kRoad.Left + Random(kRoad.Width() - Probe.Width - 10);
    Probe.SetBounds(X, Y, 0, 0);
    bool placed = true;
    for (int32_t i = 1; i <= kObstacles; ++i) {
      if (i == Slot) continue;
      ++looked;
      const TScrollingRoadItem& o = Obstacle(i);
      if (!o.Active()) continue;
      if (CornersInRect(o.Bounds, Probe.Bounds, 0) != 0) {
        placed = false;
        break;
      }
      if (looked > 5) break;
    }
    if (placed) return true;
  }
  return false;
}

void TScrollingRoadGame::SteerAt(TScrollingRoadItem& O, int32_t X, int32_t Y,
                                 const TScrollingRoadItem& Player) {
  if (O.CentreX > Player.CentreX) {
    X -= 4;
    if (X + O.Width / 2 < Player.CentreX) X = Player.Bounds.Left;
    O.SetBounds(X, Y, 0, 0);
    ++O.Swerves;
  }
  if (O.CentreX < Player.CentreX) {
    O.SetBounds(X + 4, Y, 0, 0);
    ++O.Swerves;
  }
}

void TScrollingRoadGame::DrawLivesAndTime() {
  for (int32_t n = 1; n <= Lives; ++n)
    RoadDraw(LifePic, 701 + 31 * (n - 1), 70);
  if (TimeDigits >= 0 && PicDB)
    DrawStripNumber(TimeDigits, 725, 162 + PicDB->PicHeight(TimeDigits) / 10, Time, true);
}

void TScrollingRoadGame::DrawCountdown() {
  if (State != kCountdown) return;
  if (Countdown == 0)
    DrawLetterText(400, 300, "Go", 0, 1.0f, 80, 0, true, true);
  else if (Countdown >= 1 && Countdown <= 3)
    DrawNumberByName(400, 300, Countdown, "Num_YellowRed10_2", 5, true, true);
}

void TScrollingRoadGame::DrawVerdict() {
  if (State == kLost)
    DrawLetterText(400, 300, Lives > 0 ? "You Lose" : "Game Over", 0, 1.0f, 80, 0, true, true);
  else if (State == kWon)
    DrawLetterText(400, 300, "You Win", 0, 1.0f, 80, 0, true, true);
  if ((State == kLost || State == kWon) && MsElapsed(2500, EndStamp)) Finish(State == kWon ? 1 : 0);
}

void TScrollingRoadGame::DrawProgressFigure(int32_t X, int32_t Y) {
  DrawRoadProgressFigure(Figure, X, Y);
}

void DrawRoadProgressFigure(std::unique_ptr<THuman>& Figure, int32_t X, int32_t Y) {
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
