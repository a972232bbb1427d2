// The racing game's window.
#include "minigames/racing_car/racing_car_form.h"

#include "gui/manager/window_registry.h"
#include "minigames/racing_car/racing_car.h"

TSport_RacingCar_Form* RacingCarForm = nullptr;

TSport_RacingCar_Form::TSport_RacingCar_Form() : TScrollingRoadForm("TSport_RacingCar_Form") {}

// Clears the global only if it still points here, so destroying an old window cannot drop a newer
// one.
TSport_RacingCar_Form::~TSport_RacingCar_Form() {
  if (RacingCarForm == this) RacingCarForm = nullptr;
}

// Without a running game the click does nothing.
void TSport_RacingCar_Form::CloseClick() {
  if (TSport_RacingCar* game = RunningRacingCar()) game->Quit(0);
}

// Hands over the address of RacingCarForm, which these files otherwise only read or clear.
void RegisterWindowClasses_racingCar(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSport_RacingCar_Form", registration::WindowClass<TSport_RacingCar_Form>(
                                                   "minigames", {&RacingCarForm}));
}
