// The pumpkin game's exit window.
#include "minigames/pumpkin/pumpkin_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/pumpkin/pumpkin_game.h"

TPumpkinForm* PumpkinForm = nullptr;

TPumpkinForm::TPumpkinForm() {
  ClassTag = "TPumpkinForm";
  Movable = false;
  SetPosition(230, 30);
  SetSize(832, 640);
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 700, 600, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

TPumpkinForm::~TPumpkinForm() {
  if (PumpkinForm == this) PumpkinForm = nullptr;
}

bool TPumpkinForm::HitTest(int32_t, int32_t) {
  return false;
}

void TPumpkinForm::CloseClick() {
  if (TPumpkin* game = RunningPumpkin()) game->Quit(0);
}

void RegisterWindowClasses_pumpkin(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPumpkinForm",
                      registration::WindowClass<TPumpkinForm>("minigames", {&PumpkinForm}));
}
