// The card game: payment, the deal, picks and their reveal, the pair's
// judgement and timing, the game's end, leaving and the consolation, and
// picks from the server out of range.
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "minigames/poke/poke_form.h"
#include "minigames/poke/poke_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// Drives the card game by clicks, server frames and clock steps, and checks the frames sent, the
// messages told and the game's state. PokeTest opens the game and holds its form and boxes;
// PayAndDeal has to run before Pick, which needs a dealt table. A card click sends a frame, and
// the server's answer brings the card's value and a stage from 1 to 4: stages 1 and 2 are the
// first try, 3 and 4 the second. Waiting is done with Step, and the Update after it acts on the
// time passed.
class PokeBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  explicit PokeBox2(Shown& Told) : told_(Told) {}
  void ShowMessage(const std::string& Text, int32_t Ms, bool, bool) override {
    // The prefix sets this box's messages apart from the plain ones in the same list, so a test
    // can tell which box spoke.
    told_.emplace_back("2:" + Text, Ms);
  }

 private:
  Shown& told_;
};

class PokeTest : public MiniGameTest {
 protected:
  PokeTest() {
    // The global pointers are set before the opening frame arrives, so that the game finds its
    // form and boxes from the start.
    PokeForm = &form_;
    AskMsgBox = &ask_;
    MsgBox = &msg_;
    TimedMsgBox2 = &box2_;
    // EXPECT rather than ASSERT: a fatal assertion returns from its function with a value, which a
    // constructor cannot do.
    EXPECT_TRUE(Receive(B({57, 1, 16, 0, 0, 0})));
    game_ = frame_.Game<TPoke>(16);
    start_.StartClick(1);
    net_.ClearSent();
  }
  ~PokeTest() override {
    // The game ends while the globals still point to live boxes. They are cleared afterwards
    // because the members die once this body is done.
    frame_.EndGame();
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    AskMsgBox = nullptr;
    PokeForm = nullptr;
  }

  // A click on the table, OK on the points question and the server's start.
  void PayAndDeal() {
    game_->Points = 100;
    game_->MouseDown(0, 0, 400, 300);
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(ask_.Visible);
    EXPECT_EQ(ask_.Text, "Points:100\rPrice per game is 10 Points! Continue?");
    ask_.OkClick();
    // The last byte tells how the play is paid: 1 for points here, 2 in the token test.
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({34, 1, 0}), B({71, 16, 1})}));
    net_.ClearSent();
    ASSERT_TRUE(Receive(B({57, 9, 5})));
    // The limit of 60 updates turns a deal that never ends into a failure instead of a hang.
    for (int i = 0; i < 60 && game_->Dealing; ++i)
      game_->Update();
    ASSERT_FALSE(game_->Dealing);
    ASSERT_EQ(DealtCount, 8);
  }
  // Picks a card, lets its flip run out and reveals it.
  void Pick(uint8_t Card, uint8_t Value, uint8_t Stage) {
    form_.CardClick(Card);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 9, 3, Card})});
    net_.ClearSent();
    ASSERT_TRUE(Receive(B({57, 9, 3, Card, Value, Stage})));
    // Four updates are enough for the flip, with no Step between them.
    for (int i = 0; i < 4; ++i)
      game_->Update();
    EXPECT_FALSE(form_.Flipping);
  }

  TPokeForm form_;
  TFq_TalkMsgFormPlus ask_;
  TFq_TalkMsgFormPlus msg_;
  PokeBox2 box2_{told_};
  TPoke* game_ = nullptr;
};

TEST_F(PokeTest, AHitDealsAgainAndTheSecondTryEndsTheGame) {
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(form_.Visible);
  PayAndDeal();
  EXPECT_TRUE(game_->Playing);
  EXPECT_EQ(told_, (Shown{{"Remain 2 times", 1300}}));
  EXPECT_TRUE(form_.CardButtons[1]->Visible);

  // Two clicks without an answer between them: the first locks the table, so card 2 sends nothing.
  form_.CardClick(1);
  form_.CardClick(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 9, 3, 1})}) << "one pick at a time";
  net_.ClearSent();
  ASSERT_TRUE(Receive(B({57, 9, 3, 1, 3, 1})));
  EXPECT_EQ(form_.CardValue[1], 3);
  for (int i = 0; i < 4; ++i)
    game_->Update();
  // Card 3 shows the same value as card 1, and stage 2 completes the pair, so this is a hit.
  Pick(3, 3, 2);
  EXPECT_TRUE(game_->RevealPending);
  EXPECT_TRUE(game_->Correct);
  EXPECT_TRUE(game_->Busy) << "the pair's second card keeps the table locked";
  EXPECT_EQ(told_.back(), (std::pair<std::string, int32_t>{"Remain 1 time", 1300}));
  form_.CardClick(4);
  EXPECT_TRUE(Sent().empty()) << "no pick while the pair shows";

  // A hit takes two waits: after 1000 ms the cards are hidden, after 1000 ms more the new deal
  // begins.
  Step(1000);
  game_->Update();
  EXPECT_FALSE(form_.CardButtons[2]->Visible) << "a hit hides the table";
  Step(1000);
  game_->Update();
  EXPECT_TRUE(game_->Dealing) << "the second try gets a fresh table";
  for (int i = 0; i < 60 && game_->Dealing; ++i)
    game_->Update();
  EXPECT_EQ(form_.CardValue[1], 0);

  // Stages 3 and 4 form the second pair; 7 against 9 is a miss, yet the game ends all the same.
  Pick(2, 7, 3);
  Pick(4, 9, 4);
  EXPECT_FALSE(game_->Correct);
  EXPECT_FALSE(form_.CardButtons[1]->Visible) << "the last pair hides the table";
  ask_.Text.clear();
  form_.CloseClick();
  EXPECT_TRUE(ask_.Text.empty()) << "no leaving while the last pair shows";
  // 1999 ms and then 1 ms pin the end request to exactly 2000 ms after the last pair.
  Step(1999);
  game_->Update();
  EXPECT_TRUE(Sent().empty());
  Step(1);
  game_->Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 9, 4})});
  EXPECT_FALSE(game_->Playing);
  // The eight bytes after the sub-code are the values of cards 1 to 8 in order, so card 6 gets the
  // sixth, 11.
  ASSERT_TRUE(Receive(B({57, 9, 4, 3, 7, 3, 9, 7, 11, 9, 11})));
  EXPECT_EQ(form_.CardValue[6], 11);
}

TEST_F(PokeTest, AMissTurnsTheCardsBackAfterOneSecond) {
  PayAndDeal();
  Pick(1, 3, 1);
  Pick(2, 7, 2);
  EXPECT_FALSE(game_->Correct);
  Step(1000);
  game_->Update();
  EXPECT_FALSE(game_->RevealPending);
  EXPECT_FALSE(game_->Busy);
  EXPECT_TRUE(form_.CardButtons[1]->Visible);
  // After a hit this wait would have brought a new deal; a miss must not start one.
  Step(2000);
  game_->Update();
  EXPECT_FALSE(game_->Dealing) << "the same table stays";
  form_.CardClick(5);
  EXPECT_EQ(form_.CardValue[2], 0) << "the next pick clears the shown pair";
}

TEST_F(PokeTest, APairWhoseFirstValueIsZeroKeepsTheLastJudgement) {
  struct Case {
    uint8_t First, Second;
    bool Before, After;
  };
  for (const Case& c : {Case{4, 4, false, true}, Case{4, 5, true, false}, Case{0, 5, true, true},
                        Case{0, 0, false, false}}) {
    SCOPED_TRACE(int(c.First) * 100 + c.Second);
    // The old judgement is set first, so that a pair which leaves it alone can be told from one
    // which sets it: 0 and 5 stay true, 0 and 0 stay false although they are equal.
    game_->Correct = c.Before;
    game_->StageValues = {c.First, c.Second, 0, 0};
    // Called directly, without form or server. Stage 2 closes the first pair, and judging it also
    // empties the pair's first value.
    game_->Judge(2);
    EXPECT_EQ(game_->Correct, c.After);
    EXPECT_EQ(game_->StageValues[0], 0);
    EXPECT_TRUE(game_->SoundPending);
  }
}

TEST_F(PokeTest, RevealsOutOfRangeMarkNothing) {
  PayAndDeal();
  // In turn: card 0, card 9, value 14, stage 0, stage 5, a reveal cut after the card, a final
  // table whose last value is 200, and one with two values. The seven good values before the 200
  // must not be stored either.
  for (const std::string& body :
       {B({57, 9, 3, 0, 3, 1}), B({57, 9, 3, 9, 3, 1}), B({57, 9, 3, 1, 14, 1}),
        B({57, 9, 3, 1, 3, 0}), B({57, 9, 3, 1, 3, 5}), B({57, 9, 3, 1}),
        B({57, 9, 4, 1, 2, 3, 4, 5, 6, 7, 200}), B({57, 9, 4, 1, 2})}) {
    SCOPED_TRACE(body.size());
    Receive(body);
    for (int i = 1; i <= TPoke::kCards; ++i)
      EXPECT_EQ(form_.CardValue[size_t(i)], 0);
    EXPECT_EQ(form_.Stage, 0);
  }
}

TEST_F(PokeTest, LeavingInTheSecondTryAsksAndTheConsolationIsTold) {
  PayAndDeal();
  Pick(1, 3, 1);
  Pick(2, 7, 2);
  // The missed pair is still showing, but unlike the last pair it does not block leaving.
  form_.CloseClick();
  ASSERT_TRUE(ask_.Visible);
  EXPECT_EQ(ask_.Text, "You still may win!\nLeave game?\n\"Points will be lost\"");
  ask_.OkClick();
  EXPECT_TRUE(game_->ConsolationWanted);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({57, 1, 0}), B({57, 9, 2})}));
  EXPECT_FALSE(form_.Visible);
  told_.clear();
  // Both prize frames carry the same four bytes, so the 3 or 4 before them decides whether a
  // notice is told.
  ASSERT_TRUE(Receive(B({71, 16, 3, 0x39, 0x30, 0, 0})));
  EXPECT_TRUE(told_.empty()) << "a prize is not told";
  ASSERT_TRUE(Receive(B({71, 16, 4, 0x39, 0x30, 0, 0})));
  ASSERT_EQ(told_.size(), 1u);
  // A reverse search from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(told_[0].first.rfind("2:\xB9\x43\xC0\xB8", 0), 0u) << "the Big5 notice";
  EXPECT_EQ(told_[0].second, 3500);
}

TEST_F(PokeTest, LeavingAsksForTheConsolationOnlyInTheSecondTry) {
  PayAndDeal();
  for (const auto& [stage, consolation] :
       {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}, std::pair{3, true}}) {
    SCOPED_TRACE(stage);
    // Close asks its question only while a game runs, so the flag is set again for each round.
    game_->Playing = true;
    game_->ConsolationWanted = false;
    form_.Stage = uint8_t(stage);
    form_.CloseClick();
    ask_.OkClick();
    EXPECT_EQ(game_->ConsolationWanted, consolation);
  }
}

TEST_F(PokeTest, TokensAreChosenFromTheListAndStartTheDealAtOnce) {
  // Two kinds of token in separate slots are added up: 6 + 4 = 10, the count in the question
  // below.
  me_.Inventory[3].ItemId = TPoke::kTokenA;
  me_.Inventory[3].Count = 6;
  me_.Inventory[9].ItemId = TPoke::kTokenB;
  me_.Inventory[9].Count = 4;
  game_->MouseDown(0, 0, 400, 300);
  ASSERT_TRUE(ask_.Visible);
  EXPECT_EQ(ask_.Text, "How do you want to play?");
  ask_.ChoiceClick(1);
  ASSERT_TRUE(msg_.Visible);
  EXPECT_EQ(msg_.Text, "Tokens:10pcs \rPrice per game is 10Points\nContinue?");
  net_.ClearSent();
  msg_.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({71, 16, 2})});
  EXPECT_TRUE(game_->Playing);
  EXPECT_TRUE(game_->Dealing) << "a token game is dealt without waiting for the server";
  // 6 + 3 = 9 is one short of the price. The tokens are counted again when paying, so the earlier
  // question does not count as cover.
  me_.Inventory[9].Count = 3;
  game_->PayTokens();
  EXPECT_EQ(told_.back(), (std::pair<std::string, int32_t>{"Not enough token", 1300}));
}

TEST_F(PokeTest, ARefusalStopsTheGameAndTheTokenTextAlwaysSaysTen) {
  PayAndDeal();
  // The same bytes mean paying with tokens when the client sends them; coming from the server they
  // are a refusal.
  ASSERT_TRUE(Receive(B({71, 16, 2})));
  EXPECT_FALSE(game_->Playing);
  EXPECT_EQ(told_.back(), (std::pair<std::string, int32_t>{"2:Insufficient points!", 1300}));
  EXPECT_EQ(TPoke::TokenQuestion(7), "Tokens:7pcs \rPrice per game is 10Points\nContinue?");
  ask_.Text.clear();
  form_.CloseClick();
  EXPECT_TRUE(ask_.Text.empty()) << "no game runs: Close leaves at once";
  EXPECT_EQ(Sent().back(), B({57, 9, 2}));
  EXPECT_FALSE(form_.Visible);
}

}  // namespace
}  // namespace minitest
