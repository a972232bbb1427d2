// Outgoing messages: framing, the 100 ms pacing, partial sends, the refused
// oversized body and the developer capture.
#include "fixtures/frame_writer.h"

#include <algorithm>

#include "tests/net/net_fixture.h"

namespace {

using fixtures::Frame;
using fixtures::Xor;
using namespace std::string_literals;

// A socket stand-in that takes at most the next planned count of bytes per
// call (everything once the plan runs out) and keeps what it took.
class SendTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Stands in for the socket: it returns how many bytes it took, which is what tells the sender
    // how much of the item to keep. A planned 0 acts as a socket that takes nothing.
    net::SetSendTarget([this](std::string_view bytes) {
      size_t take = bytes.size();
      if (!plan_.empty()) {
        take = std::min(take, plan_.front());
        plan_.erase(plan_.begin());
      }
      calls_.emplace_back(bytes.substr(0, take));
      return int32_t(take);
    });
  }
  // The unscrambled bytes of every call.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& c : calls_)
      out.push_back(Xor(c, kKey));
    return out;
  }
  std::vector<size_t> plan_;
  std::vector<std::string> calls_;
};

TEST_F(SendTest, QueueingFramesTheBodyAndSendsNothing) {
  // The s suffix keeps the final zero byte; as a plain literal the body would end after three
  // bytes.
  ASSERT_TRUE(net::Wk_AddSedQueue("\x06\x01\x10\x00"s));
  ASSERT_EQ(SendQueue->size(), 1u);
  EXPECT_EQ(SendQueue->front(), fixtures::FromHex("F4 44 04 00 06 01 10 00"));
  ASSERT_TRUE(net::NoPv_AddSedQueue("\x07"));
  EXPECT_EQ(SendQueue->back(), fixtures::FromHex("F4 44 01 00 07"));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(SendTest, OneFrameEvery100Milliseconds) {
  net::Wk_AddSedQueue("\x01\x01");
  net::Wk_AddSedQueue("\x02\x02");
  // The last send counts from the connection's start.
  struct Step {
    uint32_t AdvanceMs;
    size_t Calls;
  };
  // The running times are 0, 99, 100, 150, 199, 200 and 700 ms. Frames go at 100 and 200, and at
  // 700 the queue is empty.
  const Step steps[] = {{0, 0}, {99, 0}, {1, 1}, {50, 1}, {49, 1}, {1, 2}, {500, 2}};
  for (const Step& s : steps) {
    Advance(s.AdvanceMs);
    net::Wk_DelSedQueue();
    EXPECT_EQ(calls_.size(), s.Calls) << "after " << s.AdvanceMs << " ms more";
  }
  EXPECT_EQ(Sent(), (std::vector<std::string>{Frame("\x01\x01"), Frame("\x02\x02")}));
  EXPECT_EQ(calls_[0], Xor(Frame("\x01\x01"), kKey)) << "scrambled on the wire";
}

TEST_F(SendTest, ThePacingSurvivesTheTickCountWrapping) {
  clock_.SetTicks(0xFFFF'FFC0);
  // Resetting after the clock is set makes 0xFFFFFFC0 the start of the pacing. From there to the
  // wrap is 64 ms, so 0x23 is 99 ms on and 0x24 is 100, which works only with unsigned
  // subtraction.
  net::ResetConnection();
  net::Wk_AddSedQueue("\x01");
  clock_.SetTicks(0x23);  // 99 ms later, wrapped
  net::Wk_DelSedQueue();
  EXPECT_TRUE(calls_.empty());
  clock_.SetTicks(0x24);
  net::Wk_DelSedQueue();
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(SendTest, APartialSendKeepsTheUnscrambledTailForLater) {
  const std::string frame = Frame("\x17\x42\x01\x02\x03\x04");  // 10 bytes
  net::Wk_AddSedQueue("\x17\x42\x01\x02\x03\x04");
  net::Wk_AddSedQueue("\x09");
  // The first call takes 3 of the 10 bytes and the second none; after that the plan is used up and
  // calls take everything. The four calls at 100, 200, 300 and 400 ms carry 3, 0, 7 and 5 bytes.
  plan_ = {3, 0};
  Advance(100);
  net::Wk_DelSedQueue();
  ASSERT_EQ(SendQueue->front(), frame.substr(3)) << "kept unscrambled";
  // A partial send restarts the 100 ms as well, so the tail has to wait its turn.
  Advance(99);
  net::Wk_DelSedQueue();
  EXPECT_EQ(calls_.size(), 1u);
  Advance(1);
  net::Wk_DelSedQueue();  // refused: nothing taken, the tail stays whole
  EXPECT_EQ(SendQueue->front(), frame.substr(3));
  Advance(100);
  net::Wk_DelSedQueue();
  Advance(100);
  net::Wk_DelSedQueue();
  ASSERT_EQ(calls_.size(), 4u);
  EXPECT_EQ(calls_[0] + calls_[2], Xor(frame, kKey)) << "the tail rescrambled on its own";
  EXPECT_EQ(calls_[1], "");
  EXPECT_EQ(Sent()[3], Frame("\x09")) << "the next frame only after the tail";
  EXPECT_TRUE(SendQueue->empty());
}

TEST_F(SendTest, ABodyTooLongForAFrameIsRefused) {
  // The largest length the 16-bit field of the header can hold; one byte more is refused and
  // logged, and the queue stays as it was.
  const std::string longest(65'535, '\x11');
  ASSERT_TRUE(net::Wk_AddSedQueue(longest));
  EXPECT_EQ(SendQueue->back().substr(0, 4), fixtures::FromHex("F4 44 FF FF"));
  EXPECT_FALSE(net::Wk_AddSedQueue(std::string(65'536, '\x11')));
  EXPECT_EQ(SendQueue->size(), 1u);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], "send refused: major 17, body of 65536 bytes");
}

TEST_F(SendTest, TheProtocolTickCapturesTheNextBodyThatHoldsNoSecret) {
  net::Connection().CaptureProtocol = true;
  // With true as second argument the body is passed over and the capture stays armed for a later
  // one.
  net::Wk_AddSedQueue("\x3F\x01pw", true);
  EXPECT_TRUE(CapturedProtocolBody.empty());
  EXPECT_TRUE(net::Connection().CaptureProtocol);
  net::Wk_AddSedQueue("\x06\x01");
  net::Wk_AddSedQueue("\x06\x02");
  // The capture takes one body and switches itself off, so the second 06 message does not replace
  // the first.
  EXPECT_EQ(CapturedProtocolBody, "\x06\x01");
  EXPECT_FALSE(net::Connection().CaptureProtocol);
}

}  // namespace
