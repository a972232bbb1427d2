/*
 * A drop-gold window whose OK runs its own empty handler; it is registered by name together with
 * its global, which the destructor clears.
 */
#include "minigames/table_games/stakes_moeny.h"

#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"

TStakesMoeny* StakesMoeny = nullptr;

TStakesMoeny::TStakesMoeny() {
  ClassTag = "TStakesMoeny";
  OkButton->OnLeftUp = [this] { OkClick(); };
  Visible = false;
}

TStakesMoeny::~TStakesMoeny() {
  if (StakesMoeny == this) StakesMoeny = nullptr;
}

void TStakesMoeny::Show() {
  TWk_ThrowMoenyMenu::Show();
  // Only a window the base call left visible gets the amount.
  if (Visible) AmountField->SetText("100");
}

void RegisterWindowClasses_stakesMoeny(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TStakesMoeny",
                      registration::WindowClass<TStakesMoeny>("minigames", {&StakesMoeny}));
}
