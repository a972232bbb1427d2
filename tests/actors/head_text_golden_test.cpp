/*
 * Runs the head texts with the real picture database, fonts and frame buffer, where the other
 * head-text tests only record lines. One test compares the bar behind a text with the same picture
 * blended by a direct call, and the other compares a drawn scene with a stored image. PicDB and
 * DrawFont are global objects that draw into FrameBuffer, so the buffer must be there before them
 * and go after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/head_text.h"
#include "fixtures/font_writers.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "graphics/text_background.h"
#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/actors/head_text_fixture.h"
#include "tests/support/golden_image.h"
#include "text/draw_font.h"

namespace actortest {
namespace {

constexpr uint16_t kGround = 0x2104;

// The real picture database and fonts over a frame buffer: the text-bar
// pictures, an emblem and fixture fonts.
class HeadTextScreenTest : public HeadTextTest {
 protected:
  void SetUp() override {
    HeadTextTest::SetUp();
    // Must follow the base SetUp, which installs the spy that records lines.
    HeadTextLinks().LineSpy = nullptr;  // draw for real
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetAppMinimised(false);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    std::fill_n(FrameBuffer, size_t(800) * 600, kGround);
    PictureMemoryTotal = 0;
    PicDB = new TFq_CachePicDB;
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    Bar("Icon_TextBgBlue", {0, 0, 200});
    Bar("Icon_TextbgRed", {200, 0, 0});
    Bar("Icon_TextBgGray", {128, 128, 128});
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    // The font and the picture database hold pointers into FrameBuffer and are deleted before it
    // is freed. Their globals are set to null so that no later test uses a deleted object.
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    PictureMemoryTotal = 0;
    EnsignPalette = {};
    FreeWorkBuffers();
    platform::ForgetDirectoryCache();
    HeadTextTest::TearDown();
  }
  // A bar picture with a lighter first column, so a wrong source
  // rectangle shows.
  void Bar(const char* name, fixtures::Rgb c) {
    fixtures::Picture pic(300, 20, c);
    for (int32_t y = 0; y < 20; ++y)
      pic.At(0, y) = {255, 255, 255};
    // The name given here is the key under which the tests look the bar up again with IndexOfName.
    PicDB->AddPicture(fixtures::MakeBmp(pic), name, "", 0, true);
  }
  // Copies the rectangle row by row out of the 800-pixel-wide buffer. It does no clipping, so the
  // rectangle must lie within the screen.
  std::vector<uint16_t> Screen(int32_t x0, int32_t y0, int32_t w, int32_t h) const {
    std::vector<uint16_t> out;
    for (int32_t y = y0; y < y0 + h; ++y)
      out.insert(out.end(), FrameBuffer + size_t(y) * 800 + x0,
                 FrameBuffer + size_t(y) * 800 + x0 + w);
    return out;
  }
  void Fill(int32_t x0, int32_t y0, int32_t w, int32_t h, uint16_t c) {
    for (int32_t y = y0; y < y0 + h; ++y)
      std::fill_n(FrameBuffer + size_t(y) * 800 + x0, w, c);
  }

  fixtures::TempDir dir_;
};

TEST_F(HeadTextScreenTest, TextBackgroundBarBySide) {
  struct Case {
    bool inverted;
    int32_t side;
    const char* picture;  // nullptr: nothing drawn
  } cases[] = {
      {false, 1, "Icon_TextBgBlue"}, {true, 1, "Icon_TextbgRed"},   {false, 2, "Icon_TextbgRed"},
      {true, 2, "Icon_TextBgBlue"},  {false, 4, "Icon_TextBgGray"}, {false, 3, nullptr},
  };
  // Sides 1 and 2 swap their blue and red bars when inverted is set, side 4 is gray, and side 3
  // draws nothing.
  for (const Case& c : cases) {
    std::fill_n(FrameBuffer, size_t(800) * 600, kGround);
    DrawTextBackground(c.inverted, 100, 50, "abc", c.side);
    // The window covers x 90 to 129 and y 40 to 69, wider than the 22 x 15 bar at (98, 48), so
    // pixels drawn beyond the bar's edges show up too.
    const std::vector<uint16_t> drawn = Screen(90, 40, 40, 30);
    // A blend depends on what lies beneath it, so the comparison bar must start from the same
    // plain ground.
    std::fill_n(FrameBuffer, size_t(800) * 600, kGround);
    // The same blend by hand: 6 x 3 + 4 wide, 15 high, 2 px up and left.
    if (c.picture) PicDB->DrawAlphaRect(PicDB->IndexOfName(c.picture), 98, 48, 200, {0, 0, 22, 15});
    EXPECT_EQ(drawn, Screen(90, 40, 40, 30)) << c.side << " " << c.inverted;
    // Guards against two blank pictures passing as equal: the window may be plain ground only in
    // the row without a picture.
    EXPECT_NE(drawn == std::vector<uint16_t>(drawn.size(), kGround), c.picture != nullptr);
  }
}

TEST_F(HeadTextScreenTest, HeadTextsOverAFigure) {
  InitEnsignPalette();
  TEnsignPixels& emblem = ensigns_[0];
  // The loop joins half bytes with |=, so the array must start from zero.
  emblem.fill(0);
  for (int32_t n = 0; n < 576; ++n) {  // a diagonal cross in two colours
    // Pixels run down the columns: n = 25 is column 1, row 1, on the diagonal, and goes into the
    // low half of byte 12.
    const int32_t x = n / 24, y = n % 24;
    // Index 1 makes the cross and index 6 the three outer columns on either side; the rest is 15
    // and lets the ground show through.
    const uint8_t index = x == y || x + y == 23 ? 1 : (x < 3 || x > 20 ? 6 : 15);
    emblem[size_t(n / 2)] |= uint8_t(n % 2 == 0 ? index << 4 : index);
  }

  TPlayers& p = AddPlayer(1, 5000);
  p.Name = "Alice";
  p.Title = "Hero";
  p.GuildName = "Knights";
  p.PvpRank = 1;
  p.PvpWins = 4;
  p.EnsignIndex = 0;
  p.ScreenX = 200;
  p.ScreenY = 200;
  p.HeadOffset = 90;
  // The block is as high as the head offset, 90, so the image shows the texts' distance from the
  // top of the head.
  Fill(200 - 20, 200 - 90, 40, 90, 0x8410);  // the figure's placeholder
  p.DrawHeadTexts(0, 0, 0);
  p.DrawNameTag();

  // A fighter on a special map: bar and white name.
  battle_.Exists = true;
  local_->BattleState = 1;
  world_.Record.MapNo = 10208;
  THuman wolf;
  wolf.Kind = 3;
  wolf.CharId = 1000;
  wolf.Name = "Wolf";
  wolf.ScreenX = 300;
  wolf.ScreenY = 200;
  wolf.FighterIndex = 2;
  wolf.BattleHeadOffset = 60;
  Fill(300 - 15, 200 - 60, 30, 60, 0x8410);
  wolf.DrawHeadTexts(0, 0, 1);

  // The crop runs from x 100 to 359 and y 20 to 209, which takes in both placeholders. Changing
  // it, or a position above, calls for a new stored image.
  const int32_t x0 = 100, y0 = 20, w = 260, h = 190;
  EXPECT_EQ(fixtures::CheckGolden("tests/actors/golden/head_texts.png", Screen(x0, y0, w, h), w, h),
            "");
}

}  // namespace
}  // namespace actortest
