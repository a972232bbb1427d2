#include "app/links.h"

#include "panels/panel_links.h"
#include "shell/main_form.h"

// The player popup as the main window, the routers, the chat logs and the
// actor set reach it, and what the popup asks of the program.
void WirePanelsLinks() {
  TPanelLinks& panel = PanelLinks();
  panel.SceneTransitionRunning = [] { return Form1 && Form1->TransitionRunning(); };
}
