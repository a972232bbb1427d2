// The wedding application: opening with a partner, the answers, the poses,
// the result codes, the announcements and the ceremony's lines and poses.
#include "features/social/marry_application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/attribute_codes.h"
#include "features/social/marriage_messages.h"
#include "gui/widgets/fixed_button.h"
#include "tests/social/marriage_fixture.h"

namespace marry_application_cases {
namespace {

using marriagetest::MarriageTest;
using Strings = std::vector<std::string>;

constexpr uint32_t kAnn = 7000;  // on the map
constexpr uint32_t kBob = 7100;  // on the map
constexpr uint32_t kFar = 7200;  // not on the map

// Sets up the cases the dialog tells apart: Ann and Bob stand on the map, while Far is known to
// the world list alone. Ann's look type is odd and the local player's even, which the ring rows of
// the result table depend on.
class ApplicationTest : public MarriageTest {
 protected:
  void SetUp() override {
    MarriageTest::SetUp();
    // The first argument is the place in PlayersArray; later tests reach Ann at 3 and Bob at 4
    // through it.
    AddPlayer(3, kAnn, "Ann").StoreAttribute(attr::kType, 3);
    AddPlayer(4, kBob, "Bob");
    AddWorldEntry(kFar, "Far");
    me_.StoreAttribute(attr::kType, 2);
  }
};

// Marrying and closing send the same request, with a last field of 1 or 0. Marrying swaps the
// button for the grey one and leaves the dialog open to wait; closing hides it and ends the NPC
// event once.
TEST_F(ApplicationTest, APartnerOnTheMapOpensTheDialogAndTheButtonsAnswer) {
  ASSERT_TRUE(Receive(fixtures::MarryIdBody(1, kFar)));
  EXPECT_FALSE(application_.Visible) << "not on the map: nothing";
  // Puts the pose on a set other than the default 2, so that the reset on opening can be seen.
  application_.OwnPose = {5, 0};
  ASSERT_TRUE(Receive(fixtures::MarryIdBody(1, kAnn)));
  ASSERT_TRUE(application_.Visible);
  EXPECT_EQ(application_.PartnerFigure->Name, "Ann");
  EXPECT_EQ(application_.PartnerFigure->Kind, 1);
  EXPECT_EQ(application_.OwnFigure->Name, "Me");
  EXPECT_EQ(application_.OwnPose.FrameSet, 2) << "opening resets the poses";

  application_.MarryClick();
  EXPECT_FALSE(application_.MarryButton->Visible);
  EXPECT_TRUE(application_.GreyMarry->Visible);
  EXPECT_TRUE(application_.Visible);
  int ended = 0;
  MarriageLinks().EndNpcEvent = [&ended] { ++ended; };
  application_.CloseClick();
  EXPECT_FALSE(application_.Visible);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(net_.Sent(), (Strings{fixtures::ApplicationAnswerRequest(kMe, kAnn, 1),
                                  fixtures::ApplicationAnswerRequest(kMe, kAnn, 0)}));
  // The next opening shows the marry button again.
  ASSERT_TRUE(Receive(fixtures::MarryIdBody(1, kAnn)));
  EXPECT_TRUE(application_.MarryButton->Visible);
  EXPECT_FALSE(application_.GreyMarry->Visible);
}

// An id equal to the local player's moves the own figure; any other id here, even Far's, moves the
// partner's.
TEST_F(ApplicationTest, PosesGoToTheOwnOrThePartnerFigure) {
  struct Row {
    uint32_t Id;
    uint8_t State;
    uint8_t OwnSet, OwnFrame, PartnerSet, PartnerFrame;
  };
  // The rows build on each other, because a pose stays until its figure gets another. Row two
  // changes the partner to 5/0 and leaves the own 2/3 of row one; row three sends state 7, which
  // falls back to 2/0 for the own figure while the partner keeps 5/0.
  const Row rows[] = {
      {kMe, 0, 2, 3, 2, 0}, {kAnn, 1, 2, 3, 5, 0}, {kMe, 7, 2, 0, 5, 0}, {kFar, 0, 2, 0, 2, 3}};
  for (const Row& r : rows) {
    ASSERT_TRUE(Receive(fixtures::MarryPoseBody(r.Id, r.State)));
    EXPECT_EQ(application_.OwnPose.FrameSet, r.OwnSet);
    EXPECT_EQ(application_.OwnPose.Frame, r.OwnFrame);
    EXPECT_EQ(application_.PartnerPose.FrameSet, r.PartnerSet);
    EXPECT_EQ(application_.PartnerPose.Frame, r.PartnerFrame);
  }
}

// Shown texts end with their time in milliseconds, and a few codes also write to the chat. A
// result about another player's id gets "Others" in front, while the groom's equipment text gets
// the name of a player on the map; Far is not on it, so the bride's text has no name.
TEST_F(ApplicationTest, ResultCodesShowTheirTextsAndEveryResultCloses) {
  // The look byte picks between these two neighbours: even gives 25168, odd gives 25169.
  LoadItems({{25168, "Ring"}, {25169, "Veil"}});
  struct Row {
    std::string Body;
    Strings Shown;
    Strings Chat;
  };
  const Row rows[] = {
      {fixtures::MarryResultBody(1, kMe), {"Marriage requires being LV30 2000"}, {}},
      {fixtures::MarryResultBody(1, kAnn), {"OthersMarriage requires being LV30 2000"}, {}},
      {fixtures::MarryResultBody(6, kFar), {"OthersNot enough gold 2000"}, {}},
      {fixtures::MarryResultPairBody(13, kAnn, kMe), {"AnnWear equip for groom 2000"}, {}},
      {fixtures::MarryResultPairBody(20, kFar, kMe), {"Wear equip for bride 2000"}, {}},
      {fixtures::MarryByteBody(20, 2), {"Unmarry to apply 2000"}, {}},
      {fixtures::MarryByteBody(20, 14),
       {"Spouse offline for less 30 days. Consent is required 2000"},
       {}},
      {fixtures::MarryByteBody(20, 18), {"Marriage aborted. Time out! 2000"}, {}},
      {fixtures::MarryByteBody(20, 30),
       {"It was 3 days, marriage application canceled 2000"},
       {"It was 3 days, marriage application canceled"}},
      {fixtures::MarryResultBody(34, kMe), {"Can't marry while riding 2000"}, {}},
      {fixtures::MarryByteBody(20, 35), {"Wedding in progress 1000"}, {}},
      {fixtures::MarryByteBody(20, 36), {"Can't apply, already spouse 1000"}, {}},
      {fixtures::MarryResultBody(7, 4321),
       {"Marriage fee is 1000 gold 2000"},
       {"Marriage fee is 1000 gold"}},
      {fixtures::MarryAppliedBody("Bob"),
       {"Applied! 2000"},
       {"Applied!BobCancel previous application"}},
      // The ring by the look byte: Ann's 3 is odd, the own 2 even.
      {fixtures::MarryResultBody(27, kAnn), {"OthersNone#RVeil/#R 2000"}, {}},
      {fixtures::MarryResultBody(27, kMe), {"None#RRing/#R 2000"}, {}},
      {fixtures::MarryByteBody(20, 11), {}, {}},  // no couple remembered
      // The wedding music (no sound file here): nothing shown, still closes.
      {fixtures::BodyWriter(45, 20).u8(21).u8(1).take(), {}, {}},
      {fixtures::MarryByteBody(20, 0), {}, {}},
      {fixtures::MarryByteBody(20, 37), {}, {}},
      {fixtures::MarryResultBody(255, kMe), {}, {}},
  };
  for (const Row& r : rows) {
    // The third byte follows the major and minor and is the result code, which names the failing
    // row.
    SCOPED_TRACE(int(r.Body[2]));
    chat_.ChatList->Store.clear();
    // Set again for each row, since the row before has closed the dialog and a code that failed to
    // close it would otherwise go unnoticed.
    application_.Visible = true;
    ASSERT_TRUE(Receive(r.Body));
    EXPECT_EQ(TakeShown(), r.Shown);
    EXPECT_EQ(ChatLines(), r.Chat);
    EXPECT_FALSE(application_.Visible);
  }
  // The amount comes from the row with code 7: besides showing its text, that result stores the
  // gold it carries. The later rows must leave it alone.
  EXPECT_EQ(me_.Gold, 4321);
  // A result cut short still closes the dialog.
  application_.Visible = true;
  EXPECT_FALSE(Receive(fixtures::MarryByteBody(20, 28)));
  EXPECT_FALSE(application_.Visible);
}

// The remembered couple decides whether a line is written. Repeating Ann and Bob adds nothing, and
// neither does Bob with Far, as Bob already belongs to that couple. The local player with Far
// shares nobody with it, so this pair is announced and takes its place.
TEST_F(ApplicationTest, AWeddingIsAnnouncedOnceAndEndsWithCodeEleven) {
  const std::string line = "Ann & Bob in Chapel: Wedding started! Invite your friends";
  ASSERT_TRUE(Receive(fixtures::MarryAnnouncementBody(kAnn, kBob, "Ann", "Bob", "Chapel")));
  ASSERT_TRUE(Receive(fixtures::MarryAnnouncementBody(kAnn, kBob, "Ann", "Bob", "Chapel")));
  // By ids: the names come from the map; the venue follows both ids.
  ASSERT_TRUE(Receive(fixtures::MarryResultPairBody(19, kBob, kFar, "Hall")));
  EXPECT_EQ(ChatLines(), Strings{line}) << "a couple already remembered";
  ASSERT_TRUE(Receive(fixtures::MarryResultPairBody(19, kMe, kFar)));
  EXPECT_EQ(application_.CoupleA, kMe);
  // Far is not on the map, so the name is empty, and without a venue the " in " before it is left
  // out as well.
  EXPECT_EQ(ChatLines().back(), "Me & : Wedding started! Invite your friends");
  // Code 11 speaks because a couple is remembered, then forgets it. With none remembered the same
  // code is silent, as the result table checks.
  ASSERT_TRUE(Receive(fixtures::MarryByteBody(20, 11)));
  EXPECT_EQ(TakeShown(), Strings{"Wedding is over 2000"});
  EXPECT_EQ(ChatLines().back(), "Wedding is over");
  EXPECT_EQ(application_.CoupleA + application_.CoupleB, 0u);
}

// Code 22 switches the effect on with 1 and off with 2. The item body fills exactly the slot it
// names.
TEST_F(ApplicationTest, TheWeddingEffectAndTheResultItem) {
  ASSERT_TRUE(Receive(fixtures::BodyWriter(45, 20).u8(22).u8(1).take()));
  EXPECT_EQ(me_.WeddingEffect, 1);
  ASSERT_TRUE(Receive(fixtures::BodyWriter(45, 20).u8(22).u8(2).take()));
  EXPECT_EQ(me_.WeddingEffect, 0);
  EXPECT_EQ(me_.WeddingInProgress, 0) << "a flag of its own";

  LoadItems({{25168, "Ring"}}, 5);  // worn: one piece a slot, with its attributes
  ASSERT_TRUE(Receive(fixtures::MarryItemBody(4, 25168, 1, 9, 77, 2.5)));
  const TThing& slot = me_.Inventory[4];
  EXPECT_EQ(slot.ItemId, 25168);
  EXPECT_EQ(slot.Count, 1);
  EXPECT_EQ(slot.Wear, 9);
  EXPECT_EQ(slot.Value1, 77u);
  // 2.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(slot.TimeValue, 2.5);
  // An empty block gives nothing.
  ASSERT_TRUE(Receive(fixtures::MarryItemBody(5, 0, 1, 9, 77, 2.5)));
  EXPECT_EQ(me_.Inventory[5].ItemId, 0);
}

// Steps either speak, turn the two actors, or both. The first id is the groom and the second the
// bride, so a swap would exchange the names and, at step 13, the two frame sets.
TEST_F(ApplicationTest, CeremonyStepsSpeakAndTurnTheCouple) {
  TPlayers& ann = *PlayersArray[3];
  TPlayers& bob = *PlayersArray[4];
  struct Row {
    uint8_t Step;
    std::string Line;  // "speaker|text|ms", empty for none
    uint8_t BobSet, AnnSet;
  };
  const std::string comma(marriage_texts::kComma), und(marriage_texts::kAnd);
  // Frame sets last from row to row: step 13 turns Bob to 15 and Ann to 11, and steps 19 and 21
  // still expect those values until step 22 turns both to 13. Changing the order of the rows would
  // break these expectations.
  const Row rows[] = {
      {1,
       "|Bob" + comma + "Ann today you've come to marry each other in Holy church.         |3500",
       9, 9},
      {6, "Bob|Yes|1500", 9, 9},
      {8, "Ann|Yes|2500", 9, 9},
      {12, "|You are about to get married. You have to exchange the oaths.|3500", 9, 9},
      {13, "", 15, 11},
      {19, "|Bob, you can now kiss bride.|2000", 15, 11},
      {21, "|It's over now! I declare Bob" + und + "Ann married!|2000", 15, 11},
      {22, "", 13, 13},
      {99, "|Interrupted!|2000", 13, 13},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.Step));
    // The story keeps its lines, so it is emptied to hold what this one step says.
    story_.Lines.clear();
    ASSERT_TRUE(Receive(fixtures::CeremonyStepBody(r.Step, kBob, kAnn)));
    // An empty Line means no call at all, which is an empty list and not a list with one empty
    // string.
    EXPECT_EQ(story_.Lines, r.Line.empty() ? Strings{} : Strings{r.Line});
    EXPECT_EQ(bob.FrameSet, r.BobSet);
    EXPECT_EQ(ann.FrameSet, r.AnnSet);
  }
  EXPECT_EQ(application_.Groom->Kind, 2);
}

TEST_F(ApplicationTest, CeremonyChatLinesAndAnAbsentGroom) {
  const std::string und(marriage_texts::kAnd);
  ASSERT_TRUE(Receive(fixtures::CeremonyStepBody(5, kBob, kMe)));
  // Taken after step 5 has been handled, to compare with the set after the next step.
  const uint8_t ownSet = me_.FrameSet;
  EXPECT_EQ(story_.Lines.back(), "|Bob, are you here by own will?|2000");
  // Bob leaves the map: he keeps speaking with the figure he had.
  PlayersArray[4].reset();
  // The array slot was emptied directly, so the index has to be rebuilt before the next lookup by
  // id, or it would still know Bob.
  actors_.ReindexPlayers();
  story_.Lines.clear();
  ASSERT_TRUE(Receive(fixtures::CeremonyStepBody(6, kFar, kMe)));
  // Far is not on the map and cannot replace the groom's figure, so the name comes from the one
  // stored at step 5.
  EXPECT_EQ(story_.Lines, Strings{"Bob|Yes|1500"});
  EXPECT_EQ(me_.FrameSet, ownSet) << "the local player's own actor is not turned";

  application_.Groom->Name = "ABCDEFGHIJKLMNOPQR";  // "Grats! " + 18 letters: cut at 21
  ASSERT_TRUE(Receive(fixtures::CeremonyStepBody(23)));
  ASSERT_TRUE(Receive(fixtures::CeremonyStepBody(24)));
  // "Grats! " takes 7 of the 21 characters, which leaves 14 letters, A to N. The cut is made
  // before the joining word and the bride's name are added, so those stay whole. Step 24 writes
  // its text to the chat and the story alike.
  EXPECT_EQ(ChatLines(),
            (Strings{"Grats! ABCDEFGHIJKLMN" + und + "Me married!", "Application timeout 2 mins"}));
  EXPECT_EQ(story_.Lines.back(), "|Application timeout 2 mins|2000");
}

}  // namespace
}  // namespace marry_application_cases
