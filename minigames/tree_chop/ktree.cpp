// The tree chopping game: the stepped countdown, the charge and the swing,
// the trees felled and replaced, the clock and the result.
#include "minigames/tree_chop/ktree.h"

#include <algorithm>
#include <memory>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "minigames/tree_chop/ktree_form.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// Runs a timed chopping game in which holding the button builds a charge and releasing it swings
// the axe. Update moves the countdown, clock, charge and swing on by comparing stored ticks, and
// Draw shows the state and, at the end, hands in the result. A swing passes through Swinging,
// Pressed, Released and SwingingBack, with the chop made once at its last forward frame. Reported
// is shared by Finish and Quit, so one game gives one result.
constexpr uint8_t kTreeType = 29;
constexpr uint8_t kTreeStand = 14, kTreeRaise = 17, kTreeSwing = 35;

double TreeNow() {
  return double(GetTickCount());
}

void TreeDraw(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->Draw(Pic, X, Y, true, 0);
}

void TreeDrawPart(int32_t Pic, int32_t X, int32_t Y, const TRect& Src) {
  // An empty strip is skipped, which is the case for the power bar at charge 0.
  if (Pic >= 0 && PicDB && Src.Height() > 0) PicDB->DrawRect(Pic, X, Y, Src, true, 0);
}

}  // namespace

TKtree* RunningKtree() {
  return SportManage ? SportManage->Game<TKtree>(kTreeType) : nullptr;
}

TKtree::TKtree(uint16_t) : Figure(std::make_unique<THuman>(-1)), Stand(std::make_unique<TTobj>()) {
  ScoreLabel = SportPicture("MiniGame_Score_1");
  TimeLabel = SportPicture("MiniGame_Time_1");
  Stump = SportPictureOrFile("Treebotton");
  Sky = SportJpg("59158", false);
  Hills = SportPicture("49016");
  Ground = SportPicture("49083");
  Root = SportPictureOrFile("TreeRoot");
  SmallTree = SportPictureOrFile("smallTree");
  BigTree = SportPictureOrFile("bigTree");
  SmallFallen = SportPictureOrFile("Ktree");
  BigFallen = SportPictureOrFile("Ktree2");
  Bar = SportPicture("Str_Bar");
  ClockAt = TreeNow();
  THuman& f = *Figure;
  // The figure is the game's own and takes the player's look, so its frames can change without
  // touching the player.
  if (LocalPlayer) f.Assign(*LocalPlayer);
  f.FrameSet = kTreeStand;
  f.PosX = f.PosY = 1;
  Stand->X = 300;
  Stand->Y = 550;
}

TKtree::~TKtree() {
  if (GameExplain) GameExplain->Hide();
  if (KtreeForm) KtreeForm->Hide();
}

void TKtree::PageStart() {
  Started = 1;
  if (KtreeForm) KtreeForm->Show();
}

void TKtree::CountdownStep() {
  // A negative value does not wait: after Go has stood for a second the count falls to -1, and the
  // next call starts play at once.
  if (Countdown >= 0 && TicksSince(ClockAt) < 1000) return;
  if (Countdown < 0) {
    State = kPlaying;
    TreeKind = 1 + Random(2);
    Sleep(50);
    PlayMusic("sound\\BGM0019.wav", false);
  }
  --Countdown;
  if (Countdown > 0) {
    PlaySoundByName("sound\\wav0145.wav");
  } else if (Countdown == 0) {
    PlaySoundByName("sound\\wav1610.wav");
    Sleep(50);
  }
  // Restarted at the start of play too, so the first second of the clock is a full one.
  ClockAt = TreeNow();
}

void TKtree::Chop() {
  if (TreeKind == 1) {
    SmallFelled = true;
    ++Score;
  } else if (TreeKind == 2) {
    // A small tree falls to any swing for 1 point; a big one needs the full charge and gives 2.
    // The felled flags choose the picture until Update sets a new tree.
    if (FullCharge) {
      BigFelled = true;
      Score += 2;
    } else {
      BigFelled = false;
    }
  }
}

void TKtree::Update() {
  if (GameStartForm && GameStartForm->Visible) return;
  if (KtreeForm && !KtreeForm->Visible) KtreeForm->Show();
  if (State == kCountdown) CountdownStep();
  if (State != kPlaying) return;
  THuman& f = *Figure;
  if (TimeLeft == 0) {
    State = kFinished;
    EndAt = TreeNow();
  } else if (TicksSince(ClockAt) >= 1000) {
    --TimeLeft;
    ClockAt = TreeNow();
  }
  if (Swinging && Pressed) {
    f.FrameSet = kTreeRaise;
    FrameMode = 0;
    // The first nine points take at least 60 ms each, the rest 30 ms, so the bar speeds up above
    // 8. The sum is formed in 32 bits and capped before it is narrowed.
    if (TicksSince(ChargeAt) >= (Charge > 8 ? 30u : 60u)) {
      Charge = uint8_t(std::min<int32_t>(Charge + 1, kFullCharge));
      ChargeAt = TreeNow();
    }
    if (Charge == kFullCharge) FullCharge = true;
  }
  if (Released && Swinging) {
    f.FrameSet = kTreeSwing;
    FrameMode = 255;
    // The swing's frames step here, one each 100 ms: the display figure's
    // drawing keeps no frame counter the game could read.
    if (TicksSince(SwingFrameAt) >= 100) {
      ++f.FrameIndex;
      SwingFrameAt = TreeNow();
    }
    // MouseUp set the frame to 0, so the blow lands after at least 300 ms. Clearing Swinging in
    // this branch keeps Chop to one call per swing.
    if (f.FrameIndex >= 3) {
      FrameMode = 3;
      SwingingBack = true;
      Charge = 0;
      Swinging = false;
      SwingAt = TreeNow();
      Chop();
    }
  }
  if (SwingingBack) {
    f.FrameSet = kTreeSwing;
    // SwingAt is not renewed here, so the way back waits 100 ms once and then drops one frame per
    // update: 3, 2, 1, 0, and the standing pose.
    if (TicksSince(SwingAt) >= 100) {
      if (f.FrameIndex > 0) {
        f.FrameIndex = uint8_t(std::min<int32_t>(f.FrameIndex, 3) - 1);
        FrameMode = f.FrameIndex;
      }
      if (f.FrameIndex == 0) {
        f.FrameSet = kTreeStand;
        FrameMode = 255;
        Swinging = SwingingBack = false;
      }
    }
  }
  // Trees are replaced on every 20th playing update, so a felled one lies for a varying time:
  // felled in update 37, it is replaced in update 40.
  if (++UpdateCounter % 20 == 0) {
    if (SmallFelled) {
      SmallFelled = false;
      TreeKind = 1 + Random(2);
    }
    if (BigFelled) {
      BigFelled = false;
      // The full charge is used up by the big tree it felled.
      FullCharge = false;
      TreeKind = 1 + Random(2);
    }
  }
}

void TKtree::MouseDown(uint8_t Button, uint8_t, int32_t, int32_t) {
  if (Button != 0 || State != kPlaying || Swinging) return;
  Swinging = true;
  ChargeAt = TreeNow();
  Charge = 0;
  Pressed = true;
  Released = false;
}

void TKtree::MouseUp(uint8_t Button, uint8_t, int32_t, int32_t) {
  if (!Swinging && Button != 0) return;
  // Only the first release starts the swing's frames; a further one during the swing must not set
  // them back to 0.
  if (Swinging && !Released) {
    Figure->FrameIndex = 0;
    SwingFrameAt = TreeNow();
  }
  Pressed = false;
  Released = true;
}

void TKtree::Draw() {
  if (Sky >= 0 && PicDB) PicDB->DrawJpg(Sky, 0, -50, 0);
  TreeDraw(Hills, 0, 0);
  TreeDraw(Ground, 0, 420);
  if (TreeKind == 0) TreeDraw(Stump, 310, 500);
  TreeDraw(Root, 400, 500);
  if (TreeKind == 1) TreeDraw(SmallFelled ? SmallFallen : SmallTree, 310, SmallFelled ? 500 : 510);
  if (TreeKind == 2) TreeDraw(BigFelled ? BigFallen : BigTree, 310, 500);
  THuman& f = *Figure;
  if (f.FrameIndex == 1) FrameMode = 1;
  f.ScreenX = Stand->X;
  f.ScreenY = Stand->Y;
  TDrawParams p;
  p.Hit = 0;
  // During the forward swing the frame index itself picks the picture; at other times FrameMode
  // does.
  p.Selector = FrameMode == 255 && Swinging && Released ? f.FrameIndex : FrameMode;
  figure::DrawFigure(f, p);
  const int32_t x = f.ScreenX, y = f.ScreenY, c = Charge;
  // Each charge point is 2 pixels, and source and target move together so the strip grows upward
  // from a fixed foot. Charge 10 takes source rows 10 to 30 and draws them from y - 70 to y - 50.
  TreeDrawPart(Bar, x - 30, y - 50 - 2 * c, TRect{6, 30 - 2 * c, 12, 30});
  TreeDrawPart(Bar, x - 30, y - 80, TRect{0, 0, 6, 30});
  TreeDraw(ScoreLabel, 630, 10);
  DrawNumberByName(740, 13, Score, "Num_White5_1", 3, true, true);
  TreeDraw(TimeLabel, 30, 10);
  DrawNumberByName(130, 13, TimeLeft, "Num_White5_1", 3, true, true);
  if (State == kCountdown) {
    if (Countdown == 0) DrawLetterText(400, 300, "Go", 0, 1.0f, 80, 0, true, true);
    if (Countdown >= 1 && Countdown <= 3)
      DrawNumberByName(400, 300, Countdown, "Num_YellowRed10_2", 5, true, true);
  }
  if (State != kFinished) return;
  DrawLetterText(400, 300, Score >= 15 ? "You Win" : "You Lose", 0, 1.0f, 80, 0, true, true);
  Sleep(50);
  // The words stay for 3 seconds before the result is handed in; 15 points are the least that win.
  if (TicksSince(EndAt) < 3000) return;
  Result = Score > 14 ? 1 : 0;
  Finish(Result);
}

void TKtree::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  // Leaving before a result was reported counts as 0, a loss.
  if (SportManage && !Reported) SportManage->ReportResult(0);
  Reported = true;
  if (GameStartForm) GameStartForm->Hide();
  if (KtreeForm) KtreeForm->Hide();
}

void TKtree::Finish(uint8_t AResult) {
  if (Reported) return;
  // Draw comes here on each frame once the 3 seconds are over, so the flag limits the report to
  // one and also keeps a later Quit from adding a loss.
  Reported = true;
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(AResult);
  if (GameExplain) GameExplain->Hide();
}

void RegisterSportGame_ktree() {
  RegisterSportGame(
      kTreeType, [](const TSportArgs& Args) { return std::make_unique<TKtree>(Args.Param); },
      [] {
        if (KtreeForm) KtreeForm->Hide();
      });
}
