/*
 * Clicks, lays out and paints the two button bars at the bottom of the screen, and checks what
 * they refuse, open, arm and draw. The shared fixture builds both bars and installs hooks that
 * stand in for the rest of the game. Those hooks feed the bars switches such as castleWar_,
 * blocked_ and friends_, and collect the results in opened_, shown_ and MouseMode. State that
 * follows the scene or the pointer mode is brought up to date by painting a frame, so those tests
 * change a global and then call Frame before they look.
 */
#include "hud/main_buttons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/map_rules.h"
#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "hud/system_form.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

// These three colours stay distinct after To565, so a pixel tells which picture was drawn there.
constexpr fixtures::Rgb kBack{40, 40, 120};
constexpr fixtures::Rgb kEmpty{60, 60, 60};
constexpr fixtures::Rgb kFull{240, 200, 0};

// Searches upward for the first id that AccountKind puts in kind 105. A result of 0 means none was
// found below a million.
int32_t GameMasterId() {
  for (int32_t id = 1; id < 1'000'000; ++id)
    if (AccountKind(id) == 105) return id;
  return 0;
}

// Owns both bars and publishes them through the globals the bar code reads. The hooks capture
// this, so they must not outlive the fixture.
class ButtonBarsTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    MouseInfo = &mouse_;
    MouseMode = 0;
    main_ = new TGY_MainBtnForm();
    func_ = new TGY_FuncBtnForm();
    MainBtnForm = main_;
    FuncBtnForm = func_;
    TMainButtonsLinks& l = MainButtonsLinks();
    l.InCastleWar = [this] { return castleWar_; };
    l.OpenMainWindow = [this](int32_t tag) { opened_.push_back(tag); };
    // The offset of 100 lets one list serve both bars: tag 5 from the main bar is stored as 5, tag
    // 10 from the function bar as 110.
    l.OpenFuncWindow = [this](int32_t tag) { opened_.push_back(100 + tag); };
    // Sets the mode and leaves the cursor alone, so a changed NormalKind has to come from
    // elsewhere in the click.
    l.SetupMouse = [](uint8_t mode) { MouseMode = mode; };
    l.ActionBlocked = [this] { return blocked_; };
    SystemForm = &system_;
    l.FriendCount = [this] { return friends_; };
  }
  void TearDown() override {
    delete main_;
    delete func_;
    // The hooks hold a pointer to this fixture, and would dangle in the next test if they stayed
    // installed.
    MainButtonsLinks() = {};
    SystemForm = nullptr;
    // The ShowGameUi test installs hooks that refer to its own local list, which is gone by now.
    GameUiLinks() = {};
    MouseInfo = nullptr;
    MouseMode = 0;
    MemoryMode = FullMemory;
    ChatTest::TearDown();
  }
  // Forces the form visible first, so a test of per-frame updates does not depend on whether Show
  // would have allowed it.
  void Frame(TFq_FixedForm& form) {
    form.Visible = true;
    form.PaintTree(device_);
  }

  TGY_MainBtnForm* main_ = nullptr;
  TGY_FuncBtnForm* func_ = nullptr;
  TMouseInfo mouse_;
  TFq_HInputDevice device_;
  bool castleWar_ = false, blocked_ = false;
  TFq_SystemForm system_;
  int32_t friends_ = 0;
  std::vector<int32_t> opened_;
  std::vector<std::string> shown_;
  // Joins text and duration into one string, so "Unable to use" for 1200 ms is recorded as "Unable
  // to use@1200". It stands after shown_ because members are destroyed in reverse order and the
  // callback writes to that list.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "@" + std::to_string(ms));
  }};
};

TEST_F(ButtonBarsTest, MainBarLayoutPlacesTheCityButtonFourthInModeOne) {
  struct Case {
    uint8_t mode;
    std::vector<int32_t> lefts;  // buttons 1..8; -1: not placed
  };
  // Buttons stand 43 pixels apart. Mode 1 moves the first three one step left (498 becomes 455)
  // and puts button 8 in the gap at 584, while buttons 4 to 7 keep their places.
  const std::vector<Case> cases = {
      {0, {498, 541, 584, 627, 670, 713, 756, -1}},
      {1, {455, 498, 541, 627, 670, 713, 756, 584}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    TGY_MainBtnForm bar;
    // Taken before the layout, so in mode 0 the check proves that button 8 keeps the Left it was
    // built with. Its Top must still be 542.
    const int32_t unplacedLeft = bar.Buttons[8]->Left;
    bar.LayoutButtons(c.mode);
    for (size_t i = 1; i <= 8; ++i) {
      EXPECT_EQ(bar.Buttons[i]->Left, c.lefts[i - 1] < 0 ? unplacedLeft : c.lefts[i - 1]) << i;
      EXPECT_EQ(bar.Buttons[i]->Top, 542) << i;
    }
    EXPECT_FALSE(bar.Buttons[8]->Visible);
    EXPECT_EQ(bar.LayoutMode, c.mode);
    EXPECT_EQ(MainButtonsCompact(), false);  // MainBtnForm is the fixture's bar
  }
  main_->LayoutButtons(1);
  EXPECT_TRUE(MainButtonsCompact());
  // No layout uses this position. Had mode 2 been treated as mode 1, the button would be back at
  // 541.
  main_->Buttons[3]->SetPosition(1, 2);
  main_->LayoutButtons(2);  // an unknown mode leaves everything in place
  EXPECT_EQ(main_->Buttons[3]->Left, 1);
  EXPECT_EQ(main_->LayoutMode, 1);
}

TEST_F(ButtonBarsTest, MainBarRefusalsComeBeforeTheWindows) {
  const int32_t gm = GameMasterId();
  ASSERT_NE(gm, 0);
  struct Case {
    bool gameMaster, castleWar;
    int32_t tag;
    const char* message;  // nullptr: the window opens
  };
  // The rows with both flags set fix the order. The game master's refusal is tested first and
  // stops tags 2, 3 and 5; tag 6 passes it and then meets the castle war refusal.
  const Case cases[] = {
      {false, false, 2, nullptr},
      {true, false, 2, "Unable to use@1200"},
      {true, false, 5, "Unable to use@1200"},
      {true, false, 6, nullptr},
      {true, false, 8, nullptr},
      {false, true, 2, "Can't use in spectator mode@1200"},
      {false, true, 8, "Can't use in spectator mode@1200"},
      {true, true, 3, "Unable to use@1200"},
      {true, true, 6, "Can't use in spectator mode@1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    player_->Id = c.gameMaster ? gm : kOwnId;
    castleWar_ = c.castleWar;
    opened_.clear();
    shown_.clear();
    main_->ButtonClick(c.tag);
    if (c.message) {
      EXPECT_EQ(shown_, std::vector<std::string>{c.message});
      EXPECT_TRUE(opened_.empty());
    } else {
      EXPECT_TRUE(shown_.empty());
      EXPECT_EQ(opened_, std::vector<int32_t>{c.tag});
    }
  }
  // The settings button works in a castle war (the settings window is absent
  // here, so nothing opens and nothing is refused).
  castleWar_ = true;
  shown_.clear();
  // The player is still the game master from the last row, so this click gets past both refusals.
  main_->ButtonClick(7);
  EXPECT_TRUE(shown_.empty());
  // Tags 0 and 9 lie just outside the eight buttons and must be ignored without a message, even in
  // a castle war.
  main_->ButtonClick(0);
  main_->ButtonClick(9);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(ButtonBarsTest, FuncBarClicksArmPointerModes) {
  const int32_t gm = GameMasterId();
  // A row names just what differs from these defaults. A row with a message therefore also expects
  // mode 0 and cursor -1, which means that a refused click leaves the pointer untouched.
  struct Case {
    const char* name;
    int32_t tag;
    uint8_t teamRole = 0;
    uint16_t scene = 1;
    uint8_t joinMode = 1;
    bool gameMaster = false, castleWar = false, blocked = false, interserver = false;
    int32_t friends = 0;
    const char* message = nullptr;
    uint8_t mouseMode = 0;
    int32_t cursor = -1;  // -1: unchanged
  };
  // Mode and cursor are separate numbers: recruiting arms mode 18 but shows cursor 2, as both
  // kinds of invitation do. A full list of 50 friends is refused silently. The last row turns on
  // all three general refusals at once and watching still works, so tag 3 is exempt from them.
  const Case cases[] = {
      {.name = "pk", .tag = 1, .mouseMode = 1, .cursor = 1},
      {.name = "pk member", .tag = 1, .teamRole = 2, .message = "Only the leader can PK@2000"},
      {.name = "pk leader", .tag = 1, .teamRole = 1, .mouseMode = 1, .cursor = 1},
      {.name = "join", .tag = 2, .mouseMode = 4, .cursor = 4},
      {.name = "join member", .tag = 2, .teamRole = 2, .message = "Can't attack@1000"},
      {.name = "watch member", .tag = 3, .teamRole = 2, .message = "Not allowed@1000"},
      {.name = "invite", .tag = 4, .mouseMode = 2, .cursor = 2},
      {.name = "invite member",
       .tag = 4,
       .teamRole = 2,
       .message = "Leave this team to join another@1000"},
      {.name = "leader invites",
       .tag = 4,
       .teamRole = 2,
       .joinMode = 2,
       .mouseMode = 16,
       .cursor = 2},
      {.name = "invite no-team scene",
       .tag = 4,
       .scene = 10701,
       .message = "Temporarily unavailable here@1200"},
      {.name = "friends", .tag = 5, .mouseMode = 5, .cursor = 5},
      {.name = "friends full", .tag = 5, .friends = 50},
      {.name = "friends interserver",
       .tag = 5,
       .interserver = true,
       .message = "Doesn't work on Interserver@3000"},
      {.name = "friends royale", .tag = 5, .scene = 10072, .message = "Can't be used here@1000"},
      {.name = "recruit", .tag = 7, .mouseMode = 18, .cursor = 2},
      {.name = "recruit royale", .tag = 7, .scene = 10072, .message = "Can't be used here@1000"},
      {.name = "gm pk", .tag = 1, .gameMaster = true, .message = "Unable to use@1200"},
      {.name = "blocked join", .tag = 2, .blocked = true, .message = "Unable to use@1200"},
      {.name = "castle war pk",
       .tag = 1,
       .castleWar = true,
       .message = "Can't use in spectator mode@1200"},
      {.name = "gm watches",
       .tag = 3,
       .gameMaster = true,
       .castleWar = true,
       .blocked = true,
       .mouseMode = 3,
       .cursor = 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player_->Id = c.gameMaster ? gm : kOwnId;
    player_->TeamRole = c.teamRole;
    player_->SceneNumber = c.scene;
    func_->SetJoinMode(c.joinMode);
    castleWar_ = c.castleWar;
    blocked_ = c.blocked;
    system_.OnInterserver = c.interserver;
    friends_ = c.friends;
    // Cleared for each row, as a mode or cursor left by the row before could pass for the result
    // of this click.
    MouseMode = 0;
    mouse_.NormalKind = -1;
    shown_.clear();
    func_->ButtonClick(c.tag);
    EXPECT_EQ(shown_, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(MouseMode, c.mouseMode);
    EXPECT_EQ(mouse_.NormalKind, c.cursor);
  }
}

TEST_F(ButtonBarsTest, BattleListFollowsTheSpectateMode) {
  func_->LayoutButtons(0);
  func_->ButtonClick(3);
  EXPECT_TRUE(func_->BattleListButton->Visible);
  // The list button is placed relative to button 3, so it follows whatever layout is in force.
  EXPECT_EQ(func_->BattleListButton->Left, func_->Buttons[3]->Left - 3);
  Frame(*func_);
  EXPECT_TRUE(func_->BattleListButton->Visible);

  // A player with a battle role is refused, and the button stays for another try. Without the role
  // the click opens the window, ends the spectate mode and hides the button.
  player_->BattleRole = 1;
  func_->BattleListClick();
  EXPECT_EQ(shown_, std::vector<std::string>{"Can't use here@1500"});
  EXPECT_TRUE(func_->BattleListButton->Visible);
  player_->BattleRole = 0;
  func_->BattleListClick();
  EXPECT_EQ(opened_, std::vector<int32_t>{110});
  EXPECT_EQ(MouseMode, 0);
  EXPECT_FALSE(func_->BattleListButton->Visible);

  func_->ButtonClick(3);
  // Nothing tells the bar that the mode changed; it notices while painting and hides the button
  // then.
  MouseMode = 1;  // another mode took over
  Frame(*func_);
  EXPECT_FALSE(func_->BattleListButton->Visible);
}

TEST_F(ButtonBarsTest, FuncBarFoldsOnCityMapsOnlyOnce) {
  func_->LayoutButtons(0);
  EXPECT_EQ(func_->Buttons[1]->Left, 513);
  EXPECT_EQ(func_->Buttons[8]->Left, 759);
  EXPECT_EQ(func_->FoldButton->Left, 800 - 306 + 40 - 41);
  // The bar folds as the map is entered, not on each frame there. The next steps rely on this: a
  // bar unfolded by hand stays open through another frame on the same map.
  player_->SceneNumber = 61001;  // a city map
  Frame(*func_);
  EXPECT_TRUE(func_->Folded);
  EXPECT_EQ(func_->FoldButton->Left, 780);
  for (size_t i = 1; i <= 8; ++i)
    EXPECT_FALSE(func_->Buttons[i]->Visible) << i;
  func_->ToggleBar();  // the player unfolds it: the map leaves it so
  Frame(*func_);
  EXPECT_FALSE(func_->Folded);
  func_->ToggleBar();  // and folds it again by hand
  player_->SceneNumber = 1;
  Frame(*func_);
  EXPECT_FALSE(func_->Folded);  // left the map: unfolds, as the map folded it first

  player_->SceneNumber = 61001;
  Frame(*func_);
  func_->ToggleBar();
  func_->ToggleBar();  // folded by hand now, on the city map
  // Toggling twice does not clear this mark, as the step above shows: the bar was also folded by
  // hand there and still opened on leaving. The test clears it to get the case where the map has
  // no claim on the fold.
  func_->FoldedByScene = 0;
  player_->SceneNumber = 1;
  Frame(*func_);
  EXPECT_TRUE(func_->Folded);  // the map did not fold it: it stays folded
  func_->ToggleBar();
  // Unfolding has to apply the layout mode's own visibility again instead of showing all eight
  // buttons.
  EXPECT_FALSE(func_->Buttons[7]->Visible);  // mode 0 has no seventh button
  EXPECT_TRUE(func_->Buttons[8]->Visible);
}

TEST_F(ButtonBarsTest, FuncBarShowsOnlyOutOfBattle) {
  for (const auto& [role, shows] :
       std::vector<std::pair<uint8_t, bool>>{{0, true}, {4, true}, {1, false}, {2, false}}) {
    SCOPED_TRACE(int(role));
    // Hidden first, so that a true result can come from Show alone. Frame would be no use here
    // because it sets Visible itself.
    func_->Visible = false;
    player_->BattleRole = role;
    func_->Show();
    EXPECT_EQ(func_->Visible, shows);
  }
}

TEST_F(ButtonBarsTest, MainBarDrawsTheMasteryShare) {
  AddPicture("Btn_BackGround_2", fixtures::Picture(300, 59, kBack));
  AddPicture("MasteryBar_empty_s", fixtures::Picture(100, 6, kEmpty));
  AddPicture("MasteryBar_s", fixtures::Picture(100, 6, kFull));
  struct Case {
    int32_t level, points, filled;
  };
  // At level 0 the limit is 10000, so 5000 points fill 50 of 100 pixels, and 10001 is capped at
  // 100. A single point at level 2 is far less than one percent but still draws one pixel.
  const Case cases[] = {{0, 0, 0}, {0, 5000, 50}, {0, 10001, 100}, {2, 1, 1}, {2, 12000, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    // The hooks refer to the current row, so they are installed again on each round.
    MainButtonsLinks().MasterySkillLevel = [&] { return c.level; };
    MainButtonsLinks().MasteryPoints = [&] { return c.points; };
    ClearFrameBuffer();
    Frame(*main_);
    // This is x 542, y 592, a line through the bar. Each of its 100 columns stands for one
    // percent, and full and empty pixels together must account for all of them.
    const int32_t x = 800 - 305 + 47, y = 600 - 59 + 48 + 3;
    int32_t full = 0, empty = 0;
    for (int32_t i = 0; i < 100; ++i) {
      full += Fb(x + i, y) == To565(kFull);
      empty += Fb(x + i, y) == To565(kEmpty);
    }
    EXPECT_EQ(full, c.filled);
    EXPECT_EQ(empty, 100 - c.filled);
    EXPECT_EQ(Fb(800 - 305 + 1, 600 - 59 + 1), To565(kBack));
  }
  // The points come first and the level second: level 3 raises the limit to 13000.
  EXPECT_EQ(TGY_MainBtnForm::MasteryText(0, 0), "0/10000");
  EXPECT_EQ(TGY_MainBtnForm::MasteryText(7, 3), "7/13000");
}

TEST_F(ButtonBarsTest, EscPassesOverTheBars) {
  TFq_UIHandler handler(&device_);
  TFq_FixedForm other;
  // The bars are added after the plain form, yet a single close leaves both open and hides that
  // form.
  for (TFq_Component* w : std::vector<TFq_Component*>{&other, main_, func_}) {
    handler.AddWindow(w);
    w->Visible = true;
  }
  handler.CloseTopmost();
  EXPECT_TRUE(main_->Visible);
  EXPECT_TRUE(func_->Visible);
  EXPECT_FALSE(other.Visible);
  for (TFq_Component* w : std::vector<TFq_Component*>{&other, main_, func_})
    handler.RemoveWindow(w);
}

TEST_F(ButtonBarsTest, FirstButtonFlashRestartsAndStops) {
  // The argument reads as a stop flag: false starts the flash, also when it is already running,
  // and true ends it.
  main_->SetFirstButtonFlash(false);
  EXPECT_TRUE(main_->Buttons[1]->Animating);
  main_->SetFirstButtonFlash(false);
  EXPECT_TRUE(main_->Buttons[1]->Animating);
  main_->SetFirstButtonFlash(true);
  EXPECT_FALSE(main_->Buttons[1]->Animating);
}

TEST_F(ButtonBarsTest, ShowGameUiBringsBackTheSetInOrder) {
  TFq_MainStatus status;
  MainStatus = &status;
  // All hooks append to one list, so comparing it checks the order of the calls as well as which
  // were made.
  std::vector<std::string> calls;
  TGameUiLinks& l = GameUiLinks();
  l.ShowTimeEffectBar = [&] { calls.push_back("effects"); };
  l.ShowHotKeyBar = [&] { calls.push_back("hotkeys"); };
  l.ShowMiniMap = [&] { calls.push_back("minimap"); };
  l.ShowBattleBar = [&] { calls.push_back("battle"); };
  l.HideStoreAndCompound = [&] { calls.push_back("store"); };
  struct Case {
    int32_t kind;
    bool reduced;
    uint8_t role, memory;
    bool funcShown;
    std::vector<std::string> calls;
  };
  // The reduced set drops the minimap and the function bar, while short memory drops just the
  // minimap. Role 1 adds the battle bar and keeps the function bar hidden; role 4 behaves like
  // role 0. Kind 2 only hides the store, and kind 3 calls nothing.
  const std::vector<Case> cases = {
      {1, false, 0, FullMemory, true, {"effects", "hotkeys", "minimap"}},
      {1, true, 0, FullMemory, false, {"effects", "hotkeys"}},
      {1, false, 0, ShortMemory, true, {"effects", "hotkeys"}},
      {1, false, 1, FullMemory, false, {"effects", "hotkeys", "minimap", "battle"}},
      {1, false, 4, FullMemory, true, {"effects", "hotkeys", "minimap"}},
      {3, false, 1, FullMemory, false, {}},
      {2, false, 0, FullMemory, false, {"store"}},
  };
  for (const Case& c : cases) {
    // Kind 1 with role 4 traces as 140. The memory mode is not part of the number, so the first
    // and third rows both trace as 100.
    SCOPED_TRACE(c.kind * 100 + c.role * 10 + c.reduced);
    calls.clear();
    main_->Visible = func_->Visible = status.Visible = false;
    player_->BattleRole = c.role;
    MemoryMode = c.memory;
    ShowGameUi(c.kind, c.reduced);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(main_->Visible, c.kind == 1);
    EXPECT_EQ(status.Visible, c.kind == 1);
    EXPECT_EQ(func_->Visible, c.funcShown);
  }
  // The status form is a local of this test, so the global must let go of it before it is
  // destroyed.
  MainStatus = nullptr;
}

}  // namespace
