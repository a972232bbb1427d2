// The pipe game's window.
#include "minigames/water_man/water_man_form.h"

#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "sound/music.h"

// Frames the pipe game's board with a single exit button. LayOut takes the window's size from the
// board picture and is also called by the game's constructor, so window and board are centred
// alike on the 800 x 600 screen.
TWaterManForm* WaterManForm = nullptr;

TWaterManForm::TWaterManForm() {
  ClassTag = "TWaterManForm";
  Movable = false;
  ExitButton = NewPictureButton(this, "MiniGame_Exit_Btn", 0, 0, 0, 0);
  ExitButton->SetHint("Close");
  ExitButton->OnLeftDown = [this] { ExitClick(); };
  // ExitButton must exist by now, because LayOut gives it its picture and place.
  LayOut();
  Visible = false;
}

TWaterManForm::~TWaterManForm() {
  if (WaterManForm == this) WaterManForm = nullptr;
}

void TWaterManForm::LayOut() {
  const int32_t board = PicDB ? PicDB->IndexOrLoad("WaterManBackGround2") : -1;
  const int32_t w = board >= 0 ? PicDB->PicWidth(board) : 560;
  const int32_t h = board >= 0 ? PicDB->PicHeight(board) : 480;
  const int32_t left = (800 - w) / 2, top = (600 - h) / 2;
  SetPicture("WaterManBackGround", left, top, w, h, false, 0, 0, 0, 0);
  const int32_t exit = PicDB ? PicDB->IndexOrLoad("MiniGame_Exit_Btn") : -1;
  const int32_t bw = exit >= 0 ? PicDB->PicWidth(exit) : 80;
  const int32_t bh = exit >= 0 ? PicDB->PicHeight(exit) / 3 : 30;
  // The button's lower right corner meets the window's. With the fallback sizes it starts at 800 -
  // 120 - 80 = 600 and 600 - 60 - 30 = 510, and ends at 680, 540.
  ExitButton->SetPicture("MiniGame_Exit_Btn", 800 - (800 - w) / 2 - bw, 600 - (600 - h) / 2 - bh,
                         bw, bh, true, 0, 0, bw, bh);
}

void TWaterManForm::ExitClick() {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameStartForm) GameStartForm->Hide();
  Hide();
}

void RegisterWindowClasses_waterMan(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWaterManForm",
                      registration::WindowClass<TWaterManForm>("minigames", {&WaterManForm}));
}
