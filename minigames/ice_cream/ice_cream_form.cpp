// The ice-cream counter's window.
#include "minigames/ice_cream/ice_cream_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/ice_cream/ice_cream_game.h"
#include "minigames/sport_manage.h"

// Gives the ice-cream counter its full-screen window, which starts hidden and hands mouse presses,
// releases and moves to the running game. Each mouse handler asks RunningIceCream first, so the
// game's part of the input is dropped when no such game runs. Closing goes through the game's Quit
// when there is one.
TIceCreamGameForm* IceCreamGameForm = nullptr;

TIceCreamGameForm::TIceCreamGameForm() {
  ClassTag = "TIceCreamGameForm";
  Movable = false;
  // The picture is named for the window's size; the game draws it.
  SetPicture("IceCream_frame", 0, 0, 800, 600, false, 0, 0, 0, 0);
  ExitButton = NewPictureButton(this, "IceCreamGame_exit", 680, 500, 103, 56);
  ExitButton->SetHint("Close");
  ExitButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

TIceCreamGameForm::~TIceCreamGameForm() {
  // Cleared only while it still points here, so a pointer to another window survives.
  if (IceCreamGameForm == this) IceCreamGameForm = nullptr;
}

bool TIceCreamGameForm::HitTest(int32_t X, int32_t Y) {
  return Visible && X >= Left && Y >= Top && X < Left + Width && Y < Top + Height;
}

void TIceCreamGameForm::CloseClick() {
  // Quit hides this window itself; with no game the window reports 0 and has to hide on its own.
  // Closing in mid-play reports 0 too, since Result turns 1 only once a won round has ended.
  TIceCreamGame* game = RunningIceCream();
  if (SportManage) SportManage->ReportResult(game ? game->Result : 0);
  if (game)
    game->Quit(0);
  else
    Hide();
}

void TIceCreamGameForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (TIceCreamGame* game = RunningIceCream()) game->LeftButtonDown(X, Y);
}

void TIceCreamGameForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonUp(Shift, X, Y);
  if (TIceCreamGame* game = RunningIceCream()) game->LeftButtonUp(X, Y);
}

void TIceCreamGameForm::MouseMove(TShiftState, int32_t X, int32_t Y) {
  if (TIceCreamGame* game = RunningIceCream()) game->SetMouse(X, Y);
}

void RegisterWindowClasses_iceCream(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TIceCreamGameForm", registration::WindowClass<TIceCreamGameForm>(
                                               "minigames", {&IceCreamGameForm}));
}
