#pragma once
// The connection with the families a login test names, and the objects the
// login replies reach: the local player, the system and closing windows, the
// login and test-account windows and the timed message box. Everything is put
// back afterwards.
#include <initializer_list>

#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "player/player.h"
#include "tests/support/net_session.h"

namespace logintest {

struct LoginWorld : nettest::NetSession {
  explicit LoginWorld(std::initializer_list<nettest::Family> families = {}) : NetSession(families) {
    LocalPlayer = &Player;
    SystemForm = &System;
    WillCloseForm1 = &WillClose;
    IDPassoredForm = &Login;
    PhoneLockForm = &PhoneLock;
    CBAccChangePass = &TestAccount;
    TimedMsgBox = &Timed;
  }
  ~LoginWorld() {
    TimedMsgBox = nullptr;
    CBAccChangePass = nullptr;
    PhoneLockForm = nullptr;
    IDPassoredForm = nullptr;
    WillCloseForm1 = nullptr;
    SystemForm = nullptr;
    LocalPlayer = nullptr;
  }

  TPlayer Player;
  TFq_SystemForm System;
  TQo_WillCloseForm1 WillClose;
  TFq_IDPassored Login;
  TPhoneLockForm PhoneLock;
  THv_CBAccChangePass TestAccount;
  TFq_TalkMsgFormPlus Timed;
};

}  // namespace logintest
