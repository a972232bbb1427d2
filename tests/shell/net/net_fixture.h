#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/net/socket_events.h"
#include "shell/world/game_control.h"

// The connection's globals in a fresh state (both queues, the game-control
// object whose pause holds back the receive queue, a connection object, the
// main window's developer log, a stepped clock and a key of the test's own),
// and the windows the socket events show and hide.
class SocketTest : public ::testing::Test {
 protected:
  static constexpr uint8_t kKey = 0xA5;

  void SetUp() override {
    platform::SetClock(&clock_);
    platform::ClientSettings().Set(net::kConnectionKeySetting, "0xA5");
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    connect_ = std::make_unique<TFConnect>();
    FConnect = connect_.get();
    FCtrl = &ctrl_;
    ReceiveQueueLinks().DispatchPaused = [this] { return ctrl_.DispatchPause != 0; };
    ReceiveQueue = new StringQueue();
    SendQueue = new StringQueue();
    net::ResetConnection();
    CapturedProtocolBody.clear();
    IDPassoredForm = &login_;
    SelectCharacterForm = &characters_;
    SelectServerForm = &servers_;
    SystemForm = &system_;
    CBAccChangePass = &changePass_;
    PhoneLockForm = &phoneLock_;
    WillCloseForm1 = &notice_;
    TimedMsgBox = &timed_;
    LocalPlayer = &player_;
  }

  void TearDown() override {
    LocalPlayer = nullptr;
    TimedMsgBox = nullptr;
    WillCloseForm1 = nullptr;
    PhoneLockForm = nullptr;
    CBAccChangePass = nullptr;
    SystemForm = nullptr;
    SelectServerForm = nullptr;
    SelectCharacterForm = nullptr;
    IDPassoredForm = nullptr;
    StatusPendingBytes.clear();
    net::SetSendTarget({});
    net::FreeGameSockets();
    net::ResetConnection();
    delete ReceiveQueue;
    ReceiveQueue = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    ReceiveQueueLinks() = {};
    FCtrl = nullptr;
    FConnect = nullptr;
    Form1 = nullptr;
    platform::ClientSettings().Set(net::kConnectionKeySetting,
                                   platform::Settings::Default(net::kConnectionKeySetting));
    platform::SetClock(nullptr);
  }

  // The bodies waiting in ReceiveQueue.
  std::vector<std::string> Received() const { return {ReceiveQueue->begin(), ReceiveQueue->end()}; }
  // Moves the clock on.
  void Advance(uint32_t ms) { clock_.Advance(ms); }
  const std::vector<std::string>& Log() const { return form_->Memo1.Lines(); }

  platform::SteppedClock clock_;
  TFCtrl ctrl_;
  std::unique_ptr<TFConnect> connect_;
  std::unique_ptr<TForm1> form_;
  TFq_IDPassored login_;
  TFq_SelectCharacter characters_;
  TFq_SelectServer servers_;
  TFq_SystemForm system_;
  THv_CBAccChangePass changePass_;
  TPhoneLockForm phoneLock_;
  // The notice as made (a window cannot be assigned).
  void ClearNotice() {
    notice_.Visible = false;
    notice_.Text.clear();
    notice_.TextBox.Visible = true;
    notice_.BackButton.Visible = notice_.ExitButton.Visible = false;
    notice_.UpdateButton.Visible = notice_.ExitButton2.Visible = false;
    notice_.SetPicture("", 0, 0, 0, 0);
  }
  TQo_WillCloseForm1 notice_;
  TFq_TalkMsgFormPlus timed_;
  TPlayer player_;
};
