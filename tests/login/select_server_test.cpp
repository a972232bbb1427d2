/*
 * Tests choosing a game server, from SERVER.INI to the open connection. Showing the window reads
 * the file into the group list, choosing a group fills the server list, and "Next" connects the
 * selected row. The files are written to a temporary install folder, and the connection goes to a
 * listener on the local machine. Connection, socket and queue are globals that the fixture
 * releases after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/server_ini_writer.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "login/login_windows.h"
#include "login/register_windows.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/recorded_windows.h"
#include "text/draw_font.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Switches the colour format to RGB565 for the tests and restores the earlier setting. The
// connection and the socket are deleted here, so a test creates them with new and leaves them
// alone.
class SelectServerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    was565_ = IsRGB565;
    IsRGB565 = true;
  }
  void TearDown() override {
    IsRGB565 = was565_;
    platform::SetInstallRoot(".");
    TFConnect::SetComposer(nullptr);
    delete FConnect;
    FConnect = nullptr;
    delete ClientSocket1;
    ClientSocket1 = nullptr;
    SocketOpenedFlag = 0;
    SendQueue = nullptr;
  }
  void Write(const Lines& lines) {
    dir_.Write("SERVER.INI", fixtures::MakeServerIni(lines));
    // Without this a file written after an earlier lookup could go unnoticed.
    platform::ForgetDirectoryCache();
  }

  fixtures::TempDir dir_;
  bool was565_ = true;
  TFq_SelectServer window_;
};

TEST_F(SelectServerWindow, ShowListsGroupsAndAGroupItsServers) {
  // Group 02 stands first in the file, yet the list shows North first: groups are ordered by their
  // number, not by their place.
  Write({"02[South]<R>3", "Gate<G>*10.0.2.1", "Plain*10.0.2.2", "01[North]", "N1*10.0.1.1"});
  window_.Show();
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(window_.GroupList->Lines, (Lines{"North", "South"}));
  EXPECT_EQ(window_.GroupList->LineColors[1], 0x0000FFu);  // red, drawn red

  window_.SelectGroup(1);
  EXPECT_EQ(window_.ServerList->Lines, (Lines{"Gate", "Plain"}));
  // 0x0400 is 32 shifted left by 5: a green of 32 out of 63, with no red or blue.
  EXPECT_EQ(ColorToRGB565(window_.ServerList->LineColors[0]), 0x0400u);  // green
  EXPECT_EQ(window_.Rows.ServerNumber, 1);

  // Every show rereads the file.
  Write({"01[Only]", "O*10.0.0.1"});
  window_.Show();
  EXPECT_EQ(window_.GroupList->Lines, (Lines{"Only"}));
  // No group is chosen after the reread, so the servers of South must be gone too.
  EXPECT_TRUE(window_.ServerList->Lines.empty());
}

TEST_F(SelectServerWindow, NextConnectsTheSelectedServerAndHides) {
  fixtures::Listener server;
  Write({"01[Test]", "Local*127.0.0.1"});
  // The address comes from the file but the port from the socket, which is aimed at the listener.
  ClientSocket1 = new platform::TcpSocket(server.Port());
  FConnect = new TFConnect();
  // Just the hello gets a body, one zero byte, so exactly one frame is expected in the queue.
  TFConnect::SetComposer([](uint8_t major, uint8_t, int32_t) {
    return major == 0 ? std::string(1, '\0') : std::string();
  });
  StringQueue queue;
  SendQueue = &queue;

  window_.Show();
  window_.SelectGroup(0);
  window_.ButtonClick(2);  // nothing selected: nothing happens
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(SocketOpenedFlag, 0);

  window_.ServerList->SelectedIndex = 0;
  window_.ButtonClick(2);
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(SocketOpenedFlag, 1);
  EXPECT_EQ(window_.Rows.LastServerAddress, "127.0.0.1");
  EXPECT_GE(server.Accept(), 0);
  EXPECT_EQ(queue.size(), 1u);
}

TEST_F(SelectServerWindow, MissingFileLeavesTheListsEmpty) {
  window_.Show();
  EXPECT_TRUE(window_.Visible);
  EXPECT_TRUE(window_.GroupList->Lines.empty());
  // Row 0 does not exist in an empty list; choosing or connecting it must be harmless and leave
  // the window open.
  window_.SelectGroup(0);
  window_.ConnectServer(0);
  EXPECT_TRUE(window_.Visible);
}

// With no server to choose the window says why, in the login screen's box,
// and names the file once in the developer log, however often it is shown.
TEST_F(SelectServerWindow, NoServerListShowsABoxAndALogLine) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* logLine;
  };
  const std::vector<Case> cases = {
      {"missing", [] {}, "Cannot load SERVER.INI: missing"},
      {"garbage",
       [this] {
         Write({"\x01\x02 not a list", "no group here"});
       },
       "Cannot load SERVER.INI: no server group in it"},
      {"a folder", [this] { fs::create_directories(fs::path(dir_.Path()) / "SERVER.INI"); },
       "Cannot load SERVER.INI: not a regular file"},
  };
  for (const Case& c : cases) {
    // The case before may have left a file or a folder under this name; remove_all takes either.
    fs::remove_all(fs::path(dir_.Path()) / "SERVER.INI");
    c.make();
    platform::ForgetDirectoryCache();
    // A file is reported once, so the memory of earlier reports has to go or the later cases would
    // log nothing.
    platform::ForgetReportedFiles();
    platform::DebugLog log;
    platform::SetDeveloperLog(&log);
    TFq_TalkMsgFormPlus box;
    MsgBox = &box;
    window_.Show();
    // The second show must not add a second log line.
    window_.Show();
    // Box and log live for one round, so the globals are cleared before they go out of scope.
    MsgBox = nullptr;
    platform::SetDeveloperLog(nullptr);
    EXPECT_TRUE(window_.GroupList->Lines.empty()) << c.what;
    EXPECT_TRUE(box.Visible) << c.what;
    EXPECT_EQ(box.Text,
              "The server list SERVER.INI is missing or damaged: there is no server to choose.")
        << c.what;
    EXPECT_EQ(log.Lines(), Lines{c.logLine}) << c.what;
  }

  // A good list shows no box.
  fs::remove_all(fs::path(dir_.Path()) / "SERVER.INI");
  Write({"01[North]", "N1*10.0.1.1"});
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  window_.Show();
  MsgBox = nullptr;
  EXPECT_FALSE(box.Visible);
}

TEST_F(SelectServerWindow, TheFactoryMakesTheWindow) {
  fixtures::RecordedWindows factories;
  RegisterWindowClasses_login(factories);
  const registration::WindowFactory* f = factories.FindWindow("TFq_SelectServer");
  ASSERT_NE(f, nullptr);
  std::unique_ptr<TFq_Component> made(f->Create());
  EXPECT_FALSE(made->Visible);
  f->Bind(made.get(), 0);
  ASSERT_EQ(static_cast<TFq_Component*>(SelectServerForm), made.get());
  // The window is destroyed at the end of the test, so the global must not keep its address.
  SelectServerForm = nullptr;
}

}  // namespace
