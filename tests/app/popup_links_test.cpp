// The program's wiring of the information pop-ups: each pop-up role of the
// window manager reaches its builder for the classes that own the role, the
// hot-key bar's skill buttons (which share a role) hide them, a building
// list keeps them, and the inventory's rebuild request and the hint
// bubble's position question reach the item pop-up.
#include <gtest/gtest.h>

#include <memory>

#include "actors/follow_npc.h"
#include "app/links.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/skills/skill_study_forms.h"
#include "features/skills/skill_tree_view.h"
#include "gui/base/gui_links.h"
#include "gui/input/input_device.h"
#include "gui/lists/tree_list.h"
#include "hud/popups/pop_info_form.h"
#include "hud/popups/skill_info.h"
#include "hud/skill_button.h"
#include "items/inventory_messages.h"
#include "items/item_icon.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"

namespace {

class PopupLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, 1001, "Sword");
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    PopInfoForm = &pop_;
    SkillInfoForm = &skill_;
    WirePopupLinks();
  }
  void TearDown() override {
    ResetGuiLinks();
    InventoryMessageLinks().RebuildItemPopup = nullptr;
    SkillTreeViewForm = nullptr;
    PopInfoForm = nullptr;
    SkillInfoForm = nullptr;
    ItemTable = nullptr;
  }
  bool Hover(TFq_GrBasic& control) {
    return GuiLinks().Popups[size_t(control.PopupRole)](control, device_);
  }

  std::unique_ptr<TFItem> items_;
  TFq_PopInfoForm pop_;
  Tfq_SkillInfoForm skill_;
  TFq_HInputDevice device_;
};

TEST_F(PopupLinks, EachRoleReachesItsBuilder) {
  TWk_ItemImage icon;
  icon.ItemId = 1001;
  EXPECT_TRUE(Hover(icon));
  EXPECT_TRUE(pop_.Visible);
  EXPECT_EQ(pop_.Lines.front(), "[ Sword ]");

  int32_t left = 0, top = 0;
  ASSERT_TRUE(GuiLinks().VisibleItemPopup(left, top));
  EXPECT_EQ((std::array{left, top}), (std::array{pop_.Left, pop_.Top}));
  InventoryMessageLinks().RebuildItemPopup();
  EXPECT_EQ(pop_.ForceRebuild, 1);

  // A building list keeps the pop-up; the hot-key bar's skill button does
  // not take the skill tree's role, so the pop-ups go.
  TStructTreeList buildings;
  EXPECT_TRUE(Hover(buildings));
  EXPECT_TRUE(pop_.Visible);
  Tfq_SkillButton hotKey;
  EXPECT_FALSE(Hover(hotKey));

  // A recipe list with nothing hovered hides the item pop-up itself.
  TGy_TreeList recipes;
  EXPECT_TRUE(Hover(recipes));
  EXPECT_FALSE(pop_.Visible);

  // The tree window's forget mode reaches the skill pop-up.
  TSkillTreeViewForm treeForm;
  SkillTreeViewForm = &treeForm;
  treeForm.ForgetMode = true;
  TSkillTreeView tree;
  EXPECT_TRUE(Hover(tree));
  EXPECT_TRUE(skill_.ForgetMode);

  skill_.Show();
  Hover(icon);
  ASSERT_TRUE(pop_.Visible);
  GuiLinks().HidePopups();
  EXPECT_FALSE(pop_.Visible);
  EXPECT_FALSE(skill_.Visible);
  EXPECT_FALSE(GuiLinks().VisibleItemPopup(left, top));
}

// Both icons of a partner study slot ask for the skill their slot stands for
// now, which the window keeps.
TEST_F(PopupLinks, PartnerStudyIconsReadTheirSlotsSkill) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  sw.Add().U16(tables::skill_field::Id, 15001).U16(tables::skill_field::Key, 1);
  TFSkill skills;
  skills.LoadFromBytes(sw.Write(), {}, notices);
  SkillTable = &skills;
  fixtures::TableFileWriter nw(tables::kNpcLayout);
  nw.Add().U16(tables::npc_field::Id, 3001).U16(tables::npc_field::Skills, 15001);
  TFNpc npcs;
  npcs.LoadFromBytes(nw.Write(), {}, notices);
  NpcTable = &npcs;
  TPlayer player;
  player.Pets[1] = std::make_unique<TFollowNpc>(3001, 0);
  player.Pets[1]->CharId = 3001;
  LocalPlayer = &player;
  TSkillNpcStudyForm form;
  SkillNpcStudyForm = &form;
  form.RevStudyList(std::string("\xFC\x02\x00\x00\x99\x3A", 6));  // [0, 15001]

  EXPECT_TRUE(Hover(*form.Icons[2]));
  EXPECT_TRUE(Hover(*form.GreyIcons[2]));
  EXPECT_EQ(pop_.BuildCount, 2u);
  EXPECT_TRUE(Hover(*form.GreyIcons[1]));  // an empty slot builds nothing
  EXPECT_EQ(pop_.BuildCount, 2u);

  SkillNpcStudyForm = nullptr;
  LocalPlayer = nullptr;
  NpcTable = nullptr;
  SkillTable = nullptr;
}

}  // namespace
