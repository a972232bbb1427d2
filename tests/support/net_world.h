#pragma once
// The objects the protocol reaches through globals, created for one test
// with the families the test names registered, a stepped clock and an
// opened socket; everything is put back afterwards. Header-only, so the
// test binary of any folder links it against the folder libraries.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "gui/boxes/short_msg_panel.h"
#include "hud/gm_target.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"

namespace nettest {

// A message family's registration, as the program's list makes it.
using Family = std::function<void(net::Dispatcher& handlers, net::Composer& builders)>;

class NetWorld {
 public:
  explicit NetWorld(std::initializer_list<Family> families = {}) {
    platform::SetClock(&Clock);
    net::ResetConnection();
    Form1 = &Form;
    SendQueue = &sendQueue_;
    ReceiveQueue = &receiveQueue_;
    for (const Family& family : families)
      family(Connect.Handlers, Connect.Builders);
    FConnect = &Connect;
    FCtrl = &Ctrl;
    LocalPlayer = &Player;
    SystemForm = &System;
    WillCloseForm1 = &WillClose;
    IDPassoredForm = &Login;
    PhoneLockForm = &PhoneLock;
    CBAccChangePass = &TestAccount;
    TimedMsgBox = &Timed;
    Vu_GMForm = &GmTarget;
    GmManage = &Gm;
    GmForm = &GmConsole;
    MonitorManager = &Monitor;
    SocketOpenedFlag = 1;
  }
  ~NetWorld() {
    SocketOpenedFlag = 0;
    MonitorManager = nullptr;
    GmForm = nullptr;
    GmManage = nullptr;
    Vu_GMForm = nullptr;
    TimedMsgBox = nullptr;
    CBAccChangePass = nullptr;
    PhoneLockForm = nullptr;
    IDPassoredForm = nullptr;
    WillCloseForm1 = nullptr;
    SystemForm = nullptr;
    LocalPlayer = nullptr;
    FCtrl = nullptr;
    FConnect = nullptr;
    ReceiveQueue = nullptr;
    SendQueue = nullptr;
    Form1 = nullptr;
    net::ResetConnection();
    CapturedProtocolBody.clear();
    platform::SetClock(nullptr);
  }
  NetWorld(const NetWorld&) = delete;
  NetWorld& operator=(const NetWorld&) = delete;

  // The bodies queued for sending so far, without their frames.
  std::vector<std::string> Sent() const {
    std::vector<std::string> bodies;
    for (const std::string& item : sendQueue_) {
      // A framed item: F4 44, the body's length (16-bit, low byte first), the body.
      if (item.size() >= 4 && uint8_t(item[0]) == 0xF4 && uint8_t(item[1]) == 0x44 &&
          size_t(uint8_t(item[2]) | (uint8_t(item[3]) << 8)) == item.size() - 4) {
        bodies.push_back(item.substr(4));
      } else {
        bodies.push_back(item);
      }
    }
    return bodies;
  }
  void ClearSent() { sendQueue_.clear(); }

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
inline std::string B(std::initializer_list<int> bytes) {
  std::string out;
  for (const int b : bytes)
    out.push_back(char(uint8_t(b)));
  return out;
}

}  // namespace nettest
