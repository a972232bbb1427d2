// The switch to the large view and back, the shortcut key table, the
// marking of nearby targets, and the main button bar after an event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/events/event_manage.h"
#include "features/events/task_view.h"
#include "features/trade/money_menu.h"
#include "features/travel/map_frame.h"
#include "gui/base/gr_basic.h"
#include "gui/base/gui_types.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/status_info_form.h"
#include "minigames/sport_manage.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "shell/frame/auto_use_links.h"
#include "shell/frame/display_helpers.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"

namespace {

using Lines = std::vector<std::string>;

// The picture a window was last given, and where.
std::string PictureOf(const TFq_GrBasic& w) {
  // Joins the picture name, left, top, width and height with spaces, as in "main_input_1 0 752 471
  // 26", so one comparison covers them all. The " src" tail appears only when UseSrcRect is set,
  // so a match without it also proves that the flag is off.
  return w.PictureName + " " + std::to_string(w.Left) + " " + std::to_string(w.Top) + " " +
         std::to_string(w.Width) + " " + std::to_string(w.Height) + (w.UseSrcRect ? " src" : "");
}

// The size matters as much as the position: ResizeDisplay decides between scaling and docking by a
// window's right edge, so a test has to set both.
void PlaceWindow(TFq_GrBasic& w, int32_t left, int32_t top, int32_t width, int32_t height) {
  w.SetPosition(left, top);
  w.Width = width;
  w.Height = height;
}

// Each test gets a fresh form, control object and player, reached by the tested code through
// globals. The link hooks, the shortcut table and the screen sizes outlive a test, so they are put
// back around each one.
class DisplayHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both resets run before and after each test. The handlers that tests install capture their
    // local variables by reference and must not be callable once those locals are gone.
    shell::ResetAutoUseLinks();
    shell::ShortcutKeyTable().Reset();
    ctrl_.InWorld = 1;
    FCtrl = &ctrl_;
    LocalPlayer = &player_;
    Form1 = &form_;
  }
  void TearDown() override {
    shell::ResetAutoUseLinks();
    shell::ShortcutKeyTable().Reset();
    // ResizeDisplay writes these four globals. Restoring 800 x 600 and its halves keeps a test
    // that ends in the large view from changing the starting point of the next one.
    ScreenWidth = 800;
    ScreenHeight = 600;
    ScreenHalfWidth = 400;
    ScreenHalfHeight = 300;
    Form1 = nullptr;
    LocalPlayer = nullptr;
    FCtrl = nullptr;
  }

  TForm1 form_;
  TFCtrl ctrl_;
  TPlayer player_;
};

TEST_F(DisplayHelpersTest, TheLargeViewResizesTheDisplayAndMovesTheAlwaysVisibleWindows) {
  platform::NullDisplay display;
  form_.DXDraw1 = &display;
  TTalkMsgForm chat;
  TalkMsgForm = &chat;
  TFq_InputBar inputBar;
  InputBar = &inputBar;
  TFq_HotKeyForm hotKeys;
  HotKeyForm = &hotKeys;
  Tfq_MapFrame frame1, frame2;
  MainMapFrame = &frame1;
  FightMapFrame = &frame2;

  // The right edge, 700 + 120 = 820, is past the old width, so the bar is docked to the new one:
  // 1024 - 120 = 904. Its top is scaled on its own: 100 x 748 / 600 = 124.67, which gives 125.
  hotKeys.Left = 700;  // its right edge 820 reaches 800
  hotKeys.Width = 120;
  hotKeys.Top = 100;
  hotKeys.Height = 40;
  PlaceWindow(frame1, 650, 75, 140, 100);   // right edge + 3 = 793: scaled
  PlaceWindow(frame2, 660, 225, 140, 100);  // right edge + 3 = 803: docked
  form_.ResizeDisplay(1);

  EXPECT_EQ(display.Width(), 1024);
  EXPECT_EQ(display.Height(), 748);
  EXPECT_EQ((std::vector<int>{ScreenWidth, ScreenHeight, ScreenHalfWidth, ScreenHalfHeight}),
            (std::vector<int>{1024, 748, 512, 374}));
  // The outer height is 25 more than the 748 of the view. The input bar sits 4 below the view's
  // height (752, and 604 after the return), and the chat's top is 50 above it (698).
  EXPECT_EQ(form_.OuterHeight, 773);
  EXPECT_EQ(PictureOf(inputBar), "main_input_1 0 752 471 26");
  EXPECT_EQ(chat.Top, 698);
  EXPECT_EQ(hotKeys.Left, 904);
  EXPECT_EQ(hotKeys.Top, 125);  // 124.67
  // 650 x 1.28 = 832; 75 x 748 / 600 = 93.5 goes to the even 94.
  EXPECT_EQ(std::pair(frame1.Left, frame1.Top), std::pair(832, 94));
  // A docked map frame keeps a gap of 3 at the right: 1024 - 140 - 3 = 881. Its top stays at 225;
  // scaling would have moved it to about 280.
  EXPECT_EQ(std::pair(frame2.Left, frame2.Top), std::pair(881, 225));

  // Back: 48 x 800 / 1024 = 37.5 goes to 38, 16 x 800 / 1024 = 12.5 to 12.
  PlaceWindow(frame1, 48, 0, 100, 100);
  // This is the value that tells the rounding rules apart: 12.5 becomes 12 when halves go to the
  // even number, but 13 when they go up. The 37.5 of the other frame gives 38 either way.
  PlaceWindow(frame2, 16, 0, 100, 100);
  hotKeys.Top = 700;  // its bottom + 50 reaches 748, then kept above the chat
  form_.ResizeDisplay(0);
  EXPECT_EQ(display.Width(), 800);
  EXPECT_EQ(ScreenWidth, 800);
  EXPECT_EQ(PictureOf(inputBar), "main_input_1 0 604 471 26");
  EXPECT_EQ(frame1.Left, 38);
  EXPECT_EQ(frame2.Left, 12);
  // The bar still ends at 904 + 120 = 1024, the large view's right edge, so it docks again at 800
  // - 120 = 680. Its top is 600 - 50 - 40 = 510, leaving its own height and the chat's 50 below
  // it.
  EXPECT_EQ(std::pair(hotKeys.Left, hotKeys.Top), std::pair(680, 510));
  TalkMsgForm = nullptr;
  InputBar = nullptr;
  HotKeyForm = nullptr;
  form_.DXDraw1 = nullptr;
}

// ShortcutKeys returns true when a key was taken, even if nothing visible happened, and false when
// it is left to others. The window keys are toggles, so each is pressed twice to see its window
// open and close.
TEST_F(DisplayHelpersTest, CtrlLettersOpenTheirWindowsAndMWantsAMissionItem) {
  Lines shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& text, int32_t ms) {
    shown.push_back(text + " " + std::to_string(ms));
  });
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  // Sub-kind 100 is what makes item 3001 count as a mission item. Until one is in the inventory,
  // Ctrl+M only shows the message, for 1200 ms.
  AddItem(w, 3001).U8(tables::item_field::SubKind, 100);
  tables::ListNoticeSink notices;
  std::unique_ptr<TFItem> items = LoadItems(w, notices);
  // ItemTable only borrows the table that the local pointer owns, so it is cleared before the test
  // returns and the table is freed.
  ItemTable = items.get();
  int inventories = 0;
  Tux_TaskView log;
  Ux_TaskView = &log;
  // An owner replaces its row from the program's wiring.
  shell::ShortcutKeyTable().SetCtrlKey('I', [&] { ++inventories; });

  auto press = [&](uint16_t key, uint8_t shift) { return form_.ShortcutKeys(key, shift); };
  EXPECT_TRUE(press('M', ssCtrl));
  EXPECT_EQ(shown, Lines{"No mission event record 1200"});
  player_.Inventory[17].ItemId = 3001;
  EXPECT_TRUE(press('M', ssCtrl));
  EXPECT_TRUE(log.Visible);
  EXPECT_TRUE(press('M', ssCtrl));
  EXPECT_FALSE(log.Visible);
  // An extra Shift does not stop a Ctrl row from matching.
  EXPECT_TRUE(press('I', ssCtrl | ssShift));
  EXPECT_EQ(inventories, 1);
  // Ctrl+A opens and closes the character status window.
  TFq_StatusInfoForm status;
  StatusInfoForm = &status;
  EXPECT_TRUE(press('A', ssCtrl));
  EXPECT_TRUE(status.Visible);
  EXPECT_TRUE(press('A', ssCtrl));
  EXPECT_FALSE(status.Visible);
  StatusInfoForm = nullptr;
  // Ctrl+G opens and closes the business menu.
  TWk_MoneyMenu business;
  MoneyMenu = &business;
  EXPECT_TRUE(press('G', ssCtrl));
  EXPECT_TRUE(business.Visible);
  EXPECT_TRUE(press('G', ssCtrl));
  EXPECT_FALSE(business.Visible);
  MoneyMenu = nullptr;
  EXPECT_FALSE(press('Q', ssCtrl));
  EXPECT_FALSE(press('M', 0));

  // During mini-game 18 the keys are taken and do nothing.
  SportManage = new TSportManage();
  // The mission item is still carried and the log is closed, so Ctrl+M would open it outside the
  // game. The unchanged counter and the closed log show that the keys were swallowed, not merely
  // refused.
  SportManage->GameType = 18;
  EXPECT_TRUE(press('I', ssCtrl));
  EXPECT_TRUE(press('M', ssCtrl));
  EXPECT_EQ(inventories, 1);
  EXPECT_FALSE(log.Visible);
  Ux_TaskView = nullptr;
  delete SportManage;
  SportManage = nullptr;

  // Out of the world no key is a shortcut.
  ctrl_.InWorld = 0;
  EXPECT_FALSE(press('I', ssCtrl));
  EXPECT_EQ(inventories, 1);
  ItemTable = nullptr;
}

// With a text field that holds text keeping the keyboard focus, its
// editing keys (Ctrl with A, C, V, X, Z) stay in the field; the other
// shortcuts still work, and an empty field leaves them all to the game.
TEST_F(DisplayHelpersTest, TheEditingKeysTypedIntoATextFieldStayInTheField) {
  TFq_HInputDevice router;
  InputDevice = &router;
  TFq_Editor field;
  field.SetText("hi");
  TFq_StatusInfoForm status;
  StatusInfoForm = &status;
  int inventories = 0;
  shell::ShortcutKeyTable().SetCtrlKey('I', [&] { ++inventories; });
  auto press = [&](uint16_t key) { return form_.ShortcutKeys(key, ssCtrl); };
  // The field needs both the focus and some text to hold its editing keys. The steps below take
  // away first the text and then the focus, and each time Ctrl+A reaches the status window again.
  router.SetFocusObject(&field);
  for (uint16_t key : {'A', 'C', 'V', 'X', 'Z'})
    EXPECT_FALSE(press(key)) << char(key);
  EXPECT_FALSE(status.Visible);
  EXPECT_TRUE(press('I'));
  EXPECT_EQ(inventories, 1);
  field.SetText("");
  EXPECT_TRUE(press('A'));
  EXPECT_TRUE(status.Visible);
  field.SetText("hi");
  router.SetFocusObject(nullptr);
  // The window is still open from the previous press, so this one closes it. The field holds text
  // again, which shows that text without the focus keeps nothing back.
  EXPECT_TRUE(press('A'));
  EXPECT_FALSE(status.Visible);
  StatusInfoForm = nullptr;
  InputDevice = nullptr;
}

TEST_F(DisplayHelpersTest, TheSocialWindowTheHotKeysAndTheChatBarComeBeforeTheCtrlKeys) {
  Lines order;
  bool socialTakes = false;
  // The hook reads socialTakes by reference, so changing the variable later changes its answer
  // without installing it again.
  shell::AutoUseLinks().SocialWindowTakesKey = [&](uint16_t&, uint8_t) {
    order.push_back("social");
    return socialTakes;
  };
  // The second argument names the shift keys that are looked at and the third the state they must
  // have. Here Alt must be up, so 113 alone reaches the handler and Alt+113 does not. The 'D' row
  // below needs both Ctrl and Alt down.
  shell::ShortcutKeyTable().Set(113, ssAlt, 0, [&](uint16_t&, uint8_t) {
    order.push_back("hot key 2");
    return shell::KeyAnswer::Pass;
  });
  // A Ctrl+Alt row of a chat bar key, after the chat bar's row.
  shell::ShortcutKeyTable().Set('D', ssCtrl | ssAlt, ssCtrl | ssAlt, [&](uint16_t&, uint8_t) {
    order.push_back("ctrl alt D");
    return shell::KeyAnswer::Used;
  });
  auto press = [&](uint16_t key, uint8_t shift) { return form_.ShortcutKeys(key, shift); };

  EXPECT_FALSE(press(113, 0));
  EXPECT_FALSE(press(113, ssAlt));
  // The first press gives "social" and "hot key 2", the second only "social". The handler ran but
  // answered Pass, so even the first press counts as not taken.
  EXPECT_EQ(order, (Lines{"social", "hot key 2", "social"}));

  // The chat bar takes its Alt keys only in a battle, and not as a
  // spectator (4) or in role 12.
  for (const uint8_t role : {uint8_t{0}, uint8_t{4}, uint8_t{12}}) {
    player_.BattleRole = role;
    order.clear();
    EXPECT_TRUE(press('D', ssCtrl | ssAlt)) << int(role);
    EXPECT_EQ(order, (Lines{"social", "ctrl alt D"})) << int(role);
  }
  player_.BattleRole = 1;
  order.clear();
  EXPECT_TRUE(press('D', ssCtrl | ssAlt));
  EXPECT_EQ(order, Lines{"social"}) << "the chat bar took it";
  EXPECT_FALSE(press('X', ssAlt)) << "not a chat bar key: refused without Ctrl";
  EXPECT_FALSE(press('D', 0)) << "the chat bar's keys need Alt";

  // Once the social window takes a key, nothing after it is asked. Even a plain 'X', which no
  // other step wants, is then reported as taken.
  socialTakes = true;
  order.clear();
  EXPECT_TRUE(press('X', 0));
  EXPECT_EQ(order, Lines{"social"});
}

TEST_F(DisplayHelpersTest, TheTargetEllipseHoldsItsEdge) {
  struct Case {
    int32_t Dx, Dy;
    bool Inside;
  };
  // The edge itself counts as inside. On the diagonal, 141² + 141² = 39762 is within 200² = 40000,
  // while 142² + 141² = 40045 is not. The square of the last distance, 4 x 10^18, does not fit in
  // 32 bits and must still come out as far away.
  const Case cases[] = {
      {0, 0, true},
      {200, 0, true},
      {201, 0, false},
      {0, -200, true},
      {-141, 141, true},
      {142, 141, false},
      {-2'000'000'000, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shell::InsideEllipse(c.Dx, c.Dy, 200, 200), c.Inside) << c.Dx << "," << c.Dy;
  // A wider ellipse: (300, 0) and (0, 100) on its edge.
  EXPECT_TRUE(shell::InsideEllipse(300, 0, 300, 100));
  // Each axis is measured against its own radius: 101 is beyond the 100 of the vertical one,
  // though well within the 300 of the horizontal one.
  EXPECT_FALSE(shell::InsideEllipse(0, 101, 300, 100));
}

TEST_F(DisplayHelpersTest, NearbyTargetsAreMarkedNpcsFirstAndTheFirstIsCurrent) {
  player_.X = 1000;
  player_.Y = 1000;
  THumManage hum;
  // The global array owns these actors, so they outlive the test unless it clears them at the end.
  // An actor's number is kMapNpcBase plus its index.
  auto placeNpc = [](size_t i, int32_t x, int32_t y) {
    MapNpcs[i] = std::make_unique<TMapNpc>(int32_t(kMapNpcBase + i));
    MapNpcs[i]->PosX = x;
    MapNpcs[i]->PosY = y;
  };
  placeNpc(2, 1100, 1100);  // inside
  placeNpc(3, 1300, 1000);  // outside
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  PlayersArray[4]->PosX = 1000;
  PlayersArray[4]->PosY = 800;  // on the edge
  hum.HighestSlot = 4;

  form_.CollectNearbyTargets();
  ASSERT_NE(form_.TargetList, nullptr);
  EXPECT_EQ(*form_.TargetList, (std::vector<THuman*>{MapNpcs[2].get(), PlayersArray[4].get()}));
  EXPECT_EQ(form_.TargetPickOn, 1);
  EXPECT_EQ(form_.TargetIndex, 0);
  // Mark 2 is the current target, 1 another one in the list and 0 an actor that is not marked.
  EXPECT_EQ(MapNpcs[2]->TargetMarkState, 2);
  EXPECT_EQ(PlayersArray[4]->TargetMarkState, 1);
  EXPECT_EQ(MapNpcs[3]->TargetMarkState, 0);

  // Nobody near: no list, picking off.
  player_.X = 5000;
  // TargetList holds plain pointers to the actors. This second search empties it before the actors
  // are freed below, so it never points at freed ones.
  form_.CollectNearbyTargets();
  EXPECT_EQ(form_.TargetList, nullptr);
  EXPECT_EQ(form_.TargetPickOn, 0);
  ClearMapNpcs();
  PlayersArray[4].reset();
}

TEST_F(DisplayHelpersTest, TheMainButtonBarComesBackAfterTheEventThatSweptItAway) {
  TFq_UIHandler ui(nullptr);
  UIHandler = &ui;
  auto* bar = new TGY_MainBtnForm();
  bar->ClassName = "TGY_MainBtnForm";  // as the loading routine registers it
  auto* log = new TTalkMsgForm();
  auto* hotKeys = new TFq_HotKeyForm();
  for (TFq_Component* w : {static_cast<TFq_Component*>(bar), static_cast<TFq_Component*>(log),
                           static_cast<TFq_Component*>(hotKeys)})
    ui.AddWindow(w);  // the manager frees them
  MainBtnForm = bar;
  TalkMsgForm = log;
  HotKeyForm = hotKeys;
  TEventManage events;
  EventManage = &events;
  TAllFormManager forms(&ui);
  // Declared after the manager and the windows, so it is destroyed first: the globals are cleared
  // before the manager frees what they point at. Being a destructor, it also runs when the ASSERT
  // in the loop leaves the test early.
  struct GlobalsBack {
    ~GlobalsBack() {
      EventManage = nullptr;
      MainBtnForm = nullptr;
      TalkMsgForm = nullptr;
      HotKeyForm = nullptr;
      UIHandler = nullptr;
    }
  } globalsBack;

  struct Case {
    const char* name;
    bool eventRuns, logShown, hotKeysShown, barBack;
  };
  // The bar returns only when no event runs and both the chat log and the hot-key bar are visible.
  // Each of the other rows breaks at least one of these conditions.
  const Case cases[] = {
      {"while the event runs", true, true, true, false},
      {"event over", false, true, true, true},
      {"the set is hidden (cut-scene)", false, false, false, false},
      {"a game took the hot-key bar", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->Visible = true;
    forms.CloseAllFeatureWindows();  // what an NPC click or a door does
    ASSERT_FALSE(bar->Visible);
    // The case's state is set after the sweep, so whatever the sweep does to these windows cannot
    // change what RestoreMainButtonBar sees.
    events.Running = c.eventRuns ? 1 : 0;
    log->Visible = c.logShown;
    hotKeys->Visible = c.hotKeysShown;
    shell::RestoreMainButtonBar();
    EXPECT_EQ(bar->Visible, c.barBack);
  }
}

}  // namespace
