// The program's wiring of the battle ground: the frame reads the ground's
// state and updates it, and the ground asks the running field for its shake,
// music and grid chips.
#include <gtest/gtest.h>

#include <string>

#include "app/links.h"
#include "battle/field/fight_field.h"
#include "battle/presentation/battle_ground.h"
#include "shell/frame/in_game_links.h"
#include "tests/support/fight_field_builder.h"

namespace {

class BattleGroundLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { WireBattleLinks(); }
  void TearDown() override {
    FreeBattleGround();
    CloseFightField();
    BattleGroundLinks() = {};
    ResetFightFieldLinks();
    shell::ResetInGameLinks();
  }
};

TEST_F(BattleGroundLinksTest, TheGroundReadsTheField) {
  EXPECT_FALSE(BattleGroundLinks().Field().Exists);
  EXPECT_EQ(BattleGroundLinks().FieldMusic(), "");
  BattleGroundLinks().DrawChip(0, 0);  // no field: nothing to draw with

  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  f.ShakeActive = 1;
  f.ShakeOffsetX = 10;
  f.ShakeOffsetY = -6;
  f.BattleMusic = "Sound\\BGM0003.wav";
  f.CameraX = 120;
  f.CameraY = -40;
  const TBattleFieldView view = BattleGroundLinks().Field();
  EXPECT_TRUE(view.Exists && view.Shaking);
  EXPECT_EQ(view.Shake, (TPoint{10, -6}));
  EXPECT_EQ(view.Origin, (TPoint{120, -40})) << "the field's camera";
  EXPECT_EQ(BattleGroundLinks().FieldMusic(), "Sound\\BGM0003.wav");
}

}  // namespace
