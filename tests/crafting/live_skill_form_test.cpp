// The life skills window: its pages, the lines the mouse can hover and the
// footer with the hovered skill's grade.
#include <gtest/gtest.h>

#include <string>

#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/crafting/live_skill_form.h"
#include "fixtures/table_writers.h"
#include "gui/widgets/fixed_button.h"
#include "tests/items/item_window_fixture.h"

namespace crafttest {
namespace {

class LiveSkillTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    skills.Add().Str(sf::Name, sf::NameCapacity, "Weaving").U16(sf::Id, 15988).U16(sf::Key, 60);
    skills_.LoadFromBytes(skills.Write(), {}, notices_);
    SkillTable = &skills_;
    player_.SkillGrades[60] = 7;
    window_ = new TGy_LiveSkillForm();
    UIHandler->AddWindow(window_);
    window_->Open();
  }
  void TearDown() override {
    SkillTable = nullptr;
    ItemWindowTest::TearDown();
  }
  // The mouse over a point of the window.
  void Hover(int32_t x, int32_t y) {
    device_.MouseX = window_->Left + x;
    device_.MouseY = window_->Top + y;
    window_->LayoutLines();
    window_->FindHoverLine();
  }

  TFSkill skills_;
  TGy_LiveSkillForm* window_ = nullptr;
};

TEST_F(LiveSkillTest, ArrowsStopAtTheFirstAndLastPage) {
  window_->PreviousButton->OnLeftUp();
  EXPECT_EQ(window_->Page, 0);
  for (int i = 0; i < 5; ++i)
    window_->NextButton->OnLeftUp();
  EXPECT_EQ(window_->Page, 3);
  EXPECT_STREQ(TGy_LiveSkillForm::PageTitle(3), "Compound");
  EXPECT_EQ(TGy_LiveSkillForm::SkillOfLine(3, 1), 15997);
  EXPECT_EQ(TGy_LiveSkillForm::SkillOfLine(0, 3), 15985);
  EXPECT_EQ(TGy_LiveSkillForm::SkillOfLine(0, 4), 0);
  EXPECT_EQ(TGy_LiveSkillForm::SkillOfLine(1, 7), 15992);
  EXPECT_EQ(TGy_LiveSkillForm::SkillOfLine(4, 1), 0);
  window_->Hide();
  window_->Open();
  EXPECT_EQ(window_->Page, 3);
}

TEST_F(LiveSkillTest, OnlyThePagesLinesAreHoveredAndTheFooterShowsTheGrade) {
  // Page 0: three lines; line 4's place is never hovered.
  Hover(30, 72 + 3 * 25 + 5);
  EXPECT_EQ(window_->HoverLine, 0);
  EXPECT_TRUE(window_->LineRects[4].IsEmpty());
  EXPECT_EQ(window_->FooterText(), "Grade:    Proficiency:");
  // Page 1: seven lines; line 3 is weaving, grade 7.
  window_->NextPage();
  Hover(30, 72 + 6 * 25 + 5);
  EXPECT_EQ(window_->HoverLine, 7);
  Hover(199, 72 + 2 * 25 + 10);
  EXPECT_EQ(window_->HoverLine, 3);
  EXPECT_EQ(window_->FooterText(), "Grade: 7  Proficiency:7");
  Hover(10, 80);
  EXPECT_EQ(window_->HoverLine, 0);
}

}  // namespace
}  // namespace crafttest
