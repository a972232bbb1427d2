/*
 * Declares the boating game's window, whose close button ends the running game, with its global
 * pointer and its registration function.
 */
#pragma once

#include "minigames/frame/scrolling_road.h"

namespace registration {
class WindowRegistry;
}

// The boating game's exit window.
class TSport_Boating_Form : public TScrollingRoadForm {
 public:
  TSport_Boating_Form();
  ~TSport_Boating_Form() override;

  void CloseClick() override;
};

extern TSport_Boating_Form* BoatingForm;

void RegisterWindowClasses_boating(registration::WindowRegistry& Factories);
