// Finding a guild member's slot by id or by name.
#include "features/guild/guild_members.h"

#include <gtest/gtest.h>

namespace {

TGuildMemberRec GuildMemberOf(uint32_t Id, const char* Name, uint8_t Job) {
  TGuildMemberRec m;
  m.Id = Id;
  m.Name = Name;
  m.Job = Job;
  return m;
}

class GuildMembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GuildMembers[1] = GuildMemberOf(7001, "Ann", 2);
    GuildMembers[5] = GuildMemberOf(7005, "Bo", 1);
    GuildMembers[6] = GuildMemberOf(7006, "Bo", 3);  // the same name twice: the first slot
    GuildMembers[100] = GuildMemberOf(7100, "\xA4\xFD\xA5\xD0", 4);
  }
  void TearDown() override {
    GuildMembers = {};
    GuildMemberCount = 0;
  }
};

TEST_F(GuildMembersTest, SlotsByIdAndByExactName) {
  const struct {
    uint32_t Id;
    int32_t Slot;
  } ids[] = {{7001, 1}, {7005, 5}, {7006, 6}, {7100, 100}, {7002, 0}, {0, 0}};
  for (const auto& c : ids)
    EXPECT_EQ(IndexOfNameListKey(c.Id), c.Slot) << c.Id;

  const struct {
    const char* Name;
    int32_t Slot;
  } names[] = {{"Ann", 1},  {"Bo", 5}, {"\xA4\xFD\xA5\xD0", 100}, {"ann", 0}, {"An", 0},
               {"Ann ", 0}, {"", 0}};
  for (const auto& c : names)
    EXPECT_EQ(IndexOfNameListName(c.Name), c.Slot) << c.Name;
}

TEST_F(GuildMembersTest, AnEmptyListFindsNothing) {
  GuildMembers = {};
  EXPECT_EQ(IndexOfNameListKey(7001), 0);
  EXPECT_EQ(IndexOfNameListName("Ann"), 0);
  GuildMembers[0] = GuildMemberOf(9, "Hidden", 0);  // slot 0 is not a member slot
  EXPECT_EQ(IndexOfNameListKey(9), 0);
  EXPECT_EQ(IndexOfNameListName("Hidden"), 0);
}

// A member is one of slots 1..GuildMemberCount; slot 0 never is, and a
// count past the table reads the table.
TEST_F(GuildMembersTest, MembersAreTheSlotsUpToTheCount) {
  GuildMembers[0] = GuildMemberOf(9, "Hidden", 0);
  const struct {
    int32_t Count;
    uint32_t Id;
    bool Member;
  } cases[] = {{6, 7001, true}, {6, 7006, true},  {5, 7006, false},   {6, 9, false},
               {6, 0, false},   {0, 7001, false}, {1000, 7100, true}, {-1, 7001, false}};
  for (const auto& c : cases) {
    GuildMemberCount = c.Count;
    EXPECT_EQ(IsGuildMemberId(c.Id), c.Member) << c.Count << " " << c.Id;
  }
}

}  // namespace
