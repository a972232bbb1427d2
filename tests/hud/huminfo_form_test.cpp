// The player-information window: a click changes what the map draws at
// once, nothing undoes it, closing keeps it in the settings file, and in the
// short-memory mode boxes 2 and 3 are fixed ticks.
#include "hud/huminfo_form.h"

#include <gtest/gtest.h>

#include "actors/figure_links.h"
#include "gui/components/button.h"
#include "hud/system_form.h"
#include "hud/talk_settings.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/hud/chat_fixture.h"

namespace {

class HuminfoFormTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    ASSERT_TRUE(platform::CreateDir("user"));
    SystemForm = &system_;
    Zi_HuminfoForm = &form_;
  }
  void TearDown() override {
    SystemForm = nullptr;
    Zi_HuminfoForm = nullptr;
    MemoryMode = FullMemory;
    FigureLinks() = {};
    ChatTest::TearDown();
  }
  static void Click(TFq_Button* b) { b->OnLeftUp(); }

  TFq_SystemForm system_;
  TZi_HuminfoForm form_;
};

TEST_F(HuminfoFormTest, AClickTakesEffectAtOnceAndCloseKeepsItInTheFile) {
  system_.SaveSettings();  // the character's file, as its first game leaves it
  form_.Show();
  EXPECT_EQ(form_.Checks[7]->PictureName, "btn_Check_1");
  Click(form_.Checks[7]);
  // The map reads the switch before OK.
  EXPECT_FALSE(PlayerInfoSwitch(7));
  EXPECT_TRUE(PlayerInfoSwitch(6));
  EXPECT_EQ(form_.Checks[7]->PictureName, "");
  // The empty box still takes the click back.
  EXPECT_TRUE(form_.Checks[7]->HitTest(form_.Left + 20, form_.Top + 24 * 7 + 23));

  // Closed without OK: the change stays, and the settings file holds it
  // though the settings window never closed.
  form_.Hide();
  EXPECT_FALSE(system_.HumInfo[6]);
  SystemSettings read;
  ASSERT_TRUE(ReadSystemSettings(kOwnId, false, read));
  EXPECT_FALSE(read.HumInfo[6]);
  EXPECT_TRUE(read.HumInfo[5]);

  // Clicked twice and confirmed: on again, in the file too.
  form_.Show();
  Click(form_.Checks[7]);
  Click(form_.Checks[2]);
  Click(form_.Checks[2]);
  form_.Commit();
  EXPECT_FALSE(form_.Visible);
  ASSERT_TRUE(ReadSystemSettings(kOwnId, false, read));
  EXPECT_TRUE(read.HumInfo[6]);
  EXPECT_TRUE(read.HumInfo[1]);
  // The light switches reach the figure drawing's own flags at the click.
  Click(form_.Checks[11]);
  EXPECT_TRUE(FigureLinks().ShowOwnEffects);
  EXPECT_FALSE(FigureLinks().ShowOthersEffects);
  Click(form_.Checks[10]);
  Click(form_.Checks[11]);
  EXPECT_FALSE(FigureLinks().ShowOwnEffects);
  EXPECT_TRUE(FigureLinks().ShowOthersEffects);
  // Numbers outside 1..11 change nothing and read as on.
  form_.CheckClick(0);
  form_.CheckClick(12);
  EXPECT_TRUE(PlayerInfoSwitch(0) && PlayerInfoSwitch(12));
}

TEST_F(HuminfoFormTest, ShortMemoryFixesBoxesTwoAndThreeAsTicks) {
  const fixtures::Rgb tick{10, 200, 30};
  AddPicture("icon_check_1", fixtures::Picture(16, 16, tick));
  MemoryMode = ShortMemory;
  form_.Show();
  form_.CheckClick(2);
  form_.CheckClick(3);
  EXPECT_TRUE(PlayerInfoSwitch(2) && PlayerInfoSwitch(3));
  EXPECT_FALSE(form_.Checks[2]->Visible || form_.Checks[3]->Visible);
  EXPECT_TRUE(form_.Checks[4]->Visible);
  form_.Paint();
  EXPECT_EQ(Fb(150 + 19, 100 + 73), To565(tick));
  EXPECT_EQ(Fb(150 + 34, 100 + 118), To565(tick));
  EXPECT_NE(Fb(150 + 19, 100 + 120), To565(tick));

  // Other modes draw no ticks.
  ClearFrameBuffer();
  MemoryMode = HalfMemory;
  form_.Paint();
  EXPECT_NE(Fb(150 + 19, 100 + 73), To565(tick));
}

}  // namespace
