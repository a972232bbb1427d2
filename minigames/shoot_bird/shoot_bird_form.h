#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The bird game's window over its board; its Close sits at the screen's
// bottom right corner.
class TShootBirdForm : public TFq_Form {
 public:
  TShootBirdForm();
  ~TShootBirdForm() override;

  TFq_FixedButton* ExitButton = nullptr;

  // The board's place, and the button's at the screen's corner.
  void LayOut();
  // Leaves at once with a loss (nothing when the game has reported).
  void ExitClick();
};

extern TShootBirdForm* ShootBirdForm;

void RegisterWindowClasses_shootBird(registration::WindowRegistry& Factories);
