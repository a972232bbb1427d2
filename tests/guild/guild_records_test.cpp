// The guild model's member table as the information replies of major 39
// fill and move it: the full information (39/2), the slot moves of members
// and officers, the tags, rights and figures; whole, cut short and past
// the table.
#include "features/guild/guild_records.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/guild/alliance_manage.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_prompts.h"
#include "fixtures/frame_writer.h"
#include "fixtures/guild_writers.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "world/world_players.h"

namespace {

using fixtures::BodyWriter;

// The body as a handler gets it: from the minor on.
std::string GuildPayload(const std::string& body) {
  // Byte 0 is the major, which the dispatcher takes as a separate argument. The body must not be
  // empty, because substr(1) throws on an empty string.
  return body.substr(1);
}

// The id is worked into the name and the title, so a block stored in the wrong slot shows up in
// either. The three contributions differ as well, which exposes a mixed-up reading order.
fixtures::GuildBlock GuildBlockOf(uint32_t id) {
  fixtures::GuildBlock b;
  b.Id = id;
  b.Name = "M" + std::to_string(id);
  b.Level = 9;
  b.ArmyRank = 2;
  b.Job = 8;
  b.Look1 = 2;
  b.Look2 = 3;
  b.Look3 = 5;
  b.LookCode1 = 123'456'789;
  b.Title = "T" + std::to_string(id);
  b.ContributionC = 30;
  b.Contribution = 10;
  b.ContributionB = 20;
  // Seven bytes for rights 1 to 7. The record has eight entries and leaves entry 0 unused, so byte
  // 0 here ends up in Rights[1].
  b.Rights = {1, 1, 0, 0, 1, 0, 1};
  return b;
}

// Slots 1..Count with ids 100 + k; the vice places above Vices empty.
fixtures::GuildInfo GuildInfoOf(uint8_t Vices, size_t Count) {
  // Slot k is vice place k - 1, so a place is vacant when k - 1 exceeds Vices. With Vices 1, slot
  // 2 is filled, slots 3 to 5 get an empty block, and slot 6 onwards is filled again.
  fixtures::GuildInfo info;
  info.Name = "Meadow Guard";
  info.ViceCount = Vices;
  for (size_t k = 1; k <= Count; ++k)
    info.Slots.push_back(k >= 2 && k <= 5 && k - 1 > Vices ? fixtures::GuildBlock{}
                                                           : GuildBlockOf(uint32_t(100 + k)));
  info.Rules = "Be kind.";
  info.DisbandDate = 45'000;
  info.EstablishedDate = 44'000;
  info.AllianceOff = 1;
  info.Points = 2'345;
  info.StrongholdState = 2;
  info.StrongholdId = 3'001;
  info.StrongholdFlag = 7;
  return info;
}

// This fixture uses a bare dispatcher without a session, since these handlers are judged by what
// they leave in the model and the table. Nothing sent is looked at.
class GuildRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrganManage = &manage_;
    LocalPlayer = &me_;
    // 101 is the id GuildInfoOf gives slot 1, so the player is the leader in every guild built
    // here.
    me_.CharId = 101;
    ResetGuildMembers();
    RegisterGuildRecordMessages(handlers_);
  }
  void TearDown() override {
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    ResetGuildMembers();
    // The alliance model is shared by all tests and not owned by the fixture, so it has to be
    // reset by hand.
    OrganAlliance().Reset();
  }
  // Calls the model directly and not through the dispatcher, the way the tests below do when they
  // expect a RangeError to reach them.
  void Info(uint8_t vices, size_t count) {
    manage_.RecvGuildInfo(GuildPayload(fixtures::GuildFullInfoBody(GuildInfoOf(vices, count))));
  }
  void Dispatch(const std::string& body) {
    handlers_.DispatchMessage(uint8_t(body[0]), GuildPayload(body));
  }
  // The ids of slots 1..count.
  static std::vector<uint32_t> Ids() {
    std::vector<uint32_t> ids;
    for (int32_t k = 1; k <= GuildMemberCount; ++k)
      ids.push_back(GuildMembers[size_t(k)].Id);
    return ids;
  }

  TWk_OrganManage manage_;
  TPlayer me_;
  net::Dispatcher handlers_;
};

TEST_F(GuildRecordsTest, TheFullInformationReadsABlockOnlyForTheSlotsInUse) {
  // One vice leader and eight slots: ids 101 and 102, three vacant places, then 106 to 108. A
  // reader that took a block for a vacant place would shift every later member.
  Info(1, 8);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{101, 102, 0, 0, 0, 106, 107, 108}));
  // The officer ids are indexed by slot with entry 0 unused, so they repeat slots 1 to 5 of the
  // table.
  EXPECT_EQ(manage_.OfficerIds, (std::array<int32_t, 6>{0, 101, 102, 0, 0, 0}));
  const TGuildMemberRec& m = GuildMembers[7];
  EXPECT_EQ(m.Name, "M107");
  EXPECT_EQ(m.Title, "T107");
  EXPECT_EQ(m.Level, 9);
  EXPECT_EQ(m.ArmyRank, 2);
  EXPECT_EQ(m.Job, 8);
  EXPECT_EQ(m.AdvancedJob, 1);
  EXPECT_EQ(m.Look1, 2);
  EXPECT_EQ(m.Look2, 3);
  EXPECT_EQ(m.Look3, 5);
  EXPECT_EQ(m.LookCode1, 123'456'789);
  EXPECT_EQ(m.Contribution, 10);
  EXPECT_EQ(m.ContributionB, 20);
  EXPECT_EQ(m.ContributionC, 30);
  // The block's seven bytes 1, 1, 0, 0, 1, 0, 1 sit one place further on, behind the unused entry
  // 0.
  EXPECT_EQ(m.Rights, (std::array<uint8_t, 8>{0, 1, 1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(manage_.GuildName, "Meadow Guard");
  EXPECT_EQ(manage_.RulesText, "Be kind.");
  EXPECT_EQ(manage_.DisbandDate, 45'000);
  EXPECT_EQ(manage_.EstablishedDate, 44'000);
  EXPECT_EQ(manage_.AllianceOff, 1);
  EXPECT_EQ(manage_.GuildPoints, 2'345u);
  EXPECT_EQ(manage_.StrongholdState, 2);
  EXPECT_EQ(manage_.StrongholdId, 3'001);
  EXPECT_EQ(manage_.StrongholdFlag, 7);
  // The own slot is found by the player's CharId 101, and the guild's name is copied to the player
  // as well.
  EXPECT_EQ(manage_.OwnIndex, 1);
  EXPECT_EQ(manage_.GuildLeaderId, 101u);
  EXPECT_EQ(me_.GuildName, "Meadow Guard");

  // No vice leader and five slots: the leader's block alone.
  fixtures::GuildInfo one = GuildInfoOf(0, 5);
  const std::string body = fixtures::GuildFullInfoBody(one);
  GuildMembers[2].Rights[1] = 1;
  // The second information replaces the first: ids 102 and 106 to 108 must be gone, not left over
  // from the longer table.
  manage_.RecvGuildInfo(GuildPayload(body));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{101, 0, 0, 0, 0}));

  // A right byte 0 clears a right granted before.
  one.Slots[0].Rights = {0, 0, 0, 0, 0, 0, 0};
  // The information read just before gave the leader right 1. Sending zeros for the same slot
  // proves that a 0 is written and not skipped as "nothing to say".
  manage_.RecvGuildInfo(GuildPayload(fixtures::GuildFullInfoBody(one)));
  EXPECT_EQ(GuildMembers[1].Rights[1], 0);
}

TEST_F(GuildRecordsTest, ASlotCountAbove100OrACutBodyStopsWithWhatWasReadKept) {
  // Slot 101 lies past the last member the table takes. Slots 1 to 100 are stored first, so slot
  // 100 holds id 200 and the reader stops before the rules text.
  const std::string whole = fixtures::GuildFullInfoBody(GuildInfoOf(4, 101));
  EXPECT_THROW(manage_.RecvGuildInfo(GuildPayload(whole)), net::RangeError);
  EXPECT_EQ(GuildMembers[100].Id, 200u);
  EXPECT_TRUE(manage_.RulesText.empty()) << "the handler stopped before the rules";

  // The first part left a hundred members behind. They have to go, or slot 8 would already hold id
  // 108 before the second body is read.
  ResetGuildMembers();
  const std::string body = fixtures::GuildFullInfoBody(GuildInfoOf(1, 8));
  // Without its last 10 bytes the body still holds all eight blocks and the rules, but not the
  // points. Fields are stored as they are read, so the earlier ones stay and the points remain 0.
  EXPECT_THROW(manage_.RecvGuildInfo(GuildPayload(body.substr(0, body.size() - 10))),
               net::RangeError);
  EXPECT_EQ(GuildMembers[8].Id, 108u);
  EXPECT_EQ(manage_.RulesText, "Be kind.");
  EXPECT_EQ(manage_.GuildPoints, 0u);
}

// Slots 1..5 officers 101, 102, 103 (two vices), then 106..109.
struct GuildMoveCase {
  const char* Name;
  std::string Body;
  std::vector<uint32_t> Ids;
  // The vice count expected after the move. It also fixes how many officer ids must be set: the
  // leader plus this many.
  uint8_t Vices;
  bool OfficersFollow = true;  // the swap leaves the officer ids alone
};

TEST_F(GuildRecordsTest, MembersAndOfficersMoveBetweenTheirSlots) {
  // The mode comes before the id and says what becomes of the old leader: 0 he is gone, 2 he
  // becomes a vice leader, 3 he becomes an ordinary member.
  const auto leader = [](uint8_t mode, uint32_t id) {
    return BodyWriter(39, 14).u8(mode).u32(id).take();
  };
  const auto id = [](uint8_t minor, uint32_t id) { return BodyWriter(39, minor).u32(id).take(); };
  // Each case starts from 101, 102, 103, 0, 0, 106 to 109. Officers close up within slots 1 to 5
  // and ordinary members from slot 6 on, so a leaving vice never pulls a member forward. With mode
  // 3 and member 107, 107 goes to slot 1 and 101 takes the freed slot 7; with vice 102 no ordinary
  // slot is freed, so 101 goes to the end.
  const GuildMoveCase cases[] = {
      {"an ordinary member leaves", id(6, 107), {101, 102, 103, 0, 0, 106, 108, 109}, 2},
      {"a vice leader leaves", id(6, 102), {101, 103, 0, 0, 0, 106, 107, 108, 109}, 1},
      {"a member made vice", id(12, 107), {101, 102, 103, 107, 0, 106, 108, 109}, 3},
      {"a vice removed", id(13, 102), {101, 103, 0, 0, 0, 106, 107, 108, 109, 102}, 1},
      {"leader from a vice, old one gone",
       leader(0, 102),
       {102, 103, 0, 0, 0, 106, 107, 108, 109},
       1},
      {"leader from the members, old one gone",
       leader(0, 107),
       {107, 102, 103, 0, 0, 106, 108, 109},
       2},
      {"leader from a vice, old one vice",
       leader(2, 103),
       {103, 102, 101, 0, 0, 106, 107, 108, 109},
       2},
      {"leader from the members, old one vice",
       leader(2, 108),
       {108, 102, 103, 101, 0, 106, 107, 109},
       3},
      {"leader from a vice, old one a member",
       leader(3, 102),
       {102, 103, 0, 0, 0, 106, 107, 108, 109, 101},
       1},
      {"leader from the members, old one in his slot",
       leader(3, 107),
       {107, 102, 103, 0, 0, 106, 101, 108, 109},
       2},
      {"leader swapped", id(63, 106), {106, 102, 103, 0, 0, 101, 107, 108, 109}, 2, false},
      {"an unknown id", id(6, 999), {101, 102, 103, 0, 0, 106, 107, 108, 109}, 2},
      {"a new member", id(8, 110), {101, 102, 103, 0, 0, 106, 107, 108, 109, 110}, 2},
  };
  for (const GuildMoveCase& c : cases) {
    // The table is filled anew for each case, so no move builds on the one before.
    Info(2, 9);
    Dispatch(c.Body);
    EXPECT_EQ(Ids(), c.Ids) << c.Name;
    EXPECT_EQ(manage_.ViceCount, c.Vices) << c.Name;
    // With one vice left, officers 1 and 2 must equal the first two ids and 3 to 5 must be 0. The
    // size check keeps the index inside the expected list.
    for (size_t k = 1; k <= 5 && c.OfficersFollow; ++k)
      EXPECT_EQ(uint32_t(manage_.OfficerIds[k]),
                k <= c.Ids.size() && k <= size_t(c.Vices) + 1 ? c.Ids[k - 1] : 0u)
          << c.Name << " officer " << k;
  }
  // Slots 4 and 5 are vacant and hold id 0. A plain search would return 4, so 0 has to be turned
  // away as "not found".
  EXPECT_EQ(manage_.MemberIndexOf(0), 0) << "empty slots hold id 0";
}

TEST_F(GuildRecordsTest, RightsTagsAndFiguresChangeOnlyWhatTheyName) {
  Info(1, 8);
  // Member 107 starts with rights 1, 2, 5 and 7. Right 1 is cleared and 3 is set; 8 is past the
  // table and the value 2 is neither on nor off, so both pairs are passed over.
  Dispatch(fixtures::GuildRightsBody(107, {{1, 0}, {3, 1}, {8, 1}, {4, 2}}));
  EXPECT_EQ(GuildMembers[7].Rights, (std::array<uint8_t, 8>{0, 0, 1, 1, 0, 1, 0, 1}));
  Dispatch(fixtures::GuildRightsBody(107, {}));
  EXPECT_EQ(GuildMembers[7].Rights[3], 1) << "no pairs, no change";

  // Each tag is a player id, a guild id and a guild name. 101 is the player himself, so his record
  // and the model both take the name; 999 matches nobody here and must not disturb that.
  Dispatch(fixtures::GuildTagsBody({{101, 301, "Meadow"}, {999, 302, "Wolves"}}));
  EXPECT_EQ(me_.GuildId, 301u);
  EXPECT_EQ(me_.GuildName, "Meadow");
  EXPECT_EQ(manage_.GuildName, "Meadow");
  Dispatch(BodyWriter(39, 33).bytes("New Meadow").take());
  EXPECT_EQ(manage_.GuildName, "New Meadow");

  // Each value is 50 plus its index, so a figure tells which message wrote it. 39/21 takes index 7
  // but neither 0 nor 8; 39/27 shares the counters with 39/26 and starts 4 further on, so its
  // index 7 lands in entry 11.
  for (const auto& [minor, index] : std::vector<std::pair<uint8_t, uint8_t>>{
           {21, 7}, {21, 8}, {21, 0}, {26, 4}, {26, 5}, {27, 7}, {27, 8}})
    Dispatch(BodyWriter(39, minor).u8(index).i32(50 + index).take());
  EXPECT_EQ(manage_.Resources, (std::array<int32_t, 8>{0, 0, 0, 0, 0, 0, 0, 57}));
  EXPECT_EQ(manage_.GuildCounters[4], 54);
  EXPECT_EQ(manage_.GuildCounters[5], 0) << "39/26 stops at 4";
  EXPECT_EQ(manage_.GuildCounters[11], 57);

  // The first byte picks the figure to change. 4 is the army rank; 5 must not spill into the
  // contribution, which keeps the 10 from the block.
  Dispatch(BodyWriter(39, 23).u8(4).u32(107).i32(11).take());
  Dispatch(BodyWriter(39, 23).u8(5).u32(107).i32(99).take());
  EXPECT_EQ(GuildMembers[7].ArmyRank, 11);
  EXPECT_EQ(GuildMembers[7].Contribution, 10);

  // The points are the second value, followed by one that is not checked here, then the state and
  // the stronghold's id. The flag is the last byte, behind a 0 that would show if the wrong one
  // were taken.
  Dispatch(BodyWriter(39, 64).u32(0).u32(2'100).i32(301).u8(3).u16(4'002).u8(0).u8(9).take());
  EXPECT_EQ(manage_.GuildPoints, 2'100u);
  EXPECT_EQ(manage_.StrongholdState, 3);
  EXPECT_EQ(manage_.StrongholdId, 4'002);
  EXPECT_EQ(manage_.StrongholdFlag, 9);
}

TEST_F(GuildRecordsTest, TheLeaderChangeReadsTheModeFirstAndTheDatesFormatPlainly) {
  const TLeaderChange c = ReadLeaderChange(GuildPayload(BodyWriter(39, 14).u8(2).u32(7).take()));
  EXPECT_EQ(c.Mode, 2);
  EXPECT_EQ(c.NewLeaderId, 7u);
  // The date is a count of days from 1899/12/30 with the time of day as its fraction. Day 45'658
  // is 2025/1/1, the .75 is dropped, and month and day get no leading zero.
  EXPECT_EQ(GuildDateText(45'658.75), "2025/1/1");
  // A date the wire garbled shows none.
  for (double bad : {std::nan(""), 1e300, -1e300, 3e6})
    EXPECT_EQ(GuildDateText(bad), "") << bad;
  // 0 stands for no disband date, so it gives the reassuring line and not a date. Day 2 counts
  // from 1899/12/30 and gives 1900/1/1.
  EXPECT_EQ(GuildDisbandLine(0), "Guild will not be auto-disbanded: 15 players LV10+");
  EXPECT_EQ(GuildDisbandLine(2),
            "Note: your guild has below 15 members LV10+. It will be "
            "1900/1/1Dissolve");
}

TEST_F(GuildRecordsTest, AJoinedMemberIsReadFromHisWorldEntry) {
  TWHumManage list;
  WHumManage = &list;
  auto entry = std::make_unique<TWorldPlayer>();
  entry->Id = 150;
  entry->Name = "Quinn";
  entry->Title = "Archer";
  entry->Look[kLookBody] = 4;
  entry->Look[kLookType] = 2;
  entry->Look[kLookLevel] = 33;
  entry->Look[kLookJob] = 9;
  // The look bytes are not in the order of the record's fields: the figure byte becomes Look0 and
  // the one after it Look3, while type and body become Look1 and Look2.
  entry->Look[kLookFigure] = 6;
  entry->Look[kLookFigure + 1] = 7;
  entry->LookDigits.fill(0);
  // Nine digits make up one look code, highest first, so 1 to 9 read as 123'456'789.
  for (size_t i = 0; i < 9; ++i)
    entry->LookDigits[i] = uint8_t(i + 1);  // bytes 41..49
  // The second code starts here, with a digit worth 100'000'000. 99 of them are 9'900'000'000;
  // less twice 2^32 that leaves 1'310'065'408, the low 32 bits expected below.
  entry->LookDigits[9] = 99;                // byte 50 above 9: past 32 bits
  WorldPlayers[1] = std::move(entry);
  // The guild has eight slots, so the two who join take slots 9 and 10.
  Info(1, 8);
  Dispatch(BodyWriter(39, 8).u32(150).take());
  Dispatch(BodyWriter(39, 8).u32(151).take());  // no entry: his id alone
  const TGuildMemberRec& m = GuildMembers[9];
  EXPECT_EQ(m.Name, "Quinn");
  EXPECT_EQ(m.Title, "Archer");
  EXPECT_EQ(m.Level, 33);
  EXPECT_EQ(m.Job, 9);
  EXPECT_EQ(m.Look0, 6);
  EXPECT_EQ(m.Look1, 2);
  EXPECT_EQ(m.Look2, 4);
  EXPECT_EQ(m.Look3, 7);
  EXPECT_EQ(m.LookCode1, 123'456'789);
  EXPECT_EQ(m.LookCode2, int32_t(uint32_t(9'900'000'000ull))) << "the low 32 bits";
  EXPECT_EQ(GuildMembers[10].Id, 151u);
  EXPECT_TRUE(GuildMembers[10].Name.empty());
  EXPECT_EQ(GuildMemberCount, 10);
  // The world list is local to this test and TearDown does not touch it, so the entries are freed
  // and the pointer cleared before it goes out of scope.
  FreeWorldPlayers();
  WHumManage = nullptr;
}

TEST_F(GuildRecordsTest, ClearingEmptiesTheGuildAndKeepsTheStrongholdFlag) {
  Info(1, 8);
  // The alliance is given an entry and an own id first, so the checks after ClearGuild can tell a
  // cleared one from one that was empty all along.
  OrganAlliance().AddAllianceEntry(4, 9, 90, "Lia", "Oaks", 12, 300, 1, 0);
  OrganAlliance().OwnAlliance.AllianceId = 4;
  manage_.ClearGuild();
  EXPECT_TRUE(OrganAlliance().AllyList.empty());
  EXPECT_FALSE(OrganAlliance().InAlliance());
  EXPECT_EQ(GuildMemberCount, 0);
  EXPECT_TRUE(manage_.GuildName.empty());
  // The cleared state is 1, not 0. It is also the state the stronghold request in Tick needs.
  EXPECT_EQ(manage_.StrongholdState, 1);
  EXPECT_EQ(manage_.StrongholdId, 0);
  EXPECT_EQ(manage_.StrongholdFlag, 7);
  EXPECT_EQ(manage_.AllianceOff, 1);
  // An emptied slot has presence 3, so a test for 0 would not recognise it.
  EXPECT_EQ(GuildMembers[3].Presence, 3);
}

TEST(GuildTick, TheStrongholdRequestGoesOutOnceASecondWhileAllFourConditionsHold) {
  nettest::NetSession net{[](net::Dispatcher& handlers, net::Composer& builders) {
    RegisterGuildPromptMessages(handlers, builders);
  }};
  TWk_OrganManage organ;
  int32_t cities = 10;
  // The hook reads the local variable by reference, so the loop below can change the city count
  // between ticks. It must be taken out again before the variable dies.
  GuildLinks().CountGuildCities = [&cities](uint32_t) { return cities; };
  organ.GuildPoints = 2'000;
  organ.ViceCount = 4;
  GuildMemberCount = 20;  // 20 - 4 + 4 members
  // Ticks first and advances the clock afterwards, so the last step of one call counts towards the
  // next. The result is the number sent since the last ClearSent, not just in this call.
  const auto ticks = [&](int n, uint32_t stepMs) {
    for (int i = 0; i < n; ++i) {
      organ.Tick();
      net.Clock.Advance(stepMs);
    }
    return net.Sent().size();
  };
  EXPECT_EQ(ticks(1, 100), 0u) << "the first call only starts the clock";
  // The clock started at 0, and these ticks fall at 100 to 2'500 ms. The checks at 1'000 and 2'000
  // each send once; the remaining half second sends nothing.
  EXPECT_EQ(ticks(25, 100), 2u) << "2.5 seconds: two checks";
  EXPECT_EQ(net.Sent()[0], BodyWriter(39, 60).take());
  // Each change spoils one condition by the smallest step while the other three hold. Thirty ticks
  // are three seconds, time enough for several checks, and the good values are then restored for
  // the next change.
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { cities = 9; }, [&] { organ.GuildPoints = 1'999; },
           [&] { organ.StrongholdState = 2; }, [&] { GuildMemberCount = 19; }}) {
    net.ClearSent();
    change();
    EXPECT_EQ(ticks(30, 100), 0u);
    cities = 10;
    organ.GuildPoints = 2'000;
    organ.StrongholdState = 1;
    GuildMemberCount = 20;
  }
  GuildLinks().CountGuildCities = nullptr;
  ResetGuildMembers();
}

}  // namespace
