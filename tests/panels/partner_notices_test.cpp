/*
 * Feeds hand-built notice bodies through a session's dispatcher and compares the timed messages
 * they raise, joined as text and duration, with the expected list.
 */
#include "panels/partner_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/frame_writer.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

TEST(PartnerNotices, EachRefusalHasItsTextAndOtherMinorsSayNothing) {
  nettest::NetSession net(
      {[](net::Dispatcher& handlers, net::Composer&) { RegisterPartnerNoticeMessages(handlers); }});
  std::vector<std::string> told;
  fixtures::RecordingTimedMsgBox box([&](const std::string& text, int32_t ms) {
    told.push_back(text + "/" + std::to_string(ms));
  });
  // Minors 1 to 5 give the five expected entries in the order sent. Minor 0 goes last, so a
  // message from it would appear as a sixth entry and fail the comparison; 6 has its own check
  // below.
  for (const uint8_t minor : {1, 2, 3, 4, 5, 7, 0})
    net.Connect.DispatchBody(fixtures::BodyWriter(83, minor).take());
  EXPECT_EQ(told, (std::vector<std::string>{"Can't open. No free partner slot/1500",
                                            "Same partner in team/1500", "Same pet in House/1500",
                                            "Pet keeper has this pet/1500",
                                            "Can't redeem. No free partner slot/1500"}));
  // The item notice needs its id: a body without it is dropped.
  EXPECT_FALSE(net.Connect.DispatchBody(fixtures::BodyWriter(83, 6).u8(1).take()));
}

}  // namespace
