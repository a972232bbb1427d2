#include "app/links.h"

#include "login/login_windows.h"
#include "platform/clock.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

void WireLoginLinks() {
  TLoginWindowsLinks& windows = LoginWindowsLinks();
  windows.DeferAction = [](uint8_t action) {
    if (!Form1) return;
    Form1->DeferredAction = action;
    Form1->DeferredSince = Now();
  };
  windows.ClearLoggedIn = [] {
    if (FCtrl) FCtrl->LoggedIn = 0;
  };
}
