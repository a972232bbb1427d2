// The pumpkin game's exit window.
#include "minigames/pumpkin/pumpkin_form.h"

#include "gui/manager/window_registry.h"
#include "minigames/pumpkin/pumpkin_game.h"

// Passes the exit window's quit on to the running game and registers the window with the global
// pointer through which the game shows and hides it.
TPumpkinForm* PumpkinForm = nullptr;

TPumpkinForm::TPumpkinForm() : TGameExitForm("TPumpkinForm") {}

TPumpkinForm::~TPumpkinForm() {
  // The pointer is cleared just when it means this window, so destroying another instance leaves
  // it alone.
  if (PumpkinForm == this) PumpkinForm = nullptr;
}

void TPumpkinForm::QuitGame() {
  if (TPumpkin* game = RunningPumpkin()) game->Quit(0);
}

void RegisterWindowClasses_pumpkin(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPumpkinForm",
                      registration::WindowClass<TPumpkinForm>("minigames", {&PumpkinForm}));
}
