// The CG background on pixels: where each kind of picture lands and how the
// screen shake moves it.
#include <gtest/gtest.h>

#include "features/events/avg_manage.h"
#include "fixtures/jpeg_writers.h"
#include "platform/random.h"
#include "tests/support/pic_db_fixture.h"

namespace {

class CgDrawTest : public PicDbTest {
 protected:
  void SetUp() override {
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
    platform::SetRng(&rng_);
  }
  void TearDown() override {
    platform::SetRng(nullptr);
    PicDbTest::TearDown();
    // The picture fixture leaves the program folder on its own; the sound
    // tests of this binary play from theirs.
    ExeDir = savedExeDir_;
  }
  // A dark picture with a white 16 x 16 mark at (mx, my).
  void WritePicture(const std::string& name, int32_t w, int32_t h, int32_t mx, int32_t my) {
    fixtures::Picture pic(w, h, fixtures::Rgb{20, 40, 80});
    for (int32_t y = my; y < my + 16; ++y)
      for (int32_t x = mx; x < mx + 16; ++x)
        pic.At(x, y) = fixtures::Rgb{255, 255, 255};
    dir_.Write("pic/" + name + ".jpg", fixtures::MakeJpeg(pic));
    platform::ForgetDirectoryCache();
  }
  // Where the mark's top-left corner lies on the screen: the middle of its
  // white pixels less half its size (the JPEG softens its edges).
  std::pair<int32_t, int32_t> Mark() const {
    int64_t sx = 0, sy = 0, n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (FrameBuffer[size_t(y) * ScreenWidth + size_t(x)] >= 0xE71C) {
          sx += x;
          sy += y;
          ++n;
        }
    if (n == 0) return {-1, -1};
    return {int32_t((sx + n / 2) / n) - 8, int32_t((sy + n / 2) / n) - 8};
  }
  platform::ScriptedRng rng_;
  TAvgManage cg_;
  std::string savedExeDir_;
};

TEST_F(CgDrawTest, ThePictureLandsByItsKindAndSizeAndShakes) {
  WritePicture("bgp5", 864, 680, 100, 100);
  WritePicture("nJRole5", 800, 600, 100, 100);
  WritePicture("bgp6", 1024, 640, 300, 100);
  const struct {
    int32_t number;
    uint8_t kind;
    std::pair<int32_t, int32_t> mark;
  } cases[] = {
      {5, 0, {68, 60}},    // (-32, -40)
      {5, 4, {100, 100}},  // "nJRole": (0, 0)
      {6, 1, {188, 60}},   // 1,024 x 640 on an 800-wide screen: (-112, -40)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    cg_.StartCutScene(c.number, c.kind);
    ASSERT_GE(cg_.BackgroundPic, 0);
    cg_.DrawBackground();
    EXPECT_EQ(Mark(), c.mark);
  }
  // The screen shake adds 0..9 and 0..4.
  rng_.Set({7, 3});
  cg_.StartCutScene(5, 0);
  cg_.StartShake(500);
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  cg_.DrawBackground();
  EXPECT_EQ(Mark(), std::make_pair(75, 63));
  // A missing picture draws nothing.
  cg_.StartCutScene(9, 0);
  EXPECT_EQ(cg_.BackgroundPic, -1);
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  cg_.DrawBackground();
  EXPECT_EQ(Mark(), std::make_pair(-1, -1));
}

}  // namespace
