/*
 * Exercises the strip of skill buttons offered for the player's current pet, from filling it to
 * the click that commands the pet's fighter. The fixture puts its own NPC table, motions and form
 * behind global pointers, so the free functions and the tests work on the same objects. Data runs
 * from the NPC row's innate skills through the pet to the form's Skills and Buttons, and a click
 * carries it on to the FSkillId of the commanded fighter. SetUp leaves BattleRole at 0, outside a
 * battle; tests that need a battle set it to 1 and place fighters.
 */
#include "features/skills/partner_skill_list.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/command_phase.h"
#include "battle/rules/motion_skill.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "hud/skill_button.h"
#include "tests/support/battle_field_test.h"

namespace {

namespace sf = tables::skill_field;
namespace nf = tables::npc_field;

constexpr uint32_t kPartnerNpc = 3003;

class PartnerSkillListTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    player_.BattleRole = 0;
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // The costs lie on both sides of the pet's 29 SP: 30 and 50 are out of reach, 12 and 5 can be
    // paid.
    const std::vector<std::tuple<uint16_t, const char*, uint16_t>> skills = {
        {13001, "Water Drop", 30},
        {11005, "Gust", 12},
        {12016, "Earthquake", 5},
        {14026, "Sealed", 50}};
    for (const auto& [id, name, sp] : skills)
      sw.Add()
          .U16(sf::Id, id)
          .Str(sf::Name, sf::NameCapacity, name)
          .U16(sf::SpCost, sp)
          .U16(sf::Motion2, 1)
          .U8(sf::ActionKind, 12);
    UseSkills(sw);
    Partner({13001, 0, 11005});
    motions_.AddMotion(1, Pv_TMotionInfo_RunTime{});
    MotionSkill = &motions_;
    NPCSkillForm = &form_;
  }
  void TearDown() override {
    // These globals point at members of the fixture, or call into its form, so they are cleared
    // while those members still exist.
    CommandPhaseLinks().HidePartnerSkillList = nullptr;
    NPCSkillForm = nullptr;
    MotionSkill = nullptr;
    BattleFieldTest::TearDown();
  }

  // The NPC's innate skills 1..3 and the player's current pet of that NPC in
  // pet slot 2, with 29 SP.
  TFollowNpc& Partner(std::array<uint16_t, 3> innate) {
    fixtures::TableFileWriter nw(tables::kNpcLayout);
    // The innate skills are neighbouring two-byte columns, so skill i + 1 is written at nf::Skills
    // + 2 * i; a 0 stands for an empty one.
    auto& r = nw.Add().U16(nf::Id, uint16_t(kPartnerNpc));
    for (size_t i = 0; i < 3; ++i)
      r.U16(nf::Skills + 2 * i, innate[i]);
    tables::ListNoticeSink notices;
    npcs_ = std::make_unique<TFNpc>();
    npcs_->LoadFromBytes(nw.Write(), {}, notices);
    NpcTable = npcs_.get();
    auto pet = std::make_unique<TFollowNpc>(1, 0);
    pet->CharId = kPartnerNpc;
    pet->LookReady = 1;
    pet->StoreAttribute(26, 29);
    // A second call destroys the pet of the first, so a reference returned earlier must not be
    // used afterwards.
    player_.Pets[2] = std::move(pet);
    player_.CurrentPetSlot = 2;
    return *player_.Pets[2];
  }
  uint16_t Skill(size_t n) const { return form_.Skills[n]; }
  const Tfq_SkillButton& Button(size_t n) const { return *form_.Buttons[n]; }

  std::unique_ptr<TFNpc> npcs_;
  Pv_TMotionSkill motions_;
  TFq_NPCSkillForm form_;
};

TEST_F(PartnerSkillListTest, ThePartnersSkillsFillTheFreeButtonsInOrderWithCostAndSpState) {
  form_.Show();
  ASSERT_TRUE(form_.Visible);
  EXPECT_EQ(Skill(0), 13001);
  EXPECT_EQ(Skill(1), 11005) << "skill 3 moves up past the empty skill 2";
  EXPECT_EQ(Skill(2), 0);
  EXPECT_EQ(Button(0).PictureName, "icon_sk13001s");
  EXPECT_EQ(Button(1).Hint, "Gust SP:12");
  EXPECT_TRUE(Button(0).Disabled) << "30 SP with 29";
  EXPECT_FALSE(Button(1).Disabled);
  // With 30 SP the cost of 30 is met exactly, which is enough. The strip is filled again before
  // the button is read.
  player_.Pets[2]->StoreAttribute(26, 30);
  form_.FillFromPartner(player_.Pets[2].get());
  EXPECT_FALSE(Button(0).Disabled) << "30 SP with 30";
  // A fourth skill finds no free button once all three are taken.
  form_.AddSkill(12016);
  form_.AddSkill(11005);
  EXPECT_EQ(Skill(2), 12016);
  EXPECT_EQ(SkillNameOf(0), "");
}

TEST_F(PartnerSkillListTest, AFinalSkillWithoutAnOpeningItemShowsThePlaceholderWithoutHint) {
  // The skill is the same in both passes and only the item in EquipLooks[6] differs: 0 gives
  // 14026, and 23087 gives 12016. Both land on button 0 because skill 1 is empty.
  for (const auto& [item, want] : {std::pair<uint16_t, uint16_t>{0, 14026}, {23087, 12016}}) {
    Partner({0, 12016, 0}).EquipLooks[6].ItemId = item;
    form_.Show();
    EXPECT_EQ(Skill(0), want) << item;
    EXPECT_EQ(Button(0).Hint, want == 14026 ? "" : "Earthquake SP:5") << item;
    EXPECT_EQ(Button(0).Disabled, want == 14026) << "the placeholder's own cost, 50";
  }
}

TEST_F(PartnerSkillListTest, WithoutACurrentPetTheStripStaysHidden) {
  player_.CurrentPetSlot = 0;
  form_.Show();
  EXPECT_FALSE(form_.Visible);
}

TEST_F(PartnerSkillListTest, AClickChoosesOnlyAnEnabledSkillInABattleAndAlwaysHides) {
  form_.Show();
  form_.SkillClick(1);  // outside a battle
  EXPECT_FALSE(form_.Visible);

  player_.BattleRole = 1;
  TFightHum& f = b_.Place({.Slot = 3, .Id = kPartnerNpc, .Kind = 4, .X = 5, .Y = 10});
  b_.Open().CommandedSlot = 3;
  struct Case {
    int32_t Tag;
    uint16_t Want;
  };
  // Tag 0 is 13001, whose 30 SP exceed 29, so FSkillId stays 0; tag 1 is 11005 at 12 SP and is
  // taken. Each pass shows the strip again because the click before it hid it.
  for (const Case c : {Case{0, 0}, Case{1, 11005}}) {
    f.FSkillId = 0;
    form_.Show();
    form_.SkillClick(c.Tag);
    EXPECT_EQ(f.FSkillId, c.Want) << c.Tag;
    EXPECT_FALSE(form_.Visible) << c.Tag;
  }
}

TEST_F(PartnerSkillListTest,
       TheCommandPhaseOffersTheStripForTheCurrentPetOnlyAndTheBattlesEndHidesIt) {
  player_.BattleRole = 1;
  b_.PlaceAll({{.Slot = 1, .Id = kPlayerId, .Kind = 1, .X = 5, .Y = 10},
               {.Slot = 3, .Id = kPartnerNpc, .Kind = 4, .X = 7, .Y = 10}});
  // The argument is a fighter slot: slot 3 holds the current pet's NPC, while slot 1 holds the
  // player and takes the strip away.
  OfferPartnerSkillList(3);
  EXPECT_TRUE(form_.Visible);
  OfferPartnerSkillList(1);
  EXPECT_FALSE(form_.Visible);
  OfferPartnerSkillList(3);
  HidePartnerSkillList();
  EXPECT_FALSE(form_.Visible);
  // The end of the battle takes it away too.
  CommandPhaseLinks().HidePartnerSkillList = &HidePartnerSkillList;
  OfferPartnerSkillList(3);
  CloseFightField();
  CommandPhaseLinks().HidePartnerSkillList = nullptr;
  EXPECT_FALSE(form_.Visible);
}

}  // namespace
