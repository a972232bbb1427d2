// The arrow dance's window.
#include "minigames/arrow_dance/dance_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/arrow_dance/dance_game.h"

CDance_Form* DanceForm = nullptr;

CDance_Form::CDance_Form() {
  ClassTag = "CDance_Form";
  Movable = false;
  SetPosition(230, 30);
  SetSize(832, 640);
  SetBorders(75, 90, 80, 53);
  // Without a picture the window's own area is never hit.
  PixelHitTest = true;
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 740, 637, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  Visible = false;
}

CDance_Form::~CDance_Form() {
  if (DanceForm == this) DanceForm = nullptr;
}

void CDance_Form::CloseClick() {
  if (CDance_Chack* game = RunningDance()) game->Quit(0);
}

void RegisterWindowClasses_arrowDance(registration::WindowRegistry& Factories) {
  Factories.AddWindow("CDance_Form",
                      registration::WindowClass<CDance_Form>("minigames", {&DanceForm}));
}
