#include "app/links.h"

#include "hud/chat_links.h"
#include "hud/chat_window.h"
#include "hud/quit_links.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "shell/frame/in_game_links.h"
#include "shell/input/input_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "shell/world/return_to_server.h"

void WireHudLinks() {
  TChatLinks& chat = ChatLinks();
  chat.ServerInfoFlag = [] { return ChosenServerFlag != 0; };
  chat.IsTextClean = [](const std::string& Text) { return TFCtrl::IsTextClean(Text); };
  chat.MaskBannedWords = [](const std::string& Line) { return TFCtrl::MaskBannedWords(Line); };
  chat.Windowed = [] { return Form1 && Form1->DisplayMode == 2; };

  // The chat window's keys and clicks reach the same owners as the main
  // window's.
  TChatWindowLinks& window = ChatWindowLinks();
  window.TypeQuickPhrase = [](int32_t n) { links::Call(shell::InputLinks().TypeQuickPhrase, n); };
  window.UseActionSlot = [](int32_t slot) {
    links::Call(shell::InGameLinks().UseActionSlot, slot);
  };
  window.ClearSocialDrag = [] { links::Call(shell::InputLinks().ClearSocialDrag); };
  window.InCastleWar = [] { return links::Ask(shell::InputLinks().InCastleWar, false); };
  window.TakeSkipDblClick = [] {
    return links::Ask(shell::InputLinks().TakeEventPressMark, false);
  };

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
