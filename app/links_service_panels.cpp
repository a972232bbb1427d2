#include "app/links.h"
#include "features/events/activity_form.h"
#include "features/housing/utensil_manage.h"
#include "items/drop_windows.h"
#include "items/item_use.h"
#include "panels/balance_form.h"
#include "panels/lucky_star_forms.h"
#include "shell/world/game_control.h"

#include <string>

// The bag's transfusion item and the house's transfusion furniture open the
// balance window, which keeps its own raised flag; the event calendar's lucky-star event opens the
// lottery's entry page.
void WireServicePanelLinks() {
  ItemUseLinks().OpenBalance = [] {
    if (BalanceForm) BalanceForm->OpenWithItem();
  };
  UtensilLinks().OpenBalance = [] {
    if (BalanceForm) BalanceForm->OpenFromFurniture();
  };
  UtensilLinks().IsTextClean = [](const std::string& text) { return TFCtrl::IsTextClean(text); };
  DropWindowLinks().BalanceRaised = []() -> bool* {
    return BalanceForm ? &BalanceForm->RaisedOnce : nullptr;
  };
  ActivityLinks().ShowLuckyStarInfo = [] {
    if (LuckyStarInfo) LuckyStarInfo->Show();
  };
}
