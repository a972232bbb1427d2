#include "app/links.h"

#include "gui/base/gui_links.h"
#include "hud/chat_window.h"
#include "player/player.h"

void WireGuiLinks() {
  TGuiLinks& gui = GuiLinks();
  gui.LocalPlayerInBattleRole = [] { return LocalPlayer && LocalPlayer->BattleRole != 0; };
  gui.LocalPlayerId = [] { return LocalPlayer ? LocalPlayer->Id : 0u; };
  gui.LocalPlayerScene = [] { return LocalPlayer ? LocalPlayer->SceneNumber : uint16_t(0); };
  gui.ChatDisplay = [] { return Form6 ? Form6->DXDraw2 : nullptr; };
  gui.ChatWindowActive = [] { return Form6 && Form6->Active; };
}
