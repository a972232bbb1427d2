#include "panels/inn_forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/events/event_manage.h"
#include "features/social/inn_rest.h"
#include "gui/lists/memo.h"
#include "panels/panel_links.h"
#include "platform/clock.h"

namespace {

using Steps = std::vector<std::string>;

class InnRestSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    EventManage = &events_;
    TPanelLinks& links = PanelLinks();
    links.StartTransition = [this](uint8_t kind, std::function<void()> done) {
      steps_.push_back("transition " + std::to_string(kind));
      done_ = std::move(done);
    };
    links.ClearTransitionDone = [this] { done_ = nullptr; };
    links.SetActivityCode = [this](uint8_t code) {
      steps_.push_back("activity " + std::to_string(code));
    };
  }
  void TearDown() override {
    ResetPanelLinks();
    EventManage = nullptr;
    platform::SetClock(nullptr);
  }
  // Frames of 30 ms for `ms` milliseconds.
  void Frames(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 30) {
      clock_.Advance(30);
      form_.FrameStep();
    }
  }

  platform::SteppedClock clock_;
  TEventManage events_;
  TINNAnsForm form_;
  Steps steps_;
  std::function<void()> done_;
};

TEST_F(InnRestSequence, DarkensWaitsFiveSecondsFromTheStartAndBrightens) {
  form_.StartRestEffect();
  EXPECT_TRUE(form_.Resting);
  EXPECT_EQ(steps_, (Steps{"activity 6"}));
  form_.FrameStep();
  EXPECT_EQ(steps_, (Steps{"activity 6", "transition 1"}));
  EXPECT_EQ(form_.RestWait, 5);
  const uint32_t start = form_.RestStart;

  // The darkening ends after a second: the wait is not renewed.
  Frames(1'000);
  ASSERT_TRUE(done_);
  done_();
  EXPECT_EQ(form_.RestState, 2);
  form_.StepRest();
  EXPECT_EQ(form_.RestStart, start);
  EXPECT_FALSE(done_);

  Frames(3'900);
  EXPECT_TRUE(form_.Resting);
  EXPECT_EQ(steps_.size(), 2u);
  events_.Running = 1;
  events_.Continue = 0;
  Frames(200);  // five seconds after the start
  EXPECT_FALSE(form_.Resting);
  EXPECT_EQ(steps_, (Steps{"activity 6", "transition 1", "transition 2", "activity 0"}));
  EXPECT_EQ(events_.Continue, 1);
  EXPECT_EQ(form_.RestState, 0);
  EXPECT_EQ(form_.RestWait, 0);
  // Without sound nothing was saved to play again.
  EXPECT_EQ(form_.SavedMusic, "");
}

TEST_F(InnRestSequence, TheAnswerWindowShowsTheMemoAndItsCloseEndsTheTalk) {
  InnRest.AnswerMemo = {"Not enough money!"};
  form_.Show();
  form_.Paint();
  EXPECT_EQ(form_.Memo->Lines, (std::vector<std::string>{"Not enough money!"}));
  events_.Continue = 0;
  form_.CloseClick();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(events_.Continue, 1);

  // No answers "Thank you." in place of whatever the memo held.
  TINNAskForm ask;
  InnRest.AnswerMemo = {"Come again!"};
  ask.AnswerNo();
  EXPECT_EQ(InnRest.AnswerMemo, (std::vector<std::string>{"Thank you."}));
}

}  // namespace
