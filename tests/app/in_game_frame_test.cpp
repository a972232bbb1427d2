// The in-game pass, with the program's actor wiring: the cut-scene, frozen and world views, the
// cut-scene end and its queue, the minimised frame, the idle action and the battle's end.
// Collaborators that are not built yet are hooks recording their calls; the weather, the clouds,
// the battle field and the battle manager are the real ones, seen through what they do.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/battle_view.h"
#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/human.h"
#include "actors/map_npc.h"
#include "app/links.h"
#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "features/events/movie.h"
#include "features/housing/poto_book_form.h"
#include "features/social/emotion_page.h"
#include "features/social/social_form.h"
#include "fixtures/fixture_writers.h"
#include "graphics/cloud_manage.h"
#include "gui/manager/ui_handler.h"
#include "hud/main_buttons.h"
#include "items/ground_items.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "shell/frame/in_game_links.h"
#include "shell/frame/shell_links.h"
#include "shell/input/input_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "tests/support/fight_field_builder.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/map.h"
#include "world/scene_pass.h"
#include "world/weather.h"
#include "world/world_links.h"

namespace {

using Log = std::vector<std::string>;

struct RecordingDisplay : platform::NullDisplay {
  explicit RecordingDisplay(Log& log) : log_(log) {}
  void Flip() override {
    log_.push_back("Flip");
    NullDisplay::Flip();
  }
  Log& log_;
};

struct RecordingUi : TFq_UIHandler {
  explicit RecordingUi(Log& log) : TFq_UIHandler(nullptr), log_(log) {}
  void UpdateWindows() override {
    log_.push_back("UI.Update");
    if (OnUpdate) OnUpdate();
  }
  void DrawWindows() override { log_.push_back("UI.Draw"); }
  std::function<void()> OnUpdate;
  Log& log_;
};

constexpr uint16_t kMovieColour = 0xF81F;

// A cut-scene whose update ends it in the given view mode (or keeps it
// running) and whose drawing marks the frame buffer.
struct ScriptedMovie : TMovie {
  ScriptedMovie(Log& log, int endMode) : log_(log), endMode_(endMode) {}
  ~ScriptedMovie() override { log_.push_back("Movie.Free"); }
  void Update() override {
    log_.push_back("Movie.Update");
    if (endMode_ >= 0) FCtrl->ViewMode = uint8_t(endMode_);
  }
  void Draw() override {
    log_.push_back("Movie.Draw");
    FrameBuffer[10 * 800 + 10] = kMovieColour;
  }
  void DrawOverlay() override { log_.push_back("Movie.DrawOverlay"); }
  Log& log_;
  int endMode_;
};

class InGameFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireActorsLinks();
    platform::SetClock(&clock_);
    AllocateWorkBuffers();
    savedExeDir_ = ExeDir;
    ExeDir = "/game/";
    form_.DXDraw1 = &display_;
    Form1 = &form_;
    ctrl_.InWorld = 1;
    FCtrl = &ctrl_;
    LocalPlayer = &player_;
    UIHandler = &ui_;
    MovieQueue = &queue_;
    MovieLinks().SetViewMode = [this](uint8_t mode) { ctrl_.ViewMode = mode; };
    shell::ResetInputLinks();
    shell::ResetInGameLinks();
    shell::ResetShellLinks();
    shell::ResetWorldEntryLinks();
    UsabilityLinks() = {};
    form_.LastInputTick = GetTickCount();
    form_.GlyphCacheTick = GetTickCount();
    shell::TInGameLinks& h = shell::InGameLinks();
    for (auto [hook, name] : std::initializer_list<std::pair<std::function<void()>*, const char*>>{
             {&h.FollowTick, "FollowTick"},
         }) {
      *hook = [this, n = std::string(name)] { log_.push_back(n); };
    }
    // The service windows close first of all: the dragged item is dropped.
    UsabilityLinks().ResetDragItem = [this] { log_.push_back("HideHudWindows"); };
    // The actor set's passes, seen where each asks its first question.
    actors_ = std::make_unique<THumManage>();
    world::WorldLinks().ConnectionLost = [this] {
      log_.push_back("UpdateActors");
      return true;
    };
    ScenePassLinks().FurnitureCount = [this] {
      log_.push_back("GatherDepthList");
      return 0;
    };
    ScenePassLinks().RefreshCastleState = [this] { log_.push_back("DrawActorsByDepth"); };
    ActorTextLinks().MiniGameRunning = [this] {
      log_.push_back("DrawActorTexts");
      return true;
    };
    // The game windows' return, seen where it shows the hot-key bar.
    GameUiLinks().ShowHotKeyBar = [this] { log_.push_back("ShowGameUi"); };
    // The weather's two layers, seen where each asks for a mini-game: the
    // first is the under-layer, the second the over-layer with the pouches.
    EffectManage = &effects_;
    WeatherLinks().MiniGameRunning = [this] {
      log_.push_back("EffectLayer");
      return false;
    };
    // One cloud drifting down the outdoor map.
    SceneMap = &map_;
    CloudManage = &clouds_;
    clouds_.MapWidth = clouds_.MapHeight = 2400;
    clouds_.Direction = 0;
    clouds_.Clouds.push_back(TCloud{.Picture = -1, .X = 100, .Y = 100, .Speed = 4});
    BattleViewLinks().FieldExists = [] { return FightField() != nullptr; };
    FightManage = &manage_;
  }

  void TearDown() override {
    GdThingManage = nullptr;
    delete Movie;
    Movie = nullptr;
    CloseFightField();
    FightFieldLinks() = {};
    FightManage = nullptr;
    CloudManage = nullptr;
    SceneMap = nullptr;
    EffectManage = nullptr;
    WeatherLinks() = {};
    ResetBattleViewLinks();
    actors_.reset();
    world::ResetWorldLinks();
    ResetScenePassLinks();
    ActorTextLinks() = {};
    ActorContextLinks() = {};
    ActorLinks() = {};
    ActorSetLinks() = {};
    FigureLinks() = {};
    HeadTextLinks() = {};
    MapNpcLinks() = {};
    MovieOwnMap = 0;
    MovieQueue = nullptr;
    MovieLinks() = {};
    UIHandler = nullptr;
    LocalPlayer = nullptr;
    FCtrl = nullptr;
    Form1 = nullptr;
    shell::ResetInGameLinks();
    shell::ResetInputLinks();
    shell::ResetShellLinks();
    shell::ResetWorldEntryLinks();
    UsabilityLinks() = {};
    GameUiLinks() = {};
    platform::SetAppMinimised(false);
    ExeDir = savedExeDir_;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }

  void Frame(uint32_t ms = 30) {
    clock_.Advance(ms);
    form_.InGameFrame();
  }
  bool Logged(const std::string& name) const {
    return std::find(log_.begin(), log_.end(), name) != log_.end();
  }
  size_t Position(const std::string& name, size_t from = 0) const {
    return size_t(std::find(log_.begin() + long(std::min(from, log_.size())), log_.end(), name) -
                  log_.begin());
  }
  // A field whose way in is over.
  TFightField& OpenField(fixtures::FightFieldBuilder& b) {
    TFightField& field = b.Open();
    form_.TransKind = 0;
    form_.OnTransitionDone = nullptr;
    return field;
  }
  // The leave's transition runs on the main window, as the program wires it.
  void WireLeaveTransition() {
    FightFieldLinks().StartTransition = [](int32_t kind, std::function<void()> done) {
      Form1->StartTransition(uint8_t(kind));
      Form1->OnTransitionDone = std::move(done);
    };
  }
  // The player keeps the file name without its folder.
  static std::string MovieFile(const std::string& name) { return name + ".sty"; }

  Log log_;
  platform::SteppedClock clock_;
  RecordingDisplay display_{log_};
  RecordingUi ui_{log_};
  TForm1 form_;
  TFCtrl ctrl_;
  TPlayer player_;
  std::deque<std::string> queue_;
  std::unique_ptr<THumManage> actors_;
  TKq_EffectManage effects_;
  TFq_CloudManage clouds_;
  TMap map_;
  TFightManage manage_;
  std::string savedExeDir_;
};

TEST_F(InGameFrameTest, FrozenViewDrawsAndFlipsNothingUntilTheFlagIsCleared) {
  // Mode 1 is what a queued cut-scene leaves after a mode-2 end: still frozen.
  for (const uint8_t mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(int(mode));
    log_.clear();
    ctrl_.ViewMode = mode;
    form_.MovieFrozen = 1;
    Movie = new ScriptedMovie(log_, 0);
    FrameBuffer[5] = 0x1234;
    Frame();
    EXPECT_EQ(log_, Log{});
    EXPECT_EQ(display_.FlipCount(), 0);
    EXPECT_EQ(FrameBuffer[5], 0x1234);  // not presented (presenting clears it)
    EXPECT_EQ(ctrl_.ViewMode, mode);
    delete Movie;
    Movie = nullptr;
  }
  // The scene change clears the flag: mode 2 is the world view again.
  log_.clear();
  ctrl_.ViewMode = 2;
  form_.MovieFrozen = 0;
  Frame();
  EXPECT_TRUE(Logged("DrawActorsByDepth"));
  EXPECT_EQ(display_.FlipCount(), 1);
}

TEST_F(InGameFrameTest, CutSceneFrameEndsByTheModeItsUpdateLeaves) {
  struct Case {
    int endMode;  // -1: keeps running
    int flips;
    uint8_t frozen;
    bool ended;
  };
  for (const Case c : {Case{2, 1, 1, true}, Case{0, 1, 0, true}, Case{-1, 2, 0, false}}) {
    SCOPED_TRACE(c.endMode);
    log_.clear();
    form_.MovieFrozen = 0;
    ctrl_.ViewMode = 1;
    const int flips = display_.FlipCount();
    StillBuffer[10 * 800 + 10] = 0;
    Movie = new ScriptedMovie(log_, c.endMode);
    Frame();
    Log expected = {"UI.Update", "Movie.Update", "Movie.Draw", "UI.Update"};
    for (const char* s : {"Movie.DrawOverlay", "UI.Draw", "HideHudWindows", "Flip"})
      expected.push_back(s);
    if (c.ended) {
      expected.push_back("ShowGameUi");
      expected.push_back("Movie.Free");
    } else {
      expected.push_back("Flip");
    }
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(display_.FlipCount() - flips, c.flips);
    EXPECT_EQ(form_.MovieFrozen, c.frozen);
    EXPECT_EQ(Movie == nullptr, c.ended);
    // The cut-scene's last picture was shown (and kept when it froze).
    EXPECT_EQ(display_.LastFrameAs565()[10 * 800 + 10], kMovieColour);
    // Unzoomed, the presentation passes through the still buffer.
    EXPECT_EQ(StillBuffer[10 * 800 + 10], kMovieColour);
    EXPECT_EQ(FrameBuffer[10 * 800 + 10], 0);
    delete Movie;
    Movie = nullptr;
  }
}

TEST_F(InGameFrameTest, QueuedCutScenesPlayInOrderThenTheWorldReturns) {
  queue_ = {"first", "second"};
  ctrl_.ViewMode = 1;
  Movie = new ScriptedMovie(log_, 0);
  Frame();
  ASSERT_NE(Movie, nullptr);
  EXPECT_EQ(Movie->Name, MovieFile("first"));
  EXPECT_EQ(Movie->DXDraw, &display_);
  EXPECT_EQ(ctrl_.ViewMode, 1);
  EXPECT_EQ(queue_, std::deque<std::string>{"second"});

  // A window of the cut-scene ends it (view mode 0) before the next update.
  ui_.OnUpdate = [] { FCtrl->ViewMode = 0; };
  Frame();
  ASSERT_NE(Movie, nullptr);
  EXPECT_EQ(Movie->Name, MovieFile("second"));
  EXPECT_EQ(ctrl_.ViewMode, 1);
  EXPECT_TRUE(queue_.empty());

  Frame();
  EXPECT_EQ(Movie, nullptr);
  EXPECT_EQ(ctrl_.ViewMode, 0);
  ui_.OnUpdate = nullptr;
  log_.clear();
  Frame();
  EXPECT_TRUE(Logged("DrawActorsByDepth"));
}

TEST_F(InGameFrameTest, OnlyPlainCutSceneNamesBecomeFiles) {
  const std::string big5WithBackslashTrail = "\xA5\x5C";  // one character
  for (const std::string& bad :
       {std::string(".."), std::string("..\\..\\etc"), std::string("a/b"), std::string("sub\\x"),
        std::string("c:x"), std::string("x..y"), std::string("\xA5"), std::string("a\nb")}) {
    SCOPED_TRACE(bad);
    queue_ = {bad};
    ctrl_.ViewMode = 1;
    Movie = new ScriptedMovie(log_, 0);
    Frame();
    EXPECT_EQ(Movie, nullptr);
    EXPECT_EQ(ctrl_.ViewMode, 0);
  }

  // A bad name is dropped and the next one plays.
  queue_ = {"..\\x", big5WithBackslashTrail};
  ctrl_.ViewMode = 1;
  Movie = new ScriptedMovie(log_, 0);
  Frame();
  ASSERT_NE(Movie, nullptr);
  EXPECT_EQ(Movie->Name, MovieFile(big5WithBackslashTrail));

  // The photo book's second film: a bad name is cleared and the book opens
  // instead.
  player_.PhotoBookFlag = 1;
  TPotoBookForm book;
  book.MusicStarted = 1;
  PhotoBook = &book;
  for (const auto& [name, plays] :
       {std::pair<std::string, bool>{"..\\x", false}, {"album3", true}}) {
    SCOPED_TRACE(name);
    log_.clear();
    book.Visible = false;
    book.AlternateFilm = name;
    delete Movie;
    Movie = new ScriptedMovie(log_, 0);
    ctrl_.ViewMode = 1;
    Frame();
    EXPECT_TRUE(book.AlternateFilm.empty());
    EXPECT_EQ(book.Visible, !plays);
    EXPECT_FALSE(Logged("ShowGameUi"));
    if (plays) {
      ASSERT_NE(Movie, nullptr);
      EXPECT_EQ(Movie->Name, MovieFile(name));
      EXPECT_EQ(ctrl_.ViewMode, 1);
    } else {
      EXPECT_EQ(Movie, nullptr);
    }
  }
}

TEST_F(InGameFrameTest, MinimisedFrameUpdatesTheModelsButDrawsAndFlipsNothing) {
  Frame();
  // Back to front: objects, under-layer, actors, over-layers and pouches,
  // texts, windows, flip; the clouds drift once.
  const size_t under = Position("EffectLayer");
  const size_t over = Position("EffectLayer", under + 1);
  ASSERT_LT(over, log_.size());
  EXPECT_LT(Position("GatherDepthList"), under);
  EXPECT_LT(under, Position("DrawActorsByDepth"));
  EXPECT_LT(Position("DrawActorsByDepth"), over);
  const Log order = {"DrawActorTexts", "UI.Draw", "Flip"};
  EXPECT_LT(over, Position(order[0]));
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(Position(order[i - 1]), Position(order[i]));
  EXPECT_LT(Position("UpdateActors"), Position("GatherDepthList"));
  EXPECT_EQ(clouds_.Clouds[0].Y, 104);

  log_.clear();
  platform::SetAppMinimised(true);
  // The local player's frame still runs: its spent countdown goes off.
  player_.CountdownOn = 1;
  player_.CountdownValue = 0;
  TGdThingManage ground;
  GdThingManage = &ground;
  ground.GroundItems[4] = std::make_unique<TGdThing>();
  ground.GroundItems[4]->MapX = CurrentViewFrame().ViewX + 77;
  Frame();
  for (const char* updated : {"UpdateActors", "FollowTick"})
    EXPECT_TRUE(Logged(updated)) << updated;
  EXPECT_EQ(ground.GroundItems[4]->ScreenX, 77) << "the ground items follow the view";
  GdThingManage = nullptr;
  EXPECT_EQ(player_.CountdownOn, 0);
  for (const char* drawn :
       {"GatherDepthList", "EffectLayer", "DrawActorsByDepth", "DrawActorTexts", "Flip"})
    EXPECT_FALSE(Logged(drawn)) << drawn;
  EXPECT_EQ(clouds_.Clouds[0].Y, 104) << "the clouds stand still";
  EXPECT_EQ(display_.FlipCount(), 1);
}

TEST_F(InGameFrameTest, IdleActionPlaysOnceAfterThirtySecondsAndInputRearmsIt) {
  // Slot 9 holds emotion 9: a play shows as the window's emotion code 109.
  TFq_EmotiomForm social;
  EmotiomForm = &social;
  THotKeySet& keys = ActionHotKeys();
  keys = {};
  keys.Slots[8] = {9, HotKeyKind::Emotion};
  size_t playCount = 0;
  int pendingCleared = 0;
  auto plays = [&] {
    if (social.EmotionCode() == 109) {
      ++playCount;
      if (!social.EmotionPage->SlotGrabbed) ++pendingCleared;
      social.EmotionPage->CurrentEmote = 0;
    }
    return playCount;
  };
  struct Restore {
    ~Restore() {
      ActionHotKeys() = {};
      EmotiomForm = nullptr;
    }
  } restore;

  Frame(30'000);  // exactly 30 s: not yet
  EXPECT_EQ(plays(), 0);
  EXPECT_EQ(player_.IdleFlag, 0);
  Frame(1);
  EXPECT_EQ(plays(), 1);
  EXPECT_EQ(pendingCleared, 1);
  for (int i = 0; i < 50; ++i)
    Frame(1'000);
  EXPECT_EQ(plays(), 1);

  form_.LastInputTick = GetTickCount();  // the player moves the mouse
  Frame(30);
  EXPECT_EQ(player_.IdleFlag, 0);
  Frame(30'000);
  EXPECT_EQ(plays(), 2);

  // Nothing in the slot: the character still counts as idle, nothing plays.
  keys.Slots[8] = {};
  form_.LastInputTick = GetTickCount();
  Frame(30);
  Frame(30'001);
  EXPECT_EQ(player_.IdleFlag, 1);
  EXPECT_EQ(plays(), 2);
}

TEST_F(InGameFrameTest, BattleEndStartsTheLeavingTransition) {
  WireLeaveTransition();
  manage_.FLeaveTransition = 2;
  manage_.SetHoverFighter(5);
  fixtures::FightFieldBuilder b;
  TFightField& field = OpenField(b);
  std::vector<std::string> updates, draws;
  field.UpdateTrace = &updates;
  field.DrawTrace = &draws;

  player_.BattleRole = 1;  // fighting
  ctrl_.BattleStarting = 1;
  Frame();
  EXPECT_FALSE(updates.empty());
  EXPECT_FALSE(draws.empty());
  EXPECT_EQ(manage_.FHoverActive, 0);
  EXPECT_EQ(manage_.FHoverArg, 0);
  EXPECT_EQ(ctrl_.BattleStarting, 1);  // cleared only while the still picture shows
  EXPECT_EQ(form_.TransKind, 0);

  updates.clear();
  player_.BattleRole = 0;  // the battle is over, its field still stands
  ctrl_.DispatchPause = 1;
  player_.TakeOffChecked = 1;
  Frame();
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(player_.TakeOffChecked, 0) << "the worn check runs again";
  EXPECT_EQ(form_.TransKind, 2);
  EXPECT_TRUE(manage_.LeaveUnderway());
  EXPECT_EQ(ctrl_.DispatchPause, 0);
  EXPECT_EQ(ctrl_.BattleStarting, 0);
  EXPECT_EQ(FightField(), &field);
  ASSERT_TRUE(form_.OnTransitionDone);
  const std::function<void()> done = std::move(form_.OnTransitionDone);

  // While the leaving transition runs the battle is not ended again.
  form_.OnTransitionDone = nullptr;
  ctrl_.BattleStarting = 1;
  player_.TakeOffChecked = 1;
  Frame();
  EXPECT_EQ(player_.TakeOffChecked, 1);
  EXPECT_EQ(ctrl_.BattleStarting, 0);
  EXPECT_FALSE(form_.OnTransitionDone);
  form_.TransKind = 0;
  Frame();
  EXPECT_FALSE(form_.OnTransitionDone) << "nor once it is over";

  // Its end leaves the battle scene.
  field.UpdateTrace = nullptr;
  field.DrawTrace = nullptr;
  done();
  Frame();  // where the program defers the scene switch, it runs first thing here
  EXPECT_EQ(FightField(), nullptr);
  EXPECT_FALSE(manage_.LeaveUnderway());
}

// A watched battle runs on and is not taken for an ended one.
TEST_F(InGameFrameTest, AWatchedBattleRunsUntilTheWatcherLeaves) {
  WireLeaveTransition();
  fixtures::FightFieldBuilder b;
  TFightField& field = OpenField(b);
  std::vector<std::string> updates;
  field.UpdateTrace = &updates;
  player_.BattleRole = 4;
  Frame();
  field.UpdateTrace = nullptr;
  EXPECT_FALSE(updates.empty());
  EXPECT_FALSE(manage_.LeaveUnderway());
  EXPECT_EQ(form_.TransKind, 0);
}

// A far walk waits out a frame without a battle field; a battle field ends it.
TEST_F(InGameFrameTest, ABattleFieldEndsAFarWalk) {
  player_.MapWalkActive = 1;
  player_.MapWalkDestX = player_.PosX + 2'000;
  Frame();
  EXPECT_EQ(player_.MapWalkActive, 1);
  fixtures::FightFieldBuilder b;
  OpenField(b);
  Frame();
  EXPECT_EQ(player_.MapWalkActive, 0);
}

// An ended battle whose leave is already under way starts no second one; the
// leave's own start is asked once, and the scene switch it defers runs first
// thing in the next frame, once.
TEST_F(InGameFrameTest, AnEndedBattleStartsItsLeaveOnce) {
  int starts = 0;
  FightFieldLinks().StartTransition = [&starts](int32_t, std::function<void()>) { ++starts; };
  fixtures::FightFieldBuilder b;
  OpenField(b);
  starts = 0;
  player_.BattleRole = 0;
  ctrl_.DispatchPause = 1;
  Frame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ctrl_.DispatchPause, 0);
  EXPECT_EQ(form_.TransKind, 0) << "the leave's own start owns the transition";
  Frame();
  Frame();
  EXPECT_EQ(starts, 1);

  int switches = 0;
  form_.DeferredSceneSwitch = [&switches, this] {
    ++switches;
    log_.push_back("SceneSwitch");
  };
  log_.clear();
  Frame();
  Frame();
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(Position("SceneSwitch"), 0u) << "before anything else of the frame";
}

// The frame advances a transition one step per frame: the fade-in runs its
// 15 steps, then its done-handler runs once and the actors' texts return.
TEST_F(InGameFrameTest, ATransitionStepsOncePerFrameAndEndsOnce) {
  int done = 0;
  form_.StartTransition(2);
  form_.OnTransitionDone = [&done] { ++done; };
  for (int frame = 1; frame < 15; ++frame)
    Frame();
  EXPECT_EQ(form_.TransKind, 2);
  EXPECT_EQ(form_.TransStep, 1);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(Logged("DrawActorTexts"));
  Frame();
  EXPECT_EQ(form_.TransKind, 0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(form_.OnTransitionDone);
  log_.clear();
  Frame();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Logged("DrawActorTexts"));
}

TEST_F(InGameFrameTest, TheStoryBoxPhotoIsClearedEvenWhenItCannotBeSaved) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  bool requested = true;
  int clears = 0;
  shell::InGameLinks().StorySnapshotRequested = [&] { return requested; };
  shell::InGameLinks().ClearStorySnapshot = [&] {
    requested = false;
    ++clears;
  };
  EXPECT_NO_THROW(Frame());  // no photo folder
  EXPECT_EQ(clears, 1);
  Frame();
  EXPECT_EQ(clears, 1);

  dir.Write("Photo/readme.txt", std::string("x"));
  platform::ForgetDirectoryCache();
  requested = true;
  Frame();
  EXPECT_EQ(clears, 2);
  EXPECT_EQ(platform::ListFiles("photo\\*.bmp").size(), 1u);
  platform::SetInstallRoot("");
}

}  // namespace
