// The second claw machine (type 36): countdown, grabs scored by the dolls'
// kinds, the verdict and the reported result.
#include "minigames/claw2/catch_doll2_game.h"

#include <algorithm>
#include <memory>

#include "graphics/pic_db.h"
#include "minigames/claw/catcher.h"
#include "minigames/claw/claw_motion.h"
#include "minigames/claw2/catch_doll2_form.h"
#include "minigames/claw2/doll_manage2.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/pic.h"
#include "minigames/sport_manage.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "sound/music.h"

namespace {

// Runs a timed round on the second claw machine, adding points for firmly held dolls and reporting
// the outcome at the end. Update moves the claw and the held doll, while Draw advances the claw's
// sprite sequence and also sends the result, so a round needs both called regularly. The claw is a
// global shared with the first machine; the doll set belongs to this game alone.
constexpr uint8_t kClaw2Type = 36;
constexpr uint8_t kClaw1Type = 7;

void Claw2Jpg(int32_t Pic, int32_t X, int32_t Y) {
  if (Pic >= 0 && PicDB) PicDB->DrawJpg(Pic, X, Y, 0);
}

}  // namespace

TSportCatchDoll2* RunningCatchDoll2() {
  return SportManage ? SportManage->Game<TSportCatchDoll2>(kClaw2Type) : nullptr;
}

TSportCatchDoll2::TSportCatchDoll2() {
  // The first machine may have made the claw already; it is then used as it is until Prepare
  // resets it.
  if (!Catcher) Catcher = new TCatcher();
  if (!DollManage2) DollManage2 = new catch_doll2::TDollManage();
  Background = SportJpg("CD2_BG", true);
  Mask = SportJpg("CD2_BGMask", true);
  CatchButtonPic = SportPicture("CatchButton");
}

TSportCatchDoll2::~TSportCatchDoll2() {
  // The first machine shares the claw: it goes with the last machine.
  if (!(SportManage && SportManage->Instance(kClaw1Type))) {
    delete Catcher;
    Catcher = nullptr;
  }
  delete DollManage2;
  DollManage2 = nullptr;
  if (GameExplain) GameExplain->Hide();
  if (CatchDollForm2) CatchDollForm2->Hide();
}

void TSportCatchDoll2::Prepare() {
  Started = 0;
  if (Catcher) Catcher->Reset();
  if (DollManage2) DollManage2->Place();
}

void TSportCatchDoll2::PageStart() {
  if (CatchDollForm2) CatchDollForm2->Show();
  Prepare();
  // Set after Prepare, which clears it.
  Started = 1;
}

void TSportCatchDoll2::Update() {
  // While the start form is up, countdown and play stand still, but the time check and ClockStep
  // below still run.
  if (!(GameStartForm && GameStartForm->Visible)) {
    if (CatchDollForm2 && !CatchDollForm2->Visible) CatchDollForm2->Show();
    Round.CountdownStep();
    if (Round.State == TScoreRound::kPlaying) {
      // The claw moves first, so the grab test and the held doll work with its new X.
      if (Catcher) Catcher->Move();
      CheckGrab();
      UpdateDolls();
    }
  }
  // Tested before ClockStep, so a time that runs out there ends the round on the next update,
  // after one more step of play.
  if (Round.State == TScoreRound::kPlaying && Round.Time == 0) Round.End();
  Round.ClockStep();
}

void TSportCatchDoll2::CheckGrab() {
  if (Catcher && DollManage2) catch_doll::CheckGrab(*Catcher, *DollManage2);
}

int32_t TSportCatchDoll2::HeldDollKind() const {
  return Catcher && DollManage2 ? catch_doll::HeldDollKind(*Catcher, *DollManage2) : 0;
}

void TSportCatchDoll2::ScoreDoll() {
  const int32_t k = HeldDollKind();
  // Other kinds score nothing, and the range check also guards the table index. A loose take gives
  // kind 0.
  if (k >= 1 && k <= 4) Score += catch_doll2::kDollPoints[size_t(k)];
}

void TSportCatchDoll2::UpdateDolls() {
  if (!Catcher || !DollManage2) return;
  const catch_doll::TGrabEnd end = catch_doll::UpdateDolls(*Catcher, *DollManage2);
  if (end == catch_doll::TGrabEnd::None) return;
  // Scoring must come before ClearGrab, which wipes the Target and GrabKind it reads.
  if (end == catch_doll::TGrabEnd::WithDoll && Catcher->GrabKind == 2) ScoreDoll();
  Catcher->ClearGrab();
  // Rewinds DropingPic and makes the claw idle; otherwise the same grab would be reported as
  // ended, and scored, again on the next update.
  Catcher->Reset();
}

void TSportCatchDoll2::Draw() {
  if (FrameBuffer && !platform::IsAppMinimised())
    std::fill_n(FrameBuffer, size_t(ScreenWidth) * ScreenHeight, uint16_t(0));
  Claw2Jpg(Background, 106, 10);
  // Set before DrawAll so the held pose shows in this same frame.
  if (Catcher && DollManage2) catch_doll::HeldPose(*Catcher, *DollManage2);
  if (DollManage2) DollManage2->DrawAll();
  if (Catcher) Catcher->Draw();
  // Drawn after the dolls and the claw, so it covers the parts of them that reach below.
  Claw2Jpg(Mask, 106, 377);
  TScoreRound::DrawNumber(300, 45, Score);
  TScoreRound::DrawNumber(300, 70, Round.Time);
  Round.DrawCountdown(400, 200);
  if (Round.State != TScoreRound::kEnded) return;
  TScoreRound::DrawVerdict(Verdict(), 400, 200);
  // The verdict is drawn on each frame after the end, but the result goes out only when the round
  // says it is due.
  if (Round.ReportDue()) {
    Result = Outcome();
    Finish(Result);
  }
}

void TSportCatchDoll2::DrawOverlay() {
  if (DollManage2) catch_doll::DrawNameLabel(*DollManage2);
}

void TSportCatchDoll2::Finish(uint8_t R) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(R);
  if (GameExplain) GameExplain->Hide();
}

// Leaving early reports 0 whatever the score or the argument, and unlike Finish also hides the
// start form and the control window.
void TSportCatchDoll2::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  if (CatchDollForm2) {
    CatchDollForm2->Hide();
    CatchDollForm2->Visible = false;
  }
}

void RegisterSportGame_catchDoll2() {
  // The factory ignores its arguments; the second function only hides the control window, which
  // can outlive a game.
  RegisterSportGame(
      kClaw2Type, [](const TSportArgs&) { return std::make_unique<TSportCatchDoll2>(); },
      [] {
        if (CatchDollForm2) CatchDollForm2->Hide();
      });
}
