// The map frame's shortcut buttons: the refusals of the story guide and its
// question, the story quest that 88/1 then carries, the battle conditions'
// toggle and the instance button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/travel/create_dup_mis_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/map_frame.h"
#include "features/travel/map_frame_links.h"
#include "features/travel/stage_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"

namespace {
namespace map_frame_shortcut_cases {

// Fixture for pressing the map frame's shortcuts without a running game. SetUp points the globals
// that the frame works through at this object's own members, so a test sets the player or the
// system form, calls a frame method and reads what landed where. Refusals arrive in timed_,
// questions in questions_.
class MapFrameShortcutTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &player_;
    SystemForm = &system_;
    TimedMsgBox = &timed_;
    MsgBox = &questions_;
    // The hook reads castleWar_ when it is called, so a test can flip the flag between two
    // presses.
    MapFrameLinks().InCastleWar = [this] { return castleWar_; };
  }
  void TearDown() override {
    // The hook captured this; left in the global links it would outlive the fixture.
    MapFrameLinks() = {};
    MsgBox = nullptr;
    TimedMsgBox = nullptr;
    SystemForm = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  TPlayer player_;
  TFq_SystemForm system_;
  TFq_TalkMsgFormPlus timed_;
  TFq_TalkMsgFormPlus questions_;
  bool castleWar_ = false;
  Tfq_MapFrame frame_;
};

// The first row sets both the castle war and the interserver, so its text shows which refusal is
// checked first. The team refusal is tried alone.
TEST_F(MapFrameShortcutTest, StoryGuideRefusesInTheSpectatorSeatFirstThenOnAnInterserver) {
  struct Case {
    bool CastleWar;
    bool Interserver;
    uint8_t TeamRole;
    std::string Text;
    int32_t Ms;
  };
  for (const Case& c : {Case{true, true, 0, "Can't use in spectator mode", 1200},
                        Case{false, true, 0, "Doesn't work on Interserver", 2000},
                        Case{false, false, 2, "Cant do in team", 1000}}) {
    SCOPED_TRACE(c.Text);
    castleWar_ = c.CastleWar;
    system_.OnInterserver = c.Interserver;
    player_.TeamRole = c.TeamRole;
    // Both boxes live through all rows. Without clearing, text left by one row could pass or fail
    // the next.
    timed_.Text.clear();
    questions_.Text.clear();
    frame_.StoryGuide();
    EXPECT_EQ(std::pair(timed_.Text, timed_.DurationMs), std::pair(c.Text, c.Ms));
    EXPECT_EQ(questions_.Text, "");
  }
}

TEST_F(MapFrameShortcutTest, StoryGuideAsksAndItsAnswerTakesTheNextStoryQuest) {
  frame_.StoryGuide();
  EXPECT_EQ(questions_.Text, "Go to next story quest?");
  EXPECT_EQ(timed_.Text, "");
  // A value other than 0, so that the 0 below must have been written by the call.
  frame_.NextStoryQuest = 77;
  frame_.GoNextStoryQuest();
  // Without a quest list there is no next quest: 0 is what 88/1 carries.
  EXPECT_EQ(frame_.NextStoryQuest, 0);
}

// Adds the stage and instance windows. The base fixture is set up first and torn down last.
class MapFrameStageTest : public MapFrameShortcutTest {
 protected:
  void SetUp() override {
    MapFrameShortcutTest::SetUp();
    BattleStageForm = &battleStage_;
    StageForm = &stage_;
    DupMisForm = &instance_;
    CreateDupMisForm = &creation_;
  }
  void TearDown() override {
    CreateDupMisForm = nullptr;
    DupMisForm = nullptr;
    StageForm = nullptr;
    BattleStageForm = nullptr;
    MapFrameShortcutTest::TearDown();
  }
  THb_StageForm battleStage_;
  THb_StageForm stage_;
  TDupMisForm instance_;
  TCreateDupMisForm creation_;
};

// Outside a battle a press still switches the tab but leaves the window hidden. With a battle role
// the next press opens it and the one after closes it.
TEST_F(MapFrameStageTest, TheWinLoseButtonTogglesTheBattleConditionsOnlyInABattle) {
  battleStage_.Mode = THb_StageForm::kMissions;
  frame_.ToggleWinLose();
  EXPECT_EQ(battleStage_.Mode, THb_StageForm::kBattleInfo);
  EXPECT_FALSE(battleStage_.Visible) << "outside a battle";
  player_.BattleRole = 1;
  frame_.ToggleWinLose();
  EXPECT_TRUE(battleStage_.IsBattleInfoShown());
  frame_.ToggleWinLose();
  EXPECT_FALSE(battleStage_.Visible);
  // Both stage windows have the same type; this one must stay untouched.
  EXPECT_FALSE(stage_.Visible);
}

// The steps build on each other: each press starts from the windows the previous one left.
TEST_F(MapFrameStageTest, TheInstanceButtonOpensTheInstanceWindowAndClosesItWithTheOthers) {
  instance_.StartCount = 1;  // else an empty queue opens the creation window
  frame_.OpenStage();
  EXPECT_EQ(stage_.Mode, THb_StageForm::kInstance);
  EXPECT_FALSE(stage_.Visible);
  EXPECT_TRUE(instance_.Visible);
  // The instance windows open: all four close.
  creation_.Visible = true;
  frame_.OpenStage();
  EXPECT_FALSE(instance_.Visible);
  EXPECT_FALSE(creation_.Visible);
  EXPECT_FALSE(stage_.Visible);
  // The stage window shown: only its instance tab.
  stage_.Visible = true;
  frame_.OpenStage();
  EXPECT_FALSE(stage_.Visible);
  EXPECT_TRUE(instance_.Visible);
  // Refused on an interserver: nothing changes.
  system_.OnInterserver = true;
  // The instance window is still open here, so an accepted press would have closed it.
  frame_.OpenStage();
  EXPECT_EQ(timed_.Text, "Doesn't work on Interserver");
  EXPECT_TRUE(instance_.Visible);
}

}  // namespace map_frame_shortcut_cases
}  // namespace
