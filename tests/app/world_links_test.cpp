// The world's reads of the game control, the mini-game, the events and the
// cut-scene, as the program wires them.
#include <gtest/gtest.h>

#include "app/links.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "minigames/sport_manage.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "world/world_links.h"

namespace {

TEST(WorldLinks, TheWorldReadsTheProgramsObjectsAndAnswersNeutrallyWithoutThem) {
  shell::ResetWorldEntry();
  WireWorldLinks();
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
  EXPECT_EQ(links.HouseStyle(events.HouseStyle.size()), 0);  // past the styles
  EXPECT_EQ(links.CityStage(), 3);
  EXPECT_EQ(links.MovieCamera().X, 7);
  EXPECT_EQ(links.MovieCamera().Y, -9);

  Movie = nullptr;
  EventManage = nullptr;
  SportManage = nullptr;
  FCtrl = nullptr;
  world::ResetWorldLinks();
  shell::ResetWorldEntry();
}

}  // namespace
