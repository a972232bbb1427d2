/*
 * Builds a game's exit window, whose own hit test fails everywhere; pressing Close runs
 * CloseClick, which hands over to the derived class's QuitGame.
 */
#include "minigames/frame/game_exit_form.h"

#include "gui/widgets/fixed_button.h"

TGameExitForm::TGameExitForm(const char* Class) {
  ClassTag = Class;
  Movable = false;
  SetPosition(230, 30);
  SetSize(832, 640);
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 700, 600, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

bool TGameExitForm::HitTest(int32_t, int32_t) {
  return false;
}

void TGameExitForm::CloseClick() {
  QuitGame();
}
