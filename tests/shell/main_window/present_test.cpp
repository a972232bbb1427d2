// Presenting the frame buffer into the display's back surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "hud/chat_window.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "shell/main_form.h"

namespace {

class PresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    // A frame with a distinct value in every corner and a gradient inside.
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        FrameBuffer[y * 800 + x] = uint16_t((x * 7 + y * 13) & 0xFFFF);
    FrameBuffer[0] = 0xF81F;
    FrameBuffer[799] = 0x07E0;
    FrameBuffer[599 * 800] = 0x001F;
    FrameBuffer[599 * 800 + 799] = 0xFFFF;
    original_.assign(FrameBuffer, FrameBuffer + 800 * 600);
  }
  void TearDown() override {
    form_.DXDraw1 = nullptr;
    Form6 = nullptr;
    FreeWorkBuffers();
  }

  // Presents into a headless display of the given size and depth.
  std::unique_ptr<platform::NullDisplay> Present(int32_t w, int32_t h, int32_t bits,
                                                 bool clearAfter) {
    auto d = std::make_unique<platform::NullDisplay>(w, h, bits);
    form_.DXDraw1 = d.get();
    form_.PresentBuffer(clearAfter);
    return d;
  }

  // A pixel of the display's own 16-bit format, as last shown.
  static uint16_t Shown(const platform::NullDisplay& d, int32_t x, int32_t y) {
    uint16_t w;
    std::memcpy(&w, d.LastFrame().data() + size_t(y) * size_t(d.Pitch()) + size_t(x) * 2, 2);
    return w;
  }

  TForm1 form_;
  std::vector<uint16_t> original_;
};

TEST_F(PresentTest, SameSizeCopiesEveryPixelThenClears) {
  auto d = Present(800, 600, 16, true);
  EXPECT_EQ(d->BackSurfaceAs565(), original_);
  for (size_t i = 0; i < original_.size(); ++i)
    ASSERT_EQ(FrameBuffer[i], 0) << i;
}

TEST_F(PresentTest, WithoutClearTheFrameStays) {
  Present(800, 600, 16, false);
  EXPECT_TRUE(std::equal(original_.begin(), original_.end(), FrameBuffer));
}

// A frame presented for a ground that may cover the next one keeps its
// pixels until the next drawing settles the clear.
TEST_F(PresentTest, ClearLeftDueIsSettledBeforeTheNextDrawing) {
  platform::NullDisplay d(800, 600, 16);
  form_.DXDraw1 = &d;
  form_.PresentBufferClearDue();
  EXPECT_EQ(d.BackSurfaceAs565(), original_);
  EXPECT_TRUE(FrameBufferClearDue);
  SettleFrameBuffer(true);  // a ground that paints every pixel
  EXPECT_FALSE(FrameBufferClearDue);
  EXPECT_TRUE(std::equal(original_.begin(), original_.end(), FrameBuffer));

  form_.PresentBufferClearDue();
  SettleFrameBuffer(false);
  EXPECT_EQ(std::count(FrameBuffer, FrameBuffer + 800 * 600, 0), 800 * 600);

  // Nothing drew after the present: the next present shows a cleared frame.
  std::copy(original_.begin(), original_.end(), FrameBuffer);
  form_.PresentBufferClearDue();
  form_.PresentBuffer(false);
  EXPECT_FALSE(FrameBufferClearDue);
  EXPECT_EQ(d.BackSurfaceAs565(), std::vector<uint16_t>(800 * 600, 0));
}

// The frame's clear of the back surface still reaches what a present to a
// larger display leaves beside the frame.
TEST_F(PresentTest, TheBackSurfaceClearReachesWhatThePresentLeaves) {
  platform::NullDisplay d(1024, 768, 16);
  form_.DXDraw1 = &d;
  const std::vector<uint16_t> white(1024 * 768, 0xFFFF);
  platform::SurfaceLock lock;
  ASSERT_TRUE(d.LockBackSurface(lock));
  std::memcpy(lock.Bits, white.data(), white.size() * 2);
  TForm1::ClearBackSurface(&d);
  form_.PresentBuffer(false);
  d.Flip();
  const std::vector<uint16_t> shown = d.LastFrameAs565();
  EXPECT_EQ(shown[0], original_[0]);
  EXPECT_EQ(shown[599 * 1024 + 799], original_[599 * 800 + 799]);
  EXPECT_EQ(shown[599 * 1024 + 800], 0);
  EXPECT_EQ(shown[767 * 1024 + 1023], 0);
}

TEST_F(PresentTest, FifteenBitDisplayGetsRgb555) {
  auto d = Present(800, 600, 15, true);
  d->Flip();
  EXPECT_EQ(Shown(*d, 0, 0), 0x7C1F);      // magenta
  EXPECT_EQ(Shown(*d, 799, 0), 0x03E0);    // full green: its lowest bit dropped
  EXPECT_EQ(Shown(*d, 0, 599), 0x001F);    // blue
  EXPECT_EQ(Shown(*d, 799, 599), 0x7FFF);  // white
}

TEST_F(PresentTest, OtherSizesGetTheTopLeftPartClipped) {
  {
    auto d = Present(640, 480, 16, false);
    const std::vector<uint16_t> back = d->BackSurfaceAs565();
    for (int32_t y : {0, 123, 479})
      for (int32_t x : {0, 321, 639})
        EXPECT_EQ(back[size_t(y) * 640 + size_t(x)], original_[size_t(y) * 800 + size_t(x)]);
  }
  {
    auto d = Present(1024, 768, 16, false);
    const std::vector<uint16_t> back = d->BackSurfaceAs565();
    EXPECT_EQ(back[599 * 1024 + 799], 0xFFFF);
    EXPECT_EQ(back[599 * 1024 + 800], 0);  // outside the frame: untouched
    EXPECT_EQ(back[600 * 1024], 0);
  }
}

TEST_F(PresentTest, DeeperDisplaysAreServedToo) {
  for (const int32_t bits : {24, 32}) {
    auto d = Present(800, 600, bits, false);
    const std::vector<uint16_t> back = d->BackSurfaceAs565();
    EXPECT_EQ(back[0], 0xF81F) << bits;
    EXPECT_EQ(back[599 * 800 + 799], 0xFFFF) << bits;
  }
}

TEST_F(PresentTest, FailedLockSkipsTheCopyButStillClears) {
  platform::NullDisplay d(800, 600, 16);
  d.SetLockFails(true);
  form_.DXDraw1 = &d;
  form_.PresentBuffer(true);
  d.SetLockFails(false);
  EXPECT_EQ(d.BackSurfaceAs565(), std::vector<uint16_t>(800 * 600, 0));
  EXPECT_EQ(FrameBuffer[599 * 800 + 799], 0);
}

TEST_F(PresentTest, ChatWindowTakesItsOwnWidthAndClearsWhatItTook) {
  platform::NullDisplay chat(300, 200, 16);
  TForm6 chatWindow;
  chatWindow.DXDraw2 = &chat;
  Form6 = &chatWindow;
  form_.PresentToChatWindow();
  const std::vector<uint16_t> back = chat.BackSurfaceAs565();
  // Rows of 300 pixels, read from the frame buffer at that pitch.
  EXPECT_EQ(back[0], original_[0]);
  EXPECT_EQ(back[1 * 300 + 5], original_[300 + 5]);
  EXPECT_EQ(back[199 * 300 + 299], original_[199 * 300 + 299]);
  EXPECT_EQ(FrameBuffer[300 * 200 - 1], 0);
  EXPECT_EQ(FrameBuffer[300 * 200], original_[300 * 200]);
}

TEST_F(PresentTest, TallChatDisplayIsFilledOnlyAsFarAsTheBufferGoes) {
  const size_t rows = kFrameBufferBytes / (2 * 800);  // 983 whole rows
  FrameBuffer[(rows - 1) * 800 + 7] = 0x1234;
  platform::NullDisplay chat(800, 1024, 16);
  TForm6 chatWindow;
  chatWindow.DXDraw2 = &chat;
  Form6 = &chatWindow;
  form_.PresentToChatWindow();
  const std::vector<uint16_t> back = chat.BackSurfaceAs565();
  EXPECT_EQ(back[(rows - 1) * 800 + 7], 0x1234);
  EXPECT_EQ(back[rows * 800 + 7], 0);
  EXPECT_EQ(FrameBuffer[(rows - 1) * 800 + 7], 0);
}

}  // namespace
