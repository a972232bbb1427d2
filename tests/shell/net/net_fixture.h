#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/main_form.h"
#include "shell/net/socket_events.h"
#include "shell/world/game_control.h"
#include "tests/net/net_fixture.h"

// The connection's fixture with the main window (whose log box takes the
// developer lines) and the game control (whose pause holds back the receive
// queue, as in the program); the socket events' hooks are emptied afterwards.
class SocketTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    FCtrl = &ctrl_;
    ReceiveQueueLinks().DispatchPaused = [this] { return ctrl_.DispatchPause != 0; };
  }
  void TearDown() override {
    shell::ResetConnectionLinks();
    FCtrl = nullptr;
    Form1 = nullptr;
    form_.reset();
    NetTest::TearDown();
  }
  const std::vector<std::string>& Log() const { return form_->Memo1.Lines(); }

  TFCtrl ctrl_;
  std::unique_ptr<TForm1> form_;
};
