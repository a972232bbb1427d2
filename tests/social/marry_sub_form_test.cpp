// The marriage partner list and the consent prompts: choosing a partner,
// the proposal, the answers, the divorce consent and the refusal reasons.
#include "features/social/marry_sub_form.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <utility>
#include <vector>

#include "features/social/friend_list.h"
#include "features/social/marriage_messages.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "tests/social/marriage_fixture.h"

namespace marry_sub_form_cases {
namespace {

using marriagetest::MarriageTest;
using Strings = std::vector<std::string>;

// Ann has this id in both the world list and the friend table. The other friend, 7300, gets no
// world entry in the fixture.
constexpr uint32_t kAnn = 7000;

// The name sources overlap on purpose: Ann is both a friend and a guild member, Gone is a friend
// without a world entry, and Kim is known only through the guild. That lets one setup cover
// merging, filtering and the offline refusal.
class PartnerListTest : public MarriageTest {
 protected:
  void SetUp() override {
    MarriageTest::SetUp();
    AddWorldEntry(kAnn, "Ann");
    // The friend table is filled from index 1, so a count of 2 means rows 1 and 2.
    FriendCount = 2;
    FriendTable[1].Id = kAnn;
    FriendTable[1].Name = "Ann";
    FriendTable[2].Id = 7300;
    FriendTable[2].Name = "Gone";
    // The repeated Ann and the blank name must both drop out when the lists are merged.
    MarriageLinks().GuildMemberNames = [] { return Strings{"Ann", "", "Kim"}; };
  }
  // The friend table is global, so rows left here would show up in later tests.
  void TearDown() override {
    ClearFriendTable();
    MarriageTest::TearDown();
  }
  // Walks the list until GetLine returns false and gives -1 when the name is absent. Looking lines
  // up by name keeps the choosing tests independent of the list order.
  int32_t LineOf(const std::string& name) {
    std::string line;
    for (int32_t i = 0; partners_.NameList->GetLine(i, line); ++i)
      if (line == name) return i;
    return -1;
  }
};

// The constants are raw Big5 bytes, so they are converted with iconv and compared with escaped
// UTF-8. A wrong byte shows up either as a failed conversion or as a different text.
TEST(MarriageTexts, TheBig5TextsAreTheSystemsTexts) {
  const std::vector<std::pair<std::string_view, std::string>> texts = {
      {marriage_texts::kComma, "\u3001"},
      {marriage_texts::kAnd, "\u8207"},
      {marriage_texts::kWilling, "\u9858\u610F\u8DDF\u4F60\u7D50\u5A5A"},
      {marriage_texts::kRefuses, "\u62D2\u7D55\u8DDF\u4F60\u7D50\u5A5A"},
  };
  for (const auto& [big5, utf8] : texts) {
    iconv_t cd = iconv_open("UTF-8", "BIG5");
    ASSERT_NE(cd, iconv_t(-1));
    std::string in(big5);
    // A two-byte Big5 character here becomes three UTF-8 bytes, so three times the input is ample:
    // kWilling has 6 characters, 12 bytes in and 18 out, in a buffer of 36.
    std::string out(in.size() * 3, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    EXPECT_NE(iconv(cd, &src, &left, &dst, &room), size_t(-1));
    iconv_close(cd);
    // iconv moves dst past the last byte written, so the range up to dst is the result without the
    // unused zeros of the buffer.
    EXPECT_EQ(std::string(out.data(), dst), utf8);
  }
}

// Friends come first and guild members follow, without names already listed: Ann and Gone, then
// Kim. Show starts with both filters on, which gives 3 lines.
TEST_F(PartnerListTest, TheListHoldsFriendsAndGuildMembersOnce) {
  EXPECT_EQ(PickListNames(true, true), (Strings{"Ann", "Gone", "Kim"}));
  EXPECT_EQ(PickListNames(false, true), (Strings{"Ann", "Kim"}));
  EXPECT_EQ(PickListNames(true, false), (Strings{"Ann", "Gone"}));
  partners_.Show();
  EXPECT_EQ(partners_.NameList->Count(), 3);
  // Filter 2 is the guild: switching it off drops Kim and leaves Ann and Gone.
  partners_.ToggleFilter(2);
  EXPECT_EQ(partners_.NameList->Count(), 2);
  EXPECT_EQ(partners_.GuildFilter->PictureName, "btn_UnCheck_1");
  partners_.ToggleFilter(1);
  EXPECT_EQ(partners_.NameList->Count(), 0) << "both filters off leave the list empty";
  // With just the guild filter back on, the 2 lines are Ann and Kim. Ann stays because she is a
  // guild member too.
  partners_.ToggleFilter(2);
  EXPECT_EQ(partners_.GuildFilter->PictureName, "btn_Check_1");
  EXPECT_EQ(partners_.NameList->Count(), 2);
}

TEST_F(PartnerListTest, ChoosingAPartnerAsksAndOkProposes) {
  partners_.Show();
  // Gone is in the list but not in the world list, so the choice ends in a message, with no
  // question asked and no id stored.
  partners_.SelectPlayer(LineOf("Gone"));
  EXPECT_EQ(TakeShown(), Strings{"No such player or it is offline 1500"});
  EXPECT_TRUE(questions_.Asked.empty());
  EXPECT_EQ(partners_.ChosenId, 0u);

  partners_.SelectPlayer(LineOf("Ann"));
  EXPECT_EQ(questions_.Asked, Strings{"Get married to Ann?"});
  ASSERT_TRUE(questions_.OnCancel);
  questions_.OnCancel();
  EXPECT_TRUE(net_.Sent().empty()) << "Cancel sends nothing";
  EXPECT_EQ(partners_.ChosenId, kAnn) << "but the choice stays for a later proposal";
  // The argument here is 0, yet the body expected below carries kAnn: the proposal takes its
  // target from the stored choice. Pressing OK must give the same bytes.
  net_.Connect.Send(45, 1, 0);
  questions_.OnOK();
  EXPECT_EQ(net_.Sent(),
            (Strings{fixtures::ProposalRequest(kAnn), fixtures::ProposalRequest(kAnn)}));
}

TEST_F(PartnerListTest, TheQuestionKeepsTheWholeOfALongName) {
  AddWorldEntry(7400, "SixteenLettersAB");
  // The friend row still holds id 7300, which has no world entry, while the new entry is 7400. The
  // question appears all the same, so the player is found by name and not by the friend's id.
  FriendTable[2].Name = "SixteenLettersAB";
  partners_.Show();
  partners_.SelectPlayer(LineOf("SixteenLettersAB"));
  EXPECT_EQ(questions_.Asked, Strings{"Get married to SixteenLettersAB?"});
}

// An id without a world entry, such as 9999, gives an empty name and the message is still shown.
// Minors 11 and 17 share one refusal text, and 18 carries no id.
TEST_F(PartnerListTest, AnswersNameThePlayerFromTheWorldList) {
  const std::string willing(marriage_texts::kWilling), refuses(marriage_texts::kRefuses);
  struct Row {
    std::string Body;
    std::string Shown;
  };
  const Row rows[] = {
      {fixtures::MarryIdBody(2, kAnn), "Ann" + willing + " 2000"},
      {fixtures::MarryIdBody(2, 9999), willing + " 2000"},
      {fixtures::MarryIdBody(11, kAnn), "Ann" + refuses + " 2000"},
      {fixtures::MarryIdBody(17, kAnn), "Ann" + refuses + " 2000"},
      {fixtures::MarryBareBody(18), "Agree to divorce 2000"},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(Receive(r.Body));
    EXPECT_EQ(TakeShown(), Strings{r.Shown}) << int(r.Body[1]);
  }
  EXPECT_FALSE(partners_.Visible) << "no answer opens the list";
}

TEST_F(PartnerListTest, TheDivorceConsentAnswersOnlyWhileMarried) {
  int ended = 0;
  MarriageLinks().EndNpcEvent = [&ended] { ++ended; };
  ASSERT_TRUE(Receive(fixtures::MarryIdBody(16, kAnn)));
  EXPECT_EQ(questions_.Asked, Strings{"Divorce Ann?"});
  // The prompt's callbacks can be run again, so the same OK is tried before and after the spouse
  // id is set. The marriage check therefore happens when the request is composed, not when the
  // question is asked.
  questions_.OnOK();
  EXPECT_TRUE(net_.Sent().empty()) << "not married: the composer sends nothing";
  me_.SpouseId = kAnn;
  questions_.OnOK();
  questions_.OnCancel();
  EXPECT_EQ(net_.Sent(),
            (Strings{fixtures::DivorceConsentRequest(1), fixtures::DivorceConsentRequest(0)}));
  // OK has run twice by now and Cancel once, so the count of 1 comes from Cancel alone.
  EXPECT_EQ(ended, 1) << "refusing ends the NPC event";
}

TEST_F(PartnerListTest, RefusalReasonsShowForTheirTimes) {
  // A null text means that the message is accepted but shows nothing, as for codes 0 and 6. Code 5
  // has the shorter time, 1000 instead of 2000.
  const std::pair<uint8_t, const char*> rows[] = {
      {1, "Can't remarry within 3 days 2000"},
      {2, "Target divoced less than 3 days ago 2000"},
      {3, "Can't drop here 2000"},
      {4, "Can't change equip now 2000"},
      {5, "Can't use furniture while riding 1000"},
      {6, nullptr},
      {0, nullptr},
  };
  for (const auto& [code, shown] : rows) {
    ASSERT_TRUE(Receive(fixtures::MarryByteBody(19, code)));
    EXPECT_EQ(TakeShown(), shown ? Strings{shown} : Strings{}) << int(code);
  }
}

}  // namespace
}  // namespace marry_sub_form_cases
