#include "app/links.h"

#include "panels/panel_links.h"
#include "panels/player_rb_form.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"
#include "world/actor_set.h"

// The player popup as the main window, the routers, the chat logs and the
// actor set reach it, and what the popup asks of the program.
void WirePanelsLinks() {
  TPanelLinks& panel = PanelLinks();
  panel.SceneTransitionRunning = [] { return Form1 && Form1->TransitionRunning(); };

  // A right click on an actor opens the main window's popup.
  TActorSetLinks& actors = ActorSetLinks();
  actors.OpenPlayerPopup = [](uint32_t id, uint8_t kind, int32_t x, int32_t y) {
    if (PlayerRBForm) PlayerRBForm->Open(id, kind, x, y);
  };
  actors.ClearMouseHeld = [] {
    if (fMouse) fMouse->Held = 0;
  };
}
