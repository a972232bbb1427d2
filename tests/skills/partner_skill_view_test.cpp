// The partner skill pages: the companion levels of 15/34, the companion
// arrows, the owned pet's levels and forgetting a pet's grades with 94/9.
#include "features/skills/partner_skill_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/skill_menu_line_writers.h"
#include "net/field_codec.h"
#include "tests/skills/skill_tree_fixture.h"

namespace partner_skill_view_test {
namespace {

using fixtures::PartnerSkillLevelsBody;

constexpr uint16_t kNpc = 12002;  // companion 1
constexpr uint8_t kRow = 3;

class PartnerSkillViewTest : public SkillTreeFixture {
 protected:
  void SetUp() override {
    SkillTreeFixture::SetUp();
    namespace nf = tables::npc_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kNpcLayout);
    w.Add()
        .U16(nf::Id, kNpc)
        .Str(0, 10, "Pip")
        .U8(nf::Byte105, kRow)
        .U16(nf::Skills, 21001)
        .U16(nf::Skills + 2, 21002);
    npcs_.LoadFromBytes(w.Write(), {}, notices);
    NpcTable = &npcs_;
    LoadSkills({{21001, 0}, {21002, 0, 3, 21001}, {12001, 1}});
    TSkillMenuEntry innate = Entry(21001, 1, 1, 1, 2, kNpc);  // kind 0
    TSkillMenuEntry second = Entry(21002, 1, 2, 1, 2, kNpc);
    TSkillMenuEntry own = Entry(12001, 2, 1, 1, 2, kNpc);
    own[9] = 2;
    SetEntries({innate, second, own});
    SkillTreeViewForm = &tree_;
    SkillNpcViewForm = &form_;
  }
  // The player owns companion 1 as pet 4 with its own grades and EXP.
  TFollowNpc& OwnPet() {
    auto pet = std::make_unique<TFollowNpc>(kNpc, 0);
    pet->CharId = kNpc;
    pet->LookReady = 1;
    TFollowNpc& p = *pet;
    player_.Pets[4] = std::move(pet);
    return p;
  }
  void Receive(const std::string& body) { net_.Connect.DispatchMessage(15, body.substr(1)); }

  TFNpc npcs_;
  TSkillTreeViewForm tree_;
  TSkillNpcViewForm form_;
};

TEST_F(PartnerSkillViewTest, LevelsReplyFillsRowsAndStopsAtARowAboveFifty) {
  Receive(PartnerSkillLevelsBody({{kRow, {4, 0, 0, 0, 0, 9}}, {0, {1, 1, 1, 1, 1, 1}}}, 1, "xy"));
  EXPECT_EQ(form_.GradeOf(kRow, 1), 4);
  EXPECT_EQ(form_.GradeOf(kRow, 6), 9);
  EXPECT_EQ(form_.GradeOf(0, 3), 1);
  // Another flag is ignored.
  Receive(PartnerSkillLevelsBody({{kRow, {7, 7, 7, 7, 7, 7}}}, 2));
  EXPECT_EQ(form_.GradeOf(kRow, 1), 4);
  // A row above 50 is a range error; the rows before it stay written.
  EXPECT_THROW(Receive(PartnerSkillLevelsBody(
                   {{5, {2, 2, 2, 2, 2, 2}}, {51, {3, 3, 3, 3, 3, 3}}, {6, {4, 4, 4, 4, 4, 4}}})),
               net::RangeError);
  EXPECT_EQ(form_.GradeOf(5, 1), 2);
  EXPECT_EQ(form_.GradeOf(6, 1), 0);
  EXPECT_FALSE(form_.Visible);
}

TEST_F(PartnerSkillViewTest, CompanionArrowsWrapAndTheBackgroundFollows) {
  tree_.ForgetMode = false;
  form_.ShowWindow();
  form_.SelectPartnerTab();
  EXPECT_EQ(form_.Companion, 1);
  EXPECT_EQ(form_.PictureName, "Form_SKillNpc011");
  form_.PrevPartner();
  EXPECT_EQ(form_.Companion, 15);
  form_.NextPartner();
  EXPECT_EQ(form_.Companion, 1);
  for (int i = 0; i < 6; ++i)
    form_.NextPartner();
  tree_.ForgetMode = true;
  form_.TabChanged();
  EXPECT_EQ(form_.PictureName, "Form_SKillNpc071Dec");
  form_.Companion = 15;
  form_.NextPartner();
  EXPECT_EQ(form_.Companion, 1);
}

// A companion's page places the entries of its NPC and element only, at
// ((column - 1) x 40 + 36, (row - 1) x 34 + 73).
TEST_F(PartnerSkillViewTest, ACompanionsPageHoldsTheEntriesOfItsNpcAndElement) {
  constexpr uint16_t kThird = 12007;  // companion 3, element 2
  TSkillMenuEntry own = Entry(21001, 2, 3, 1, 2, kThird);
  TSkillMenuEntry otherElement = Entry(21002, 1, 1, 1, 1, kThird);
  TSkillMenuEntry otherNpc = Entry(12001, 1, 2, 1, 2, kNpc);
  SetEntries({otherElement, otherNpc, own});
  form_.ShowWindow();
  form_.SelectPartnerTab();
  form_.NextPartner();
  form_.NextPartner();
  ASSERT_EQ(form_.Companion, 3);
  form_.Paint();
  EXPECT_EQ(form_.Base[1]->Tag, 3) << "the third entry is the page's first";
  EXPECT_EQ(std::pair(form_.Base[1]->Left, form_.Base[1]->Top), std::pair(2 * 40 + 36, 34 + 73));
  EXPECT_EQ(form_.Base[2]->Tag, 0) << "no second entry";
}

TEST_F(PartnerSkillViewTest, ServerLevelsUntilOwnedThenThePetsOwn) {
  Receive(PartnerSkillLevelsBody({{kRow, {5, 0, 0, 0, 0, 0}}}));
  Learn(1, 2, 12000);
  form_.ShowWindow();
  form_.SelectPartnerTab();
  form_.Paint();
  EXPECT_TRUE(form_.Learned[1]->Visible);
  EXPECT_EQ(form_.Learned[1]->Level, 5);
  EXPECT_FALSE(form_.Learned[2]->Visible);
  // The entry of the player's own skill shows the player's level.
  EXPECT_TRUE(form_.Learned[3]->Visible);
  EXPECT_EQ(form_.Learned[3]->Level, 2);
  // Owned: the pet's own grade replaces the server's for the next frame.
  TFollowNpc& pet = OwnPet();
  pet.InnateSkillLevels[1] = 2;
  form_.Paint();
  form_.Paint();
  EXPECT_EQ(form_.Learned[1]->Level, 2);
  EXPECT_EQ(form_.GradeOf(kRow, 1), 2);
}

// A server level of 1 is shown as such; a click on a panel of the page's
// last entry starts its forget like any other.
TEST_F(PartnerSkillViewTest, TheLowestLevelShowsAndTheLastEntrysPanelTakesTheForget) {
  Receive(PartnerSkillLevelsBody({{kRow, {1, 0, 0, 0, 0, 0}}}));
  form_.ShowWindow();
  form_.SelectPartnerTab();
  form_.Paint();
  EXPECT_EQ(form_.Learned[1]->Level, 1);
  tree_.ForgetMode = true;
  PutCard(7, 34421);
  // An empty panel takes no forget.
  TSkillTreeNpcView& empty = *form_.Base[4];
  ASSERT_EQ(empty.Tag, 0);
  empty.LeftButtonDown(ssLeft, empty.Left + 5, empty.Top + 5);
  EXPECT_TRUE(timedTexts_.empty());
  TSkillTreeNpcView& last = *form_.Base[3];
  ASSERT_EQ(last.Tag, 3);
  last.LeftButtonDown(ssLeft, last.Left + 5, last.Top + 5);
  EXPECT_EQ(timedTexts_,
            (std::vector<std::pair<std::string, int32_t>>{{"Partner is not in team", 1500}}));
}

TEST_F(PartnerSkillViewTest, ForgettingAPetsGradeSendsItsSlotCardAndSkill) {
  tree_.ForgetMode = true;
  form_.ShowWindow();
  form_.SelectPartnerTab();
  PutCard(7, 34421);
  // Not owned: the partner is not in the team.
  form_.ForgetSkill(RecordOf(21001), 1);
  EXPECT_EQ(timedTexts_,
            (std::vector<std::pair<std::string, int32_t>>{{"Partner is not in team", 1500}}));

  TFollowNpc& pet = OwnPet();
  pet.InnateSkillLevels[1] = 3;
  pet.InnateSkillPoints[1] = 32000;
  // A learned dependant (21002 needs 21001) refuses.
  pet.InnateSkillPoints[2] = 5;
  timedTexts_.clear();
  form_.ForgetSkill(RecordOf(21001), 1);
  EXPECT_EQ(timedTexts_,
            (std::vector<std::pair<std::string, int32_t>>{{"Forget related skill first", 1500}}));
  EXPECT_TRUE(form_.HasDependants(kNpc, 21001));

  pet.InnateSkillPoints[2] = 0;
  form_.ForgetSkill(RecordOf(21001), 1);
  ASSERT_TRUE(ask_.Visible);
  ask_.OnOK();
  ASSERT_TRUE(ask2_.Visible);
  EXPECT_EQ(ask2_.Text, "Skill Level3->1Forget");
  ask2_.OnOK();
  EXPECT_EQ(net_.Sent(),
            (std::vector<std::string>{fixtures::ForgetPartnerSkillBody(4, 7, RecordOf(21001))}));
  EXPECT_EQ(net_.Sent()[0], nettest::B({94, 9, 4, 7, 1, 0, 0, 0}));
  // Outside forget mode a click does nothing.
  net_.ClearSent();
  ask_.Hide();
  tree_.ForgetMode = false;
  form_.ForgetSkill(RecordOf(21001), 1);
  EXPECT_FALSE(ask_.Visible);
  EXPECT_TRUE(net_.Sent().empty());
}

}  // namespace
}  // namespace partner_skill_view_test
