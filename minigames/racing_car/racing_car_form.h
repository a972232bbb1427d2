/*
 * Declares the racing game's window, whose close click quits the running game with result 0, plus
 * its global pointer and registration.
 */
#pragma once

#include "minigames/frame/scrolling_road.h"

namespace registration {
class WindowRegistry;
}

// The racing game's exit window.
class TSport_RacingCar_Form : public TScrollingRoadForm {
 public:
  TSport_RacingCar_Form();
  ~TSport_RacingCar_Form() override;

  void CloseClick() override;
};

extern TSport_RacingCar_Form* RacingCarForm;

void RegisterWindowClasses_racingCar(registration::WindowRegistry& Factories);
