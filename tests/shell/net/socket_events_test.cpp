// What the game socket's connect, disconnect and error events show, and the
// server-status records.
#include "data/server_ini.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/server_ini_writer.h"
#include "graphics/primitives.h"
#include "login/create_character.h"
#include "login/password_window.h"
#include "platform/files.h"
#include "tests/shell/net/net_fixture.h"

namespace {

// The login windows as the socket handlers find them; a hidden window forgets
// its page (the intro frame, the typed field), which shows that it was hidden.
class SocketEventsTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    CreateCharacterForm = &create_;
    InputPwAndDarkPw = &password_;
  }
  void TearDown() override {
    CreateCharacterForm = nullptr;
    InputPwAndDarkPw = nullptr;
    SocketTest::TearDown();
  }
  void MarkPages() {
    create_.IntroFrame = 5;
    password_.CurrentField = 3;
  }
  // "create" and "password" for each window that was hidden since MarkPages.
  std::vector<std::string> Hidden() const {
    std::vector<std::string> out;
    if (create_.IntroFrame == 0) out.push_back("create");
    if (password_.CurrentField == 0) out.push_back("password");
    return out;
  }

  // The notice window's text and buttons, or "" while it is hidden.
  std::string Notice() const {
    if (!notice_.Visible) return "";
    return notice_.Text +
           (notice_.BackButton.Visible && notice_.ExitButton.Visible ? " +buttons" : "");
  }

  TGY_CreateCharacter create_;
  TGy_InputPwAndDarkPw password_;
  platform::TcpSocket socket_;
};

TEST_F(SocketEventsTest, DisconnectShowsTheReasonWhereTheNoticeBelongs) {
  struct Case {
    const char* Name;
    uint8_t InWorld;
    bool LoginVisible, NoticeVisible, ChangePassVisible;
    std::string Reason;
    std::string Notice;  // "": no notice, nothing hidden
    bool AccountCancelled;
  };
  const Case cases[] = {
      {"in the world, no reason", 1, false, false, false, "", "Unable to connect +buttons", false},
      {"in the world, the server's reason", 1, false, false, false, "20:Server is down",
       "20:Server is down +buttons", false},
      {"in the world with the notice already up", 1, false, true, false, "", "", false},
      {"at the login window", 0, true, false, false, "", "Unable to connect +buttons", false},
      {"password change open", 0, false, false, true, "", "Unable to connect +buttons", true},
      {"at the server list", 0, false, false, false, "", "", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    MarkPages();
    ctrl_ = TFCtrl{};
    ctrl_.InWorld = k.InWorld;
    ctrl_.LoggedIn = 1;
    form_->TransKind = 0;
    login_.Visible = k.LoginVisible;
    ClearNotice();
    notice_.Visible = k.NoticeVisible;
    changePass_.Visible = k.ChangePassVisible;
    timed_.Text.clear();
    player_.Id = 77;
    player_.AccountNumber = 1234;
    net::Connection().DisconnectReason = k.Reason;
    form_->Memo1.Add("old line");
    shell::ClientSocket1Disconnect(socket_);
    const bool shown = !k.Notice.empty();
    const std::vector<std::string> hidden = {"create", "password"};
    EXPECT_EQ(Hidden(), shown ? hidden : std::vector<std::string>());
    if (!k.NoticeVisible) {
      EXPECT_EQ(Notice(), k.Notice);
    }
    EXPECT_EQ(form_->TransKind, shown ? 1 : 0);
    EXPECT_EQ(ctrl_.LoggedIn, 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(ctrl_.ConnectionLost, shown ? 1 : 0);
    EXPECT_FALSE(login_.Visible);
    // The password change is cancelled: the character id cleared, the
    // window hidden and the timed text shown.
    EXPECT_FALSE(changePass_.Visible);
    EXPECT_EQ(player_.Id, k.AccountCancelled ? 0u : 77u);
    EXPECT_EQ(player_.AccountNumber, k.AccountCancelled ? 0u : 1234u);
    EXPECT_EQ(timed_.Text, k.AccountCancelled ? "Account cancel" : "");
    if (k.AccountCancelled) {
      EXPECT_EQ(timed_.DurationMs, 2000);
    }
  }
}

TEST_F(SocketEventsTest, AnOpenCreateOrPasswordWindowCountsAsTheLoginScreen) {
  for (TFq_FixedForm* open : std::vector<TFq_FixedForm*>{&create_, &password_}) {
    SCOPED_TRACE(open->ClassTag);
    ctrl_ = TFCtrl{};
    login_.Visible = false;
    characters_.Visible = false;
    ClearNotice();
    open->Visible = true;
    shell::ClientSocket1Disconnect(socket_);
    EXPECT_EQ(Notice(), "Unable to connect +buttons");
    EXPECT_FALSE(open->Visible);
  }
}

TEST_F(SocketEventsTest, DisconnectDuringAutoPlayReturnsToTheServerList) {
  system_.AutoReconnect = 1;
  player_.AutoPlayRunning = 1;
  characters_.Visible = false;
  notice_.Visible = true;  // the world's notice is not shown again
  ctrl_.InWorld = 1;
  MarkPages();
  shell::ClientSocket1Disconnect(socket_);
  EXPECT_TRUE(servers_.Visible);
  EXPECT_TRUE(login_.AutoLogin);
  EXPECT_EQ(Hidden(), std::vector<std::string>{"create"});
  // Without the option nothing happens.
  servers_.Visible = false;
  login_.AutoLogin = false;
  system_.AutoReconnect = 0;
  shell::ClientSocket1Disconnect(socket_);
  EXPECT_FALSE(servers_.Visible);
  EXPECT_FALSE(login_.AutoLogin);
}

TEST_F(SocketEventsTest, AnErrorClosesAndSaysTheServerIsUnavailable) {
  phoneLock_.Visible = true;
  int32_t code = 111;
  shell::ClientSocket1Error(socket_, platform::SocketErrorEvent::Connect, code);
  EXPECT_EQ(code, 0);
  // The buttons are left as they were: a new notice offers back and exit.
  EXPECT_EQ(Notice(), "Server unavailable +buttons");
  EXPECT_FALSE(phoneLock_.Visible);
  // Not over the server list.
  ClearNotice();
  phoneLock_.Visible = true;
  servers_.Visible = true;
  code = 111;
  shell::ClientSocket1Error(socket_, platform::SocketErrorEvent::Connect, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Notice(), "");
  EXPECT_TRUE(phoneLock_.Visible);
}

// A move between servers whose new connection fails or ends before the
// world is over: the frame leaves its loading screen and the notice offers
// the way back.
TEST_F(SocketEventsTest, AFailedServerMoveEndsWithTheNotice) {
  for (const bool error : {false, true}) {
    SCOPED_TRACE(error ? "error" : "closed");
    ClearNotice();
    system_.PrepareServerHop("10.9.9.9:7000", 3);
    system_.SwitchState = 2;
    system_.ReconnectState = 2;
    int32_t code = 111;
    if (error) {
      shell::ClientSocket1Error(socket_, platform::SocketErrorEvent::Connect, code);
    } else {
      shell::ClientSocket1Disconnect(socket_);
    }
    EXPECT_EQ(system_.SwitchState, 0);
    EXPECT_EQ(system_.ReconnectState, 3);
    EXPECT_NE(Notice(), "");
  }
  // A move still waiting for its delay is left to it.
  ClearNotice();
  system_.PrepareServerHop("10.9.9.9:7000", 3);
  shell::ClientSocket1Disconnect(socket_);
  EXPECT_EQ(system_.SwitchState, 1);
}

TEST_F(SocketEventsTest, RefusedChosenServerGoesBackToTheList) {
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  struct Case {
    const char* Name;
    platform::SocketErrorEvent Event;
    bool Chosen;  // the list's connect is waiting
    bool BackToList;
  };
  const Case cases[] = {
      {"refused", platform::SocketErrorEvent::Connect, true, true},
      {"no such host", platform::SocketErrorEvent::Lookup, true, true},
      {"lost while reading", platform::SocketErrorEvent::Receive, true, false},
      {"a reconnect's connect", platform::SocketErrorEvent::Connect, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    ClearNotice();
    box.Visible = false;
    servers_.Visible = false;
    servers_.ConnectSentTime = k.Chosen ? 5 : 0;
    int32_t code = 111;
    shell::ClientSocket1Error(socket_, k.Event, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(servers_.Visible, k.BackToList);
    EXPECT_EQ(box.Visible, k.BackToList);
    if (k.BackToList) {
      EXPECT_EQ(box.Text, "Could not connect to server");
      EXPECT_EQ(servers_.ConnectSentTime, 0);
    }
    EXPECT_EQ(Notice(), k.BackToList ? "" : "Server unavailable");
  }
  MsgBox = nullptr;
}

TEST_F(SocketEventsTest, ConnectLogsThePortOrContinuesAReconnect) {
  shell::ClientSocket1Connect(socket_);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Use Server Port", ""}));
  EXPECT_FALSE(servers_.AutoReconnectDone);
  // A re-login under way: the reconnect goes on from the saved file.
  system_.AutoReconnect = 1;
  login_.AutoLogin = true;
  shell::ClientSocket1Connect(socket_);
  EXPECT_TRUE(servers_.AutoReconnectDone);
  EXPECT_EQ(Log().size(), 4u);
  // Already started on this connection: nothing more.
  shell::ClientSocket1Connect(socket_);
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

// The server list shows a group read from SERVER.INI.
class StatusTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    platform::SetInstallRoot(dir_.Path());
    was565_ = IsRGB565;
    IsRGB565 = true;
    shell::CreateGameSockets();
  }
  void TearDown() override {
    GlobalServerTags() = ServerTagTables{};  // the names SERVER.INI gave
    IsRGB565 = was565_;
    platform::SetInstallRoot(".");
    SocketTest::TearDown();
  }
  // Shows group Row (from 0) of a SERVER.INI made of these lines.
  void ShowGroup(const std::vector<std::string>& lines, int32_t Row) {
    dir_.Write("SERVER.INI", fixtures::MakeServerIni(lines));
    platform::ForgetDirectoryCache();
    ServerNumberTable.fill(0);
    servers_.Show();
    servers_.SelectGroup(Row);
  }

  fixtures::TempDir dir_;
  bool was565_ = true;
};

TEST_F(StatusTest, RecordsFillTheTableAndTheShownGroup) {
  ServerStatusTable.fill(0);
  ServerStatusTable[201] = 1;
  ShowGroup({"01[Test]2", "Near*10.0.0.1", "Far*10.0.0.2"}, 0);
  EXPECT_EQ(servers_.Rows.States, (std::vector<uint8_t>{1, 0}));
  // Tag 202 is "Far": state 3; tag 201 gets 2; server 10,000 is skipped.
  shell::ReceiveStatusBytes(fixtures::FromHex("CA 00 03 C9 00 02 10 27 01"));
  EXPECT_EQ(servers_.Rows.States, (std::vector<uint8_t>{2, 3}));
  unsigned sum = 0;
  for (uint8_t v : ServerStatusTable)
    sum += v;
  EXPECT_EQ(sum, 5u) << "server 10,000 is skipped";
  // A state the rows do not know shows as 0, and a record may come in parts.
  shell::ReceiveStatusBytes(fixtures::FromHex("CA 00"));
  shell::ReceiveStatusBytes(fixtures::FromHex("09"));
  EXPECT_EQ(servers_.Rows.States, (std::vector<uint8_t>{2, 0}));
}

TEST_F(StatusTest, TheRowsOfALaterGroupCountTheGroupsBeforeIt) {
  ServerStatusTable.fill(0);
  // Home servers 1 and 3: "Far" is server 301, the first row of group 2.
  ShowGroup({"01[A]1", "Near*10.0.0.1", "02[B]3", "Far*10.0.0.2"}, 1);
  shell::ReceiveStatusBytes(fixtures::FromHex("2D 01 03"));
  EXPECT_EQ(servers_.Rows.States, std::vector<uint8_t>{3});
}

TEST_F(StatusTest, AnIncompleteRecordWaitsForTheNextRead) {
  SelectServerForm = nullptr;  // no server list: only the table
  const std::string bytes = fixtures::FromHex("0F 27 03 07 00 04");
  shell::ReceiveStatusBytes(bytes.substr(0, 2));
  EXPECT_EQ(StatusPendingBytes.size(), 2u);
  shell::ReceiveStatusBytes(bytes.substr(2, 3));
  EXPECT_EQ(ServerStatusTable[9'999], 3);
  EXPECT_EQ(StatusPendingBytes, bytes.substr(3, 2));
  shell::ReceiveStatusBytes(bytes.substr(5));
  EXPECT_EQ(ServerStatusTable[7], 4);
  EXPECT_TRUE(StatusPendingBytes.empty());
}

}  // namespace
