// The program's wiring of the hook tables that reach the login windows: the
// server-status rows and the reconnection flags the socket events read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/links.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/server_ini_writer.h"
#include "graphics/primitives.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "shell/net/socket_events.h"

namespace {

class ServerListLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    was565_ = IsRGB565;
    IsRGB565 = true;
    SelectServerForm = &window_;
    IDPassoredForm = &login_;
    SystemForm = &system_;
    WireShellLinks();
  }
  void TearDown() override {
    shell::ResetConnectionLinks();
    StatusPendingBytes.clear();
    SystemForm = nullptr;
    IDPassoredForm = nullptr;
    SelectServerForm = nullptr;
    IsRGB565 = was565_;
    platform::SetInstallRoot(".");
  }

  fixtures::TempDir dir_;
  bool was565_ = true;
  TFq_SelectServer window_;
  TFq_IDPassored login_;
  TFq_SystemForm system_;
};

TEST_F(ServerListLinks, StatusBytesReachTheShownRows) {
  dir_.Write("SERVER.INI", fixtures::MakeServerIni({"01[Test]2", "Near*10.0.0.1", "Far*10.0.0.2"}));
  platform::ForgetDirectoryCache();
  ServerStatusTable.fill(0);
  ServerStatusTable[201] = 1;
  window_.Show();
  window_.SelectGroup(0);
  EXPECT_EQ(window_.Rows.States, (std::vector<uint8_t>{1, 0}));
  // Tag 202 is "Far": state 3; tag 201 gets 9, out of range, shown as 0.
  shell::ReceiveStatusBytes(std::string("\xCA\x00\x03\xC9\x00", 5));
  shell::ReceiveStatusBytes(std::string(1, '\x09'));
  EXPECT_EQ(window_.Rows.States, (std::vector<uint8_t>{0, 3}));
}

TEST_F(ServerListLinks, TheSocketEventsReachTheReconnection) {
  shell::TConnectionLinks& hooks = shell::ConnectionLinks();
  system_.AutoReconnect = 1;
  EXPECT_TRUE(hooks.AutoReconnect());
  hooks.SetAutoReconnecting(true);
  EXPECT_TRUE(login_.AutoLogin);
  EXPECT_TRUE(hooks.AutoReconnecting());
  EXPECT_FALSE(hooks.ReconnectStarted());
  hooks.SetReconnectStarted();
  EXPECT_TRUE(window_.AutoReconnectDone);
}

}  // namespace
