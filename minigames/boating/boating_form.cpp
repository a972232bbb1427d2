// The boating game's window.
#include "minigames/boating/boating_form.h"

#include "gui/manager/window_registry.h"
#include "minigames/boating/boating_game.h"

TSport_Boating_Form* BoatingForm = nullptr;

TSport_Boating_Form::TSport_Boating_Form() : TScrollingRoadForm("TSport_Boating_Form") {}

TSport_Boating_Form::~TSport_Boating_Form() {
  // Only the window the pointer names may clear it; destroying another instance leaves it alone.
  if (BoatingForm == this) BoatingForm = nullptr;
}

void TSport_Boating_Form::CloseClick() {
  // The click only ends the game, with result 0; the game's destructor hides the window. With no
  // game running nothing happens.
  if (TSport_BoatingGame* game = RunningBoating()) game->Quit(0);
}

void RegisterWindowClasses_boating(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSport_Boating_Form",
                      registration::WindowClass<TSport_Boating_Form>("minigames", {&BoatingForm}));
}
