// The lucky game's exit window.
#include "minigames/lucky/luckey_form.h"

#include "gui/manager/window_registry.h"
#include "minigames/lucky/luckey_game.h"

// Keeps the exit window reachable through one global pointer that its destructor clears, and
// passes the exit request on as Quit(0) to the running lucky game, if there is one.
TLuckeyForm* LuckeyForm = nullptr;

TLuckeyForm::TLuckeyForm() : TGameExitForm("TLuckeyForm") {}

TLuckeyForm::~TLuckeyForm() {
  if (LuckeyForm == this) LuckeyForm = nullptr;
}

void TLuckeyForm::QuitGame() {
  if (TLuckey* game = RunningLuckey()) game->Quit(0);
}

void RegisterWindowClasses_luckey(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TLuckeyForm",
                      registration::WindowClass<TLuckeyForm>("minigames", {&LuckeyForm}));
}
