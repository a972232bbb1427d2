#include "app/links.h"

#include "hud/chat_links.h"
#include "shell/world/game_control.h"

void WireHudLinks() {
  TChatLinks& chat = ChatLinks();
  chat.ServerInfoFlag = [] { return ChosenServerFlag != 0; };
}
