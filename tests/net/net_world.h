#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/boxes/short_msg_panel.h"
#include "hud/gm_target.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/net/queues.h"
#include "shell/world/game_control.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"

namespace nettest {

// The objects the protocol reaches through globals, created for one test
// with the message families registered, a stepped clock and an opened
// socket; everything is put back afterwards.
class NetWorld {
 public:
  NetWorld();
  ~NetWorld();
  NetWorld(const NetWorld&) = delete;
  NetWorld& operator=(const NetWorld&) = delete;

  // The bodies queued for sending so far, without their frames.
  std::vector<std::string> Sent() const;
  void ClearSent();

  platform::SteppedClock Clock;
  TForm1 Form;
  TFConnect Connect;
  TFCtrl Ctrl;
  TPlayer Player;
  TFq_SystemForm System;
  TQo_WillCloseForm1 WillClose;
  TFq_IDPassored Login;
  TPhoneLockForm PhoneLock;
  THv_CBAccChangePass TestAccount;
  TFq_TalkMsgFormPlus Timed;
  TVu_GMForm GmTarget;
  TGmManage Gm;
  TGmForm GmConsole;
  TMonitorManager Monitor;

 private:
  StringQueue sendQueue_;
  StringQueue receiveQueue_;
};

// Bytes from a list of values (tests write bodies as numbers).
std::string B(std::initializer_list<int> bytes);

}  // namespace nettest
