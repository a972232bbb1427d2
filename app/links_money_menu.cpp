// The business menu as it reaches the main window's mouse, the castle's
// trade and stall bans, the running mini-game and the server played on.
#include "app/links.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/trade/money_menu.h"
#include "features/trade/stall_windows.h"
#include "minigames/sport_manage.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

void WireMoneyMenuLinks() {
  TMoneyMenuLinks& menu = MoneyMenuLinks();
  menu.SetupMouse = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
  menu.CheckTradeBan = &TCastleManage::CheckTradeBan;
  menu.CheckStallBan = &TCastleManage::CheckStallBan;
  menu.MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
  StallWindowLinks().CheckNameText = [](std::string_view text) {
    return TFCtrl::CheckNameText(text);
  };
}
