// The cat-and-dog duel: the hall's tables, seats and start question, the
// match's charging, throws, turn clock, flight, hits, items and the KO, the
// way out, and the server's bad tables, sides and items.
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/human.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/cat_dog/cat_dog_form.h"
#include "minigames/cat_dog/cat_dog_game.h"
#include "net/body_writer.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace cat_dog_test {

// The local player's id, given to me_ in the fixture; a seat holding it is the player's own.
constexpr uint32_t kMe = 5000;
constexpr uint32_t kBen = 7002;

// A dialogue box that records its timed texts and still asks its questions.
class RecordingBox : public TFq_TalkMsgFormPlus {
 public:
  // A duration of 0 marks a question, which goes to the real box so that Visible, OkClick and
  // CancelClick work. Texts with a duration are stored and not shown.
  void ShowMessage(const std::string& text, int32_t ms, bool modal, bool indent) override {
    if (ms == 0) return TFq_TalkMsgFormPlus::ShowMessage(text, ms, modal, indent);
    Timed.emplace_back(text, ms);
  }
  Shown Timed;
};

// 104/11/1 kind 2 with the given [table, seat 1, seat 2] entries.
std::string Tables(std::initializer_list<std::array<uint32_t, 3>> entries) {
  net::Body b(104, 11);
  b.u8(1).u8(2).u32(uint32_t(entries.size()));
  for (const auto& e : entries)
    b.u8(uint8_t(e[0])).u32(e[1]).u32(e[2]);
  return b.take();
}

// Builds a raw 104/12 message from single bytes, the first being its kind. Wider fields must be
// spelled out byte by byte, which also lets a test send a message that is too short.
std::string Match(std::initializer_list<int> fields) {
  net::Body b(104, 12);
  for (int f : fields)
    b.u8(uint8_t(f));
  return b.take();
}

// Kind 1 of 104/12: the table, the side that begins and the wind, which is signed because it blows
// both ways.
std::string Start(int table, int first, int32_t wind) {
  return net::Body(104, 12).u8(1).u8(uint8_t(table)).u8(uint8_t(first)).i32(wind).take();
}

// The client's own messages in the duel, 94/15, written as the tests expect them to be sent.
std::string Duel(std::initializer_list<int> payload) {
  net::Body b(94, 15);
  for (int f : payload)
    b.u8(uint8_t(f));
  return b.take();
}

// The two question boxes and the form are placed in their globals before the game opens, and the
// game is ended before they are cleared. The Start click then leads into the hall, where the tests
// begin. InMatch() goes on from there to the first turn.
class CatDogTest : public MiniGameTest {
 protected:
  CatDogTest() {
    Sport_CatAndDogForm = &form_;
    AskMsgBox = &ask_;
    AskMsgBox2 = &ask2_;
    // The id is set before any table list arrives, since seats are recognised as the player's own
    // by comparing ids.
    me_.Id = kMe;
    me_.Name = "Ann";
    EXPECT_TRUE(Receive(B({57, 1, 42, 0, 0, 0})));
    game_ = RunningCatAndDog();
    start_.StartClick(1);
  }
  ~CatDogTest() override {
    frame_.EndGame();
    AskMsgBox2 = nullptr;
    AskMsgBox = nullptr;
    Sport_CatAndDogForm = nullptr;
  }
  std::vector<std::string> DuelSent() const {
    std::vector<std::string> out;
    // Other traffic is filtered out, so the expected lists hold duel messages alone. The length
    // test protects the two index reads.
    for (const std::string& s : Sent())
      if (s.size() >= 2 && uint8_t(s[0]) == 94 && uint8_t(s[1]) == 15) out.push_back(s);
    return out;
  }
  // The form is painted as well, as the hall's buttons and the match share it.
  void Frame(uint32_t ms = 30) {
    Step(ms);
    game_->Update();
    game_->Draw();
    form_.Paint();
  }
  // Seated as the cat beside Ben at table 1, the intro run out: the cat's
  // turn, its clock started.
  void InMatch(int32_t wind = 0) {
    ASSERT_TRUE(Receive(Tables({{1, kMe, 0}})));
    ASSERT_TRUE(Receive(Tables({{1, kMe, kBen}})));
    ASSERT_TRUE(Receive(Start(1, 1, wind)));
    // 200 frames of 30 ms are 6000 ms, more than the intro of about 5 seconds needs. The cap ends
    // the loop if the phase never changes.
    for (int i = 0; i < 200 && game_->Phase == TSport_CatAndDog::kIntro; ++i)
      Frame(30);
    ASSERT_EQ(game_->Phase, TSport_CatAndDog::kTurn);
    Frame(30);
    net_.ClearSent();
  }

  TSport_CatAndDogForm form_;
  RecordingBox ask_;
  RecordingBox ask2_;
  TSport_CatAndDog* game_ = nullptr;
};

TEST_F(CatDogTest, TheHallListsTheTablesAndSeatsOnlyAfterTheQuestion) {
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(DuelSent(), std::vector<std::string>{Duel({1})}) << "entering the hall";
  // Tables count from 1 to 16, and index 0 is not used here.
  for (int32_t t = 1; t <= 16; ++t)
    EXPECT_TRUE(form_.TableButtons[size_t(t)]->Visible) << t;
  net_.ClearSent();
  // The click itself sends nothing; the answer to the question decides. OK sends kind 2 with the
  // table number.
  form_.TableClick(3);
  ASSERT_TRUE(ask2_.Visible);
  ask2_.CancelClick();
  EXPECT_TRUE(DuelSent().empty()) << "Cancel sends nothing";
  form_.TableClick(3);
  ask2_.OkClick();
  EXPECT_EQ(DuelSent(), std::vector<std::string>{Duel({2, 3})});
}

TEST_F(CatDogTest, TablesOfOthersShowTheBusyMarkAndOwnTablesNeither) {
  ASSERT_TRUE(Receive(Tables({{2, kBen, kBen + 1}, {3, kMe, kBen}, {4, 0, kBen}})));
  // Only the local player and seat ids with a world entry get a figure; here
  // the figures of others stay empty, as an id without an entry leaves them.
  form_.Figure(2, 1).CharId = kBen;
  form_.Figure(2, 2).CharId = kBen + 1;
  form_.Figure(3, 2).CharId = kBen;
  Frame();
  EXPECT_EQ(form_.Tables[3].Seat1, kMe);
  EXPECT_EQ(form_.Figure(3, 1).CharId, kMe) << "the local player's look is copied";
  EXPECT_FALSE(form_.TableButtons[2]->Visible) << "both seats taken by others";
  EXPECT_FALSE(form_.TableButtons[3]->Visible) << "the own table: no button";
  EXPECT_TRUE(form_.TableButtons[4]->Visible);
  // The same ids again leave the figures as they are; a zero clears one.
  form_.Figure(3, 2).Name = "kept";
  ASSERT_TRUE(Receive(Tables({{3, kMe, kBen}})));
  EXPECT_EQ(form_.Figure(3, 2).Name, "kept");
  ASSERT_TRUE(Receive(Tables({{3, kMe, 0}})));
  EXPECT_EQ(form_.Figure(3, 2).CharId, 0u);
  EXPECT_TRUE(form_.Figure(3, 2).Name.empty());
}

TEST_F(CatDogTest, AnEntryForTable17StopsTheListKeepingTheEarlierEntries) {
  // The list is not undone when an entry is bad: table 5 was stored before 17 was met, and table 6
  // comes after it and is never read.
  EXPECT_FALSE(Receive(Tables({{5, kMe, 0}, {17, kBen, 0}, {6, kMe, 0}})));
  EXPECT_EQ(form_.Tables[5].Seat1, kMe);
  EXPECT_EQ(form_.Tables[6].Seat1, 0u);
  // A cut list and a slot above 1500 in a kind-1 list stop too.
  EXPECT_FALSE(Receive(net::Body(104, 11).u8(1).u8(2).u32(3).u8(7).u32(kMe).take()));
  // A kind-1 entry is a two-byte slot and an id. Slot 1500 is the last one accepted, so 1501 is
  // refused.
  EXPECT_FALSE(Receive(net::Body(104, 11).u8(1).u8(1).u32(1).u16(1501).u32(kBen).take()));
  EXPECT_TRUE(Receive(net::Body(104, 11).u8(1).u8(1).u32(1).u16(1500).u32(kBen).take()));
  EXPECT_EQ(form_.Players[1500], kBen);
}

TEST_F(CatDogTest, TheStartQuestionAndItsAnswers) {
  // The message carries the id of the player who asks for the start. With the own id it is just a
  // waiting text; with the opponent's it becomes a question.
  ASSERT_TRUE(Receive(net::Body(104, 11).u8(2).u32(kMe).take()));
  ASSERT_EQ(ask_.Timed.size(), 1u);
  EXPECT_EQ(ask_.Timed.back(), std::make_pair(std::string("Waiting response"), 1200));
  form_.TableClick(1);
  ask2_.OkClick();
  ASSERT_TRUE(Receive(Tables({{1, kMe, 0}})));
  net_.ClearSent();
  ASSERT_TRUE(Receive(net::Body(104, 11).u8(2).u32(kBen).take()));
  ASSERT_TRUE(ask2_.Visible);
  // The question was asked while seat 2 is empty, and the seats are looked at again when it is
  // answered, so OK gives a text and no start message.
  ask2_.OkClick();
  EXPECT_TRUE(DuelSent().empty()) << "the opponent left: no start";
  EXPECT_EQ(ask_.Timed.back(), std::make_pair(std::string("Player left"), 1200));
  ASSERT_TRUE(Receive(Tables({{1, kMe, kBen}})));
  // With both seats filled the answers go out, 6 for yes and 7 for no.
  form_.StartYes();
  form_.StartNo();
  EXPECT_EQ(DuelSent(), (std::vector<std::string>{Duel({6}), Duel({7})}));
}

TEST_F(CatDogTest, TheIntroPicksTheFirstAttackerAndHidesTheTables) {
  rng_ = platform::ScriptedRng({2});
  ASSERT_TRUE(Receive(Tables({{1, kMe, kBen}})));
  // Side 2, the dog, begins, while the local player sits in seat 1 and is therefore the cat.
  ASSERT_TRUE(Receive(Start(1, 2, 10)));
  EXPECT_EQ(game_->InMatch, 1);
  EXPECT_EQ(game_->Wind, 10);
  EXPECT_EQ(game_->MySide(), 1);
  EXPECT_FALSE(form_.TableButtons[5]->Visible);
  // A frame without elapsed time lets the intro begin before the long steps are counted.
  Frame(0);
  Frame(2610);
  EXPECT_EQ(game_->FirstPicture, 5) << "dog first: 1 + 2 maps to 5";
  EXPECT_EQ(game_->Phase, TSport_CatAndDog::kIntro);
  Frame(2400);
  EXPECT_EQ(game_->Phase, TSport_CatAndDog::kTurn);
  EXPECT_EQ(game_->Sides[2].MayAct, 1);
  EXPECT_EQ(game_->Sides[1].MayAct, 0);
  EXPECT_EQ(game_->Sides[2].Pose, 2);
  // Cat first gives the even pictures, 2 + 2 * draw, and dog first the odd ones, 1 + 2 * draw: a
  // draw of 2 makes 6 or 5.
  for (const auto& [first, draw, picture] : std::vector<std::tuple<uint8_t, int32_t, uint8_t>>{
           {1, 0, 2}, {1, 1, 4}, {1, 2, 6}, {2, 0, 1}, {2, 1, 3}})
    EXPECT_EQ(TSport_CatAndDog::FirstAttackerPicture(first, draw), picture);
}

TEST_F(CatDogTest, APressAndAtOnceAReleaseThrowsWithPowerOne) {
  InMatch();
  game_->MouseDown(1, 0, 400, 400);
  // No frame lies between press and release, so nothing was charged; the throw is still sent with
  // the least power, 1.
  game_->MouseUp(1, 0, 400, 400);
  EXPECT_EQ(DuelSent(), (std::vector<std::string>{Duel({3}), Duel({4, 1})}));
}

TEST_F(CatDogTest, HoldingReachesFullPowerAndThrowsOnceASecondUntilTheServerAnswers) {
  InMatch();
  game_->MouseDown(1, 0, 400, 400);
  int32_t frames = 0;
  // Frames a little over 50 ms: +2 in each.
  while (game_->Sides[1].Power < 100 && frames < 200) {
    Frame(51);
    ++frames;
  }
  EXPECT_EQ(game_->Sides[1].Power, 100);
  EXPECT_EQ(frames, 51) << "2.5 s of holding after the first frame";
  EXPECT_EQ(DuelSent(), (std::vector<std::string>{Duel({3}), Duel({4, 100})}));
  // Ten frames of 100 ms make one second, so one repeat joins the press and the first throw: three
  // messages.
  for (int i = 0; i < 10; ++i)
    Frame(100);
  EXPECT_EQ(DuelSent().size(), 3u) << "one more after 1000 ms, not one a frame";
  ASSERT_TRUE(Receive(Match({3, 100, 100, 40})));
  for (int i = 0; i < 20; ++i)
    Frame(100);
  EXPECT_EQ(DuelSent().size(), 3u) << "the throw message ends the repeats";
  game_->MouseUp(1, 0, 400, 400);
  EXPECT_EQ(DuelSent().size(), 3u);
}

TEST_F(CatDogTest, ATurnWithoutAPressTimesOutOnce) {
  InMatch();
  // The turn runs out within these 14 seconds, and the frames left after that must not send the
  // message again.
  for (int i = 0; i < 14; ++i)
    Frame(1000);
  EXPECT_EQ(DuelSent(), std::vector<std::string>{Duel({5, 0})});
  EXPECT_EQ(game_->TimedOut, 1);
}

TEST_F(CatDogTest, TheBallEndsWherePowerAndWindSendIt) {
  // These are static calculations and need no match. The end may lie outside the picture, as the
  // dog's full throw does with -190.
  EXPECT_EQ(TSport_CatAndDog::ThrowEnd(1, 1, -49).X, 216);
  EXPECT_EQ(TSport_CatAndDog::ThrowEnd(1, 100, 0).X, 956);
  EXPECT_EQ(TSport_CatAndDog::ThrowEnd(2, 100, 0).X, -190);
  EXPECT_EQ(TSport_CatAndDog::ThrowControl(1, 1, -50).Y, 123) << "R(-122.5) is -123 up";
  // The ball's box hits with a corner inside the target's box: left and top
  // edges in, right and bottom out.
  for (const auto& [x, y, hits] :
       std::vector<std::tuple<int32_t, int32_t, bool>>{{668, 450, true},
                                                       {667, 450, false},
                                                       {789, 450, false},
                                                       {788, 450, true},
                                                       {720, 412, true},
                                                       {720, 411, false},
                                                       {720, 555, false},
                                                       {720, 554, true}}) {
    // Each pair lies on both sides of one edge: 667 and 668, 788 and 789, 411 and 412, 554 and
    // 555. The other coordinate, 450 or 720, stays well inside.
    game_->Ball = {x, y};
    EXPECT_EQ(game_->BallHits(1), hits) << x << "," << y;
  }
  // The same throw as the first calculation above, power 1 against wind -49, so the flight must
  // end at the computed 216.
  InMatch(-49);
  game_->Sides[1].Power = 1;
  // Five calls more than the flight has steps: the ball stays at its end and FlightStep stops at
  // 20.
  for (int i = 0; i < 25; ++i)
    game_->StepFlight(1);
  EXPECT_EQ(game_->Ball.X, 216);
  EXPECT_EQ(game_->Ball.Y, 605);
  EXPECT_EQ(game_->FlightStep, 20);
}

TEST_F(CatDogTest, AHitWithChangedPointsShowsItsEffectsAndUnchangedPointsNone) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    // Wind -51 bends a full throw onto the dog, so both passes hit and differ only in the points
    // the server sends.
    InMatch(-51);
    game_->MouseDown(1, 0, 400, 400);
    game_->Sides[1].Power = 100;
    // The last byte is the dog's points after the throw. 100 means nothing changed, 30 means a
    // loss of 70.
    ASSERT_TRUE(Receive(Match({3, 100, 100, changed ? 30 : 100})));
    bool hurt = false;
    for (int i = 0; i < 40; ++i) {
      Frame(50);
      // The hurt pose passes again, so it is collected over all the frames instead of being read
      // at the end.
      hurt = hurt || game_->Sides[2].Pose == 5;
    }
    EXPECT_EQ(game_->HitRegistered, 1) << "the ball meets the dog's box";
    EXPECT_EQ(hurt, changed);
    EXPECT_EQ(game_->Sides[2].ShownHp, changed ? 30 : 100);
    for (int i = 0; i < 40 && !game_->ThrowReported; ++i)
      Frame(50);
    // The end of a shown throw is the bare 5; a turn that ran out is sent as 5 with a 0 after it.
    EXPECT_EQ(DuelSent().back(), Duel({5})) << "the throw shown to its end";
    ASSERT_TRUE(Receive(Match({4, 1, 0, 0, 0, 0})));
    Frame();
    EXPECT_EQ(game_->Phase, TSport_CatAndDog::kTurn);
    EXPECT_EQ(game_->Sides[1].MayAct, 1);
    // Back to the start of a match for the second pass.
    ASSERT_TRUE(Receive(Match({254, 1, 0, 0, 0})));
  }
}

TEST_F(CatDogTest, AnActiveItemKeepsTheOthersFromBeingClicked) {
  InMatch();
  // The server marks item 2 as used by side 1 although its count is already 0; the item becomes
  // active all the same.
  ASSERT_TRUE(Receive(Match({6, 1, 2})));
  EXPECT_EQ(game_->Sides[1].Items[2], 0) << "a count never goes below 0";
  // This point lies on the first item. Without an active item the click would ask for it with 8,
  // but now it starts a charge with 3.
  game_->MouseDown(1, 0, 310, 120);
  EXPECT_EQ(DuelSent(), std::vector<std::string>{Duel({3})});
  EXPECT_EQ(game_->Sides[1].Items[1], 1);
}

TEST_F(CatDogTest, OnlyTheFirstItemIsClickedAndItsCountRunsOut) {
  InMatch();
  game_->MouseDown(1, 0, 310, 120);
  // The click only asks; the item becomes active and its count drops when the server's kind 6
  // arrives.
  EXPECT_EQ(DuelSent(), std::vector<std::string>{Duel({8, 1})}) << "no charge on the item";
  EXPECT_EQ(game_->Sides[1].Charging, 0);
  ASSERT_TRUE(Receive(Match({6, 1, 1})));
  EXPECT_EQ(game_->Sides[1].ActiveItem, 1);
  EXPECT_EQ(game_->Sides[1].Items[1], 0);
  net_.ClearSent();
  game_->MouseDown(1, 0, 310, 120);
  EXPECT_EQ(DuelSent(), std::vector<std::string>{Duel({3})}) << "an active item: the press charges";
  // Items 2 and 3 have no box; items above 3 and side 3 are dropped.
  EXPECT_FALSE(Receive(Match({6, 1, 4})));
  EXPECT_FALSE(Receive(Match({6, 3, 1})));
  // A side of 0 is refused as well, and none of the three dropped messages changes the active
  // item.
  EXPECT_FALSE(Receive(Match({2, 0})));
  EXPECT_EQ(game_->Sides[1].ActiveItem, 1);
}

TEST_F(CatDogTest, TheKnockOutReturnsToTheHallAfterThreeSeconds) {
  InMatch();
  ASSERT_TRUE(Receive(Match({5, 1})));
  Frame();
  EXPECT_EQ(game_->GameOver, 1);
  EXPECT_EQ(game_->Sides[1].Pose, 8);
  EXPECT_EQ(game_->Sides[2].Pose, 7);
  // 2900 ms are just short of the limit, and the next 100 ms complete the three seconds.
  Frame(2900);
  EXPECT_EQ(game_->InMatch, 1) << "the KO shows for 3 s";
  Frame(100);
  EXPECT_EQ(game_->InMatch, 0);
  EXPECT_EQ(game_->GameOver, 0);
  EXPECT_TRUE(form_.TableButtons[7]->Visible);
}

TEST_F(CatDogTest, LeavingAsksDuringAMatchAndEndsOnlyOnTheServersWord) {
  explain_.GameType = 42;
  // Outside a match the leave message goes out without a question. The game stays open until the
  // server answers, so the test can still enter a match afterwards.
  explain_.LeaveClick();
  EXPECT_EQ(DuelSent().back(), Duel({255})) << "outside a match at once";
  InMatch();
  explain_.LeaveClick();
  EXPECT_TRUE(DuelSent().empty());
  ASSERT_TRUE(ask2_.Visible) << "Sure back to lobby?";
  ask2_.OkClick();
  EXPECT_EQ(DuelSent(), std::vector<std::string>{Duel({255})});
  // The player's OK sends the wish to leave, but the game type is still set; the server's 255
  // below is what closes the form.
  EXPECT_EQ(frame_.GameType, 42);
  // The rules page's Leave never asks.
  net_.ClearSent();
  game_->PageLeave();
  EXPECT_EQ(DuelSent(), std::vector<std::string>{Duel({255})});
  ASSERT_TRUE(Receive(Match({255})));
  EXPECT_FALSE(form_.Visible);
}

TEST_F(CatDogTest, BadStartsAreDroppedAndTheMatchNeverBegins) {
  EXPECT_FALSE(Receive(Start(17, 1, 0)));
  EXPECT_FALSE(Receive(Start(1, 3, 0)));
  // This start names table and side but lacks the four bytes of the wind, so it is refused like
  // the ones with table 17 or side 3.
  EXPECT_FALSE(Receive(Match({1, 1, 1})));
  EXPECT_EQ(game_->InMatch, 0);
  EXPECT_TRUE(form_.TableButtons[1]->Visible);
}

TEST_F(CatDogTest, APlayerLeavingMidMatchIsToldAndTheHallComesBack) {
  InMatch();
  // Kind 254 carries the id of the player who left. The match ends at once, without the three
  // seconds of a knock-out.
  ASSERT_TRUE(Receive(net::Body(104, 12).u8(254).u32(kBen).take()));
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_.back(), std::make_pair(std::string("Player left!"), 1500));
  EXPECT_EQ(game_->InMatch, 0);
  EXPECT_TRUE(form_.TableButtons[1]->Visible);
}

}  // namespace cat_dog_test
}  // namespace minitest
