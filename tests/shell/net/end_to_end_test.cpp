// The game socket against the scripted server on 127.0.0.1: the request
// leaves framed and scrambled, the reply is cut and queued, and the
// server's close reaches the disconnect handler.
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
  // 100 ms of game time per round, until done() or 3 s pass.
  bool Pump(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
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

}  // namespace
