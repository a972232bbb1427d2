// The program's wiring of the skill-point planners: Ctrl+K toggles the
// player's, Ctrl+Shift+K the current pet's; the hot-key bar's paint
// refreshes its slot marks.
#include <gtest/gtest.h>

#include <memory>

#include "actors/follow_npc.h"
#include "app/links.h"
#include "features/skills/skill_planners.h"
#include "gui/base/gui_types.h"
#include "gui/input/input_device.h"
#include "hud/hotkey_bar.h"
#include "hud/hotkey_links.h"
#include "player/player.h"
#include "shell/frame/display_helpers.h"

namespace {

// Puts a player and both planner windows behind the globals, then wires the HUD. The tests act
// through the shortcut table or the bar's paint and read the result from the windows.
class SkillPlannerLinks : public ::testing::Test {
 protected:
  SkillPlannerLinks() {
    // The shortcut table is shared by the whole process, so it is reset before the wiring to keep
    // an earlier test's state from answering the key.
    shell::ShortcutKeyTable().Reset();
    LocalPlayer = &player_;
    // Attribute 24 gives the player type 2, which the page check in the first test relies on.
    player_.StoreAttribute(24, 2);
    SkillPlannerForm = &player_form_;
    NPCSkillTreeForm = &partner_form_;
    WireHudLinks();
  }
  // Members outlive the destructor's body, so the globals are cleared while the objects they point
  // at still exist.
  ~SkillPlannerLinks() override {
    shell::ShortcutKeyTable().Reset();
    HotKeyLinks() = {};
    SkillPlannerForm = nullptr;
    NPCSkillTreeForm = nullptr;
    HotKeyForm = nullptr;
    LocalPlayer = nullptr;
  }
  // Sends K with the given shift state through the shared table and returns its answer, so a test
  // can check both that the key was taken and what it did.
  shell::KeyAnswer Press(uint8_t shift) {
    uint16_t key = 'K';
    return shell::ShortcutKeyTable().Run(key, shift);
  }

  TPlayer player_;
  TFq_SkillTreeForm player_form_;
  TFq_NPCSkillTreeForm partner_form_;
};

TEST_F(SkillPlannerLinks, CtrlKTogglesThePlayersPlannerAndCtrlShiftKThePets) {
  EXPECT_EQ(Press(ssCtrl), shell::KeyAnswer::Used);
  EXPECT_TRUE(player_form_.Visible);
  EXPECT_EQ(player_form_.CurrentPage, 1) << "type 2 opens its own page";
  EXPECT_EQ(Press(ssCtrl), shell::KeyAnswer::Used);
  EXPECT_FALSE(player_form_.Visible);

  // Without a pet the key still counts as used although no window opens, and the added Shift must
  // not fall through to the player's planner.
  EXPECT_EQ(Press(ssCtrl | ssShift), shell::KeyAnswer::Used);
  EXPECT_FALSE(partner_form_.Visible) << "no current pet";
  EXPECT_FALSE(player_form_.Visible);
  player_.Pets[3] = std::make_unique<TFollowNpc>(1, 0);
  player_.CurrentPetSlot = 3;
  EXPECT_EQ(Press(ssCtrl | ssShift), shell::KeyAnswer::Used);
  EXPECT_TRUE(partner_form_.Visible);
  // Partner is a borrowed pointer to the pet that the player's slot 3 owns.
  EXPECT_EQ(partner_form_.Partner, player_.Pets[3].get());
}

TEST_F(SkillPlannerLinks, TheBarsPaintRefreshesItsSlotMarks) {
  TFq_HotKeyForm bar;
  HotKeyForm = &bar;
  bar.StoreSlot(77, 1, 1, 1);  // an item the player does not carry
  // Item 77 is put both in the stored assignment and in the visible slot, because the paint has to
  // clear the two together.
  bar.ShowSlot(1, 1, 77, -1, 0);
  bar.Visible = true;
  TFq_HInputDevice device;
  bar.PaintTree(device);
  EXPECT_EQ(bar.Assignments[1][1].Id, 0);
  EXPECT_EQ(bar.Slots[1]->Id(), 0);
}

}  // namespace
