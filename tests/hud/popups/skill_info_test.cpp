/*
 * Checks the skill texts of the study pop-up and the skill tree form, including the forget mode.
 * The fixture loads skills and one mark, fills the skill menu and publishes the player and tables
 * through globals. An icon carries a menu index; the menu entry gives the skill id and key, and
 * the key selects the player's grade and EXP. Showing a skill in forget mode can also write to the
 * player, which one test checks.
 */
#include "hud/popups/skill_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

namespace skill_popup_test {

namespace skf = tables::skill_field;
using Lines = std::vector<std::string>;

// Skills by key: 1 Slash (plain curve), 2 Guard (10 EXP per grade, taught
// by mark 7), 3 Bash (needs Slash and Guard), 4 Root (basic), 5 Leaf
// (needs Root), 6 Ring (the one-picture skill 13410).
constexpr uint16_t kSlash = 12001, kGuard = 12002, kBash = 12003, kRoot = 12004, kLeaf = 12005,
                   kRing = 13410;

class SkillPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kSkillLayout);
    // Returns a reference so that the calls chained after it still change the writer's record; a
    // plain auto return type would hand back a copy.
    const auto add = [&](uint16_t id, uint16_t key, const char* name, uint8_t max) -> auto& {
      return w.Add()
          .Str(skf::Name, skf::NameCapacity, name)
          .U16(skf::Id, id)
          .U16(skf::Key, key)
          .U8(skf::MaxGrade, max)
          .Str(skf::Description, skf::DescriptionCapacity, "About it");
    };
    add(kSlash, 1, "Slash", 5).U8(skf::ActionKind, 1);
    add(kGuard, 2, "Guard", 3).I32(skf::GradeExp, 10).I32(skf::LearntAt, 7);
    // Prerequisites name skill ids, while the player's grades and EXP are indexed by key.
    add(kBash, 3, "Bash", 5).U16(skf::Prerequisite1, kSlash).U16(skf::Prerequisite2, kGuard);
    add(kRoot, 4, "Root", 5).U8(skf::FirstGradeFlag, 1).I32(skf::GradeExp, 10);
    add(kLeaf, 5, "Leaf", 5).U16(skf::Prerequisite1, kRoot).I32(skf::GradeExp, 10);
    add(kRing, 6, "Ring", 5).I32(skf::GradeExp, 10);
    skills_.LoadFromBytes(w.Write(), {}, notices);
    SkillTable = &skills_;

    fixtures::TableFileWriter marks(tables::kMarkLayout);
    marks.Add()
        .U16(tables::mark_field::Id, 7)
        .Str(tables::mark_field::Name, tables::mark_field::TextCapacity, "Dojo");
    marks_.LoadFromBytes(marks.Write(), {}, notices);
    MarkTable = &marks_;

    const uint16_t ids[] = {kSlash, kGuard, kBash, kRoot, kLeaf, kRing};
    SkillMenuCount = 6;
    // Menu entries start at 1 and entry 0 stays unused. Column 1 holds the id and column 13 the
    // key. Index and key are equal here, so Icon(2) and SkillGrades[2] both mean Guard.
    for (int i = 0; i < 6; ++i) {
      SkillMenuList[size_t(i + 1)] = {};
      SkillMenuList[size_t(i + 1)][1] = ids[i];
      SkillMenuList[size_t(i + 1)][13] = uint16_t(i + 1);
    }
    LocalPlayer = &player_;
    SkillInfoForm = &tree_;
  }
  void TearDown() override {
    SkillMenuCount = 0;
    SkillMenuList = {};
    LocalPlayer = nullptr;
    SkillTable = nullptr;
    MarkTable = nullptr;
    SkillInfoForm = nullptr;
  }

  // An icon at 100, 100 that is 32 wide; only the menu index differs between tests.
  static TSkillIconView Icon(int32_t index) { return {100, 100, 32, index}; }

  TFSkill skills_;
  TFMark marks_;
  TPlayer player_;
  TFq_PopInfoForm pop_;
  Tfq_SkillInfoForm tree_;
};

TEST_F(SkillPopupTest, LearningWindowListsGradeNeedsAndSources) {
  // Grade 3 is Guard's maximum, so no next grade is listed, and Guard drops out of Bash's needs
  // further down.
  player_.SkillGrades[2] = 3;  // Guard mastered
  pop_.ShowSkillStudyInfo(Icon(2));
  EXPECT_EQ(pop_.Lines, (Lines{"[ Guard ]", "Grade: 3/3", "Reached max grade",
                               "Obtained from:", "Dojo", " ", "About it"}));
  // The plain curve at grade 0 asks for 20 more than the formula.
  pop_.ShowSkillStudyInfo(Icon(1));
  EXPECT_EQ(pop_.Lines, (Lines{"[ Slash ]", "Type: Melee", "Grade: 0/5", "Next grade:1",
                               "Required SE:20", "About it"}));
  // Only the prerequisite not held at its maximum is listed.
  pop_.ShowSkillStudyInfo(Icon(3));
  EXPECT_EQ(pop_.Lines, (Lines{"[ Bash ]", "Grade: 0/5", "Learn:", "Slash", "About it"}));
  // Icon left 100, width 32 and a gap of 10.
  EXPECT_EQ(pop_.Left, 142);
  EXPECT_EQ(pop_.Height, 5 * 20 + 20 + 20);

  // Icons outside the skill menu leave the pop-up as it is.
  for (int32_t index : {0, -1, 7, 401, 100000}) {
    pop_.ShowSkillStudyInfo(Icon(index));
    pop_.ShowSkillButtonInfo(Icon(index));
    tree_.ShowSkillTreeInfo(Icon(index), true);
    EXPECT_EQ(pop_.Lines.front(), "[ Bash ]");
  }
  EXPECT_EQ(tree_.BuildCount, 0u);
}

TEST_F(SkillPopupTest, TreePageSizesByItsRangePicturesAndGuideHint) {
  AllocateWorkBuffers();
  TFq_CachePicDB db;
  db.SetPixelBudget(15'728'640);
  // Pictures are looked up through the global, which points at a local database and must be
  // cleared before this test ends.
  db.SetBuffer(FrameBuffer);
  PicDB = &db;
  for (const char* name : {"SkRange1-1", "SkRange1-2", "SkRange6-1", "SkRange6-2"})
    db.AddPicture(fixtures::MakeBmp(fixtures::Picture(64, 32, {200, 0, 0})), name, "", 0, true);

  tree_.ShowSkillTreeInfo(Icon(1), false);  // two pictures, no source
  EXPECT_GE(tree_.RangePicture1, 0);
  EXPECT_GE(tree_.RangePicture2, 0);
  EXPECT_EQ(tree_.ShowGuideHint, 0);
  EXPECT_EQ(tree_.Height, 5 * 20 + 20 + 60);

  tree_.ShowSkillTreeInfo(Icon(6), false);  // 13410: one picture, 100 taller
  EXPECT_GE(tree_.RangePicture1, 0);
  // Both pictures for key 6 were added above, so -1 comes from the choice made for this skill, not
  // from a missing picture.
  EXPECT_EQ(tree_.RangePicture2, -1);
  EXPECT_EQ(tree_.Height, 5 * 20 + 20 + 100);

  tree_.ShowSkillTreeInfo(Icon(2), false);  // no pictures, a source: hint and 25
  EXPECT_EQ(tree_.RangePicture1, -1);
  EXPECT_EQ(tree_.ShowGuideHint, 1);
  // Eight lines make 160; the fixed 20, a wrapped row of 20 and the hint's 25 bring it to 225.
  EXPECT_EQ(tree_.Height, 8 * 20 + 20 + 20 + 25);
  PicDB = nullptr;
  FreeWorkBuffers();
}

TEST_F(SkillPopupTest, ForgetModeLabelsAndTheFloorRepair) {
  struct Case {
    const char* what;
    int32_t index;
    std::string label;
  };
  // Leaf is learned and needs Root, so Root would be refused on that ground too; the expected
  // label shows that the basic check wins.
  player_.SkillGrades[4] = 2;  // Root: basic, learned, Leaf depends on it
  player_.SkillExps[4] = 5;
  player_.SkillGrades[5] = 1;  // Leaf: learned
  player_.SkillExps[5] = 10;
  player_.SkillGrades[2] = 1;  // Guard: learned; Bash needs it but has no EXP
  player_.SkillExps[2] = 10;
  const Case cases[] = {
      {"basic, even with a learned dependant", 4, "Can't forget basic skill"},
      {"nothing depends on it", 5, "Click to forget"},
      {"its dependant is not learned", 2, "Click to forget"},
      {"not learned: no label", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied each time, so a label from the previous row cannot pass for this one.
    tree_.ForgetLabel.clear();
    tree_.ShowSkillTreeInfo(Icon(c.index), true);
    EXPECT_EQ(tree_.ForgetLabel, c.label);
  }

  // The stored EXP below the grade's floor is raised once, then kept.
  player_.SkillGrades[2] = 2;
  player_.SkillExps[2] = 3;
  tree_.ShowSkillTreeInfo(Icon(2), true);
  // The floor is grade 2 times 10 EXP, so 3 is raised to 20 in the player itself. What remains is
  // EXP less floor: 0 now, and 25 - 20 = 5 after the next change.
  EXPECT_EQ(player_.SkillExps[2], 20);
  EXPECT_EQ(tree_.Lines, (Lines{"[ Guard ]", "Grade: 2/3", "Proficiency remain: 0"}));
  EXPECT_EQ(tree_.Top, 120);
  EXPECT_EQ(tree_.Width, 220);
  player_.SkillExps[2] = 25;
  tree_.ShowSkillTreeInfo(Icon(2), true);
  EXPECT_EQ(player_.SkillExps[2], 25);
  EXPECT_EQ(tree_.Lines.back(), "Proficiency remain: 5");
}

TEST_F(SkillPopupTest, ADependantWithExpBlocksForgetting) {
  player_.SkillGrades[1] = 1;  // Slash learned
  player_.SkillExps[1] = 1;
  // Bash's grade is still 0, so it is the EXP that makes it count as learned. In the test above
  // Bash has none and Guard can be forgotten.
  player_.SkillExps[3] = 4;  // Bash (needs Slash) has EXP
  tree_.ShowSkillTreeInfo(Icon(1), true);
  EXPECT_EQ(tree_.ForgetLabel, "Learned skill does not allow");
  EXPECT_TRUE(LearnedSkillDependsOn(kSlash));
  // No skill in the table names Bash as a prerequisite. The function takes a skill id, not a key.
  EXPECT_FALSE(LearnedSkillDependsOn(kBash));
}

}  // namespace skill_popup_test
