#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/connect.h"
#include "platform/clock.h"
#include "shell/main_form.h"
#include "shell/net/game_sockets.h"
#include "shell/net/queues.h"
#include "shell/world/game_control.h"

// The connection's globals in a fresh state: both queues, the game-control
// object, a connection object whose handlers the test registers, the main
// window's developer log, a stepped clock and a key of the test's own.
class NetTest : public ::testing::Test {
 protected:
  static constexpr uint8_t kKey = 0xA5;

  void SetUp() override;
  void TearDown() override;

  // The bodies waiting in ReceiveQueue.
  std::vector<std::string> Received() const;
  // Moves the clock on.
  void Advance(uint32_t ms) { clock_.Advance(ms); }
  const std::vector<std::string>& Log() const { return form_->Memo1.Lines(); }

  platform::SteppedClock clock_;
  TFCtrl ctrl_;
  std::unique_ptr<TFConnect> connect_;
  std::unique_ptr<TForm1> form_;
};
