/*
 * Gives each test its own connection globals and withdraws them afterwards: the form and
 * connection object stay owned by the fixture and only lend their addresses, while the two queues
 * are raw allocations that the teardown must delete.
 */
#include "tests/shell/net/net_fixture.h"

#include <string_view>

#include "platform/settings.h"

void NetTest::SetUp() {
  platform::SetClock(&clock_);
  platform::ClientSettings().Set(shell::kConnectionKeySetting, "0xA5");
  form_ = std::make_unique<TForm1>();
  Form1 = form_.get();
  connect_ = std::make_unique<TFConnect>();
  FConnect = connect_.get();
  FCtrl = &ctrl_;
  ReceiveQueue = new StringQueue();
  SendQueue = new StringQueue();
  shell::ResetConnection();
  CapturedProtocolBody.clear();
}

void NetTest::TearDown() {
  shell::SetSendTarget({});
  shell::ResetNetHooks();
  shell::FreeGameSockets();
  shell::ResetConnection();
  delete ReceiveQueue;
  ReceiveQueue = nullptr;
  delete SendQueue;
  SendQueue = nullptr;
  FCtrl = nullptr;
  FConnect = nullptr;
  Form1 = nullptr;
  // The setting outlives the fixture, so the test key 0xA5 gives way to the default.
  platform::ClientSettings().Set(shell::kConnectionKeySetting,
                                 platform::Settings::Default(shell::kConnectionKeySetting));
  platform::SetClock(nullptr);
}

std::vector<std::string> NetTest::Received() const {
  return {ReceiveQueue->begin(), ReceiveQueue->end()};
}
