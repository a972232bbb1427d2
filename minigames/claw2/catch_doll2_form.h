#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The second claw machine's control window: Left and Right (held), Grab and
// Close. The buttons steer only while play runs.
class TCatchDollForm2 : public TFq_Form {
 public:
  TCatchDollForm2();
  ~TCatchDollForm2() override;

  TFq_FixedButton* LeftButton = nullptr;   // tag 1
  TFq_FixedButton* RightButton = nullptr;  // tag 2
  TFq_FixedButton* GrabButton = nullptr;   // tag 3
  TFq_FixedButton* CloseButton = nullptr;  // tag 6

  void ButtonDown(int32_t Tag);
  void ButtonUp(int32_t Tag);
  void CloseClick();
};

extern TCatchDollForm2* CatchDollForm2;

void RegisterWindowClasses_catchDoll2(registration::WindowRegistry& Factories);
