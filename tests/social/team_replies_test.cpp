// The short team replies: answers to the local player's own requests, the
// marks, the refusals, and the question boxes that have not landed.
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "tests/social/team_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class TeamReplies : public TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    a_ = &AddPlayer(1, 201, "Ann");
    b_ = &AddPlayer(2, 202, "Ben");
  }
  // A join or invitation went to Ann, remembered by her slot.
  void AskedAnn() {
    team_.TargetId = 201;
    FNpcTeamMenu.Target = 1;
  }
  void Answer(uint8_t minor, uint8_t answer, uint32_t id) {
    Reply(std::move(fixtures::BodyWriter(13, minor).u8(answer).u32(id)));
  }
  TPlayers* a_ = nullptr;
  TPlayers* b_ = nullptr;
};

TEST_F(TeamReplies, AnswersToOwnRequestsNameThePlayerAsked) {
  AskedAnn();
  const struct {
    uint8_t minor, answer;
    const char* shown;  // nullptr: nothing
  } rows[] = {
      {3, 1, "Ann agreed to join 1000"},  {3, 2, "Ann refused 1000"},
      {3, 3, "Ann ignore 1000"},          {3, 4, nullptr},
      {10, 1, "Ann agreed to join 1000"}, {10, 2, "Ann declined join 1000"},
      {10, 3, "Ann ignore 1000"},         {10, 0, nullptr},
  };
  for (const auto& row : rows) {
    shown_.clear();
    Answer(row.minor, row.answer, 201);
    EXPECT_EQ(shown_, row.shown ? Lines{row.shown} : Lines{})
        << int(row.minor) << "/" << int(row.answer);
  }
  EXPECT_EQ(AskTeamMenu.Answer, 4);  // 13/3 keeps its answer for the ask box
}

TEST_F(TeamReplies, AnswersNameNobodyWhenTheyDoNotMatchTheRequest) {
  AskedAnn();
  Answer(3, 1, 202);   // a late answer to an earlier request
  Answer(10, 1, 999);  // a player not in view
  // Ann left the view and Ben took her slot: the slot no longer names her.
  FNpcTeamMenu.Target = 2;
  Answer(3, 2, 201);
  Answer(10, 2, 202);
  EXPECT_EQ(shown_, Lines{});
}

TEST_F(TeamReplies, LongAnswerTextsAreCut) {
  AskedAnn();
  a_->Name = "Abcdefghijklmnopq";  // 17 bytes
  Answer(3, 1, 201);
  Answer(3, 3, 201);
  EXPECT_EQ(shown_, (Lines{"Abcdefghijklmnopq agreed to j 1000", "Abcdefghijklmnopq ignor 1000"}));
}

TEST_F(TeamReplies, MarksMoveWithinATeamAndClear) {
  TeamList(201, {kMe, 202});
  Reply(std::move(fixtures::BodyWriter(13, 11).u32(201)));
  EXPECT_EQ(std::tuple(a_->FanMark, me_.FanMark, b_->FanMark), std::tuple(1, 0, 0));
  // One mark to a team; ids not in view are passed over.
  Reply(std::move(fixtures::BodyWriter(13, 11).u32(999).u32(202)));
  EXPECT_EQ(std::tuple(a_->FanMark, me_.FanMark, b_->FanMark), std::tuple(0, 0, 1));
  // A cut id after whole ones: those took effect.
  fixtures::BodyWriter cut(13, 11);
  cut.u32(kMe).u8(7);
  EXPECT_THROW(Reply(std::move(cut)), net::RangeError);
  EXPECT_EQ(std::tuple(me_.FanMark, b_->FanMark), std::tuple(1, 0));
  Reply(std::move(fixtures::BodyWriter(13, 12).u32(kMe)));
  EXPECT_EQ(me_.FanMark, 0);
}

TEST_F(TeamReplies, TheMarkedIdIsSetAndCleared) {
  Reply(std::move(fixtures::BodyWriter(13, 7).u32(202)));
  EXPECT_EQ(me_.TeamMarkedId, 202u);
  Reply(fixtures::BodyWriter(13, 8));
  EXPECT_EQ(me_.TeamMarkedId, 0u);
  Reply(std::move(fixtures::BodyWriter(13, 7).u8(5)));  // a short id reads as 0
  EXPECT_EQ(me_.TeamMarkedId, 0u);
}

TEST_F(TeamReplies, RefusalTextsByCodeAndMap) {
  const struct {
    uint8_t minor, code;
    uint16_t map;
    const char* shown;
  } rows[] = {
      {13, 1, 10001, "Target team is full 1200"},
      {13, 2, 10001, "Team is full now 1200"},
      {13, 3, 10001, "Player is busy 1200"},
      {13, 4, 10991, "Can't team, player won more than you 2000"},
      {13, 4, 12921, "Can't team up, you haven't reached this floor yet 2000"},
      {13, 4, 12935, nullptr},
      {13, 5, 10991, "Don't recruit players with less wins 2000"},
      {13, 5, 12934, "Can't team, player has less wins 2000"},
      {13, 5, 10001, nullptr},
      {13, 6, 10001, "Target in team, can't invite 2000"},
      {13, 7, 10001, nullptr},
      {14, 1, 10001, "Can't use transport 2000"},
      {14, 2, 10001, "Can't use bath 2000"},
      {14, 3, 10001, "Can't use bath 2000"},
      {14, 4, 10001, nullptr},
      {2, 1, 10001, "Player busy 2000"},
      {2, 2, 10001, nullptr},
  };
  for (const auto& row : rows) {
    shown_.clear();
    me_.MapNo = row.map;
    Reply(std::move(fixtures::BodyWriter(13, row.minor).u8(row.code)));
    EXPECT_EQ(shown_, row.shown ? Lines{row.shown} : Lines{})
        << int(row.minor) << "/" << int(row.code) << " on " << row.map;
  }
  // Their one byte is required.
  for (const uint8_t minor : {2, 3, 13, 14})
    EXPECT_THROW(Reply(fixtures::BodyWriter(13, minor)), net::RangeError) << int(minor);
}

TEST_F(TeamReplies, WithoutTheManagerTheRepliesChangeNothing) {
  TeamManage = nullptr;
  TeamList(201, {kMe});
  Joined(201, 202);
  Left(201);
  EXPECT_EQ(std::tuple(a_->TeamRole, me_.TeamRole), std::tuple(0, 0));
}

}  // namespace
