// The boating game's window.
#include "minigames/boating/boating_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/boating/boating_game.h"

TSport_Boating_Form* BoatingForm = nullptr;

TSport_Boating_Form::TSport_Boating_Form() {
  ClassTag = "TSport_Boating_Form";
  Movable = false;
  // The window is only as large as its button: the rest of the screen is
  // the river's.
  SetPosition(720, 540);
  SetSize(57, 26);
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 0, 0, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

TSport_Boating_Form::~TSport_Boating_Form() {
  if (BoatingForm == this) BoatingForm = nullptr;
}

void TSport_Boating_Form::CloseClick() {
  if (TSport_BoatingGame* game = RunningBoating()) game->Quit(0);
}

void RegisterWindowClasses_boating(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSport_Boating_Form",
                      registration::WindowClass<TSport_Boating_Form>("minigames", {&BoatingForm}));
}
