// One figure drawn through the real animation sets: the actor drawing and
// the role drawing together put the body's pixels on the screen.
#include <gtest/gtest.h>

#include <memory>

#include "actors/role_draw.h"
#include "actors/role_show.h"
#include "fixtures/jma_writers.h"
#include "graphics/mouse_info.h"
#include "platform/files.h"
#include "tests/actors/figure_fixture.h"
#include "tests/graphics/pixel_canvas.h"

namespace figuretest {
namespace {

constexpr uint16_t kBack = 0x1234;

class FigurePixelTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    SetRoleDrawer(nullptr);  // the real animation sets
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    savedBuffer_ = FrameBuffer;
    FrameBuffer = canvas_.Data();
    ScreenWidth = 160;
    ScreenHeight = 96;
    local_->NormalSpeed = 1;  // full-width figures
    mouse_.x = -500;
    mouse_.y = -500;
    savedMouse_ = MouseInfo;
    MouseInfo = &mouse_;
    ResetRoleDrawLinks();

    // Set "004": entries 0..7, entry 7 (picture 4007) has one 3 x 2 frame of
    // colour 1 for frame set 4.
    std::vector<fixtures::JmaEntry> entries(8);
    std::vector<fixtures::JxaRecord> records(8);
    for (auto& e : entries)
      e.Frames.push_back(fixtures::SolidJmaFrame(1, 1, 2));
    entries[7].Palette.assign(256, fixtures::Rgb{0, 0, 0});
    entries[7].Palette[1] = {248, 0, 0};
    entries[7].Frames = {fixtures::SolidJmaFrame(3, 2, 1)};
    records[7].Counts[4] = 1;
    records[7].Highest = 4;
    fixtures::WriteJmaSet(dir_, "004", entries, records);
    platform::ForgetDirectoryCache();
    set_ = std::make_unique<Trole_show>("004", true);
    RoleShowSet("004") = set_.get();
  }
  void TearDown() override {
    RoleShowSet("004") = nullptr;
    set_.reset();
    MouseInfo = savedMouse_;
    FrameBuffer = savedBuffer_;
    ResetRoleDrawLinks();
    FigureTest::TearDown();
  }

  fixtures::TempDir dir_;
  PixelCanvas canvas_{160, 96, kBack};
  TMouseInfo mouse_;
  TMouseInfo* savedMouse_ = nullptr;
  uint16_t* savedBuffer_ = nullptr;
  std::unique_ptr<Trole_show> set_;
};

TEST_F(FigurePixelTest, APlayerBodyReachesTheScreenAndAFarActorDoesNot) {
  THuman h(-1);
  MakePlayer(h);
  h.ScreenX = 80;
  h.ScreenY = 60;
  h.ShadowOn = 0;
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(canvas_.CountNot(kBack), 6);
  const TRect box = canvas_.ChangedBox(kBack);
  EXPECT_EQ(box.Right - box.Left, 2);
  EXPECT_EQ(box.Bottom - box.Top, 1);
  EXPECT_EQ(canvas_.At(box.Left, box.Top), 0xF800);
  EXPECT_EQ(layers_, (std::vector<std::string>{"L3"}));

  std::fill(canvas_.px.begin(), canvas_.px.end(), kBack);
  h.ScreenX = 161 + 100;  // beyond the screen's right edge + 100
  figure::Draw(h, 1, 1, 255, 0);
  EXPECT_EQ(canvas_.CountNot(kBack), 0);
}

}  // namespace
}  // namespace figuretest
