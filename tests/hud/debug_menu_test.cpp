// The developer debug menu and test window: the account checks, the number
// entries and the requests they leave on the send queue.
#include "hud/menus/debug_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_facade.h"
#include "hud/menus/developer_requests.h"
#include "hud/service_messages.h"
#include "platform/dev_switches.h"
#include "player/player.h"
#include "player/status_messages.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

constexpr uint32_t kDeveloper = 50;  // account kind 2
constexpr uint32_t kOrdinary = 5000;

struct DebugMenuTest : ::testing::Test {
  nettest::NetSession net{RegisterServiceMessages, RegisterStatusMessages,
                          RegisterDeveloperRequests};
  TPlayer local;
  TQo_DebugMenu menu;
  Strings shown;
  Strings movies;
  bool viewBusy = false;
  fixtures::RecordingTimedMsgBox timed{[this](const std::string& text, int32_t ms) {
    shown.push_back(text + "/" + std::to_string(ms));
  }};

  DebugMenuTest() {
    LocalPlayer = &local;
    local.CharId = kDeveloper;
    DebugMenuLinks().ViewModeActive = [this] { return viewBusy; };
    DebugMenuLinks().PlayTestMovie = [this](const std::string& name) { movies.push_back(name); };
    menu.Show();
  }
  ~DebugMenuTest() override {
    DebugMenuLinks() = {};
    StatRequestTexts() = {};
    gui::ResetWindowFacades();
    LocalPlayer = nullptr;
  }
  void Type(const std::string& text) { menu.TextBox->SetText(text); }
  // The entry at the position, pressed with the box holding Text.
  void Press(int32_t left, int32_t top, const std::string& text = "001") {
    Type(text);
    menu.Press(left, top);
  }
};

TEST_F(DebugMenuTest, NumberEntriesCheckTheirText) {
  // "DC ": 1..255 goes out as 67/1's byte; anything else sends nothing.
  for (const char* text : {"300", "0", "-5", "", "1a"})
    Press(10, 240, text);
  EXPECT_TRUE(net.Sent().empty());
  Press(10, 240, "12");
  EXPECT_EQ(net.Sent(), Strings{B({67, 1, 12})});
  EXPECT_EQ(menu.SecondCommand, std::string(1, char(12)));
  net.ClearSent();

  // "增FNpc": below 10000, or no NPC table that knows it: nothing changes.
  for (const char* text : {"9999", "20001", "70000"})
    Press(150, 120, text);
  EXPECT_TRUE(menu.CommandText.empty());

  // "Upgrade": digits only, 2..195; an empty box is refused the same way.
  for (const char* text : {"1a", "196", "", "1", " 5"})
    Press(10, 380, text);
  EXPECT_EQ(shown, Strings(5, "Enter the number from 2 to 195/1000"));
  shown.clear();
  Press(10, 380, "195");
  EXPECT_TRUE(shown.empty());
  // Major 28's developer minors compose nothing.
  EXPECT_TRUE(net.Sent().empty());
}

TEST_F(DebugMenuTest, EntriesBehindTheAccountCheckDoNothingForOthers) {
  local.CharId = kOrdinary;
  Press(10, 30);    // "close": the NPC report, type 105
  Press(0, 380);    // "Grp PVP" has no check
  Press(150, 330);  // "Delete", type 105
  EXPECT_EQ(net.Sent(), Strings{B({24, 4})});
  net.ClearSent();
  local.CharId = kDeveloper;
  local.Nickname = "Ann";
  Press(150, 330);
  EXPECT_EQ(net.Sent(), Strings{B({10, 1, 3, 'A', 'n', 'n'})});
}

// One 8/2 for the player and one for each owned pet slot, in slot order.
TEST_F(DebugMenuTest, AddBloodRestoresThePlayerAndEachPetInSlotOrder) {
  local.SetAttribute(attr::kMaxHp, 300);
  local.SetAttribute(attr::kMaxSp, 40);
  for (const uint8_t slot : {7, 2}) {
    local.Pets[slot]->LookReady = 1;  // the slot holds a pet
    local.Pets[slot]->SetAttribute(attr::kMaxHp, 100 + slot);
    local.Pets[slot]->SetAttribute(attr::kMaxSp, 10 + slot);
  }
  Press(10, 355);
  const auto body = [](uint8_t slot, uint8_t hp, uint8_t sp) {
    return B({8, 2, slot, 3, 25, hp, 0, 0, 0, 26, sp, 0, 0, 0, 66, 200, 0, 0, 0});
  };
  Strings expected{body(0, 44, 40), body(2, 102, 12), body(7, 107, 17)};
  expected[0][6] = 1;  // 300 = 44 + 256
  EXPECT_EQ(net.Sent(), expected);
}

TEST_F(DebugMenuTest, PlayTakesOnlyAPlainNameAndOnlyWhileNothingHoldsTheScreen) {
  for (const char* text : {"../x", "a/b", "sty\\x", "", "c:x", ".."})
    Press(10, 60, text);
  EXPECT_TRUE(movies.empty());
  EXPECT_TRUE(menu.Visible);
  viewBusy = true;
  Press(10, 60, "001");
  EXPECT_TRUE(movies.empty());
  viewBusy = false;
  local.CharId = kOrdinary;
  Press(10, 60, "001");
  EXPECT_TRUE(movies.empty());
  // Enter in the text box plays as the button does.
  local.CharId = kDeveloper;
  Type("intro");
  menu.TextBox->OnEnter();
  EXPECT_EQ(movies, Strings{"intro"});
  EXPECT_FALSE(menu.Visible);
}

TEST_F(DebugMenuTest, KindAndTestEntries) {
  local.SetAttribute(attr::kType, 2);
  Press(10, 460, "");  // "Skill+1" without a known skill: the kind request
  EXPECT_EQ(menu.KindByte, 2);
  EXPECT_EQ(menu.SkillNumber, 0u);
  Press(150, 430, "abc");  // "testing": no number, nothing
  EXPECT_TRUE(menu.Visible);
  Press(150, 430, "5");
  EXPECT_EQ(menu.TestNumber, 5u);
  EXPECT_FALSE(menu.Visible);
  EXPECT_TRUE(net.Sent().empty());

  // "Mining" inverts the counter's bits; "Sign" flips the show-all flag.
  menu.Press(10, 330);
  EXPECT_EQ(local.EffectBattleCounter, 255);
  menu.Press(10, 330);
  EXPECT_EQ(local.EffectBattleCounter, 0);
  menu.Press(150, 400);
  EXPECT_EQ(local.StarSignShowAll, 1);
}

TEST_F(DebugMenuTest, TheHiddenDissolveLeavesLeaveAtItsPlace) {
  ASSERT_NE(menu.ButtonAt(10, 90), nullptr);
  EXPECT_EQ(menu.ButtonAt(10, 90), menu.LeaveButton);
  EXPECT_FALSE(menu.DissolveButton->Visible);
  menu.Press(150, 240);  // "Bank": a window not built yet
  EXPECT_EQ(gui::WindowFacade("TMoneyAccountForm").Calls, Strings{"ToggleVisible"});
}

TEST(TestWindow, DebugTabsAndMenuNeedTheirAccountTypes) {
  TPlayer local;
  LocalPlayer = &local;
  TQo_DebugMenu menu;
  Qo_DebugMenu = &menu;
  TQo_TestForm1 test;
  DevSwitches() = {};
  local.CharId = kOrdinary;
  test.TestButton->OnLeftUp();
  test.DebugButton->OnLeftUp();
  EXPECT_FALSE(DevSwitches().TabControl2Visible);
  EXPECT_FALSE(menu.Visible);

  local.CharId = kDeveloper;
  local.SetUnsignedAttribute(attr::kExp, 1234);
  test.TestButton->OnLeftUp();
  EXPECT_TRUE(DevSwitches().TabControl2Visible);
  EXPECT_EQ(DevSwitches().Edit3, "1234");
  EXPECT_EQ(DevSwitches().DebugFlags[0], 1);
  test.DebugButton->OnLeftUp();
  EXPECT_TRUE(menu.Visible);
  test.TestButton->OnLeftUp();
  EXPECT_FALSE(DevSwitches().TabControl2Visible);
  DevSwitches() = {};
  Qo_DebugMenu = nullptr;
  LocalPlayer = nullptr;
}

}  // namespace
