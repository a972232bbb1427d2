// The hit-mouse game: countdown, forty seconds of creatures and bombs rising
// out of seven holes, the hammer, and the reported result.
#include "minigames/hit_mouse/hit_mouse_game.h"

#include <algorithm>
#include <string>

#include "actors/light.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/pic.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

struct TStripNames {
  const char* Creature;
  const char* Hit;
  const char* Bomb;
};

// Indexed by Kind, so the rows must stay in the order mouse, rabbit, turtle; the three offset
// tables below follow the same order.
constexpr TStripNames kStrips[] = {{"Mouse_1", "Mouse_2", "Bomb_1"},
                                   {"Rabit_1", "Rabit_2", "RabitBomb"},
                                   {"HiTurtle_1", "HiTurtle_2", "TurtleBomb"}};

// Dx is added to the hole's X but Dy is subtracted from its Y, so a larger Dy draws the strip
// higher on the screen.
struct TOffset {
  int32_t Dx, Dy;
};
// By kind: creature, bomb and hit strips.
constexpr TOffset kCreatureOffset[] = {{16, 42}, {30, 42}, {14, 49}};
constexpr TOffset kBombOffset[] = {{30, 51}, {30, 51}, {30, 53}};
constexpr TOffset kHitOffset[] = {{16, 45}, {25, 27}, {14, 46}};

// Row 0 fills the unused hole 0, which lets holes 1..7 index the table directly.
constexpr int32_t kAnchors[8][2] = {{0, 0},     {250, 150}, {450, 150}, {150, 300},
                                    {350, 300}, {550, 300}, {250, 450}, {450, 450}};

// All four edges count as inside. Negative Y values reach above the hole's anchor, so the boxes
// grow upwards as the frame number rises.
struct TBox {
  int32_t X0, X1, Y0, Y1;
};
// Frames 1..5, relative to the hole's anchor; creature boxes rise t higher.
constexpr TBox kBombBoxes[] = {
    {38, 79, 32, 48}, {30, 88, 7, 48}, {30, 88, -12, 48}, {30, 88, -18, 48}, {30, 88, -23, 48}};
constexpr TBox kCreatureBoxes[] = {
    {33, 75, 22, 48}, {33, 75, 14, 48}, {33, 75, 8, 48}, {26, 83, -14, 48}, {26, 83, -28, 48}};

double NowTick() {
  return double(GetTickCount());
}

bool Passed(double Since, int32_t Ms) {
  return int64_t(TicksSince(Since)) >= Ms;
}

// A strip picture; the rabbit's may lie loose as pic\<name>.bmp.
int32_t Strip(const char* Name, bool LooseFile) {
  int32_t index = SportPicture(Name);
  if (index < 0 && LooseFile && PicDB) {
    PicDB->LoadBmpFile(ExeDir + "Pic\\", Name, 0, true);
    index = PicDB->IndexOfName(Name);
  }
  return index;
}

void SetCursor(int32_t Kind) {
  if (MouseInfo) MouseInfo->SetCursorKind(Kind);
}

// A strip holds five frames stacked vertically, hence the division by 5. A missing picture gives 0
// by 0.
void StripSize(int32_t Index, int32_t& W, int32_t& H) {
  W = Index >= 0 && PicDB ? PicDB->PicWidth(Index) : 0;
  H = Index >= 0 && PicDB ? PicDB->PicHeight(Index) / 5 : 0;
}

}  // namespace

// Any unlisted Param falls back to the rabbit, so the result stays within 0..2 and can index the
// strip and offset tables.
uint8_t Pv_THitMouseGame::KindOf(uint16_t Param) {
  if (Param == 19039 || Param == 11000) return kMouse;
  if (Param == 17928) return kTurtle;
  return kRabbit;
}

// Kind has to be set before the strips are looked up, and the strips before their sizes are read.
// Started stays 0 here, so Update does nothing until it is set to 1.
Pv_THitMouseGame::Pv_THitMouseGame(uint16_t Param) {
  const double now = NowTick();
  ClockTick = now;
  for (int32_t h = 0; h <= kHoles; ++h) {
    Holes[size_t(h)].X = kAnchors[h][0];
    Holes[size_t(h)].Y = kAnchors[h][1];
    Holes[size_t(h)].Timer = now;
  }
  Kind = KindOf(Param);
  Background = SportJpg("HitMouse", false);
  HolePic = SportPicture("Hole");
  CreatureLight = SportPicture("S10416");
  BombLight = SportPicture("Bomb_2");
  TimePic = SportPicture("MiniGame_Time_1");
  ScorePic = SportPicture("MiniGame_Score_1");
  const TStripNames& names = kStrips[Kind];
  CreatureStrip = Strip(names.Creature, Kind == kRabbit);
  HitStrip = Strip(names.Hit, Kind == kRabbit);
  BombStrip = Strip(names.Bomb, Kind == kRabbit);
  StripSize(CreatureStrip, CreatureW, CreatureH);
  StripSize(HitStrip, HitW, HitH);
  StripSize(BombStrip, BombW, BombH);
  Light = std::make_unique<TLight>();
  Sleep(50);
  StopMusic();
  if (GameExplain) {
    GameExplain->GameType = 3;
    GameExplain->SetExitButton();
  }
  Started = 0;
  SetCursor(13);
}

Pv_THitMouseGame::~Pv_THitMouseGame() = default;

// The clock runs first, then the pace derived from it, then spawning, so a newly raised creature
// already has the step and up times of the current second.
void Pv_THitMouseGame::Update() {
  if (Started != 1) return;
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
  TickClock();
  SetPace();
  Spawn();
  AnimateHoles();
  AnimateSwing();
  CountdownStep();
  // TickClock stamps ClockTick when the last second goes, so the final score stays up for three
  // seconds before the result is sent. kReported then keeps the report from repeating and stops
  // the drawing.
  if (State == kTimeUp && Passed(ClockTick, 3000)) {
    Quit(Score >= kWinScore ? 1 : 0);
    State = kReported;
  }
}

void Pv_THitMouseGame::TickClock() {
  if (State != kPlaying || !Passed(ClockTick, 1000)) return;
  --TimeLeft;
  ClockTick = NowTick();
  if (TimeLeft <= 0) {
    TimeLeft = 0;
    State = kTimeUp;
  }
}

// The hole times shrink as the clock runs down. At TimeLeft 40 a creature takes five steps of 120
// ms to rise and stays up 600 ms; at 20 the values are 80 and 400. They are rewritten on each
// call, so creatures already out speed up too.
void Pv_THitMouseGame::SetPace() {
  int32_t up = 0;
  int32_t step = 0;
  if (TimeLeft <= 10) {
    up = 300, step = 60;
  } else if (TimeLeft <= 20) {
    up = 400, step = 80;
  } else if (TimeLeft <= 30) {
    up = 500, step = 100;
  } else if (TimeLeft <= 40) {
    up = 600, step = 120;
  } else {
    return;
  }
  for (THole& h : Holes) {
    h.UpTime = up;
    h.StepTime = step;
  }
}

void Pv_THitMouseGame::Spawn() {
  if (State != kPlaying) return;
  int32_t busy = 0;
  for (int32_t h = 1; h <= kHoles; ++h)
    busy += Holes[size_t(h)].State != kEmpty;
  // The limit is how many may rise in this one call, and it depends on how many holes are busy. At
  // TimeLeft 30 with two busy holes, two more may rise, making four; with three busy, none may.
  int32_t limit = 0;
  if (TimeLeft < 20) {
    limit = busy < 4 ? 3 : 0;
  } else if (TimeLeft < 40) {
    limit = busy < 3 ? 2 : 0;
  } else if (TimeLeft <= 60) {
    limit = busy < 2 ? 1 : 0;
  }
  int32_t raised = 0;
  // Seven draws at most, and a draw that lands on a busy hole is spent, so fewer than the limit
  // may rise. This bounds the loop even when nearly all holes are taken.
  for (int32_t pick = 0; pick < 7 && raised < limit; ++pick) {
    THole& h = Holes[size_t(Random(7) + 1)];
    if (h.State != kEmpty) continue;
    h.Kind = Random(101) <= 75 ? 1 : 0;
    // Timer keeps the moment the hole last became empty, so a hole that has rested longer than
    // StepTime shows frame 1 in the same Update.
    h.State = kRising;
    ++raised;
  }
}

void Pv_THitMouseGame::AnimateHoles() {
  for (int32_t i = 1; i <= kHoles; ++i) {
    THole& h = Holes[size_t(i)];
    switch (h.State) {
      case kRising:
        if (!Passed(h.Timer, h.StepTime)) break;
        // The fifth step sets frame 5 and kUp together. Timer is stamped just after, so UpTime is
        // measured from the moment the creature is fully out.
        if (++h.Frame > 4) {
          h.Frame = 5;
          h.State = kUp;
        }
        h.Timer = NowTick();
        break;
      case kUp:
        // Timer is not restamped here. UpTime is longer than StepTime at every pace, so the first
        // sinking step follows on the next Update.
        if (Passed(h.Timer, h.UpTime)) h.State = kSinking;
        break;
      case kSinking:
        if (!Passed(h.Timer, h.StepTime)) break;
        if (h.Frame > 0) --h.Frame;
        if (h.Frame == 0) h.State = kEmpty;
        h.Timer = NowTick();
        break;
      case kHit:
        if (h.Kind == 0) {
          h.HitFrame = 0;
          h.State = kEmpty;
          h.Timer = NowTick();
        } else if (Passed(h.Timer, 200)) {
          // A creature hit at full height starts at hit frame 1, goes through 2, 3 and 4 at 200 ms
          // steps, and the fourth step empties the hole. One that starts at 5 is gone at the first
          // step.
          if (++h.HitFrame > 4) {
            h.HitFrame = 0;
            h.State = kEmpty;
          }
          h.Timer = NowTick();
        }
        break;
      default:
        break;
    }
  }
}

// A swing runs 2, 1, 0 with at least 50 ms in each of the first two phases. MouseUp accepts a new
// strike only at 0, so this also limits how fast the player can hit.
void Pv_THitMouseGame::AnimateSwing() {
  switch (Swing) {
    case 0:
      SetCursor(13);
      break;
    case 2:
      SetCursor(14);
      if (Passed(SwingTick, 50)) {
        Swing = 1;
        SwingTick = NowTick();
      }
      break;
    case 1:
      SetCursor(15);
      if (Passed(SwingTick, 50)) Swing = 0;
      break;
    default:
      break;
  }
}

void Pv_THitMouseGame::CountdownStep() {
  if (State != kCountdown) return;
  // Countdown goes from 4 through 3, 2, 1 and 0 to -1, one step a second. At -1 the wait is
  // skipped and play begins on the next Update, with ClockTick from that last step starting the
  // first game second.
  if (!Passed(ClockTick, 1000) && Countdown >= 0) return;
  if (Countdown < 0) {
    State = kPlaying;
    Sleep(50);
    PlayMusic("Sound\\BGM0019.wav", false);
    return;
  }
  --Countdown;
  ClockTick = NowTick();
  if (Countdown >= 1) PlaySoundByName("Sound\\Wav1605.wav");
  if (Countdown == 0) PlaySoundByName("Sound\\Wav1610.wav");
}

// Frame 0 never counts as a hit, because nothing is drawn for it. For a mouse at frame 5 in hole
// 1, anchored at (250, 150), the box is X 276..333 and Y 122..198; a turtle's box sits 20 higher,
// at Y 102..178.
bool Pv_THitMouseGame::HitTest(int32_t Hole, int32_t X, int32_t Y) const {
  if (Hole < 1 || Hole > kHoles) return false;
  const THole& h = Holes[size_t(Hole)];
  if (h.Frame < 1 || h.Frame > 5) return false;
  const bool bomb = h.Kind == 0;
  const TBox& b = (bomb ? kBombBoxes : kCreatureBoxes)[h.Frame - 1];
  const int32_t t = !bomb && Kind == kTurtle ? 20 : 0;
  return X >= h.X + b.X0 && X <= h.X + b.X1 && Y >= h.Y + b.Y0 - t && Y <= h.Y + b.Y1 - t;
}

void Pv_THitMouseGame::MouseUp(uint8_t, uint8_t, int32_t X, int32_t Y) {
  if (State != kPlaying || Swing != 0) return;
  SwingTick = NowTick();
  // The swing starts on a miss as well, so a wild click also costs the player the time of the
  // strike.
  Swing = 2;
  for (int32_t i = 1; i <= kHoles; ++i) {
    THole& h = Holes[size_t(i)];
    // The range test relies on the enum order: kRising, kSinking and kUp are 1..3, which leaves
    // out empty holes and creatures already hit.
    if (h.State < kRising || h.State > kUp || !HitTest(i, X, Y)) continue;
    if (h.Kind == 0) {
      h.State = kEmpty;
      h.Frame = 0;
      Light->Start("Bomb_2", 100, 1, 4, 4, 2, h.X + 60, h.Y + 50, 255, false, 0, 0, 0, 0.36);
      HitEffect = 1;
      // The score stops at zero: a bomb at score 2 leaves 0, not -1.
      Score = std::max(0, Score - 3);
      PlaySoundByName("Sound\\SEB0008.wav");
      h.Timer = NowTick();
    } else {
      h.State = kHit;
      // The hit strip starts later the lower the creature was: frame 5 gives hit frame 1, frame 2
      // gives 4. Frame must be read here before the next line clears it.
      h.HitFrame = uint8_t(6 - h.Frame);
      h.Frame = 0;
      Light->Start("S10416", 70, 4, 9, 9, 2, X, Y + 60, 30, false, 0, 0, 0, 0.36);
      HitEffect = 1;
      ++Score;
      PlaySoundByName("Sound\\Wav1611.wav");
    }
    // One strike hits one hole at most, the lowest-numbered one that matches.
    return;
  }
}

bool Pv_THitMouseGame::DrawCoversScreen() const {
  // Its background, drawn first, covers the screen.
  return State != kReported && PicDB && Background >= 0 && PicDB->JpgCoversScreen(Background, 0, 0);
}

void Pv_THitMouseGame::Draw() {
  if (State == kReported || !PicDB) return;
  if (Background >= 0) PicDB->DrawJpg(Background, 0, 0, 0);
  for (int32_t i = 1; i <= kHoles; ++i)
    if (HolePic >= 0) PicDB->Draw(HolePic, Holes[size_t(i)].X, Holes[size_t(i)].Y, true, 0);
  for (int32_t i = 1; i <= kHoles; ++i) {
    const THole& h = Holes[size_t(i)];
    if (h.State >= kRising && h.State <= kUp && h.Frame >= 1 && h.Frame <= 5) {
      const bool bomb = h.Kind == 0;
      // Picks the table first, then the row by the game's Kind. The hole's own Kind only tells
      // creature from bomb.
      const TOffset o = (bomb ? kBombOffset : kCreatureOffset)[Kind];
      const int32_t pic = bomb ? BombStrip : CreatureStrip;
      const int32_t w = bomb ? BombW : CreatureW;
      const int32_t fh = bomb ? BombH : CreatureH;
      if (pic >= 0)
        PicDB->DrawRectToBuffer(pic, h.X + o.Dx, h.Y - o.Dy,
                                TRect{0, (h.Frame - 1) * fh, w, h.Frame * fh}, nullptr);
    } else if (h.State == kHit && h.HitFrame >= 1 && h.HitFrame <= 5 && HitStrip >= 0) {
      const TOffset o = kHitOffset[Kind];
      PicDB->DrawRectToBuffer(HitStrip, h.X + o.Dx, h.Y - o.Dy,
                              TRect{0, (h.HitFrame - 1) * HitH, HitW, h.HitFrame * HitH}, nullptr);
    }
  }
  // Drawn after the holes so that the flash lies over them. The flag drops once the light reports
  // its end, which spares later frames the call.
  if (HitEffect) {
    const bool on = Light->UpdateAndDraw(false);
    if (!on || Light->Number == 0) HitEffect = 0;
  }
  if (TimePic >= 0) PicDB->Draw(TimePic, 330, 10, true, 0);
  DrawNumberByName(430, 13, TimeLeft, "Num_White5_1", 3, true, true);
  if (ScorePic >= 0) PicDB->Draw(ScorePic, 630, 10, true, 0);
  DrawNumberByName(740, 13, Score, "Num_White5_1", 3, true, true);
  if (State == kCountdown) {
    // The initial value 4 draws nothing, so the player first sees 3.
    if (Countdown >= 1 && Countdown <= 3)
      DrawNumberByName(400, 300, Countdown, "Num_YellowRed10_2", 5, true, true);
    else if (Countdown == 0)
      DrawLetterText(400, 300, "Go", 0, 1.0f, 80, 0, true, true);
  }
}

void Pv_THitMouseGame::Quit(uint8_t Result) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
  if (GameExplain) GameExplain->Hide();
  SetCursor(0);
}

// Param is passed through because it decides which creature the game shows.
void RegisterSportGame_hitMouse() {
  RegisterSportGame(3, [](const TSportArgs& a) -> std::unique_ptr<TBaseSport> {
    return std::make_unique<Pv_THitMouseGame>(a.Param);
  });
}
