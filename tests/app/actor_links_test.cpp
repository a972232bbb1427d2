// The program's wiring of the actors' view of the world: the local player,
// the scene map, the main window and the game control as the actor and
// player code read them.
#include <gtest/gtest.h>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "app/links.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/map.h"

namespace {

TEST(ActorLinks, TheContextReadsTheProgramsObjects) {
  WireActorsLinks();
  TPlayer player;
  player.SceneNumber = 10072;
  player.AccountNumber = 4321;
  player.WorkingPetId = 55;
  player.BattleState = 3;
  player.SkillGrades[7] = 2;
  TMap map;
  map.ViewX = 40;
  map.ViewY = 60;
  map.ScreenOffsetX = 7;
  map.ScreenOffsetY = 3;
  map.MapNumber = 10072;
  map.SetCell(2, 1, 0x14);
  TForm1 form;
  form.HoldWalkActive = 1;
  TFCtrl ctrl;
  ctrl.ViewMode = 3;
  ctrl.DispatchPause = 1;
  LocalPlayer = &player;
  SceneMap = &map;
  Form1 = &form;
  FCtrl = &ctrl;

  EXPECT_EQ(LocalActor(), &player);
  ASSERT_NE(LocalSkills(), nullptr);
  EXPECT_EQ(LocalSkills()->SkillGrades[7], 2);
  const TLocalRecord record = LocalRecord();
  EXPECT_EQ(record.MapNo, 10072);
  EXPECT_EQ(record.AccountNumber, 4321u);
  EXPECT_EQ(record.WorkingPetId, 55u);
  EXPECT_EQ(LocalBattleState(), 3);

  const TViewFrame view = CurrentViewFrame();
  EXPECT_TRUE(view.HasMap);
  EXPECT_EQ(view.ViewX, 40);
  EXPECT_EQ(view.NpcOffsetY, 3);
  EXPECT_EQ(view.MapNumber, 10072);
  EXPECT_EQ(SceneCellAt(7 + 21, 3 + 1), 0x14) << "cell (2, 1) past the offset";
  SceneCells().SetCell(5, 6, 9);
  EXPECT_EQ(map.Cell(5, 6), 9) << "the view writes into the map";
  CenterSceneView(10, 10);
  EXPECT_EQ(CurrentViewFrame().ViewX, 0) << "centred on a point near the corner";

  EXPECT_TRUE(HoldWalkActive());
  EXPECT_TRUE(ViewModeActive());
  EXPECT_TRUE(DispatchPaused());
  EXPECT_FALSE(BattleStarting());
  EXPECT_FALSE(GameConnectionUp());

  LocalPlayer = nullptr;
  SceneMap = nullptr;
  Form1 = nullptr;
  FCtrl = nullptr;
  EXPECT_EQ(LocalActor(), nullptr);
  EXPECT_EQ(LocalMapNumber(), 0);
  EXPECT_FALSE(CurrentViewFrame().HasMap);
  EXPECT_EQ(SceneCellAt(28, 4), 0);
  EXPECT_FALSE(HoldWalkActive() || ViewModeActive() || DispatchPaused());
}

}  // namespace
