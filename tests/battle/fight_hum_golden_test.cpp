// Two fighters drawn over a plain battle backdrop and over the ground map of
// a mode-1 battle ground, the one under the mouse with its status bar: golden
// frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/figure_links.h"
#include "battle/presentation/battle_ground.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "platform/app_state.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/battle/fighter_fixture.h"
#include "tests/support/golden_image.h"
#include "text/draw_font.h"
#include "world/map.h"

namespace fightertest {
namespace {

// Whatever the tests don't paint over keeps this 16-bit colour, so the first golden image depends
// on it; the map test refills the frame with 0 before drawing.
constexpr uint16_t kBackdrop = 0x2945;

// Paints each body layer as a block standing on the actor's point, coloured
// by the actor, so the fighters' places show in the frame.
class BlockFigures : public TRoleDrawer {
 public:
  // The layer name and the two reference parameters are ignored, so each layer drawn for a fighter
  // repeats the same block and the golden images need no real figure art.
  bool DrawRole(std::string_view, int32_t, uint8_t, uint8_t&, uint8_t&, THuman& actor, uint8_t,
                uint8_t, uint8_t, int32_t, int32_t, int32_t dx, int32_t dy) override {
    // One colour belongs to CharId 5000 and the other to any other id, such as the foe's 7000.
    const uint16_t colour = actor.CharId == 5000 ? 0x051F : 0xF8A0;
    // The block is 30 by 60 pixels, centred on ScreenX with its foot at ScreenY. With no offset, a
    // fighter at (250, 400) covers x 235 to 264 and y 340 to 399.
    const int32_t x0 = actor.ScreenX + dx - 15, y0 = actor.ScreenY + dy - 60;
    // The ranges are cut to the 800 by 600 frame because the pixels are written straight into
    // FrameBuffer; a block partly off the screen would otherwise write outside it.
    for (int32_t y = std::max(y0, 0); y < std::min(y0 + 60, 600); ++y)
      for (int32_t x = std::max(x0, 0); x < std::min(x0 + 30, 800); ++x)
        FrameBuffer[size_t(y) * 800 + size_t(x)] = colour;
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
};

// Builds a real picture store and font over one shared frame buffer and swaps in block figures for
// the bodies. Tests place fighters with Stand, draw the bodies, then the status bar, and compare
// the whole buffer with a stored image.
class FighterGoldenTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetAppMinimised(false);
    ScreenWidth = 800;
    ScreenHeight = 600;
    // The buffer has to exist before the fill below and before PicDB and DrawFont are handed its
    // address.
    AllocateWorkBuffers();
    std::fill_n(FrameBuffer, size_t(800) * 600, kBackdrop);
    PictureMemoryTotal = 0;
    PicDB = new TFq_CachePicDB;
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    fixtures::Picture icon(16, 16, {250, 210, 40});
    PicDB->AddPicture(fixtures::MakeBmp(icon), "Icon_Defender_3", "", 0, true);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    SetRoleDrawer(&blocks_);
  }
  // Undoes SetUp from the outside in: the role drawer is a member of this fixture, and PicDB and
  // DrawFont hold the frame buffer's address, so they go before FreeWorkBuffers.
  void TearDown() override {
    SetRoleDrawer(nullptr);
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    PictureMemoryTotal = 0;
    FreeWorkBuffers();
    platform::ForgetDirectoryCache();
    FighterTest::TearDown();
  }
  TFightHum& Stand(int32_t slot, uint32_t id, uint8_t kind, int32_t x, int32_t y) {
    // The map cell comes from the pixel position at 100 pixels a cell, so (250, 400) lands in cell
    // (2, 4). The exact pixels are written afterwards, as a cell alone can't express the 50.
    TFightHum& f = Place(slot, id, kind, uint8_t(x / 100), uint8_t(y / 100));
    f.ScreenX = f.PosX = x;
    f.ScreenY = f.PosY = y;
    f.FPoseLocked = 1;
    f.BodyType = 3;  // drawn through the role drawer's "004" set
    f.StoreAttribute(25, 1500);
    f.StoreAttribute(205, 3000);
    return f;
  }

  fixtures::TempDir dir_;
  BlockFigures blocks_;
};

TEST_F(FighterGoldenTest, TwoFightersOneWithItsStatusBar) {
  TFightHum& own = Stand(1, local_.Id, 1, 250, 400);
  TFightHum& foe = Stand(2, 7000, 2, 550, 300);
  foe.FSide = 2;
  // Two extra bars split the 3000 points into three bars of 1000, so the 1500 points left read as
  // 500 of 1000.
  foe.FExtraHpBars = 2;
  foe.StoreAttribute(35, 42);
  foe.StoreAttribute(31, 8);
  own.DrawFrame();
  foe.DrawFrame();
  // Drawn last so that the bar lies over both bodies.
  foe.DrawStatusBar();
  // CheckGolden reports through its returned string, and an empty one means a match; comparing
  // with "" puts its message into the test output.
  EXPECT_EQ(
      fixtures::CheckGolden("tests/battle/golden/two_fighters_status_bar.png",
                            std::vector<uint16_t>(FrameBuffer, FrameBuffer + 800 * 600), 800, 600),
      "");
}

TEST_F(FighterGoldenTest, TwoFightersOnAModeOneGround) {
  const std::string exeDir = ExeDir;
  ExeDir = platform::InstallRoot();
  // The pack is written as Pic/map.Jmg but opened as pic\map.Jmg, so the load also relies on the
  // file layer accepting the other case and separator.
  dir_.Write("Pic/map.Jmg", fixtures::MakeJpegPack(
                                {{"100", fixtures::MakeJpeg(fixtures::TiledPicture(512, 384))}}));
  PicDB->OpenPack(ExeDir + "pic\\map.Jmg");
  PicDB->LoadFromPacks("100", PackKindJpg, 0, false);
  const int32_t picture = PicDB->IndexOfJpg("100");
  // The index is stored in the map's layer below, so the test stops here if the picture was not
  // loaded.
  ASSERT_GE(picture, 0);
  // Declared before the ground, which keeps its address, so that it is destroyed after it.
  platform::NullDisplay display(800, 600);
  Pv_TBattleGround ground(&display);
  ground.Init(0, 0);
  ASSERT_NE(ground.Map(), nullptr);
  TFightGround& map = *ground.Map();
  map.LayerCount = 1;
  // The first two numbers centre the 512 by 384 picture in the frame: (800 - 512) / 2 = 144 and
  // (600 - 384) / 2 = 108. The entry used is 1, matching a LayerCount of 1 with index 0 left
  // alone.
  map.Layers[1] = {144, 108, 100, 0};
  map.LayerPictures[1] = picture;
  ground.FMode = 1;
  // Black around the map: its first tile has the backdrop's colour.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  ground.Update();  // the camera at its start: the map's view origin is (0, 0)
  field_->Ground = field_->GroundVisible = true;

  TFightHum& own = Stand(1, local_.Id, 1, 250, 400);
  TFightHum& foe = Stand(2, 7000, 2, 550, 300);
  foe.FSide = 2;
  foe.FExtraHpBars = 2;
  foe.StoreAttribute(35, 42);
  foe.StoreAttribute(31, 8);
  own.DrawFrame();
  foe.DrawFrame();
  foe.DrawStatusBar();
  ExeDir = exeDir;
  EXPECT_EQ(
      fixtures::CheckGolden("tests/battle/golden/two_fighters_mode1_ground.png",
                            std::vector<uint16_t>(FrameBuffer, FrameBuffer + 800 * 600), 800, 600),
      "");
}

}  // namespace
}  // namespace fightertest
