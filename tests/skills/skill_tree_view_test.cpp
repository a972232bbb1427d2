// The skill tree pages: the menu-line file, the pages' placement and page
// rules, the lines and arrow heads drawn, and forgetting with its two
// questions and the 94/8 request.
#include "features/skills/skill_tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/skill_menu_table.h"
#include "fixtures/sample_skill_picker.h"
#include "fixtures/sample_skill_tree.h"
#include "fixtures/skill_menu_line_writers.h"
#include "gui/input/input_device.h"
#include "tests/skills/skill_tree_fixture.h"
#include "tests/support/golden_image.h"

namespace skill_tree_view_test {
namespace {

using fixtures::SkMenuLineRecord;
using fixtures::SkMenuLineWriter;

// --- The menu-line file --------------------------------------------------------------

TEST(SkillMenuLines, KindZeroLeavesItsSlotAndReadingStopsAtTheThousandth) {
  TSkillMenuLines lines{};
  SkMenuLineWriter w;
  w.Add({0, 9, 1, 2, 1, 1, 0}).Add({3, 5, 100, 40, 2, 3, 1});
  // A torn last record is not a record.
  EXPECT_EQ(ParseSkillMenuLines(w.Write(), lines), 2);
  EXPECT_EQ(lines[1], TSkillMenuLine{});
  EXPECT_EQ(lines[2], (TSkillMenuLine{3, 5, 100, 40, 2, 3, 1}));
  lines = {};
  EXPECT_EQ(ParseSkillMenuLines(w.Write(3), lines), 1);
  EXPECT_EQ(lines[2], TSkillMenuLine{});

  // 1001 records: the count is the file's, the slots stop at 1000.
  SkMenuLineWriter big;
  big.AddMany(1001, {1, 1, -5, -7, 1, 1, 0});
  lines = {};
  EXPECT_EQ(ParseSkillMenuLines(big.Write(), lines), 1001);
  EXPECT_EQ(lines[1000].X, -5);
  EXPECT_EQ(lines[1000].Y, -7);
}

class SkillTreeViewTest : public SkillTreeFixture {
 protected:
  void WriteLines(const SkMenuLineWriter& w) { Write("Data/SkMenuLine.dat", w.Write()); }
};

TEST_F(SkillTreeViewTest, AMissingLineFileIsReadAgainAtShow) {
  TSkillTreeViewForm form;
  EXPECT_EQ(form.LineCount, 0);
  SkMenuLineWriter w;
  w.Add({3, 2, 10, 10, 1, 1, 0});
  WriteLines(w);
  form.Show();
  EXPECT_EQ(form.LineCount, 1);
  EXPECT_EQ(form.Lines[1].Kind, 3);
  // Once read, Show does not read again.
  WriteLines(SkMenuLineWriter().Add({2, 1, 1, 1, 1, 1, 0}).Add({2, 1, 1, 1, 1, 1, 0}));
  form.Show();
  EXPECT_EQ(form.LineCount, 1);
}

// --- Placement and page rules ---------------------------------------------------------

TEST_F(SkillTreeViewTest, PagePlacesOwnElementEntriesOnTheirCells) {
  LoadSkills({{12001, 1, 3, 0, 0, 7}, {12406, 2}, {13000, 3}, {14000, 4}, {15000, 5}});
  TSkillMenuEntry tab2 = Entry(15000, 0, 0, 0);
  tab2[9] = 2;   // row
  tab2[10] = 3;  // column
  tab2[11] = 1;  // page
  tab2[12] = 2;  // tab
  SetEntries({Entry(12001, 2, 4, 1), Entry(12406, 1, 1, 1), Entry(13000, 1, 2, 1, 1, 12002),
              Entry(14000, 1, 3, 1, 2), tab2});
  Learn(1, 3, 25000);
  TSkillTreeViewForm form;
  form.Show();
  form.Paint();
  // Panel 1: entry 1 at column 4, row 2; panel 2: skill 12406 17 px lower;
  // the companion entry and the other element are not placed.
  EXPECT_EQ(form.Base[1]->Tag, 1);
  EXPECT_EQ((std::array{form.Base[1]->Left, form.Base[1]->Top}), (std::array{156, 107}));
  EXPECT_EQ(form.Base[1]->PictureName, "Icon_sk7s_g");
  EXPECT_EQ(form.Learned[1]->PictureName, "BtnSk12001");
  EXPECT_TRUE(form.Learned[1]->Visible);
  EXPECT_EQ(form.Learned[1]->Level, 3);
  EXPECT_EQ((std::array{form.Base[2]->Left, form.Base[2]->Top}), (std::array{36, 90}));
  EXPECT_FALSE(form.Learned[2]->Visible);
  EXPECT_EQ(form.Base[3]->Tag, 0);
  // Tab 2 places by words 9 to 12.
  form.SelectTab(2);
  form.Paint();
  EXPECT_EQ(form.Base[1]->Tag, 5);
  EXPECT_EQ((std::array{form.Base[1]->Left, form.Base[1]->Top}), (std::array{116, 107}));
}

TEST_F(SkillTreeViewTest, PageButtonsFollowEachTabsPageCount) {
  struct Case {
    uint8_t Tab;
    uint8_t From;
    bool Down;
    uint8_t To;
  };
  const Case cases[] = {
      {1, 1, true, 2}, {1, 4, true, 4}, {1, 3, false, 2}, {1, 1, false, 1}, {2, 1, true, 1},
      {4, 1, true, 1}, {5, 2, true, 3}, {5, 3, true, 3},  {5, 3, false, 2}, {3, 1, false, 1},
  };
  TSkillTreeViewForm form;
  form.Show();
  for (const Case& c : cases) {
    form.SelectTab(c.Tab);
    form.Page = c.From;
    if (c.Down)
      form.PageDown();
    else
      form.PageUp();
    EXPECT_EQ(form.Page, c.To) << "tab " << int(c.Tab) << " from " << int(c.From)
                               << (c.Down ? " down" : " up");
  }
}

TEST_F(SkillTreeViewTest, BackgroundFollowsModeAndElement) {
  TSkillTreeViewForm form;
  form.Show();
  EXPECT_EQ(form.PictureName, "Form_SkFormFire");
  player_.SetAttribute(24, 2);
  form.SelectTab(3);
  EXPECT_EQ(form.PictureName, "Form_SkFormWater");
  form.Open(true);
  EXPECT_EQ(form.PictureName, "Form_SkillDec");
  EXPECT_EQ(form.Tab, 1);
}

// --- Lines and arrow heads ------------------------------------------------------------

class SkillTreeLinesTest : public SkillTreeViewTest {
 protected:
  void SetUp() override {
    SkillTreeViewTest::SetUp();
    AddPicture("Icon_Arrow_10", 10, 6, kPiece);
    AddPicture("Icon_Arrow_10d", 10, 6, kForgetPiece);
    AddPicture("Icon_Arrow_1", 10, 6, kHead);
    AddPicture("Icon_Arrow_3d", 4, 6, kForgetHead);
  }
  static uint16_t C(fixtures::Rgb c) { return P565(c.R, c.G, c.B); }
  static constexpr fixtures::Rgb kPiece{200, 0, 0};
  static constexpr fixtures::Rgb kForgetPiece{0, 0, 200};
  static constexpr fixtures::Rgb kHead{200, 200, 0};
  static constexpr fixtures::Rgb kForgetHead{0, 200, 200};
};

TEST_F(SkillTreeLinesTest, KindThreeRunDrawsItsHeadOnceAfterTheLastPieceInViewMode) {
  WriteLines(SkMenuLineWriter()
                 .Add({3, 5, 100, 40, 1, 1, 1})
                 .Add({3, 5, 100, 80, 2, 1, 1})      // another page
                 .Add({11, 3, 100, 120, 1, 1, 0}));  // no picture for kind 11
  TSkillTreeViewForm form;
  form.Left = form.Top = 0;
  form.Show();
  form.Paint();
  // Pieces at x = 100..149; the head at (105, 40), 10 wide, lies over the
  // second piece, so it came after it.
  for (int32_t x : {100, 104, 115, 125, 135, 145, 149})
    EXPECT_EQ(Fb(x, 42), C(kPiece)) << x;
  for (int32_t x : {105, 110, 114})
    EXPECT_EQ(Fb(x, 42), C(kHead)) << x;
  EXPECT_EQ(Fb(150, 42), 0);
  EXPECT_EQ(Fb(100, 82), 0);
  EXPECT_EQ(Fb(100, 122), 0);

  // Forget mode: the forget piece, and head 1 is not drawn.
  ClearFrameBuffer();
  form.ForgetMode = true;
  form.Paint();
  EXPECT_EQ(Fb(110, 42), C(kForgetPiece));
}

TEST_F(SkillTreeLinesTest, HeadTwoOnlyInForgetModeAfterTheFirstPiece) {
  WriteLines(SkMenuLineWriter().Add({3, 3, 100, 40, 1, 1, 2}).Add({3, 1, 200, 40, 1, 1, 7}));
  TSkillTreeViewForm form;
  form.Left = form.Top = 0;
  form.Show();
  form.Paint();
  EXPECT_EQ(Fb(101, 42), C(kPiece));
  ClearFrameBuffer();
  form.ForgetMode = true;
  form.Paint();
  EXPECT_EQ(Fb(101, 42), C(kForgetHead));
  EXPECT_EQ(Fb(105, 42), C(kForgetPiece));
  EXPECT_EQ(Fb(111, 42), C(kForgetPiece));
  // A head above 2 is cleared from the table and draws nothing.
  EXPECT_EQ(form.Lines[2].Head, 0);
}

TEST_F(SkillTreeLinesTest, AThousandAndOneRecordsDrawTheFirstThousand) {
  SkMenuLineWriter w;
  w.AddMany(1000, {3, 1, 300, 300, 1, 1, 0});
  w.Add({3, 1, 10, 10, 1, 1, 0});
  WriteLines(w);
  TSkillTreeViewForm form;
  form.Left = form.Top = 0;
  form.Show();
  EXPECT_EQ(form.LineCount, 1001);
  form.Paint();
  EXPECT_EQ(Fb(301, 301), C(kPiece));
  EXPECT_EQ(Fb(11, 11), 0);
}

// The sample tree page: the fire background, the tabs, the skills of page
// 1 (the first and the strike learned) and the sample lines with their
// heads.
TEST_F(SkillTreeViewTest, GoldenTreePageWithLines) {
  for (const auto& p : fixtures::SampleSkillTreePictures())
    PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  for (const auto& p : fixtures::SampleSkillPickerPictures())
    PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  const fixtures::Rgb arrow{230, 200, 90};
  AddPicture("Icon_Arrow_9", 6, 10, arrow);
  AddPicture("Icon_Arrow_10", 10, 6, arrow);
  AddPicture("Icon_Arrow_1", 6, 6, fixtures::Rgb{250, 120, 40});
  AddPicture("Icon_Arrow_2", 6, 6, fixtures::Rgb{250, 120, 40});
  // An arrow from the first skill to the strike, a long run beside the
  // third column with its head, and a skill-kind label.
  fixtures::SkMenuLineWriter lines;
  lines.Add({3, 4, 66, 82, 1, 1, 1});
  lines.Add({2, 6, 150, 80, 1, 1, 1});
  lines.Add({4, 1, 170, 76, 1, 1, 0});
  Write("Data/SkMenuLine.dat", lines.Write());
  LoadSkills(
      {{100, 1}, {200, 2}, {300, 3}, {10001, 4, 3, 0, 0, 10001}, {10002, 5, 3, 0, 0, 10002}});
  SetEntries({Entry(100, 1, 1, 1), Entry(200, 2, 1, 1), Entry(300, 3, 1, 1), Entry(10001, 1, 3, 1),
              Entry(10002, 2, 3, 1)});
  Learn(1, 4, 45000);
  Learn(4, 2, 20000);
  TSkillTreeViewForm form;
  form.Left = form.Top = 0;
  form.Show();
  ClearFrameBuffer();
  TFq_HInputDevice device;
  device.MouseX = -100;
  form.PaintTree(device);
  std::vector<uint16_t> shot;
  for (int32_t y = 0; y < 260; ++y)
    for (int32_t x = 0; x < 280; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/skills/golden/skill_tree_page.png", shot, 280, 260), "");
}

// --- Forgetting -----------------------------------------------------------------------

class SkillForgetTest : public SkillTreeViewTest {
 protected:
  void SetUp() override {
    SkillTreeViewTest::SetUp();
    LoadSkills({{12001, 1}, {12002, 2, 3, 12001}, {10001, 3, 1}});
    SetEntries({Entry(12001, 1, 1, 1), Entry(12002, 2, 1, 1), Entry(10001, 3, 1, 1)});
    Learn(1, 2, 25000);
    SkillTreeViewForm = &form_;
    form_.Open(true);
  }
  void Click(uint16_t id, uint32_t panel = 1) { form_.ForgetSkill(RecordOf(id), panel); }
  TSkillTreeViewForm form_;
};

TEST_F(SkillForgetTest, TwoQuestionsThenTheExactRequest) {
  PutCard(4, 34408);
  PutCard(9, 34421);
  Click(12001);
  ASSERT_TRUE(ask_.Visible);
  EXPECT_EQ(ask_.Text, "Want to forget-Sk12001");
  ask_.OnOK();
  // 25000 less 13000 leaves grade 1.
  ASSERT_TRUE(ask2_.Visible);
  EXPECT_EQ(ask2_.Text, "Skill Level2->1Forget");
  EXPECT_TRUE(net_.Sent().empty());
  ask2_.OnOK();
  // The kind 3 card is preferred over kind 1.
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{fixtures::ForgetSkillBody(9, RecordOf(12001))}));
  EXPECT_EQ(net_.Sent()[0], nettest::B({94, 8, 9, 1, 0, 0, 0}));

  // The confirmed panel skips the first question until the page is rebuilt.
  ask_.Hide();
  ask2_.Hide();
  Click(12001);
  EXPECT_FALSE(ask_.Visible);
  EXPECT_TRUE(ask2_.Visible);
  ask2_.Hide();
  form_.SelectTab(1);
  Click(12001);
  EXPECT_TRUE(ask_.Visible);
}

TEST_F(SkillForgetTest, CardWorthTheAmountSendsWithoutTheSecondQuestion) {
  // The amount is 1300 × (L + 10) with L the level of skill 14014 (absent:
  // 0); a card worth 13000 or more leaves the grade, so no question.
  for (const uint16_t value : {13000, 20000}) {
    net_.ClearSent();
    form_.SelectTab(1);  // clears the confirmed marks
    PutCard(2, 34414, value);
    Click(12001);
    ASSERT_TRUE(ask_.Visible);
    ask_.OnOK();
    EXPECT_FALSE(ask2_.Visible) << value;
    EXPECT_EQ(net_.Sent(),
              (std::vector<std::string>{fixtures::ForgetSkillBody(2, RecordOf(12001))}))
        << value;
    ask_.Hide();
  }
  // A card worth 12999 removes one EXP point more than the grade holds.
  EXPECT_EQ(ForgetAmount(12999), 1);
}

TEST_F(SkillForgetTest, RefusalsSayWhyAndSendNothing) {
  struct Case {
    const char* Name;
    uint16_t Skill;
    bool Card;
    bool LearnDependant;
    const char* Text;
  };
  const Case cases[] = {
      {"basic skill", 10001, true, false, "Can't forget basic skill"},
      {"no card", 12001, false, false, "Can't forget skill, no card"},
      {"learned dependant", 12001, true, true, "Forget related skill first"},
  };
  for (const Case& c : cases) {
    timedTexts_.clear();
    player_.Inventory[5] = TThing();
    if (c.Card) PutCard(5, 34408);
    Learn(3, 1, 100);
    Learn(2, c.LearnDependant ? 1 : 0, c.LearnDependant ? 10000 : 0);
    Click(c.Skill);
    EXPECT_EQ(timedTexts_, (std::vector<std::pair<std::string, int32_t>>{{c.Text, 1500}}))
        << c.Name;
    EXPECT_FALSE(ask_.Visible) << c.Name;
  }
  // Outside forget mode, in battle or for an unlearned skill: silence.
  timedTexts_.clear();
  Learn(2, 0, 0);
  Click(12002);
  form_.ForgetMode = false;
  Click(12001);
  form_.ForgetMode = true;
  player_.BattleRole = 1;
  Click(12001);
  EXPECT_TRUE(timedTexts_.empty());
  EXPECT_FALSE(ask_.Visible);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(SkillForgetTest, DoubleClickOutsideForgetModeLooksUpTheMission) {
  LoadSkills({{12001, 1, 3, 0, 0, 0, 100007}, {12002, 2, 3, 0, 0, 0, 31}});
  SetEntries({Entry(12001, 1, 1, 1), Entry(12002, 2, 1, 1)});
  std::vector<std::string> shown;
  SkillTreeLinks().ShowSkillSource = [&](uint32_t index, uint16_t target, bool noTeleport) {
    shown.push_back(std::to_string(index) + " " + std::to_string(target) + " " +
                    std::to_string(noTeleport));
  };
  SkillTreeLinks().QuestMark = [](uint16_t q) { return uint16_t(q + 1000); };
  SkillTreeLinks().HasUnfinishedRequirements = [](uint16_t id) { return id == 12001; };
  form_.ForgetMode = false;
  form_.Paint();
  form_.Base[1]->DblClick();
  form_.Base[2]->DblClick();
  // The NPC's skill guides by its skill-menu entry; the quest's by the quest
  // list's mark of quest 31 - 1.
  EXPECT_EQ(shown, (std::vector<std::string>{std::to_string(RecordOf(12001)) + " " +
                                                 std::to_string(SkillMenuIndexOfKey(12001)) + " 1",
                                             std::to_string(RecordOf(12002)) + " 1030 0"}));
  // In forget mode a double click looks up nothing, and a click outside it
  // forgets nothing.
  form_.ForgetMode = true;
  form_.Base[1]->DblClick();
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace skill_tree_view_test
