// The developers' battle lists act on the running battle's fighters and do
// nothing without a battle, a fighter or a sound table entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "gui/lists/editor.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/timed_msg_box.h"
#include "tools/battle_test_lists.h"

namespace {

struct BattleTestLists : ::testing::Test {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{[this](const std::string& t, int32_t) { shown.push_back(t); }};
  fixtures::FightFieldBuilder battle;
  BattleTestLists() { ControlledFighterIndex = 0; }
  ~BattleTestLists() override { ControlledFighterIndex = 0; }
};

TEST_F(BattleTestLists, PosesPlayOnTheControlledFighterOnly) {
  TWk_PoseListMenu::PlayPose(0);  // no battle: nothing, no crash
  TFightHum& f0 = battle.Place({.Slot = 0, .Id = 9});
  battle.Place({.Slot = 2, .Id = 11});
  f0.FActionBase = 8;
  TWk_PoseListMenu::PlayPose(0);
  EXPECT_EQ(f0.FActionBase, 0);
  TWk_PoseListMenu::PlayPose(0);
  EXPECT_EQ(f0.FActionBase, 0) << "a second press changes nothing further";

  TWk_ActionListMenu actions;
  actions.FighterEdit->SetText("150");
  actions.SetControlledFighter();
  EXPECT_EQ(ControlledFighterIndex, 150u);
  TWk_PoseListMenu::PlayPose(30);  // off the slots: nothing
  EXPECT_EQ(f0.FActionBase, 0);

  ControlledFighterIndex = 5;  // an empty slot
  TWk_PoseListMenu::PlayPose(30);
  TWk_ActionListMenu::SetAnimState(2);
  EXPECT_EQ(battle.Open().Fighter(5)->FAnimState, 0);

  ControlledFighterIndex = 2;
  TWk_PoseListMenu::PlayPose(36);
  EXPECT_EQ(battle.Open().Fighter(2)->FActionBase, 36);
  EXPECT_EQ(f0.FActionBase, 0);
}

TEST_F(BattleTestLists, TheEditorTakesOnlyAWholeNumber) {
  TWk_ActionListMenu actions;
  struct Case {
    const char* text;
    uint32_t index;  // starting from 3
    size_t messages;
  };
  for (const Case c : {Case{"7", 7, 1}, Case{"", 3, 0}, Case{"1a", 3, 0}, Case{"-1", 3, 0},
                       Case{"99999999999", 3, 0}}) {
    SCOPED_TRACE(c.text);
    ControlledFighterIndex = 3;
    shown.clear();
    actions.FighterEdit->Text = c.text;
    actions.SetControlledFighter();
    EXPECT_EQ(ControlledFighterIndex, c.index);
    ASSERT_EQ(shown.size(), c.messages);
  }
  actions.ChooseFighter(2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "\xB1\xB1\xA8\xEE"
            "FightHum:2");
}

TEST_F(BattleTestLists, AnimationStatesAndMotionStyleLandOnTheFighter) {
  TFightHum& f = battle.Place({.Slot = 0, .Id = 9});
  for (uint8_t state : {uint8_t(2), uint8_t(6), uint8_t(1), uint8_t(0)}) {
    TWk_ActionListMenu::SetAnimState(state);
    EXPECT_EQ(f.FAnimState, state);
  }
  TWk_ActionListMenu::SetMotionStyle(3);
  EXPECT_EQ(f.FMotionStyle, 3);
}

TEST_F(BattleTestLists, SkillTagsKeepTheLastSkillAndTheShakeToggles) {
  TWk_SkillListMenu skills;
  skills.PlaySkillByTag(2);  // no battle
  EXPECT_EQ(skills.LastSkillId, 0u);

  TFightField& field = battle.Open();
  TFightHum& commanded = battle.Place({.Slot = 3, .Id = 12, .Side = 1});
  field.CommandedSlot = 3;
  skills.PlaySkillByTag(2);
  EXPECT_EQ(skills.LastSkillId, 10001u);
  for (uint32_t tag : {14u, 51u}) {
    skills.PlaySkillByTag(tag);
    EXPECT_EQ(skills.LastTag, tag);
    EXPECT_EQ(skills.LastSkillId, 10001u) << tag;
  }
  skills.PlaySkillByTag(95);
  EXPECT_EQ(commanded.FSkillId, 20015);
  EXPECT_EQ(TWk_SkillListMenu::SkillOfTag(96), 20014u);
  EXPECT_EQ(TWk_SkillListMenu::SkillOfTag(14), 0u);

  const uint8_t before = field.ShakeActive;
  TWk_SkillListMenu::ToggleShake();
  EXPECT_NE(field.ShakeActive, before);
  TWk_SkillListMenu::ToggleShake();
  EXPECT_EQ(field.ShakeActive, before);
}

TEST(BattleSoundList, TagsNameTheirWeaponSounds) {
  struct Case {
    uint32_t tag;
    const char* file;
  };
  for (const Case c :
       {Case{11, "sound\\JU0020.wav"}, Case{72, "sound\\JU0002.wav"}, Case{73, "sound\\JU0003.wav"},
        Case{81, "sound\\JU0001.wav"}, Case{12, ""}, Case{0, ""}})
    EXPECT_EQ(TWk_SoundListMenu::SoundFileOfTag(c.tag), c.file) << c.tag;
}

TEST(BattleTestListsLeave, LeavingHidesThePoseActionAndSkillListsOnly) {
  TWk_PoseListMenu pose;
  TWk_ActionListMenu action;
  TWk_SkillListMenu skill;
  TWk_SoundListMenu sound;
  Wk_PoseListMenu = &pose;
  Wk_ActionListMenu = &action;
  Wk_SkillListMenu = &skill;
  Wk_SoundListMenu = &sound;
  for (TFq_Form* w : std::vector<TFq_Form*>{&pose, &action, &skill, &sound})
    w->Show();
  HideBattleTestLists();
  EXPECT_FALSE(pose.Visible);
  EXPECT_FALSE(action.Visible);
  EXPECT_FALSE(skill.Visible);
  EXPECT_TRUE(sound.Visible);
  Wk_PoseListMenu = nullptr;
  Wk_ActionListMenu = nullptr;
  Wk_SkillListMenu = nullptr;
  Wk_SoundListMenu = nullptr;
}

TEST(BattlePopups, EveryButtonHidesItsPopup) {
  TWk_FightPlayerMenu own;
  TWk_FightEnemyMenu enemy;
  for (TFq_Form* popup : std::vector<TFq_Form*>{&own, &enemy}) {
    ASSERT_FALSE(popup->Children.empty());
    for (TFq_GrBasic* button : popup->Children) {
      popup->Show();
      ASSERT_TRUE(static_cast<bool>(button->OnLeftUp));
      button->OnLeftUp();
      EXPECT_FALSE(popup->Visible) << button->Caption;
    }
  }
}

}  // namespace
