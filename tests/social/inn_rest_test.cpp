// The inn's rest question and answer and the inn windows' requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/social/inn_manage.h"
#include "features/social/inn_rest.h"
#include "fixtures/inn_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;

// Puts the test's own player, question box and links in the globals that the inn code uses. The
// previous MsgBox is saved and put back, and the links are reset because their callbacks hold a
// pointer to this fixture.
class InnRestReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = &local_;
    savedBox_ = MsgBox;
    MsgBox = &question_;
    InnLinks().SetEventDone = [this] { ++eventsDone_; };
  }
  void TearDown() override {
    MsgBox = savedBox_;
    LocalPlayer = nullptr;
    InnLinks() = TInnLinks{};
    InnRest = {};
    InnRequest = {};
  }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  static std::string Price(int32_t price) { return fixtures::InnRestPriceBody(price); }
  static std::string Result(uint8_t code) { return fixtures::InnRestResultBody(code); }

  TPlayer local_{0};
  nettest::NetSession net_{RegisterInnMessages};
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  int eventsDone_ = 0;
  std::vector<std::string> timed_;
  // Declared after timed_, which it writes to, so it is destroyed first.
  fixtures::RecordingTimedMsgBox timedBox_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(InnRestReplies, ThePriceAsksTheQuestionItNames) {
  const struct {
    std::string Body;
    std::string Question;
    int32_t Stored;
  } cases[] = {
      {Price(0), "Free accommodati, Stay?", 0},
      {Price(5), "Rest first     5Gold, Stay?", 5},
      {Price(1234567), "Rest first1234567Gold, Stay?", 1234567},
      {Price(-1), "Not need to rest", -1},
      {Price(-2), "", -2},
      {B({31, 2}), "Free accommodati, Stay?", 0},  // a missing price reads 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Question);
    // Emptied each time, or the -2 case would see the question of the case before.
    question_.Text.clear();
    EXPECT_TRUE(Receive(c.Body));
    EXPECT_EQ(question_.Text, c.Question);
    EXPECT_EQ(InnRest.RestPrice, c.Stored);
  }
  EXPECT_EQ(eventsDone_, 0);
}

TEST_F(InnRestReplies, AcceptingPaysOnlyWithEnoughGold) {
  Receive(Price(50));
  // One gold short: accepting then ends like a refusal, with the thanks in the memo and the event
  // done, and nothing is sent.
  local_.Gold = 49;
  question_.OkClick();
  EXPECT_EQ(timed_, std::vector<std::string>{"Not enough gold/2000"});
  EXPECT_EQ(InnRest.AnswerMemo, std::vector<std::string>{"Thank you."});
  EXPECT_EQ(eventsDone_, 1);
  EXPECT_TRUE(net_.Sent().empty());

  Receive(Price(50));
  // Exactly the price is enough. Only 31/1 goes out and the event is not ended here, so the count
  // stays at 1.
  local_.Gold = 50;
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({31, 1})});
  EXPECT_EQ(eventsDone_, 1);

  Receive(Price(50));
  question_.CancelClick();
  EXPECT_EQ(eventsDone_, 2);
}

TEST_F(InnRestReplies, TheRestResultFillsTheAnswerMemo) {
  const struct {
    uint8_t Code;
    std::vector<std::string> Memo;
    uint8_t Shown;
    int EventsDone;
  } cases[] = {
      {0, {"Come again!"}, 0, 0},
      {1, {"Not enough money!"}, 1, 0},
      {2, {"No need to rest"}, 0, 1},
      {3, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Code));
    // The old line shows that each code replaces the memo, even code 3, which leaves it empty.
    InnRest = {.AnswerMemo = {"old line"}};
    eventsDone_ = 0;
    question_.Text.clear();
    EXPECT_TRUE(Receive(Result(c.Code)));
    EXPECT_EQ(InnRest.AnswerMemo, c.Memo);
    EXPECT_EQ(InnRest.AnswerShown, c.Shown);
    EXPECT_EQ(eventsDone_, c.EventsDone);
  }
  // Code 2's box waits for its close, which declines the rest.
  EXPECT_EQ(question_.Text, "");
  Receive(Result(2));
  EXPECT_EQ(question_.Text, "Not need to rest");
  EXPECT_TRUE(question_.Modal);
  question_.Close();
  // Declining puts "Thank you." in place of what the memo held.
  EXPECT_EQ(InnRest.AnswerMemo, (std::vector<std::string>{"Thank you."}));
  // A result without its code fails, while a missing price is read as 0.
  EXPECT_FALSE(Receive(B({31, 1})));
}

TEST_F(InnRestReplies, TheInnWindowsRequestsCarryTheirListsUpToTheFirstEmptyEntry) {
  // The 0 ends the list, so the 7 behind it is never sent.
  InnRequest.ListA = {3, 5, 0, 7};
  InnRequest.ListB = {2};
  for (const uint8_t minor : {1, 2, 3, 4})
    net_.Connect.Send(31, minor, 0);
  // 31/4 carries both lists, ListB first, each with its length in front: 1, 2 and then 2, 3, 5.
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({31, 1}), B({31, 2, 3, 5}), B({31, 3, 2}),
                                                   B({31, 4, 1, 2, 2, 3, 5})}));
  net_.ClearSent();
  InnRequest = {};
  // With no 0 to stop at, the list ends with its tenth entry.
  InnRequest.ListA = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  net_.Connect.Send(31, 2, 0);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({31, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})});
}

TEST_F(InnRestReplies, TheRestEffectAndTheInnWindowGoToTheirOwners) {
  int effects = 0, windows = 0;
  InnLinks().StartRestEffect = [&] { ++effects; };
  InnLinks().ShowInnWindow = [&] { ++windows; };
  Receive(fixtures::InnRestEffectBody());
  Receive(fixtures::InnOpenWindowBody());
  // Both flags are up once the two replies are in, and each owner has been called once.
  EXPECT_EQ(InnRest.EffectFlags, (std::array<uint8_t, 2>{1, 1}));
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(windows, 1);
}

}  // namespace
