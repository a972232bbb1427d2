// The weather's, the clouds' and the centre light's reads of the mini-game,
// the cut-scene, the furniture and the scene change, as the program wires
// them.
#include <gtest/gtest.h>

#include <memory>

#include "actors/role_draw.h"
#include "app/links.h"
#include "features/events/event_links.h"
#include "features/events/movie.h"
#include "features/events/scene_change_messages.h"
#include "features/housing/utensil_manage.h"
#include "graphics/cloud_manage.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db_links.h"
#include "graphics/small_pictures.h"
#include "minigames/sport_manage.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/dev/dev_links.h"
#include "shell/dev/dev_panel.h"
#include "shell/frame/in_game_links.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/fireworks.h"
#include "world/map.h"
#include "world/scene_pass.h"
#include "world/weather.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

// Runs the program's own wiring against globals that point at this fixture's objects. A test sets
// one more global, such as SportManage or Movie, then asks through a link and checks that the
// answer follows that global.
class SceneEffectsLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::ResetWorldEntry();
    WireWorldLinks();
    WireGraphicsLinks();
    platform::SetRng(&rng_);
    FCtrl = &ctrl_;
    LocalPlayer = &player_;
    SceneMap = &map_;
  }
  // Runs after the test body's locals are gone, so globals such as Movie, SportManage and
  // UtensilManage dangle until they are cleared here. These are borrowed pointers and are just
  // nulled; CloudManage is deleted because the cloud test allocates it with new.
  void TearDown() override {
    delete CloudManage;
    CloudManage = nullptr;
    EffectManage = nullptr;
    FreeCenterLights();
    FCtrl = nullptr;
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    MovieMap = nullptr;
    Movie = nullptr;
    SportManage = nullptr;
    UtensilManage = nullptr;
    // The generator is a fixture member, so it is unhooked before the fixture is destroyed.
    platform::SetRng(nullptr);
    // Every table the two wirings fill.
    ResetWeatherLinks();
    ResetEventLinks();
    ResetRoleDrawLinks();
    ResetScenePassLinks();
    ResetActorSetLinks();
    ResetActorClickLinks();
    ActorTextLinks() = {};
    WorldListLinks() = {};
    world::ResetWorldLinks();
    PicDBLinks() = {};
    CursorLinks() = {};
    ItemIconLinks() = {};
    SceneChangeLinks() = {};
    shell::ResetInGameLinks();
    shell::DevLinks() = {};
    shell::ResetWorldEntry();
  }

  platform::ScriptedRng rng_{{0}};
  TFCtrl ctrl_;
  TPlayer player_;
  TMap map_;
};

TEST_F(SceneEffectsLinksTest, TheWeatherReadsTheMiniGameTheCutSceneViewAndTheFurniture) {
  // The reference is taken once, yet later answers change: the links look at the globals when they
  // are called, not when they are wired.
  TWeatherLinks& weather = WeatherLinks();
  EXPECT_FALSE(weather.MiniGameRunning());
  TSportManage sport;
  SportManage = &sport;
  sport.GameType = 3;
  EXPECT_TRUE(weather.MiniGameRunning());

  int32_t x = 0;
  int32_t y = 0;
  TMap movieMap;
  movieMap.ViewX = 100;
  movieMap.ViewY = 50;
  MovieMap = &movieMap;
  TMovie movie;
  movie.CameraX = 7;
  movie.CameraY = -3;
  Movie = &movie;
  // Movie and MovieMap are both set by now, so it is the view mode alone that makes the link
  // refuse here and answer in mode 3.
  ctrl_.ViewMode = 0;
  EXPECT_FALSE(weather.MovieViewOrigin(x, y));
  ctrl_.ViewMode = 3;
  ASSERT_TRUE(weather.MovieViewOrigin(x, y));
  // The origin is the cut-scene map's view plus the movie's camera offset: 100 + 7 = 107 and 50 -
  // 3 = 47.
  EXPECT_EQ(x, 107);
  EXPECT_EQ(y, 47);

  // UtensilManage is still null, and the link has to answer false rather than read through it.
  EXPECT_FALSE(weather.HouseHasFurniture(39540));  // no house
  TUtensilManage house;
  UtensilManage = &house;
  // The piece sits in entry 9 with the other entries left as constructed, so the link has to
  // search the objects by ItemId; 39541 shows that a neighbouring id does not match.
  house.Objects[9].FurnitureNo = 4;
  house.Objects[9].ItemId = 39540;
  EXPECT_TRUE(weather.HouseHasFurniture(39540));
  EXPECT_FALSE(weather.HouseHasFurniture(39541));
}

TEST_F(SceneEffectsLinksTest, TheDeveloperPanelSetsTheCloudDrift) {
  // Ownership passes to the global, and TearDown frees it even when an assertion ends the test
  // early.
  CloudManage = new TFq_CloudManage();
  SetupSceneClouds(1800, 1200);
  ASSERT_EQ(CloudManage->Count, 6);
  // The panel knows nothing of this test's clouds; the new value has to travel through the links
  // wired in SetUp to reach CloudManage.
  shell::TheDevPanel().ScrollBarChange(4, 0);
  EXPECT_EQ(CloudManage->Clouds[0].Speed, 0);
}

}  // namespace
