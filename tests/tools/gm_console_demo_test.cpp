// The demo server's GM console rules played by requests: the console and
// the composer build each request, a plain socket carries it framed and
// scrambled to the demo server on 127.0.0.1, and its answers go back into
// the client's dispatcher.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "fixtures/demo_gm_console.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "platform/message_box.h"
#include "tests/tools/gm_world.h"

namespace {

using Scene = fixtures::GmConsoleDemoScene;

// One connection to the demo server, speaking its framing.
class DemoSocket {
 public:
  explicit DemoSocket(const fixtures::FakeGameServer& server) : key_(server.Key()) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(server.Port());
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
  }
  ~DemoSocket() {
    if (fd_ >= 0) close(fd_);
  }
  bool Connected() const { return connected_; }

  // Sends a body and collects `count` answer bodies (fewer after 3 s).
  Strings Exchange(const std::string& body, size_t count) {
    const std::string frame = fixtures::ScrambledFrame(body, key_);
    if (write(fd_, frame.data(), frame.size()) != ssize_t(frame.size())) return {};
    Strings got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (got.size() < count && std::chrono::steady_clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      pending_ += fixtures::Xor(std::string_view(buffer, size_t(n)), key_);
      while (pending_.size() >= 4) {
        const size_t length = uint8_t(pending_[2]) | size_t(uint8_t(pending_[3])) << 8;
        if (pending_.size() < 4 + length) break;
        got.push_back(pending_.substr(4, length));
        pending_.erase(0, 4 + length);
      }
    }
    return got;
  }

 private:
  uint8_t key_;
  int fd_ = -1;
  bool connected_ = false;
  std::string pending_;
};

struct GmConsoleDemo : ::testing::Test {
  GmWorld w;
  TGmForm& gm = w.GmConsole;
  platform::RecordingMessageBox box;
  fixtures::FakeGameServer server;
  fixtures::DemoWorld world;
  GmConsoleDemo() {
    platform::SetMessageBoxService(&box);
    world.GmConsole = true;
    world.AccountNumber = 50;
    w.Player.Id = world.AccountNumber;
    fixtures::AddDemoRules(server, world);
    server.Start();
  }
  ~GmConsoleDemo() override { platform::SetMessageBoxService(nullptr); }
  // Plays what the client queued since the last call; each request expects
  // `answers` bodies, which the client's dispatcher takes.
  void Play(DemoSocket& line, size_t answers) {
    const Strings requests = w.Sent();
    w.ClearSent();
    for (const std::string& request : requests)
      for (const std::string& answer : line.Exchange(request, answers))
        w.Connect.DispatchBody(answer);
  }
};

TEST_F(GmConsoleDemo, QueryLettersAndShoutsAreAnswered) {
  DemoSocket line(server);
  ASSERT_TRUE(line.Connected());
  // The log-in road is the demo's own; the console's requests follow it.
  gm.RunControl("GSIDEdit Xy11234");
  gm.RunControl("Button62");
  Play(line, 6);
  EXPECT_TRUE(gm.Visible);
  EXPECT_EQ(gm.Memo1, (Strings{"ID:5001 Name: Ben", "ID:5002 Name: Lia", "ID:5003 Name: Mira"}));
  EXPECT_EQ(gm.Memo5, Strings{"Game ID:777"});
  ASSERT_EQ(gm.StringGrid3.size(), 4u);
  EXPECT_EQ(gm.StringGrid3[3], (TGmForm::GridRow{"5003", "Mira", "2"}));
  ASSERT_EQ(gm.StringGrid5.size(), 3u);
  EXPECT_EQ(gm.StringGrid5[1][2], "Please help, I am stuck");
  EXPECT_EQ(gm.StringGrid5[2][0], "5003");
  EXPECT_EQ(gm.StringGrid4.back()[2], "hello all");

  // A reply to Ben: asked for, found, delivered, freed.
  gm.RunControl("StringGrid5 1");
  gm.RunControl("Edit4 on my way");
  gm.RunControl("Button46");
  EXPECT_EQ(w.Gm.GmMessageTable[1].TargetId, Scene::kBenId);
  Play(line, 1);  // 199/1 is answered: the reply goes out as 199/3
  Play(line, 1);  // 199/3 is answered by its delivery
  EXPECT_EQ(w.Gm.GmMessageTable[1].Index, 0);

  // A shout a minute after its start comes back as a world line.
  gm.RunControl("MsgEdit1 Market opens now");
  gm.RunControl("BtnStart1");
  w.Clock.Advance(60'001);
  gm.AutoShoutTick();
  const Strings shout = w.Sent();
  ASSERT_EQ(shout.size(), 1u);
  EXPECT_EQ(line.Exchange(shout[0], 1), shout);
}

}  // namespace

namespace {

std::string CalcRequest(double a, double b, uint32_t op) {
  std::string out(1, char(78));
  for (const double v : {a, b}) {
    char bytes[8];
    __builtin_memcpy(bytes, &v, 8);
    out.append(bytes, 8);
  }
  return out + std::string{char(op), char(0), char(0), char(0)};
}

TEST_F(GmConsoleDemo, TheCalculatorIsAnsweredWithItsResult) {
  DemoSocket line(server);
  ASSERT_TRUE(line.Connected());
  EXPECT_EQ(line.Exchange(CalcRequest(12, 3, 1), 1),
            Strings{fixtures::BodyWriter(78, 1).f64(15).take()});
  EXPECT_EQ(line.Exchange(CalcRequest(8, 0, 3), 1), (Strings{std::string{char(78), char(2)}}));
}

}  // namespace
