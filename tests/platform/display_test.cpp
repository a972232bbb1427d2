#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/app_state.h"
#include "platform/display.h"

using platform::NullDisplay;
using platform::Surface;
using V16 = std::vector<uint16_t>;

namespace {

// A surface whose pixels are given row by row.
Surface MakeSurface(int32_t w, int32_t h, const V16& pixels, uint16_t key = 0) {
  Surface s(w, h);
  platform::SurfaceLock lock;
  EXPECT_TRUE(s.Lock(lock));
  std::memcpy(lock.Bits, pixels.data(), pixels.size() * 2);
  s.SetTransparentColor(key);
  return s;
}

void FillBack(NullDisplay& d, uint16_t c565) {
  Surface s = MakeSurface(1, 1, {c565});
  d.StretchDrawSurface(s, Rect(0, 0, d.Width(), d.Height()), Rect(0, 0, 1, 1), false);
}

// Row y of the back surface as RGB565.
V16 Row(const NullDisplay& d, int32_t y) {
  const V16 all = d.BackSurfaceAs565();
  return V16(all.begin() + y * d.Width(), all.begin() + (y + 1) * d.Width());
}

constexpr uint16_t B = 0x1111;  // background

TEST(Display, BackSurfaceLayoutAndPitch) {
  struct Case {
    int32_t bits, width, pitch;
  };
  for (const Case c : {Case{15, 3, 8}, Case{16, 800, 1600}, Case{24, 3, 12}, Case{32, 3, 12}}) {
    NullDisplay d(c.width, 2, c.bits);
    platform::SurfaceLock lock;
    ASSERT_TRUE(d.LockBackSurface(lock));
    EXPECT_EQ(lock.Pitch, c.pitch) << c.bits;
    EXPECT_EQ(lock.Width, c.width);
    EXPECT_EQ(lock.Height, 2);
    EXPECT_EQ(d.BitCount(), c.bits);
  }
}

// The same 565 colours land in each layout as the frame copy writes them.
TEST(Display, DrawConvertsToEachDepth) {
  const V16 src{0xFFFF, 0xF800, 0x07E0, 0x001F, 0x1234};
  const Surface s = MakeSurface(5, 1, src);
  struct Case {
    int32_t bits;
    std::vector<uint8_t> bytes;  // the five pixels as stored
    V16 back;                    // read back as 565
  };
  const std::vector<Case> cases = {
      {15,
       {0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x14, 0x09},
       {0xFFDF, 0xF800, 0x07C0, 0x001F, 0x1214}},
      {16, {0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x34, 0x12}, src},
      {24, {0xF8, 0xFC, 0xF8, 0, 0, 0xF8, 0, 0xFC, 0, 0xF8, 0, 0, 0xA0, 0x44, 0x10}, src},
      {32,
       {0xF8, 0xFC, 0xF8, 0, 0, 0, 0xF8, 0, 0, 0xFC, 0, 0, 0xF8, 0, 0, 0, 0xA0, 0x44, 0x10, 0},
       src},
  };
  for (const Case& c : cases) {
    NullDisplay d(5, 1, c.bits);
    platform::SurfaceLock lock;
    ASSERT_TRUE(d.LockBackSurface(lock));
    std::memset(lock.Bits, 0xAB, size_t(lock.Pitch));
    d.DrawSurface(s, 0, 0, Rect(0, 0, 5, 1), false);
    EXPECT_EQ(std::vector<uint8_t>(lock.Bits, lock.Bits + c.bytes.size()), c.bytes) << c.bits;
    for (int32_t i = int32_t(c.bytes.size()); i < lock.Pitch; ++i) {
      EXPECT_EQ(lock.Bits[i], 0xAB) << "row padding written at " << c.bits;
    }
    EXPECT_EQ(d.BackSurfaceAs565(), c.back) << c.bits;
  }
}

// The SDL texture format chosen for each depth reads our bytes as the same
// colour (checked through SDL's own converter, no window needed).
TEST(Display, SdlTextureFormatMatchesTheLayout) {
  const V16 src{0xF800, 0x07E0, 0x001F, 0x1234};
  const Surface s = MakeSurface(4, 1, src);
  for (int32_t bits : {15, 16, 24, 32}) {
    NullDisplay d(4, 1, bits);
    d.DrawSurface(s, 0, 0, Rect(0, 0, 4, 1), false);
    platform::SurfaceLock lock;
    ASSERT_TRUE(d.LockBackSurface(lock));
    uint32_t argb[4] = {};
    ASSERT_EQ(SDL_ConvertPixels(4, 1, platform::SdlTextureFormat(bits), lock.Bits, lock.Pitch,
                                SDL_PIXELFORMAT_ARGB8888, argb, 16),
              0)
        << SDL_GetError();
    for (int i = 0; i < 4; ++i) {
      const uint32_t r = (argb[i] >> 16) & 255, g = (argb[i] >> 8) & 255, b = argb[i] & 255;
      EXPECT_EQ(r >> 3, src[size_t(i)] >> 11u) << bits << " px " << i;
      EXPECT_EQ(b >> 3, src[size_t(i)] & 31u) << bits << " px " << i;
      const uint32_t g6 = (src[size_t(i)] >> 5) & 63u;
      EXPECT_EQ(bits == 15 ? g >> 3 : g >> 2, bits == 15 ? g6 >> 1 : g6) << bits << " px " << i;
    }
  }
  EXPECT_EQ(platform::SdlTextureFormat(8), uint32_t(SDL_PIXELFORMAT_UNKNOWN));
}

TEST(Display, DrawKeyedAndClipped) {
  const Surface s = MakeSurface(3, 2, {1, 0, 3, 4, 5, 0}, 0);
  for (int32_t bits : {16, 32}) {
    NullDisplay d(4, 3, bits);
    FillBack(d, B);
    d.DrawSurface(s, 0, 0, Rect(0, 0, 3, 2), true);
    EXPECT_EQ(Row(d, 0), (V16{1, B, 3, B})) << bits;
    EXPECT_EQ(Row(d, 1), (V16{4, 5, B, B})) << bits;
    d.DrawSurface(s, 0, 0, Rect(0, 0, 3, 2), false);
    EXPECT_EQ(Row(d, 1), (V16{4, 5, 0, B})) << bits;

    // Off the top-left and bottom-right corners.
    FillBack(d, B);
    d.DrawSurface(s, -1, -1, Rect(0, 0, 3, 2), false);
    EXPECT_EQ(Row(d, 0), (V16{5, 0, B, B})) << bits;
    EXPECT_EQ(Row(d, 1), (V16{B, B, B, B})) << bits;
    d.DrawSurface(s, 2, 2, Rect(0, 0, 3, 2), false);
    EXPECT_EQ(Row(d, 2), (V16{B, B, 1, 0})) << bits;

    // A source rectangle hanging off the surface moves the target with it.
    FillBack(d, B);
    d.DrawSurface(s, 0, 0, Rect(-1, 1, 2, 5), false);
    EXPECT_EQ(Row(d, 0), (V16{B, 4, 5, B})) << bits;
    EXPECT_EQ(Row(d, 1), (V16{B, B, B, B})) << bits;

    // Far away or an empty source: nothing, and no overflow.
    const V16 before = d.BackSurfaceAs565();
    d.DrawSurface(s, INT32_MAX, INT32_MAX, Rect(0, 0, 3, 2), false);
    d.DrawSurface(s, INT32_MIN, 0, Rect(0, 0, 3, 2), false);
    d.DrawSurface(s, 0, 0, Rect(2, 0, 1, 2), false);
    EXPECT_EQ(d.BackSurfaceAs565(), before) << bits;
  }
}

TEST(Display, StretchSamplesPixelCentresAndClips) {
  const Surface s = MakeSurface(3, 1, {10, 20, 30});
  NullDisplay d(8, 1, 16);
  FillBack(d, B);
  d.StretchDrawSurface(s, Rect(0, 0, 6, 1), Rect(0, 0, 3, 1), false);
  EXPECT_EQ(Row(d, 0), (V16{10, 10, 20, 20, 30, 30, B, B}));
  FillBack(d, B);
  d.StretchDrawSurface(s, Rect(5, 0, 7, 1), Rect(0, 0, 3, 1), false);
  EXPECT_EQ(Row(d, 0), (V16{B, B, B, B, B, 10, 30, B}));
  // Clipping keeps the mapping of the whole target.
  FillBack(d, B);
  d.StretchDrawSurface(s, Rect(-2, 0, 4, 1), Rect(0, 0, 3, 1), false);
  EXPECT_EQ(Row(d, 0), (V16{20, 20, 30, 30, B, B, B, B}));
  // Keyed, and a source leaving the surface or an inverted target: nothing.
  const Surface keyed = MakeSurface(3, 1, {10, 7, 30}, 7);
  FillBack(d, B);
  d.StretchDrawSurface(keyed, Rect(0, 0, 6, 1), Rect(0, 0, 3, 1), true);
  EXPECT_EQ(Row(d, 0), (V16{10, 10, B, B, 30, 30, B, B}));
  d.StretchDrawSurface(s, Rect(0, 0, 6, 1), Rect(0, 0, 4, 1), false);
  d.StretchDrawSurface(s, Rect(0, 0, 6, 1), Rect(-1, 0, 2, 1), false);
  d.StretchDrawSurface(s, Rect(6, 0, 0, 1), Rect(0, 0, 3, 1), false);
  EXPECT_EQ(Row(d, 0), (V16{10, 10, B, B, 30, 30, B, B}));
}

TEST(Display, AddBlendSaturatesPerChannel) {
  // 16 bits: (1,2,1) + white x 128/255 = (1+15, 2+31, 1+15).
  const Surface white = MakeSurface(2, 1, {0xFFFF, 0});
  NullDisplay d16(2, 1, 16);
  FillBack(d16, 0x0841);
  d16.AddBlendSurface(white, Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), 128, true);
  EXPECT_EQ(Row(d16, 0), (V16{(16 << 11) | (33 << 5) | 16, 0x0841}));
  d16.AddBlendSurface(white, Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), 1000, false);
  EXPECT_EQ(Row(d16, 0), (V16{0xFFFF, 0x0841}));  // Alpha clamps to 255; black adds nothing

  // 32 bits: channels are 8-bit; red saturates, green and blue add.
  NullDisplay d32(1, 1, 32);
  platform::SurfaceLock lock;
  ASSERT_TRUE(d32.LockBackSurface(lock));
  lock.Bits[0] = 10;  // B
  lock.Bits[1] = 20;  // G
  lock.Bits[2] = 30;  // R
  lock.Bits[3] = 0;
  const Surface c = MakeSurface(1, 1, {0xF800 | (8 << 5) | 4});  // r 248, g 32, b 32
  d32.AddBlendSurface(c, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), 255, false);
  EXPECT_EQ(std::vector<uint8_t>(lock.Bits, lock.Bits + 4), (std::vector<uint8_t>{42, 52, 255, 0}));
  d32.AddBlendSurface(c, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), 0, false);
  EXPECT_EQ(lock.Bits[0], 42);
  // Stretched like StretchDrawSurface.
  NullDisplay wide(4, 1, 16);
  wide.AddBlendSurface(MakeSurface(2, 1, {1, 2}), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), 255, false);
  EXPECT_EQ(Row(wide, 0), (V16{1, 1, 2, 2}));
}

TEST(Display, NullFlipKeepsTheFrame) {
  NullDisplay d(2, 2, 32);
  EXPECT_EQ(d.FlipCount(), 0);
  EXPECT_TRUE(d.LastFrame().empty());
  FillBack(d, 0xF800);
  d.Flip();
  FillBack(d, 0x001F);
  EXPECT_EQ(d.FlipCount(), 1);
  EXPECT_EQ(d.LastFrameAs565(), V16(4, 0xF800));
  EXPECT_EQ(d.LastFrame().size(), size_t(d.Pitch()) * 2);
  d.Flip();
  EXPECT_EQ(d.LastFrameAs565(), V16(4, 0x001F));

  platform::SurfaceLock lock;
  d.SetLockFails(true);
  EXPECT_FALSE(d.LockBackSurface(lock));
  d.SetLockFails(false);
  EXPECT_TRUE(d.LockBackSurface(lock));
  EXPECT_EQ(d.FreeVideoMemory(), std::nullopt);
}

// A clear is done only when something reads the back surface or draws on
// part of it; a lock to cover all of it spares it.
TEST(Display, AClearWaitsForTheFirstReaderAndACoveringLockDropsIt) {
  struct Case {
    const char* what;
    void (*act)(NullDisplay&);
    uint16_t seen;  // the pixel at (0, 0) the flip then shows
  } cases[] = {
      {"a flip", [](NullDisplay&) {}, 0},
      {"a lock",
       [](NullDisplay& d) {
         platform::SurfaceLock l;
         d.LockBackSurface(l);
       },
       0},
      {"a covering lock",
       [](NullDisplay& d) {
         platform::SurfaceLock l;
         d.LockBackSurfaceToCover(l);
       },
       0xF800},
      {"a draw on part of it",
       [](NullDisplay& d) {
         d.DrawSurface(MakeSurface(1, 1, {0x07E0}), 1, 1, Rect(0, 0, 1, 1), false);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NullDisplay d(2, 2, 16);
    FillBack(d, 0xF800);
    d.ClearBackSurface();
    EXPECT_EQ(d.BackSurfaceAs565(), V16(4, 0));
    c.act(d);
    d.Flip();
    EXPECT_EQ(d.LastFrameAs565()[0], c.seen);
  }
  // A back surface that cannot be locked is not cleared either.
  NullDisplay lost(2, 2, 16);
  FillBack(lost, 0xF800);
  lost.SetLockFails(true);
  lost.ClearBackSurface();
  lost.SetLockFails(false);
  lost.Flip();
  EXPECT_EQ(lost.LastFrameAs565(), V16(4, 0xF800));
}

TEST(Display, ResizeMakesANewClearedBackSurfaceAndDropsTheOldFrame) {
  NullDisplay d(2, 2, 24);
  FillBack(d, 0xF800);
  d.Flip();
  d.Resize(3, 5);
  EXPECT_EQ(std::pair(d.Width(), d.Height()), std::pair(3, 5));
  EXPECT_EQ(d.Pitch(), 12);  // 9 bytes rounded up to 4
  EXPECT_EQ(d.BackSurfaceAs565(), V16(15, 0));
  EXPECT_TRUE(d.LastFrameAs565().empty());  // the old frame had the old size
  platform::SurfaceLock lock;
  ASSERT_TRUE(d.LockBackSurface(lock));
  EXPECT_EQ(std::pair(lock.Width, lock.Height), std::pair(3, 5));
  d.Resize(-1, 5);
  EXPECT_FALSE(d.LockBackSurface(lock));
}

TEST(Display, SurfacesRefuseImpossibleSizes) {
  NullDisplay d(4, 4, 16);
  for (auto [w, h] : {std::pair{0, 5}, std::pair{-1, 5}, std::pair{1 << 16, 1 << 16}}) {
    auto s = d.CreateSurface(w, h);
    platform::SurfaceLock lock;
    EXPECT_FALSE(s->Lock(lock));
    EXPECT_EQ(s->Width(), 0);
    d.DrawSurface(*s, 0, 0, Rect(0, 0, 4, 4), false);  // draws nothing, reads nothing
  }
  const Surface s = MakeSurface(2, 1, {5, 6});
  EXPECT_EQ(s.Pixel(1, 0), 6);
  EXPECT_EQ(s.Pixel(2, 0), 0);
  EXPECT_EQ(s.Pixel(-1, 0), 0);
}

// A real window under SDL's dummy video driver; skipped where SDL cannot
// make a renderer.
TEST(SdlDisplay, OpensFlipsAndPumpsEvents) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  platform::DisplayOptions options;
  options.Width = 64;
  options.Height = 48;
  options.Bits = 32;
  auto d = platform::CreateSdlDisplay(options);
  if (!d) GTEST_SKIP() << "SDL cannot open a display here";
  EXPECT_EQ(d->Width(), 64);
  EXPECT_EQ(d->BitCount(), 32);
  platform::SurfaceLock lock;
  ASSERT_TRUE(d->LockBackSurface(lock));
  std::memset(lock.Bits, 0x7F, size_t(lock.Pitch) * 48);
  d->UnlockBackSurface();
  d->Flip();
  // A new size keeps the window presenting, with a texture of that size.
  d->Resize(80, 60);
  ASSERT_TRUE(d->LockBackSurface(lock));
  EXPECT_EQ(std::pair(lock.Width, lock.Height), std::pair(80, 60));
  std::memset(lock.Bits, 0x3F, size_t(lock.Pitch) * 60);
  d->Flip();

  // Events other than quitting and minimising reach the sink.
  int seen = 0;
  platform::SetSdlEventSink([](const SDL_Event&, void* n) { ++*static_cast<int*>(n); }, &seen);
  EXPECT_TRUE(platform::PumpSdlEvents());
  SDL_Window* window = SDL_GetKeyboardFocus();
  uint32_t id = window ? SDL_GetWindowID(window) : 0;
  if (id == 0) {
    for (uint32_t i = 1; i < 64 && !id; ++i)
      id = SDL_GetWindowFromID(i) ? i : 0;
  }
  ASSERT_NE(id, 0u);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
  EXPECT_TRUE(platform::PumpSdlEvents());
  EXPECT_TRUE(IsAppMinimised());
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  seen = 0;
  SDL_PushEvent(&user);
  EXPECT_TRUE(platform::PumpSdlEvents());
  EXPECT_FALSE(IsAppMinimised());
  EXPECT_GE(seen, 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(platform::PumpSdlEvents());
  platform::SetSdlEventSink(nullptr, nullptr);

  // Every depth opens (one of them full screen), and a depth without a
  // layout does not.
  for (int32_t bits : {15, 16, 24}) {
    options.Bits = bits;
    options.FullScreen = bits == 24;
    auto other = platform::CreateSdlDisplay(options);
    ASSERT_TRUE(other) << bits;
    other->Flip();
  }
  options.Bits = 8;
  EXPECT_FALSE(platform::CreateSdlDisplay(options));
}

}  // namespace
