// The mini map's frame beside the map frame and its empty world variant.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <vector>

#include "data/scene_table.h"
#include "features/travel/map_frame.h"
#include "features/travel/mini_map_forms.h"
#include "fixtures/sample_map_signs.h"
#include "gui/forms/form.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"

namespace {
namespace mini_map_cases {

// Checks the mini map's frame window and its world variant by comparing fields and whole screen
// contents. Scene 10001 is an ordinary scene in which neither window is held back, and tests
// change the scene or the battle role through player_. Pictures are not written by SetUp, because
// the size test also needs a form that finds none.
class MiniMapFormTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &player_;
    player_.SceneNumber = 10001;
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  // Call this before building the form that should find its picture. Lookups that failed earlier
  // are remembered, so both the directory cache and the picture misses have to be dropped after
  // writing.
  void WritePictures() {
    fixtures::WriteSampleMapSignPictures(dir_.Path());
    platform::ForgetDirectoryCache();
    PicDB->ForgetMisses();
  }
  // Copies the 800 x 600 screen row by row, so the pixel at (x, y) is entry y * 800 + x.
  static std::vector<uint16_t> Frame() { return {FrameBuffer, FrameBuffer + 800 * 600}; }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t{0}); }

  TPlayer player_;
};

TEST_F(MiniMapFormTest, TheFrameTakesItsPictureSizeAtTheTopRight) {
  {
    // Without the picture the frame has no size.
    Pv_TMiniMapForm bare;
    EXPECT_EQ(bare.FrameWidth, 0);
    EXPECT_EQ(bare.FrameHeight, 0);
  }
  WritePictures();
  Pv_TMiniMapForm form;
  EXPECT_EQ(form.FrameWidth, 220);
  EXPECT_EQ(form.FrameHeight, 160);
  // 574 + 220 = 794, which leaves 6 pixels to the right edge of the 800 pixel wide screen.
  EXPECT_EQ(form.Left, 574);
  EXPECT_EQ(form.Top, 38);
  EXPECT_EQ(form.Width, 220);
  EXPECT_EQ(form.Height, 160);
  EXPECT_EQ(form.PictureName, "MiniMapForm");
  EXPECT_FALSE(form.Visible);
}

TEST_F(MiniMapFormTest, PaintingDrawsOnlyTheFramePictureAtItsOwnSizeInAndOutOfBattle) {
  WritePictures();
  Pv_TMiniMapForm form;
  form.Visible = true;
  Clear();
  // The reference is the bare picture drawn straight from the picture store at the form's place.
  PicDB->Draw(PicDB->IndexOrLoad("MiniMapForm"), 574, 38, true, 0);
  const std::vector<uint16_t> want = Frame();
  // Guards the comparison: with an empty reference, a form that paints nothing would pass too.
  ASSERT_NE(want[size_t(38) * 800 + 574], 0);
  for (const uint8_t role : {uint8_t(0), uint8_t(1)}) {
    player_.BattleRole = role;
    Clear();
    form.Width = 40;  // a drag or a skin change must not shrink it
    form.Height = 12;
    form.Paint();
    EXPECT_EQ(form.Width, 220);
    EXPECT_EQ(form.Height, 160);
    // Comparing the full screen also catches anything drawn beside the picture.
    EXPECT_TRUE(Frame() == want) << "battle role " << int(role);
  }
  // Hidden: nothing.
  form.Visible = false;
  Clear();
  form.Paint();
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(MiniMapFormTest, SceneTwelveThousandFiveHundredThirtyThreeKeepsItHidden) {
  Pv_TMiniMapForm form;
  player_.SceneNumber = Pv_TMiniMapForm::kHiddenScene;
  // Starting visible means that Show has to take the window down here, not merely leave it hidden.
  form.Visible = true;
  form.Show();
  EXPECT_FALSE(form.Visible);
  player_.SceneNumber = 10001;
  form.Show();
  EXPECT_TRUE(form.Visible);
}

TEST_F(MiniMapFormTest, ARightClickChangesNothingOnEitherWindow) {
  // A plain window docks on a right click; these do not.
  TFq_Form plain;
  // The control case: it proves that this click docks an ordinary window, so the checks below mean
  // something.
  plain.RightButtonUp({}, 5, 5);
  ASSERT_TRUE(plain.Docked);

  Pv_TMiniMapForm form;
  Pv_TMiniMapForm_World world;
  form.Visible = true;
  // Both windows share the flag, so a handler called on either one trips it.
  bool fired = false;
  form.OnRightUp = [&fired] { fired = true; };
  world.OnRightUp = [&fired] { fired = true; };
  form.RightButtonUp({}, 5, 5);
  world.RightButtonUp({}, 0, 0);
  EXPECT_FALSE(form.Docked);
  EXPECT_FALSE(world.Docked);
  EXPECT_TRUE(form.Visible);
  EXPECT_FALSE(fired);
}

TEST_F(MiniMapFormTest, TheWorldWindowIsEmptySizelessAndPaintedEvenWithTheInterfaceHidden) {
  WritePictures();
  Pv_TMiniMapForm_World world;
  EXPECT_EQ(world.PictureIndex, -1);
  EXPECT_TRUE(world.ShowWhenRestricted);
  ASSERT_EQ(world.Children.size(), 1u);
  EXPECT_EQ(world.Children[0]->PictureIndex, -1);
  // An empty handler: a click on the child would run nothing.
  EXPECT_FALSE(world.Children[0]->OnLeftUp);
  EXPECT_EQ(world.Width, 0);
  EXPECT_EQ(world.Height, 0);
  // Even its own corner is outside a window of width and height 0, so it catches no mouse input.
  EXPECT_FALSE(world.HitTest(world.Left, world.Top));
  world.Visible = true;
  Clear();
  world.Paint();
  EXPECT_EQ(CountDrawn(), 0);
}

// Only world-map scenes (scene type 1) hide the world window, and the
// battle map frame only when the world view asks for it too.
TEST_F(MiniMapFormTest, WorldMapScenesHideTheWorldWindowAndOnRequestTheBattleFrame) {
  // Map 4 is left out of the table on purpose: an unknown scene must count as no world map and
  // hide nothing.
  TFSceneData scenes;
  ASSERT_TRUE(scenes.AddScene(58001, 1));
  ASSERT_TRUE(scenes.AddScene(10001, 0));
  SceneTable = &scenes;
  Pv_TMiniMapForm_World world;
  MiniMapFormWorld = &world;
  Tfq_MapFrame battleFrame;
  FightMapFrame = &battleFrame;
  struct Case {
    uint16_t map;
    bool alsoSecond, worldShown, frameShown;
  };
  for (const Case c : {Case{10001, true, true, true}, Case{58001, false, false, true},
                       Case{58001, true, false, false}, Case{4, true, true, true}}) {
    SCOPED_TRACE(c.map);
    // Both are shown again for each row; the third row hides both, and the fourth expects them up.
    world.Visible = battleFrame.Visible = true;
    HideMarkedMiniMaps(c.map, c.alsoSecond);
    EXPECT_EQ(world.Visible, c.worldShown);
    EXPECT_EQ(battleFrame.Visible, c.frameShown);
  }
  // The globals point at locals of this test and must be cleared before those go.
  FightMapFrame = nullptr;
  MiniMapFormWorld = nullptr;
  SceneTable = nullptr;
  HideMarkedMiniMaps(58001, true);  // nothing made: nothing to hide
}

}  // namespace mini_map_cases
}  // namespace
