// The non-blocking client socket against a listener on 127.0.0.1.
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::SocketErrorEvent;
using platform::TcpSocket;

// A listening socket on an ephemeral loopback port, and the one connection
// it accepted.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(fd_, 4), 0);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() {
    if (peer_ >= 0) close(peer_);
    if (fd_ >= 0) close(fd_);
  }
  uint16_t Port() const { return port_; }
  // Accepts the pending connection (waits at most 2 s).
  int Accept() {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return -1;
    peer_ = accept(fd_, nullptr, nullptr);
    return peer_;
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
  }
  std::string Receive(size_t want) {
    std::string got;
    while (got.size() < want) {
      pollfd p{peer_, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) break;
      char chunk[4096];
      const ssize_t n = recv(peer_, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      got.append(chunk, size_t(n));
    }
    return got;
  }
  void ClosePeer() {
    close(peer_);
    peer_ = -1;
  }
  // Closes with a reset instead of an orderly end.
  void ResetPeer() {
    linger l{1, 0};
    setsockopt(peer_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ClosePeer();
  }
  void Stop() {
    close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  uint16_t port_ = 0;
};

// The events a socket raised, in order.
struct Recorder {
  std::vector<std::string> Events;
  std::string Data;
  int32_t ErrorCode = -1;
  int32_t LeaveCode = 0;  // what the error handler leaves in ErrorCode
  std::function<void(TcpSocket&)> OnError;

  TcpSocket::Handlers Handlers() {
    return {
        [this](TcpSocket&) { Events.push_back("connect"); },
        [this](TcpSocket& s) {
          Events.push_back("read");
          Data += s.ReceiveText();
        },
        [this](TcpSocket&) { Events.push_back("disconnect"); },
        [this](TcpSocket& s, SocketErrorEvent e, int32_t& code) {
          Events.push_back("error " + std::to_string(int(e)));
          ErrorCode = code;
          if (OnError) OnError(s);
          code = LeaveCode;
        },
    };
  }
};

// Polls until done() or 2 s pass.
bool PollUntil(TcpSocket& s, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    s.Poll();
    usleep(1000);
  }
  return true;
}

class TcpSocketTest : public ::testing::Test {
 protected:
  void Connect() {
    socket_.SetHandlers(events_.Handlers());
    socket_.Open("127.0.0.1", listener_.Port());
    ASSERT_TRUE(socket_.Active());
    ASSERT_TRUE(events_.Events.empty()) << "no event runs inside Open";
    ASSERT_GE(listener_.Accept(), 0);
    ASSERT_TRUE(PollUntil(socket_, [&] { return socket_.Connected(); }));
  }

  Listener listener_;
  Recorder events_;
  TcpSocket socket_;
};

TEST_F(TcpSocketTest, ConnectsOnPollAndKnowsBothAddresses) {
  Connect();
  EXPECT_EQ(events_.Events, std::vector<std::string>{"connect"});
  EXPECT_EQ(socket_.LocalAddress(), "127.0.0.1");
  EXPECT_EQ(socket_.RemoteAddress(), "127.0.0.1");
  EXPECT_NE(socket_.LocalPort(), 0);
}

TEST_F(TcpSocketTest, ReadEventDrainsEverythingThatArrived) {
  Connect();
  listener_.Send("abc");
  listener_.Send(std::string(100'000, 'x'));
  ASSERT_TRUE(PollUntil(socket_, [&] { return events_.Data.size() == 100'003; }));
  EXPECT_EQ(events_.Data.substr(0, 4), "abcx");
  // Nothing more: further polls raise no event.
  const size_t events = events_.Events.size();
  socket_.Poll();
  EXPECT_EQ(events_.Events.size(), events);
}

TEST_F(TcpSocketTest, SendTextAnswersTheCountTaken) {
  TcpSocket idle;
  EXPECT_EQ(idle.SendText("abc"), 0) << "not connected: nothing taken";
  Connect();
  EXPECT_EQ(socket_.SendText("hello"), 5);
  EXPECT_EQ(listener_.Receive(5), "hello");
  // The peer reads nothing: at some point the kernel takes less than offered.
  const std::string block(1 << 16, 'y');
  int32_t last = int32_t(block.size());
  for (int i = 0; i < 2048 && last == int32_t(block.size()); ++i)
    last = socket_.SendText(block);
  EXPECT_LT(last, int32_t(block.size()));
  EXPECT_GE(last, 0);
}

TEST_F(TcpSocketTest, PeerCloseIsADisconnectAfterTheLastBytes) {
  Connect();
  listener_.Send("bye");
  listener_.ClosePeer();
  ASSERT_TRUE(PollUntil(socket_, [&] { return !socket_.Active(); }));
  EXPECT_EQ(events_.Data, "bye");
  EXPECT_EQ(events_.Events.back(), "disconnect");
  EXPECT_EQ(std::count(events_.Events.begin(), events_.Events.end(), "disconnect"), 1);
}

TEST_F(TcpSocketTest, LocalCloseOfAConnectedSocketFiresDisconnectAtOnce) {
  Connect();
  socket_.Close();
  EXPECT_EQ(events_.Events, (std::vector<std::string>{"connect", "disconnect"}));
  EXPECT_FALSE(socket_.Active());
  socket_.Close();  // a second close: nothing
  EXPECT_EQ(events_.Events.size(), 2u);
  // A socket still connecting closes silently.
  socket_.Open("127.0.0.1", listener_.Port());
  socket_.Close();
  EXPECT_EQ(events_.Events.size(), 2u);
}

TEST_F(TcpSocketTest, DisconnectHandlerMayOpenAgain) {
  Connect();
  TcpSocket::Handlers h = events_.Handlers();
  h.OnDisconnect = [&](TcpSocket& s) {
    events_.Events.push_back("disconnect");
    s.Open("127.0.0.1", listener_.Port());
  };
  socket_.SetHandlers(h);
  listener_.ClosePeer();
  ASSERT_TRUE(PollUntil(socket_, [&] { return events_.Events.back() == "disconnect"; }));
  ASSERT_GE(listener_.Accept(), 0);
  ASSERT_TRUE(PollUntil(socket_, [&] { return socket_.Connected(); }));
  EXPECT_EQ(events_.Events, (std::vector<std::string>{"connect", "disconnect", "connect"}));
}

TEST_F(TcpSocketTest, RefusedConnectionIsAnErrorThatTheHandlerSwallows) {
  const uint16_t port = listener_.Port();
  listener_.Stop();
  socket_.SetHandlers(events_.Handlers());
  socket_.Open("127.0.0.1", port);
  EXPECT_NO_THROW(PollUntil(socket_, [&] { return !events_.Events.empty(); }));
  EXPECT_EQ(events_.Events, std::vector<std::string>{"error 3"});
  EXPECT_EQ(events_.ErrorCode, ECONNREFUSED);
  EXPECT_FALSE(socket_.Active());
}

TEST_F(TcpSocketTest, AnErrorLeftStandingIsThrownFromPoll) {
  const uint16_t port = listener_.Port();
  listener_.Stop();
  events_.LeaveCode = 7;
  socket_.SetHandlers(events_.Handlers());
  socket_.Open("127.0.0.1", port);
  bool thrown = false;
  for (int i = 0; i < 2000 && !thrown; ++i) {
    try {
      socket_.Poll();
    } catch (const platform::SocketError& e) {
      thrown = true;
      EXPECT_EQ(e.Code, 7);
      EXPECT_EQ(e.Event, SocketErrorEvent::Connect);
    }
    usleep(1000);
  }
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(socket_.Active());
}

TEST_F(TcpSocketTest, ResetWhileConnectedIsAnErrorWhoseCloseFiresDisconnect) {
  Connect();
  events_.OnError = [](TcpSocket& s) { s.Close(); };  // as the game's handler does
  listener_.ResetPeer();
  ASSERT_TRUE(PollUntil(socket_, [&] { return !socket_.Active(); }));
  ASSERT_EQ(events_.Events.size(), 3u);
  EXPECT_EQ(events_.Events[1], "error 2");
  EXPECT_EQ(events_.ErrorCode, ECONNRESET);
  EXPECT_EQ(events_.Events[2], "disconnect");
}

TEST(LocalHostAddressTest, IsEmptyOrDottedIPv4) {
  const std::string text = platform::LocalHostAddress();
  in_addr parsed{};
  EXPECT_TRUE(text.empty() || inet_pton(AF_INET, text.c_str(), &parsed) == 1) << text;
}

}  // namespace
