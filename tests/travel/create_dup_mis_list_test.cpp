// The creation window's instance list: which instances it offers and in what
// order, its pages, the texts of each row, the rows the server hides and the
// completion marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/travel/create_dup_mis_fixture.h"

namespace {
namespace create_dup_list_cases {

using dup_create_test::DupCreateTest;
using dup_create_test::Instance;
using Strings = std::vector<std::string>;

// Level 0 and level 10000 are left out, while 9999 is still listed. The three level 20 scenes were
// registered as 7001, 7003, 7007 and come out in reverse, D, C, A, between B at level 5 and
// Highest.
TEST_F(DupCreateTest, InstancesAreListedByLevelTheLaterRegisteredFirstOnATie) {
  LoadScenes({{7001, 20, "A"},
              {7002, 5, "B"},
              {7003, 20, "C"},
              {7004, 0, "NoLevel"},
              {7005, 10000, "TooHigh"},
              {7006, 9999, "Highest"},
              {7007, 20, "D"}});
  create_->Show();
  EXPECT_EQ(ShownTitles(), (Strings{"B", "D", "C", "A", "Highest"}));
  // Five instances fit on one page, so the full list and the shown list must agree line by line
  // here.
  EXPECT_EQ(create_->FullList->Lines, ShownTitles());
  EXPECT_EQ(create_->FullList->SceneIds, (Strings{"7002", "7007", "7003", "7001", "7006"}));
  EXPECT_TRUE(create_->ListsBuilt);
}

TEST_F(DupCreateTest, TenRowsAPageAndTheArrowsStopAtTheEnds) {
  struct Case {
    int Instances;
    int32_t PageCount;
    int32_t LastPageRows;
  };
  // An empty list still counts as one page. 11 instances need a second page for a single row, and
  // 23 leave three rows on the third.
  for (const Case c : {Case{0, 1, 0}, Case{10, 1, 10}, Case{11, 2, 1}, Case{23, 3, 3}}) {
    SCOPED_TRACE(c.Instances);
    TDupMisManage instances;
    TFSceneData table;
    DupMisList = &instances;
    LoadScenes(Numbered(c.Instances), table);
    // Show keeps lists that are already built, so without this reset every case after the first
    // would still see the rows of the case before it.
    create_->ListsBuilt = false;
    create_->Show();
    EXPECT_EQ(create_->PageCount, c.PageCount);
    EXPECT_EQ(create_->Page, 1);
    EXPECT_EQ(create_->ShownList->Count(), std::min(c.Instances, 10));
    // The loop presses PageCount + 1 times, two more than are needed to reach the last page, so
    // the surplus presses prove that the arrow stops there.
    for (int32_t p = 1; p < c.PageCount + 2; ++p)
      create_->NextPage();
    EXPECT_EQ(create_->Page, c.PageCount);
    EXPECT_EQ(create_->ShownList->Count(), c.LastPageRows);
    if (c.Instances > 20) {
      EXPECT_EQ(ShownTitles(), (Strings{"I21", "I22", "I23"}));
      // Row sources are zero-based indexes into the full list: page 3 starts at 2 * 10 = 20.
      EXPECT_EQ(create_->ShownRowSource, (std::vector<int32_t>{20, 21, 22}));
    }
    for (int32_t p = 1; p < c.PageCount + 2; ++p)
      create_->PrevPage();
    EXPECT_EQ(create_->Page, 1);
    EXPECT_EQ(create_->ShownList->Count(), std::min(c.Instances, 10));
    // The instance list and the scene table of this round are locals, so the globals must let go
    // of them before the iteration ends.
    SceneTable = nullptr;
    DupMisList = &dupMis_;
  }
}

TEST_F(DupCreateTest, ARowCarriesItsMarkTitleEventTagAndDetailTexts) {
  LoadMarks({{40032, "Dragon Lair", "Beat the dragon"},
             {40110, "Feast", "A party"},
             {40200, "", "Nameless"}});
  // A row takes its texts from the mark one below its own number: 40033 on Lair reads mark 40032.
  // When that mark is unknown, the scene's title stands in for both the line and the description.
  LoadScenes({{7001, 1, "Plain", 0, 5, 90, 1},
              {7002, 2, "Lair", 40033, 2, 0, 0},
              {7003, 3, "Unnamed", 40035, 3, 45, 0},  // mark 40034 is unknown
              {7004, 4, "Party", 40111, 12, 60, 0},
              {7005, 5, "Even", 40034, 1, 1, 0},
              {7006, 6, "Past", 40113, 1, 1, 0},
              {7007, 7, "Blank", 40201, 1, 1, 0}});
  create_->Show();
  const TCreateDupSelectList& l = *create_->ShownList;
  // A mark without a name still gives a line, so the columns stay in step.
  EXPECT_EQ(l.Lines, (Strings{"Plain", "Dragon Lair", "Unnamed", "Feast", "Even", "Past", " "}));
  // Only 40033, 40035 and 40111 give the tag. The even 40034 and the higher odd numbers 40113 and
  // 40201 do not, and a missing naming mark, as for 40035, does not take it away.
  EXPECT_EQ(l.LineTags, (std::vector<uint8_t>{0, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(l.Descriptions, (Strings{"Plain", "Beat the dragon", "Unnamed", "A party", "Even",
                                     "Past", "Nameless"}));
  EXPECT_EQ(l.LevelTexts, (Strings{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(l.MaxPlayersTexts, (Strings{"5", "2", "3", "12", "1", "1", "1"}));
  // 90 minutes split into 1hr 30 min, 60 keep their zero minutes, and 0 means no limit.
  EXPECT_EQ(l.TimeTexts,
            (Strings{"1hr 30 min", "None", "45 min", "1hr 0 min", "1 min", "1 min", "1 min"}));
  EXPECT_EQ(l.HourlyFlags, (Strings{"1", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(l.LineData, Strings(7, "0"));
  EXPECT_TRUE(l.ShowEventMarks);
}

TEST_F(DupCreateTest, AHiddenInstanceLeavesAtTheNextShowAndTheMarksFollowTheirRows) {
  LoadMarks({{501, "", "", 7}, {503, "", "", 8}});
  LoadScenes({{7001, 1, "A", 501}, {7002, 2, "B"}, {7003, 3, "C", 503}});
  SetFlag(7);
  SetFlag(8);
  create_->Show();
  // Entry 0 belongs to no row. Row n of the page is entry n, so three rows need four entries.
  EXPECT_EQ(create_->DoneMarks, (std::vector<bool>{false, true, false, true}));
  create_->SelectRow(1);
  create_->Hide();
  instance_->HiddenInstances = {7002};
  // Until the server's hidden set arrives the built lists stay.
  create_->Show();
  EXPECT_EQ(ShownTitles(), (Strings{"A", "B", "C"}));
  EXPECT_EQ(create_->SelectedRow, 1);
  create_->Hide();
  // Clearing the flag by hand plays the part of the arriving hidden set and makes the next Show
  // rebuild.
  create_->ListsBuilt = false;
  create_->Show();
  EXPECT_EQ(ShownTitles(), (Strings{"A", "C"}));
  // C moves up from entry 3 to entry 2 and takes its mark along.
  EXPECT_EQ(create_->DoneMarks, (std::vector<bool>{false, true, true}));
  // A rebuilt list has no stale selection.
  EXPECT_EQ(create_->SelectedRow, -1);
}

TEST_F(DupCreateTest, TheCompletionFlagComesFromTheMarkOfTheIdItself) {
  // Scene A names mark 600 (its title) and its flag lives in mark 601;
  // scene B's own mark is missing though its naming mark exists.
  LoadMarks({{600, "Named", "", 3}, {601, "", "", 4}, {700, "", "", 5}});
  LoadScenes({{7001, 1, "A", 601}, {7002, 2, "B", 701}, {7003, 3, "C"}});
  // Flags 3 and 5 belong to the naming marks 600 and 700, so setting them must complete nothing.
  for (uint16_t f : {3, 5})
    SetFlag(f);
  create_->Show();
  EXPECT_EQ(create_->DoneMarks, (std::vector<bool>{false, false, false, false}));
  create_->Hide();
  SetFlag(4);
  // Recomputed at every Show.
  create_->Show();
  EXPECT_EQ(create_->DoneMarks, (std::vector<bool>{false, true, false, false}));
}

TEST_F(DupCreateTest, APageSkipsARowWhoseSceneIdIsNoNumber) {
  LoadScenes(Numbered(12));
  create_->Show();
  // Index 10 is the first row of page 2, so the page has to drop it while it is being filled.
  create_->FullList->SceneIds[10] = "x7011";
  create_->NextPage();
  EXPECT_EQ(ShownTitles(), (Strings{"I12"}));
  // With a row skipped, the position on the page no longer gives the index in the full list. I12
  // stands first but comes from index 11, which is why the source is kept per row.
  EXPECT_EQ(create_->ShownRowSource, (std::vector<int32_t>{11}));
}

}  // namespace create_dup_list_cases
}  // namespace
