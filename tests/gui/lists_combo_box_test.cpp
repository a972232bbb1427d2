// The drop-down list: items and the list's height, the arrow and the bar,
// opening, choosing and closing through the router, and the back panel.
#include <gtest/gtest.h>

#include <string>

#include "graphics/pic_db.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "tests/gui/gui_fixture.h"

namespace {

constexpr fixtures::Rgb kBg{0x10, 0x20, 0x30};
constexpr fixtures::Rgb kComboBack{0xF8, 0, 0};

// A window at (100, 100) with a 120 x 20 combo box at (20, 20): its arrow
// (12 x 12) at screen (228, 120), its list from screen y 143 in rows of 20.
class ComboBoxTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    AddSolid("bg", 300, 200, kBg);
    AddSolid("box", 120, 20, {0x80, 0x80, 0x80});
    AddSolid("Btn_ArrowDn_3", 12, 36, {0, 0xFC, 0});
    AddSolid("rail_H4", 13, 152, {0x40, 0x40, 0x40});
    AddSolid("bar_H4", 11, 17, {0xC0, 0xC0, 0xC0});
    AddSolid("panel44", 10, 10, kComboBack);
    InputDevice = &device_;
    window_ = NewWindow("bg", 100, 100, 300, 200);
    combo_ = new THv_ComboBox(window_);
    combo_->SetPicture("box", 20, 20, 120, 20, false, 0, 0, 0, 0);
    combo_->SetArrowPicture("");
    combo_->SetupDropDown();
  }
  void TearDown() override {
    InputDevice = nullptr;
    GuiTest::TearDown();
  }
  void Click(int32_t x, int32_t y) {
    PressAt(x, y);
    ReleaseAt(x, y);
  }
  TFq_FixedForm* window_ = nullptr;
  THv_ComboBox* combo_ = nullptr;
};

TEST_F(ComboBoxTest, ItemsSetTheListsHeightTheArrowAndTheBar) {
  EXPECT_TRUE(combo_->ReadOnly);
  EXPECT_FALSE(combo_->ArrowButton->Visible);  // no items, no arrow
  EXPECT_EQ(combo_->ArrowButton->Left, 108);
  EXPECT_EQ(combo_->ArrowButton->Width, 12);
  EXPECT_EQ(combo_->ArrowButton->Height, 12);
  EXPECT_EQ(combo_->ListScrollBar->Left, 108);
  EXPECT_EQ(combo_->ListScrollBar->Top, 23);
  EXPECT_EQ(combo_->List->Top, 23);
  EXPECT_EQ(combo_->List->Width, 108);

  combo_->AddItem("A");
  combo_->AddItem("B");
  combo_->AddItem("A");
  combo_->AddItem("");
  EXPECT_EQ(combo_->List->Lines, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(combo_->ArrowButton->Visible);

  struct Case {
    int items;
    int32_t height;
    bool bar;
  } cases[] = {{1, 20, false}, {4, 80, false}, {5, 100, true}, {7, 100, true}};
  for (const Case& c : cases) {
    combo_->ClearItems();
    EXPECT_FALSE(combo_->ArrowButton->Visible);
    for (int i = 0; i < c.items; ++i)
      combo_->AddItem("item" + std::to_string(i));
    EXPECT_EQ(combo_->List->Height, c.height) << c.items;
    EXPECT_EQ(combo_->ListScrollBar->Height, c.height) << c.items;
    combo_->ToggleList();
    ASSERT_TRUE(combo_->List->Visible);
    EXPECT_EQ(combo_->ListScrollBar->Visible, c.bar) << c.items;
    Frame();
    EXPECT_EQ(combo_->ListScrollBar->Visible, c.bar) << c.items;
    combo_->ToggleList();
    EXPECT_FALSE(combo_->List->Visible);
    EXPECT_FALSE(combo_->ListScrollBar->Visible);
  }
}

TEST_F(ComboBoxTest, TheArrowOpensALineIsChosenAndAClickElsewhereCloses) {
  combo_->AddItem("Alpha");
  combo_->AddItem("Beta");
  combo_->SetText("start");
  const int32_t caret = combo_->CaretPos;

  Click(233, 125);
  ASSERT_TRUE(combo_->List->Visible);
  Frame();
  EXPECT_TRUE(combo_->List->Visible);
  // The back panel hangs from 8 pixels above the box.
  EXPECT_EQ(Fb(125, 114), To565(kComboBack));

  // The second row: the line becomes the text; the caret stays put.
  Click(150, 173);
  EXPECT_EQ(combo_->Text, "Beta");
  EXPECT_EQ(combo_->CaretPos, caret);
  EXPECT_FALSE(combo_->List->Visible);
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(Fb(125, 114), To565(kBg));

  // Open again, then a press on the box's own text closes it.
  Click(233, 125);
  ASSERT_TRUE(combo_->List->Visible);
  PressAt(150, 130);
  Frame();
  EXPECT_FALSE(combo_->List->Visible);
  EXPECT_EQ(combo_->Text, "Beta");
  // The arrow closes an open list too.
  Click(233, 125);
  Click(233, 125);
  EXPECT_FALSE(combo_->List->Visible);
}

}  // namespace
