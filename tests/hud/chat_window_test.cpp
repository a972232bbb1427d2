#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/mouse_info.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticon_panel.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "platform/display.h"
#include "platform/secondary_window.h"
#include "tests/hud/chat_fixture.h"
#include "world/world_players.h"

namespace {

constexpr uint32_t kOther = 5;

// The chat window over a virtual desktop window, both log pairs, both
// routers and both input bars.
class ChatWindow : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    main_ = std::make_unique<TTalkMsgForm>();
    world_ = std::make_unique<TWorldMsgForm>();
    TalkMsgForm = main_.get();
    WorldMsgForm = world_.get();
    WHumManage = new TWHumManage();
    auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(kOther))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = kOther;
    entry->Name = "P5";
    InputDevice = &device_;
    InputDevice2 = &device2_;
    MouseInfo2 = &mouse2_;

    auto window = std::make_unique<platform::VirtualSecondaryWindow>();
    window_ = window.get();
    window_->SetOwnerBounds({100, 50, 800, 600});
    window_->SetDesktopWidth(1500);
    form_.FormCreate(std::move(window));
    Form6 = &form_;
    detached_ = std::make_unique<ThvTalkMsgForm>();
    detachedWorld_ = std::make_unique<THv_WorldMsgForm>();
    DetachedTalkMsgForm = detached_.get();
    DetachedWorldMsgForm = detachedWorld_.get();

    bar_ = std::make_unique<TFq_InputBar>();
    twin_ = std::make_unique<THv_InputBar>();
    InputBar = bar_.get();
    DetachedInputBar = twin_.get();
    TChatWindowLinks& links = ChatWindowLinks();
    links.OpenPlayerPopup = [this](uint32_t id, int32_t, int32_t) { popups_.push_back(id); };
    links.HidePlayerPopup = [this] { ++popupHides_; };
    links.InCastleWar = [this] { return castleWar_; };
    links.TypeQuickPhrase = [this](int32_t n) { social_.push_back("phrase" + std::to_string(n)); };
    links.UseActionSlot = [this](int32_t n) { social_.push_back("slot" + std::to_string(n)); };
    links.ClearSocialDrag = [this] { social_.push_back("clear"); };
    ChatLinks().IsTextClean = [](const std::string& t) {
      return t.find("bad") == std::string::npos;
    };
  }

  void TearDown() override {
    ResetChatWindowLinks();
    InputBar = nullptr;
    DetachedInputBar = nullptr;
    twin_.reset();
    bar_.reset();
    form_.FormDestroy();
    Form6 = nullptr;
    DetachedTalkMsgForm = nullptr;
    DetachedWorldMsgForm = nullptr;
    detached_.reset();
    detachedWorld_.reset();
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    main_.reset();
    world_.reset();
    InputDevice = nullptr;
    InputDevice2 = nullptr;
    MouseInfo2 = nullptr;
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    ChatTest::TearDown();
  }

  // The detached bar's emoticon panel, first icon, its back and the close
  // button, from the bar's left: they keep to the area's right edge.
  std::tuple<int32_t, int32_t, int32_t, int32_t> FacesLefts() const {
    const TChatEmoticonPanel& p = *twin_->Emoticons;
    return {p.EmoticonPanel->Left, p.EmoticonIcons[1]->Left, p.EmoticonBacks[1]->Left,
            p.EmoticonClose->Left};
  }

  platform::WindowBounds Bounds() const {
    return {form_.Left, form_.Top, form_.Width, form_.Height};
  }

  // Presses on line Line of the detached main log (the last frame found
  // the mouse there).
  void PressOnLine(int32_t Line, uint8_t Button) {
    TFq_CharMsg& list = *DetachedTalkMsgForm->ChatList;
    const TPoint p = list.AbsolutePos();
    const int32_t x = p.X + 10;
    const int32_t y = p.Y + list.Height - list.LineHeight * (list.Count() - Line) + 5;
    device2_.InputMouseMove(0, x, y);
    list.PaintTree(device2_);
    ASSERT_EQ(list.CursorLine(), Line);
    form_.DXDraw2MouseDown(TMouseButton(Button), 0, x, y);
  }

  std::unique_ptr<TTalkMsgForm> main_;
  std::unique_ptr<TWorldMsgForm> world_;
  std::unique_ptr<ThvTalkMsgForm> detached_;
  std::unique_ptr<THv_WorldMsgForm> detachedWorld_;
  TFq_HInputDevice device_;
  TFq_HInputDevice device2_;
  TMouseInfo mouse2_;
  platform::VirtualSecondaryWindow* window_ = nullptr;
  TForm6 form_;
  std::unique_ptr<TFq_InputBar> bar_;
  std::unique_ptr<THv_InputBar> twin_;
  int popupHides_ = 0;
  bool castleWar_ = false;
  std::vector<uint32_t> popups_;
  std::vector<std::string> social_;
};

}  // namespace

TEST_F(ChatWindow, FirstShowFillsTheDesktopBesideTheGameAndLaterShowsKeepThePlace) {
  EXPECT_EQ(std::tuple(form_.Width, form_.Height), std::tuple(464, 464));
  EXPECT_FALSE(window_->Visible());
  form_.Show();
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(window_->Raises(), 1);
  const platform::WindowBounds first = Bounds();
  EXPECT_EQ(std::tuple(first.Left, first.Top, first.Width, first.Height),
            std::tuple(900, 50, 600, 600));
  // The drawing area is the window without its frame and title bar.
  EXPECT_EQ(std::tuple(form_.DXDraw2->Width(), form_.DXDraw2->Height()), std::tuple(592, 566));
  EXPECT_EQ(DetachedTalkMsgForm->Width, 592);
  // The detached bar is laid out along the foot of the area.
  EXPECT_EQ(std::tuple(twin_->Width, twin_->Top), std::tuple(592, 566 - 83));
  EXPECT_EQ(FacesLefts(), std::tuple(592 - 256, 592 - 243, 592 - 246, 592 - 21));

  // The player makes it smaller; hidden and shown again, it stays so.
  window_->UserResize(400, 300);
  form_.Hide();
  EXPECT_FALSE(window_->Visible());
  window_->SetOwnerBounds({0, 0, 1024, 768});
  form_.Show();
  const platform::WindowBounds later = Bounds();
  EXPECT_EQ(std::tuple(later.Left, later.Top, later.Width, later.Height),
            std::tuple(900, 50, 408, 334));
  EXPECT_EQ(FacesLefts(), std::tuple(400 - 256, 400 - 243, 400 - 246, 400 - 21));
}

// A game window near the desktop's right edge leaves less room than the
// chat window's least width: the window keeps that width and moves left
// until it is whole on the desktop.
TEST_F(ChatWindow, FirstShowStaysOnTheDesktopBesideACentredGame) {
  const struct {
    int32_t ownerLeft, desktop;
    int32_t left, width;
  } cases[] = {{112, 1024, 814, 210}, {300, 1024, 814, 210}, {0, 1024, 800, 224}};
  for (const auto& c : cases) {
    form_.FirstShow = true;
    window_->SetOwnerBounds({c.ownerLeft, 84, 800, 600});
    form_.DesktopWidth = uint16_t(c.desktop);
    form_.Show();
    const platform::WindowBounds b = Bounds();
    EXPECT_EQ(std::tuple(b.Left, b.Width), std::tuple(c.left, c.width)) << c.ownerLeft;
    EXPECT_LE(b.Left + b.Width, c.desktop) << c.ownerLeft;
    form_.Hide();
  }
}

TEST_F(ChatWindow, ResizingSnapsBackToTheLimits) {
  form_.Show();
  struct Case {
    int32_t w, h;   // the window's new inner size
    bool honoured;  // the window manager kept to the limits
    int32_t formW, formH;
  };
  const Case cases[] = {
      {100, 100, false, 210, 220}, {900, 800, false, 800, 700}, {3000, 2000, false, 800, 700},
      {500, 400, true, 508, 434},  {10, 900, true, 210, 700},
  };
  for (const Case& c : cases) {
    const int presents = window_->Presents();
    window_->UserResize(c.w, c.h, c.honoured);
    EXPECT_EQ(std::tuple(form_.Width, form_.Height), std::tuple(c.formW, c.formH)) << c.w;
    EXPECT_EQ(std::tuple(window_->Bounds().Width, window_->Bounds().Height),
              std::tuple(c.formW - 8, c.formH - 34));
    EXPECT_EQ(form_.DXDraw2->Width(), c.formW - 8);
    EXPECT_EQ(DetachedTalkMsgForm->Width, c.formW - 8);
    // The resize shows the cleared own buffer at once.
    EXPECT_EQ(window_->Presents(), presents + 1);
    EXPECT_EQ(std::count(window_->LastFrame().begin(), window_->LastFrame().end(), 0),
              std::ptrdiff_t(window_->LastFrame().size()));
  }
  EXPECT_GE(popupHides_, 5);
}

TEST_F(ChatWindow, CloseBoxReturnsTheChatAndFocusFollowsTheWindow) {
  ChatLinks().Windowed = [] { return true; };
  bar_->ToggleDetachedChat();
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(main_->DisplayMode, 2);
  window_->UserClose();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(main_->DisplayMode, 1);
  window_->SetActive(true);
  EXPECT_TRUE(form_.Active);
  window_->SetActive(false);
  EXPECT_FALSE(form_.Active);

  // A desktop that gave no window: the chat is never moved out of the game.
  TForm6 windowless;
  windowless.FormCreate(nullptr);
  windowless.Show();
  EXPECT_FALSE(windowless.Visible);
}

// Delete typed into a text box edits it; elsewhere it empties both logs.
// The window has one key path, so both cases come through it.
TEST_F(ChatWindow, DeleteEmptiesTheLogsOnlyOutsideTextBoxes) {
  form_.Show();
  TFq_Editor editor;
  for (const bool typing : {true, false}) {
    main_->AddMessage(kOther, "hello", 5, 255, 0);
    ASSERT_FALSE(DetachedTalkMsgForm->ChatList->Lines.empty());
    device2_.SetFocusObject(typing ? static_cast<TFq_GrBasic*>(&editor) : nullptr);
    window_->Input().KeyDown(46);
    window_->Input().KeyUp(46);
    EXPECT_EQ(main_->ChatList->Lines.empty(), !typing);
    EXPECT_EQ(DetachedTalkMsgForm->ChatList->Lines.empty(), !typing);
  }
}

TEST_F(ChatWindow, AltAndCtrlDigitsReachTheSocialWindow) {
  const struct {
    uint16_t mod;
    uint16_t key;
  } presses[] = {{platform::kVkMenu, '1'},
                 {platform::kVkMenu, '6'},
                 {platform::kVkControl, '8'},
                 {platform::kVkControl, '9'},
                 {0, '3'}};
  for (const auto& p : presses) {
    if (p.mod) window_->Input().KeyDown(p.mod);
    window_->Input().KeyDown(p.key);
    window_->Input().KeyUp(p.key);
    if (p.mod) window_->Input().KeyUp(p.mod);
  }
  EXPECT_EQ(social_, (std::vector<std::string>{"phrase1", "slot8", "clear"}));
}

TEST_F(ChatWindow, LineClicksOpenThePopupOrWhisperAndStopThePress) {
  form_.Show();
  DetachedTalkMsgForm->Show();
  main_->AddMessage(kOther, "hi", 5, 255, 0);
  main_->AddMessage(kOwnId, "mine", 5, 255, 0);
  main_->AddMessage(0, "notice", 0, 255, 0);
  ASSERT_EQ(DetachedTalkMsgForm->ChatList->Count(), 3);

  PressOnLine(0, mbRight);
  EXPECT_EQ(popups_, (std::vector<uint32_t>{kOther}));
  EXPECT_TRUE(DetachedTalkMsgForm->LineClicked);
  // The local player's own line opens nothing but still takes the press.
  PressOnLine(1, mbRight);
  EXPECT_EQ(popups_.size(), 1u);
  PressOnLine(0, mbLeft);
  EXPECT_EQ(twin_->WhisperTarget, kOther);
  EXPECT_EQ(bar_->WhisperTarget, 0u);
  // The click on the line kept the log from announcing the partner.
  EXPECT_EQ(DetachedTalkMsgForm->ChatList->Count(), 3);

  // During a castle war a click on a line does nothing, yet stops there.
  twin_->SelectChannel(2);
  castleWar_ = true;
  PressOnLine(0, mbLeft);
  PressOnLine(0, mbRight);
  EXPECT_EQ(twin_->WhisperTarget, 0u);
  EXPECT_EQ(popups_.size(), 1u);
  EXPECT_TRUE(DetachedTalkMsgForm->LineClicked);
  castleWar_ = false;

  // A line without a sender, or any line while the channel menu is open,
  // goes on to the bar and the router.
  PressOnLine(2, mbLeft);
  EXPECT_FALSE(DetachedTalkMsgForm->LineClicked);
  twin_->ToggleChannelMenu();
  ASSERT_TRUE(twin_->ChannelMenuOpen());
  PressOnLine(0, mbLeft);
  EXPECT_FALSE(DetachedTalkMsgForm->LineClicked);
  EXPECT_EQ(twin_->WhisperTarget, 0u);
  EXPECT_TRUE(mouse2_.ButtonDown);
}

TEST_F(ChatWindow, DetachedLogsScreenEveryLineAndFollowTheSeparation) {
  form_.Show();
  main_->AddMessage(0, "a bad word", 0, 255, 0);     // system line: main only
  main_->AddMessage(kOther, "bad talk", 5, 255, 0);  // player line: neither
  main_->AddMessage(kOther, "fine", 5, 255, 0);
  EXPECT_EQ(main_->ChatList->Lines,
            (std::vector<std::string>{"(System):a bad word", "(Team)P5:fine"}));
  EXPECT_EQ(DetachedTalkMsgForm->ChatList->Lines, (std::vector<std::string>{"(Team)P5:fine"}));
  // Only the main log writes the chat archive.
  EXPECT_EQ(Archived(), (std::vector<std::string>{"(System):a bad word", "(Team)P5:fine"}));

  // Separated: system, world and announcement lines reach both world logs.
  DetachedTalkMsgForm->ClearAll();
  main_->ClearAll();
  DetachedTalkMsgForm->SeparateButton->OnLeftUp();
  ASSERT_TRUE(main_->WorldSeparated);
  EXPECT_TRUE(DetachedWorldMsgForm->Visible);
  EXPECT_EQ(DetachedTalkMsgForm->SeparateButton->PictureName, "btn_ZoomIn");
  // The world log takes the upper half of the area, the main log the lower.
  EXPECT_EQ(std::tuple(DetachedWorldMsgForm->Top, DetachedWorldMsgForm->Height),
            std::tuple(0, (566 - 83) / 2));
  EXPECT_EQ(std::tuple(DetachedTalkMsgForm->Top, DetachedTalkMsgForm->Height),
            std::tuple((566 - 83) / 2, (566 - 83) / 2));
  main_->AddMessage(0, "sys", 0, 255, 0);
  main_->AddMessage(kOther, "shout", 1, 255, 0);
  main_->AddMessage(kOther, "team", 5, 255, 0);
  const std::vector<std::string> worldLines = {"(System):sys", "(World)P5:shout"};
  EXPECT_EQ(world_->ChatList->Lines, worldLines);
  EXPECT_EQ(DetachedWorldMsgForm->ChatList->Lines, worldLines);
  EXPECT_EQ(main_->ChatList->Lines, (std::vector<std::string>{"(Team)P5:team"}));
  EXPECT_EQ(DetachedTalkMsgForm->ChatList->Lines, (std::vector<std::string>{"(Team)P5:team"}));
}

TEST_F(ChatWindow, DetachedLogsTellTheDetachedBarAndTakeTheMainColours) {
  form_.Show();
  main_->AddMessage(kOther, "psst", 3, 255, 0);
  EXPECT_EQ(bar_->RecentNames->Lines, (std::vector<std::string>{"P5"}));
  EXPECT_EQ(twin_->RecentNames->Lines, (std::vector<std::string>{"P5"}));

  // A colour chosen for the main log shows in the detached lines when drawn.
  main_->ChatList->SetKindColor(3, 0x123456);
  TFq_HInputDevice device;
  DetachedTalkMsgForm->ChatList->PaintTree(device);
  EXPECT_EQ(DetachedTalkMsgForm->ChatList->KindColours[3], 0x123456u);

  // Clearing a detached log leaves the shop window alone.
  int shopClears = 0;
  ChatLinks().ClearShopMessages = [&] { ++shopClears; };
  DetachedTalkMsgForm->ClearAll();
  main_->ClearAll();
  EXPECT_EQ(shopClears, 1);
}
