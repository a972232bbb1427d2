/*
 * Checks the quest list's parsers and the quest states worked out from what they return. The
 * parsers turn text rows and line records into tables with a fixed capacity, reading strictly
 * enough that one bad row ends the reading. The model tests write a small mark table, publish it
 * and a player through the globals MarkTable and LocalPlayer, and rebuild the story chain from it.
 * Completion flags and the player's level then decide whether a quest is done, locked or
 * available. The last test constructs the window itself, so the install root and the marks must be
 * in place before that.
 */
#include "features/events/mission_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/attribute_codes.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "fixtures/mission_writers.h"
#include "fixtures/table_writers.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

using fixtures::MissionListRow;
namespace mf = tables::mark_field;

MissionListRow QuestRow(uint16_t id) {
  MissionListRow r;
  r.QuestId = id;
  return r;
}
// Raw holds the whole line as text, which lets a test write lines with bad numbers, empty fields
// or too few fields.
MissionListRow RawRow(const char* text) {
  MissionListRow r;
  r.Raw = text;
  return r;
}

TEST(MissionListFile, ReadingStopsAtTheFirstBadRowAndCountsEveryLine) {
  struct Case {
    const char* Name;
    std::vector<MissionListRow> Rows;
    bool GroupIcon;
    uint16_t Count;
    std::vector<uint16_t> Ids;  // quest ids of rows 1..Count
  };
  MissionListRow bare{};
  bare.QuestId = 20'001;
  bare.DropLastTab = true;
  // The fifth field is empty rather than 0. That makes the row bad, so not even its quest id 20002
  // is kept and the good row after it reads 0 as well.
  MissionListRow emptyNeed{};
  emptyNeed.Raw = "20002\t1\t1\t1\t\t0\t0\t0\t0\t0\t";
  // Page 255 is the largest value accepted. Page 256 in the next row ends the reading instead of
  // wrapping to 0.
  MissionListRow wide{};
  wide.QuestId = 20'003;
  wide.Page = 255;
  MissionListRow overflow{};
  overflow.Raw = "20004\t256\t1\t1\t0\t0\t0\t0\t0\t0\t";
  // Count and the ids are checked apart: lines after a bad row still raise Count, but their rows
  // stay at quest id 0. In the third case that gives 3 rows with ids 5, 0, 0, although the last
  // line is well formed.
  const Case cases[] = {
      {"header only", {}, false, 0, {}},
      {"second line bad", {RawRow("x"), QuestRow(7)}, false, 2, {0, 0}},
      {"no TAB after the tenth field", {QuestRow(5), bare, QuestRow(6)}, false, 3, {5, 0, 0}},
      {"empty prerequisite", {emptyNeed, QuestRow(6)}, true, 2, {0, 0}},
      {"widths", {wide, overflow, QuestRow(8)}, false, 3, {20'003, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TMissionTable t =
        ParseMissionList(fixtures::MakeMissionList(c.Rows, c.GroupIcon), 200, c.GroupIcon);
    ASSERT_EQ(t.Count, c.Count);
    // Rows are numbered from 1 and Ids from 0, hence i - 1. The assertion above ends the test on a
    // wrong Count, so Ids is not indexed past its end here.
    for (uint16_t i = 1; i <= t.Count; ++i)
      EXPECT_EQ(t.Row(i).QuestId, c.Ids[i - 1]) << i;
  }
}

TEST(MissionListFile, FieldsReadTheirOwnRules) {
  MissionListRow a{};
  a.QuestId = 21'001;
  a.Page = 3;
  a.PageComment = "story";
  a.Column = 2;
  a.Row = 9;
  a.Prerequisites = {21'003, 0, 0, 0};
  a.RouteId = 12;
  a.Level = 40;
  a.LevelComment = "min";
  a.GroupIcon = "";  // the line ends after the tenth TAB
  MissionListRow b{};
  // "3x" is read as 3, the digits before the first other character. The eleventh field "0" turns
  // the group icon off, whereas the empty one of row a leaves it on.
  b.Raw = "21005\t1\t3x\t4\t01234\t0\t0\t0\t0\t0\t0";  // '0' first: no prerequisite
  const TMissionTable t = ParseMissionList(fixtures::MakeMissionList({a, b}, true), 100, true);
  ASSERT_EQ(t.Count, 2);
  const TMissionRow& r = t.Row(1);
  EXPECT_EQ(r.Page, 3);
  EXPECT_EQ(r.Column, 2);
  EXPECT_EQ(r.Row, 9);
  EXPECT_EQ(r.Prerequisites[0], 21'003);
  EXPECT_EQ(r.RouteId, 12);
  EXPECT_EQ(r.Level, 40);
  EXPECT_TRUE(r.GroupIcon);
  EXPECT_EQ(t.Row(2).Column, 3);
  EXPECT_EQ(t.Row(2).Prerequisites[0], 0);
  EXPECT_FALSE(t.Row(2).GroupIcon);
  // Rows beyond the capacity are dropped.
  std::vector<MissionListRow> many(101, QuestRow(9));
  EXPECT_EQ(ParseMissionList(fixtures::MakeMissionList(many, true), 100, true).Count, 100);
}

TEST(MissionLineFile, KeepsTheFirstFourThousandWholeRecords) {
  // One record more than the limit of 4,000, so the size check shows that the extra record is
  // dropped.
  std::vector<fixtures::MissionLineRecord> records(4'001, {.Piece = 9, .Count = 3, .X = -5});
  records[1] = {.Piece = 0, .Count = 7, .X = 40};
  auto bytes = fixtures::MakeMissionLines(records);
  auto lines = ParseMissionLines(bytes);
  ASSERT_EQ(lines.size(), 4'000u);
  EXPECT_EQ(lines[0].Count, 3);
  EXPECT_EQ(lines[0].X, -5);
  EXPECT_EQ(lines[1].Count, 0);  // piece 0 is an empty record
  EXPECT_EQ(lines[1].X, 0);
  // The cut leaves the second record incomplete, so just the first one is returned.
  EXPECT_EQ(
      ParseMissionLines(fixtures::Truncated(fixtures::MakeMissionLines({{9}, {10}}), 29)).size(),
      1u);
}

// Marks: quests are header/completion pairs at records (1,2), (3,4), ...;
// completion flag number = the pair's number.
class QuestModelTest : public ::testing::Test {
 protected:
  struct Quest {
    uint16_t Id;
    uint8_t Group = 0;
    uint8_t Hidden = 0;
  };
  void SetUp() override { LocalPlayer = &player_; }
  // The globals point at members of this fixture, so they are cleared before those members are
  // destroyed. The install root goes back to "." for the tests that follow.
  void TearDown() override {
    LocalPlayer = nullptr;
    MarkTable = nullptr;
    platform::SetInstallRoot(".");
  }
  // Writes two records per quest: a header with the id, and a completion record with id + 1 and
  // the next flag number. The second quest thus takes records 3 and 4 and flag 2. The chain is
  // rebuilt last because it is made from the marks.
  void Load(const std::vector<Quest>& quests) {
    fixtures::TableFileWriter w(tables::kMarkLayout);
    uint16_t flag = 1;
    for (const Quest& q : quests) {
      w.Add().U16(mf::Id, q.Id).U8(517, q.Hidden).U8(518, q.Group);
      w.Add().U16(mf::Id, uint16_t(q.Id + 1)).U16(mf::Number, flag++).U8(517, q.Hidden);
    }
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
    list_.BuildStoryChain();
  }
  // Flags count from 1 and are packed eight to a byte, so flag 9 is bit 0 of byte 1.
  void Done(uint16_t flag) { player_.FlagSet[(flag - 1) / 8] |= uint8_t(1u << ((flag - 1) % 8)); }

  TFMark marks_;
  TPlayer player_;
  THv_MissionList list_;
};

TEST_F(QuestModelTest, StoryChainFollowsTheGroupsAndTheirOrder) {
  EXPECT_TRUE(list_.AllGroupQuestsDone());  // empty chain
  // Groups 1, 2 and 4: the chain has three positions, the third empty.
  Load({{100, 1}, {200, 2}, {300, 4}, {400, 0}, {500, 3, 1}});
  EXPECT_EQ(list_.StoryCount, 3);
  EXPECT_EQ(list_.StoryIndex[1], 1);
  // The chain stores record numbers, not ids: the header of quest 200 is record 3.
  EXPECT_EQ(list_.StoryIndex[2], 3);
  EXPECT_EQ(list_.StoryIndex[3], 0);
  EXPECT_EQ(list_.StoryState(1), TQuestState::Available);
  EXPECT_EQ(list_.StoryState(2), TQuestState::Locked);
  Done(1);
  Done(2);
  EXPECT_EQ(list_.StoryState(1), TQuestState::Done);
  EXPECT_EQ(list_.StoryState(2), TQuestState::Done);
  // The empty third position reads record 1, a header without a flag: never
  // done, and its "next" is that header's successor.
  EXPECT_FALSE(list_.AllGroupQuestsDone());
  EXPECT_EQ(list_.NextStoryQuest(), 100);
}

TEST_F(QuestModelTest, NextStoryQuestIsTheFirstOpenAfterADoneOne) {
  Load({{100, 1}, {200, 2}, {300, 3}});
  Done(2);
  Done(3);  // later ones done, the first not: nothing next
  EXPECT_EQ(list_.NextStoryQuest(), 0);
  player_.FlagSet.fill(0);
  Done(1);
  // The answer is the id of the completion record, 200 + 1, not the header id.
  EXPECT_EQ(list_.NextStoryQuest(), 201);
  EXPECT_FALSE(list_.AllGroupQuestsDone());
  Done(2);
  EXPECT_EQ(list_.NextStoryQuest(), 301);
  EXPECT_EQ(list_.StoryState(3), TQuestState::Available);
}

TEST_F(QuestModelTest, TheSplitStoryQuestWaitsForItsPartner) {
  // 21280/21281 is story group 1, 21282/21283 an unlisted quest.
  Load({{21'280, 1}, {500, 2}, {21'282, 0}});
  Done(1);
  EXPECT_EQ(list_.StoryState(2), TQuestState::Locked);
  // Flag 3 belongs to the third pair loaded, 21282/21283. Story group 2 opens only once both
  // halves are done.
  Done(3);
  EXPECT_EQ(list_.StoryState(2), TQuestState::Available);
}

TEST_F(QuestModelTest, RowsAreDoneLockedOrAvailable) {
  Load({{100}, {200}, {300}});
  player_.SetAttribute(attr::kLevel, 10);
  TMissionRow needs200;
  needs200.QuestId = 100;
  // The prerequisite sits in the third slot with zeros around it, so a zero slot must be skipped
  // and must not end the search.
  needs200.Prerequisites = {0, 0, 200, 0};
  TMissionRow level20;
  level20.QuestId = 300;
  level20.Level = 20;
  EXPECT_EQ(list_.RowState(needs200), TQuestState::Locked);
  EXPECT_EQ(list_.RowState(level20), TQuestState::Locked);
  Done(1);  // done while its prerequisite is still open
  EXPECT_EQ(list_.RowState(needs200), TQuestState::Done);
  list_.MissionList2.Rows.push_back(needs200);
  list_.MissionList2.Count = 1;
  // Quest 100 is already done here and still counts as locked: IsQuestLocked looks at the open
  // prerequisite, not at completion.
  EXPECT_TRUE(list_.IsQuestLocked(100));
  EXPECT_FALSE(list_.IsQuestLocked(0));
  // Only the story and mission tabs are asked.
  list_.MissionList3.Rows.push_back(level20);
  list_.MissionList3.Count = 1;
  EXPECT_FALSE(list_.IsQuestLocked(300));
  list_.MissionList.Rows.push_back(level20);
  list_.MissionList.Count = 1;
  EXPECT_TRUE(list_.IsQuestLocked(300));
  Done(2);
  EXPECT_FALSE(list_.IsQuestLocked(100));
  player_.SetAttribute(attr::kLevel, 20);
  EXPECT_EQ(list_.RowState(level20), TQuestState::Available);
  // The last record has no completion record behind it.
  EXPECT_FALSE(list_.QuestIsDone(marks_.RecordCount()));
}

TEST_F(QuestModelTest, TheWindowLoadsItsFilesFromTheInstallation) {
  fixtures::TempDir dir;
  dir.Write("Data/MissionList.dat", fixtures::MakeMissionList({QuestRow(100)}, true));
  // Text that is no quest list gives an empty table, and the other lists still load.
  dir.Write("Data/MissionList2.dat", std::string("not a layout"));
  dir.Write("Data/MissionList3.dat",
            fixtures::MakeMissionList({QuestRow(100), QuestRow(300)}, false));
  dir.Write("Data/MissionLine.dat", fixtures::MakeMissionLines({{.Piece = 10, .Count = 4}}));
  platform::SetInstallRoot(dir.Path());
  Load({{100, 1}});
  THv_MissionList window;
  EXPECT_EQ(window.MissionList.Count, 1);
  EXPECT_EQ(window.MissionList2.Count, 0);
  EXPECT_EQ(window.MissionList3.Row(2).QuestId, 300);
  ASSERT_EQ(window.LineCount, 1);
  // The window numbers its lines from 1, while ParseMissionLines returns them from 0.
  EXPECT_EQ(window.MissionLines[1].Count, 4);
  EXPECT_EQ(window.StoryCount, 1);
}

}  // namespace
