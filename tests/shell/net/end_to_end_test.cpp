// The game socket against the scripted server on 127.0.0.1: the request
// leaves framed and scrambled, the reply is cut and queued, and the
// server's close reaches the disconnect handler.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "tests/shell/net/net_fixture.h"

namespace {

using namespace std::string_literals;

class EndToEndTest : public SocketTest {
 protected:
  // Runs the main loop's socket polling and the frame's network pump, with
  // 100 ms of game time per round, until done() or 30 s pass (a guard
  // against a hang: a loaded machine is slow).
  bool Pump(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      net::PollGameSockets();
      Advance(100);
      net::Wk_DelSedQueue();
      usleep(1000);
    }
    return true;
  }
};

TEST_F(EndToEndTest, HelloOutReplyInThenTheServerCloses) {
  const std::string hello = "\x00"s;
  const std::string reply = fixtures::BodyWriter(1, 9).u16(1203).pstr("Gate").take();
  fixtures::FakeGameServer server;
  ASSERT_EQ(server.Key(), kKey) << "the server speaks the client's key";
  server.ExpectBody(hello).Send(reply).Close();
  server.Start();

  shell::CreateGameSockets();
  ClientSocket1->Open("127.0.0.1", server.Port());
  net::Wk_AddSedQueue(hello);
  ctrl_.InWorld = 1;  // so the close shows the notice
  ASSERT_TRUE(Pump([&] { return notice_.Visible; }));
  ASSERT_TRUE(server.Wait()) << (server.Failures().empty() ? "" : server.Failures()[0]);
  EXPECT_EQ(server.RawReceived(), fixtures::ScrambledFrame(hello, kKey));
  EXPECT_EQ(Received(), std::vector<std::string>{reply});
  EXPECT_EQ(net::Connection().ServerAddress, "127.0.0.1");
  EXPECT_EQ(net::Connection().LocalAddress, "127.0.0.1");
  EXPECT_EQ(notice_.Text, "Unable to connect");
  EXPECT_FALSE(ClientSocket1->Active());
}

TEST_F(EndToEndTest, RequestsLeaveOneAFrameInOrder) {
  fixtures::FakeGameServer::Options options;
  options.AnswerKeepAlive = false;
  fixtures::FakeGameServer server(options);
  server.Expect(6, 1).Expect(23, 66).ExpectMajor(201);
  server.Start();
  shell::CreateGameSockets();
  ClientSocket1->Open("127.0.0.1", server.Port());
  net::Wk_AddSedQueue(fixtures::BodyWriter(6, 1).u16(100).u16(200).take());
  net::Wk_AddSedQueue("\x17\x42");
  net::Wk_AddSedQueue("\xC9");
  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << (server.Failures().empty() ? "" : server.Failures()[0]);
  EXPECT_EQ(server.Received().size(), 3u);
}

// A held script still reads: a request that comes during the hold is
// recorded at once, and the Expect after the hold takes it in order.
TEST_F(EndToEndTest, ARequestDuringAHoldIsRecordedAndExpectedAfterIt) {
  fixtures::FakeGameServer server;
  server.Hold().Expect(6, 1);
  server.Start();
  shell::CreateGameSockets();
  ClientSocket1->Open("127.0.0.1", server.Port());
  net::Wk_AddSedQueue(fixtures::BodyWriter(6, 1).u16(100).u16(200).take());
  ASSERT_TRUE(Pump([&] { return server.Holding() && server.Received().size() == 1; }));
  server.Release();
  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << (server.Failures().empty() ? "" : server.Failures()[0]);
  EXPECT_EQ(server.Received().size(), 1u);
}

// Where the conversation stands, as the whole-program tests ask before each
// frame: not at rest while an answer larger than the sockets hold is on its
// way, at rest once all it sent has been taken in, and no longer at rest
// the moment a hold is released, before the server has sent a byte more.
TEST_F(EndToEndTest, TheServerIsAtRestOnlyWhenAllItSentHasArrived) {
  const std::string hello = "\x00"s;
  const std::string big = fixtures::BodyWriter(9, 9).bytes(std::string(60'000, 'x')).take();
  const std::string last = fixtures::BodyWriter(9, 10).take();
  fixtures::FakeGameServer server;
  server.ExpectBody(hello);
  for (int i = 0; i < 40; ++i)
    server.Send(big);
  server.Hold().Send(last);
  server.Start();
  shell::CreateGameSockets();
  ClientSocket1->Open("127.0.0.1", server.Port());
  net::Wk_AddSedQueue(hello);
  const auto settled = [&] {
    if (!ClientSocket1->Connected() || ClientSocket1->BytesSent() == 0) return false;
    const fixtures::FakeGameServer::Conversation talk = fixtures::FakeGameServer::With(
        ClientSocket1->RemotePort(), ClientSocket1->LocalPort(), ClientSocket1->BytesSent());
    return talk.Known && talk.AtRest && ClientSocket1->BytesReceived() >= talk.Sent;
  };
  ASSERT_TRUE(Pump(settled));
  EXPECT_EQ(Received().size(), 40u);
  EXPECT_TRUE(server.Holding());

  server.Release();
  EXPECT_FALSE(settled());
  ASSERT_TRUE(Pump(settled));
  ASSERT_EQ(Received().size(), 41u);
  EXPECT_EQ(Received().back(), last);
  EXPECT_TRUE(server.Wait()) << (server.Failures().empty() ? "" : server.Failures()[0]);
  // Another port is no conversation of this server's.
  EXPECT_FALSE(fixtures::FakeGameServer::With(server.Port(),
                                              uint16_t(ClientSocket1->LocalPort() + 1),
                                              ClientSocket1->BytesSent())
                   .Known);
}

// A rules server: the exact rule before the major's, a request without a
// rule only recorded, and a connection whose bytes are bad ends alone: the
// next one is served.
TEST_F(EndToEndTest, RulesAnswerByMajorAndMinorOneConnectionAfterAnother) {
  fixtures::FakeGameServer server;
  using Answers = fixtures::FakeGameServer::Answers;
  server
      .On(6, 1,
          [](const std::string&) {
            return Answers{
                "\x06\x01"
                "exact"s};
          })
      .On(6, fixtures::FakeGameServer::kAnyMinor,
          [](const std::string& r) { return Answers{"any" + r.substr(1)}; })
      .On(0, fixtures::FakeGameServer::kAnyMinor, [](const std::string&) {
        return Answers{"hi"s, "again"s};
      });
  server.Start();

  shell::CreateGameSockets();
  ClientSocket1->Open("127.0.0.1", server.Port());
  net::Wk_AddSedQueue("\x06\x01"s);
  net::Wk_AddSedQueue("\x06\x07"s);
  net::Wk_AddSedQueue("\x17\x42"s);  // no rule
  net::Wk_AddSedQueue("\x00"s);      // one byte: the major's rule
  ASSERT_TRUE(Pump([&] { return Received().size() == 4; }));
  EXPECT_EQ(Received(), (std::vector<std::string>{"\x06\x01"
                                                  "exact"s,
                                                  "any\x07"s, "hi"s, "again"s}));
  EXPECT_EQ(server.Received().size(), 4u);

  // Bytes without the frame marker end that connection only.
  ClientSocket1->Close();
  {
    const int raw = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(server.Port());
    ASSERT_EQ(connect(raw, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(send(raw, "not a frame", 11, MSG_NOSIGNAL), 11);
    ASSERT_TRUE(Pump([&] { return !server.Failures().empty(); }));
    close(raw);
  }
  ReceiveQueue->clear();
  ClientSocket1->Open("127.0.0.1", server.Port());
  net::Wk_AddSedQueue("\x00"s);
  ASSERT_TRUE(Pump([&] { return Received().size() == 2; }));
  EXPECT_EQ(server.Connections(), 3);
}

}  // namespace
