#pragma once

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The racing game's window: no picture, only its Close button at the
// bottom right, so the road stays free for the mouse.
class TSport_RacingCar_Form : public TFq_FixedForm {
 public:
  TSport_RacingCar_Form();
  ~TSport_RacingCar_Form() override;

  TFq_FixedButton* CloseButton = nullptr;

  void CloseClick();
};

extern TSport_RacingCar_Form* RacingCarForm;

void RegisterWindowClasses_racingCar(registration::WindowRegistry& Factories);
