// The game master's target tools: a click on another player in cursor mode
// 6, 7 or 8 through the real composer, and the lines they leave in the GM
// console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/base_player.h"
#include "graphics/mouse_info.h"
#include "hud/gm_target.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tools/gm_console.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"
#include "world/world_links.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

constexpr uint32_t kGameMaster = 150;  // account kind 105
constexpr uint32_t kOrdinary = 5000;   // account kind 0
constexpr uint32_t kClicked = 0x01020304;

struct GmTargetTest : ::testing::Test {
  nettest::NetSession net{RegisterGmConsoleMessages};
  TPlayer local;
  TPlayers clicked{7};
  TVu_GMForm tools;
  TGmForm console;
  bool inWorld = true;

  GmTargetTest() {
    LocalPlayer = &local;
    Vu_GMForm = &tools;
    GmForm = &console;
    local.CharId = kGameMaster;
    clicked.CharId = kClicked;
    world::WorldLinks().InWorld = [this] { return inWorld; };
    GmTargetLinks().NoteInConsole = [this](const std::string& line) {
      console.Memo5.push_back(line);
    };
  }
  ~GmTargetTest() override {
    GmTargetLinks() = {};
    world::ResetWorldLinks();
    MouseMode = 0;
    GmForm = nullptr;
    Vu_GMForm = nullptr;
    LocalPlayer = nullptr;
  }
  // The click on another player calls all three tools, as the map does.
  void ClickIn(uint8_t mode) {
    MouseMode = mode;
    tools.PickQuestionTarget(clicked);
    tools.PickMuteTarget(clicked);
    tools.PickUnmuteTarget(clicked);
  }
};

TEST_F(GmTargetTest, EachToolActsInItsOwnModeForAGameMaster) {
  const std::string id = std::to_string(kClicked);
  struct Case {
    uint8_t Mode;
    Strings Sent;
    std::string Line;
  } cases[] = {
      // The question has no message; only the console line tells of it.
      {6, {}, "\xB9\xEF\xAA\xB1\xAE\x61 " + id + " \xB0\xDD\xB0\xDD\xC3\x44"},
      {7,
       {B({16, 3, 4, 3, 2, 1, 0, 0, 0, 0, 0})},
       "\xAA\xB1\xAE\x61 " + id + " \xB3\x51\xB8\x54\xA8\xA5"},
      {8, {B({16, 4, 4, 3, 2, 1})}, "\xAA\xB1\xAE\x61 " + id + " \xB3\x51\xB8\xD1\xA8\xA5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Mode));
    tools = TVu_GMForm();
    console.Memo5.clear();
    net.ClearSent();
    ClickIn(c.Mode);
    EXPECT_EQ(net.Sent(), c.Sent);
    EXPECT_EQ(console.Memo5, Strings{c.Line});
    EXPECT_EQ(tools.QuestionTarget, c.Mode == 6 ? kClicked : 0u);
    EXPECT_EQ(tools.MuteTarget, c.Mode == 7 ? kClicked : 0u);
    EXPECT_EQ(tools.UnmuteTarget, c.Mode == 8 ? kClicked : 0u);
    // The cursor mode stays armed for the next pick.
    EXPECT_EQ(MouseMode, c.Mode);
  }
}

TEST_F(GmTargetTest, TheMuteCarriesTheConsolesMuteSettings) {
  console.MuteKind = 2;
  console.MuteValue = -1;
  ClickIn(7);
  EXPECT_EQ(net.Sent(), Strings{B({16, 3, 4, 3, 2, 1, 2, 255, 255, 255, 255})});
}

TEST_F(GmTargetTest, OtherModesOrdinaryAccountsAndTheWorldOutsideDoNothing) {
  for (const uint8_t mode : {0, 1, 5, 9})
    ClickIn(mode);
  local.CharId = kOrdinary;
  for (const uint8_t mode : {6, 7, 8})
    ClickIn(mode);
  EXPECT_TRUE(net.Sent().empty());
  EXPECT_TRUE(console.Memo5.empty());
  EXPECT_EQ(tools.MuteTarget, 0u);

  // Outside the game world the target is kept, but nothing goes out.
  local.CharId = kGameMaster;
  inWorld = false;
  ClickIn(7);
  EXPECT_EQ(tools.MuteTarget, kClicked);
  EXPECT_TRUE(net.Sent().empty());
  EXPECT_TRUE(console.Memo5.empty());
}

}  // namespace
