// The clutch sheep window: the sheep, their grab and drop, wandering,
// escaping, the penned sheep's walk and the line steps they all move by.
#include "minigames/clutch_sheep/clutch_sheep_form.h"

#include <cmath>
#include <cstdlib>

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/clutch_sheep/clutch_sheep.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "sound/sound_player.h"

// Holds the sheep and pens of the game and applies the player's drags to them. A sheep exists
// twice under one index: as a draggable component on the meadow and as a plain sprite once penned.
// GrabSheep and DropSheep answer mouse events, while the game's Update calls MoveSheep and
// EscapeStep; DropSheep writes the count and the level and win flags back into the game. LineStep
// leaves its result in LineX, LineY and LineRemainder, which the caller must copy before the next
// call.
TClutchsheepForm* ClutchsheepForm = nullptr;

namespace {

int32_t Toward(int32_t From, int32_t To, int32_t Step) {
  return From < To ? From + Step : From > To ? From - Step : From;
}

}  // namespace

Tmaterial::Tmaterial(TFq_GrBasic* Parent) : TFq_Component(Parent) {
  ClassTag = "Tmaterial";
  Focusable = false;
}

// Has to follow a change of X or Y, or the component stays where it was. The picture has a column
// of 85 pixels per colour, so colour 2 starts at x 170.
void Tmaterial::Place(int32_t SourceY) {
  // X and Y are screen places; the window may stand off the screen's corner.
  const TPoint at = Parent ? Parent->AbsolutePos() : TPoint{0, 0};
  SetPicture("sheep", X - at.X, Y - at.Y, 85, 57, true, Colour * 85, SourceY, 85, 57);
}

TClutchsheepForm::TClutchsheepForm() {
  ClassTag = "TClutchsheepForm";
  Movable = false;
  // The 800 x 600 layer covers the screen from its corner.
  SetPosition(0, 0);
  SetSize(800, 600);
  // Without a picture the window's own area is never hit.
  PixelHitTest = true;
  for (int32_t i = 0; i < kSheep; ++i) {
    auto* m = new Tmaterial(this);
    m->Tag = i;
    // Colours repeat by index: sheep 1 to 4 of the first level get 1, 2, 0 and 1.
    m->Colour = i % 3;
    m->X = Random(350) + 100;
    m->Y = Random(250) + 100;
    m->TargetX = Random(350) + 100;
    m->TargetY = Random(220) + 100;
    m->Place(0);
    m->Visible = false;
    m->OnLeftDownTag = [this](int32_t Tag) { GrabSheep(Tag); };
    m->OnLeftUpTag = [this](int32_t Tag) { DropSheep(Tag); };
    Sheep[size_t(i)] = m;
    Sprites[size_t(i)].Index = i;
    Sprites[size_t(i)].Colour = i % 3;
  }
  ResetPens();
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 700, 500, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

TClutchsheepForm::~TClutchsheepForm() {
  if (ClutchsheepForm == this) ClutchsheepForm = nullptr;
}

// The pens stand side by side, from 100 to 248, 248 to 396, 396 to 544 and 544 to 692. A pen's
// colour equals its index, which lets MoveSheep look it up by the sheep's colour.
void TClutchsheepForm::ResetPens() {
  for (int32_t j = 0; j < 4; ++j)
    Pens[size_t(j)] = Tboom{j * 148 + 100, j * 148 + 248, j, j};
}

void TClutchsheepForm::CloseClick() {
  if (TSport_Clutchsheep* game = RunningClutchsheep()) game->Quit(0);
}

void TClutchsheepForm::GrabSheep(int32_t Index) {
  TSport_Clutchsheep* game = RunningClutchsheep();
  // Countdown stays at 0 or above until the "Go" second is over, so nothing can be grabbed before
  // that.
  if (!game || game->Countdown >= 0 || Index <= 0 || Index >= kSheep) return;
  Tmaterial& m = *Sheep[size_t(Index)];
  if (m.Grabbable) m.Dragging = 1;
}

void TClutchsheepForm::DropSheep(int32_t Index) {
  TSport_Clutchsheep* game = RunningClutchsheep();
  if (!game || Index <= 0 || Index >= kSheep) return;
  Tmaterial& m = *Sheep[size_t(Index)];
  if (!m.Dragging) return;
  m.Dragging = 0;
  // Kept before the edge corrections, so the pen test uses the point where the mouse let go;
  // adding 15 and 30 undoes the drag's offset.
  const int32_t x = m.X, y = m.Y;
  // Off the meadow: back on its edge.
  if (m.X < 85) m.X = 100;
  if (m.X + 15 > 542) m.X = 542;
  if (m.Y < 70) m.Y = 100;
  if (m.Y + 30 > 567) m.Y = 350;
  const int32_t px = x + 15, py = y + 30;
  if (px > 99 && px <= 544 && py > 419 && py <= 567) {
    bool taken = false;
    // The pen is judged by its present edges, so a sliding one counts where it stands at the drop.
    // A wrong colour or a miss inside the row sends the sheep running.
    for (const Tboom& pen : Pens) {
      if (pen.Colour != m.Colour || px <= pen.LeftX || px >= pen.RightX || py < 420 || py >= 567)
        continue;
      m.Visible = false;
      m.Wandering = 0;
      m.Penned = 1;
      m.Grabbable = 0;
      Tsheepbmp& s = Sprites[size_t(Index)];
      s.X = px;
      s.Y = py;
      s.TargetX = pen.LeftX + Random(60);
      s.TargetY = 420 + Random(65);
      PlaySoundByName("sound\\wav1611.wav");
      ++game->Penned;
      taken = true;
      break;
    }
    if (!taken) {
      PlaySoundByName("sound\\wav1515.wav");
      m.Wandering = 0;
      m.Escaping = 1;
    }
  }
  if (game->Level > 5) game->Level = 5;
  // Penned keeps the level's number until NextLevel, so LevelComplete stops a second trigger. 20
  // is 4 x 5, which only level 5 reaches.
  if (game->Penned == 4 * game->Level && !game->LevelComplete) {
    game->LevelComplete = true;
    game->LevelDoneStamp = double(GetTickCount());
    PlaySoundByName("sound\\wav0152.wav");
    if (game->Penned == 20) {
      game->Won = true;
      PlaySoundByName("sound\\wav0150.wav");
    }
  }
}

// Moves one pixel in x and collects the slope's fraction until it is worth a pixel in y. From
// (100, 100) to (200, 150) the slope is 0.5: the first step gives (101, 100) and remainder 0.5,
// the second adds 50/99 and gives (102, 101). Steep lines move y by one each step, plus one when
// the remainder passes 1. The tiny dx avoids a division by zero.
void TClutchsheepForm::LineStep(int32_t X0, int32_t X1, int32_t Y0, int32_t Y1, double Remainder) {
  const double dx = X1 == X0 ? 1e-10 : double(X1 - X0);
  const double g = std::fabs(double(Y1 - Y0) / dx);
  LineX = Toward(X0, X1, 1);
  const int32_t whole = g > 1 ? 1 : int32_t(std::trunc(g));
  LineY = Toward(Y0, Y1, whole);
  LineRemainder = Remainder + g - std::trunc(g);
  if (LineRemainder > 1) {
    LineY = Toward(LineY, Y1, 1);
    LineRemainder -= 1;
  }
}

void TClutchsheepForm::MoveSheep(int32_t Count) {
  for (int32_t i = 1; i <= Count && i < kSheep; ++i) {
    Tmaterial& m = *Sheep[size_t(i)];
    if (m.Wandering) {
      if (m.X == m.TargetX) m.TargetX = Random(350) + 100;
      if (m.Y == m.TargetY) m.TargetY = Random(250) + 100;
      LineStep(m.X, m.TargetX, m.Y, m.TargetY, m.Remainder);
      m.X = LineX;
      m.Y = LineY;
      m.Remainder = LineRemainder;
    } else if (m.Penned) {
      Tsheepbmp& s = Sprites[size_t(i)];
      const Tboom& pen = Pens[size_t(m.Colour)];
      // Two steps per call let a penned sheep catch up with a sliding pen; new targets are taken
      // from the pen's current left edge.
      for (int32_t twice = 0; twice < 2; ++twice) {
        if (s.X == s.TargetX) s.TargetX = pen.LeftX + Random(60);
        if (s.Y == s.TargetY) s.TargetY = 420 + Random(65);
        LineStep(s.X, s.TargetX, s.Y, s.TargetY, s.Remainder);
        s.X = LineX;
        s.Y = LineY;
        s.Remainder = LineRemainder;
      }
    }
  }
}

// Runs the sheep left and right between about 100 and 450, five pixels a call. Direction and
// counter belong to the form and not to the sheep; the call that brings the counter to 200 returns
// its sheep to wandering.
void TClutchsheepForm::EscapeStep(int32_t Index) {
  Tmaterial& m = *Sheep[size_t(Index)];
  if (EscapeDirection == 1) {
    if (m.X < 101)
      EscapeDirection = 2;
    else
      m.X -= 5;
  } else {
    if (m.X > 449)
      EscapeDirection = 1;
    else
      m.X += 5;
  }
  m.Y = 250 + Random(10);
  EscapeCounter += 1;
  if (EscapeCounter >= 200) {
    m.Escaping = 0;
    m.Wandering = 1;
    EscapeCounter = 0;
  }
}

void RegisterWindowClasses_clutchSheep(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TClutchsheepForm",
                      registration::WindowClass<TClutchsheepForm>("minigames", {&ClutchsheepForm}));
}
