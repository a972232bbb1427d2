// The settings window's tips button toggles the tips window (features/events).
#include "app/links.h"
#include "features/events/online_info.h"
#include "hud/system_form_links.h"

void WireEventsInfoLinks() {
  SystemFormLinks().ToggleTips = [] {
    if (Ux_OnLineTip) Ux_OnLineTip->ToggleVisible();
  };
}
