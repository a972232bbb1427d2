#pragma once
#include "minigames/frame/game_exit_form.h"

namespace registration {
class WindowRegistry;
}

// The lucky game's exit window: only its Close button takes the mouse, so
// the game under it keeps following the pointer.
class TLuckeyForm : public TGameExitForm {
 public:
  TLuckeyForm();
  ~TLuckeyForm() override;

 protected:
  void QuitGame() override;
};

extern TLuckeyForm* LuckeyForm;

void RegisterWindowClasses_luckey(registration::WindowRegistry& Factories);
