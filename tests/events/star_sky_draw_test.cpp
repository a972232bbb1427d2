// The star sky on pixels: where the stars stand, which frame the hovered
// one shows, the picture a star opens, and the notebook and exit windows.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <tuple>

#include "features/events/star_system.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/mouse_info.h"
#include "gui/widgets/fixed_button.h"
#include "login/role_viewer.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Stars of 20 x 20 frames: the top one red, the lower (highlighted) blue.
fixtures::Picture StarPicture() {
  fixtures::Picture p(20, 40, fixtures::Rgb{255, 0, 0});
  for (int32_t y = 20; y < 40; ++y)
    for (int32_t x = 0; x < 20; ++x)
      p.At(x, y) = fixtures::Rgb{0, 0, 255};
  return p;
}

class StarSkyDrawTest : public PicDbTest {
 protected:
  void SetUp() override {
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
    for (const char* star : {"Star_1", "Star_2", "Star_3", "Star_8"})
      WriteBmp(std::string("menu/skins/default/") + star + ".bmp", StarPicture());
    StarSystem = &sky_;
    MouseInfo = &mouse_;
    mouse_.x = mouse_.y = 0;
  }
  void TearDown() override {
    MouseInfo = nullptr;
    StarSystem = nullptr;
    StarSysExit = nullptr;
    ShowHumInfoForm = nullptr;
    PicDbTest::TearDown();
    // The tests after these find their files where they put them.
    ExeDir = savedExeDir_;
  }
  void Frame() {
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    clock_.Advance(30);
    sky_.DrawState(sky_.State);
  }
  static bool Red(uint16_t px) { return (px >> 11) != 0 && (px & 0x1F) == 0; }
  static bool Blue(uint16_t px) { return (px >> 11) == 0 && (px & 0x1F) != 0; }

  Pv_StarSystem sky_;
  TMouseInfo mouse_;
  std::string savedExeDir_;
};

TEST_F(StarSkyDrawTest, UnlockedStarsStandAtTheirPlacesPlusTheirDrift) {
  for (const uint8_t s : {1, 2, 3, 8})
    sky_.Unlocked[s] = 1;
  sky_.OpenSky();
  Frame();
  // Each frame moves every star 2 pixels right; star 2 has no place.
  for (const auto& [x, y] : {std::pair{180, 350}, {600, 170}, {480, 300}}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(Red(Fb(x + 2, y)));
    EXPECT_TRUE(Red(Fb(x + 21, y + 19)));
    EXPECT_EQ(Fb(x + 1, y), 0);
    EXPECT_EQ(Fb(x + 22, y), 0);
    EXPECT_EQ(Fb(x + 2, y + 20), 0);
  }
  EXPECT_EQ(CountDrawn(), 3 * 20 * 20);
}

TEST_F(StarSkyDrawTest, TheHoverRectangleHoldsItsEdges) {
  sky_.Unlocked[8] = 1;
  sky_.OpenSky();
  // After a frame's drift star 8 stands at x 482..501, y 300..319; its
  // rectangle takes the edges x + 20 and y + 20 too.
  struct Case {
    int32_t X, Y;
    uint8_t Hovered;
  };
  const Case cases[] = {{482, 300, 8}, {502, 320, 8}, {502, 300, 8}, {481, 300, 0},
                        {503, 300, 0}, {482, 299, 0}, {482, 321, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    sky_.Drift[8] = 0;
    mouse_.x = c.X;
    mouse_.y = c.Y;
    Frame();
    EXPECT_EQ(sky_.Hovered, c.Hovered);
    // The hovered star shows its lower frame.
    EXPECT_EQ(Blue(Fb(490, 305)), c.Hovered == 8);
    EXPECT_EQ(Red(Fb(490, 305)), c.Hovered == 0);
  }
}

TEST_F(StarSkyDrawTest, AStarsClickOpensItsIntroductionPicture) {
  Write("pic/JRole_5_1.jpg", fixtures::MakeJpeg(fixtures::Picture(16, 16, {90, 90, 90})));
  TZi_SHowHumInfoForm viewer;
  ShowHumInfoForm = &viewer;
  Pv_StarSysExit exit;
  StarSysExit = &exit;
  sky_.Unlocked[8] = 1;
  sky_.OpenSky();
  EXPECT_TRUE(exit.Visible);
  mouse_.x = 490;
  mouse_.y = 305;
  Frame();
  ASSERT_EQ(sky_.Hovered, 8);
  sky_.Release(false, 490, 305);
  EXPECT_TRUE(viewer.Visible);
  EXPECT_FALSE(exit.Visible);
  EXPECT_EQ(viewer.LargePicture, PicDB->IndexOfJpg("JRole_5_1"));
  EXPECT_NE(viewer.LargePicture, -1);
  EXPECT_EQ(viewer.Overlay, -1);
  EXPECT_EQ(sky_.PictureWindowOpen, 1);
  // While it is open a left click does nothing, a right click only closes it.
  sky_.Release(false, 490, 305);
  sky_.Release(true, 490, 305);
  EXPECT_FALSE(viewer.Visible);
  EXPECT_EQ(std::tuple(sky_.PictureWindowOpen, sky_.Fade, sky_.State), std::tuple(0, 0, 4));
  // The exit button fades the sky and hides itself.
  exit.Show();
  exit.CloseButton->Press();
  EXPECT_FALSE(exit.Visible);
  EXPECT_EQ(sky_.Fade, Pv_StarSystem::FadeDarken);
}

TEST_F(StarSkyDrawTest, TheNotebookOpensTheSkyAndCloses) {
  WriteBmp("menu/skins/default/Form_NoteBook.bmp", Solid(210, 230, {90, 70, 50}));
  WriteBmp("menu/skins/default/Btn_StarBook.bmp", Solid(120, 96, {90, 60, 140}));
  WriteBmp("menu/skins/default/Btn_Minimize_1.bmp", Solid(17, 51, {60, 70, 90}));
  Pv_NoteBook book;
  EXPECT_EQ(std::tuple(book.Left, book.Top, book.Width, book.Height),
            std::tuple(300, 150, 210, 230));
  // A book button is as wide as its picture and a third as high.
  TFq_FixedButton& star = *book.Books[2];
  EXPECT_EQ(std::tuple(star.Left, star.Top, star.Width, star.Height), std::tuple(63, 142, 120, 32));
  EXPECT_EQ(star.Hint, "Char intro");
  Pv_StarSysExit exit;
  EXPECT_EQ(std::tuple(exit.Left, exit.Top, exit.Width, exit.Height), std::tuple(780, 10, 17, 17));
  book.Show();
  star.Press();
  EXPECT_EQ(sky_.State, Pv_StarSystem::StateSky);
  book.CloseButton->Press();
  EXPECT_FALSE(book.Visible);
  // The low-memory mode opens no sky.
  sky_.State = 0;
  MemoryMode = ShortMemory;
  sky_.OpenSky();
  MemoryMode = FullMemory;
  EXPECT_EQ(sky_.State, 0);
}

}  // namespace
