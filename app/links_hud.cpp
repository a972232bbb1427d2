#include "app/links.h"

#include "hud/chat_links.h"
#include "shell/world/game_control.h"

void WireHudLinks() {
  TChatLinks& chat = ChatLinks();
  chat.ServerInfoFlag = [] { return ChosenServerFlag != 0; };
  chat.IsTextClean = [](const std::string& Text) { return TFCtrl::IsTextClean(Text); };
  chat.MaskBannedWords = [](const std::string& Line) { return TFCtrl::MaskBannedWords(Line); };
}
