// The stage window: the two windows of the window table, the modes Show acts
// on, the tab switches and their layouts, the pages that follow the window,
// dragging and the victory claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/travel/stage_widgets.h"
#include "fixtures/sample_instance.h"
#include "fixtures/sample_screens.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "tests/travel/stage_fixture.h"

namespace {
namespace stage_form_cases {

using nettest::B;
using stage_test::StageTest;

// Adds an input device to the stage windows, because dragging asks it which window the mouse is
// over.
class StageFormTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    InputDevice = &device_;
  }
  void TearDown() override {
    // The global is cleared while device_ still exists, so the windows destroyed in the base
    // TearDown find no device rather than a stale one.
    InputDevice = nullptr;
    StageTest::TearDown();
  }
  TFq_HInputDevice device_;
};

TEST_F(StageFormTest, TheTableMakesTheBattleWindowFirstAndBothStartInBattleMode) {
  ASSERT_NE(BattleStageForm, nullptr);
  ASSERT_NE(StageForm, nullptr);
  ASSERT_NE(BattleStageForm, StageForm);
  // Both windows come from the same class, made with instance 0 and then 1, and must start alike:
  // 395 by 486, centred on the 800 by 600 screen with halves cut off, as (800 - 395) / 2 gives
  // 202.
  for (THb_StageForm* w : {BattleStageForm, StageForm}) {
    EXPECT_EQ(w->Mode, THb_StageForm::kBattleInfo);
    EXPECT_FALSE(w->Visible);
    EXPECT_EQ(w->PictureName, "Form_StageInfo_1");
    EXPECT_EQ(std::vector<int>({w->Left, w->Top, w->Width, w->Height}),
              std::vector<int>({202, 57, 395, 486}));
    for (TFq_FixedButton* tab : {w->MissionTab, w->InstanceTab, w->InfoTab, w->SpareMissionTab,
                                 w->SpareInstanceTab, w->VictoryButton})
      EXPECT_FALSE(tab->Visible);
    EXPECT_TRUE(w->OkButton->Visible);
  }
  // The battle page's window was made before it.
  ASSERT_NE(StageBattlePage, nullptr);
  // Windows are stored in the order they are made: the loading picture at 0, the dup page at 1 and
  // the battle page at 2, with the first stage window after them.
  EXPECT_EQ(windows_[2].get(), StageBattlePage);
}

TEST_F(StageFormTest, ShowActsOnTheModeItFinds) {
  struct Case {
    const char* Name;
    uint8_t Mode;
    uint8_t BattleRole;
    bool Shown;
    bool BattlePage;
    bool MissionPage;
  };
  for (const Case& c :
       {Case{"battle mode in a battle", 2, 1, true, true, false},
        Case{"battle mode outside one", 2, 0, false, false, false},
        Case{"missions", 3, 0, true, false, true}, Case{"instance", 4, 0, true, false, false}}) {
    SCOPED_TRACE(c.Name);
    // The rows share the same windows, so both are hidden first; a page left open by the row
    // before would otherwise pass for one opened by this Show.
    StageForm->Hide();
    StageBattlePage->Hide();
    StageMissionPage->Prepared = true;
    // The value 5 is a marker. Show in mission mode must turn it into -1 even though the page is
    // flagged as prepared, and the other modes must leave it alone.
    StageMissionPage->MainSelected = 5;
    player_.BattleRole = c.BattleRole;
    StageForm->Mode = c.Mode;
    StageForm->Show();
    EXPECT_EQ(StageForm->Visible, c.Shown);
    EXPECT_EQ(StageBattlePage->Visible, c.BattlePage);
    EXPECT_EQ(StageMissionPage->Visible, c.MissionPage);
    // Only the missions rebuild the page's main list, which drops its choice.
    EXPECT_EQ(StageMissionPage->MainSelected, c.Mode == 3 ? -1 : 5);
  }
}

TEST_F(StageFormTest, OnAnInterserverShowAndTheInstanceTabDoNothing) {
  system_.OnInterserver = true;
  StageForm->Mode = THb_StageForm::kMissions;
  StageForm->Show();
  EXPECT_FALSE(StageForm->Visible);
  // Show has just refused, so visibility is set directly to give ShowInstanceTab an open window
  // that it could close.
  StageForm->Visible = true;
  StageForm->VictoryButton->Visible = true;
  StageForm->ShowInstanceTab();
  EXPECT_TRUE(StageForm->Visible);
  // The victory button does go, although the switch itself is refused: the stage stays open and
  // the instance window stays shut.
  EXPECT_FALSE(StageForm->VictoryButton->Visible);
  EXPECT_FALSE(DupMisForm->Visible);
}

TEST_F(StageFormTest, TheInfoTabShrinksTheWindowAndTheMissionTabKeepsThatLayout) {
  // With a battle role set, the info tab's page has a reason to stay open. The next test covers
  // the case without one.
  player_.BattleRole = 1;
  StageForm->Mode = THb_StageForm::kMissions;
  StageForm->Show();
  EXPECT_TRUE(StageForm->MissionTab->Visible);
  EXPECT_TRUE(StageForm->MissionTab->StayDown);
  EXPECT_TRUE(StageForm->InstanceTab->Visible);
  StageForm->ShowInfoTab();
  EXPECT_EQ(StageForm->Mode, THb_StageForm::kBattleInfo);
  EXPECT_EQ(StageForm->PictureName, "Form_StageInfo_2");
  // The smaller layout is 319 by 430 and is centred anew: (800 - 319) / 2 gives 240 and (600 -
  // 430) / 2 gives 85. The buttons have to move with it, since their places are relative to the
  // window.
  EXPECT_EQ(
      std::vector<int>({StageForm->Left, StageForm->Top, StageForm->Width, StageForm->Height}),
      std::vector<int>({240, 85, 319, 430}));
  EXPECT_FALSE(StageForm->MissionTab->Visible);
  EXPECT_FALSE(StageForm->MissionTab->StayDown);
  EXPECT_EQ(std::pair(StageForm->OkButton->Left, StageForm->OkButton->Top), std::pair(90, 401));
  EXPECT_EQ(std::pair(StageForm->CloseButton->Left, StageForm->CloseButton->Top),
            std::pair(171, 401));
  EXPECT_EQ(std::pair(StageForm->CornerCloseButton->Left, StageForm->CornerCloseButton->Top),
            std::pair(297, 23));
  // The conditions lie over the window that shows them.
  EXPECT_TRUE(StageBattlePage->Visible);
  // The battle page takes its left edge and width from the window that opened it, here the small
  // layout and not the 395-pixel one.
  EXPECT_EQ(std::pair(StageBattlePage->Left, StageBattlePage->Width), std::pair(240, 319));

  StageForm->ShowMissionTab();
  EXPECT_EQ(StageForm->PictureName, "Form_StageMission_1");
  // Switching to the missions changes the picture but not the size, so the window keeps the 319 by
  // 430 it got from the info tab.
  EXPECT_EQ(std::pair(StageForm->Width, StageForm->Height), std::pair(319, 430));
  EXPECT_EQ(StageForm->OkButton->Left, 90);
  EXPECT_TRUE(StageMissionPage->Visible);
  EXPECT_FALSE(StageBattlePage->Visible);
}

TEST_F(StageFormTest, TheInfoTabOutsideABattleClosesAtTheNextPaintWithItsPage) {
  // Show would refuse in battle mode outside a battle, so the window is made visible by hand.
  StageForm->Visible = true;
  StageForm->ShowInfoTab();
  EXPECT_TRUE(StageBattlePage->Visible);
  // The tab switch itself does not look at the battle role and opens the page. Paint is where the
  // window finds that there is no battle and closes together with the page.
  StageForm->Paint();
  EXPECT_FALSE(StageForm->Visible);
  EXPECT_FALSE(StageBattlePage->Visible);
}

TEST_F(StageFormTest, HidingTakesThePagesOfTheMode) {
  player_.BattleRole = 1;
  // Two stage windows are open at once here: this one owns the battle page, while the other shows
  // missions and has the teleport page over it.
  BattleStageForm->Show();
  ASSERT_TRUE(StageBattlePage->Visible);
  EXPECT_EQ(StageBattlePage->Left, BattleStageForm->Left);
  StageForm->Mode = THb_StageForm::kMissions;
  StageForm->Show();
  StageTeleportPage->Show();
  // Hide must go by the window's own mode. If it closed every page, the conditions that belong to
  // the battle window would vanish with it.
  StageForm->Hide();
  EXPECT_FALSE(StageMissionPage->Visible);
  EXPECT_FALSE(StageTeleportPage->Visible);
  // The other window's conditions stay.
  EXPECT_TRUE(StageBattlePage->Visible);
  BattleStageForm->Hide();
  EXPECT_FALSE(StageBattlePage->Visible);
}

TEST_F(StageFormTest, TheInstanceTabHidesTheStageAndOpensTheInstanceWindow) {
  StageForm->Mode = THb_StageForm::kInstance;
  StageForm->Show();
  // A press inside the window, after Show in instance mode, is how the test gets the dup page up,
  // so that leaving through the tab has a page to close.
  StageForm->LeftButtonDown(ssLeft, StageForm->Left + 5, StageForm->Top + 5);
  EXPECT_TRUE(StageDupPage->Visible);
  EXPECT_EQ(StageForm->PictureName, "Form_StageDup_3");
  DupMisForm->StartCount = 1;  // else an empty queue opens the creation window
  StageForm->ShowInstanceTab();
  EXPECT_FALSE(StageForm->Visible);
  EXPECT_FALSE(StageDupPage->Visible);
  EXPECT_TRUE(DupMisForm->Visible);
}

TEST_F(StageFormTest, DraggingMovesTheWindowInsideTheScreenAndThePageFollowsOverIt) {
  StageForm->Mode = THb_StageForm::kInstance;
  StageForm->Show();
  const int32_t left = StageForm->Left, top = StageForm->Top;
  // The grab point is 50 right and 40 down from the window's corner. During the drag the corner is
  // the mouse position less this offset, so 150, 80 puts it at 100, 40.
  StageForm->LeftButtonDown(ssLeft, left + 50, top + 40);
  ASSERT_TRUE(StageForm->Grabbed);
  ASSERT_TRUE(StageDupPage->Visible);
  struct Case {
    bool Docked;
    int32_t X, Y;  // where the mouse goes
    int32_t Left, Top;
  };
  const int32_t w = StageForm->Width, h = StageForm->Height;
  // Undocked, a top of 5 becomes 0 and the bottom edge stops at 550, while a left of 5 stays.
  // Docked, a left of 5 becomes 0, a left of 710 is cut to 800 - w, and the top itself may go down
  // to 550 whatever the height.
  for (const Case& c :
       {Case{false, 150, 80, 100, 40}, Case{false, 150, 45, 100, 0},
        Case{false, 150, 200, 100, 550 - h}, Case{false, 55, 80, 5, 40}, Case{true, 55, 80, 0, 40},
        Case{true, 760, 80, 800 - w, 40}, Case{true, 150, 640, 100, 550}}) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << (c.Docked ? " docked" : ""));
    StageForm->Docked = c.Docked;
    // The place is worked out from the grab offset and not from the last position, so a row that
    // was cut at an edge does not shift the next one.
    StageForm->MouseMove(ssLeft, c.X, c.Y);
    EXPECT_EQ(std::pair(StageForm->Left, StageForm->Top), std::pair(c.Left, c.Top));
  }
  StageForm->Docked = false;
  StageForm->MouseMove(ssLeft, 150, 80);
  // Away from the stage window the page stays where it was.
  EXPECT_EQ(std::pair(StageDupPage->Left, StageDupPage->Top), std::pair(left, top));
  TFq_Form other;
  // Another form under the mouse has the same result as none: the stage window moves and its page
  // does not.
  device_.FStopObject = &other;
  StageForm->MouseMove(ssLeft, 150, 80);
  EXPECT_EQ(StageDupPage->Left, left);
  // The page follows once the device names the stage window as the one under the mouse. This also
  // stops the device from pointing at the local form above.
  device_.FStopObject = StageForm;
  StageForm->MouseMove(ssLeft, 150, 80);
  EXPECT_EQ(std::pair(StageDupPage->Left, StageDupPage->Top), std::pair(100, 40));
  // The button is up: the drag ends and the window stays.
  StageForm->MouseMove(0, 300, 300);
  EXPECT_FALSE(StageForm->Grabbed);
  StageForm->MouseMove(0, 300, 300);
  EXPECT_EQ(std::pair(StageForm->Left, StageForm->Top), std::pair(100, 40));
}

TEST_F(StageFormTest, TheVictoryClaimNeedsABattleAndAHundredPoints) {
  struct Case {
    uint8_t BattleRole;
    int32_t Points;
    const char* Text;
  };
  // The first row has plenty of points, so the missing battle alone refuses it. The other two sit
  // on either side of the limit: 99 is refused and 100 is enough.
  for (const Case& c :
       {Case{0, 500, "Use in battle only"}, Case{1, 99, "Not enough point"}, Case{1, 100, ""}}) {
    SCOPED_TRACE(c.Points);
    texts_.clear();
    ClearSent();
    player_.BattleRole = c.BattleRole;
    player_.MallPoints = c.Points;
    StageForm->ClaimVictory();
    // A row with a text expects that message for 2000 ms and no request; the remaining row expects
    // the request and no message.
    if (*c.Text) {
      EXPECT_EQ(texts_, (std::vector<std::pair<std::string, int32_t>>{{c.Text, 2000}}));
      EXPECT_TRUE(Sent().empty());
    } else {
      EXPECT_TRUE(texts_.empty());
      EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 168})});
    }
  }
}

TEST_F(StageFormTest, CloseEverythingHidesTheStageItsPagesAndTheAuxiliaryWindows) {
  player_.BattleRole = 1;
  StageForm->Mode = THb_StageForm::kMissions;
  StageForm->Show();
  // The mode is missions, yet pages of other modes are opened as well. HideStageWindows must reach
  // them all, where Hide on the window goes by its mode.
  StageDupPage->Show();
  StageTeleportPage->Show();
  StageBattlePage->Show();
  HelpModeForm->Show();
  StageTestPanel->Show();
  // The panel opens for a developer's account only, so this makes sure it was open and that the
  // check after closing means something.
  ASSERT_TRUE(StageTestPanel->Visible);
  HideStageWindows();
  for (TFq_Form* w : std::initializer_list<TFq_Form*>{StageForm, StageMissionPage, StageDupPage,
                                                      StageTeleportPage, StageBattlePage,
                                                      HelpModeForm, StageTestPanel})
    EXPECT_FALSE(w->Visible) << w->ClassTag;
}

TEST_F(StageFormTest, TheSampleInstallationHoldsEveryPictureTheWindowsName) {
  // The pictures are written after the windows were made, so the directory cache and the
  // remembered misses are cleared before any name is looked up again.
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleInstancePictures(dir_.Path());
  platform::ForgetDirectoryCache();
  PicDB->ForgetMisses();
  std::vector<std::string> missing;
  // A list of components still to visit replaces recursion: each one taken off adds its children,
  // so buttons and other nested parts are checked along with the windows.
  std::vector<const TFq_GrBasic*> todo;
  for (const auto& w : windows_)
    if (w.get() != StageMissionPage) todo.push_back(w.get());  // the mission page is its owner's
  while (!todo.empty()) {
    const TFq_GrBasic* o = todo.back();
    todo.pop_back();
    if (!o->PictureName.empty() && PicDB->IndexOrLoad(o->PictureName) == -1)
      missing.push_back(o->PictureName);
    todo.insert(todo.end(), o->Children.begin(), o->Children.end());
  }
  // These names are set when a tab or mode changes. The windows start with other pictures, so the
  // walk above does not meet them.
  for (const char* other : {"Form_StageInfo_2", "Form_StageMission_1", "Form_StageDup_1",
                            "Form_StageDup_2", "Form_StageDup_3"})
    if (PicDB->IndexOrLoad(other) == -1) missing.push_back(other);
  // Comparing the whole list, and not just its size, makes a failure print the names that could
  // not be loaded.
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace stage_form_cases
}  // namespace
