// The boxing machine's window.
#include "minigames/boxing/boxing_form.h"

#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/boxing/boxing_game.h"
#include "minigames/boxing/boxing_game2.h"

// Lays out the windows of the boxing machine and the boxing game and passes their Close button to
// whichever game is running. Both windows are registered under their class names with the global
// pointers below, and the game shows, hides and hit-tests its window through them.
TBoxingForm* BoxingForm = nullptr;
TBoxingForm2* BoxingForm2 = nullptr;

TBoxingForm::TBoxingForm() {
  ClassTag = "TBoxingForm";
  Movable = false;
  SetPosition(230, 30);
  SetSize(583, 600);
  SetBorders(75, 90, 80, 53);
  // No picture: with the pixel test on, the window's own area is never hit.
  PixelHitTest = true;
  // Loaded before the boxer button is made from the same picture.
  if (PicDB && PicDB->IndexOfName("BoxingGameBoxer") < 0)
    PicDB->LoadFromPacks("BoxingGameBoxer", 0, 0, true);
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 500, 560, 57, 26);
  CloseButton->Tag = 6;
  CloseButton->SetHint("Close");
  // The call is virtual, so the second window's Close reaches its own CloseClick without setting
  // the handler again.
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  BoxerButton = NewPictureButton(this, "BoxingGameBoxer", 25, 337, 339, 201);
  BoxerButton->Visible = false;
  Visible = false;
}

TBoxingForm::~TBoxingForm() {
  // Clears the global only if it points at this window, so a newer one stays registered.
  if (BoxingForm == this) BoxingForm = nullptr;
}

void TBoxingForm::CloseClick() {
  if (TSportBoxing* m = RunningBoxing()) m->CloseClick();
}

TBoxingForm2::TBoxingForm2() {
  ClassTag = "TBoxingForm2";
}

TBoxingForm2::~TBoxingForm2() {
  if (BoxingForm2 == this) BoxingForm2 = nullptr;
}

void TBoxingForm2::CloseClick() {
  if (TSportBoxing2* g = RunningBoxing2()) g->Quit(0);
}

void RegisterWindowClasses_boxing(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TBoxingForm",
                      registration::WindowClass<TBoxingForm>("minigames", {&BoxingForm}));
  Factories.AddWindow("TBoxingForm2",
                      registration::WindowClass<TBoxingForm2>("minigames", {&BoxingForm2}));
}
