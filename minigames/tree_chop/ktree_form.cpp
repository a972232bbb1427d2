// The tree game's exit window.
#include "minigames/tree_chop/ktree_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/tree_chop/ktree.h"

TKtreeForm* KtreeForm = nullptr;

TKtreeForm::TKtreeForm() {
  ClassTag = "TKtreeForm";
  Movable = false;
  // Only the button, at the screen's bottom right above the bottom band:
  // the window the game describes (832 x 640 from (230, 30), the button at
  // (700, 600) in it) would put Close beyond the 800 x 600 screen.
  Left = 700;
  Top = 600 - 25 - 26;
  Width = 57;
  Height = 26;
  ExitButton = NewPictureButton(this, "Hunting_Exit_Btn", 0, 0, 57, 26);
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
