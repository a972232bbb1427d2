// The tree list: page rows, lines on three levels, folding and line clicks
// through the router, the row under the mouse, scrolling and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/pic_db.h"
#include "gui/lists/tree_list.h"
#include "gui/widgets/scroll_bar.h"
#include "tests/gui/gui_fixture.h"

namespace {

constexpr fixtures::Rgb kTreeBg{0x10, 0x20, 0x30};
constexpr fixtures::Rgb kFold{0xF8, 0, 0};
constexpr fixtures::Rgb kUnfold{0, 0xFC, 0};
constexpr fixtures::Rgb kMark{0, 0, 0xF8};

// A record whose picture box 2 shows Picture at (X, 0) of the row.
TLineItem Item(int32_t picture = -1, int32_t x = 20, const std::string& clickText = "") {
  TLineItem item;
  InitLineItem(item);
  item.Pictures[2].PictureIndex = picture;
  item.Pictures[2].X = x;
  item.Texts[3].SetText(clickText);
  return item;
}

TEST(TreeListRows, APageCountsALastLineWithoutItsSpacing) {
  struct Case {
    int32_t height, lineHeight, spacing, rows;
  } cases[] = {{338, 32, 2, 10}, {340, 32, 2, 10}, {337, 32, 2, 9},
               {33, 32, 2, 0},   {32, 32, 0, 1},   {100, 0, 0, 0}};
  for (const Case& c : cases) {
    TGy_TreeList list;
    list.SetLayout(5, 6, 200, c.height, c.lineHeight, c.spacing);
    EXPECT_EQ(list.VisibleRows, c.rows) << c.height << "/" << c.lineHeight << "/" << c.spacing;
    EXPECT_EQ(list.LineWidth, 200);
    EXPECT_EQ(list.Root->LineHeight, c.lineHeight);
  }
}

TEST(TreeListLines, AddingOnThreeLevelsCountingAndRebuilding) {
  TGy_TreeList list;
  EXPECT_EQ(list.Root->LineName, "TreeRoof");
  EXPECT_EQ(list.AddLine(Item(), 1, 0, 0, 0), 1);
  EXPECT_EQ(list.AddLine(Item(), 1, 0, 0, 0), 2);
  EXPECT_EQ(list.AddLine(Item(), 2, 1, 0, 0), 1);
  EXPECT_EQ(list.AddLine(Item(), 2, 1, 0, 0), 2);
  EXPECT_EQ(list.AddLine(Item(), 3, 1, 2, 0), 1);
  // Under lines that do not exist nothing is added.
  for (const auto& [level, a, b] : std::vector<std::tuple<uint8_t, int32_t, int32_t>>{
           {2, 3, 0}, {2, 0, 0}, {3, 1, 3}, {3, 2, 1}, {3, 0, 1}, {4, 1, 1}, {0, 0, 0}})
    EXPECT_EQ(list.AddLine(Item(), level, a, b, 0), 0) << int(level) << " " << a << " " << b;
  // The line keeps its own copy of the record.
  TLineItem named = Item();
  named.Texts[1].SetText("copy");
  list.AddLine(named, 1, 0, 0, 0);
  named.Texts[1].SetText("changed");
  EXPECT_EQ(list.Root->Child(3)->Data.Texts[1].Text(), "copy");

  // Collapsed lines hide what is under them; a hidden top line still counts.
  EXPECT_EQ(list.VisibleCount(), 3);
  list.Root->Child(1)->Expand();
  EXPECT_EQ(list.VisibleCount(), 5);
  list.Root->Child(1)->Child(2)->Expand();
  EXPECT_EQ(list.VisibleCount(), 6);
  list.Root->Child(2)->Shown = false;
  EXPECT_EQ(list.VisibleCount(), 6);
  // The look-up numbers lines as they are drawn: the hidden one is skipped.
  const std::vector<TGy_TreeLine*> drawn = {
      list.Root->Child(1), list.Root->Child(1)->Child(1), list.Root->Child(1)->Child(2),
      list.Root->Child(1)->Child(2)->Child(1), list.Root->Child(3)};
  for (size_t i = 0; i < drawn.size(); ++i)
    EXPECT_EQ(list.LineAt(int32_t(i + 1)), drawn[i]) << i + 1;
  EXPECT_EQ(list.LineAt(0), nullptr);
  EXPECT_EQ(list.LineAt(6), nullptr);
  EXPECT_TRUE(list.Root->Child(1)->Child(2)->Expanded);  // asked, never flipped

  // Deleting takes the children along; index 0 is the last one.
  list.Root->Child(1)->DeleteChild(0);
  EXPECT_EQ(list.Root->Child(1)->ChildCount(), 1);
  list.Root->Child(1)->DeleteChild(7);
  EXPECT_EQ(list.Root->Child(1)->ChildCount(), 1);

  TFq_ScrollButton bar;
  list.AttachScrollBar(&bar);
  list.TopIndex = 3;
  EXPECT_TRUE(list.Rebuild());
  EXPECT_EQ(list.Root->ChildCount(), 0);
  EXPECT_EQ(list.TopIndex, 1);
  EXPECT_EQ(bar.Total, 0);
  EXPECT_EQ(list.VisibleCount(), 0);
}

TEST(TreeListScrolling, PagesKeepTheLastLineAtTheBottom) {
  TGy_TreeList list;
  list.SetLayout(0, 0, 100, 100, 10, 0);  // 10 rows
  for (int i = 0; i < 25; ++i)
    list.AddLine(Item(), 1, 0, 0, 0);
  struct Step {
    void (TGy_TreeList::*op)();
    int32_t top;
  } steps[] = {{&TGy_TreeList::PageDown, 11},    {&TGy_TreeList::PageDown, 16},
               {&TGy_TreeList::PageDown, 16},    {&TGy_TreeList::PageUp, 7},
               {&TGy_TreeList::PageUp, 1},       {&TGy_TreeList::ScrollUp, 1},
               {&TGy_TreeList::ScrollToEnd, 16}, {&TGy_TreeList::ScrollDown, 16},
               {&TGy_TreeList::ScrollUp, 15},    {&TGy_TreeList::ScrollToTop, 1}};
  for (const Step& s : steps) {
    (list.*s.op)();
    EXPECT_EQ(list.TopIndex, s.top);
  }
  // Fewer lines than rows: the first page stays.
  TGy_TreeList short_;
  short_.SetLayout(0, 0, 100, 100, 10, 0);
  for (int i = 0; i < 4; ++i)
    short_.AddLine(Item(), 1, 0, 0, 0);
  short_.PageDown();
  EXPECT_EQ(short_.TopIndex, 1);
  short_.ScrollToEnd();
  EXPECT_EQ(short_.TopIndex, 1);
}

class TreeListScreen : public GuiTest {
 protected:
  // A window at (100, 100) with a 200 x 100 tree at (10, 10): rows of 20
  // pixels and 4 of spacing from screen y 110, four of them.
  void SetUp() override {
    GuiTest::SetUp();
    AddSolid("bg", 300, 200, kTreeBg);
    AddSolid("Icon_Fold_1", 8, 8, kFold);
    AddSolid("Icon_Unfold_1", 8, 8, kUnfold);
    mark_ = AddSolid("mark", 6, 6, kMark);
    window_ = NewWindow("bg", 100, 100, 300, 200);
    tree_ = new TGy_TreeList(window_);
    tree_->SetLayout(10, 10, 200, 100, 20, 4);
    tree_->HoverPicture = -1;
  }
  // The screen y of the middle of row r (from 1).
  static int32_t RowY(int32_t r) { return 110 + (r - 1) * 24 + 10; }
  void ClickRow(int32_t r) {
    MoveMouse(150, RowY(r));
    Frame();
    device_.InputClick();
    Frame();
  }
  TFq_FixedForm* window_ = nullptr;
  TGy_TreeList* tree_ = nullptr;
  int32_t mark_ = -1;
};

TEST_F(TreeListScreen, TheRowUnderTheMouseLeavesOutTheGapAndRowsPastTheLines) {
  for (int i = 0; i < 3; ++i)
    tree_->AddLine(Item(), 1, 0, 0, 0);
  struct Case {
    int32_t y;
    uint8_t row;
  } cases[] = {{110, 0},                                // the top edge belongs to no row
               {111, 1}, {129, 1}, {130, 0}, {134, 0},  // the gap below row 1
               {135, 2}, {170, 3}, {190, 0},            // the fourth row has no line
               {300, 0}};
  for (const Case& c : cases) {
    MoveMouse(150, c.y);
    Frame();
    EXPECT_EQ(tree_->HoverRow, c.row) << c.y;
  }
  // The highlight lies over the row the last frame found under the mouse.
  MoveMouse(150, 140);
  Frame();
  ClearFrameBuffer();
  Frame();
  EXPECT_NE(Fb(150, 140), To565(kTreeBg));
  EXPECT_EQ(Fb(150, 132), To565(kTreeBg));
}

TEST_F(TreeListScreen, AClickFoldsALineOrFiresItsOwnClick) {
  tree_->AddLine(Item(), 1, 0, 0, 0);
  tree_->AddLine(Item(mark_, 20), 2, 1, 0, 0);
  tree_->AddLine(Item(mark_, 20, "go"), 3, 1, 1, 0);
  TGy_TreeLine* top = tree_->Root->Child(1);
  TGy_TreeLine* child = top->Child(1);
  top->Child(1)->OffsetX = 12;
  child->Child(1)->OffsetX = 7;
  std::vector<TGy_TreeLine*> clicked;
  child->Child(1)->OnClick = [&](TGy_TreeLine& line) { clicked.push_back(&line); };

  // Collapsed: the fold icon in picture box 1, nothing under the line.
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(Fb(110, 110), To565(kFold));
  EXPECT_EQ(Fb(110 + 12 + 20, 134), To565(kTreeBg));

  // A click unfolds it; the child shows indented by its offset.
  ClickRow(1);
  EXPECT_TRUE(top->Expanded);
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(Fb(110, 110), To565(kUnfold));
  EXPECT_EQ(Fb(110 + 12 + 20, 134), To565(kMark));
  EXPECT_EQ(Fb(110 + 12, 134), To565(kFold));

  // The child folds once per click, however often the row is looked at.
  ClickRow(2);
  EXPECT_TRUE(child->Expanded);
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(tree_->HoverLine(), child);
  }
  EXPECT_TRUE(child->Expanded);
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(Fb(110 + 12 + 7 + 20, 158), To565(kMark));

  // Text box 3 makes the line clickable: it fires and does not fold.
  ClickRow(3);
  EXPECT_EQ(clicked, (std::vector<TGy_TreeLine*>{child->Child(1)}));
  EXPECT_FALSE(child->Child(1)->Expanded);
}

TEST_F(TreeListScreen, AHiddenTopLineIsNeitherDrawnNorClickedButCounts) {
  tree_->AddLine(Item(mark_, 40), 1, 0, 0, 0);
  tree_->AddLine(Item(), 1, 0, 0, 0);
  tree_->AddLine(Item(), 2, 1, 0, 0);
  tree_->Root->Child(1)->Shown = false;
  tree_->Root->Child(1)->Expand();
  EXPECT_EQ(tree_->VisibleCount(), 3);
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(Fb(150, 110), To565(kTreeBg));
  // Row 1 is the second line; row 2 has none, the child being hidden too.
  EXPECT_EQ(tree_->LineAt(1), tree_->Root->Child(2));
  ClickRow(1);
  EXPECT_TRUE(tree_->Root->Child(2)->Expanded);
  ClickRow(2);
  EXPECT_EQ(tree_->HoverLine(), nullptr);
  EXPECT_TRUE(tree_->Root->Child(1)->Expanded);
}

TEST_F(TreeListScreen, PictureBoxesDrawWholeOrStretchedAndTheBarDrivesTheList) {
  TLineItem item = Item(mark_, 30);
  item.Pictures[3] = item.Pictures[2];
  item.Pictures[3].X = 80;
  item.Pictures[3].SrcRight = 6;
  item.Pictures[3].SrcBottom = 6;
  item.Pictures[3].DstRight = 18;
  item.Pictures[3].DstBottom = 12;
  tree_->AddLine(item, 1, 0, 0, 0);
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(Fb(110 + 30 + 5, 115), To565(kMark));
  EXPECT_EQ(Fb(110 + 30 + 6, 115), To565(kTreeBg));
  EXPECT_EQ(Fb(110 + 80 + 17, 121), To565(kMark));
  EXPECT_EQ(Fb(110 + 80 + 18, 121), To565(kTreeBg));

  for (int i = 0; i < 9; ++i)
    tree_->AddLine(Item(), 1, 0, 0, 0);
  TFq_ScrollButton bar;
  tree_->AttachScrollBar(&bar);
  bar.SetPosition(6);
  Frame();
  EXPECT_EQ(tree_->TopIndex, 7);
  EXPECT_EQ(bar.Total, 10);
  // Fewer lines pull the page back so that the last one is at the bottom.
  tree_->Root->DeleteChild(0);
  tree_->Root->DeleteChild(0);
  Frame();
  EXPECT_EQ(tree_->TopIndex, 5);
  tree_->ScrollBar = nullptr;
}

}  // namespace
