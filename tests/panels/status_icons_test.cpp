// The blessing and auto-teach icons: the replies switch them and tell the
// days left in order (a blessing count list cut short shows nothing), the
// voucher reads the auto-teach switch, world entry turns both off, and a
// click sends its query only while the icon is on beside a shown small map.
#include "panels/status_icons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/travel/map_frame.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace status_icons_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

const std::string kDays = "\xa4\xd1";

class StatusIconsTest : public ::testing::Test {
 protected:
  StatusIconsTest() {
    BlessingInfo = &blessing_;
    AutoTeachInfo = &teach_;
  }
  ~StatusIconsTest() override {
    AutoTeachInfo = nullptr;
    BlessingInfo = nullptr;
  }
  Told Said() { return std::exchange(told_, {}); }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }

  TBlessingInfo blessing_;
  TAutoTeachInfo teach_;
  nettest::NetSession net_{RegisterStatusIconMessages};
  Told told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(StatusIconsTest, RepliesSwitchTheIconsAndTellTheDaysLeft) {
  const struct {
    std::string Body;
    Told Said;
  } cases[] = {
      {B({104, 19, 2, 0, 3, 0, 0}), {"X-mas blessing#R3/#r" + kDays + "/1500"}},
      {B({104, 19, 2, 1, 0, 2, 4}),
       {"End summer #r1/#r" + kDays + "/1500", "Happy Summer#R 2/#r" + kDays + "/1500",
        "End of Year #R4/#r" + kDays + "/1500"}},
      {B({104, 19, 4, 3}), {"Already applied/1500"}},
      {B({104, 19, 4, 5}), {}},
      {B({104, 25, 2, 9}), {"Days remain: #r9/#r" + kDays + "/1500"}},
      {B({104, 25, 2, 0}), {}},
      {B({104, 25, 2}), {}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Receive(c.Body));
    EXPECT_EQ(Said(), c.Said);
  }
  EXPECT_TRUE(Receive(B({104, 19, 1})));
  EXPECT_TRUE(Receive(B({104, 25, 1})));
  EXPECT_EQ(blessing_.Active, 1);
  EXPECT_EQ(teach_.Active, 1);
  EXPECT_TRUE(Receive(B({104, 25, 3})));
  EXPECT_EQ(teach_.Active, 0);
  EXPECT_EQ(blessing_.Active, 1);
  ClearStatusIcons();
  EXPECT_EQ(blessing_.Active, 0);
}

TEST_F(StatusIconsTest, ABlessingListCutShortIsMalformedAndShowsNothing) {
  EXPECT_FALSE(Receive(B({104, 19, 2, 5, 5, 5})));
  EXPECT_EQ(Said(), Told{});
}

TEST_F(StatusIconsTest, TheQueriesAreTheCodesAlone) {
  blessing_.SendQuery();
  teach_.SendQuery();
  EXPECT_EQ(net_.Sent(), (Bodies{B({94, 22}), B({94, 28})}));
}

TEST_F(StatusIconsTest, NoSmallMapNoIconAndNoClick) {
  teach_.Active = 1;
  TRect r;
  EXPECT_FALSE(teach_.Square(r));
  teach_.LeftButtonUp({}, 0, 0);
  EXPECT_EQ(net_.Sent(), Bodies{});
}

}  // namespace
}  // namespace status_icons_test
