#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The lucky game's exit window: only its Close button takes the mouse, so
// the game under it keeps following the pointer.
class TLuckeyForm : public TFq_Form {
 public:
  TLuckeyForm();
  ~TLuckeyForm() override;

  TFq_FixedButton* CloseButton = nullptr;

  bool HitTest(int32_t X, int32_t Y) override;
  void CloseClick();
};

extern TLuckeyForm* LuckeyForm;

void RegisterWindowClasses_luckey(registration::WindowRegistry& Factories);
