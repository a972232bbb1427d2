#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The claw machine's control window: Left and Right (held), Grab and Close.
class TCatchDollForm : public TFq_Form {
 public:
  TCatchDollForm();
  ~TCatchDollForm() override;

  TFq_FixedButton* LeftButton = nullptr;   // tag 1
  TFq_FixedButton* RightButton = nullptr;  // tag 2
  TFq_FixedButton* GrabButton = nullptr;   // tag 3
  TFq_FixedButton* CloseButton = nullptr;  // tag 6

  // While a play runs, the claw takes the button's state; before, the
  // machine asks for payment.
  void ButtonDown(int32_t Tag);
  void ButtonUp(int32_t Tag);
  void CloseClick();
};

extern TCatchDollForm* CatchDollForm;

void RegisterWindowClasses_catchDoll(registration::WindowRegistry& Factories);
