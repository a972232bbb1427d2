/*
 * Drives the battle skill picker over a small field and checks its shortcuts, skill lists,
 * refusals, tip and painted picture. SetUp writes a skill table and an NPC table, opens a field
 * with the player's fighter in slot 1 and then makes the form. The tests set the saved shortcuts,
 * the skill grades or the fighter's state, call the form, and read back its lists or the fighter's
 * choice. The saved shortcuts and the field links are globals shared by the tests, so they are
 * cleared before and after each one.
 */
#include "battle/ui/battle_skill_form.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/field/fight_field_links.h"
#include "battle/fighters/fight_hum.h"
#include "data/npc_layout.h"
#include "data/skill_layout.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_skill_picker.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/golden_image.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace battle_skill_form_cases {

namespace sf = tables::skill_field;

constexpr uint16_t kBolt = 11001;       // element 1, key 11
constexpr uint16_t kPlain = 11002;      // no element, key 13
constexpr uint16_t kPassive = 11010;    // passive, key 12
constexpr uint16_t kSelfSkill = 11020;  // aimed at the fighter's own side (3)
constexpr uint16_t kGlaze = 12512;
constexpr uint32_t kPartner = 5001;  // NPC with innate skills kBolt, kPlain

// A picker on a field where slot 1 is the player's own character (kind 1)
// and the table knows the skills above.
class BattleSkillFormTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    ResetFightFieldLinks();
    SavedSkillShortcuts() = {};
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // Returns the new record by reference, so a call can go on to set more fields. The cost of 12
    // set here is the "12 SP" that the list text shows later.
    const auto add = [&](uint16_t id, const char* name, uint8_t kind, uint16_t key) -> auto& {
      return sw.Add()
          .Str(sf::Name, sf::NameCapacity, name)
          .U16(sf::Id, id)
          .U8(sf::ActionKind, kind)
          .U16(sf::Key, key)
          .U16(sf::SpCost, 12)
          .U8(sf::MaxGrade, 3)
          .U8(sf::LongReach, 3);
    };
    for (uint16_t id = 10001; id <= 10008; ++id)
      add(id, id == 10008 ? "Catch" : "Strike", 1, 0).U16(sf::Icon, id);
    // The icon number differs from the id: the picture test looks for Icon_sk10003s for this skill
    // and for Icon_sk10002s_g for kPlain.
    add(kBolt, "Bolt", 1, 11)
        .U8(sf::WeaponClass, 1)
        .U16(sf::Icon, 10003)
        .Str(sf::Description, sf::DescriptionCapacity, "A bolt of light");
    // No WeaponClass is set, which keeps this skill off the full list even when its grade is
    // learnt. Tab 3 lists it all the same.
    add(kPlain, "Plain", 2, 13).U16(sf::Icon, 10002);
    add(kPassive, "Calm", 1, 12).U8(sf::WeaponClass, 1).U16(sf::PassiveMarker, 1);
    add(kSelfSkill, "Ward", 5, 14).U8(sf::WeaponClass, 1).U8(sf::TargetSide, 3);
    add(kGlaze, "Glaze", 1, 15);
    // These exist so that shortcut lists can hold further skills the table knows; an id it lacks,
    // such as 33333, is not recorded.
    for (uint16_t id : {uint16_t(11003), uint16_t(11004), uint16_t(11005), uint16_t(11006)})
      add(id, "Extra", 1, 0);
    add(60021, "Item", 1, 0);
    UseSkills(sw);

    fixtures::TableFileWriter nw(tables::kNpcLayout);
    // The innate skills are 16-bit numbers side by side, so the second one starts 2 bytes on. They
    // pair with InnateSkillLevels[1] and [2], which Partner fills.
    nw.Add()
        .U16(tables::npc_field::Id, uint16_t(kPartner))
        .U16(tables::npc_field::Skills, kBolt)
        .U16(tables::npc_field::Skills + 2, kPlain);
    tables::ListNoticeSink notices;
    npcTable_ = std::make_unique<TFNpc>();
    npcTable_->LoadFromBytes(nw.Write(), {}, notices);
    // The global is a bare pointer to what npcTable_ owns, so TearDown clears it before the
    // fixture's members are destroyed.
    NpcTable = npcTable_.get();

    field_ = &b_.Open();
    own_ = &b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 20, .Y = 40});
    field_->CommandedSlot = 1;
    form_ = std::make_unique<TGy_BattleSkillForm>();
    BattleSkillForm = form_.get();
  }
  // The form goes first, while the tables, the field and the player still exist, and the base
  // class goes last: the reverse of SetUp.
  void TearDown() override {
    form_.reset();
    ResetFightFieldLinks();
    SavedSkillShortcuts() = {};
    NpcTable = nullptr;
    BattleFieldTest::TearDown();
  }

  std::vector<std::string> Data(const TGy_ImgListItem& list) const { return list.LineData; }
  // Positions run from 1 to 5, so entry 0 of FPlayerShortcuts is skipped. The result then lines up
  // with the zero-based saved array.
  std::vector<uint32_t> PlayerShortcuts() const {
    return {form_->FPlayerShortcuts.begin() + 1, form_->FPlayerShortcuts.end()};
  }
  // A lined-up partner of the player in pet row `row`.
  TFightHum& Partner(int32_t slot, uint8_t row, uint32_t npc = kPartner) {
    player_.Pets[row] = std::make_unique<TFollowNpc>(0, int32_t(row));
    TFollowNpc& pet = *player_.Pets[row];
    pet.CharId = npc;
    pet.InnateSkillLevels[1] = 2;
    pet.InnateSkillLevels[2] = 1;
    pet.LookReady = 1;
    pet.ListOrder = row;
    player_.BattleParty[1] = row;
    return b_.Place(
        {.Slot = slot, .Id = npc, .Kind = 24, .Side = 1, .X = 22, .Y = 40, .Owner = kPlayerId});
  }

  std::unique_ptr<TFNpc> npcTable_;
  std::unique_ptr<TGy_BattleSkillForm> form_;
  TFightField* field_ = nullptr;
  TFightHum* own_ = nullptr;
};

TEST_F(BattleSkillFormTest, UsedSkillsMoveToTheFrontOfThePlayersShortcuts) {
  struct Case {
    std::string Name;
    std::vector<uint32_t> Before;
    uint16_t Used;
    std::vector<uint32_t> After;
  };
  // In "from position 3" the used skill leaves place 3, places 1 and 2 move down to 2 and 3, and
  // 11005 in place 4 stays. With 10001 in front, a use of 10004 changes nothing, because both
  // belong to the attack family.
  const std::vector<Case> cases = {
      {"already first", {kPlain, 11003, 0, 0, 0}, kPlain, {kPlain, 11003, 0, 0, 0}},
      {"attack family counts as first", {10001, kPlain, 0, 0, 0}, 10004, {10001, kPlain, 0, 0, 0}},
      {"from position 3",
       {11003, 11004, kPlain, 11005, 0},
       kPlain,
       {kPlain, 11003, 11004, 11005, 0}},
      {"new with five: the fifth is lost",
       {11003, 11004, 11005, 11006, 10001},
       kPlain,
       {kPlain, 11003, 11004, 11005, 11006}},
      {"glaze is never recorded", {kPlain, 0, 0, 0, 0}, kGlaze, {kPlain, 0, 0, 0, 0}},
      {"unknown skill", {kPlain, 0, 0, 0, 0}, 33333, {kPlain, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Only the saved array is written, with no load after it. The 11003 expected in place 2 of the
    // first case can therefore only come from RecordSkillUse reading the saved order itself.
    std::copy(c.Before.begin(), c.Before.end(), SavedSkillShortcuts().Player.begin());
    form_->RecordSkillUse(c.Used, 1);
    EXPECT_EQ(PlayerShortcuts(), c.After) << c.Name;
    // Not saved back: the next load restores the saved order.
    form_->LoadSkillShortcuts();
    EXPECT_EQ(PlayerShortcuts(), c.Before) << c.Name;
  }
  // Another player's fighter records nothing.
  b_.Place({.Slot = 2, .Id = 777, .Kind = 1, .Side = 1, .X = 24, .Y = 40});
  // The last case left kPlain in the form's own list. Clearing the saved array and expecting five
  // zeros shows that the call still takes over the saved order, yet adds nothing for fighter 777.
  std::fill(SavedSkillShortcuts().Player.begin(), SavedSkillShortcuts().Player.end(), 0);
  form_->RecordSkillUse(kPlain, 2);
  EXPECT_EQ(PlayerShortcuts(), (std::vector<uint32_t>{0, 0, 0, 0, 0}));
}

TEST_F(BattleSkillFormTest, ShortcutListDropsGlazeAndStopsAtTheFirstEmpty) {
  // Glaze is taken out and the rest move up one place, with the gap kept: {10003, 0, kPlain, 0,
  // 0}. The shown list ends at that gap, so kPlain is missing, and 10003 appears as 10001, which
  // stands for the attack family.
  SavedSkillShortcuts().Player = {kGlaze, 10003, 0, kPlain, 0};
  form_->LoadSkillShortcuts();
  form_->ShowPlayerShortcuts();
  EXPECT_EQ(PlayerShortcuts(), (std::vector<uint32_t>{10003, 0, kPlain, 0, 0}));
  EXPECT_EQ(Data(*form_->FShortcutList), (std::vector<std::string>{"10001"}));
}

TEST_F(BattleSkillFormTest, GetShortcutAnswersTheSavedSkillElseBasicAttack) {
  SavedSkillShortcuts().Player = {kPlain, kBolt, 0, 0, 0};
  EXPECT_EQ(form_->GetShortcut(1, kPlayerId, 1), kPlain);
  EXPECT_EQ(form_->GetShortcut(1, kPlayerId, 2), kBolt);
  // Position 3 is empty, while 0 and 6 lie outside 1 to 5; each falls back to the basic attack.
  for (int32_t position : {0, 3, 6})
    EXPECT_EQ(form_->GetShortcut(1, kPlayerId, position), 10001) << position;
  EXPECT_EQ(form_->GetShortcut(7, kPlayerId, 1), 10001);

  // A partner's block, by its NPC id.
  Partner(3, 2);
  // GetShortcut finds the row by its partner id, whatever its index: here it is row 0, while
  // recorded uses go to row 1. Unlike the shown list, it looks past the gap at position 2 and
  // still answers position 3.
  SavedSkillShortcuts().Rows[0] = {kPartner, 0, {kPlain, 0, kBolt, 0, 0}};
  EXPECT_EQ(form_->GetShortcut(24, kPartner, 1), kPlain);
  EXPECT_EQ(form_->GetShortcut(24, kPartner, 2), 10001);
  EXPECT_EQ(form_->GetShortcut(24, kPartner, 3), kBolt);
  EXPECT_EQ(form_->GetShortcut(24, 4242, 1), 10001);
}

TEST_F(BattleSkillFormTest, PartnerBlocksAreNeverTakenFromAnotherPartner) {
  // The call both looks up and hands out blocks: a new id gets the next free one, and 6004 gets
  // block 4 again when asked a second time.
  for (uint32_t id = 1; id <= 10; ++id)
    EXPECT_EQ(form_->PartnerBlockOf(6000 + id), id);
  EXPECT_EQ(form_->PartnerBlockOf(6004), 4);
  // An eleventh partner gets no block; the others keep theirs.
  form_->FPartnerShortcuts[3].Skills[0] = kPlain;
  // 0 means that no block is free. The skill put into block 3 must survive the failed request.
  EXPECT_EQ(form_->PartnerBlockOf(7000), 0);
  EXPECT_EQ(form_->FPartnerShortcuts[3].PartnerId, 6003u);
  EXPECT_EQ(form_->FPartnerShortcuts[3].Skills[0], kPlain);
  // Clearing is what frees a block, so 7000 now gets the 3 that belonged to 6003.
  form_->ClearPartnerBlock(6003);
  EXPECT_EQ(form_->PartnerBlockOf(7000), 3);
}

TEST_F(BattleSkillFormTest, PartnerUsesAreRecordedInItsBlockAndSaved) {
  TFightHum& partner = Partner(3, 2);
  field_->CommandedSlot = 3;
  // The later use leads: kBolt is recorded first, then 10005 goes in front of it as 10001.
  form_->RecordSkillUse(kBolt, 3);
  form_->RecordSkillUse(10005, 3);  // the attack family is kept as 10001
  EXPECT_EQ(SavedSkillShortcuts().Rows[1].PartnerId, kPartner);
  EXPECT_EQ(SavedSkillShortcuts().Rows[1].Skills, (std::array<uint32_t, 5>{10001, kBolt, 0, 0, 0}));
  // A skill the partner does not have is not recorded.
  form_->RecordSkillUse(11003, 3);
  EXPECT_EQ(SavedSkillShortcuts().Rows[1].Skills[0], 10001u);
  // The shown list stops at a skill the partner no longer has.
  SavedSkillShortcuts().Rows[1].Skills = {kBolt, 11004, kPlain, 0, 0};
  form_->LoadSkillShortcuts();
  form_->ShowPartnerShortcuts(partner.CharId);
  EXPECT_EQ(Data(*form_->FShortcutList), (std::vector<std::string>{std::to_string(kBolt)}));
}

TEST_F(BattleSkillFormTest, PlayerListHoldsBasicAttackAndUsableLearntSkills) {
  form_->FillSkillList();
  EXPECT_EQ(Data(*form_->FSkillList), (std::vector<std::string>{"10001"}));
  for (uint16_t key : {11, 12, 13, 14})
    player_.SkillGrades[key] = 2;
  form_->FillSkillList();
  // The passive skill and the one without an element stay out.
  EXPECT_EQ(Data(*form_->FSkillList),
            (std::vector<std::string>{"10001", std::to_string(kBolt), std::to_string(kSelfSkill)}));
  EXPECT_EQ(form_->FSkillList->Lines[1], "Bolt            12 SP");
  EXPECT_EQ(form_->FSkillList->LineItems[1].Texts[2].Text(), "2");
  // The table names this skill Strike and gives it a cost of 12, but the line uses a fixed name
  // for the attack family and shows no SP.
  EXPECT_EQ(form_->SkillLineText(10006), "Basic Attack             ");

  // The argument counts from 0 and FSelectedTab from 1.
  form_->CategoryTabClick(3);  // tab 4
  ASSERT_GE(form_->FSkillList->Count(), 2);
  EXPECT_EQ(Data(*form_->FSkillList)[0], "60021");
  EXPECT_EQ(Data(*form_->FSkillList)[1], "10008");
  EXPECT_EQ(form_->FSelectedTab, 4);
  form_->CategoryTabClick(2);  // tab 3: target kind 2
  EXPECT_EQ(Data(*form_->FSkillList), (std::vector<std::string>{std::to_string(kPlain)}));
}

TEST_F(BattleSkillFormTest, PicksAreRefusedWithTheirMessages) {
  std::vector<std::pair<std::string, int32_t>> shown;
  fixtures::RecordingTimedMsgBox box(
      [&](const std::string& t, int32_t ms) { shown.emplace_back(t, ms); });
  for (uint16_t key : {11, 12, 14})
    player_.SkillGrades[key] = 1;
  form_->Show();
  // Finds the row by the skill's id in the list as it is filled now, since the click takes a row
  // index. A failed ASSERT leaves only this lambda, not the test.
  const auto pick = [&](uint16_t id) {
    const auto& data = form_->FSkillList->LineData;
    const auto at = std::find(data.begin(), data.end(), std::to_string(id));
    ASSERT_NE(at, data.end()) << id;
    form_->SkillListClick(int32_t(at - data.begin()));
  };

  own_->FStatus[3].Class = 178;
  form_->FillCategoryList(2);
  player_.SkillGrades[13] = 1;
  // Filled again after the grade for key 13 is set, because pick can only find kPlain among the
  // rows already there.
  form_->FillCategoryList(2);
  pick(kPlain);  // target kind 2 passes the seal
  EXPECT_TRUE(shown.empty());
  form_->Show();
  form_->FillCategoryList(1);
  shown.clear();
  // A seal refuses a skill of target kind 5.
  form_->FillSkillList();
  pick(kSelfSkill);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(std::string("Can't use when sealed"), 1200));
  // The seal is lifted, so the next refusal of the same skill must have another cause.
  own_->FStatus[3].Class = 0;

  // Aimed at its own side while the bar shows no fighter: cancelled, the
  // window stays open.
  shown.clear();
  pick(kSelfSkill);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(std::string("Can't use on this target"), 1500));
  EXPECT_TRUE(form_->Visible);

  // Any other skill becomes the fighter's choice and the window hides.
  shown.clear();
  pick(kBolt);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(own_->FSkillId, kBolt);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(BattleSkillFormTest, TipFlipsLeftAtTheScreenEdgeAndCutsItsNeed) {
  const TGy_ImgListItem& list = *form_->FSkillList;
  form_->SetPosition(100, 50);
  // Row 2 of a form at 100, 50 puts the tip at X = 331, right of the list, and at Y = 50 + 210 +
  // 64 = 324, with 32 pixels to a row.
  EXPECT_EQ(form_->TipPlace(list, 2).X, 100 + 18 + 208 + 5);
  EXPECT_EQ(form_->TipPlace(list, 2).Y, 50 + 210 + 32 * 2);
  // With the form at 474 the same sum would give X = 705. The tip goes to the other side instead,
  // 136 left of the list's edge at 492, which is 356.
  form_->SetPosition(800 - 18 - 208 - 100, 50);
  EXPECT_EQ(form_->TipPlace(list, 0).X, 800 - 208 - 100 - 136);

  // The third argument is an output that comes out above the text's length: 8 for the 6 letters of
  // "Attack", 16 for the 15 characters of the description.
  int32_t chars = 0, step = 0;
  EXPECT_EQ(form_->TipText(10001, true, chars, step), "Attack");
  EXPECT_EQ(chars, 8);
  EXPECT_EQ(form_->TipText(kBolt, true, chars, step), "A bolt of light");
  EXPECT_EQ(chars, 16);
}

// The automatic battle's skill choice reads the picker's shortcuts.
TEST_F(BattleSkillFormTest, AutomaticChoiceTakesTheFirstUsableSavedShortcut) {
  // The field reaches the form only through this link. The lambda holds the fixture's pointer, so
  // it must not outlive the test; TearDown resets the links.
  FightFieldLinks().SavedShortcut = [this](uint8_t kind, uint32_t id, int32_t position) {
    return form_->GetShortcut(kind, id, position);
  };
  // A nonzero answer means refused. kPlain is refused in first place, so the choice falls to kBolt
  // behind it, and to 10001 when nothing else is saved.
  FightFieldLinks().CanUseSkill = [](const THuman&, uint16_t& id, uint8_t, bool) {
    return uint8_t(id == kPlain ? 1 : 0);
  };
  SavedSkillShortcuts().Player = {kPlain, kBolt, 0, 0, 0};
  EXPECT_EQ(field_->PickAutoSkill(1), kBolt);
  SavedSkillShortcuts().Player = {kPlain, 0, 0, 0, 0};
  EXPECT_EQ(field_->PickAutoSkill(1), 10001);
  // A recorded use leads the next choice.
  SavedSkillShortcuts().Player = {};
  form_->RecordSkillUse(kBolt, 1);
  // RecordSkillUse changes the form's list but not the saved player row, and GetShortcut answers
  // from the saved row. The new first entry is therefore copied across by hand.
  SavedSkillShortcuts().Player = {form_->FPlayerShortcuts[1], 0, 0, 0, 0};
  EXPECT_EQ(field_->PickAutoSkill(1), kBolt);
}

// The picker over a player with one learnt skill and two shortcuts, the
// second refused by the fighter's state (its grey icon).
TEST_F(BattleSkillFormTest, ThePickerWithItsListsAndAGreyedShortcut) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleSkillPickerPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  // The pictures and fonts were written just now, so a directory listing cached earlier would not
  // hold them.
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  FightFieldLinks().CanUseSkill = [](const THuman&, uint16_t& id, uint8_t, bool) {
    return uint8_t(id == kPlain ? 1 : 0);
  };
  player_.SkillGrades[11] = 3;
  SavedSkillShortcuts().Player = {kBolt, kPlain, 0, 0, 0};
  form_->Show();
  EXPECT_EQ(form_->Left, (800 - TGy_BattleSkillForm::kWidth) / 2);
  // Cleared after Show, so that the picture holds only what PaintTree draws.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  TFq_HInputDevice device;
  // The far corner keeps the mouse off the form, so no hover look gets into the picture.
  device.InputMouseMove(0, 799, 599);
  form_->PaintTree(device);
  // The greyed shortcut shows the grey look of its icon.
  EXPECT_EQ(form_->FShortcutList->LineItems[1].Pictures[1].PictureIndex,
            PicDB->IndexOfName("Icon_sk10002s_g"));
  EXPECT_EQ(form_->FShortcutList->LineItems[0].Pictures[1].PictureIndex,
            PicDB->IndexOfName("Icon_sk10003s"));
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < TGy_BattleSkillForm::kHeight; ++y)
    for (int32_t x = 0; x < TGy_BattleSkillForm::kWidth; ++x)
      crop.push_back(Fb(form_->Left + x, form_->Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/battle_skill_picker.png", crop,
                                  TGy_BattleSkillForm::kWidth, TGy_BattleSkillForm::kHeight),
            "");
  // The checks above are EXPECTs, which carry on after a failure, so this cleanup is reached even
  // when the picture differs.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

}  // namespace battle_skill_form_cases
