// The guild's own records read into the guild model: the guild data (39/2),
// the member table (39/9), the vice leaders appointed and removed (39/12,
// 39/13) and the members' states (39/61), whole, cut short and past the
// table.
#include "features/guild/guild_records.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "fixtures/demo_guild_marriage.h"
#include "fixtures/frame_writer.h"
#include "fixtures/guild_writers.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"

namespace {

using Scene = fixtures::GuildMarriageScene;

// The body as a handler gets it: from the minor on.
std::string Payload(const std::string& body) {
  return body.substr(1);
}

fixtures::GuildMember Member(uint32_t id, std::string name) {
  fixtures::GuildMember m;
  m.Id = id;
  m.Name = std::move(name);
  m.Level = 9;
  m.LookByte = 3;
  m.Job = 4;
  m.Element = 2;
  m.Sex = 1;
  m.Look1 = 5;
  m.Look2 = 6;
  m.LookNumber1 = 123'456'789;
  m.LookNumber2 = 444'444'444;
  m.Title = "T" + std::to_string(id);
  m.Permissions = {0, 1, 0, 0, 1, 0, 1};
  return m;
}

class GuildRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrganManage = &manage_;
    ResetGuildMembers();
  }
  void TearDown() override {
    OrganManage = nullptr;
    ResetGuildMembers();
  }
  TWk_OrganManage manage_;
};

TEST_F(GuildRecordsTest, TheGuildDataFillsTheModel) {
  std::vector<fixtures::GuildMember> members(6);
  members[0] = Member(7'001, "Ann");
  members[1] = Member(7'002, "Ben");
  members[2] = Member(7'003, "Cy");
  members[5] = Member(7'006, "Lia");
  manage_.StrongholdState = 5;
  RecvGuildInfoRecord(Payload(fixtures::GuildInfoBody(members)));
  EXPECT_EQ(manage_.GuildId, Scene::kGuildId);
  EXPECT_EQ(manage_.GuildName, Scene::kGuildName);
  EXPECT_EQ(manage_.GuildLevel, Scene::kGrade);
  EXPECT_EQ(manage_.GuildPoints, Scene::kPoints);
  EXPECT_EQ(manage_.StrongholdId, 0);
  EXPECT_EQ(manage_.StrongholdState, 1) << "no stronghold";
  EXPECT_EQ(manage_.ViceCount, 2);
  EXPECT_EQ(manage_.DissolveDate, 0.0);
  EXPECT_EQ(manage_.Notice, Scene::kNotice);
}

// Cut anywhere, the data reads up to the cut and the rest stays as it was.
TEST_F(GuildRecordsTest, ACutGuildDataKeepsWhatWasRead) {
  const std::string whole = Payload(fixtures::GuildInfoBody({Member(7'001, "Ann")}));
  const size_t nameEnd = 1 + 4 + 1 + Scene::kGuildName.size();
  const struct {
    size_t Keep;
    bool Name, Points;
  } cases[] = {
      {3, false, false},               // inside the id
      {nameEnd - 1, false, false},     // inside the name
      {nameEnd + 5, true, false},      // inside the fixed fields
      {nameEnd + 18, true, false},     // the notice's length cut
      {nameEnd + 19, true, true},      // the notice missing
      {whole.size() - 1, true, true},  // the notice one byte short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Keep);
    manage_ = TWk_OrganManage{};
    manage_.GuildName = "Old";
    manage_.Notice = "old notice";
    EXPECT_THROW(RecvGuildInfoRecord(whole.substr(0, c.Keep)), net::RangeError);
    EXPECT_EQ(manage_.GuildName, c.Name ? std::string(Scene::kGuildName) : "Old");
    EXPECT_EQ(manage_.GuildPoints, c.Points ? Scene::kPoints : 0u);
    EXPECT_EQ(manage_.Notice, "old notice");
  }
}

TEST_F(GuildRecordsTest, TheMemberTableFillsTheSlotsAndKeepsStates) {
  std::vector<fixtures::GuildMember> members(6);
  members[0] = Member(7'001, "Ann");
  members[1] = Member(7'002, "Ben");
  members[5] = Member(7'006, "Lia");
  // Ben was online and ticked; slot 9 is left from a longer table.
  GuildMemberList[2] = {7'002, "Ben"};
  GuildMemberList[2].Presence = 0;
  GuildMemberList[2].MailCheck = true;
  GuildMemberList[6] = {7'099, "Gone"};
  GuildMemberList[6].Presence = 0;
  GuildMemberList[9] = {7'009, "Old"};
  GuildMemberCount = 9;
  manage_.RecvMemberList(Payload(fixtures::GuildMemberListBody(members)));

  EXPECT_EQ(GuildMemberCount, 6);
  const TGuildMember& ben = GuildMemberList[2];
  EXPECT_EQ(ben.Id, 7'002u);
  EXPECT_EQ(ben.Name, "Ben");
  EXPECT_EQ(ben.Level, 9);
  EXPECT_EQ(ben.BodyType, 3);
  EXPECT_EQ(ben.Job, 4);
  EXPECT_EQ(ben.Element, 2);
  EXPECT_EQ(ben.Sex, 1);
  EXPECT_EQ(ben.Head, 5);
  EXPECT_EQ(ben.Look2, 6);
  EXPECT_EQ(ben.LookCode1, 123'456'789);
  EXPECT_EQ(ben.LookCode2, 444'444'444);
  EXPECT_EQ(ben.Title, "T7002");
  EXPECT_EQ(ben.Rights, (std::array<uint8_t, 8>{0, 0, 1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(ben.Presence, 0) << "the same member stays online";
  EXPECT_TRUE(ben.MailCheck);
  EXPECT_EQ(GuildMemberList[6].Name, "Lia");
  EXPECT_EQ(GuildMemberList[6].Presence, 3) << "another member in the slot: offline";
  for (int32_t slot : {3, 4, 5, 7, 9})
    EXPECT_EQ(GuildMemberList[size_t(slot)].Id, 0u) << slot;
  EXPECT_EQ(IndexOfNameListName("Old"), 0);
}

// A slot cut short is not written; the slots before it stay and are counted.
TEST_F(GuildRecordsTest, ACutMemberTableKeepsTheWholeSlots) {
  const std::vector<fixtures::GuildMember> members{Member(7'001, "Ann"), Member(7'002, "Ben")};
  const std::string whole = Payload(fixtures::GuildMemberListBody(members));
  const size_t slot = (whole.size() - 2) / 2;  // one slot's length
  for (const size_t keep : {size_t(1), 2 + slot + 3, 2 + slot + 6, whole.size() - 1}) {
    SCOPED_TRACE(keep);
    ResetGuildMembers();
    GuildMemberList[2] = {7'050, "Old"};
    EXPECT_THROW(manage_.RecvMemberList(whole.substr(0, keep)), net::RangeError);
    EXPECT_EQ(GuildMemberCount, keep > slot ? 1 : 0);
    EXPECT_EQ(GuildMemberList[1].Id, keep > slot ? 7'001u : 0u);
    EXPECT_EQ(GuildMemberList[2].Name, "Old");
  }
}

TEST_F(GuildRecordsTest, ACountAboveTheTableIsARangeErrorAfterTheTable) {
  std::vector<fixtures::GuildMember> members;
  for (uint32_t k = 1; k <= 101; ++k)
    members.push_back(Member(8'000 + k, "M" + std::to_string(k)));
  EXPECT_THROW(manage_.RecvMemberList(Payload(fixtures::GuildMemberListBody(members))),
               net::RangeError);
  EXPECT_EQ(GuildMemberCount, 100);
  EXPECT_EQ(GuildMemberList[100].Id, 8'100u);
  EXPECT_EQ(IndexOfNameListKey(8'101), 0);
}

// Through the registered rows: the table, then the states of whole records.
TEST_F(GuildRecordsTest, TheRowsApplyTheTableAndTheStates) {
  net::Dispatcher handlers;
  RegisterGuildRecordMessages(handlers);
  handlers.DispatchMessage(
      39, Payload(fixtures::GuildMemberListBody({Member(7'001, "Ann"), Member(7'002, "Ben")})));
  std::string states = fixtures::GuildMemberStatesBody(61, {{7'002, 0}, {7'001, 2}});
  states += std::string("\x01\x1B\x00", 3);  // a cut third record
  handlers.DispatchMessage(39, Payload(states));
  EXPECT_EQ(GuildMemberCount, 2);
  EXPECT_EQ(GuildMemberList[1].Presence, 2);
  EXPECT_EQ(GuildMemberList[2].Presence, 0);
  // Without the guild model the table is not read.
  OrganManage = nullptr;
  handlers.DispatchMessage(39, Payload(fixtures::GuildMemberListBody({Member(7'003, "Cy")})));
  EXPECT_EQ(GuildMemberList[1].Id, 7'001u);
}

// The table by ids, slot 1 on, up to the count.
std::vector<uint32_t> TableIds() {
  std::vector<uint32_t> ids;
  for (int32_t slot = 1; slot <= GuildMemberCount; ++slot)
    ids.push_back(GuildMemberList[size_t(slot)].Id);
  return ids;
}

// Ann leads, Ben is the vice leader in place 2, places 3..5 are free and
// Cy, Dee and Eve are the ordinary members from slot 6 on.
void FillGuild(TWk_OrganManage& manage) {
  ResetGuildMembers();
  const std::pair<size_t, uint32_t> slots[] = {
      {1, 7'001}, {2, 7'002}, {6, 7'006}, {7, 7'007}, {8, 7'008}};
  for (const auto& [slot, id] : slots)
    GuildMemberList[slot] = {id, "M" + std::to_string(id)};
  GuildMemberCount = 8;
  manage.ViceCount = 1;
}

TEST_F(GuildRecordsTest, AViceLeaderMovesIntoTheFirstFreePlaceAndBackBehindTheMembers) {
  net::Dispatcher handlers;
  RegisterGuildRecordMessages(handlers);
  FillGuild(manage_);
  // Dee, from the middle of the members: the members behind her close up.
  handlers.DispatchMessage(39, Payload(fixtures::BodyWriter(39, 12).u32(7'007).take()));
  EXPECT_EQ(TableIds(), (std::vector<uint32_t>{7'001, 7'002, 7'007, 0, 0, 7'006, 7'008}));
  EXPECT_EQ(manage_.ViceCount, 2);
  EXPECT_EQ(GuildMemberList[3].Name, "M7007");
  EXPECT_EQ(GuildMemberList[8].Id, 0u) << "the freed last slot is emptied";
  // No vice place for a leader, a vice leader or a stranger.
  for (const uint32_t id : {7'001u, 7'002u, 9'999u, 0u}) {
    handlers.DispatchMessage(39, Payload(fixtures::BodyWriter(39, 12).u32(id).take()));
    EXPECT_EQ(manage_.ViceCount, 2) << id;
  }
  // Ben leaves his place: Dee moves up, Ben is the last member.
  handlers.DispatchMessage(39, Payload(fixtures::BodyWriter(39, 13).u32(7'002).take()));
  EXPECT_EQ(TableIds(), (std::vector<uint32_t>{7'001, 7'007, 0, 0, 0, 7'006, 7'008, 7'002}));
  EXPECT_EQ(manage_.ViceCount, 1);
  // An ordinary member is no vice leader to remove; a body cut inside the id
  // changes nothing.
  handlers.DispatchMessage(39, Payload(fixtures::BodyWriter(39, 13).u32(7'006).take()));
  EXPECT_THROW(handlers.DispatchMessage(39, Payload(std::string("\x27\x0c\x06\x1b", 4))),
               net::RangeError);
  EXPECT_EQ(TableIds(), (std::vector<uint32_t>{7'001, 7'007, 0, 0, 0, 7'006, 7'008, 7'002}));
}

TEST_F(GuildRecordsTest, AllVicePlacesTakenAppointsNobodyAndAFullTableKeepsItsVices) {
  FillGuild(manage_);
  // A vice leader in the last place is no member to appoint.
  GuildMemberList[5] = {7'105, "V"};
  manage_.ViceCount = 2;
  EXPECT_FALSE(manage_.RecvViceAppointed(7'105));
  EXPECT_EQ(GuildMemberList[5].Id, 7'105u);
  EXPECT_EQ(GuildMemberList[3].Id, 0u);
  for (size_t k = 3; k <= 4; ++k)
    GuildMemberList[k] = {uint32_t(7'100 + k), "V"};
  manage_.ViceCount = 4;
  EXPECT_FALSE(manage_.RecvViceAppointed(7'006));
  EXPECT_EQ(GuildMemberList[6].Id, 7'006u);
  EXPECT_EQ(GuildMemberCount, 8);
  // With every slot taken there is no room behind the members.
  for (int32_t slot = 9; slot <= kGuildMemberSlots; ++slot)
    GuildMemberList[size_t(slot)] = {uint32_t(8'000 + slot), "M"};
  GuildMemberCount = kGuildMemberSlots;
  EXPECT_FALSE(manage_.RecvViceRemoved(7'002));
  EXPECT_EQ(GuildMemberList[2].Id, 7'002u);
  EXPECT_EQ(GuildMemberCount, kGuildMemberSlots);
}

}  // namespace

namespace guild_records_values {

TEST_F(GuildRecordsTest, AMemberValueSetsOneCounterOfThatMember) {
  net::Dispatcher handlers;
  RegisterGuildRecordMessages(handlers);
  handlers.DispatchMessage(
      39, Payload(fixtures::GuildMemberListBody({Member(7'001, "Ann"), Member(7'002, "Ben")})));
  const auto value = [&](uint8_t kind, uint32_t id, uint32_t v) {
    handlers.DispatchMessage(39,
                             Payload(fixtures::BodyWriter(39, 23).u8(kind).u32(id).u32(v).take()));
  };
  value(1, 7'002, 11);
  value(2, 7'002, 22);
  value(3, 7'002, 70'000);
  value(4, 7'002, 9);
  value(5, 7'002, 8);  // another kind changes nothing
  value(1, 7'009, 5);  // nor does an id without a slot
  const TGuildMember& ben = GuildMemberList[2];
  EXPECT_EQ(ben.Contribution1, 11u);
  EXPECT_EQ(ben.Contribution2, 22u);
  EXPECT_EQ(ben.Contribution3, 70'000u);
  EXPECT_EQ(ben.ArmyRank, 9);
  EXPECT_EQ(GuildMemberList[1].Contribution1, 0u);
}

}  // namespace guild_records_values
