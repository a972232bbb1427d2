#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The pumpkin game's exit window: only its Close button takes the mouse, so
// the game under it takes every press as a shot.
class TPumpkinForm : public TFq_Form {
 public:
  TPumpkinForm();
  ~TPumpkinForm() override;

  TFq_FixedButton* CloseButton = nullptr;

  bool HitTest(int32_t X, int32_t Y) override;
  void CloseClick();
};

extern TPumpkinForm* PumpkinForm;

void RegisterWindowClasses_pumpkin(registration::WindowRegistry& Factories);
