// Keys and typed characters of the main window, and walking with the arrow
// keys.
#include <array>

#include "data/scene_table.h"
#include "features/city/map/strategic_map.h"
#include "features/housing/utensil_manage.h"
#include "features/social/emotion_page.h"
#include "features/social/social_form.h"
#include "features/travel/map_frame.h"
#include "fixtures/fixture_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/main_status.h"
#include "hud/menus/debug_menu.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/water_melon_game.h"
#include "platform/files.h"
#include "player/walk_requests.h"
#include "shell/frame/auto_use_links.h"
#include "tests/shell/input/input_fixture.h"

namespace {

constexpr uint16_t kLeft = 37;
constexpr uint16_t kUp = 38;
constexpr uint16_t kRight = 39;
constexpr uint16_t kDown = 40;

class KeyInputTest : public MainInputTest {
 protected:
  void SetUp() override {
    MainInputTest::SetUp();
    router_.FFocusedObject = &control_;
  }
  void TearDown() override {
    router_.FFocusedObject = nullptr;
    MainInputTest::TearDown();
  }
  RecordingControl control_;
};

TEST_F(KeyInputTest, TypedTextReachesTheFocusButNotTheCharacterOfAShortcutKey) {
  // The shortcut keys take Ctrl+S (a row of the game's) and, through the
  // social window, the letter E.
  shell::AutoUseLinks().SocialWindowTakesKey = [](uint16_t& key, uint8_t shift) {
    return key == 'E' && shift == 0;
  };
  input_.KeyDown('A');
  input_.Text("a");
  input_.KeyUp('A');
  input_.KeyDown('E');
  input_.Text("e");
  input_.KeyUp('E');
  input_.KeyDown(platform::kVkControl);
  input_.KeyDown('S');  // Ctrl+S types 19 unless a shortcut used it
  input_.KeyUp('S');
  input_.KeyDown('V');  // Ctrl+V is the editors' paste
  input_.KeyUp('V');
  input_.KeyUp(platform::kVkControl);
  input_.Text("\xe4\xb8\xad");
  EXPECT_EQ(control_.Typed, std::string("a\x16\xa4\xa4"));
  EXPECT_EQ(form_.KeySwallowed, 0);
}

TEST_F(KeyInputTest, AltPTakesAScreenshotEvenWithAFocusUnlessAShortcutUsedTheKey) {
  fixtures::TempDir dir;
  dir.Write("Photo/keep.txt", std::string("x"));
  platform::SetInstallRoot(dir.Path());
  const auto shotsTaken = [] { return platform::ListFiles("photo\\*.bmp").size(); };
  struct RootBack {
    ~RootBack() { platform::SetInstallRoot("."); }
  } rootBack;
  bool shortcutTakesP = false;
  shell::AutoUseLinks().SocialWindowTakesKey = [&](uint16_t& key, uint8_t) {
    return shortcutTakesP && key == 'P';
  };
  input_.KeyDown(platform::kVkMenu);
  input_.KeyDown('P');
  input_.KeyUp('P');
  EXPECT_EQ(shotsTaken(), 1u);
  shortcutTakesP = true;
  input_.KeyDown('P');
  EXPECT_EQ(shotsTaken(), 1u);
  EXPECT_TRUE(control_.Typed.empty());  // Alt types nothing
}

TEST_F(KeyInputTest, AltCharactersReachNoHandlerInEitherDisplayMode) {
  for (const uint8_t mode : {1, 2}) {
    SCOPED_TRACE(int(mode));
    form_.DisplayMode = mode;
    input_.KeyDown(platform::kVkMenu);
    for (const char* text : {" ", "a", "\xe4\xb8\xad"})
      input_.Text(text);
    input_.KeyUp(platform::kVkMenu);
    EXPECT_TRUE(control_.Typed.empty());
    EXPECT_EQ(form_.KeySwallowed, 0);
  }
  input_.Text("a");  // without Alt the letter is typed again
  EXPECT_EQ(control_.Typed, "a");
}

TEST_F(KeyInputTest, EscapeClosesTheTopWindowUnlessSomethingHoldsIt) {
  TFq_UIHandler ui(&router_);
  UIHandler = &ui;
  auto* lower = new TFq_Component();
  auto* top = new TFq_Component();
  ui.AddWindow(lower);
  ui.AddWindow(top);  // the manager frees both
  lower->Visible = top->Visible = true;
  input_.KeyDown(27);
  EXPECT_FALSE(top->Visible);
  EXPECT_TRUE(lower->Visible);
  EXPECT_EQ(control_.Typed, "\x1b");  // and goes on to the router
  for (auto hold : std::initializer_list<std::function<void()>>{
           [this] { player_.BattleState = 1; },
           [] { shell::InputLinks().MusicPaused = [] { return true; }; },
           [] {
             WaterMelonGame = new TWaterMelonGame();
             WaterMelonGame->Visible = true;
           },
       }) {
    hold();
    input_.KeyDown(27);
    EXPECT_TRUE(lower->Visible);
    player_.BattleState = 0;
    shell::InputLinks().MusicPaused = nullptr;
    delete WaterMelonGame;
  }
  input_.KeyDown(27);
  EXPECT_FALSE(lower->Visible);
  UIHandler = nullptr;

  // While a server question is open in the system box, Esc goes nowhere.
  TFq_TalkMsgFormPlus box;
  SystemMsgBox = &box;
  for (const uint8_t kind : {0, 1}) {
    player_.QuestionKind = kind;
    for (const bool boxShown : {false, true}) {
      box.Visible = boxShown;
      control_.Keys.clear();
      uint16_t esc = 27;
      form_.FormKeyDown(esc, 0);
      EXPECT_EQ(control_.Keys.size(), kind != 0 && boxShown ? 0u : 1u);
    }
  }
  player_.QuestionKind = 0;
  SystemMsgBox = nullptr;
}

// Esc closes the windows a player opened, one per press from the top, and
// never a part of the interface: the status bar, the chat input bar, the
// chat log and the small map stay whatever lies above or below them.
TEST_F(KeyInputTest, EscapeClosesOnlyWindowsNeverTheInterface) {
  TFq_UIHandler ui(&router_);
  UIHandler = &ui;
  auto* lower = new TFq_Component();
  auto* status = new TFq_MainStatus();
  auto* input = new TFq_InputBar();
  auto* log = new TTalkMsgForm();
  auto* frame = new Tfq_MapFrame();
  auto* upper = new TFq_Component();
  const std::array<TFq_Component*, 6> windows{lower, status, input, log, frame, upper};
  for (TFq_Component* w : windows) {
    ui.AddWindow(w);  // the manager frees them
    w->Visible = true;
  }
  const auto shown = [&] {
    std::array<bool, 6> v{};
    for (size_t i = 0; i < windows.size(); ++i)
      v[i] = windows[i]->Visible;
    return v;
  };
  input_.KeyDown(27);
  EXPECT_EQ(shown(), (std::array{true, true, true, true, true, false}));
  input_.KeyDown(27);
  EXPECT_EQ(shown(), (std::array{false, true, true, true, true, false}));
  for (int n = 0; n < 3; ++n)
    input_.KeyDown(27);
  EXPECT_EQ(shown(), (std::array{false, true, true, true, true, false}));
  UIHandler = nullptr;
}

TEST_F(KeyInputTest, DeleteClearsTheChatUnlessTheQuizZoneShows) {
  TTalkMsgForm chat;
  TalkMsgForm = &chat;
  TWaterMelonGame zone;
  WaterMelonGame = &zone;
  chat.AddMessage(0, "hello", 0, 255, 10);
  // The display's key-down, where Delete clears the chat outputs.
  uint16_t key = 46;
  zone.Visible = true;
  form_.DXDraw1KeyDown(key, 0);
  EXPECT_FALSE(chat.ChatList->Store.empty());
  zone.Visible = false;
  form_.DXDraw1KeyDown(key, 0);
  EXPECT_TRUE(chat.ChatList->Store.empty());
  WaterMelonGame = nullptr;
  TalkMsgForm = nullptr;
}

TEST_F(KeyInputTest, QuickPhrasesAndActionSlotsNeedTheirModifierAlone) {
  TFq_EmotiomForm social;
  EmotiomForm = &social;
  TFq_InputBar bar;
  InputBar = &bar;
  THotKeySet& keys = ActionHotKeys();
  keys = {};
  keys.Slots[0] = {1, HotKeyKind::Emotion};
  keys.Slots[7] = {8, HotKeyKind::Emotion};
  keys.Slots[8] = {9, HotKeyKind::Emotion};
  keys.Phrases = {"one", "two", "three", "four", "five"};
  auto press = [this](uint16_t key, uint8_t shift) { form_.FormKeyDown(key, shift); };
  press('1', ssAlt | ssShift);  // not Alt alone
  press('6', ssAlt);            // phrases are 1..5
  EXPECT_EQ(bar.TextBox->Text, "");
  press('5', ssAlt);
  EXPECT_EQ(bar.TextBox->Text, "five");
  press('1', ssCtrl | ssShift);  // not Ctrl alone
  press('9', ssCtrl);            // slots 1..8
  EXPECT_EQ(social.EmotionCode(), 0);
  press('8', ssCtrl);
  EXPECT_EQ(social.EmotionCode(), 108);
  EXPECT_FALSE(social.EmotionPage->SlotGrabbed) << "the key leaves no slot grabbed";
  keys = {};
  InputBar = nullptr;
  EmotiomForm = nullptr;
}

// Ctrl+F8 plays the debug menu's cut-scene exactly as its "play" does: only
// Ctrl alone, and only for an account and a screen that allow it.
TEST_F(KeyInputTest, CtrlF8PlaysTheDebugMenusCutScene) {
  std::vector<std::string> played;
  DebugMenuLinks().PlayTestMovie = [&](const std::string& name) { played.push_back(name); };
  TQo_DebugMenu menu;
  Qo_DebugMenu = &menu;
  menu.TextBox->SetText("intro");
  player_.CharId = 5000;  // not a developer's account
  uint16_t f8 = 119;
  form_.FormKeyDown(f8, ssCtrl);
  player_.CharId = 50;
  form_.FormKeyDown(f8, ssCtrl | ssShift);
  form_.FormKeyDown(f8, 0);
  EXPECT_TRUE(played.empty());
  form_.FormKeyDown(f8, ssCtrl);
  EXPECT_EQ(played, std::vector<std::string>{"intro"});
  Qo_DebugMenu = nullptr;
  DebugMenuLinks() = {};
}

// A shown strategic map takes the arrow keys, pressed and released, even in
// a battle; hidden, it takes none.
TEST_F(KeyInputTest, ArrowKeysScrollTheStrategicMapWhileItShows) {
  TVillageStrategicMap map;
  VillageStrategicMap = &map;
  map.Visible = true;
  const auto down = [this](uint16_t k) { form_.FormKeyDown(k, 0); };
  const auto up = [this](uint16_t k) { form_.FormKeyUp(k, 0); };
  down(37);
  EXPECT_EQ(map.ScrollDir, 4);
  down(38);
  EXPECT_EQ(map.ScrollDir, 8);
  up(37);
  EXPECT_EQ(map.ScrollDir, 1);
  player_.BattleState = 2;
  up(38);
  EXPECT_EQ(map.ScrollDir, 0);
  player_.BattleState = 0;
  map.Visible = false;
  down(39);
  EXPECT_EQ(map.ScrollDir, 0);
  VillageStrategicMap = nullptr;
}

TEST_F(KeyInputTest, SystemKeyUpNeverReachesTheWindowMenu) {
  struct Case {
    uint8_t displayMode;
    uint16_t key;
    uint32_t data;
    uint16_t keyAfter;
    uint32_t dataAfter;
  };
  const Case cases[] = {
      {2, 'X', 1u << 29, 'X', 0},         // windowed: the Alt release loses its data
      {2, 121, 0, 0, 0},                  // and F10 its code
      {1, 121, 1u << 29, 121, 1u << 29},  // full screen: unchanged
  };
  for (const Case& c : cases) {
    form_.DisplayMode = c.displayMode;
    uint16_t key = c.key;
    uint32_t data = c.data;
    EXPECT_TRUE(form_.WMSysKeyUp(key, data));
    EXPECT_EQ(key, c.keyAfter);
    EXPECT_EQ(data, c.dataAfter);
  }
}

class KeyWalkTest : public MainInputTest {
 protected:
  void SetUp() override {
    MainInputTest::SetUp();
    ctrl_.WalkTick = GetTickCount() - 1'000;
    StepHook();
  }
  void TearDown() override {
    WalkLinks() = {};
    MainInputTest::TearDown();
  }
  // The player's walk notes the destination the key step gave it, and stops
  // there.
  void StepHook() {
    WalkLinks().StarSkyShown = [this] {
      step_ = {player_.DestX, player_.DestY};
      return true;
    };
  }
  void Hold(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys)
      input_.KeyDown(k);
  }
  // Runs the frame's poll; the destination it set, or (0, 0) when none.
  std::pair<int32_t, int32_t> Poll() {
    step_ = {0, 0};
    form_.KeyboardWalk();
    return step_;
  }
  using Dest = std::pair<int32_t, int32_t>;
  Dest step_;
  RecordingControl control_;
};

TEST_F(KeyWalkTest, HeldArrowsWalkEightyPixelsAtMostEvery400Ms) {
  Hold({kLeft, kUp});
  EXPECT_EQ(Poll(), Dest(920, 720));  // left and up: diagonal
  EXPECT_EQ(ctrl_.WalkTick, GetTickCount());
  clock_.Advance(399);
  EXPECT_EQ(Poll(), Dest(0, 0));
  clock_.Advance(1);
  EXPECT_EQ(Poll(), Dest(920, 720));
  input_.KeyUp(kLeft);
  input_.KeyUp(kUp);
  Hold({kRight, kDown});
  clock_.Advance(400);
  EXPECT_EQ(Poll(), Dest(1080, 880));
  input_.KeyUp(kRight);
  clock_.Advance(400);
  EXPECT_EQ(Poll(), Dest(1000, 880));
  input_.KeyUp(kDown);
  input_.KeyDown('A');
  clock_.Advance(400);
  EXPECT_EQ(Poll(), Dest(0, 0));  // no arrow
}

TEST_F(KeyWalkTest, NoWalkingWhileSomethingElseHasTheKeysOrThePlayer) {
  TFq_Memo memo;
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  const Case cases[] = {
      {"city map", [this] { player_.SceneNumber = 61001; }},
      {"memo focus", [&] { router_.FFocusedObject = &memo; }},
      {"selected target", [this] { hum_->SetSelectedTarget(1501); }},
      {"mouse mode", [] { MouseMode = 5; }},
      {"state byte 2", [this] { player_.StateByte = 2; }},
      {"battle", [this] { player_.BattleState = 2; }},
      {"quiz",
       [] {
         ConundrumGame = new TConundrumGame();
         ConundrumGame->Visible = true;
       }},
      {"not in the world", [this] { ctrl_.InWorld = 0; }},
  };
  Hold({kLeft});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    router_.FFocusedObject = &control_;
    c.set();
    const uint32_t tick = ctrl_.WalkTick;
    EXPECT_EQ(Poll(), Dest(0, 0));
    EXPECT_EQ(ctrl_.WalkTick, tick);
    shell::ResetInputLinks();
    delete ConundrumGame;
    StepHook();
    player_.SceneNumber = 10001;
    hum_->SetSelectedTarget(-1);
    MouseMode = 0;
    player_.StateByte = 0;
    player_.BattleState = 0;
    ctrl_.InWorld = 1;
    router_.FFocusedObject = nullptr;
  }
  EXPECT_EQ(Poll(), Dest(920, 800));
}

TEST_F(KeyWalkTest, VehicleScenesAndCraftingStopTheStep) {
  TFSceneData scenes;
  ASSERT_TRUE(scenes.AddScene(10001, 8));
  SceneTable = &scenes;
  Hold({kDown});
  EXPECT_EQ(Poll(), Dest(0, 0));  // on foot
  player_.VehicleState = 2;
  clock_.Advance(400);
  EXPECT_EQ(Poll(), Dest(1000, 880));
  SceneTable = nullptr;

  // On the own house map a started crafting job asks first and stays put.
  TUtensilManage house;
  house.OwnerId = player_.Id;  // the player's own house
  house.CraftJobs[4] = {4001, 38034, 1, 1, 0};
  TFq_TalkMsgFormPlus box;
  UtensilManage = &house;
  MsgBox = &box;
  player_.SceneNumber = 63501;
  clock_.Advance(400);
  EXPECT_EQ(Poll(), Dest(0, 0));
  EXPECT_EQ(player_.DestX, 1000);
  EXPECT_EQ(player_.DestY, 800);
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(box.Text, "Moving will stop crafting");
  EXPECT_EQ(house.SelectedJob, 4);
  MsgBox = nullptr;
  UtensilManage = nullptr;
}

}  // namespace
