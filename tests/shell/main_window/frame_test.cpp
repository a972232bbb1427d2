// The frame function: deferred actions, the chat window's redraw, the
// server-switch and loading passes, the login pass and its time-out.
#include <algorithm>
#include <stdexcept>

#include "features/travel/mini_map_forms.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "gui/manager/ui_handler.h"
#include "platform/app_state.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/media_player.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "tests/shell/main_window/shell_fixture.h"
#include "world/map.h"

namespace {

class FrameTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    SystemForm = &system_;
    SelectServerForm = &server_;
    IDPassoredForm = &login_;
    SelectCharacterForm = &characters_;
    MsgBox = &box_;
    savedMiniMap_ = MiniMapForm;
    MiniMapForm = &miniMap_;
  }
  // Counts the frames that get past the deferred actions: each hides the
  // mini map.
  void Frame(uint32_t Ms = 30) {
    miniMap_.Visible = true;
    ShellTest::Frame(Ms);
    if (!miniMap_.Visible) ++passes_;
  }
  void TearDown() override {
    MiniMapForm = savedMiniMap_;
    SystemForm = nullptr;
    SelectServerForm = nullptr;
    IDPassoredForm = nullptr;
    SelectCharacterForm = nullptr;
    MsgBox = nullptr;
    Form6 = nullptr;
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    MusicMediaPlayer = nullptr;
    platform::SetAppMinimised(false);
    ShellTest::TearDown();
  }

  SpySystemForm system_;
  SpySelectServer server_;
  SpyIDPassored login_;
  SpySelectCharacter characters_;
  TFq_TalkMsgFormPlus box_;
  int passes_ = 0;
  Pv_TMiniMapForm miniMap_;
  Pv_TMiniMapForm* savedMiniMap_ = nullptr;

  // The sound system up on a silent device, the music on a recording player.
  void StartSound() {
    SoundDevice = &device_;
    MusicMediaPlayer = &media_;
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
  }
  size_t MusicStops() const {
    return size_t(std::count(media_.Log.begin(), media_.Log.end(), "stop"));
  }
  platform::NullAudioDevice device_;
  platform::FakeMediaPlayer media_;
};

TEST_F(FrameTest, TheLastLoadingFrameShowsBackgroundAndFullBar) {
  // The loading routine drew its frames before declaring loading done.
  ASSERT_GE(Display().FlipCount(), 1);
  const std::vector<uint16_t> shown = Display().LastFrameAs565();
  auto at = [&](int32_t x, int32_t y) { return shown[size_t(y) * 800 + size_t(x)]; };
  EXPECT_EQ(at(10, 10), To565(kBackColour));
  EXPECT_EQ(form_->LoadCount, 30);
  // After 30 loads the 60-pixel bar is full and covers its back.
  EXPECT_EQ(at(500, 580), To565({0xF8, 0xFC, 0x00}));
  EXPECT_EQ(at(559, 583), To565({0xF8, 0xFC, 0x00}));
}

TEST_F(FrameTest, DeferredLogOutOrExitOnlyFlipsUntilItsTime) {
  for (const uint8_t action : {1, 2}) {
    SCOPED_TRACE(int(action));
    StartSound();
    media_.Log.clear();
    passes_ = 0;
    system_.Logouts = system_.Exits = 0;
    form_->DeferredAction = action;
    form_->DeferredSince = Now();
    const uint32_t frameTime = FrameTime;
    const std::vector<uint16_t> back = Back();
    const int flips = Display().FlipCount();
    for (int i = 0; i < 106; ++i)  // 3,180 ms
      Frame(30);
    EXPECT_EQ(passes_, 0);            // no work past the wait
    EXPECT_EQ(FrameTime, frameTime);  // nothing drawn
    EXPECT_EQ(Back(), back);          // nothing presented
    EXPECT_EQ(Display().FlipCount(), flips + 106);
    EXPECT_EQ(system_.Logouts + system_.Exits, 0);
    Frame(40);  // 3,220 ms
    EXPECT_EQ(system_.Logouts, action == 1 ? 1 : 0);
    EXPECT_EQ(system_.Exits, action == 2 ? 1 : 0);
    EXPECT_EQ(MusicStops(), action == 1 ? 1u : 0u);  // the log-out stops the sound
    EXPECT_EQ(form_->DeferredAction, 0);
    EXPECT_EQ(passes_, 0);  // that frame still ended after its flip
    Frame(30);
    EXPECT_EQ(passes_, 1);
  }
}

TEST_F(FrameTest, DeferredGameEntryLetsFramesRunThenEnters) {
  for (const uint8_t action : {3, 4}) {
    SCOPED_TRACE(int(action));
    characters_.Entered.clear();
    passes_ = 0;
    form_->DeferredAction = action;
    form_->DeferredSince = Now();
    for (int i = 0; i < 103; ++i)  // 3,090 ms
      Frame(30);
    EXPECT_EQ(passes_, 103);
    EXPECT_TRUE(characters_.Entered.empty());
    Frame(30);
    EXPECT_EQ(characters_.Entered, std::vector<int>{action == 3 ? 1 : 2});
    EXPECT_EQ(form_->DeferredAction, 0);
  }
  // Any other value is dropped and the frame goes on.
  form_->DeferredAction = 9;
  passes_ = 0;
  Frame(30);
  EXPECT_EQ(form_->DeferredAction, 0);
  EXPECT_EQ(passes_, 1);
}

// Asked from a message handler, which must not leave the world itself: the
// next frame does it first and ends there.
TEST_F(FrameTest, AReturnToTheServerListRunsAtTheStartOfTheNextFrame) {
  ASSERT_TRUE(FCtrl);
  FCtrl->InWorld = 1;
  FCtrl->LoggedIn = 1;
  form_->DeferredAction = kDeferredReturnToServerList;
  form_->DeferredSince = Now();
  passes_ = 0;
  Frame(30);
  EXPECT_EQ(FCtrl->InWorld, 0);
  EXPECT_EQ(FCtrl->LoggedIn, 0);
  EXPECT_EQ(form_->DeferredAction, 0);
  EXPECT_EQ(passes_, 0);
  Frame(30);
  EXPECT_EQ(passes_, 1);
  // The return made the next character's player and map.
  delete LocalPlayer;
  LocalPlayer = nullptr;
  delete SceneMap;
  SceneMap = nullptr;
}

TEST_F(FrameTest, EveryFramePastTheDeferredWaitTrimsThePictureCache) {
  ASSERT_TRUE(PicDB);
  const int64_t held = PictureMemoryTotal;
  PictureMemoryTotal = int64_t(PictureMemoryLimit(MemoryMode) + 1) * kPictureMemoryUnit;
  PicDB->ReleasablePictures = {"NotLoaded"};
  form_->DeferredAction = 1;
  form_->DeferredSince = Now();
  Frame(30);
  EXPECT_EQ(PicDB->ReleasablePictures.size(), 1u);  // a waiting log-out does no work
  form_->DeferredAction = 0;
  Frame(30);
  EXPECT_TRUE(PicDB->ReleasablePictures.empty());
  PictureMemoryTotal = held;
}

// A chat-window manager that marks one pixel of what it draws.
struct MarkingHandler : TFq_UIHandler {
  MarkingHandler() : TFq_UIHandler(nullptr) {}
  void DrawWindowsSimple() override { FrameBuffer[5 * 400 + 5] = 0xF800; }
};

TEST_F(FrameTest, ChatWindowRedrawsEveryFrameWhenActiveElseAfter250Ms) {
  platform::NullDisplay chatDisplay(400, 300, 16);
  TForm6 chat;
  chat.DXDraw2 = &chatDisplay;
  chat.Visible = true;
  Form6 = &chat;
  // Inactive: redrawn once more than 250 ms of frame time have passed, which
  // at 30 ms a frame is every ninth frame.
  std::vector<int> redrawn;
  for (int i = 0; i < 40; ++i) {
    const int before = chatDisplay.FlipCount();
    Frame(30);
    if (chatDisplay.FlipCount() != before) redrawn.push_back(i);
  }
  ASSERT_GE(redrawn.size(), 4u);
  for (size_t i = 1; i < redrawn.size(); ++i)
    EXPECT_EQ(redrawn[i] - redrawn[i - 1], 9);
  // Active: every frame.
  chat.Active = true;
  int flips = chatDisplay.FlipCount();
  for (int i = 0; i < 5; ++i)
    Frame(30);
  EXPECT_EQ(chatDisplay.FlipCount(), flips + 5);
  // Hidden or minimised: never.
  for (const bool hidden : {true, false}) {
    chat.Visible = !hidden;
    platform::SetAppMinimised(!hidden);
    flips = chatDisplay.FlipCount();
    Frame(300);
    EXPECT_EQ(chatDisplay.FlipCount(), flips);
  }
}

TEST_F(FrameTest, ChatWindowGetsWhatItsManagerDrew) {
  platform::NullDisplay chatDisplay(400, 300, 16);
  TForm6 chat;
  chat.DXDraw2 = &chatDisplay;
  chat.Visible = chat.Active = true;
  Form6 = &chat;
  MarkingHandler handler;
  TFq_UIHandler* const saved = UIHandler2;
  UIHandler2 = &handler;
  Frame(30);
  UIHandler2 = saved;
  EXPECT_EQ(chatDisplay.LastFrameAs565()[5 * 400 + 5], 0xF800);
  EXPECT_EQ(chatDisplay.LastFrameAs565()[5 * 400 + 6], 0);
  // The picture database draws on the main display again.
  EXPECT_EQ(PicDB->DXDraw, form_->DXDraw1);
}

TEST_F(FrameTest, UnansweredLoginIsGivenUpOnceAfter30Seconds) {
  login_.LoginSentTime = GetTickCount();
  Frame(30'000);  // not above 30,000 ms yet
  EXPECT_EQ(login_.Resets, 0);
  EXPECT_FALSE(box_.Visible);
  Frame(1);
  EXPECT_EQ(login_.Resets, 1);
  EXPECT_TRUE(box_.Visible);
  EXPECT_EQ(box_.Text, "Could not connect to server");
  EXPECT_EQ(box_.DurationMs, 0);  // stays until clicked
  EXPECT_FALSE(box_.Modal);
  EXPECT_EQ(login_.LoginSentTime, 0);
  EXPECT_TRUE(server_.Visible);
  Frame(30'000);
  EXPECT_EQ(login_.Resets, 1);
  // Without the message box the login is still reset.
  MsgBox = nullptr;
  login_.LoginSentTime = GetTickCount();
  Frame(30'001);
  EXPECT_EQ(login_.Resets, 2);
}

TEST_F(FrameTest, ChosenServerThatNeverAnswersIsGivenUpAfter30Seconds) {
  server_.Visible = false;
  server_.ConnectSentTime = GetTickCount();
  Frame(30'000);
  EXPECT_FALSE(box_.Visible);
  EXPECT_FALSE(server_.Visible);
  Frame(1);
  EXPECT_EQ(box_.Text, "Could not connect to server");
  EXPECT_EQ(box_.DurationMs, 0);  // stays until clicked
  EXPECT_TRUE(server_.Visible);
  EXPECT_EQ(server_.ConnectSentTime, 0);
  // The login window showing in time ends the wait.
  box_.Visible = false;
  server_.Visible = false;
  server_.ConnectSentTime = GetTickCount();
  login_.Visible = true;
  Frame(30);
  EXPECT_EQ(server_.ConnectSentTime, 0);
  Frame(40'000);
  EXPECT_FALSE(box_.Visible);
  EXPECT_FALSE(server_.Visible);
}

TEST_F(FrameTest, ServerSwitchShowsLoadingFramesAndConnectsWhenDue) {
  const struct {
    bool address;
    fixtures::Rgb background;
  } cases[] = {{true, kBack2Colour}, {false, kBackColour}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    server_.Connects.clear();
    server_.Relogins = server_.Doors = 0;
    system_.SwitchState = 1;
    system_.SwitchHasAddress = c.address;
    system_.SwitchAddress = "10.0.0.7";
    system_.SwitchDelaySeconds = 2;
    system_.SwitchTime = Now();
    form_->WebBtnState = 0;
    Frame(30);
    EXPECT_EQ(system_.SwitchState, 1);
    EXPECT_TRUE(server_.Connects.empty());
    EXPECT_EQ(BackPixel(10, 10), To565(c.background));
    EXPECT_EQ(BackPixel(5, 570), To565(c.background));  // no login pass
    EXPECT_EQ(server_.Doors, 0);
    Frame(2000);
    EXPECT_EQ(system_.SwitchState, 2);
    EXPECT_EQ(system_.SwitchTime, 0);
    const std::vector<std::string> connected = {"10.0.0.7"};
    EXPECT_EQ(server_.Connects, c.address ? connected : std::vector<std::string>());
    EXPECT_EQ(server_.Relogins, c.address ? 0 : 1);
    Frame(30);  // under way: loading frames only
    EXPECT_EQ(server_.Connects.size() + size_t(server_.Relogins), 1u);
    EXPECT_EQ(BackPixel(5, 570), To565(c.background));
  }
  system_.SwitchState = 0;
  Frame(30);
  EXPECT_EQ(BackPixel(5, 570), To565(kWebLooks[0]));
}

TEST_F(FrameTest, ServerChangeLoadingShowsOnlyTheLoadingScreen) {
  FCtrl->ServerSwitching = 1;
  Frame(30);
  EXPECT_EQ(BackPixel(5, 570), To565(kBackColour));
  EXPECT_EQ(server_.Doors, 0);
  FCtrl->ServerSwitching = 0;
}

TEST_F(FrameTest, LoginPassDrawsTheWebButtonLookAndOpensTheServerList) {
  form_->WebBtnState = 1;
  Frame(30);
  EXPECT_EQ(form_->LoginScreenShown, 1);
  EXPECT_EQ(server_.Doors, 1);
  EXPECT_EQ(BackPixel(0, 555), To565(kWebLooks[1]));
  EXPECT_EQ(BackPixel(kWebWidth - 1, 555 + kWebLookHeight - 1), To565(kWebLooks[1]));
  EXPECT_EQ(BackPixel(kWebWidth, 560), 0);
  EXPECT_EQ(BackPixel(0, 554), 0);
  EXPECT_EQ(BackPixel(400, 300), 0);  // the back surface was cleared first
  // The frame buffer is cleared after presenting.
  for (size_t i = 0; i < 800u * 600u; ++i)
    ASSERT_EQ(FrameBuffer[i], 0) << i;
  Frame(30);
  EXPECT_EQ(server_.Doors, 2);  // from now on at the start of each pass
  FCtrl->InWorld = 1;           // the login pass stops; the in-game pass flips once
  const int flips = Display().FlipCount();
  Frame(30);
  EXPECT_EQ(server_.Doors, 2);
  EXPECT_EQ(Display().FlipCount(), flips + 1);
  FCtrl->InWorld = 0;
}

TEST_F(FrameTest, ActivationInTheWorldAppliesTheLevelsAgain) {
  // The music follows the options window's switch, here off.
  StartSound();
  system_.Levels = {5, 10};
  form_->FormActivate();
  EXPECT_EQ(MusicStops(), 0u);  // not in the world: nothing
  FCtrl->InWorld = 1;
  form_->FormActivate();
  EXPECT_EQ(MusicStops(), 1u);
  EXPECT_EQ(system_.Levels, (std::array<uint8_t, 2>{5, 10}));
  system_.Levels = {0, 3};
  form_->FormActivate();
  EXPECT_EQ(system_.Levels, (std::array<uint8_t, 2>{1, 3}));  // 0 cannot go lower first
  FCtrl->InWorld = 0;
}

TEST_F(FrameTest, FailureEndsTheFrameSilentlyAndStillCountsIt) {
  form_->LoginScreenShown = 1;
  server_.OnDoor = [] { throw std::runtime_error("broken"); };
  const int flips = Display().FlipCount();
  const int32_t done = FramesDone.load();
  EXPECT_EQ(form_->WMFrame(), 1);
  EXPECT_EQ(FramesDone.load(), done + 1);
  EXPECT_EQ(Display().FlipCount(), flips);  // nothing shown
  EXPECT_EQ(form_->Marker, "e2");
}

}  // namespace
