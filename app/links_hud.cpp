#include "app/links.h"

#include "hud/chat_links.h"
#include "hud/quit_links.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "shell/world/return_to_server.h"

void WireHudLinks() {
  TChatLinks& chat = ChatLinks();
  chat.ServerInfoFlag = [] { return ChosenServerFlag != 0; };
  chat.IsTextClean = [](const std::string& Text) { return TFCtrl::IsTextClean(Text); };
  chat.MaskBannedWords = [](const std::string& Line) { return TFCtrl::MaskBannedWords(Line); };
  chat.Windowed = [] { return Form1 && Form1->DisplayMode == 2; };

  TQuitLinks& quit = QuitLinks();
  quit.ReturnToServerSelect = [] { shell::ReturnToServerSelect(); };
  quit.SetCloseMode = [](uint8_t mode) {
    if (Form1) Form1->CloseMode = mode;
  };
  quit.CloseMainWindow = [] {
    if (Form1) Form1->Close();
  };
  quit.ClearTransitionFlag = [] {
    // The running transition stops where it is; its done-handler waits for
    // the next one.
    if (Form1) Form1->TransKind = Form1->TransStep = 0;
  };
  quit.RestartProgram = [] {
    if (Form1) Form1->RestartProgram();
  };
  quit.DeleteReconnectFile = [] {
    if (LocalPlayer) EraseReconnectRecord(ReconnectKeyOf(LocalPlayer->Id));
  };
  quit.AutoReconnecting = [] { return IDPassoredForm && IDPassoredForm->AutoLogin; };
  quit.SetAutoReconnecting = [] {
    if (IDPassoredForm) IDPassoredForm->AutoLogin = true;
  };
}
