// The tree game's exit window.
#include "minigames/tree_chop/ktree_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/tree_chop/ktree.h"

TKtreeForm* KtreeForm = nullptr;

TKtreeForm::TKtreeForm() {
  ClassTag = "TKtreeForm";
  Movable = false;
  // The screen itself, so that Close lies on it at the bottom right (placed
  // at (230, 30) the window would put it beyond the 800 x 600 screen).
  Left = Top = 0;
  Width = 800;
  Height = 600;
  ExitButton = NewPictureButton(this, "Hunting_Exit_Btn", 700, 560, 57, 26);
  ExitButton->SetHint("Close");
  ExitButton->OnLeftDown = [] {
    if (TKtree* game = RunningKtree()) game->Quit(0);
  };
  Visible = false;
}

TKtreeForm::~TKtreeForm() {
  if (KtreeForm == this) KtreeForm = nullptr;
}

void RegisterWindowClasses_ktree(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TKtreeForm",
                      registration::WindowClass<TKtreeForm>("minigames", {&KtreeForm}));
}
