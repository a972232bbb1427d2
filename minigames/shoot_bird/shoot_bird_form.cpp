// The bird game's window.
#include "minigames/shoot_bird/shoot_bird_form.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/shoot_bird/shoot_bird.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "sound/music.h"

TShootBirdForm* ShootBirdForm = nullptr;

TShootBirdForm::TShootBirdForm() {
  ClassTag = "TShootBirdForm";
  Movable = false;
  ExitButton = NewPictureButton(this, "MiniGame_Exit_Btn", 0, 0, 0, 0);
  ExitButton->SetHint("Close");
  ExitButton->OnLeftDown = [this] { ExitClick(); };
  LayOut();
  Visible = false;
}

TShootBirdForm::~TShootBirdForm() {
  // Cleared just when the pointer still names this window, so destroying one instance can't wipe
  // out the pointer to another.
  if (ShootBirdForm == this) ShootBirdForm = nullptr;
}

void TShootBirdForm::LayOut() {
  const int32_t board = PicDB ? PicDB->IndexOrLoad("shootrobot") : -1;
  // Without the picture the board counts as 800 by 600, which gives left 0, top 0, right 800 and
  // bottom 575.
  const int32_t w = board >= 0 ? PicDB->PicWidth(board) : 800;
  const int32_t h = board >= 0 ? PicDB->PicHeight(board) : 600;
  // The board's rectangle, cut to the screen above its bottom band (a
  // board larger than the screen would push Close off it); Close at the
  // window's bottom right.
  const int32_t left = std::max(0, (800 - w) / 2), top = std::max(0, (600 - h) / 2);
  const int32_t right = std::min(800, (800 - w) / 2 + w);
  const int32_t bottom = std::min(600 - 25, (600 - h) / 2 + h);
  SetPicture("WaterManBackGround", left, top, right - left, bottom - top, false, 0, 0, 0, 0);
  const int32_t exit = PicDB ? PicDB->IndexOrLoad("MiniGame_Exit_Btn") : -1;
  const int32_t bw = exit >= 0 ? PicDB->PicWidth(exit) : 80;
  // The button is one third of its picture's height: a picture 90 high gives a button 30 high.
  const int32_t bh = exit >= 0 ? PicDB->PicHeight(exit) / 3 : 30;
  // The place is relative to the window, hence right - left rather than right; with both fallback
  // sizes the button stands at 720, 545.
  ExitButton->SetPicture("MiniGame_Exit_Btn", right - left - bw, bottom - top - bh, bw, bh, true, 0,
                         0, bw, bh);
}

void TShootBirdForm::ExitClick() {
  Sleep(50);
  StopMusic();
  TSportShootBird* game = RunningShootBird();
  // The flag is read before it is set, so a result that has already gone out is not sent again.
  // With no running game it reads as false, and the loss is still reported.
  const bool reported = game && game->Reported;
  if (game) game->Reported = true;
  if (SportManage && !reported) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  Hide();
}

void RegisterWindowClasses_shootBird(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TShootBirdForm",
                      registration::WindowClass<TShootBirdForm>("minigames", {&ShootBirdForm}));
}
