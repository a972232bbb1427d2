// The map frame's shortcut buttons: the refusals of the story guide and its
// question, and the story quest that 88/1 then carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/travel/map_frame.h"
#include "features/travel/map_frame_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"

namespace {
namespace map_frame_shortcut_cases {

class MapFrameShortcutTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &player_;
    SystemForm = &system_;
    TimedMsgBox = &timed_;
    MsgBox = &questions_;
    MapFrameLinks().InCastleWar = [this] { return castleWar_; };
  }
  void TearDown() override {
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
  frame_.NextStoryQuest = 77;
  frame_.GoNextStoryQuest();
  // Without a quest list there is no next quest: 0 is what 88/1 carries.
  EXPECT_EQ(frame_.NextStoryQuest, 0);
}

}  // namespace map_frame_shortcut_cases
}  // namespace
