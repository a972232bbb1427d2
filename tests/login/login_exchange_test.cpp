// The login road against the scripted server on 127.0.0.1: the hello, the
// server's information, the login request byte for byte, the account number
// and the character list, and the choice of a character.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "data/item_table.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "login/login_messages.h"
#include "login/login_replies.h"
#include "login/server_notice.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;

class LoginExchange : public ::testing::Test {
 protected:
  LoginExchange() {
    SelectCharacterForm = &characters_;
    savedItemFileSize_ = ItemFileSize;
    SetLoginMaskSource([] { return uint8_t(0x5A); });
    ResetLoginAccount();
  }
  ~LoginExchange() override {
    net::FreeGameSockets();
    LoginReplyLinks() = {};
    ResetLoginAccount();
    SetLoginMaskSource(nullptr);
    ItemFileSize = savedItemFileSize_;
    SelectCharacterForm = nullptr;
  }

  // The main loop's socket polling, the frame's send and receive steps, with
  // 100 ms of game time per round, until done() or 3 s pass.
  bool Pump(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      net::PollGameSockets();
      w_.Clock.Advance(100);
      net::Wk_DelSedQueue();
      net::Wk_DelRevQueue();
      usleep(1000);
    }
    return true;
  }

  logintest::LoginWorld w_{RegisterHelloMessages, RegisterLoginReplies, RegisterLoginMessages};
  TFq_SelectCharacter characters_;
  int64_t savedItemFileSize_ = 0;
};

TEST_F(LoginExchange, HelloLoginCharacterListAndChoice) {
  const std::string serverInfo = fixtures::BodyWriter(1, 9).u16(1101).u8(0).bytes("Test").take();
  const std::string login =
      B({0x3F, 0x01, 0x04, 0x88, 0x13, 0x00, 0x00, 'A',  'B',  0x8B, 0x04, 0x61,
         0x62, 0x63, 0x64, 0x06, 0x5A, 0x6B, 0x68, 0x69, 0x6E, 0x6F, 0x6C});
  const std::string list = fixtures::BodyWriter(63, 1).u8(1).pstr("Ann").u8(10).take();
  fixtures::FakeGameServer server;
  server.ExpectBody(B({0}))
      .Send(serverInfo)
      .ExpectBody(login)
      .Send(fixtures::BodyWriter(63, 2).u32(5'000).take())
      .Send(list)
      .ExpectBody(B({0x3F, 0x02, 0x02}));
  server.Start();

  std::string info;
  LoginReplyLinks().RecvServerInfo = [&](std::string_view p) { info.assign(p); };
  // The game socket's bytes go to the receive buffer, as the main window
  // binds them.
  net::MakeGameSockets(
      {{},
       [](platform::TcpSocket& socket) { net::ReceiveGameBytes(socket.ReceiveText()); },
       {},
       {}},
      {});
  ClientSocket1->Open("127.0.0.1", server.Port());
  w_.Connect.Send(0, 0, 0);
  ASSERT_TRUE(Pump([&] { return !info.empty(); }));
  EXPECT_EQ(info, serverInfo.substr(1));

  ItemFileSize = 123'456;
  w_.Login.AccountText = "AB5000";
  w_.Login.PasswordText = "abcd";
  w_.Connect.Send(63, 1, 0);
  EXPECT_EQ(w_.Player.AccountNumber, 5'000u);
  w_.Player.AccountNumber = 0;  // the server's 63/2 brings it back
  ASSERT_TRUE(Pump([&] { return !characters_.CharacterListBody.empty(); }));
  EXPECT_EQ(w_.Player.AccountNumber, 5'000u);
  EXPECT_EQ(characters_.CharacterListBody, list.substr(1));

  w_.Connect.Send(63, 2, 2);
  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << (server.Failures().empty() ? "" : server.Failures()[0]);
  EXPECT_EQ(server.Received().size(), 3u);
}

}  // namespace
