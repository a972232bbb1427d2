// The role picture viewer: the local player's large picture full screen,
// the overlay only for model 4 style 3 shown to such a player; it hides the
// mini maps while it shows and hands back to the star-sky screen.
#include <gtest/gtest.h>

#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/table_writers.h"
#include "gui/forms/form.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "login/role_viewer.h"
#include "player/player.h"
#include "tests/login/login_paint_fixture.h"

namespace {

// The viewer reads the player, scene table, memory mode and window handler through globals, which
// the tests point at the fixture's own members.
class RoleViewer : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    LocalPlayer = &player_;
    // The names end in model and style. Model 4 style 2 is left out on purpose, to give the tests
    // a look without a large picture.
    for (const char* name : {"JRole_4_3", "JRole_3_1"}) {
      const fixtures::Bytes jpeg = fixtures::MakeJpeg(fixtures::Picture(800, 600, kBlue));
      PicDB->AddJpgFromStream(std::vector<uint8_t>(jpeg.begin(), jpeg.end()), name);
    }
    Solid("BRole_4_3", 20, 20, kRed);
  }
  void TearDown() override {
    // The globals are reset before the members they refer to are destroyed.
    RoleViewerLinks() = {};
    MemoryMode = FullMemory;
    SceneTable = nullptr;
    UIHandler = nullptr;
    LocalPlayer = nullptr;
    LoginPaintTest::TearDown();
  }
  // Stand-ins of the neighbours' windows the viewer finds by class.
  TFq_Form& Window(const char* windowClass, bool shown) {
    auto* window = new TFq_Form;
    window->ClassName = windowClass;
    window->Visible = shown;
    handler_.AddWindow(window);
    return *window;
  }
  // The local player stands in scene 300, whose byte 21 is Mark.
  void StandInScene(uint8_t mark) {
    fixtures::TableFileWriter w = fixtures::SampleSceneTable();
    w.Add().U16(tables::scene_field::Id, 300).U8(21, mark);
    tables::ListNoticeSink notices;
    ASSERT_TRUE(scenes_.ReadBytes(w.Write(), {}, notices));
    SceneTable = &scenes_;
    player_.SceneNumber = 300;
  }
  void Look(uint8_t model, uint8_t style) {
    player_.BodyType = model;
    player_.LookVariant = style;
  }
  // The point lies inside the 20 by 20 overlay; the large picture beneath is blue, so red can only
  // come from the overlay.
  bool OverlayDrawn() { return Fb(610, 82) == Rgb565(kRed); }

  TPlayer player_;
  TFq_UIHandler handler_{nullptr};
  TFSceneData scenes_;
  TZi_SHowHumInfoForm viewer_;
};

// The last case follows two that found a picture, so Show has to set LargePicture back to -1 when
// the new look has none.
TEST_F(RoleViewer, TheOverlayShowsOnlyForModelFourStyleThree) {
  const struct {
    uint8_t model, style;
    bool picture, overlay;
  } cases[] = {{4, 3, true, true}, {3, 1, true, false}, {4, 2, false, false}};
  for (const auto& c : cases) {
    Look(c.model, c.style);
    // Without clearing, pixels of the previous case would pass for a drawn picture.
    ClearFrame();
    viewer_.Show();
    EXPECT_EQ(viewer_.LargePicture != -1, c.picture) << int(c.model) << "/" << int(c.style);
    viewer_.Draw();
    // JPEG is lossy, so the pixel is only checked for not being black, not for an exact blue.
    EXPECT_EQ(Fb(10, 10) != 0, c.picture) << int(c.model) << "/" << int(c.style);
    EXPECT_EQ(OverlayDrawn(), c.overlay) << int(c.model) << "/" << int(c.style);
  }
}

// The overlay is switched off after Show, because Show chooses it anew for model 4 style 3.
TEST_F(RoleViewer, AReplacedPictureDrawsNoOverlayAndMinimiseHides) {
  Look(4, 3);
  viewer_.Show();
  // The star-sky screen puts its own picture in and the overlay off.
  viewer_.Overlay = -1;
  ClearFrame();
  viewer_.Draw();
  EXPECT_FALSE(OverlayDrawn());
  viewer_.MinimiseButton->OnLeftUp();
  EXPECT_FALSE(viewer_.Visible);
}

// The mini map depends on the memory mode alone, the world map on the scene's mark as well: full
// memory with mark 0 hides only the first. ShortMemory leaves both showing even with mark 1.
TEST_F(RoleViewer, ShowingHidesTheMiniMapsTheMemoryModeAndTheSceneAllow) {
  const struct {
    uint8_t memoryMode, sceneMark;
    bool miniHidden, worldHidden;
  } cases[] = {
      {FullMemory, 1, true, true},
      {FullMemory, 0, true, false},
      {HalfMemory, 1, true, true},
      {ShortMemory, 1, false, false},
  };
  UIHandler = &handler_;
  TFq_Form& mini = Window("Pv_TMiniMapForm", true);
  TFq_Form& world = Window("Pv_TMiniMapForm_World", true);
  for (const auto& c : cases) {
    MemoryMode = c.memoryMode;
    StandInScene(c.sceneMark);
    // The previous case may have hidden both, so they are shown again first.
    mini.Visible = world.Visible = true;
    viewer_.Show();
    EXPECT_EQ(!mini.Visible, c.miniHidden) << int(c.memoryMode) << "/" << int(c.sceneMark);
    EXPECT_EQ(!world.Visible, c.worldHidden) << int(c.memoryMode) << "/" << int(c.sceneMark);
  }
}

// With no table to read the mark from, Show must treat the scene like one whose mark is 0.
TEST_F(RoleViewer, ShowingOutsideAnySceneKeepsTheWorldMap) {
  UIHandler = &handler_;
  TFq_Form& world = Window("Pv_TMiniMapForm_World", true);
  player_.SceneNumber = 300;  // no scene table at all
  viewer_.Show();
  EXPECT_TRUE(world.Visible);
}

TEST_F(RoleViewer, HidingHandsBackToTheStarSkyScreen) {
  UIHandler = &handler_;
  TFq_Form& exit = Window("Pv_StarSysExit", false);
  int flagCleared = 0;
  // The callback refers to a local counter; TearDown drops it before the viewer is destroyed.
  RoleViewerLinks().ClearStarSkyViewerFlag = [&] { ++flagCleared; };
  viewer_.Show();
  EXPECT_FALSE(exit.Visible);
  viewer_.MinimiseButton->OnLeftUp();
  EXPECT_FALSE(viewer_.Visible);
  EXPECT_TRUE(exit.Visible);
  // One hide clears the flag exactly once, and Show does not clear it.
  EXPECT_EQ(flagCleared, 1);
}

}  // namespace
