// The world's and the events' reads of the mini-game, the castle, the
// settings window, the furniture manager, the event manager and the game
// control, as the program wires them.
#include <gtest/gtest.h>

#include <memory>

#include "actors/map_npc.h"
#include "app/links.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/housing/utensil_manage.h"
#include "hud/system_form.h"
#include "minigames/sport_manage.h"
#include "player/player.h"
#include "shell/input/main_mouse.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/scene_pass.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

// Checks that the wired callbacks look up their owner objects at the time of the call: each
// answers neutrally while its global is null and gives the owner's value once a test sets it. The
// fixture supplies the game control, the local player and an actor set, and each test adds the
// managers it needs as locals. Those locals end before TearDown runs, which then only nulls the
// pointers and resets the links. The last test works without the fixture because it needs the game
// control to be missing at first.
class WorldLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::ResetWorldEntry();  // the world wiring registers its entry rows
    WireWorldLinks();
    WireEventsLinks();
    ctrl_.InWorld = 1;
    FCtrl = &ctrl_;
    LocalPlayer = &player_;
    player_.SceneNumber = 10065;
  }
  // The actor set goes first, while the links and the objects behind them are still set.
  void TearDown() override {
    set_.reset();
    FCtrl = nullptr;
    LocalPlayer = nullptr;
    SportManage = nullptr;
    CastleManage = nullptr;
    SystemForm = nullptr;
    UtensilManage = nullptr;
    EventManage = nullptr;
    ChosenServerFlag = 0;
    ResetActorSetLinks();
    ResetActorClickLinks();
    ResetScenePassLinks();
    ActorTextLinks() = {};
    WorldListLinks() = {};
    world::ResetWorldLinks();
    ResetEventLinks();
    shell::ResetWorldEntry();
  }

  TFCtrl ctrl_;
  TPlayer player_;
  // Held by pointer so that TearDown can destroy it before the links are reset; a plain member
  // would outlive them.
  std::unique_ptr<THumManage> set_ = std::make_unique<THumManage>();
};

TEST_F(WorldLinksTest, MiniGamesHoldTheActorSetsClicks) {
  TSportManage sport;
  SportManage = &sport;
  set_->SetHoverTarget(0);  // the local player
  sport.GameType = 1;       // the first mini-game takes the click
  set_->ClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Active, 0);
  sport.GameType = 0;
  // The hover target is unchanged, so the game type alone decides: with 0 the same click selects
  // the local player, whose target id is 0.
  set_->ClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Active, 1);
  EXPECT_EQ(set_->SelectedTarget.Id, 0);

  sport.GameType = 7;  // any running game ignores a double click
  // Drops the selection made above; otherwise the ignored double click could not be told from one
  // that selected.
  set_->SetSelectedTarget(-1);
  set_->DblClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Active, 0);
  EXPECT_TRUE(ActorTextLinks().MiniGameRunning());
}

TEST_F(WorldLinksTest, AnActorClickDropsTheHeldPressAndReadsTheEventManager) {
  TfMouse mouse;
  mouse.Held = 1;
  fMouse = &mouse;
  TSportManage sport;
  SportManage = &sport;
  sport.GameType = 3;  // a running mini-game refuses the click
  set_->SetSelectedTarget(0);
  ClickTargetActor(player_, true);
  EXPECT_EQ(player_.Clicked, 0);
  // A refused click leaves the press held; only the accepted one below releases it.
  EXPECT_EQ(mouse.Held, 1);
  sport.GameType = 0;
  ClickTargetActor(player_, true);
  EXPECT_EQ(player_.Clicked, 1);
  EXPECT_EQ(mouse.Held, 0);
  // TearDown does not clear fMouse, so the test has to do it before the local mouse goes out of
  // scope.
  fMouse = nullptr;

  // One reference serves all the checks, since the callbacks read EventManage anew at each call.
  const TActorClickLinks& click = ActorClickLinks();
  EXPECT_FALSE(click.EventBusy());  // no manager
  TEventManage events;
  EventManage = &events;
  EXPECT_FALSE(click.EventBusy());
  events.Dialog = 1;  // a choice waits for its answer
  EXPECT_TRUE(click.EventBusy());
  events.Dialog = 0;
  // Busy has two independent causes, a waiting dialog or a running event. The dialog is closed
  // here, so the next answer comes from Running alone.
  click.SetEventInteraction();
  EXPECT_EQ(events.Running, 1);
  EXPECT_TRUE(click.EventBusy());
}

TEST_F(WorldLinksTest, TheMapNpcLoopsCoverTheEventManagersNpcs) {
  EXPECT_EQ(MapNpcLoopCount(), int32_t(kMaxMapNpcs));  // no manager: the whole table
  TEventManage events;
  EventManage = &events;
  // The count leaves out entry 0, so a table of 4 gives 3.
  events.Tables.Roles.resize(4);  // entry 0 and three roles
  EXPECT_EQ(MapNpcLoopCount(), 3);
}

TEST_F(WorldLinksTest, CastleSettingsFurnitureAndServerAnswerFromTheirOwners) {
  const TActorTextLinks& texts = ActorTextLinks();
  const TScenePassLinks& pass = ScenePassLinks();
  // Neutral while the owners are missing.
  EXPECT_FALSE(pass.OnCastleScene());
  EXPECT_FALSE(texts.IsCastleScene());
  // Both name modes fall back to 1 without the settings window, not to 0.
  EXPECT_EQ(texts.PlayerNameMode(), 1);
  EXPECT_EQ(texts.PetNameMode(), 1);
  EXPECT_EQ(pass.FurnitureSlot(12), 0);
  EXPECT_FALSE(WorldListLinks().ServerInfoFlag());
  EXPECT_EQ(EventLinks().MovieMode(), 0);

  TCastleManage castle;
  CastleManage = &castle;
  TFq_SystemForm settings;
  // Switch 4 answers for player names and switch 5 for pet names; different values show that the
  // two are not swapped.
  settings.Switches[4] = 3;
  settings.Switches[5] = 5;
  SystemForm = &settings;
  TUtensilManage furniture;
  // The lookup goes from furniture number to slot: number 12 stands in slot 9, so 9 is returned.
  // The answer 0 means not found.
  furniture.Objects[9].FurnitureNo = 12;
  UtensilManage = &furniture;
  ChosenServerFlag = 1;
  ctrl_.ViewMode = 1;
  EXPECT_TRUE(pass.OnCastleScene());
  EXPECT_TRUE(texts.IsCastleScene());
  EXPECT_EQ(texts.PlayerNameMode(), 3);
  EXPECT_EQ(texts.PetNameMode(), 5);
  EXPECT_EQ(pass.FurnitureSlot(12), 9);
  EXPECT_TRUE(WorldListLinks().ServerInfoFlag());
  EXPECT_EQ(EventLinks().MovieMode(), 1);
  // The castle manager is still set, so the answer depends on the scene too: 10065 counts as a
  // castle scene, 10051 does not.
  player_.SceneNumber = 10051;
  EXPECT_FALSE(pass.OnCastleScene());
}

TEST(WorldLinks, TheWorldReadsTheProgramsObjectsAndAnswersNeutrallyWithoutThem) {
  shell::ResetWorldEntry();
  WireWorldLinks();
  // Taken before any owner exists and used again after they are set, which works because the
  // callbacks keep no pointer from the time of wiring.
  const world::TWorldLinks& links = world::WorldLinks();
  EXPECT_FALSE(links.InWorld());
  EXPECT_FALSE(links.ConnectionLost());
  EXPECT_EQ(links.MiniGame(), 0);
  EXPECT_EQ(links.HouseStyle(1), 0);
  EXPECT_EQ(links.CityStage(), 0);
  EXPECT_EQ(links.MovieCamera().X, 0);

  TFCtrl ctrl;
  ctrl.InWorld = 1;
  ctrl.ConnectionLost = 1;
  TSportManage sport;
  sport.GameType = 18;
  TEventManage events;
  events.HouseStyle[1] = 2;
  events.CityStage = 3;
  TMovie movie;
  movie.CameraX = 7;
  movie.CameraY = -9;
  FCtrl = &ctrl;
  SportManage = &sport;
  EventManage = &events;
  Movie = &movie;
  EXPECT_TRUE(links.InWorld());
  EXPECT_TRUE(links.ConnectionLost());
  EXPECT_EQ(links.MiniGame(), 18);
  EXPECT_EQ(links.HouseStyle(1), 2);
  // The index equals the size, the first one out of range, and gives 0 instead of reading past the
  // array.
  EXPECT_EQ(links.HouseStyle(events.HouseStyle.size()), 0);  // past the styles
  EXPECT_EQ(links.CityStage(), 3);
  EXPECT_EQ(links.MovieCamera().X, 7);
  EXPECT_EQ(links.MovieCamera().Y, -9);

  // The owners are locals of this test and no fixture cleans up here, so the globals are nulled
  // before they go out of scope.
  Movie = nullptr;
  EventManage = nullptr;
  SportManage = nullptr;
  FCtrl = nullptr;
  world::ResetWorldLinks();
  shell::ResetWorldEntry();
}

}  // namespace
