#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_Button;
namespace registration {
class WindowRegistry;
}

// The exit panel: one button a game places on the screen while it plays;
// pressing it gives the game up. The panel itself has no picture and lies at
// the screen origin, so the button's place is a screen position.
class Pv_GameExplain : public TFq_Form {
 public:
  Pv_GameExplain();
  ~Pv_GameExplain() override;

  uint8_t GameType = 0;  // the game that placed the button last
  TFq_Button* ExitButton = nullptr;

  // Picture and place of the button by GameType.
  void SetExitButton();
  void LeaveClick();
};

extern Pv_GameExplain* GameExplain;

void RegisterWindowClasses_gameExplain(registration::WindowRegistry& Factories);
