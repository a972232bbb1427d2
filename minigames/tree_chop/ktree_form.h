#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The tree game's exit window: no picture, one Close button.
class TKtreeForm : public TFq_Form {
 public:
  TKtreeForm();
  ~TKtreeForm() override;

  TFq_FixedButton* ExitButton = nullptr;
};

extern TKtreeForm* KtreeForm;

void RegisterWindowClasses_ktree(registration::WindowRegistry& Factories);
