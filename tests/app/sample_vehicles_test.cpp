// The sample installation's vehicle and light pictures, loaded the way the
// program loads them and drawn by the real vehicle, figure and light code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actors/figure_common.h"
#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/role_draw.h"
#include "actors/traffic_tool.h"
#include "app/sample_install.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_figures.h"
#include "fixtures/sample_vehicles.h"
#include "graphics/pic_db.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "shell/main_form.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/sample/sample_copy.h"

namespace vehicletest {
namespace {

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 120;
constexpr uint16_t kGround = 0x2A65;

struct Box {
  int32_t Left = -1, Top = -1, Right = -1, Bottom = -1;  // inclusive; -1 when empty
};

class SampleVehiclesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleInstallation(dir_.Path());
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetAppMinimised(false);
    platform::SetClock(&clock_);
    form_.DetectExpansionLevel();
    std::thread([this] { form_.LoadJmaSets(); }).join();
    SetRoleDrawer(nullptr);
    SetFigurePictures(nullptr);
    FigureLinks() = TFigureLinks{};
    ResetRoleDrawLinks();
    savedBuffer_ = FrameBuffer;
    savedWidth_ = ScreenWidth;
    savedHeight_ = ScreenHeight;
    FrameBuffer = screen_.data();
    ScreenWidth = kWidth;
    ScreenHeight = kHeight;
    PicDB = new TFq_CachePicDB;
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    PicDB->OpenPack("pic\\images_c03.Bmg");
  }
  void TearDown() override {
    delete PicDB;
    PicDB = nullptr;
    ResetRoleDrawLinks();
    FrameBuffer = savedBuffer_;
    ScreenWidth = savedWidth_;
    ScreenHeight = savedHeight_;
    form_.FreeJmaSets();
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
  }

  // A player of body type 3 driving the sample sled at (x, y), facing
  // `direction` (frame set 46 + direction: in the vehicle). The sample
  // bodies have no frames in 46 and 47, and show their battle stance in
  // 48..53.
  static void Drive(THuman& driver, Pv_TTrafficTool*& sled, int32_t x, int32_t y,
                    uint8_t direction) {
    driver.Kind = 2;
    driver.CharId = 7'001;
    driver.BodyType = 3;
    driver.BodyPicture = 5;
    driver.PosX = 500;
    driver.PosY = 500;
    driver.ScreenX = x;
    driver.ScreenY = y;
    driver.Idle = 1;
    driver.Action = 18;
    driver.FrameSet = uint8_t(46 + direction);
    driver.VehicleState = 2;
    driver.VehicleSeat = 1;
    driver.VehicleItemId = fixtures::kSampleVehicleItem;
    auto v = std::make_unique<Pv_TTrafficTool>(0);
    v->SetupFromItem(-1, fixtures::kSampleVehicleItem);
    v->DisplayOwner = &driver;
    v->PictureNumber = fixtures::kSampleVehiclePicture;  // the item table's look word
    sled = v.get();
    driver.Vehicle = std::move(v);
  }

  void Clear() { std::fill(screen_.begin(), screen_.end(), kGround); }
  uint16_t At(int32_t x, int32_t y) const { return screen_[size_t(y * kWidth + x)]; }
  Box Changed() const {
    Box b;
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        if (At(x, y) == kGround) continue;
        if (b.Left < 0 || x < b.Left) b.Left = x;
        if (b.Top < 0) b.Top = y;
        b.Right = std::max(b.Right, x);
        b.Bottom = y;
      }
    return b;
  }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  TForm1 form_;
  std::vector<uint16_t> screen_ = std::vector<uint16_t>(size_t(kWidth) * kHeight, kGround);
  uint16_t* savedBuffer_ = nullptr;
  uint32_t savedWidth_ = 0, savedHeight_ = 0;
};

uint16_t To565(fixtures::Rgb c) {
  return uint16_t((c.R >> 3) << 11 | (c.G >> 2) << 5 | (c.B >> 3));
}

// A parked sled hovers 8 px over its point, centred on it, longer across
// the screen than up it; the monster shadow under it reaches past its ends.
TEST_F(SampleVehiclesTest, AParkedSledLiesOnItsPointOverItsShadow) {
  Pv_TTrafficTool sled(3400);
  sled.SetupFromItem(555, fixtures::kSampleVehicleItem);
  sled.PictureNumber = fixtures::kSampleVehiclePicture;
  sled.MapX = 100;
  sled.MapY = 70;
  Clear();
  sled.DrawParked(300);  // no view origin, a flat map: the point is (100, 70)
  const Box hull = Changed();
  ASSERT_GE(hull.Left, 0);
  EXPECT_LE(std::abs((hull.Left + hull.Right) / 2 - 100), 1);
  EXPECT_LE(std::abs((hull.Top + hull.Bottom) / 2 - (70 - 8)), 2);
  EXPECT_GT(hull.Right - hull.Left, 2 * (hull.Bottom - hull.Top));  // standing in set 11

  RoleDrawLinks().MonsterShadow = PicDB->IndexOfName("Monster_Shadow");
  ASSERT_GE(RoleDrawLinks().MonsterShadow, 0);
  Clear();
  sled.DrawParked(300);
  const Box withShadow = Changed();
  // The shadow's 92-pixel ellipse in its 94-wide picture, laid from 47 left
  // of the point.
  EXPECT_EQ(withShadow.Left, 100 - 46);
  EXPECT_EQ(withShadow.Right, 100 + 46);
}

// The driver sits in the sled; the front part covers the driver's legs:
// where only the hull showed behind them, the rim of the front part shows.
TEST_F(SampleVehiclesTest, TheFrontPartCoversTheDriversLegs) {
  THuman driver;
  Pv_TTrafficTool* sled = nullptr;
  Drive(driver, sled, 100, 90, 4);
  Clear();
  sled->DrawBehind();
  const std::vector<uint16_t> hullOnly = screen_;
  Clear();
  figure::Draw(driver, 1, 1, 255, 0);
  const Box whole = Changed();
  EXPECT_LT(whole.Top, 90 - 40);  // the driver's head above the hull
  // Just below the point, in the middle, the front part's rim.
  const uint16_t rim = To565(fixtures::Rgb{215, 185, 90});
  int32_t rimRows = 0;
  for (int32_t y = 76; y <= 84; ++y)
    if (At(100, y) == rim) ++rimRows;
  EXPECT_GE(rimRows, 2);
  EXPECT_NE(hullOnly, screen_);
}

// The boating game's boat: its item makes a two-seat vehicle of the boat
// picture, which the vehicle set holds.
TEST_F(SampleVehiclesTest, TheRiverBoatItemIsATwoSeatVehicleOfTheBoatPicture) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
  fixtures::AddSampleBoatItem(items);
  const std::unique_ptr<TFItem> table = LoadItems(items, notices);
  THuman rider;
  Pv_TTrafficTool* boat = nullptr;
  Drive(rider, boat, 100, 90, 4);
  ItemTable = table.get();
  const bool known = boat->SetupFromItem(-1, fixtures::kSampleBoatItem);
  ItemTable = nullptr;
  ASSERT_TRUE(known);
  EXPECT_EQ(boat->PictureNumber, fixtures::kSampleBoatPicture);
  EXPECT_EQ(boat->TrafficKind, 4);
  EXPECT_EQ(boat->Seats, 2);
  EXPECT_FALSE(figure::detail::MemberOrNone(fixtures::kSampleBoatPicture, "006").empty());
}

TEST_F(SampleVehiclesTest, GoldenSledsWithTheirDrivers) {
  Clear();
  THuman left, right;
  Pv_TTrafficTool* a = nullptr;
  Pv_TTrafficTool* b = nullptr;
  // Frame sets 48 and 52: the sample bodies show their ready stance there.
  Drive(left, a, 55, 90, 2);
  Drive(right, b, 145, 90, 6);
  figure::Draw(left, 1, 1, 255, 0);
  figure::Draw(right, 1, 1, 255, 0);
  EXPECT_EQ(fixtures::CheckGolden("tests/app/golden/sample_vehicles.png", screen_, kWidth, kHeight),
            "");
}

// Every light a figure can ask for has its frames in the packs, and the
// glow adds its colour at its point over the figure.
TEST_F(SampleVehiclesTest, TheFigureLightsHaveTheirFrames) {
  const auto frames = [](const std::string& light, int32_t count) {
    for (int32_t f = 1; f <= count; ++f) {
      const std::string name = light + (f < 10 ? "0" : "") + std::to_string(f);
      if (PicDB->IndexOfName(name) < 0) return name;
    }
    return std::string();
  };
  EXPECT_EQ(frames("S10453L", 20), "");
  for (int32_t level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(frames("S" + std::to_string(10'666 + level), 20), "");
    EXPECT_EQ(frames("S" + std::to_string(10'692 + level), 20), "");
    EXPECT_EQ(frames("S" + std::to_string(10'650 + level), 30), "");
    EXPECT_EQ(frames("S" + std::to_string(10'682 + level), 30), "");
  }

  THuman h;
  h.Kind = 2;
  h.ScreenX = 100;
  h.ScreenY = 80;
  h.GlowLevel = 1;
  h.StoreAttribute(24, 1);
  Clear();
  figure::DrawEquipGlow(h);
  const Box glow = Changed();
  ASSERT_GE(glow.Left, 0);
  // The 18-pixel frame centred on (x + 6) with its bottom at y + 9.
  EXPECT_LE(std::abs((glow.Left + glow.Right) / 2 - 106), 1);
  EXPECT_LE(std::abs((glow.Top + glow.Bottom) / 2 - (80 + 9 - 9)), 1);
  EXPECT_EQ(h.Light4->PictureName, "S10693");
}

}  // namespace
}  // namespace vehicletest
