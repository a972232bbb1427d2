// The developer panel: its start states, the transition buttons' still
// picture rule, the 0..10 edits, the teleport's stops, the requests it
// queues, the --dev and account gate of its console, and the event areas of
// the debug drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/map_npc.h"
#include "features/events/event_manage.h"
#include "graphics/draw_switches.h"
#include "graphics/pic_db.h"
#include "login/teleport_target.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "shell/dev/dev_links.h"
#include "shell/dev/dev_panel.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "tests/support/timed_msg_box.h"
#include "tools/gm_form.h"
#include "world/map_draw.h"

namespace {

using Requests = std::vector<std::pair<int, int>>;

class DevPanelTest : public ::testing::Test {
 protected:
  // The panel, the links, the switches and the pointers set here are process-wide and outlive the
  // fixture object, so both SetUp and TearDown bring them to a known state. A test that relies on
  // start values needs no reset of its own.
  void SetUp() override {
    ResetDisplaySwitches();
    DrawSwitches() = {};
    GroundColourBars() = {};
    shell::ResetDevPanel();
    shell::DevLinks() = shell::TDevLinks();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    ctrl_ = std::make_unique<TFCtrl>();
    FCtrl = ctrl_.get();
    SendQueue = new StringQueue();
    net::ResetConnection();
    // Every request the panel sends, by its codes.
    for (const uint8_t major : {7, 11, 13})
      connect_.Builders.onMajor(
          major,
          [this, major](uint8_t minor, uint32_t, net::BodyList&) {
            // Keeps the codes and leaves the body unfilled, so sent_ can prove which requests went
            // through the connection but not what they carried.
            sent_.emplace_back(major, minor);
          },
          "test");
    FConnect = &connect_;
    SocketOpenedFlag = 1;
    Vu_Twinkle = &target_;
  }
  void TearDown() override {
    Vu_Twinkle = nullptr;
    SocketOpenedFlag = 0;
    FConnect = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    // GyBtn_Protocol sends whatever body is captured, so a leftover would reach the next test.
    CapturedProtocolBody.clear();
    LocalPlayer = nullptr;
    FCtrl = nullptr;
    Form1 = nullptr;
    shell::DevLinks() = shell::TDevLinks();
    shell::ResetDevPanel();
    FreeWorkBuffers();
    ScreenWidth = savedWidth_;
    ScreenHeight = savedHeight_;
    ResetDisplaySwitches();
    DrawSwitches() = {};
    GroundColourBars() = {};
  }
  shell::DevPanel& Panel() { return shell::TheDevPanel(); }
  void Run(const std::string& line) {
    std::string reply;
    EXPECT_TRUE(Panel().Run(line, reply)) << line << ": " << reply;
  }

  const int32_t savedWidth_ = ScreenWidth, savedHeight_ = ScreenHeight;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TFCtrl> ctrl_;
  TFConnect connect_;
  TVu_Twinkle target_;
  Requests sent_;
  std::vector<std::pair<std::string, int32_t>> prompts_;
  // Writes into prompts_, which is declared earlier and so is built before the box and destroyed
  // after it.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { prompts_.emplace_back(text, ms); }};
};

TEST_F(DevPanelTest, StartStatesAreInForce) {
  const shell::DevPanel& p = Panel();
  EXPECT_TRUE(DrawSwitches().ChkUseSoft);
  EXPECT_FALSE(DrawSwitches().ChkNoDrawJma);
  EXPECT_FALSE(net::Connection().CaptureProtocol);
  EXPECT_TRUE(p.ChkSmallMap && p.ChkFightMap && p.ChkSecFix && p.ChkThirdFix);
  EXPECT_TRUE(p.ChkFreeGridbuf && p.CBoxShowCarpet);
  EXPECT_FALSE(p.ChkOldLocate || p.CheckBox1 || p.Hv_ShowRobot || p.ChkSeeJma ||
               p.CheckBoxFightHumGrid || p.ChkFourFix || p.CheckBox2 || p.Kz_Used1 || p.Kz_Move ||
               p.Kz_FixFirst || p.Kz_Sit);
  // For element 0 a 1 means hidden: the drawing test gets its event areas after setting it to 0.
  EXPECT_EQ(FCtrl->DebugDrawSwitches, (std::array<uint8_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(p.Edit1, "12");
  EXPECT_EQ(p.Edit3, "0");
  EXPECT_EQ(p.Gy_TestLightVal1, "S10247");
  EXPECT_EQ(p.edMakeThing, "38034");
  EXPECT_EQ(p.ScrollBar4, 10);
  EXPECT_FALSE(p.TabControl2Visible || p.Panel1Visible || p.Panel4Visible);
  EXPECT_TRUE(CapturedProtocolBody.empty());
}

TEST_F(DevPanelTest, ControlsChangeTheirStates) {
  Run("Button40");
  Run("Button14");
  Run("Button50");
  // Three different elements have now been switched off. Running Button40 again turns element 0
  // back on, so the button toggles and does not merely clear.
  EXPECT_EQ(FCtrl->DebugDrawSwitches, (std::array<uint8_t, 4>{0, 1, 0, 0}));
  Run("Button40");
  EXPECT_EQ(FCtrl->DebugDrawSwitches[0], 1);
  Run("ChkUseSoft 0");
  EXPECT_FALSE(DrawSwitches().ChkUseSoft);
  Run("GyChk_Protocol 1");
  EXPECT_TRUE(net::Connection().CaptureProtocol);
  Run("ScrollBar2 300");
  EXPECT_EQ(GroundColourBars().ScrollBar2, 255);
  EXPECT_EQ(Panel().Label6, "255");
  // The status counter runs 1, 2, 3, 4, 0 into the log.
  for (int i = 0; i < 5; ++i)
    Run("Button28");
  EXPECT_EQ(Form1->Memo1.Lines(), (std::vector<std::string>{"1", "2", "3", "4", "0"}));

  std::string reply;
  EXPECT_FALSE(Panel().Run("NoSuchButton", reply));
  EXPECT_FALSE(Panel().Run("Edit3", reply));  // an edit needs its text
  // "yes" is not accepted as a state, and the refused line must leave the box as it was, on from
  // the start.
  EXPECT_FALSE(Panel().Run("ChkSecFix yes", reply));
  EXPECT_TRUE(Panel().ChkSecFix);
}

// Button18 with a still picture standing spends its first press on clearing it and starts
// transition 2 on the next. Button56 is the exception: it starts 16 at once and leaves StillMode
// at 1.
TEST_F(DevPanelTest, TransitionButtonsFirstClearAStandingStillPicture) {
  Form1->StillMode = 1;
  Run("Button18");
  EXPECT_EQ(Form1->StillMode, 0);
  EXPECT_EQ(Form1->TransKind, 0);
  Run("Button18");
  EXPECT_EQ(Form1->TransKind, 2);
  Form1->StillMode = 1;
  Run("Button56");
  EXPECT_EQ(Form1->TransKind, 16);
  EXPECT_EQ(Form1->StillMode, 1);
}

TEST_F(DevPanelTest, LevelEditsAboveTenBecomeTenWithoutStoring) {
  std::vector<int> stored;
  shell::DevLinks().SetFigureEffectLevel = [&](uint8_t v) { stored.push_back(v); };
  Run("Edit3 7");
  // 11 turns the edit's text into "10" but nothing is passed to the link, not even the 10. Text
  // that is no number stores nothing either, so 7 stays the single stored value.
  Run("Edit3 11");
  EXPECT_EQ(Panel().Edit3, "10");
  Run("Edit3 abc");
  EXPECT_EQ(stored, (std::vector<int>{7}));
}

TEST_F(DevPanelTest, TeleportStopsAtTheFirstEmptyEdit) {
  TPlayer player;
  player.TeamRole = 1;
  LocalPlayer = &player;
  FCtrl->InWorld = 1;
  Panel().Panel4Visible = true;
  // Map given, coordinates still empty. The steps before the missing X have taken effect by then
  // and are not undone: 13/4 is out and the target map is 12, while 7/0 is not sent and the panel
  // stays open.
  Run("SceneNumEditor 12");
  Run("btTwinkle");
  EXPECT_EQ(sent_, (Requests{{13, 4}}));
  EXPECT_EQ(prompts_, (std::vector<std::pair<std::string, int32_t>>{{"EnterX coord", 2000}}));
  EXPECT_EQ(target_.TargetMap, 12u);
  EXPECT_TRUE(Panel().Panel4Visible);

  player.TeamRole = 0;
  sent_.clear();
  Run("MapXEditor 30");
  Run("MapYEditor 40");
  Run("btTwinkle");
  EXPECT_EQ(sent_, (Requests{{7, 0}}));
  EXPECT_EQ(target_.TargetX, 30);
  EXPECT_EQ(target_.TargetY, 40);
  EXPECT_FALSE(Panel().Panel4Visible);

  // A map number beyond 16 bits stops before anything is stored or sent.
  sent_.clear();
  Run("SceneNumEditor 70000");
  Run("btTwinkle");
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(target_.TargetMap, 12u);
  // The trailing space matters: it gives the edit an empty text, whereas a bare edit name is
  // refused as a line without a value.
  Run("SceneNumEditor ");
  Run("btTwinkle");
  EXPECT_EQ(prompts_.back().first, "Enter map number");
}

// Button35 goes through the connection's builders and shows up in sent_; the frames of Button33
// and GyBtn_Protocol are found in SendQueue.
TEST_F(DevPanelTest, RequestButtonsQueueTheirBodies) {
  Run("Button35");
  EXPECT_EQ(sent_, (Requests{{11, 250}}));
  Run("GyBtn_Protocol");  // nothing captured: nothing queued
  EXPECT_TRUE(SendQueue->empty());
  Run("Button33");
  ASSERT_EQ(SendQueue->size(), 1u);
  // Frame head (4 bytes), then the battle command with 10000 little-endian.
  EXPECT_EQ(SendQueue->back().substr(4, 8), std::string("\x32\x01\x00\x02\x03\x02\x10\x27", 8));
  EXPECT_EQ(SendQueue->back().size(), 4u + 10u);
  CapturedProtocolBody = std::string("\x05\x01\x07", 3);
  Run("GyBtn_Protocol");
  ASSERT_EQ(SendQueue->size(), 2u);
  EXPECT_EQ(SendQueue->back().substr(4), CapturedProtocolBody);
}

TEST_F(DevPanelTest, PictureCheckButtonSaysWhetherTheNameListHolds) {
  Run("Button45");  // no picture database
  // A freshly built database passes the check, so the "error" before it stems from the missing
  // pointer. The pointer is cleared before db goes out of scope, and Button51 runs without a
  // database.
  TFq_CachePicDB db;
  PicDB = &db;
  Run("Button45");
  PicDB = nullptr;
  EXPECT_EQ(prompts_,
            (std::vector<std::pair<std::string, int32_t>>{{"error", 1500}, {"No error", 1500}}));
  Run("Button51");  // a round trip whose results nobody keeps
}

TEST_F(DevPanelTest, TeamTreeIsATextDump) {
  TPlayer player;
  player.Id = 42;
  player.TeamRole = 1;
  LocalPlayer = &player;
  shell::DevLinks().TeamInfo = [] {
    shell::TDevTeamInfo team;
    team.LeaderId = 42;
    team.MemberCount = 2;
    // Three entries against a MemberCount of 2: the dump prints each slot, the 0-0 one included,
    // and does not stop at the count.
    team.Members = {{{42, 1}, {77, 2}, {0, 0}}};
    team.Followers = {{"Ann", true}, {"Bo", false}};
    return team;
  };
  Run("Button3");
  EXPECT_TRUE(Panel().Panel1Visible);
  EXPECT_EQ(Panel().TreeView1,
            "42\n"
            "  TeamStatus: 1\n"
            "    LeaderID: 42\n"
            "    PartnerNum: 2\n"
            "    42-1\n"
            "    77-2\n"
            "    0-0\n"
            "    NpcCount: 2\n"
            "  Ann-T\n"
            "  Bo-F\n");
  LocalPlayer = nullptr;
}

TEST_F(DevPanelTest, ConsoleNeedsTheSwitchAndADeveloperAccount) {
  TPlayer player;
  struct Case {
    bool devSwitch;
    bool hasPlayer;
    uint32_t id;
    bool allowed;
  };
  // The switch and an accepted account are both needed: row one lacks the player, row two the
  // switch. The last three vary just the id, and of 5, 201 and 9000 the first passes.
  const Case cases[] = {{true, false, 0, false},
                        {false, true, 5, false},
                        {true, true, 5, true},       // developer
                        {true, true, 201, false},    // game master
                        {true, true, 9000, false}};  // ordinary
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + (c.devSwitch ? " --dev" : ""));
    player.Id = c.id;
    LocalPlayer = c.hasPlayer ? &player : nullptr;
    EXPECT_EQ(shell::DevCommandsAllowed(c.devSwitch), c.allowed);
    FCtrl->DebugDrawSwitches[0] = 1;
    shell::RunDevCommand("Button40", c.devSwitch);
    EXPECT_EQ(FCtrl->DebugDrawSwitches[0], c.allowed ? 0 : 1);
  }
  LocalPlayer = nullptr;
}

TEST_F(DevPanelTest, GmConsoleLinesNeedOnlyTheSwitch) {
  TGmForm console;
  // Has to run before GmForm is set, since it checks the answer given when no console exists.
  EXPECT_EQ(shell::RunDevCommand("gm Show Label26", true), "error: no GM console");
  GmForm = &console;
  EXPECT_EQ(shell::RunDevCommand("gm CheckBox3 1", false), "developer commands are not allowed");
  EXPECT_EQ(shell::RunDevCommand("gm CheckBox3 1", true), "ok");  // no player: any account
  EXPECT_EQ(shell::RunDevCommand("gm Show Label26", true), "ok 7");
  EXPECT_EQ(shell::RunDevCommand("gm NoSuchBox 1", true), "error: no such control");
  GmForm = nullptr;
}

TEST_F(DevPanelTest, AboutTestOutlinesEventAreasWhileSwitchOneIsOff) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  // Both sizes are set before the buffers are allocated, and the pixel lookup below counts on rows
  // of 800.
  AllocateWorkBuffers();
  // A door zone of 30 x 30 at (10, 10) and an event NPC at (105, 105) whose
  // role comes near within 5 either way.
  TEventManage events;
  events.Tables.Doors.resize(2);
  events.Tables.Doors[1].X = events.Tables.Doors[1].Y = 10;
  events.Tables.Doors[1].Width = events.Tables.Doors[1].Height = 30;
  events.Tables.Roles.resize(2);
  events.Tables.Roles[1].ApproachWidth = events.Tables.Roles[1].ApproachHeight = 5;
  MapNpcs[1] = std::make_unique<TMapNpc>(1501);
  MapNpcs[1]->PosX = MapNpcs[1]->PosY = 105;
  EventManage = &events;
  const auto pixel = [](int32_t x, int32_t y) { return FrameBuffer[y * 800 + x]; };
  // The first pass doubles as a check that the buffer is still black, so colour found after the
  // second pass comes from that pass.
  Form1->AboutTest();
  EXPECT_EQ(pixel(10, 10), 0) << "switch 1 hides the areas at start";

  FCtrl->DebugDrawSwitches[0] = 0;
  Form1->AboutTest();
  // $AAAA00 ($BBGGRR) in RGB565: no red, green 0xAA >> 2, blue 0xAA >> 3.
  constexpr uint16_t kOutline = (0xAA >> 2) << 5 | (0xAA >> 3);
  // The zone covers 10 to 40 inclusive with a border three pixels wide: columns 10 to 12 on the
  // left, 38 to 40 on the right. The points take two opposite corners and the innermost column of
  // each side.
  for (const auto& [x, y] : {std::pair{10, 10}, {12, 25}, {40, 40}, {38, 20}})
    EXPECT_EQ(pixel(x, y), kOutline) << x << "," << y;
  EXPECT_EQ(pixel(13, 25), 0) << "three pixels wide";
  EXPECT_EQ(pixel(25, 25), 0);
  // The NPC area is blended half-way with $800080 over black.
  EXPECT_NE(pixel(105, 105), 0);
  // 105 with 5 either way covers 100 to 110. The corner (100, 110) matching the centre shows a
  // filled area rather than an outline, and x 111 lies just outside.
  EXPECT_EQ(pixel(105, 105), pixel(100, 110));
  EXPECT_EQ(pixel(111, 105), 0);
  EventManage = nullptr;
  ClearMapNpcs();
}

}  // namespace
