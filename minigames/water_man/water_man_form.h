#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The pipe game's window over the board; its Close sits at the screen's
// bottom right corner.
class TWaterManForm : public TFq_Form {
 public:
  TWaterManForm();
  ~TWaterManForm() override;

  TFq_FixedButton* ExitButton = nullptr;

  // The board's place, and the button's at the screen's corner.
  void LayOut();
  void ExitClick();
};

extern TWaterManForm* WaterManForm;

void RegisterWindowClasses_waterMan(registration::WindowRegistry& Factories);
