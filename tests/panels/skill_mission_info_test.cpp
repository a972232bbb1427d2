// The skill source page: its lines by the skill's EXP curve, at the top
// grade and for each kind of source, without touching the player's stored
// EXP; the opener by source; and Guide for a skill an NPC teaches.
#include "panels/skill_mission_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/calculator.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/events/mission_detail.h"
#include "fixtures/table_writers.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace skill_mission_info_test {
namespace {

using nettest::B;
using Lines = std::vector<std::string>;

constexpr uint16_t kTeacher = 10'050;

class SkillSourceTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    namespace sf = tables::skill_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kSkillLayout);
    // 1: linear EXP, taught by an NPC; 2: no EXP per grade, first-grade flag
    // 0, from quest 8 (source 9); 3: no source.
    w.Add()
        .Str(sf::Name, sf::NameCapacity, "Fire")
        .U16(sf::Id, 14'001)
        .U16(sf::Key, 5)
        .U8(sf::MaxGrade, 3)
        .I32(sf::GradeExp, 1'000)
        .I32(sf::LearntAt, 100'000 + kTeacher);
    w.Add()
        .Str(sf::Name, sf::NameCapacity, "Ice")
        .U16(sf::Id, 14'002)
        .U16(sf::Key, 6)
        .U8(sf::MaxGrade, 2)
        .I32(sf::LearntAt, 9);
    w.Add()
        .Str(sf::Name, sf::NameCapacity, "Wind")
        .U16(sf::Id, 14'003)
        .U16(sf::Key, 7)
        .U8(sf::MaxGrade, 1);
    skills_.LoadFromBytes(w.Write(), {}, notices);
    SkillTable = &skills_;
    fixtures::TableFileWriter npcs(tables::kNpcLayout, {});
    npcs.Add()
        .U16(tables::npc_field::Id, kTeacher)
        .Str(tables::npc_field::Name, tables::npc_field::NameCapacity, "Sage");
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter marks(tables::kMarkLayout);
    marks.Add().U16(mf::Id, 9).Str(mf::Name, mf::TextCapacity, "Cold Cave");
    marks_.LoadFromBytes(marks.Write(), {}, notices);
    MarkTable = &marks_;
    Calculator = &calc_;
    LocalPlayer = &player_;
    detail_ = std::make_unique<THv_MissonSubInfo>();
    Hv_MissonSubInfo = detail_.get();
    page_ = std::make_unique<THv_SkillMissionInfo>();
    Hv_SkillMissionInfo = page_.get();
  }
  void TearDown() override {
    Hv_SkillMissionInfo = nullptr;
    page_.reset();
    Hv_MissonSubInfo = nullptr;
    detail_.reset();
    LocalPlayer = nullptr;
    Calculator = nullptr;
    MarkTable = nullptr;
    NpcTable = nullptr;
    SkillTable = nullptr;
    PicDbTest::TearDown();
  }

  TFSkill skills_;
  TFNpc npcs_;
  TFMark marks_;
  TCalculator calc_;
  TPlayer player_;
  std::unique_ptr<THv_MissonSubInfo> detail_;
  std::unique_ptr<THv_SkillMissionInfo> page_;
  nettest::NetSession net_{
      [](net::Dispatcher&, net::Composer& b) { RegisterQuestDetailRequests(b); }};
};

TEST_F(SkillSourceTest, TheLinesFollowTheCurveTheGradeAndTheSource) {
  // Grade 1 with 600 EXP, below the grade's own 1,000: the next grade needs
  // 2,000 - 1,000, and the stored EXP stays as it is.
  player_.SkillGrades[5] = 1;
  player_.SkillExps[5] = 600;
  ShowSkillSource(1, 0, false);
  EXPECT_TRUE(page_->Visible);
  EXPECT_EQ(page_->NpcId, kTeacher);
  EXPECT_EQ(page_->SkillLines(), (Lines{"[ Fire ]", "Grade: 1/3", "Next grade:2",
                                        "Required SE:1000", "Learn from NPC:", "Sage"}));
  EXPECT_EQ(player_.SkillExps[5], 600);
  player_.SkillGrades[5] = 3;
  EXPECT_EQ(page_->SkillLines(),
            (Lines{"[ Fire ]", "Grade: 3/3", "Reached max grade", "Learn from NPC:", "Sage"}));

  // No EXP per grade, grade 0 and first-grade flag 0: 20 more than the
  // calculator's total.
  ShowSkillSource(2, 0, false);
  EXPECT_EQ(page_->NpcId, 0);
  EXPECT_EQ(page_->QuestId, 8);
  const int64_t total = calc_.SkillExpTotal(1);
  EXPECT_EQ(page_->SkillLines(),
            (Lines{"[ Ice ]", "Grade: 0/2", "Next grade:1",
                   "Required SE:" + std::to_string(total + 20), "Obtained from:", "Cold Cave"}));
  player_.SkillGrades[6] = 1;
  EXPECT_EQ(page_->SkillLines()[3], "Required SE:" + std::to_string(calc_.SkillExpTotal(2)));

  // A skill without a source opens nothing and, shown, has no source lines.
  page_->Hide();
  ShowSkillSource(3, 0, false);
  EXPECT_FALSE(page_->Visible);
  page_->SkillIndex = 3;
  EXPECT_EQ(page_->SkillLines(),
            (Lines{"[ Wind ]", "Grade: 0/1", "Next grade:1",
                   "Required SE:" + std::to_string(calc_.SkillExpTotal(1) + 20)}));
}

TEST_F(SkillSourceTest, GuideForAnNpcSkillNeedsAGuideTarget) {
  ShowSkillSource(1, 0, true);
  EXPECT_EQ(page_->NoTeleport, 1);
  page_->GuideClick();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{});
  page_->Paint();
  EXPECT_FALSE(page_->TeleportButton->Visible);
  EXPECT_EQ(page_->GuideButton->Left, 81);
  EXPECT_EQ(page_->GuideButton->Top, THv_SkillMissionInfo::kButtonsTop);

  // The quest detail window takes the same target; 88/15 carries it.
  ShowSkillSource(1, 0x2B1A, false);
  EXPECT_EQ(detail_->RouteId, 0x2B1A);
  page_->GuideClick();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({88, 15, 0x1A, 0x2B})});
  page_->Paint();
  EXPECT_TRUE(page_->TeleportButton->Visible);
  EXPECT_EQ(page_->GuideButton->Left, 36);
}

}  // namespace
}  // namespace skill_mission_info_test
