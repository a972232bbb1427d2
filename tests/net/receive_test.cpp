// Received bytes: unscrambling, cutting into frames, and the receive queue's
// paced hand-over to the dispatcher.
#include <stdexcept>

#include "fixtures/frame_writer.h"
#include "tests/net/net_fixture.h"
#include "tests/support/loopback_listener.h"

namespace {

using fixtures::Frame;
using fixtures::FrameWithLength;
using fixtures::Xor;

using ReceiveTest = NetTest;

// Reads and Queued run in parallel: Queued[i] is the whole queue after read i, not just what that
// read added.
struct CutCase {
  const char* Name;
  std::vector<std::string> Reads;                // unscrambled; scrambled when fed
  std::vector<std::vector<std::string>> Queued;  // the queue after each read
  size_t PendingAfter;                           // bytes left in the buffer
};

TEST_F(ReceiveTest, CutsFramesOutOfTheStream) {
  const std::string a = "\x0C\x01xyz", b = "\x03", c = "\x17\x42\x01";
  const std::string fa = Frame(a);
  // The odd size matters to the stray byte case. Junk goes two bytes at a time, and 1 stray byte +
  // 4 of header + 3 of body make 8, so the steps miss this frame's marker but land exactly on the
  // next one.
  const std::string three = "\x05\x01\x02";  // an odd-sized body
  // The 9-byte frame fa is split inside its marker and again after its first body byte. In the
  // case of the larger length the header promises 5 bytes and 2 come, so the frame is held until
  // "xyz" completes it. Five junk bytes lose one pair, and the 3 left are fewer than the 4 of a
  // header, so they stay pending.
  const CutCase cases[] = {
      {"two frames in one read", {Frame(a) + Frame(b)}, {{a, b}}, 0},
      {"one frame over three reads",
       {fa.substr(0, 1), fa.substr(1, 4), fa.substr(5)},
       {{}, {}, {a}},
       0},
      {"a stray leading byte loses the frame after it",
       {std::string("\x01").append(Frame(three)).append(Frame(c))},
       {{c}},
       0},
      {"a length larger than what came waits",
       {FrameWithLength("\x0C\x01", 5), "xyz"},
       {{}, {a}},
       0},
      {"an empty body is dropped", {Frame("") + Frame(b)}, {{b}}, 0},
      {"less than a header waits", {"\xF4\x44\x01"}, {{}}, 3},
      {"junk is dropped two bytes at a time", {"\x01\x02\x03\x04\x05"}, {{}}, 3},
  };
  for (const CutCase& k : cases) {
    SCOPED_TRACE(k.Name);
    // Bytes left pending and bodies left queued by one case would otherwise run into the next.
    net::ResetConnection();
    ReceiveQueue->clear();
    for (size_t i = 0; i < k.Reads.size(); ++i) {
      net::ReceiveGameBytes(Xor(k.Reads[i], kKey));
      EXPECT_EQ(Received(), k.Queued[i]) << "after read " << i + 1;
    }
    EXPECT_EQ(net::Connection().ReceiveBuffer.Size(), k.PendingAfter);
  }
}

TEST_F(ReceiveTest, BytesAreUnscrambledWithTheConfiguredKey) {
  // The marker byte F4 scrambled with 5C and unscrambled with A5 comes out as 0D, so no frame is
  // recognised.
  net::ReceiveGameBytes(Xor(Frame("\x01\x09"), 0x5C));  // another key: no marker found
  EXPECT_TRUE(Received().empty());
  // Throws away whatever the unreadable bytes left in the buffer before the same frame is fed with
  // the right key.
  net::ResetConnection();
  net::ReceiveGameBytes(Xor(Frame("\x01\x09"), kKey));
  EXPECT_EQ(Received(), std::vector<std::string>{"\x01\x09"});
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  // It turns into the key itself, A5, and FF into the key's complement, 5A.
  const std::string zeroFF("\x00\xFF", 2);
  EXPECT_EQ(net::XorScrambleIn(zeroFF, 0), "\xA5\x5A") << "key 0: the configured key";
  EXPECT_EQ(net::XorScrambleOut(zeroFF, 0x0F), "\x0F\xF0");
}

TEST_F(ReceiveTest, ManySmallReadsKeepEveryFrameInOrder) {
  // 20,000 frames arriving in 7-byte pieces: the buffer's offset and
  // compaction must lose and reorder nothing.
  std::string stream;
  for (int i = 0; i < 20'000; ++i)
    stream += Frame(fixtures::BodyWriter(uint8_t(i % 200 + 1)).u16(uint16_t(i)).str());
  const std::string scrambled = Xor(stream, kKey);
  for (size_t at = 0; at < scrambled.size(); at += 7)
    net::ReceiveGameBytes(std::string_view(scrambled).substr(at, 7));
  ASSERT_EQ(ReceiveQueue->size(), 20'000u);
  // Compares 21 bodies spread over the queue. Each holds its own index, so a lost or swapped frame
  // before a sample shows up as a wrong number.
  for (int i = 0; i < 20'000; i += 997)
    EXPECT_EQ((*ReceiveQueue)[size_t(i)],
              fixtures::BodyWriter(uint8_t(i % 200 + 1)).u16(uint16_t(i)).str());
  EXPECT_EQ(net::Connection().ReceiveBuffer.Size(), 0u);
}

TEST_F(ReceiveTest, OneReadCutsAtMost65536FramesAndTheNextReadGoesOn) {
  std::string stream;
  for (int i = 0; i < 70'000; ++i)
    stream += Frame("\x07");
  net::ReceiveGameBytes(Xor(stream, kKey));
  EXPECT_EQ(ReceiveQueue->size(), 65'536u);
  // An empty read adds no bytes but still cuts what is buffered, which brings out the remaining
  // 4,464 frames.
  net::ReceiveGameBytes("");
  EXPECT_EQ(ReceiveQueue->size(), 70'000u);
}

// --- Dispatching ---------------------------------------------------------------

class DispatchTest : public NetTest {
 protected:
  void SetUp() override {
    // The base creates connect_, so it has to run before a handler can be registered.
    NetTest::SetUp();
    connect_->Handlers.onMajor(
        12, [this](std::string_view payload) { seen_.emplace_back(payload); }, "test");
  }
  // Bodies carry a running number from 0, so the tests can check order as well as count.
  void Queue(size_t n) {
    for (size_t i = 0; i < n; ++i)
      net::Wk_AddRevQueue(fixtures::BodyWriter(12).u16(uint16_t(i)).take());
  }
  std::vector<std::string> seen_;
};

TEST_F(DispatchTest, AtMostFiftyAFrame) {
  Queue(120);
  // 120 bodies go as 50, 50 and 20; the fourth call finds the queue empty and changes nothing.
  const size_t expected[] = {50, 100, 120, 120};
  for (size_t total : expected) {
    net::Wk_DelRevQueue();
    EXPECT_EQ(seen_.size(), total);
  }
  // The handler gets the payload without the major byte, hence the substr(1).
  EXPECT_EQ(seen_[0], fixtures::BodyWriter(12).u16(0).str().substr(1));
  EXPECT_EQ(seen_[119], fixtures::BodyWriter(12).u16(119).str().substr(1));
  EXPECT_TRUE(ReceiveQueue->empty());
}

TEST_F(DispatchTest, APauseSetByAMessageHoldsBackTheRest) {
  connect_->Handlers.onMajor(
      30, [this](std::string_view) { paused_ = true; }, "pause");
  Queue(2);
  net::Wk_AddRevQueue("\x1E");
  Queue(3);
  // The pause is looked at between messages, not just at the start: two bodies and the pausing one
  // (0x1E is 30) are taken, and the three behind it stay.
  net::Wk_DelRevQueue();
  EXPECT_EQ(seen_.size(), 2u);
  EXPECT_EQ(ReceiveQueue->size(), 3u) << "the pausing message itself was taken";
  net::Wk_DelRevQueue();
  EXPECT_EQ(seen_.size(), 2u) << "nothing while paused";
  paused_ = false;
  net::Wk_DelRevQueue();
  EXPECT_EQ(seen_.size(), 5u);
}

TEST_F(DispatchTest, BodiesQueuedDuringTheLoopWaitForTheNextFrame) {
  connect_->Handlers.onMajor(
      40, [](std::string_view) { net::Wk_AddRevQueue("\x28"); }, "again");
  // 0x28 is 40, so handling one of these queues another of its kind: two taken and two added leave
  // 2.
  net::Wk_AddRevQueue("\x28");
  net::Wk_AddRevQueue("\x28");
  net::Wk_DelRevQueue();
  EXPECT_EQ(ReceiveQueue->size(), 2u);
}

TEST_F(DispatchTest, AFailingMessageIsLoggedAndTheNextStillRuns) {
  connect_->Handlers.onMajor(
      50, [](std::string_view) { throw std::runtime_error("broken"); }, "thrower");
  net::Wk_AddRevQueue("\x32\x01\x02");
  Queue(1);
  net::Wk_DelRevQueue();
  EXPECT_EQ(seen_.size(), 1u);
  ASSERT_EQ(Log().size(), 1u);
  // rfind with position 0 tests for a prefix: the log line has to start with the major of the
  // failing message.
  EXPECT_EQ(Log()[0].rfind("error: 50,", 0), 0u) << Log()[0];
}

TEST_F(DispatchTest, AHandlerThatEmptiesTheQueueEndsTheLoop) {
  connect_->Handlers.onMajor(
      60, [](std::string_view) { ReceiveQueue->clear(); }, "return");
  Queue(1);
  net::Wk_AddRevQueue("\x3C");
  Queue(5);
  // The handler for 0x3C (60) clears the queue while the loop is running, so the loop has to look
  // at the queue again instead of relying on a count taken at the start. The five bodies behind it
  // are never dispatched.
  net::Wk_DelRevQueue();
  EXPECT_EQ(seen_.size(), 1u);
  EXPECT_TRUE(ReceiveQueue->empty());
}

TEST_F(DispatchTest, WithoutAConnectionObjectBodiesAreDropped) {
  FConnect = nullptr;
  Queue(3);
  // Without an object to dispatch to, the bodies are still taken off, so they don't pile up.
  net::Wk_DelRevQueue();
  EXPECT_TRUE(ReceiveQueue->empty());
  EXPECT_TRUE(seen_.empty());
}

}  // namespace

namespace {

// A server that floods tiny frames: the queue stops at its bound, the
// connection is closed as a lost one is, and the overflow is logged once.
TEST_F(ReceiveTest, AFloodOfTinyFramesClosesTheConnectionAtTheBound) {
  fixtures::Listener server;
  int disconnects = 0;
  platform::TcpSocket::Handlers game;
  game.OnRead = [](platform::TcpSocket& s) { net::ReceiveGameBytes(s.ReceiveText()); };
  game.OnDisconnect = [&](platform::TcpSocket&) { ++disconnects; };
  net::MakeGameSockets(game, {});
  ClientSocket1->Open("127.0.0.1", server.Port());
  const int peer = server.Accept();
  ASSERT_GE(peer, 0);

  // Each one-byte body costs its queue entry too: this is several times the
  // bound.
  std::string chunk;
  for (int i = 0; i < 10'000; ++i)
    chunk += Frame("\x01");
  // The same key applies to every byte, so one scrambled chunk of whole frames can be sent again
  // and again and the stream stays in step.
  chunk = Xor(chunk, kKey);
  // A queued body is charged its one byte plus sizeof(std::string). Dividing four times the bound
  // by the charge of 10,000 such bodies gives a flood that cannot fit.
  const size_t chunks = 4 * net::kMaxReceiveQueueBytes / (10'000 * (1 + sizeof(std::string)));
  size_t sent = 0, at = 0;
  // The spin limit ends the test even if the connection never closes.
  for (int spin = 0; spin < 100'000 && ClientSocket1->Active() && sent < chunks; ++spin) {
    // Sender and receiver share this thread, so a blocking send would hang once the socket buffers
    // fill up, with nobody left to poll. MSG_NOSIGNAL turns writing to a closed connection into an
    // error return instead of a SIGPIPE that ends the process.
    const ssize_t n = send(peer, chunk.data() + at, chunk.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
    // A send may take part of the chunk or nothing; at remembers where to go on, so no frame is
    // torn.
    if (n > 0) at += size_t(n);
    if (at == chunk.size()) {
      at = 0;
      ++sent;
    }
    net::PollGameSockets();
  }
  EXPECT_FALSE(ClientSocket1->Active());
  EXPECT_EQ(disconnects, 1);
  EXPECT_LT(sent, chunks);
  size_t held = 0;
  for (const std::string& body : *ReceiveQueue)
    held += body.size() + sizeof(std::string);
  EXPECT_LE(held, net::kMaxReceiveQueueBytes);
  EXPECT_GT(held, net::kMaxReceiveQueueBytes / 2);  // real traffic was kept
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_NE(Log()[0].find("receive queue full"), std::string::npos) << Log()[0];

  // Until the queue has been emptied nothing more is taken; then it is.
  net::ReceiveGameBytes(Xor(Frame("\x02"), kKey));
  // The last body is still one of the flood, so the new frame was not queued.
  EXPECT_EQ(ReceiveQueue->back(), "\x01");
  ReceiveQueue->clear();
  net::ReceiveGameBytes(Xor(Frame("\x02"), kKey));
  EXPECT_EQ(Received(), std::vector<std::string>{"\x02"});
  EXPECT_EQ(Log().size(), 1u);
}

}  // namespace
