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

#include "tests/support/loopback_listener.h"

namespace {

using fixtures::Listener;
using platform::SocketErrorEvent;
using platform::TcpSocket;

// The events a socket raised, in order.
struct Recorder {
  std::vector<std::string> Events;
  std::string Data;
  int32_t ErrorCode = -1;
  int32_t LeaveCode = 0;  // what the error handler leaves in ErrorCode
  std::function<void(TcpSocket&)> OnError;

  // The handlers capture this recorder's address, so it must stay in place and outlive the
  // socket's use of them.
  TcpSocket::Handlers Handlers() {
    return {
        [this](TcpSocket&) { Events.push_back("connect"); },
        [this](TcpSocket& s) {
          Events.push_back("read");
          // A stream may arrive in pieces of any size, so tests compare the collected Data and not
          // the number of "read" events.
          Data += s.ReceiveText();
        },
        [this](TcpSocket&) { Events.push_back("disconnect"); },
        [this](TcpSocket& s, SocketErrorEvent e, int32_t& code) {
          Events.push_back("error " + std::to_string(int(e)));
          ErrorCode = code;
          // OnError runs before the code is overwritten. The code is passed by reference: leaving
          // 0 in it marks the error as dealt with, while another value makes Poll throw.
          if (OnError) OnError(s);
          code = LeaveCode;
        },
    };
  }
};

// Polls until done() or 2 s pass.
bool PollUntil(TcpSocket& s, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // The condition is tested before the first poll, so one that already holds raises no events. The
  // short sleep keeps the loop from spinning.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    s.Poll();
    usleep(1000);
  }
  return true;
}

class TcpSocketTest : public ::testing::Test {
 protected:
  // Open only starts the connection, and the "connect" event comes from a later Poll, so Events
  // must still be empty right after it. A failed ASSERT here ends this helper but not the test
  // that called it.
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
  // Members are destroyed in reverse order, so the socket goes first, while the recorder its
  // handlers point to still exists. Keep it declared last.
  TcpSocket socket_;
};

TEST_F(TcpSocketTest, ConnectsOnPollAndKnowsBothAddresses) {
  Connect();
  EXPECT_EQ(events_.Events, std::vector<std::string>{"connect"});
  EXPECT_EQ(socket_.LocalAddress(), "127.0.0.1");
  EXPECT_EQ(socket_.RemoteAddress(), "127.0.0.1");
  EXPECT_NE(socket_.LocalPort(), 0);
}

// A request written while the one before is unacknowledged must not wait
// for the server's delayed acknowledgement: the answer would arrive a
// real-time delay later, in a frame that depends on the machine's speed.
TEST_F(TcpSocketTest, SmallWritesLeaveAtOnce) {
  // A socket that was never opened answers false; the setting shows only on a connection.
  TcpSocket idle;
  EXPECT_FALSE(idle.SendsAtOnce());
  Connect();
  EXPECT_TRUE(socket_.SendsAtOnce());
}

TEST_F(TcpSocketTest, ReadEventDrainsEverythingThatArrived) {
  Connect();
  listener_.Send("abc");
  listener_.Send(std::string(100'000, 'x'));
  // 3 + 100'000 bytes are expected in all. The "abcx" below shows that the two sends were joined
  // in order with nothing lost between them.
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
  // At most 2048 blocks of 64 KiB, 128 MiB, are offered, and the loop ends at the first short
  // count. With the buffers full that count may be 0, but not negative.
  for (int i = 0; i < 2048 && last == int32_t(block.size()); ++i)
    last = socket_.SendText(block);
  EXPECT_LT(last, int32_t(block.size()));
  EXPECT_GE(last, 0);
}

// What went each way on the present connection: a test waits on these until
// a scripted server's words have all arrived, so a count that ran on into
// the next connection would keep it waiting.
TEST_F(TcpSocketTest, CountsTheBytesOfEachConnectionAndKnowsTheServersPort) {
  Connect();
  EXPECT_EQ(socket_.RemotePort(), listener_.Port());
  ASSERT_EQ(socket_.SendText("hello"), 5);
  listener_.Send("abcd");
  ASSERT_TRUE(PollUntil(socket_, [&] { return events_.Data.size() == 4; }));
  EXPECT_EQ(socket_.BytesSent(), 5u);
  EXPECT_EQ(socket_.BytesReceived(), 4u);
  EXPECT_EQ(listener_.Receive(5), "hello");

  // Opening over a live connection replaces it. Both counts must be 0 at once, before the new
  // connection is accepted or polled.
  socket_.Open("127.0.0.1", listener_.Port());
  EXPECT_EQ(socket_.BytesSent(), 0u);
  EXPECT_EQ(socket_.BytesReceived(), 0u);
  ASSERT_GE(listener_.Accept(), 0);
  ASSERT_TRUE(PollUntil(socket_, [&] { return socket_.Connected(); }));
  EXPECT_EQ(socket_.SendText("xy"), 2);
  EXPECT_EQ(socket_.BytesSent(), 2u);
}

TEST_F(TcpSocketTest, PeerCloseIsADisconnectAfterTheLastBytes) {
  Connect();
  listener_.Send("bye");
  listener_.ClosePeer();
  // The last bytes and the close may arrive together, so the data has to be read before
  // "disconnect" is raised, and the socket goes inactive only then.
  ASSERT_TRUE(PollUntil(socket_, [&] { return !socket_.Active(); }));
  EXPECT_EQ(events_.Data, "bye");
  EXPECT_EQ(events_.Events.back(), "disconnect");
  EXPECT_EQ(std::count(events_.Events.begin(), events_.Events.end(), "disconnect"), 1);
}

TEST_F(TcpSocketTest, LocalCloseOfAConnectedSocketFiresDisconnectAtOnce) {
  Connect();
  // The event is raised inside Close itself; no Poll is needed to see it.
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
  // The handler opens a new connection from inside the disconnect event, so whatever Poll does
  // after the event must not close it again. The second "connect" shows that it survived.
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
  // The port is noted before the listener stops; nothing accepts there afterwards, so the
  // connection is refused.
  const uint16_t port = listener_.Port();
  listener_.Stop();
  socket_.SetHandlers(events_.Handlers());
  socket_.Open("127.0.0.1", port);
  // LeaveCode is still 0 here, which is why the refused connection ends in an event and no
  // exception leaves Poll.
  EXPECT_NO_THROW(PollUntil(socket_, [&] { return !events_.Events.empty(); }));
  EXPECT_EQ(events_.Events, std::vector<std::string>{"error 3"});
  EXPECT_EQ(events_.ErrorCode, ECONNREFUSED);
  EXPECT_FALSE(socket_.Active());
}

TEST_F(TcpSocketTest, AnErrorLeftStandingIsThrownFromPoll) {
  const uint16_t port = listener_.Port();
  listener_.Stop();
  // The handler replaces ECONNREFUSED with 7, and the exception must carry the replaced code.
  events_.LeaveCode = 7;
  socket_.SetHandlers(events_.Handlers());
  socket_.Open("127.0.0.1", port);
  bool thrown = false;
  // This test has its own loop, about 2 s long, because the exception has to be caught around the
  // single Poll that throws it.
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
  // The socket is inactive even though Poll was left by an exception.
  EXPECT_FALSE(socket_.Active());
}

TEST_F(TcpSocketTest, ResetWhileConnectedIsAnErrorWhoseCloseFiresDisconnect) {
  Connect();
  // The handler's Close raises "disconnect" while the error event is still running, so the log
  // shows the error first and the disconnect after it.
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
  // inet_pton answers 1 only for a well-formed dotted address; an empty text is accepted as well.
  EXPECT_TRUE(text.empty() || inet_pton(AF_INET, text.c_str(), &parsed) == 1) << text;
}

}  // namespace
