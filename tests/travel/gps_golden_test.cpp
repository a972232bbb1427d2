// The three GPS windows as the sample installation draws them: the Teleport
// tab with a page of locations, the GPS tab of the first GPS item with point
// 1 recorded, and the Go-to tab with a chosen player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "tests/support/friend_table.h"
#include "tests/support/golden_image.h"
#include "tests/travel/gps_fixture.h"
#include "text/draw_font.h"

namespace {
namespace gps_golden_cases {

class GpsGoldenTest : public gps_test::GpsTest {
 protected:
  void SetUp() override {
    GpsTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    platform::ForgetDirectoryCache();
    PicDB->ForgetMisses();
    // The shared buttons are there now.
    goTo_.reset();
    list_.reset();
    points_.reset();
    points_ = std::make_unique<TGPSForm>();
    list_ = std::make_unique<TGPS2Form>();
    goTo_ = std::make_unique<TNewGpsForm>();
    GPSForm = points_.get();
    GPS2Form = list_.get();
    NewGpsForm = goTo_.get();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    delete DrawFont;
    DrawFont = nullptr;
    GpsTest::TearDown();
  }

  // The window painted twice (the first frame settles the looks), cropped.
  std::string Golden(TFq_Component& window, int32_t w, int32_t h, const std::string& name) {
    window.SetPosition(40, 30);
    device_.InputMouseMove(0, 799, 599);
    window.PaintTree(device_);
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
    window.PaintTree(device_);
    std::vector<uint16_t> crop;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        crop.push_back(Fb(40 + x, 30 + y));
    return fixtures::CheckGolden("tests/travel/golden/" + name + ".png", crop, w, h);
  }

  TFq_HInputDevice device_;
};

TEST_F(GpsGoldenTest, TheTeleportTabWithAPage) {
  points_->Mode = gps::kItemMode;
  Receive(fixtures::GpsListBody({{"Harbor Lv10-20", 1},
                                 {"\xA6\xED\xA6\x76 home", 2},
                                 {"Forest", 3},
                                 {"Lake Lv30", 4},
                                 {"Hill", 5},
                                 {"Cave", 6}}));
  points_->OpenForItem(gps::kGpsItem);
  EXPECT_EQ(Golden(*list_, TGPS2Form::kWidth, TGPS2Form::kHeight, "gps_teleport_tab"), "");
}

TEST_F(GpsGoldenTest, TheGpsTabOfTheFirstItem) {
  scenes_.AddScene(10050, 0);
  player_.GpsPoint1 = {10050, 123, 456};
  points_->Mode = gps::kItemMode;
  points_->OpenForItem(gps::kGpsItem);
  points_->Show();
  EXPECT_EQ(Golden(*points_, TGPSForm::kWidth, TGPSForm::kHeight, "gps_points_tab"), "");
}

TEST_F(GpsGoldenTest, TheGotoTabWithAChosenPlayer) {
  fixtures::FriendTableFill<std::string> friends;
  friends = std::vector<std::string>{"Ann", "Bob"};
  AddWorldPlayer(7, "Ann", gps_test::kScene);
  goTo_->Show();
  goTo_->SelectLine(0);
  EXPECT_EQ(Golden(*goTo_, TNewGpsForm::kWidth, TNewGpsForm::kHeight, "gps_goto_tab"), "");
}

}  // namespace gps_golden_cases
}  // namespace
