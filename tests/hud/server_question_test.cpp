// The server's question through the real dispatcher and composer: what 16/1
// stores and asks, the answers the system box sends back, and the bodies
// that are dropped.
#include "hud/server_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/battle_view.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_links.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

// The system box, counting how often a question is put in it.
class CountingBox : public TFq_TalkMsgFormPlus {
 public:
  void ShowMessage(const std::string& text, int32_t ms, bool modal, bool indent) override {
    ++Asked;
    TFq_TalkMsgFormPlus::ShowMessage(text, ms, modal, indent);
  }
  int Asked = 0;
};

class ServerQuestionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterServerQuestionMessages(net_.Connect.Handlers, net_.Connect.Builders);
    LocalPlayer = &player_;
    SystemMsgBox = &box_;
    Vu_Question = &question_;
    world::WorldLinks().InWorld = [this] { return inWorld_; };
  }
  void TearDown() override {
    Vu_Question = nullptr;
    SystemMsgBox = nullptr;
    LocalPlayer = nullptr;
    world::ResetWorldLinks();
    ResetBattleViewLinks();
    ServerQuestionLinks() = {};
  }

  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // A question of the kind given with the choices "A", "B", "C" and the
  // fourth choice given.
  void Question(uint8_t kind, const std::string& fourth = "D") {
    Receive(B({16, 1, kind, 3, 'W', 'h', 'o', 1, 'A', 1, 'B', 1, 'C'}) + fourth);
  }
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }

  nettest::NetSession net_;
  TPlayer player_;
  CountingBox box_;
  TVu_Question question_;
  bool inWorld_ = true;
  Lines shown_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(ServerQuestionTest, AQuestionIsKeptAndAskedOnceInTheSystemBox) {
  Question(1, "");
  EXPECT_EQ(player_.QuestionKind, 1);
  EXPECT_TRUE(ServerQuestionOpen());
  EXPECT_TRUE(question_.Visible);
  EXPECT_FALSE(question_.Holder->Visible);
  EXPECT_EQ(question_.Title, "Who");
  EXPECT_EQ(box_.Asked, 0);  // asked at the window's next drawing
  question_.Paint();
  question_.Paint();
  EXPECT_EQ(box_.Asked, 1);
  // The empty fourth choice is kept; the box's list leaves it out.
  EXPECT_EQ(question_.Choices[3], "");
  ASSERT_NE(box_.ChoiceList, nullptr);
  EXPECT_EQ(box_.ChoiceList->Lines, (Lines{"A", "B", "C"}));
  // A new question while one is open replaces it and is asked again.
  Question(199, "Dee");
  question_.Paint();
  EXPECT_EQ(box_.Asked, 2);
  EXPECT_EQ(player_.QuestionKind, 199);
  EXPECT_EQ(question_.Choices[3], "Dee");
}

TEST_F(ServerQuestionTest, AnswersSendTheKindByteAndTheAnswer) {
  struct Case {
    uint8_t kind;
    bool inWorld;
    int choice;  // -1 gives up
    Lines sent;
    Lines shown;
  };
  const Case cases[] = {
      {1, true, 2, {B({16, 1, 1, 3, 0, 0, 0})}, {}},
      {199, true, 0, {B({16, 1, 2, 1, 0, 0, 0})}, {}},
      {199, true, -1, {B({16, 1, 2, 255, 0, 0, 0})}, {}},
      {1, true, -1, {B({16, 1, 1, 255, 0, 0, 0})}, {"Player gave up/1200"}},
      // Other kinds get no answer; outside the world nothing goes out.
      {7, true, 1, {}, {}},
      {7, true, -1, {}, {"Player gave up/1200"}},
      {1, false, 1, {}, {}},
      {1, false, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.choice));
    inWorld_ = c.inWorld;
    Question(c.kind);
    question_.Paint();
    if (c.choice >= 0)
      box_.ChoiceClick(c.choice);
    else
      box_.CloseClick();
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(player_.QuestionKind, 0);
    EXPECT_FALSE(ServerQuestionOpen());
    EXPECT_FALSE(question_.Visible);
    net_.ClearSent();
  }
  // With no question open the composer sends nothing either.
  FConnect->Send(16, 1, 0);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(ServerQuestionTest, AnEmptyChoiceDoesNotShiftTheAnswersAfterIt) {
  Receive(B({16, 1, 1, 1, 'Q', 1, 'A', 0, 1, 'C', 'D'}));
  question_.Paint();
  EXPECT_EQ(box_.ChoiceList->Lines, (Lines{"A", "C", "D"}));
  box_.ChoiceClick(1);  // "C", the third choice
  EXPECT_EQ(net_.Sent(), Lines{B({16, 1, 1, 3, 0, 0, 0})});
}

TEST_F(ServerQuestionTest, InBattleTheFarSideFighterSpeaksAndTheBattleGoesOn) {
  TPlayer fighter;
  fighter.CharId = 4242;
  int ended = 0;
  BattleViewLinks().FieldExists = [] { return true; };
  ServerQuestionLinks().EndCommandPhase = [&] { ++ended; };
  for (THuman* speaker : {static_cast<THuman*>(&fighter), static_cast<THuman*>(nullptr)}) {
    ServerQuestionLinks().BattleSpeaker = [speaker] { return speaker; };
    box_.Asked = 0;
    Question(1);
    // Without a far-side fighter the question is still asked only once.
    for (int frame = 0; frame < 3; ++frame)
      question_.Paint();
    EXPECT_EQ(box_.Asked, 1);
    EXPECT_EQ(box_.SpeakerId, speaker ? 4242u : 0u);
    box_.ChoiceClick(0);
    box_.Hide();  // the box closes after the answer
  }
  EXPECT_EQ(ended, 2);
}

TEST_F(ServerQuestionTest, LengthsBeyondTheBodyDropTheQuestion) {
  const std::string bodies[] = {
      B({16, 1}),                             // no kind
      B({16, 1, 1}),                          // no title length
      B({16, 1, 1, 9, 'W', 'h', 'o'}),        // the title runs past the end
      B({16, 1, 1, 1, 'W', 1, 'A', 5, 'B'}),  // a choice runs past the end
      B({16, 1, 1, 1, 'W', 1, 'A', 1, 'B'}),  // the third choice is missing
  };
  for (const std::string& body : bodies) {
    Receive(body);
    EXPECT_EQ(player_.QuestionKind, 0);
    EXPECT_FALSE(question_.Visible);
    EXPECT_TRUE(question_.Title.empty());
  }
  // A body ending right after the third choice has an empty fourth.
  Receive(B({16, 1, 1, 1, 'W', 1, 'A', 1, 'B', 1, 'C'}));
  EXPECT_TRUE(question_.Visible);
  EXPECT_EQ(question_.Choices[3], "");
}

TEST_F(ServerQuestionTest, TheAnswerResultIsShownForQuizzesOnly) {
  const struct {
    std::string body;
    Lines shown;
    bool stillShown;
  } cases[] = {
      {B({16, 2, 1, 1}), {"That's a correct answer!/1200"}, false},
      {B({16, 2, 1, 0}), {"Aw! Its wrong answer/1200"}, false},
      {B({16, 2, 1, 7}), {"Aw! Its wrong answer/1200"}, false},
      {B({16, 2, 2, 1}), {}, true},
      {B({16, 2, 1}), {}, true},  // too short: nothing
  };
  for (const auto& c : cases) {
    Question(1);
    Receive(c.body);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(question_.Visible, c.stillShown);
  }
}

}  // namespace
