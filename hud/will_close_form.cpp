#include "hud/will_close_form.h"

#include "hud/quit_links.h"
#include "hud/system_form.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_battle_state.h"

TQo_WillCloseForm1* WillCloseForm1 = nullptr;

void TQo_WillCloseForm1::SetPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width,
                                    int32_t Height) {
  PictureName = Name;
  PictureX = X;
  PictureY = Y;
  PictureWidth = Width;
  PictureHeight = Height;
}

void TQo_WillCloseForm1::Hide() {
  TFq_Form::Hide();
  Text.clear();
  net::Connection().DisconnectReason.clear();
  SetPicture("", 0, 0, 0, 0);
  TextBox.Visible = true;
}

void TQo_WillCloseForm1::BackToServerList() {
  TQuitLinks& hooks = QuitLinks();
  Hide();
  const bool autoBattle = LocalPlayer && LocalPlayerBattleState()->AutoBattleOn != 0;
  if (SystemForm && SystemForm->AutoReconnect != 0 &&
      (autoBattle || links::Ask(hooks.AutoReconnecting, false))) {
    links::Call(hooks.SetAutoReconnecting);
    if (LocalPlayer && LocalPlayerBattleState()->AutoPlayValue != 0)
      links::Call(hooks.ResumeAutoPlay, LocalPlayerBattleState()->AutoPlayValue);
  }
  links::Call(hooks.ReturnToServerSelect);
  if (SystemForm) SystemForm->ResetReconnect();
}

void TQo_WillCloseForm1::ExitGame() {
  Hide();
  Sleep(100);
  links::Call(QuitLinks().CloseMainWindow);
}

void TQo_WillCloseForm1::RunUpdater() {
  TQuitLinks& hooks = QuitLinks();
  links::Call(hooks.RestartProgram);
  links::Call(hooks.SetCloseMode, uint8_t(2));
  links::Call(hooks.CloseMainWindow);
}
