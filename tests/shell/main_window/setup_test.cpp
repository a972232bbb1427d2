// The set-up: its table of rows, the owners' registrations, the markers and
// the error box of a failing step.
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "shell/start/login_background.h"
#include "shell/world/game_control.h"
#include "tests/shell/main_window/shell_fixture.h"
#include "text/chinese.h"

namespace {

// The result keeps table order, so a position in it is also the row's index in SetupRows().
std::vector<std::string> Keys(const shell::StartupTables& t) {
  std::vector<std::string> keys;
  for (const auto& row : t.SetupRows())
    keys.push_back(row.Key);
  return keys;
}

// A missing key gives keys.size(), one past the last index, so a result used as a subscript needs
// a key that is in the table.
size_t IndexOf(const std::vector<std::string>& keys, const std::string& key) {
  return size_t(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

TEST(StartupTables, MarkersRunInOrderAndAfterBlockRowsComeLast) {
  const shell::StartupTables t;
  const auto& rows = t.SetupRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().Marker, "e1");
  // Markers never go back: "e10-9" comes after "e10-8", "e11" after "e10-19".
  auto rank = [](const std::string& m) {
    // With "e10-9" the dash is at 3, so two digits after the "e" give major 10 and the rest gives
    // minor 9: rank 1009. "e10-19" gives 1019 and "e11" 1100, which holds the order as long as
    // minors stay below 100. A plain string comparison would put "e10-19" before "e10-9".
    const size_t dash = m.find('-');
    const int major =
        std::stoi(m.substr(1, dash == std::string::npos ? std::string::npos : dash - 1));
    const int minor = dash == std::string::npos ? 0 : std::stoi(m.substr(dash + 1));
    return major * 100 + minor;
  };
  // Equal ranks pass because several rows may share one marker.
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_LE(rank(rows[i - 1].Marker), rank(rows[i].Marker)) << rows[i].Key;
  std::vector<std::string> after;
  for (const auto& row : rows)
    if (row.AfterBlock) after.push_back(row.Marker);
  EXPECT_EQ(after, (std::vector<std::string>{"e15", "e16", "e17", "e18"}));
  EXPECT_TRUE(rows.back().AfterBlock);
  // The data tables load in their fixed order, before the managers.
  const auto keys = Keys(t);
  const char* tables[] = {"TalkTable",  "ItemTable",       "SkillMenuTable", "BuildingTable",
                          "RobotTable", "NpcTable",        "MarkTable",      "FormulaTable",
                          "SkillTable", "Pv_TMotionSkill", "SceneTable",     "TRelateTblMng"};
  // The + 1 demands direct neighbours: a new row put between two of these tables fails here even
  // if their order is kept.
  for (size_t i = 1; i < std::size(tables); ++i)
    EXPECT_EQ(IndexOf(keys, tables[i]), IndexOf(keys, tables[i - 1]) + 1) << tables[i];
  EXPECT_LT(IndexOf(keys, "PicDB"), IndexOf(keys, "LoadingThread"));
  EXPECT_LT(IndexOf(keys, "LoadingThread"), IndexOf(keys, "TalkTable"));
  EXPECT_EQ(keys[IndexOf(keys, "FrameTimer") + 1], "Mp3Player");
}

TEST(StartupTables, OwnersFillTheirRowsOnce) {
  shell::StartupTables t;
  const auto before = Keys(t);
  // The optional second callable becomes the row's FirstCall, checked below.
  t.RegisterCreate(
      "TalkTable", [] {}, [] {});
  EXPECT_EQ(Keys(t), before);  // the row keeps its place
  const auto& row = t.SetupRows()[IndexOf(before, "TalkTable")];
  EXPECT_TRUE(row.HasOwner());
  EXPECT_TRUE(row.FirstCall);
  // A second owner, an unknown row and a row the shell builds are refused.
  EXPECT_THROW(t.RegisterCreate("TalkTable", [] {}), std::logic_error);
  EXPECT_THROW(t.RegisterCreate("NoSuchTable", [] {}), std::logic_error);
  EXPECT_THROW(t.RegisterCreate("PicDB", [] {}), std::logic_error);
  EXPECT_THROW(t.RegisterFree("FCtrl", [] {}), std::logic_error);
  EXPECT_THROW(t.RegisterFree("NoSuchObject", [] {}), std::logic_error);
}

TEST(StartupTables, EveryFreeRowOfAnObjectGetsTheOwnersFree) {
  shell::StartupTables t;
  int freed = 0;
  // One registration has to reach each free row with this key, so the counter goes up once per row
  // and a second registration is refused.
  t.RegisterFree("TINNManage", [&] { ++freed; });
  int rows = 0;
  for (const auto& row : t.FreeRows()) {
    if (row.Key != "TINNManage") continue;
    ++rows;
    // Stops before the call below if the owner's free did not reach this row.
    ASSERT_TRUE(row.Free);
    row.Free();
  }
  EXPECT_EQ(rows, 2);  // freed in step 4 and named again in step 6
  EXPECT_EQ(freed, 2);
  EXPECT_THROW(t.RegisterFree("TINNManage", [] {}), std::logic_error);
}

class SetupTest : public ShellTest {};

TEST_F(SetupTest, RunsEveryRowInOrderWithStandInsForMissingOwners) {
  Start();
  const auto keys = Keys(tables_);
  // There must be exactly one trace line per row; a shorter trace would make the indexing in the
  // loop run past its end.
  ASSERT_EQ(trace_.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& row = tables_.SetupRows()[i];
    EXPECT_EQ(trace_[i], row.Marker + " " + row.Key + (row.HasOwner() ? "" : " (stand-in)"));
  }
  EXPECT_EQ(trace_.front(), "e1 FirstActions");
  EXPECT_EQ(trace_.back(), "e18 TFixedActionMgr (stand-in)");
  EXPECT_EQ(form_->Marker, "e18");
  EXPECT_TRUE(boxes_.Log.empty());
  // The shell's own objects and the registered owners' exist.
  EXPECT_NE(FCtrl, nullptr);
  EXPECT_NE(PicDB, nullptr);
  EXPECT_NE(FrameBuffer, nullptr);
  EXPECT_NE(ReceiveQueue, nullptr);
  EXPECT_NE(SendQueue, nullptr);
  EXPECT_NE(Ground, nullptr);
  EXPECT_NE(InputDevice, nullptr);
  ASSERT_NE(UIHandler, nullptr);
  EXPECT_EQ(UIHandler->Device(), InputDevice);
  EXPECT_TRUE(frameClock_.Running());
  // Start options from "Sinfo.txt"; the screen is not 800 x 600, so the
  // window keeps its border.
  EXPECT_EQ(form_->DisplayMode, 2);
  EXPECT_EQ(MemoryMode, FullMemory);
  EXPECT_EQ(ScreenWidth, 800);
  EXPECT_EQ(ScreenHalfHeight, 300);
  EXPECT_EQ(ZoomRect, Rect(0, 0, 800, 600));
  EXPECT_EQ(form_->LoginScreenShown, 0);
  EXPECT_TRUE(form_->LoginMusicOn);
  // The web-shop button: three looks stacked.
  EXPECT_EQ(form_->WebBtnWidth, kWebWidth);
  EXPECT_EQ(form_->WebBtnFrameHeight, kWebLookHeight);
}

// Uses Create() and not Start(), because Start() asserts that the set-up succeeds.
TEST_F(SetupTest, FailureInTheMainBlockNamesTheLastMarkerAndSkipsTheRest) {
  const struct {
    const char* key;     // the failing row
    const char* marker;  // the marker the box names
    bool clockStarts;
  } cases[] = {
      {"TextColors", "e5", false},     {"TalkTable", "e7", false}, {"TSportManage", "e8", false},
      {"SpecActionSet", "e14", false}, {"Mp3Player", "e14", true},  // after the clock has started
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case needs its own fixture. Without the renewal, the throwing "TextColors" owner of the
    // first case would still stop the second one at e5, before "TalkTable" is reached.
    TearDown();
    SetUp();
    tables_.RegisterCreate(c.key, [] { throw std::runtime_error("table missing"); });
    EXPECT_FALSE(Create());
    EXPECT_TRUE(form_->SetupFailed);
    ASSERT_EQ(boxes_.Log.size(), 1u);
    EXPECT_EQ(boxes_.Log[0].Text, std::string("Game error: ") + c.marker);
    // "Mp3Player" sits directly after the "FrameTimer" row, so it is the one case here in which
    // the clock already runs when the failure comes.
    EXPECT_EQ(frameClock_.Running(), c.clockStarts);
    // The failing row is the last of the main block to run; the four rows
    // after the block still run.
    ASSERT_GE(trace_.size(), 6u);
    const size_t n = trace_.size();
    EXPECT_EQ(trace_[n - 6], std::string(c.marker) + " " + c.key);
    EXPECT_EQ(trace_[n - 5], std::string(c.marker) + " failed");
    EXPECT_EQ(trace_[n - 4], "e15 TChangeBody (stand-in)");
    EXPECT_EQ(trace_[n - 1], "e18 TFixedActionMgr (stand-in)");
    EXPECT_EQ(form_->LoginScreenShown, 0);
  }
}

TEST_F(SetupTest, DisplayFollowsTheScreenAndTheStartOptions) {
  const struct {
    int32_t screenW, screenH, screenBits;
    bool windowed;
    bool fullScreen, borderless;
    int32_t bits;
  } cases[] = {
      {1024, 768, 16, true, false, false, 16},
      {800, 600, 16, true, false, true, 16},  // a window as large as the screen
      {1024, 768, 24, true, false, false, 24},
      {1024, 768, 8, true, false, false, 16},  // a depth the display cannot take
      {1024, 768, 32, false, true, false, 32},
  };
  for (const auto& c : cases) {
    // Labels a failure by screen width and depth, for example 1024 and 16 as 102416.
    SCOPED_TRACE(c.screenW * 100 + c.screenBits);
    TearDown();
    SetUp();
    // Has to follow SetUp(), which writes a "Sinfo.txt" asking for a window.
    if (!c.windowed) dir_.Write("Sinfo.txt", std::string("FullScreen\r\n"));
    platform::DisplayOptions seen;
    form_->Platform.ScreenMode = [&c](int32_t& w, int32_t& h, int32_t& bits) {
      w = c.screenW;
      h = c.screenH;
      bits = c.screenBits;
    };
    // The fixture's factory is copied first because the next assignment replaces it; the wrapper
    // records the options and then lets the copy make the headless display.
    auto open = form_->Platform.CreateDisplay;
    form_->Platform.CreateDisplay = [&](const platform::DisplayOptions& o) {
      seen = o;
      return open(o);
    };
    Start();
    EXPECT_EQ(seen.FullScreen, c.fullScreen);
    EXPECT_EQ(seen.Borderless, c.borderless);
    // For the 8-bit screen this differs from the screen's own depth: 16 is asked for instead.
    EXPECT_EQ(seen.Bits, c.bits);
    EXPECT_EQ(seen.Width, 800);
    EXPECT_EQ(seen.Title, "Game Online Light ");
    EXPECT_EQ(form_->DXDraw1->BitCount(), c.bits);
  }
}

TEST_F(SetupTest, FifteenBitDisplayIsMarked) {
  displayBits_ = 15;
  Start();
  EXPECT_TRUE(DisplayIs555);
  // The flag is read before this tear-down. The TearDown() below calls Destroy() again, which then
  // returns at once.
  Destroy();
  // SetUp() does not reset displayBits_, so the value set here lasts into the second Start().
  displayBits_ = 16;
  TearDown();
  SetUp();
  Start();
  EXPECT_FALSE(DisplayIs555);
}

// "Form_Team_3.bmp" lies beside a file that goes and has to survive, so the clean-up must pick
// files by name and not empty the folder. The second path is written in another letter case than
// the one looked up later.
TEST_F(SetupTest, FirstStepsCleanTheSkinsAndMakeThePlayerFolders) {
  dir_.Write("Menu/Skins/default/Form_Team_2.bmp", std::string("old"));
  dir_.Write("menu/skins/WHITE/potobook.jpg", std::string("old"));
  dir_.Write("Menu/Skins/default/Form_Team_3.bmp", std::string("kept"));
  // The files were written straight to disk, so cached directory contents are dropped before the
  // set-up looks for them, and again before the checks.
  platform::ForgetDirectoryCache();
  Start();
  platform::ForgetDirectoryCache();
  EXPECT_FALSE(platform::FileExists("Menu\\Skins\\default\\Form_Team_2.bmp"));
  EXPECT_FALSE(platform::FileExists("Menu\\Skins\\white\\potobook.jpg"));
  EXPECT_TRUE(platform::FileExists("Menu\\Skins\\default\\Form_Team_3.bmp"));
  for (const char* folder : {"Photo", "User", "Mp3s"})
    EXPECT_TRUE(platform::DirExists(folder)) << folder;
  // The trailing slash lets a relative name be appended directly.
  EXPECT_EQ(ExeDir.back(), '/');
}

TEST_F(SetupTest, ChineseLocaleStartsSimplifiedUnlessTheOptionsSayOtherwise) {
  // The locale belongs to the thread and not to the fixture, so it is put back at the end for
  // later tests.
  const uint32_t locale = platform::ThreadLocale();
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile);
    TearDown();
    SetUp();
    // SetUp() has just written this file; removing it leaves the locale to decide the language and
    // the defaults to decide the display.
    if (!withFile) std::filesystem::remove(dir_.Path() + "/Sinfo.txt");
    platform::ForgetDirectoryCache();
    platform::SetThreadLocale(2052);
    // Starting from 1 makes the 0 expected without a file a real change brought by locale 2052.
    // With the file, its "Traditional" line keeps 1 and "WindowScreen" gives display mode 2.
    LanguageMode = 1;
    Start();
    EXPECT_EQ(LanguageMode, withFile ? 1 : 0);
    EXPECT_EQ(form_->DisplayMode, withFile ? 2 : 1);
  }
  platform::SetThreadLocale(locale);
}

// failDisplay_ makes the factory return an empty pointer. The set-up ends there with one box, and
// neither the frame buffer nor FCtrl has been made.
TEST_F(SetupTest, DisplayThatCannotOpenStopsTheSetUpAtE3) {
  failDisplay_ = true;
  EXPECT_FALSE(Create());
  ASSERT_EQ(boxes_.Log.size(), 1u);
  EXPECT_EQ(boxes_.Log[0].Text, "Game error: e3");
  EXPECT_EQ(form_->DXDraw1, nullptr);
  EXPECT_EQ(FrameBuffer, nullptr);
  EXPECT_EQ(FCtrl, nullptr);
}

TEST_F(SetupTest, SwallowedFailuresLetTheSetUpGoOn) {
  int after = 0;
  // The door tables' first call, the font renderer and a row after the block
  // swallow their errors.
  tables_.RegisterCreate(
      "TRelateTblMng", [] {}, [] { throw std::runtime_error("doors"); });
  tables_.RegisterCreate("DrawFont", [] { throw std::runtime_error("fonts"); });
  tables_.RegisterCreate("TCostMoneyDoFuncManager", [] { throw std::runtime_error("e16"); });
  tables_.RegisterCreate("TActivityManager", [&] { ++after; });
  Start();
  EXPECT_FALSE(form_->SetupFailed);
  EXPECT_TRUE(boxes_.Log.empty());
  // This owner must still run exactly once although three others threw.
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(frameClock_.Running());
}

// "Mp3Player" is registered before "TalkTable" but expected after it: the table decides the order,
// not the registration. Each first call directly follows its own creation, and "TChangeBody" comes
// last as a row after the block.
TEST_F(SetupTest, OwnersRowsRunWithTheirFirstCallsInTableOrder) {
  std::vector<std::string> calls;
  for (const char* key : {"Mp3Player", "TalkTable", "FConnect", "TChangeBody"}) {
    const std::string k = key;
    // A second registration for the same row would throw std::logic_error.
    if (k == "FConnect") continue;  // registered by the fixture
    // The key is captured by value because k ends with each pass, while the callables run later in
    // Start(); calls outlives them and is taken by reference.
    tables_.RegisterCreate(
        k, [&calls, k] { calls.push_back(k); },
        [&calls, k] { calls.push_back(k + " first call"); });
  }
  Start();
  EXPECT_EQ(calls, (std::vector<std::string>{"TalkTable", "TalkTable first call", "Mp3Player",
                                             "Mp3Player first call", "TChangeBody",
                                             "TChangeBody first call"}));
}

}  // namespace
