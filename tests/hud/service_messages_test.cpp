// The small service families (41, 46, 54, 55, 56, 67) through the real
// dispatcher and composer: what each reply stores, shows or hands on, and
// the bodies of their requests.
#include "hud/service_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "gui/lists/editor.h"
#include "hud/account/cafe_id_form.h"
#include "net/game_sockets.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

// Owners called by a reply are recorded in calls_ and timed boxes in shown_ as "text/ms", so a
// test sends a raw body and compares the two lists.
class ServiceMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterServiceMessages(net_.Connect.Handlers, net_.Connect.Builders);
    TServiceMessageLinks& h = ServiceMessageLinks();
    // Makes a handler that notes its name and payload. The payload is copied into a string because
    // a string_view does not own its bytes.
    const auto record = [this](const char* name) {
      return [this, name](std::string_view payload) {
        calls_.push_back(name + std::string(":") + std::string(payload));
      };
    };
    h.SerialOpen = record("open");
    h.SerialCode = record("code");
    h.SerialAlreadyReceived = record("received");
    h.InterserverReply = record("interserver");
    cafe_.Shown = [this] { calls_.push_back("cafe"); };
    cafe_.NumberEditor->SetText("A123");
    CafeIDForm = &cafe_;
    ServerStatusTable.fill(0);
  }
  void TearDown() override {
    // The links hold lambdas that capture this fixture, so they are emptied before it goes.
    // SkillTable may still point at a table local to the finished test.
    ServiceMessageLinks() = {};
    CafeIDForm = nullptr;
    ServerStatusTable.fill(0);
    SkillTable = nullptr;
  }

  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // Hands over the boxes seen since the last call and leaves the list empty, so each case compares
  // only its own.
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }

  nettest::NetSession net_;
  // The cafe window, its showing recorded.
  struct CafeWindow : TFq_CafeIDForm {
    void Show() override { Shown(); }
    std::function<void()> Shown;
  };
  Lines calls_, shown_;
  CafeWindow cafe_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

// The payload starts at the minor, without the family byte: 41, 1, 9 arrives as 1, 9.
TEST_F(ServiceMessagesTest, RepliesReachTheirOwnersWithTheirPayload) {
  const std::pair<std::string, std::string> cases[] = {
      {B({41, 1, 9}), std::string("open:") + B({1, 9})},
      {B({41, 2, 'x', 'y'}), "code:" + B({2, 'x', 'y'})},
      {B({41, 3}), "received:" + B({3})},
      {B({46, 1, 5}), "interserver:" + B({1, 5})},
      {B({55, 1}), "cafe"},
  };
  for (const auto& [body, call] : cases) {
    calls_.clear();
    EXPECT_TRUE(Receive(body));
    EXPECT_EQ(calls_, Lines{call});
  }
  // Other minors and the empty family do nothing.
  calls_.clear();
  // Receive still answers true here: an unknown minor counts as handled, unlike a body too short
  // for its fields.
  for (const std::string& body : {B({41, 4}), B({46, 2}), B({55, 3}), B({56, 1, 2}), B({67, 9})})
    EXPECT_TRUE(Receive(body));
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ServiceMessagesTest, ServerStatesStoreWholeRecordsAndSkipHighTags) {
  // Tag 3 state 2, tag 9999 state 5, tag 10000 (skipped), then a two-byte
  // rest that is dropped.
  EXPECT_TRUE(Receive(B({54, 3, 0, 2, 0x0F, 0x27, 5, 0x10, 0x27, 7, 4, 0})));
  // Tags come low byte first: 0x0F, 0x27 is 0x270F = 9999.
  EXPECT_EQ(ServerStatusTable[3], 2);
  EXPECT_EQ(ServerStatusTable[9999], 5);
  // The rest 4, 0 is a tag 4 without its state byte, so entry 4 stays untouched.
  EXPECT_EQ(ServerStatusTable[4], 0);
  EXPECT_TRUE(Receive(B({54})));  // no records at all
  // A last record that ends the body exactly is stored too.
  EXPECT_TRUE(Receive(B({54, 6, 0, 1, 8, 0, 3})));
  EXPECT_EQ(ServerStatusTable[6], 1);
  EXPECT_EQ(ServerStatusTable[8], 3);
  EXPECT_TRUE(Receive(B({54, 4, 0, 9})));
  EXPECT_EQ(ServerStatusTable[4], 9);
}

TEST_F(ServiceMessagesTest, CafeAnswersAndPartnerSkillNotices) {
  const std::pair<std::string, Lines> cases[] = {
      {B({55, 2, 1}), {"Input ok/2000"}},
      {B({55, 2, 2}), {"Wrong input/2000"}},
      {B({55, 2, 3}), {}},
      {B({67, 2}), {"Can't claim or been claimed/2000"}},
      {B({67, 3}), {"Can't claim or been claimed/2000"}},
      {B({67, 4}), {"Failed. Same partner in team/2000"}},
  };
  for (const auto& [body, shown] : cases) {
    EXPECT_TRUE(Receive(body));
    EXPECT_EQ(Shown(), shown);
  }
  // The wrong number shows the window again.
  EXPECT_EQ(calls_, Lines{"cafe"});
  // A missing result byte fails the body, while the unknown result 3 above is accepted and shows
  // nothing.
  EXPECT_FALSE(Receive(B({55, 2})));
}

TEST_F(ServiceMessagesTest, ForgottenSkillsNameTheKnownOnes) {
  namespace sf = tables::skill_field;
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kSkillLayout);
  w.Add().U16(sf::Id, 12001).U16(sf::Key, 1).Str(sf::Name, 20, "Fire");
  w.Add().U16(sf::Id, 12002).U16(sf::Key, 2).Str(sf::Name, 20, "Ice");
  TFSkill skills;
  skills.LoadFromBytes(w.Write(), {}, notices);
  SkillTable = &skills;

  // The count and the ids are 16-bit, low byte first: 0xE1, 0x2E is 0x2EE1 = 12001. The id 0x9999
  // is not in the table, so it is left out and the two known names are joined by a carriage
  // return.
  EXPECT_TRUE(Receive(B({67, 5, 3, 0, 0xE1, 0x2E, 0x99, 0x99, 0xE2, 0x2E})));
  EXPECT_EQ(Shown(), Lines{"Skills were forgotten: Fire\rIce/3000"});
  EXPECT_TRUE(Receive(B({67, 5, 0, 0})));
  EXPECT_TRUE(Receive(B({67, 5, 1, 0, 0x99, 0x99})));
  EXPECT_TRUE(Shown().empty());
  // A list shorter than its count names nothing.
  EXPECT_FALSE(Receive(B({67, 5, 2, 0, 0xE1, 0x2E})));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ServiceMessagesTest, RequestBodies) {
  // The argument goes out as one byte, so 0x1FF leaves as 0xFF.
  FConnect->Send(41, 1, 0x1FF);
  FConnect->Send(67, 1, 42);
  FConnect->Send(54, 0, 0);
  FConnect->Send(55, 1, 0);
  FConnect->Send(55, 7, 0);  // the cafe number goes with any minor
  FConnect->Send(41, 2, 5);  // no fields
  FConnect->Send(41, 3, 0);  // nothing
  FConnect->Send(67, 2, 0);  // nothing
  // Eight sends leave six bodies, in sending order; 54 writes its family byte without a minor.
  EXPECT_EQ(net_.Sent(),
            (Lines{B({41, 1, 0xFF}), B({67, 1, 42}), B({54}), B({55, 1, 'A', '1', '2', '3'}),
                   B({55, 7, 'A', '1', '2', '3'}), B({41, 2})}));
}

}  // namespace
