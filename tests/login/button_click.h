#pragma once
// A mouse click on a button, as the window's input gives it.
#include "gui/widgets/fixed_button.h"

inline void Click(TFq_FixedButton* Button) {
  Button->PressedInside = true;
  Button->LeftButtonUp(0, 0, 0);
}
