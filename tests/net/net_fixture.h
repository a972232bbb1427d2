#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/connect.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/settings.h"

// The connection's globals in a fresh state: both queues, a pause switch the
// receive queue asks (a scene change holds it back in the program), a
// connection object whose handlers the test registers, a developer log, a
// stepped clock and a key of the test's own.
class NetTest : public ::testing::Test {
 protected:
  static constexpr uint8_t kKey = 0xA5;

  void SetUp() override {
    platform::SetClock(&clock_);
    platform::ClientSettings().Set(net::kConnectionKeySetting, "0xA5");
    platform::SetDeveloperLog(&log_);
    connect_ = std::make_unique<TFConnect>();
    FConnect = connect_.get();
    ReceiveQueueLinks().DispatchPaused = [this] { return paused_; };
    ReceiveQueue = new StringQueue();
    SendQueue = new StringQueue();
    net::ResetConnection();
    CapturedProtocolBody.clear();
  }

  void TearDown() override {
    net::SetSendTarget({});
    net::FreeGameSockets();
    net::ResetConnection();
    CapturedProtocolBody.clear();  // a later test without this fixture reads it
    delete ReceiveQueue;
    ReceiveQueue = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    ReceiveQueueLinks() = {};
    FConnect = nullptr;
    platform::SetDeveloperLog(nullptr);
    platform::ClientSettings().Set(net::kConnectionKeySetting,
                                   platform::Settings::Default(net::kConnectionKeySetting));
    platform::SetClock(nullptr);
  }

  // The bodies waiting in ReceiveQueue.
  std::vector<std::string> Received() const { return {ReceiveQueue->begin(), ReceiveQueue->end()}; }
  // Moves the clock on.
  void Advance(uint32_t ms) { clock_.Advance(ms); }
  const std::vector<std::string>& Log() const { return log_.Lines(); }

  platform::SteppedClock clock_;
  platform::DebugLog log_;
  bool paused_ = false;
  std::unique_ptr<TFConnect> connect_;
};
