// The lucky-star lottery: the grades a level opens, the bet form's refusal
// ladder and its request, the 102 replies by minor (the body layouts decide
// which minor is the state and which the placed bet), short bodies, the bet
// question with its change and cancel answers, and world entry.
#include "panels/lucky_star_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/attribute_codes.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace lucky_star_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

class LuckyStarTest : public ::testing::Test {
 protected:
  LuckyStarTest() {
    LocalPlayer = &player_;
    MsgBox = &box_;
    MsgBox4 = &box4_;
    info_ = std::make_unique<TLuckyStarInfo>();
    LuckyStarInfo = info_.get();
    rule_ = std::make_unique<TLuckyStarRule>();
    LuckyStarRule = rule_.get();
    bet_ = std::make_unique<TLuckyStarBet>();
    LuckyStarBet = bet_.get();
    icon_ = std::make_unique<TLuckyStarBetInfo>();
    LuckyStarBetInfo = icon_.get();
    // Level 31 is the lowest that may bet and opens grade 1 alone.
    Level(31);
    player_.Gold = 1'000;
  }
  // The forms are destroyed in reverse order of creation, while the boxes and the player are still
  // set.
  ~LuckyStarTest() override {
    icon_.reset();
    bet_.reset();
    rule_.reset();
    info_.reset();
    MsgBox4 = nullptr;
    MsgBox = nullptr;
    LocalPlayer = nullptr;
  }
  void Level(int32_t level) { player_.SetAttribute(attr::kLevel, level); }
  // Reading the texts also empties the store, so a check sees what was said since the one before,
  // and an empty result means silence.
  Told Said() { return std::exchange(told_, {}); }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // The buttons are indexed by grade, counting from 1.
  std::vector<int> VisibleGrades() const {
    std::vector<int> shown;
    for (int n = 1; n <= 7; ++n)
      if (bet_->GradeButtons[size_t(n)]->Visible) shown.push_back(n);
    return shown;
  }

  TPlayer player_;
  TFq_TalkMsgFormPlus box_;
  TFq_TalkMsgFormPlus box4_;
  std::unique_ptr<TLuckyStarInfo> info_;
  std::unique_ptr<TLuckyStarRule> rule_;
  std::unique_ptr<TLuckyStarBet> bet_;
  std::unique_ptr<TLuckyStarBetInfo> icon_;
  nettest::NetSession net_{RegisterLuckyStarMessages};
  Told told_;
  // Text and duration are joined into one string, such as "Choose grade/1500", so one comparison
  // covers both.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(LuckyStarTest, TheLevelOpensGradesOneEveryTenLevelsUpToSeven) {
  const struct {
    int32_t Level, Grades;
  } cases[] = {{1, 1}, {30, 1}, {31, 1}, {40, 1}, {41, 2}, {51, 3}, {90, 6}, {91, 7}, {250, 7}};
  // The cases fit (level - 1) / 10 - 2, held between 1 and 7: level 90 gives 6, 91 gives 7 and 250
  // stays at 7.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    EXPECT_EQ(LuckyStarGrades(c.Level), c.Grades);
  }
  Level(41);
  bet_->Show();
  EXPECT_EQ(VisibleGrades(), (std::vector<int>{1, 2}));
  EXPECT_EQ(ConstellationName(9), "Sagitta");
  EXPECT_EQ(ConstellationName(10), "Caprico");
  // Constellations count from 1 to 12; a number outside that range gives an empty name and no
  // error.
  EXPECT_EQ(ConstellationName(0), "");
  EXPECT_EQ(ConstellationName(13), "");
  EXPECT_EQ(bet_->StarButtons[10]->Hint, "Caprico");
}

TEST_F(LuckyStarTest, PlaceBetRefusesInItsOrderAndSendsTheChoice) {
  struct Case {
    const char* Name;
    int32_t Level, Gold;
    int32_t Star, Grade;
    const char* Told;  // "" when sent
  };
  // A bet costs five gold a grade, so grade 2 needs 10: with 9 it is refused and with 10 it is
  // sent.
  const Case cases[] = {
      {"level 30 with all chosen", 30, 1'000, 3, 1, "Requires LV31/1500"},
      {"no constellation", 31, 1'000, 0, 1, "Choose constellation/1500"},
      {"no grade", 31, 1'000, 12, 0, "Choose grade/1500"},
      {"one gold short", 41, 9, 5, 2, "Low on gold/1500"},
      {"gold exactly five a grade", 41, 10, 5, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Level(c.Level);
    player_.Gold = c.Gold;
    // Show has to drop the choices of the row before: the second row presses grade 1, and the
    // third expects to be asked for a grade without pressing one.
    bet_->Show();
    if (c.Star) bet_->StarButtons[size_t(c.Star)]->Press();
    if (c.Grade) bet_->GradeButtons[size_t(c.Grade)]->Press();
    net_.ClearSent();
    bet_->PlaceBet();
    EXPECT_EQ(Said(), c.Told[0] ? Told{c.Told} : Told{});
    EXPECT_EQ(net_.Sent(), c.Told[0] ? Bodies{} : Bodies{B({94, 4, c.Star, c.Grade})});
    EXPECT_EQ(bet_->Visible, c.Told[0] != 0) << "a bet sent closes the form";
  }
  // Only the chosen buttons look pressed.
  bet_->Show();
  bet_->ChooseConstellation(4);
  // The second choice must release the first button, or two constellations would look chosen.
  bet_->ChooseConstellation(7);
  EXPECT_FALSE(bet_->StarButtons[4]->StayDown);
  EXPECT_TRUE(bet_->StarButtons[7]->StayDown);
}

TEST_F(LuckyStarTest, RepliesMapByTheirLayouts) {
  bet_->Show();
  // 102/1: the state, five bytes; the form stays.
  EXPECT_TRUE(Receive(B({102, 1, 4, 7, 21, 5, 1})));
  EXPECT_EQ(player_.BetConstellation, 4);
  EXPECT_EQ(player_.BetRatio, 7);
  EXPECT_EQ(bet_->DrawHour, 21);
  EXPECT_EQ(bet_->DrawMinute, 5);
  EXPECT_EQ(player_.BetChanged, 1);
  EXPECT_TRUE(bet_->Visible);
  EXPECT_EQ(Said(), Told{});

  // 102/2: the placed bet with its delay byte; the summary, and the form hides.
  EXPECT_TRUE(Receive(B({102, 2, 10, 3, 8, 0, 0, 0})));
  EXPECT_EQ(Said(), Told{"Zodiac sign:Caprico  Ratio:3  Draw time:08:00/5000"});
  EXPECT_FALSE(bet_->Visible);
  // The last byte is now 1, which puts the delay notice before the summary; with 0 the summary
  // stands alone.
  EXPECT_TRUE(Receive(B({102, 2, 9, 2, 23, 30, 0, 1})));
  EXPECT_EQ(Said(), (Told{"It'll take 1hr more to apply new bet/5000",
                          "Zodiac sign:Sagitta  Ratio:2  Draw time:23:30/5000"}));

  // A cancel sets the constellation back to 0, the value that lets Join open the bet form again.
  EXPECT_TRUE(Receive(B({102, 3})));
  EXPECT_EQ(Said(), Told{"Bet canceled/2000"});
  EXPECT_EQ(player_.BetConstellation, 0);
  EXPECT_EQ(player_.BetRatio, 0);

  const struct {
    int Code;
    Told Said;
  } refusals[] = {{1, {"Lucky Star Lottery has ended/2000"}},
                  {2, {"Can't bet at maintenance: 4:30 to 8:00 AM /2000"}},
                  {3, {}},
                  {0, {}}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.Code);
    // Codes 1 and 2 have a text; 3 and 0 are accepted without one.
    EXPECT_TRUE(Receive(B({102, 5, r.Code})));
    EXPECT_EQ(Said(), r.Said);
  }
  // These minors change nothing the test can see, yet they count as handled, unlike a body cut
  // short.
  EXPECT_TRUE(Receive(B({102, 6, 1})));
  EXPECT_TRUE(Receive(B({102, 0, 1})));
  EXPECT_EQ(Said(), Told{});
}

TEST_F(LuckyStarTest, AShortBodyIsRefusedAfterTheFieldsBeforeTheCut) {
  // Fields are stored as they are read, so the constellation and ratio change although the body is
  // refused. The hour was not reached and keeps 255, its value while no draw time is known.
  EXPECT_FALSE(Receive(B({102, 1, 6, 9})));
  EXPECT_EQ(player_.BetConstellation, 6);
  EXPECT_EQ(player_.BetRatio, 9);
  EXPECT_EQ(bet_->DrawHour, 255);
  bet_->Show();
  // One of the six bytes is missing. The summary and the hiding must wait until the whole body has
  // been read.
  EXPECT_FALSE(Receive(B({102, 2, 1, 1, 1, 1, 1})));
  EXPECT_TRUE(bet_->Visible) << "no summary and no hide for a placed bet cut short";
  EXPECT_EQ(Said(), Told{});
  EXPECT_FALSE(Receive(B({102, 5})));
  EXPECT_FALSE(Receive(B({102, 4})));
}

TEST_F(LuckyStarTest, TheBetQuestionOffersChangeOnceAndCancel) {
  // The state comes first because the question takes its constellation, ratio and draw time from
  // it; 102/4 adds just the gained ratio, 12.
  ASSERT_TRUE(Receive(B({102, 1, 1, 5, 20, 0, 0})));
  ASSERT_TRUE(Receive(B({102, 4, 12})));
  EXPECT_EQ(box4_.Text, "Zodiac sign:Aries  Ratio:5   Draw time:20:00   Gained ratio:12");
  ASSERT_NE(box4_.OkButton, nullptr);
  EXPECT_EQ(box4_.OkButton->Width, 88);
  EXPECT_EQ(box4_.CloseButton->Width, 88);

  // Cancel: the question, then 94/6 on OK.
  box4_.CloseClick();
  box_.OkClick();
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 6})});

  // Change: a question, and OK opens the bet form; a changed bet is refused.
  ASSERT_TRUE(Receive(B({102, 4, 12})));
  box4_.OkClick();
  box_.OkClick();
  EXPECT_TRUE(bet_->Visible);
  bet_->Hide();
  player_.BetChanged = 1;
  // With BetChanged set, the refusal comes at once and no question is asked.
  bet_->AskChangeBet();
  EXPECT_EQ(Said(), Told{"Changed bet. Wait for draw time/2000"});
}

TEST_F(LuckyStarTest, JoinWaitsWhileABetStandsAndWorldEntryClearsIt) {
  info_->Show();
  // A constellation other than 0 is what marks a standing bet, so Join refuses and the info form
  // stays.
  player_.BetConstellation = 3;
  info_->Join();
  EXPECT_EQ(Said(), Told{"Wait for a draw time/1500"});
  EXPECT_TRUE(info_->Visible);
  EXPECT_FALSE(bet_->Visible);

  info_->Close();
  EXPECT_EQ(info_->CalendarReturned, 1);
  bet_->DrawHour = 4;
  // This resets the player, the bet form and the info form together; a constellation left over
  // would keep Join refusing.
  ClearLuckyStar();
  EXPECT_EQ(player_.BetConstellation, 0);
  EXPECT_EQ(bet_->DrawHour, 255);
  EXPECT_EQ(info_->CalendarReturned, 0);

  info_->Show();
  info_->Join();
  EXPECT_TRUE(bet_->Visible);
  EXPECT_FALSE(info_->Visible);

  net_.ClearSent();
  icon_->RequestBetInfo();
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 5})});
}

}  // namespace
}  // namespace lucky_star_test
