// The clutch sheep game: the levels and their countdowns, the clock, the
// sheep dragged by the mouse, the sliding pens of the last levels, the
// verdict and the result once.
#include "minigames/clutch_sheep/clutch_sheep.h"

#include <memory>

#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/clutch_sheep/clutch_sheep_form.h"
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

// Runs a timed level game whose sheep and pens live in ClutchsheepForm, while state, clock and
// score live in the game object. Update drives the countdown and the clock and asks the form to
// move the sheep; a drop handled by the form raises Penned and sets LevelComplete or Won. Draw
// does more than paint: it slides the pens, flips the walking frames, moves State on from those
// flags and, after the verdict's pause, calls Finish. Finish and Quit share Reported, so at most
// one result goes out.
constexpr uint8_t kClutchType = 21;

double ClutchNow() {
  return double(GetTickCount());
}

bool ClutchPassed(double Since, uint32_t Ms) {
  return TicksSince(Since) >= Ms;
}

// A negative index, the starting value of the picture fields, draws nothing.
void ClutchDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

}  // namespace

TSport_Clutchsheep* RunningClutchsheep() {
  return SportManage ? SportManage->Game<TSport_Clutchsheep>(kClutchType) : nullptr;
}

TSport_Clutchsheep::TSport_Clutchsheep() {
  if (GameExplain) {
    GameExplain->GameType = kClutchType;
    GameExplain->SetExitButton();
  }
  Background1 = SportPicture("background1");
  Background2 = SportPicture("background2");
  Background3 = SportPicture("background3");
  Background4 = SportPicture("background4");
  SheepPics[0] = SportPicture("sheep1");
  SheepPics[1] = SportPicture("sheep2");
  SheepPics[2] = SportPicture("sheep3");
  Black = SportPicture("black");
  TimeLogo = SportPicture("sheeptimelogo");
  DoneMark = SportPicture("Icon_O_1");
  TimeLabel = SportPicture("MiniGame_Time_1");
  Div = SportPicture("div");
  ClockStamp = WalkStamp = ClutchNow();
  Scatter(true);
  if (ClutchsheepForm) ClutchsheepForm->ResetPens();
}

// The form is not destroyed here, so its window is hidden and its sheep are left hidden and
// undragged. Escaping and Penned keep their values until the next Scatter clears them.
TSport_Clutchsheep::~TSport_Clutchsheep() {
  if (GameExplain) GameExplain->Hide();
  if (!ClutchsheepForm) return;
  ClutchsheepForm->Hide();
  for (Tmaterial* m : ClutchsheepForm->Sheep) {
    m->Visible = false;
    m->Wandering = 1;
    m->Dragging = 0;
  }
}

// Handles sheep 1 to 4 x Level: 1 to 4 on level 1, 1 to 20 on level 5. At creation the targets
// already held by the form stay; later calls draw new ones.
void TSport_Clutchsheep::Scatter(bool AtCreation) {
  if (!ClutchsheepForm) return;
  for (int32_t i = 1; i <= 4 * Level && i < TClutchsheepForm::kSheep; ++i) {
    Tmaterial& m = *ClutchsheepForm->Sheep[size_t(i)];
    m.Visible = true;
    m.Wandering = 1;
    m.Escaping = 0;
    m.Penned = 0;
    m.Grabbable = 1;
    m.Dragging = 0;
    m.X = Random(350) + 100;
    if (!AtCreation) m.TargetX = Random(350) + 100;
    m.Y = Random(AtCreation ? 220 : 250) + 100;
    if (!AtCreation) m.TargetY = Random(220) + 100;
    m.Place(0);
  }
}

void TSport_Clutchsheep::PageStart() {
  Started = 1;
  if (ClutchsheepForm) ClutchsheepForm->Show();
}

void TSport_Clutchsheep::Update() {
  if (!(GameStartForm && GameStartForm->Visible)) {
    if (ClutchsheepForm && !ClutchsheepForm->Visible) ClutchsheepForm->Show();
    // Countdown falls by one a second from 4: reaching 3, 2 and 1 plays one sound, reaching 0 the
    // other. A second later it is -1, which lets GrabSheep accept grabs, and the next Update
    // starts play without waiting for the clock.
    if (State == kCountdown && (ClutchPassed(ClockStamp, 1000) || Countdown < 0)) {
      if (Countdown < 0) State = kPlaying;
      --Countdown;
      ClockStamp = ClutchNow();
      if (Countdown > 0)
        PlaySoundByName("sound\\wav0145.wav");
      else if (Countdown == 0)
        PlaySoundByName("sound\\wav1610.wav");
    }
    if (State == kPlaying) {
      if (Time == 0) {
        State = kFinished;
        EndStamp = ClutchNow();
        PlaySoundByName("sound\\wav1607.wav");
      } else if (ClutchPassed(ClockStamp, 1000)) {
        --Time;
        ClockStamp = ClutchNow();
      }
    }
  }
  if (!ClutchsheepForm) return;
  ClutchsheepForm->MoveSheep(4 * Level);
  for (int32_t i = 1; i <= 4 * Level && i < TClutchsheepForm::kSheep; ++i) {
    Tmaterial& m = *ClutchsheepForm->Sheep[size_t(i)];
    if (m.Escaping) ClutchsheepForm->EscapeStep(i);
    // Comes after MoveSheep and EscapeStep so that the mouse has the last word on a dragged
    // sheep's place. The mouse holds the picture at (15, 30), the offset DropSheep adds back.
    if (m.Dragging && MouseInfo) {
      m.X = MouseInfo->x - 15;
      m.Y = MouseInfo->y - 30;
      m.Place(m.SrcY);
    }
  }
}

// Goal grows with Level and so stays 4 x Level, 8 on level 2. Penned restarts because DropSheep
// compares it with the current level's number. Scatter must come after the level is raised, since
// it takes its sheep count from Level.
void TSport_Clutchsheep::NextLevel() {
  ++Level;
  State = kCountdown;
  Countdown = 4;
  ClockStamp = ClutchNow();
  Time = 30;
  Goal += 4;
  Penned = 0;
  StripOffset = 0;
  Scatter(false);
  if (ClutchsheepForm) ClutchsheepForm->ResetPens();
}

// Each call moves strip and pens by one pixel, so their speed follows the frames drawn and not the
// clock. The form is used unchecked here; Draw makes the call only when there is one.
void TSport_Clutchsheep::DrawSlidingPens() {
  TClutchsheepForm& f = *ClutchsheepForm;
  // A view 592 wide runs over source columns 0 to 1184. In direction 1 its left edge goes from 0
  // to 592; at offset 593 the direction turns, the offset restarts and the edge goes from 592 back
  // to 0.
  if (StripDirection == 1 && StripOffset + 592 > 1184) {
    StripDirection = 2;
    StripOffset = 0;
  } else if (StripDirection == 2 && 592 - StripOffset < 0) {
    StripDirection = 1;
    StripOffset = 0;
  }
  const int32_t from = StripDirection == 1 ? StripOffset : 592 - StripOffset;
  if (Background2 >= 0 && PicDB)
    PicDB->DrawRect(Background2, 100, 420, TRect{from, 0, from + 592, 147}, true, 0);
  ++StripOffset;
  const bool left = StripDirection == 1;
  for (Tboom& pen : f.Pens) {
    // A pen gone past one end comes back at the other with its sheep.
    if ((left && pen.RightX < 100) || (!left && pen.LeftX > 544)) {
      // Moving left, the pen restarts at 544 to 692; moving right, at -48 to 100, just outside the
      // strip's left edge. Its penned sheep jump along and get a target there, or they would walk
      // across the whole strip after it.
      pen.LeftX = left ? 544 : -48;
      pen.RightX = pen.LeftX + 148;
      for (int32_t i = 1; i <= 4 * Level && i < TClutchsheepForm::kSheep; ++i) {
        if (f.Sheep[size_t(i)]->Colour != pen.Colour || !f.Sheep[size_t(i)]->Penned) continue;
        Tsheepbmp& sheep = f.Sprites[size_t(i)];
        sheep.X = left ? 544 + Random(60) : -48;
        sheep.TargetX = pen.LeftX + Random(60);
      }
    }
    pen.LeftX += left ? -1 : 1;
    pen.RightX += left ? -1 : 1;
  }
}

void TSport_Clutchsheep::Draw() {
  if (!PicDB) return;
  if (Level <= 3 || !ClutchsheepForm)
    ClutchDraw(Background4, 100, 420);
  else
    DrawSlidingPens();
  ClutchDraw(Background1, 100, 100);
  // MoveSheep changes only X and Y; the component catches up here, at most once in 70 ms, when
  // Place moves it and swaps source rows 0 and 57. Dragged sheep are left out because Update
  // places them.
  if (ClutchsheepForm && ClutchPassed(WalkStamp, 70)) {
    WalkStamp = ClutchNow();
    for (int32_t i = 1; i <= 4 * Level && i < TClutchsheepForm::kSheep; ++i) {
      Tmaterial& m = *ClutchsheepForm->Sheep[size_t(i)];
      if ((m.Wandering || m.Escaping) && !m.Dragging) m.Place(WalkCounter % 2 == 0 ? 0 : 57);
    }
    // The wrap goes from odd 499 to even 0, so the two frames keep alternating.
    WalkCounter = WalkCounter >= 499 ? 0 : WalkCounter + 1;
  }
  if (ClutchsheepForm)
    for (int32_t i = 1; i <= 4 * Level && i < TClutchsheepForm::kSheep; ++i) {
      const Tmaterial& m = *ClutchsheepForm->Sheep[size_t(i)];
      const int32_t pic = SheepPics[m.Colour % 3];
      if (!m.Penned || pic < 0) continue;
      const Tsheepbmp& s = ClutchsheepForm->Sprites[size_t(i)];
      const int32_t sx = WalkCounter % 2 == 0 ? 0 : 85;
      PicDB->DrawRect(pic, s.X, s.Y, TRect{sx, 0, sx + 85, 57}, true, 0);
    }
  ClutchDraw(Background3, 542, 100);
  ClutchDraw(Black, 0, 0);
  ClutchDraw(TimeLabel, 550, 100);
  DrawNumberByName(650, 103, Time, "Num_White5_1", 3, true, true);
  DrawNumberByName(660, 200, Goal, "Num_White5_1", 3, true, true);
  ClutchDraw(Div, 620, 195);
  DrawNumberByName(600, 200, Penned, "Num_White5_1", 3, true, true);
  ClutchDraw(TimeLogo, 540, 190);
  if (State == kCountdown) {
    if (Countdown == 0)
      DrawLetterText(620, 300, "Go", 0, 1.0f, 80, 0, true, true);
    else if (Countdown >= 1 && Countdown <= 3)
      DrawNumberByName(620, 300, Countdown, "Num_YellowRed10_2", 5, true, true);
  }
  // DropSheep only raises the flag. State leaves kPlaying here, which stops the clock in Update;
  // the next level follows 2500 ms after the last drop, while a win goes straight to the verdict.
  if (LevelComplete) {
    State = kLevelDone;
    if (Won) {
      State = kFinished;
      LevelComplete = false;
      EndStamp = ClutchNow();
    } else if (ClutchPassed(LevelDoneStamp, 2500)) {
      LevelComplete = false;
      NextLevel();
    } else {
      ClutchDraw(DoneMark, 400, 250);
    }
  }
  if (State != kFinished) return;
  if (!Won && ClutchsheepForm)
    for (Tmaterial* m : ClutchsheepForm->Sheep)
      m->Visible = false;
  DrawLetterText(400, 300, Won ? "You Win" : "You Lose", 0, 1.0f, 80, 0, true, true);
  // The verdict stays for the other stepped games' pause, then goes out once.
  if (ClutchPassed(EndStamp, 3000)) Finish(Won ? 1 : 0);
}

// Draw calls this in every frame once the verdict's pause is over; Reported lets only the first
// call through.
void TSport_Clutchsheep::Finish(uint8_t Result) {
  if (Reported) return;
  Reported = true;
  StopEffects(0);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
}

// Leaving counts as a loss whatever the argument, unless a result has already gone out. Reported
// is set before the report, so a call coming back in from ReportResult cannot send a second one.
void TSport_Clutchsheep::Quit(uint8_t) {
  const bool reported = Reported;
  Reported = true;
  StopMusic();
  if (SportManage && !reported) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (GameExplain) GameExplain->Hide();
  Scatter(false);
}

void RegisterSportGame_clutchSheep() {
  RegisterSportGame(
      kClutchType, [](const TSportArgs&) { return std::make_unique<TSport_Clutchsheep>(); },
      [] {
        if (ClutchsheepForm) ClutchsheepForm->Hide();
      });
}
