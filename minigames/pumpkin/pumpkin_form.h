#pragma once
#include "minigames/frame/game_exit_form.h"

namespace registration {
class WindowRegistry;
}

// The pumpkin game's exit window: only its Close button takes the mouse, so
// the game under it takes every press as a shot.
class TPumpkinForm : public TGameExitForm {
 public:
  TPumpkinForm();
  ~TPumpkinForm() override;

 protected:
  void QuitGame() override;
};

extern TPumpkinForm* PumpkinForm;

void RegisterWindowClasses_pumpkin(registration::WindowRegistry& Factories);
