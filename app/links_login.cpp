#include "app/links.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "gui/boxes/talk_msg_form.h"
#include "login/login_messages.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "platform/clock.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_set.h"
#include "world/world_players.h"

void WireLoginLinks() {
  TLoginReplyLinks& replies = LoginReplyLinks();
  replies.RecvServerInfo = [](std::string_view payload) {
    if (Form1) Form1->RecvServerInfo(payload);
  };
  replies.RevPhoneLock = [](std::string_view payload) {
    if (PhoneLockForm) PhoneLockForm->RevPhoneLock(payload);
  };
  // 1/1: the world list forgets the player, then its actor leaves the map.
  replies.PlayerLeft = [](uint32_t id) {
    if (WHumManage) WHumManage->RemoveWorldPlayer(id);
    if (HumManage) HumManage->RemovePlayer(id);
  };
  replies.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  replies.MarkLoggedIn = [] {
    if (FCtrl) FCtrl->LoggedIn = 1;
  };
  replies.StartTransition = [](uint8_t kind) {
    if (Form1) Form1->StartTransition(kind);
  };

  TTestAccountLinks& account = TestAccountLinks();
  account.RevTestAccount = [](std::string_view payload) {
    if (CBAccChangePass) CBAccChangePass->RevTestAccount(payload);
  };
  account.RevPasswordSet = [](std::string_view payload) {
    if (CBAccChangePass) CBAccChangePass->RevPasswordSet(payload);
  };
  account.RevNotice = [](const std::string& text) {
    if (CBAccChangePass) {
      CBAccChangePass->RevRefused(text);
    } else if (TimedMsgBox) {
      TimedMsgBox->ShowMessage(text, 2'000, false, false);
    }
  };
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
