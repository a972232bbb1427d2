#pragma once

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The boating game's window: no picture, only its Close button at the
// bottom right, so the river stays free for the mouse.
class TSport_Boating_Form : public TFq_FixedForm {
 public:
  TSport_Boating_Form();
  ~TSport_Boating_Form() override;

  TFq_FixedButton* CloseButton = nullptr;

  void CloseClick();
};

extern TSport_Boating_Form* BoatingForm;

void RegisterWindowClasses_boating(registration::WindowRegistry& Factories);
