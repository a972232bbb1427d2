// The racing game's window.
#include "minigames/racing_car/racing_car_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/racing_car/racing_car.h"

TSport_RacingCar_Form* RacingCarForm = nullptr;

TSport_RacingCar_Form::TSport_RacingCar_Form() {
  ClassTag = "TSport_RacingCar_Form";
  Movable = false;
  // The window is only as large as its button: the rest of the screen is
  // the road's.
  SetPosition(720, 540);
  SetSize(57, 26);
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 0, 0, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

TSport_RacingCar_Form::~TSport_RacingCar_Form() {
  if (RacingCarForm == this) RacingCarForm = nullptr;
}

void TSport_RacingCar_Form::CloseClick() {
  if (TSport_RacingCar* game = RunningRacingCar()) game->Quit(0);
}

void RegisterWindowClasses_racingCar(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSport_RacingCar_Form", registration::WindowClass<TSport_RacingCar_Form>(
                                                   "minigames", {&RacingCarForm}));
}
