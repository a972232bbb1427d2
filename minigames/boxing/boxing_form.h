#pragma once

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The boxing machine's window: only Close, and the boxer's place for the
// hover test. The window itself takes no click, so presses on the boxer
// reach the machine.
class TBoxingForm : public TFq_Form {
 public:
  TBoxingForm();
  ~TBoxingForm() override;

  TFq_FixedButton* CloseButton = nullptr;  // tag 6
  TFq_FixedButton* BoxerButton = nullptr;  // never shown

  virtual void CloseClick();
};

// The boxing game's window: the machine's layout; Close gives up at once.
class TBoxingForm2 : public TBoxingForm {
 public:
  TBoxingForm2();
  ~TBoxingForm2() override;
  void CloseClick() override;
};

extern TBoxingForm* BoxingForm;
extern TBoxingForm2* BoxingForm2;

void RegisterWindowClasses_boxing(registration::WindowRegistry& Factories);
