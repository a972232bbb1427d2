// The main and function button bars under the program's wiring: who flashes
// and stops the status button, who lays the bars out again and who sets the
// join button's mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/attribute_links.h"
#include "app/links.h"
#include "features/social/team_links.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "items/equip_form.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/return_to_server.h"
#include "shell/world/world_entry.h"

namespace {

// Puts a player, the two button bars and the equipment window behind their globals, then checks
// that a change in one reaches the others through the wiring done in the constructor. Attribute
// changes travel from the player to the main bar, clicks go from the bar to the window, and the
// layout and join-mode resets run through keyed rows of the shell tables. The destructor clears
// the globals and links before the members they refer to are destroyed.
class ButtonBarLinks : public ::testing::Test {
 protected:
  ButtonBarLinks() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    LocalPlayer = &player_;
    shell::ResetWorldEntry();
    WireActorsLinks();
    WireItemsLinks();
    WireHudLinks();
    RegisterMainButtons(shell::WorldEntry().Entry, shell::WorldEntry().WindowReset,
                        shell::ReturnTable());
    // The forms already exist here, since default member initializers run before the constructor
    // body.
    MainBtnForm = main_.get();
    FuncBtnForm = func_.get();
    EquipForm = form_.get();
  }
  ~ButtonBarLinks() override {
    EquipForm = nullptr;
    MainBtnForm = nullptr;
    FuncBtnForm = nullptr;
    LocalPlayer = nullptr;
    // The resize test leaves a width of 1024, so the size is put back for later tests.
    ScreenWidth = 800;
    ScreenHeight = 600;
    ScreenHalfWidth = 400;
    ScreenHalfHeight = 300;
    AttributeLinks() = {};
    TeamLinks() = {};
    MainButtonsLinks() = {};
    shell::ResetWorldEntry();
    gui::ResetWindowFacades();
  }

  // Runs the first row that has both the key and a function, passing over an unfilled row with the
  // same key. FAIL only leaves this helper, so the calling test carries on to its own checks.
  static void RunRow(const shell::EntryTable& table, const std::string& key) {
    for (const shell::EntryRow& row : table.Rows())
      if (row.Key == key && row.Run) return row.Run();
    FAIL() << "no filled row " << key;
  }
  bool Flashing() const { return main_->Buttons[1]->Animating; }

  TPlayer player_;
  std::unique_ptr<TGY_MainBtnForm> main_ = std::make_unique<TGY_MainBtnForm>();
  std::unique_ptr<TGY_FuncBtnForm> func_ = std::make_unique<TGY_FuncBtnForm>();
  std::unique_ptr<TFq_EquipForm2> form_ = std::make_unique<TFq_EquipForm2>();
};

TEST_F(ButtonBarLinks, NewStatPointsFlashTheStatusButtonUntilTheWindowOpensOrTheyAreSpent) {
  constexpr int32_t kStatPoints = 38;
  player_.SetAttribute(kStatPoints, 3);
  EXPECT_TRUE(Flashing());
  form_->Show();  // opening the status window stops it
  EXPECT_FALSE(Flashing());
  form_->Hide();
  EXPECT_FALSE(Flashing());

  // The first 3 points were never spent, so a rise from 3 to 5 is enough to start the flashing
  // again.
  player_.SetAttribute(kStatPoints, 5);
  EXPECT_TRUE(Flashing());
  // The window is already hidden from the earlier call, so Hide must stop the flashing even with
  // nothing to close.
  form_->Hide();  // closing stops it too
  EXPECT_FALSE(Flashing());

  player_.SetAttribute(kStatPoints, 6);
  player_.SetAttribute(kStatPoints, 2);  // fewer points keep it going
  EXPECT_TRUE(Flashing());
  player_.SetAttribute(kStatPoints, 0);
  EXPECT_FALSE(Flashing());
}

TEST_F(ButtonBarLinks, TheStatusButtonResetsTheEnhanceButtonAndTogglesTheWindow) {
  TFq_FixedButton& enhance = *form_->ForgeMenuButton;
  // None of these values match the ones checked below, so those can only come from the click.
  enhance.SetPicture("btn_potential", 10, 20, 30, 40, true, 0, 0, 30, 40);
  main_->ButtonClick(1);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(enhance.PictureName, "btn_EnhanceEquip");
  EXPECT_EQ(enhance.Left, 140);
  EXPECT_EQ(enhance.Top, 76);
  EXPECT_EQ(enhance.Width, 56);
  EXPECT_EQ(enhance.Height, 21);
  main_->ButtonClick(1);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(ButtonBarLinks, TheWindowResetAndTheResizeLayTheBarsOutAgain) {
  // Both bars leave mode 0 first, so that the reset of one and not the other can be seen.
  main_->LayoutButtons(1);
  func_->LayoutButtons(1);
  RunRow(shell::WorldEntry().WindowReset, "MainButtonLayout");
  EXPECT_EQ(main_->LayoutMode, 0);
  EXPECT_EQ(main_->Buttons[1]->Left, 800 - 302);
  EXPECT_EQ(func_->LayoutMode, 1);  // the window reset leaves the function bar

  // A resize keeps each bar's mode and follows the new width.
  main_->LayoutButtons(1);
  TForm1 form;
  form.ResizeDisplay(1);
  // Both bars are in mode 1 before the resize, so a fall back to 0 would show. The buttons keep
  // their distance from the right edge: 1024 - 345 puts the main one at 679.
  EXPECT_EQ(main_->LayoutMode, 1);
  EXPECT_EQ(main_->Buttons[1]->Left, 1024 - 345);
  EXPECT_EQ(main_->Buttons[1]->Top, 748 - 58);
  EXPECT_EQ(func_->LayoutMode, 1);
  EXPECT_EQ(func_->Buttons[1]->Left, 1024 - 328);
}

TEST_F(ButtonBarLinks, LeadingATeamInvitesAndTheServerListJoinsAgain) {
  // Starts from 2 so that the row's change to 1 is visible.
  func_->SetJoinMode(2);
  EXPECT_EQ(func_->JoinMode, 2);
  RunRow(shell::ReturnTable(), "FuncBtnJoinMode");
  EXPECT_EQ(func_->JoinMode, 1);
}

}  // namespace
