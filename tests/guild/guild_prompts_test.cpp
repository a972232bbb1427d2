// The guild's questions and commands: invitations and offers answered in
// the message box, the member commands byte-exact, the result texts.
#include "features/guild/guild_prompts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_place_notices.h"
#include "features/guild/guild_requests.h"
#include "fixtures/frame_writer.h"
#include "fixtures/guild_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

// Sets only the id and the name; every other field keeps the record's default, which is enough for
// handlers that look a member up by id and print his name.
TGuildMemberRec PromptGuildMember(uint32_t Id, const char* Name) {
  TGuildMemberRec m;
  m.Id = Id;
  m.Name = Name;
  return m;
}

using fixtures::BodyWriter;
using GuildLines = std::vector<std::string>;

// The handlers reach the model, the player and the message box through global pointers, so the
// fixture owns one of each and points the globals at them for the length of a test.
class GuildPromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrganManage = &organ_;
    LocalPlayer = &me_;
    me_.CharId = 101;
    // The box in use before the test is kept and put back in TearDown; otherwise MsgBox would go
    // on pointing at question_ after the fixture is destroyed.
    saved_ = MsgBox;
    MsgBox = &question_;
    // The member table is global and outlives the fixture, so it is emptied both before and after
    // each test.
    ResetGuildMembers();
  }
  void TearDown() override {
    MsgBox = saved_;
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    ResetGuildMembers();
  }
  // False when the handler stopped on the body (the receive loop logs it).
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }

  // Both directions share one session: Receive feeds a body to the registered handlers, and what
  // the model sends is collected in net_.Sent().
  nettest::NetSession net_{[](net::Dispatcher& handlers, net::Composer& builders) {
    RegisterGuildPageRequests(builders);
    RegisterGuildPromptMessages(handlers, builders);
  }};
  TWk_OrganManage organ_;
  TPlayer me_;
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* saved_ = nullptr;
  GuildLines shown_;
  // Each timed message becomes one line, its text and its milliseconds, so one comparison covers
  // wording, duration and order. The callback writes to shown_, which is declared earlier and
  // therefore outlives the box.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(GuildPromptsTest, MemberCommandsGoOutByteExactAndClearTheTarget) {
  organ_.KickMember(201);
  organ_.AppointVice(202);
  organ_.RemoveVice(203);
  organ_.GiveLeadership(204);
  // The pairs are a right's number and its new value. The expected body carries the member's id,
  // the pair count 2, then 2, 1, 5, 0.
  organ_.SetMemberRights(205, {{2, 1}, {5, 0}});
  EXPECT_EQ(net_.Sent(),
            (GuildLines{fixtures::GuildTargetBody(7, 201), fixtures::GuildTargetBody(10, 202),
                        fixtures::GuildTargetBody(11, 203), fixtures::GuildTargetBody(12, 204),
                        BodyWriter(39, 16).u32(205).u8(2).u8(2).u8(1).u8(5).u8(0).take()}));
  EXPECT_EQ(organ_.TargetId, 0u);
  EXPECT_TRUE(organ_.RightsPairs.empty()) << "no pairs are left for another member";
}

TEST_F(GuildPromptsTest, AnInvitationIsAskedOnlyInThePickModeAndNeverOfCupids) {
  // Neither call may do anything: the first has 17 instead of the pick mode's 18, the second has
  // the right mode but target id 0.
  organ_.InviteTarget(17, 5'001, false, 1);
  organ_.InviteTarget(18, 0, false, 1);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(shown_.empty()) << "outside the pick mode not even a message";
  // The third argument marks a busy target, which is refused with a message. Of the three calls
  // made in the pick mode only the last one sends a request.
  organ_.InviteTarget(18, 5'001, true, 1);
  organ_.InviteTarget(18, 201, false, 1);  // a game master's account
  organ_.InviteTarget(18, 5'001, false, 1);
  EXPECT_EQ(net_.Sent(), (GuildLines{fixtures::GuildTargetBody(2, 5'001)}));
  EXPECT_EQ(shown_,
            (GuildLines{"Unable to apply, player is busy 1500", "Can't invite Cupid 1500"}));
}

TEST_F(GuildPromptsTest, QuestionsAnswerWithTheirOwnRequests) {
  // Player 301 is in no list, so his name is empty in the question. The text keeps the blank after
  // "Player" and the two blanks before "invite", three in a row.
  Receive(BodyWriter(39, 3).u32(301).take());
  EXPECT_EQ(question_.Text, "Player   invite you to guild") << "two spaces before invite";
  question_.OkClick();
  // Slot 6 is the first one for ordinary members, since 1 to 5 belong to the officers. The count
  // is the last slot in use, so one ordinary member already makes it 6.
  GuildMembers[6].Id = 302;
  GuildMembers[6].Name = "Ben";
  GuildMemberCount = 6;
  Receive(BodyWriter(39, 19).u32(302).take());
  question_.CancelClick();
  // Id 999 is not in the member table. Neither this message nor the next adds a request, so the
  // list below holds just the two clicked answers: 1 for OK and 2 for Cancel.
  Receive(BodyWriter(39, 19).u32(999).take());
  Receive(BodyWriter(39, 18).u32(302).take());  // no world entry: silent
  EXPECT_EQ(net_.Sent(), (GuildLines{fixtures::GuildAnswerBody(3, 301, 1),
                                     fixtures::GuildAnswerBody(13, 302, 2)}));
  // The model's own call takes the request's minor, the id and the answer as they are, so an
  // answer other than the two buttons' 1 and 2 can be sent too.
  organ_.AnswerQuestion(14, 303, 3);
  EXPECT_EQ(net_.Sent().back(), fixtures::GuildAnswerBody(14, 303, 3));
}

TEST_F(GuildPromptsTest, ResultsShowTheirTextsAndLeavingClearsTheGuild) {
  // More replies come in here than lines are expected below, so the comparison also pins that some
  // codes stay silent instead of showing an empty message.
  for (uint8_t code : {0, 5, 12, 28, 255})
    Receive(BodyWriter(39, 15).u8(code).take());
  Receive(BodyWriter(39, 4).u32(301).u8(1).take());
  Receive(BodyWriter(39, 4).u32(301).u8(9).take());
  Receive(BodyWriter(39, 29).u8(8).take());
  Receive(BodyWriter(39, 29).u8(10).take());
  Receive(BodyWriter(39, 1).u8(5).take());
  GuildMemberCount = 6;
  organ_.GuildName = "Meadow";
  organ_.GuildLeaderId = 101;
  Receive(BodyWriter(39, 7).u8(0).u32(555).take());
  EXPECT_EQ(GuildMemberCount, 6) << "another member's leaving only says so";
  // Id 101 is the player's own CharId. The same message that only gave a text for 555 now also
  // empties the table, the guild's name and the leader id.
  Receive(BodyWriter(39, 7).u8(0).u32(101).take());
  EXPECT_EQ(shown_,
            (GuildLines{"Can't apppint  1200", " accept vice leader 1200", "Can't use this 1200",
                        "Player join Guild 1200", "Can't use during Guild War 2000",
                        "Guild name exist 6000", "Target left 1200", "You left guild 1200"}));
  EXPECT_EQ(GuildMemberCount, 0);
  EXPECT_TRUE(organ_.GuildName.empty());
  EXPECT_EQ(organ_.GuildLeaderId, 0u);

  // Result 0 means the guild was founded: the player becomes its leader and takes officer slot 1.
  // The count goes to 5 with one member, because the officer slots are counted even when empty.
  Receive(BodyWriter(39, 1).u8(0).take());
  EXPECT_EQ(organ_.GuildLeaderId, 101u);
  EXPECT_EQ(organ_.OfficerIds[1], 101);
  EXPECT_EQ(GuildMemberCount, 5) << "a new guild's members start at slot 6";
}

TEST_F(GuildPromptsTest, JobRepliesSetThePlayersRecordsAndStopOnAKindOutOfRange) {
  // Kind 3 selects entry 2, one below the kind. The value is stored low byte first: 700 is 188 + 2
  // * 256, so bytes 0 and 1 hold 188 and 2.
  Receive(BodyWriter(39, 50).u8(3).i32(700).take());
  EXPECT_EQ(me_.GuildStateA, 3);
  EXPECT_EQ(me_.JobSkillsA[2][0] | me_.JobSkillsA[2][1] << 8, 700);
  Receive(BodyWriter(39, 55).u8(1).i32(90).u8(4).u16(6).take());
  EXPECT_EQ(me_.GuildStateB, 1);
  EXPECT_EQ(me_.JobSkillsB[0][0], 90);
  EXPECT_EQ(me_.JobSkillsB[0][8], 4) << "the progress byte";
  EXPECT_EQ(me_.JobDuration, 3'600'000u);
  EXPECT_EQ(me_.JobDoneCount, 6);
  // Kinds outside 1..5 and 1..2 end the handler: nothing is written.
  EXPECT_FALSE(Receive(BodyWriter(39, 50).u8(6).i32(1).take()));
  EXPECT_FALSE(Receive(BodyWriter(39, 54).u8(3).i32(1).take()));
  EXPECT_EQ(me_.GuildStateA, 3);
  EXPECT_EQ(me_.GuildStateB, 1);
  Receive(BodyWriter(39, 56).take());
  EXPECT_EQ(me_.GuildStateB, 0);
  // The first value sets both FeatherMaking and FeatherValue, and the byte after it is the
  // progress. 39/59 then ends the making without a body.
  Receive(BodyWriter(39, 58).i32(1).u8(7).u16(2).take());
  EXPECT_EQ(me_.FeatherMaking, 1);
  EXPECT_EQ(me_.FeatherValue, 1);
  EXPECT_EQ(me_.FeatherProgress, 7);
  Receive(BodyWriter(39, 59).take());
  EXPECT_EQ(me_.FeatherMaking, 0);
  // Another member's hire is told; the own one only counts.
  GuildMembers[6] = PromptGuildMember(302, "Ben");
  GuildMemberCount = 6;
  // The body holds the kind, the new count, the hiring member and the number hired. Id 101 is the
  // player, so the count 40 is stored under kind 2 and no message appears.
  Receive(BodyWriter(39, 71).u8(2).u16(40).u32(101).i32(5).take());
  Receive(BodyWriter(39, 71).u8(1).u16(41).u32(302).i32(3).take());
  EXPECT_EQ(organ_.MercenaryCounts[2], 40);
  EXPECT_EQ(organ_.MercenaryCounts[1], 41);
  EXPECT_EQ(shown_, (GuildLines{"BenUse guild mats Hired3RankMerc! 1200"}));
}

TEST_F(GuildPromptsTest, FeatherValueAndLeadersResourceStocksReachThePlayer) {
  Receive(BodyWriter(39, 57).i32(-250).take());
  EXPECT_EQ(me_.FeatherValue, -250);
  // Two bytes arrive where four are needed. The read fails before the store, so the earlier -250
  // must survive.
  EXPECT_FALSE(Receive(BodyWriter(39, 57).u16(9).take())) << "cut short";
  EXPECT_EQ(me_.FeatherValue, -250);

  // 39/72 is matched against the leader's id in officer slot 1. The three stocks land in entries 1
  // to 3 and entry 0 stays 0.
  organ_.OfficerIds[1] = 77;
  Receive(BodyWriter(39, 72).u32(77).i32(100).i32(-20).i32(30).take());
  EXPECT_EQ(me_.GuildResources, (std::array<int32_t, 4>{0, 100, -20, 30}));
  // Another player's stocks, and a body missing its last value, change nothing.
  Receive(BodyWriter(39, 72).u32(78).i32(1).i32(1).i32(1).take());
  // The first two values are complete and only the third is short. That they are not stored shows
  // that the whole body is read before the player's stocks change.
  EXPECT_FALSE(Receive(BodyWriter(39, 72).u32(77).i32(5).i32(5).u16(5).take()));
  EXPECT_EQ(me_.GuildResources, (std::array<int32_t, 4>{0, 100, -20, 30}));
}

TEST_F(GuildPromptsTest, StrongholdWelcomeAndNoticesByKind) {
  me_.GuildName = "Oak";
  me_.Name = "Ann";
  // Five notices follow but only two lines are expected, so the kinds without a text must stay
  // silent and not open an empty box.
  Receive(BodyWriter(39, 62).u8(1).take());
  Receive(BodyWriter(39, 62).u8(2).take());
  Receive(BodyWriter(39, 67).u8(10).take());
  Receive(BodyWriter(39, 67).u8(0).take());
  Receive(BodyWriter(39, 67).u8(15).take());
  EXPECT_EQ(shown_,
            (GuildLines{"Welcome[Oak ] 1500", "\xAC\xA1\xB0\xCA\xBC\xC8\xB0\xB1\xA4\xA4 1500"}));
  EXPECT_FALSE(Receive(BodyWriter(39, 67).take())) << "no kind byte";
  // Kind 14 greets the player by name; the keeper's kinds 11..13 have texts.
  EXPECT_EQ(GuildPlaceNoticeText(14).substr(0, 5), "Ann\xA1\x41");
  // This asks the text function directly, since a kind with a text need not show it in the message
  // box.
  for (unsigned kind = 1; kind <= 13; ++kind)
    EXPECT_FALSE(GuildPlaceNoticeText(kind).empty()) << kind;
}

}  // namespace
