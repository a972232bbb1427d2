// The system menus: what each entry arms, refuses, sends and closes, the
// placement at the mouse and the slide-out bar.
#include "hud/menus/system_menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/mouse_info.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "hud/main_buttons.h"
#include "hud/quit_links.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

// The party's leave request as its family composes it: the party host.
void RegisterPartyLeaveRequest(net::Dispatcher&, net::Composer& builders) {
  builders.on(
      13, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(13, 4).u32(LocalPlayer->TeamLeaderId).take());
      },
      "team");
}

struct SystemMenusTest : ::testing::Test {
  nettest::NetSession net{RegisterPartyLeaveRequest};
  TPlayer local;
  TFq_HInputDevice device;
  TFq_UIHandler handler{&device};
  TXe_GamePopupMenu popup;
  TXe_GameFight fight;
  TXe_GameSystem system;
  TVu_FriendSystem friends;
  TVu_GMPickMenu gmPick;
  TWk_SystemTeam team;
  Strings shown;
  std::vector<int32_t> cleared;
  int marked = 0;
  int closes = 0;
  fixtures::RecordingTimedMsgBox timed{[this](const std::string& text, int32_t ms) {
    shown.push_back(text + "/" + std::to_string(ms));
  }};

  SystemMenusTest() {
    LocalPlayer = &local;
    InputDevice = &device;
    UIHandler = &handler;
    Xe_GamePopupMenu = &popup;
    Xe_GameFight = &fight;
    Xe_GameSystem = &system;
    Vu_FriendSystem = &friends;
    Vu_GMPickMenu = &gmPick;
    Wk_SystemTeam = &team;
    MainButtonsLinks().SetupMouse = [](uint8_t mode) { MouseMode = mode; };
    SystemMenuLinks().MarkNearbyTargets = [this] { ++marked; };
    SystemMenuLinks().ClearTeam = [this](int32_t slot) { cleared.push_back(slot); };
    QuitLinks().CloseMainWindow = [this] { ++closes; };
  }
  ~SystemMenusTest() override {
    QuitLinks() = {};
    SystemMenuLinks() = {};
    MainButtonsLinks() = {};
    gui::ResetWindowFacades();
    MouseMode = 0;
    UIHandler = nullptr;
    InputDevice = nullptr;
    LocalPlayer = nullptr;
  }
  static void Press(TFq_Button* button) { button->OnLeftUp(); }
  void Role(uint8_t role) { local.TeamRole = role; }
};

// The battle entries: a party member is refused and arms nothing; anyone
// else arms the entry's cursor mode. The menu closes either way.
TEST_F(SystemMenusTest, BattleEntriesArmTheirModesOrRefuseAPartyMember) {
  struct Case {
    TFq_Button* TXe_GameFight::*Button;
    uint8_t Mode;
    std::string Refusal;
  } cases[] = {
      {&TXe_GameFight::SpectateButton, 3, "Not allowed/1000"},
      {&TXe_GameFight::JoinButton, 4, "Can't attack/1000"},
      {&TXe_GameFight::PKButton, 1, "Only the leader can PK/2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Refusal);
    for (const uint8_t role : {0, 1, 2}) {
      Role(role);
      MouseMode = 0;
      shown.clear();
      fight.Show();
      Press(fight.*c.Button);
      EXPECT_FALSE(fight.Visible);
      EXPECT_EQ(MouseMode, role == 2 ? 0 : c.Mode);
      EXPECT_EQ(shown, role == 2 ? Strings{c.Refusal} : Strings{});
    }
  }
  EXPECT_TRUE(net.Sent().empty());
}

// Even a refused PK marks the nearby targets and lifts the restricted mode.
TEST_F(SystemMenusTest, ARefusedPKStillMarksTargetsAndEndsTheRestrictedMode) {
  Role(2);
  handler.SetRestrictedMode(true);
  Press(fight.PKButton);
  EXPECT_EQ(marked, 1);
  EXPECT_FALSE(handler.Restricted);
  EXPECT_EQ(MouseMode, 0);
}

TEST_F(SystemMenusTest, PartyEntries) {
  // A member asking to join is told and the menu stays open.
  Role(2);
  team.Show();
  Press(team.JoinedButton);
  EXPECT_EQ(shown, Strings{"Leave this team to join another/1000"});
  EXPECT_TRUE(team.Visible);
  EXPECT_EQ(MouseMode, 0);
  // Anyone else arms the join mode and the menu closes.
  Role(0);
  Press(team.JoinedButton);
  EXPECT_EQ(MouseMode, 2);
  EXPECT_FALSE(team.Visible);

  // Leave: only a member sends 13/4 with the party's host; the menu closes
  // whether or not anything was sent.
  local.TeamLeaderId = 0x01020304;
  for (const uint8_t role : {0, 1, 2}) {
    Role(role);
    team.Show();
    Press(team.LeaveButton);
    EXPECT_FALSE(team.Visible);
  }
  EXPECT_EQ(net.Sent(), Strings{B({13, 4, 4, 3, 2, 1})});
  net.ClearSent();

  // Dissolve: only the leader; the members' slots in list order, then the
  // player itself.
  local.TeamSize = 2;
  local.TeamMembers[1].TargetId = 12;
  local.TeamMembers[2].TargetId = 7;
  for (const uint8_t role : {0, 2}) {
    Role(role);
    team.Show();
    Press(team.DissolveButton);
    EXPECT_FALSE(team.Visible);
  }
  EXPECT_TRUE(net.Sent().empty());
  EXPECT_TRUE(cleared.empty());
  Role(1);
  Press(team.DissolveButton);
  EXPECT_EQ(net.Sent(), Strings{B({13, 4, 4, 3, 2, 1})});
  EXPECT_EQ(cleared, (std::vector<int32_t>{12, 7, 0}));
}

TEST_F(SystemMenusTest, DissolvingWithAnEmptyPartyListClearsOnlyThePlayer) {
  Role(1);
  Press(team.DissolveButton);
  EXPECT_EQ(net.Sent().size(), 1u);
  EXPECT_EQ(cleared, (std::vector<int32_t>{0}));
}

// "Log out" closes the menus and nothing else; "Close" ends the program.
TEST_F(SystemMenusTest, SystemEntries) {
  popup.Show();
  fight.Show();
  system.Show();
  Press(system.LogoutButton);
  EXPECT_FALSE(popup.Visible || fight.Visible || system.Visible);
  EXPECT_TRUE(net.Sent().empty());
  EXPECT_EQ(closes, 0);

  system.Show();
  Press(system.VolumeButton);
  EXPECT_FALSE(system.Visible);
  EXPECT_EQ(gui::WindowFacade("TCw_sound_vol_Form").Calls, Strings{"ToggleVisible"});

  system.Show();
  Press(system.CloseButton);
  EXPECT_FALSE(system.Visible);
  EXPECT_EQ(closes, 1);
}

// The pop-up's entries open their menus; "Misc" leads to the GM picks, which
// arm cursor modes 6 to 8 for anyone (the tools themselves check the
// account).
TEST_F(SystemMenusTest, PopupEntriesOpenTheirMenus) {
  device.SetMousePos(400, 300);
  popup.Show();
  Press(popup.Buttons[1]);
  EXPECT_FALSE(popup.Visible);
  EXPECT_TRUE(fight.Visible);
  Press(popup.Buttons[1]);
  EXPECT_FALSE(fight.Visible);

  Press(popup.Buttons[2]);
  EXPECT_TRUE(team.Visible);
  // The centre of "Joined" lies under the mouse.
  EXPECT_EQ(team.Left + 10 + 35, 400);
  EXPECT_EQ(team.Top + 30 + 10, 300);

  Press(popup.Buttons[5]);
  EXPECT_TRUE(system.Visible);
  EXPECT_EQ(system.Top, 300);
  EXPECT_EQ(system.Left, 400 - 177 / 2);

  Press(popup.Buttons[4]);
  ASSERT_TRUE(gmPick.Visible);
  for (uint8_t mode = 6; mode <= 8; ++mode) {
    gmPick.Show();
    Press(gmPick.ModeButtons[size_t(mode - 6)]);
    EXPECT_FALSE(gmPick.Visible);
    EXPECT_EQ(MouseMode, mode);
  }
  EXPECT_TRUE(net.Sent().empty());
}

TEST_F(SystemMenusTest, MenusOpenedAtTheMouseStayOnTheScreen) {
  struct Case {
    int32_t MouseX, MouseY, Left, Top;
  } cases[] = {
      {790, 300, 800 - 140, 300},       // past the right edge
      {400, 590, 400 - 70, 600 - 140},  // past the bottom
      {20, 300, 0, 300},                // left of the screen
      {400, -20, 330, 0},               // above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.MouseX * 1000 + c.MouseY);
    friends.Hide();
    device.SetMousePos(c.MouseX, c.MouseY);
    friends.ToggleAtMouse();
    ASSERT_TRUE(friends.Visible);
    EXPECT_EQ(friends.Left, c.Left);
    EXPECT_EQ(friends.Top, c.Top);
  }
  // A second toggle hides it and lifts the restricted mode; while the
  // manager is restricted the menu opens where it was.
  handler.SetRestrictedMode(true);
  friends.ToggleAtMouse();
  EXPECT_FALSE(friends.Visible);
  EXPECT_FALSE(handler.Restricted);
  handler.SetRestrictedMode(true);
  device.SetMousePos(100, 100);
  friends.ToggleAtMouse();
  EXPECT_TRUE(friends.Visible);
  EXPECT_EQ(friends.Left, 330);
  EXPECT_EQ(friends.Top, 0);
}

// Each pose entry plays its emote on the local player, in any direction.
TEST_F(SystemMenusTest, ActionPosesPlayTheirEmotes) {
  TWk_ActPose poses;
  for (const auto& [button, code] : {std::pair{0, 26}, {1, 30}, {2, 16}}) {
    local.EmotePlaying = 0;
    Press(poses.Buttons[size_t(button)]);
    EXPECT_EQ(local.EmotePlaying, 1) << code;
    EXPECT_EQ(local.Action, code);
  }
  poses.Show();
  Press(poses.Buttons[3]);
  EXPECT_FALSE(poses.Visible);
}

TEST(SlideOutBar, SlidesFivepixelsAFrameAndReversesMidway) {
  TXe_GamePlatform bar;
  const int32_t start = bar.Buttons[0]->Left;
  EXPECT_EQ(start, 800 - 30);
  bar.TrackMouse(100, 300);  // outside the strip: nothing
  EXPECT_EQ(bar.Moving, 0);
  bar.TrackMouse(785, 300);
  ASSERT_EQ(bar.Moving, 1);
  bar.Slide();
  bar.Slide();
  EXPECT_EQ(bar.Buttons[0]->Left, start - 10);
  EXPECT_EQ(bar.Buttons[5]->Left, start - 10);
  // Leaving the strip mid-way turns it back from where it is.
  bar.TrackMouse(785, 460);
  bar.Slide();
  EXPECT_EQ(bar.Buttons[0]->Left, start - 5);
  bar.Slide();
  bar.Slide();
  EXPECT_EQ(bar.Buttons[0]->Left, 800);  // retracted past the start
  EXPECT_EQ(bar.Moving, 0);
  EXPECT_EQ(bar.Offset, 0);
  // Out all the way: six frames, then the stop.
  bar.TrackMouse(790, 150);
  for (int i = 0; i < 7; ++i)
    bar.Slide();
  EXPECT_EQ(bar.Moving, 0);
  EXPECT_EQ(bar.Offset, 30);
  EXPECT_EQ(bar.Buttons[0]->Left, 800 - 30);
}

}  // namespace
