// What the game socket's connect, disconnect and error events show, and the
// server-status records.
#include "login/login_windows.h"
#include "tests/shell/net/net_fixture.h"
#include "tests/support/frame_writer.h"

namespace {

using shell::ConnectionWindow;

// Windows and options of other subsystems as the hooks see them; every call
// is written down.
class SocketEventsTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    IDPassoredForm = &login_;
    SelectCharacterForm = &characters_;
    SelectServerForm = &servers_;
    shell::TConnectionLinks& h = shell::ConnectionLinks();
    h.IsVisible = [this](ConnectionWindow w) { return visible_[size_t(w)]; };
    h.Hide = [this](ConnectionWindow w) {
      visible_[size_t(w)] = false;
      calls_.push_back("hide " + std::to_string(int(w)));
    };
    h.ShowNotice = [this](const std::string& text, bool buttons) {
      calls_.push_back("notice " + text + (buttons ? " +buttons" : ""));
    };
    h.ShowTimedText = [this](const std::string& text, int32_t ms) {
      calls_.push_back("timed " + text + " " + std::to_string(ms));
    };
    h.ClearCharacterId = [this] { calls_.push_back("clear id"); };
    h.StartTransition = [this](uint8_t kind) {
      calls_.push_back("transition " + std::to_string(kind));
    };
    h.AutoReconnect = [this] { return autoReconnect_; };
    h.AutoPlayRunning = [this] { return autoPlay_; };
    h.AutoReconnecting = [this] { return reconnecting_; };
    h.SetAutoReconnecting = [this](bool on) { reconnecting_ = on; };
    h.ReconnectStarted = [this] { return started_; };
    h.SetReconnectStarted = [this] { started_ = true; };
    h.ContinueAutoReconnect = [this] { calls_.push_back("continue reconnect"); };
  }
  void TearDown() override {
    IDPassoredForm = nullptr;
    SelectCharacterForm = nullptr;
    SelectServerForm = nullptr;
    SocketTest::TearDown();
  }

  TFq_IDPassored login_;
  TFq_SelectCharacter characters_;
  TFq_SelectServer servers_;
  bool visible_[5] = {};
  bool autoReconnect_ = false, autoPlay_ = false, reconnecting_ = false, started_ = false;
  std::vector<std::string> calls_;
  platform::TcpSocket socket_;
};

TEST_F(SocketEventsTest, DisconnectShowsTheReasonWhereTheNoticeBelongs) {
  struct Case {
    const char* Name;
    uint8_t InWorld;
    bool LoginVisible, NoticeVisible, ChangePassVisible;
    std::string Reason;
    std::vector<std::string> Calls;
  };
  const Case cases[] = {
      {"in the world, no reason",
       1,
       false,
       false,
       false,
       "",
       {"hide 0", "hide 1", "notice Unable to connect +buttons", "transition 1"}},
      {"in the world, the server's reason",
       1,
       false,
       false,
       false,
       "20:Server is down",
       {"hide 0", "hide 1", "notice 20:Server is down +buttons", "transition 1"}},
      {"in the world with the notice already up", 1, false, true, false, "", {}},
      {"at the login window",
       0,
       true,
       false,
       false,
       "",
       {"hide 0", "hide 1", "notice Unable to connect +buttons", "transition 1"}},
      {"password change open",
       0,
       false,
       false,
       true,
       "",
       {"hide 0", "hide 1", "clear id", "hide 2", "timed Account cancel 2000",
        "notice Unable to connect +buttons", "transition 1"}},
      {"at the server list", 0, false, false, false, "", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    calls_.clear();
    ctrl_ = TFCtrl{};
    ctrl_.InWorld = k.InWorld;
    ctrl_.LoggedIn = 1;
    login_.Visible = k.LoginVisible;
    visible_[size_t(ConnectionWindow::WillClose)] = k.NoticeVisible;
    visible_[size_t(ConnectionWindow::CBAccChangePass)] = k.ChangePassVisible;
    net::Connection().DisconnectReason = k.Reason;
    form_->Memo1.Add("old line");
    shell::ClientSocket1Disconnect(socket_);
    EXPECT_EQ(calls_, k.Calls);
    EXPECT_EQ(ctrl_.LoggedIn, 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(ctrl_.ConnectionLost, k.Calls.empty() ? 0 : 1);
    EXPECT_FALSE(login_.Visible);
  }
}

TEST_F(SocketEventsTest, DisconnectDuringAutoPlayReturnsToTheServerList) {
  autoReconnect_ = true;
  autoPlay_ = true;
  characters_.Visible = false;
  visible_[size_t(ConnectionWindow::WillClose)] = true;  // the world's notice is not shown
  ctrl_.InWorld = 1;
  shell::ClientSocket1Disconnect(socket_);
  EXPECT_TRUE(servers_.Visible);
  EXPECT_TRUE(reconnecting_);
  EXPECT_EQ(calls_, std::vector<std::string>{"hide 0"});
  // Without the option nothing happens.
  servers_.Visible = false;
  autoReconnect_ = false;
  shell::ClientSocket1Disconnect(socket_);
  EXPECT_FALSE(servers_.Visible);
}

TEST_F(SocketEventsTest, AnErrorClosesAndSaysTheServerIsUnavailable) {
  visible_[size_t(ConnectionWindow::PhoneLock)] = true;
  int32_t code = 111;
  shell::ClientSocket1Error(socket_, platform::SocketErrorEvent::Connect, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(calls_, (std::vector<std::string>{"notice Server unavailable", "hide 3"}));
  // Not over the server list.
  calls_.clear();
  servers_.Visible = true;
  code = 111;
  shell::ClientSocket1Error(socket_, platform::SocketErrorEvent::Connect, code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(SocketEventsTest, ConnectLogsThePortOrContinuesAReconnect) {
  shell::ClientSocket1Connect(socket_);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Use Server Port", ""}));
  EXPECT_TRUE(calls_.empty());
  // A re-login under way: the reconnect goes on from the saved file.
  autoReconnect_ = true;
  reconnecting_ = true;
  shell::ClientSocket1Connect(socket_);
  EXPECT_EQ(calls_, std::vector<std::string>{"continue reconnect"});
  EXPECT_TRUE(started_);
  EXPECT_EQ(Log().size(), 4u);
  // Already started on this connection: nothing more.
  shell::ClientSocket1Connect(socket_);
  EXPECT_EQ(calls_.size(), 1u);
  EXPECT_EQ(Log().size(), 4u);
}

TEST_F(SocketEventsTest, ADisconnectDropsUnsentFramesButKeepsWhatCame) {
  std::vector<std::string> sent;
  net::SetSendTarget([&sent](std::string_view bytes) {
    sent.emplace_back(bytes);
    return int32_t(bytes.size());
  });
  net::Wk_AddSedQueue("\x01\x02");
  net::ReceiveGameBytes(fixtures::Xor(fixtures::Frame("\x03\x04") + "\xF4\x44\x05", kKey));
  shell::ClientSocket1Disconnect(socket_);
  EXPECT_TRUE(SendQueue->empty());
  EXPECT_EQ(Received(), std::vector<std::string>{"\x03\x04"});
  EXPECT_EQ(net::Connection().ReceiveBuffer.Size(), 3u);
  Advance(1000);
  net::Wk_DelSedQueue();
  EXPECT_TRUE(sent.empty());
}

class StatusTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    shell::CreateGameSockets();
    shell::TConnectionLinks& h = shell::ConnectionLinks();
    h.ShownGroup = [this] { return group_; };
    h.GroupCount = [](int32_t g) { return g == 1 ? 3 : 2; };
    h.SetServerStatus = [this](int32_t row, uint8_t status) {
      rows_.push_back(std::to_string(row) + "=" + std::to_string(status));
    };
  }
  int32_t group_ = 2;
  std::vector<std::string> rows_;
};

TEST_F(StatusTest, RecordsFillTheTableAndTheShownGroup) {
  ServerNumberTable[3] = 5;
  ServerNumberTable[4] = 9'999;
  shell::ReceiveStatusBytes(fixtures::FromHex("05 00 02 10 27 01"));
  EXPECT_EQ(ServerStatusTable[5], 2);
  unsigned sum = 0;
  for (uint8_t v : ServerStatusTable)
    sum += v;
  EXPECT_EQ(sum, 2u) << "server 10,000 is skipped";
  EXPECT_EQ(rows_, (std::vector<std::string>{"1=2", "2=0"}));
}

TEST_F(StatusTest, AnIncompleteRecordWaitsForTheNextRead) {
  group_ = 0;  // no group shown: only the table
  const std::string bytes = fixtures::FromHex("0F 27 03 07 00 04");
  shell::ReceiveStatusBytes(bytes.substr(0, 2));
  EXPECT_EQ(StatusPendingBytes.size(), 2u);
  shell::ReceiveStatusBytes(bytes.substr(2, 3));
  EXPECT_EQ(ServerStatusTable[9'999], 3);
  EXPECT_EQ(StatusPendingBytes, bytes.substr(3, 2));
  shell::ReceiveStatusBytes(bytes.substr(5));
  EXPECT_EQ(ServerStatusTable[7], 4);
  EXPECT_TRUE(StatusPendingBytes.empty());
  EXPECT_TRUE(rows_.empty());
}

}  // namespace
