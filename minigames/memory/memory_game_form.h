#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The memory game's window: no picture of its own, only the Close button
// takes the mouse, so clicks on the board reach the game.
class TMemoryGameForm : public TFq_Form {
 public:
  TMemoryGameForm();
  ~TMemoryGameForm() override;

  TFq_FixedButton* CloseButton = nullptr;

  void CloseClick();
};

extern TMemoryGameForm* MemoryGameForm;

void RegisterWindowClasses_memory(registration::WindowRegistry& Factories);
