// The role picture viewer: the local player's large picture full screen,
// the overlay only for model 4 style 3 shown to such a player.
#include <gtest/gtest.h>

#include "fixtures/jpeg_writers.h"
#include "gui/widgets/fixed_button.h"
#include "login/role_viewer.h"
#include "player/player.h"
#include "tests/login/login_paint_fixture.h"

namespace {

class RoleViewer : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    LocalPlayer = &player_;
    for (const char* name : {"JRole_4_3", "JRole_3_1"}) {
      const fixtures::Bytes jpeg = fixtures::MakeJpeg(fixtures::Picture(800, 600, kBlue));
      PicDB->AddJpgFromStream(std::vector<uint8_t>(jpeg.begin(), jpeg.end()), name);
    }
    Solid("BRole_4_3", 20, 20, kRed);
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    LoginPaintTest::TearDown();
  }
  void Look(uint8_t model, uint8_t style) {
    player_.BodyType = model;
    player_.LookVariant = style;
  }
  bool OverlayDrawn() { return Fb(610, 82) == Rgb565(kRed); }

  TPlayer player_;
  TZi_SHowHumInfoForm viewer_;
};

TEST_F(RoleViewer, TheOverlayShowsOnlyForModelFourStyleThree) {
  const struct {
    uint8_t model, style;
    bool picture, overlay;
  } cases[] = {{4, 3, true, true}, {3, 1, true, false}, {4, 2, false, false}};
  for (const auto& c : cases) {
    Look(c.model, c.style);
    ClearFrame();
    viewer_.Show();
    EXPECT_EQ(viewer_.LargePicture != -1, c.picture) << int(c.model) << "/" << int(c.style);
    viewer_.Draw();
    EXPECT_EQ(Fb(10, 10) != 0, c.picture) << int(c.model) << "/" << int(c.style);
    EXPECT_EQ(OverlayDrawn(), c.overlay) << int(c.model) << "/" << int(c.style);
  }
}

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

}  // namespace
