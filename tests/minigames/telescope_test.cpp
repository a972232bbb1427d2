// The telescope view: the view picture's name, the exit panel and leaving.
#include <string>
#include <vector>

#include "minigames/telescope/telescope.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// The picture's name is a static function of number and kind, so it is tested without the fixture.
// The tests after it open the view with a server message and follow the exit panel, which appears
// when the view draws and goes away when the player leaves or the server ends the game.
TEST(TelescopeName, TheViewPicturesNameComesFromTheNumberAndTheKind) {
  struct Case {
    uint16_t N;
    uint32_t Kind;
    const char* Name;
  };
  // Kinds 0 and 1 share a prefix and kind 3 is the bare number. From 4 upwards the number plays no
  // part.
  for (const Case& c :
       {Case{12, 0, "bgp12"}, Case{12, 1, "bgp12"}, Case{7, 2, "JRole7"}, Case{59064, 3, "59064"},
        Case{0, 3, "0"}, Case{12, 4, "ScopeSky"}, Case{12, 65535, "ScopeSky"}}) {
    EXPECT_EQ(THv_Telescope::ViewName(c.N, c.Kind), c.Name) << c.N << "/" << c.Kind;
  }
}

class TelescopeTest : public MiniGameTest {};

TEST_F(TelescopeTest, ThePanelShowsWhileTheViewDrawsAndLeaveReportsOnce) {
  // Shown first, so that the check below proves the message hides it.
  start_.Show();
  // 0xB8, 0xE6 is 59064 with the low byte first; the kind, 3, follows in the same order.
  ASSERT_TRUE(Receive(B({57, 1, 24, 0xB8, 0xE6, 3, 0})));
  THv_Telescope* view = frame_.Game<THv_Telescope>(24);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Kind, 3u);
  EXPECT_FALSE(start_.Visible) << "type 24 has no rules page";
  EXPECT_EQ(explain_.GameType, 24);
  EXPECT_EQ(view->ViewVisible, 1);
  view->Draw();
  EXPECT_TRUE(explain_.Visible);
  net_.ClearSent();
  explain_.LeaveClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 0})});
  EXPECT_EQ(view->ViewVisible, 0);
  // Drawing is what showed the panel before, so it must not bring it back once the view is off.
  view->Draw();
  EXPECT_FALSE(explain_.Visible) << "after Leave nothing shows";
}

TEST_F(TelescopeTest, TheServersEndTakesThePanelAway) {
  ASSERT_TRUE(Receive(B({57, 1, 24, 1, 0, 4, 0})));
  THv_Telescope* view = frame_.Game<THv_Telescope>(24);
  ASSERT_NE(view, nullptr);
  view->Draw();
  ASSERT_TRUE(explain_.Visible);
  // The game is gone after this message, so view must not be used again.
  ASSERT_TRUE(Receive(B({57, 2})));
  EXPECT_EQ(frame_.Game<THv_Telescope>(24), nullptr);
  EXPECT_FALSE(explain_.Visible);
}

}  // namespace
}  // namespace minitest
