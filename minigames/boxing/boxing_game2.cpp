// The boxing game: the machine's fight played for its result.
#include "minigames/boxing/boxing_game2.h"

#include <memory>

#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/boxing/boxing_form.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "sound/music.h"

namespace {

// Runs the strength-bar boxing without a payment and tells SportManage its outcome at most once.
// Begin arms a fresh game, Update moves the bar while Started is set, and MouseDown turns a press
// into a punch. Once the game is over, Draw counts EndCount up and then calls Report. Quit goes
// through the same Report with 0, so a result already told stands.
constexpr uint8_t kBoxing2Type = 35;

}  // namespace

TSportBoxing2* RunningBoxing2() {
  return SportManage ? SportManage->Game<TSportBoxing2>(kBoxing2Type) : nullptr;
}

TSportBoxing2::TSportBoxing2() : TSportBoxing(Unpaid{}) {}

TSportBoxing2::~TSportBoxing2() {
  if (BoxingForm2) BoxingForm2->Hide();
}

bool TSportBoxing2::OverBoxer(int32_t X, int32_t Y) const {
  return BoxingForm2 && BoxingForm2->BoxerButton && BoxingForm2->BoxerButton->HitTest(X, Y);
}

void TSportBoxing2::Begin() {
  Reset();
  Started = 1;
  Sleep(50);
  PlayMusic("sound\\BGM0019.wav", false);
}

void TSportBoxing2::PageStart() {
  if (BoxingForm2) BoxingForm2->Show();
  Begin();
}

void TSportBoxing2::Update() {
  if (GameStartForm && !GameStartForm->Visible && BoxingForm2 && !BoxingForm2->Visible)
    BoxingForm2->Show();
  if (Started) UpdateBar();
}

void TSportBoxing2::MouseDown(uint8_t, uint8_t, int32_t, int32_t) {
  if (GameStartForm && GameStartForm->Visible) return;
  if (!Started) return Begin();
  // A press that finds the game not started only begins it. A punch needs a later press, with
  // Hover set and no punch already under way.
  if (Hover && !PowerSet && !Punching && !GameOver) Punching = 1;
}

void TSportBoxing2::Draw() {
  if (Background >= 0 && PicDB) PicDB->DrawJpg(Background, 106, 30, 0);
  BarFramePic.Draw(107, 511);
  BarPic.Draw(256, 525);
  DrawPunch();
  Grade.Draw();
  if (!GameOver) return;
  if (EndCount == 0 && Punches == 3) EndCount = 1;
  DrawBanner();
  // From 4 on, EndCount moves one step per draw: 5 after the first, 50 after the 46th, and the
  // 47th reports. That last branch then runs on each further draw, and Reported keeps it to a
  // single send.
  if (EndCount == 4)
    EndCount = 5;
  else if (EndCount >= 5 && EndCount < 50)
    ++EndCount;
  else if (EndCount >= 50)
    Report(Grade.Remaining == 0 ? 1 : 0);
}

void TSportBoxing2::Report(uint8_t Result) {
  if (Reported) return;
  Reported = true;
  if (SportManage) SportManage->ReportResult(Result);
}

void TSportBoxing2::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  Report(0);
  if (GameStartForm) GameStartForm->Hide();
  if (BoxingForm2) BoxingForm2->Hide();
}

void RegisterSportGame_boxing2() {
  RegisterSportGame(
      kBoxing2Type, [](const TSportArgs&) { return std::make_unique<TSportBoxing2>(); },
      [] {
        if (BoxingForm2) BoxingForm2->Hide();
      });
}
