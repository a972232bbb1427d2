// The quest list window: pages per tab, which quest buttons a paint shows
// and how, paging and tab changes, and the quest a click opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "fixtures/mission_writers.h"
#include "fixtures/table_writers.h"
#include "gui/widgets/fixed_button.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"

namespace {

namespace mf = tables::mark_field;
using fixtures::MissionListRow;

// Quests 1..n of the story chain (header ids 10001, 10003, ...; completion
// flag = position), then any quests of the mission tabs.
class QuestListWindowTest : public PicDbTest {
 protected:
  // The picture fixture points ExeDir at its folder; the tests after these
  // find their own files through the one they had.
  void SetUp() override {
    exeDir_ = ExeDir;
    PicDbTest::SetUp();
    LocalPlayer = &player_;
  }
  void TearDown() override {
    delete list_;
    LocalPlayer = nullptr;
    MarkTable = nullptr;
    PicDbTest::TearDown();
    ExeDir = exeDir_;
  }
  static uint16_t StoryId(int n) { return uint16_t(10'001 + 2 * (n - 1)); }
  void Load(int storyQuests, int otherQuests = 0) {
    fixtures::TableFileWriter w(tables::kMarkLayout);
    uint16_t flag = 1;
    for (int n = 1; n <= storyQuests + otherQuests; ++n) {
      const uint8_t group = n <= storyQuests ? uint8_t(n) : 0;
      w.Add()
          .Str(mf::Name, mf::TextCapacity, "Q" + std::to_string(n))
          .U16(mf::Id, StoryId(n))
          .U8(518, group);
      w.Add().U16(mf::Id, uint16_t(StoryId(n) + 1)).U16(mf::Number, flag++);
    }
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
    list_ = new THv_MissionList;
  }
  void Done(int first, int last) {
    for (int flag = first; flag <= last; ++flag)
      player_.FlagSet[size_t(flag - 1) / 8] |= uint8_t(1u << ((flag - 1) % 8));
  }
  static TMissionTable Table(const std::vector<MissionListRow>& rows) {
    return ParseMissionList(fixtures::MakeMissionList(rows, false), 500, false);
  }
  static MissionListRow Row(uint16_t id, uint8_t page, uint8_t column, uint8_t row,
                            uint16_t route = 0) {
    MissionListRow r;
    r.QuestId = id;
    r.Page = page;
    r.Column = column;
    r.Row = row;
    r.RouteId = route;
    return r;
  }
  // Which grid buttons of column 1 a paint leaves shown, row by row.
  std::string Column1() {
    std::string s;
    for (int32_t r = 1; r <= 9; ++r) {
      const TFq_FixedButton* b = list_->GridButton(1, r);
      s += !b->Visible ? '-' : b->PictureName == "Btn_MissonList_2" ? 'D' : 'A';
    }
    return s;
  }
  int VisibleButtons() const {
    int n = 0;
    for (int32_t c = 1; c <= 3; ++c)
      for (int32_t r = 1; r <= 9; ++r)
        n += list_->GridButton(c, r)->Visible ? 1 : 0;
    return n;
  }

  std::string exeDir_;
  TFMark marks_;
  TPlayer player_;
  THv_MissionList* list_ = nullptr;
};

TEST_F(QuestListWindowTest, StoryPagesAndTheReviewButton) {
  struct Case {
    int Quests, DoneCount;
    uint8_t Pages;
    bool Review;  // shown on the last page, in row 1 of column 1
  };
  for (const Case& c : {Case{18, 18, 3, true}, Case{18, 17, 2, false}, Case{9, 0, 1, false},
                        Case{10, 0, 2, false}, Case{0, 0, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.Quests) + " quests, " + std::to_string(c.DoneCount) + " done");
    player_.FlagSet.fill(0);
    Load(c.Quests);
    Done(1, c.DoneCount);
    list_->Show();
    EXPECT_EQ(list_->PageCount, c.Pages);
    list_->LastPage();
    list_->Paint();
    EXPECT_EQ(list_->ReviewButton->Visible, c.Review);
    if (c.Review) {
      const int32_t row = (c.Quests % 9) + 1;
      EXPECT_EQ(list_->ReviewButton->Left, 58);
      EXPECT_EQ(list_->ReviewButton->Top, list_->GridButton(1, row)->Top);
    }
    delete list_;
    list_ = nullptr;
  }
}

TEST_F(QuestListWindowTest, TheStoryColumnShowsDoneAvailableAndLocked) {
  Load(10);
  Done(1, 4);
  list_->Show();
  list_->Paint();
  EXPECT_EQ(Column1(), "DDDDA----");
  EXPECT_EQ(list_->GridButton(1, 1)->Hint, "(Quest finished)");
  EXPECT_EQ(list_->GridButton(1, 5)->Tag, StoryId(5));
  EXPECT_EQ(list_->GridButton(1, 5)->Caption, "Q5");
  // Position 10, locked, alone on page 2; the paging hid page 1's buttons.
  list_->NextPage();
  EXPECT_EQ(VisibleButtons(), 0);
  list_->Paint();
  EXPECT_EQ(Column1(), "---------");
  list_->NextPage();
  EXPECT_EQ(list_->Page, 2) << "not past the last page";
  list_->PrevPage();
  list_->PrevPage();
  EXPECT_EQ(list_->Page, 1) << "not before the first page";
}

TEST_F(QuestListWindowTest, MissionTabRowsPagesAndTheGrid) {
  Load(0, 3);
  const uint16_t a = StoryId(1), b = StoryId(2), c = StoryId(3);
  std::vector<MissionListRow> rows(30, MissionListRow{});
  rows[0] = Row(a, 1, 3, 9);
  rows[1] = Row(b, 1, 4, 1);   // off the grid: skipped
  rows[2] = Row(b, 1, 1, 10);  // off the grid: skipped
  rows[3] = Row(c, 5, 2, 2);   // page 5 makes the tab five pages long
  rows[4] = Row(b, 1, 1, 1);
  for (size_t i = 5; i < rows.size(); ++i)
    rows[i].Raw = "0\t1\t1\t1\t0\t0\t0\t0\t0\t0\t";  // empty rows
  list_->MissionList2 = Table(rows);
  ASSERT_EQ(list_->MissionList2.Count, 30);
  Done(2, 2);
  list_->Show();
  list_->SelectTab(2);
  EXPECT_EQ(list_->PageCount, 5);
  list_->Paint();
  EXPECT_EQ(VisibleButtons(), 2);
  EXPECT_EQ(list_->GridButton(3, 9)->PictureName, "Btn_MissonList");
  EXPECT_EQ(list_->GridButton(1, 1)->PictureName, "Btn_MissonList_2");
  EXPECT_FALSE(list_->ReviewButton->Visible);
  // On page 3 a tab change goes back to page 1 and hides every button.
  list_->LastPage();
  list_->Paint();
  EXPECT_EQ(VisibleButtons(), 1);
  list_->SelectTab(3);
  EXPECT_EQ(list_->Page, 1);
  EXPECT_EQ(list_->PageCount, 1) << "an empty table has one page";
  EXPECT_EQ(VisibleButtons(), 0);
  EXPECT_TRUE(list_->MiniTabDown->Visible && !list_->MiniTabUp->Visible);
  EXPECT_TRUE(list_->MissionTabDown->Visible && !list_->MissionTabUp->Visible);
}

TEST_F(QuestListWindowTest, AClickedQuestOpensWithTheRouteOfItsRow) {
  Load(0, 2);
  THv_MissonSubInfo detail;
  Hv_MissonSubInfo = &detail;
  const uint16_t routed = StoryId(1), plain = StoryId(2);
  list_->MissionList2 = Table({Row(routed, 1, 1, 1, 77), Row(plain, 1, 1, 2)});
  list_->SelectTab(2);
  struct Case {
    int32_t Clicked;
    uint16_t Quest, Route;
  };
  for (const Case& c : {Case{routed, routed, 77}, Case{plain, plain, 0}, Case{0, plain, 0},
                        Case{4'242, plain, 0}, Case{-1, plain, 0}}) {
    list_->QuestButtonClick(c.Clicked);
    EXPECT_TRUE(detail.Visible) << c.Clicked;
    EXPECT_EQ(detail.QuestId, c.Quest) << c.Clicked;
    EXPECT_EQ(detail.RouteId, c.Route) << c.Clicked;
  }
  Hv_MissonSubInfo = nullptr;
}

}  // namespace
