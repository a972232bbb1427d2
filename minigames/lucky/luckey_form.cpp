// The lucky game's exit window.
#include "minigames/lucky/luckey_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/lucky/luckey_game.h"

TLuckeyForm* LuckeyForm = nullptr;

TLuckeyForm::TLuckeyForm() {
  ClassTag = "TLuckeyForm";
  Movable = false;
  SetPosition(230, 30);
  SetSize(832, 640);
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 700, 600, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

TLuckeyForm::~TLuckeyForm() {
  if (LuckeyForm == this) LuckeyForm = nullptr;
}

bool TLuckeyForm::HitTest(int32_t, int32_t) {
  return false;
}

void TLuckeyForm::CloseClick() {
  if (TLuckey* game = RunningLuckey()) game->Quit(0);
}

void RegisterWindowClasses_luckey(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TLuckeyForm",
                      registration::WindowClass<TLuckeyForm>("minigames", {&LuckeyForm}));
}
