// The bird game's window.
#include "minigames/shoot_bird/shoot_bird_form.h"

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
  if (ShootBirdForm == this) ShootBirdForm = nullptr;
}

void TShootBirdForm::LayOut() {
  const int32_t board = PicDB ? PicDB->IndexOrLoad("shootrobot") : -1;
  const int32_t w = board >= 0 ? PicDB->PicWidth(board) : 800;
  const int32_t h = board >= 0 ? PicDB->PicHeight(board) : 600;
  SetPicture("WaterManBackGround", (800 - w) / 2, (600 - h) / 2, w, h, false, 0, 0, 0, 0);
  const int32_t exit = PicDB ? PicDB->IndexOrLoad("MiniGame_Exit_Btn") : -1;
  const int32_t bw = exit >= 0 ? PicDB->PicWidth(exit) : 80;
  const int32_t bh = exit >= 0 ? PicDB->PicHeight(exit) / 3 : 30;
  ExitButton->SetPicture("MiniGame_Exit_Btn", 800 - (800 - w) / 2 - bw, 600 - (600 - h) / 2 - bh,
                         bw, bh, true, 0, 0, bw, bh);
}

void TShootBirdForm::ExitClick() {
  Sleep(50);
  StopMusic();
  TSportShootBird* game = RunningShootBird();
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
