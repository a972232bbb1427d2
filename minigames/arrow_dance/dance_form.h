#pragma once

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The arrow dance's window: no picture, only its Close button takes the
// mouse.
class CDance_Form : public TFq_Form {
 public:
  CDance_Form();
  ~CDance_Form() override;

  TFq_FixedButton* CloseButton = nullptr;

  void CloseClick();
};

extern CDance_Form* DanceForm;

void RegisterWindowClasses_arrowDance(registration::WindowRegistry& Factories);
