// The animated cursor reader and the headless screen-cursor table.
#include "platform/cursors.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "fixtures/cursor_writers.h"
#include "platform/display.h"
#include "platform/files.h"

namespace {

using fixtures::Bytes;
using fixtures::CursorImage;
using fixtures::Rgb;

constexpr Rgb kRed{200, 10, 20};
constexpr Rgb kBlue{5, 6, 250};
constexpr Rgb kClear{0, 0, 0};

// A 32 x 32 frame: red, a blue left column, the bottom row masked out.
CursorImage Frame(int bits, int32_t hotX = 3, int32_t hotY = 4) {
  CursorImage f;
  f.Pic = fixtures::Picture(32, 32, kRed);
  for (int32_t y = 0; y < 32; ++y)
    f.Pic.At(0, y) = kBlue;
  for (int32_t x = 0; x < 32; ++x)
    f.Pic.At(x, 31) = kClear;
  f.HotX = hotX;
  f.HotY = hotY;
  f.BitsPerPixel = bits;
  f.Clear = kClear;
  return f;
}

// Builds the opaque form of a colour, so kRed gives 0xFFC80A14; a masked pixel is expected as
// plain 0, without alpha.
uint32_t Argb(Rgb c) {
  return 0xFF000000u | uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B;
}

// Parses an exact-size copy, so a read past the end is caught.
bool Parse(const Bytes& bytes, platform::AnimatedCursor& out) {
  const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
  return platform::ParseAni(exact.data(), exact.size(), out);
}

TEST(AniReader, FramesStepsAndTimes) {
  fixtures::AniOptions options;
  // Rates are in sixtieths of a second: 6 * 1000 / 60 gives the 100 ms expected below, 12 gives
  // 200 and 3 gives 50.
  options.Rates = {6, 12, 3};
  options.Sequence = {1, 0, 1};
  const Bytes file = fixtures::MakeAni({Frame(24), Frame(24, 31, 40)}, options);
  platform::AnimatedCursor c;
  ASSERT_TRUE(Parse(file, c));
  ASSERT_EQ(c.Frames.size(), 2u);
  EXPECT_EQ(c.Sequence, (std::vector<uint32_t>{1, 0, 1}));
  EXPECT_EQ(c.StepMs, (std::vector<uint32_t>{100, 200, 50}));
  EXPECT_EQ((std::array{c.Frames[0].HotX, c.Frames[0].HotY}), (std::array{3, 4}));
  // A hotspot outside the picture is pulled to its edge.
  EXPECT_EQ((std::array{c.Frames[1].HotX, c.Frames[1].HotY}), (std::array{31, 31}));

  // Without "rate" and "seq " the frames play in order at the header's rate.
  fixtures::AniOptions slow;
  // 30 sixtieths make 500 ms for both steps. The parse goes into the same c, so the first file's
  // three steps must be replaced, not added to.
  slow.Jiffies = 30;
  const Bytes plain = fixtures::MakeAni({Frame(24), Frame(24)}, slow);
  ASSERT_TRUE(Parse(plain, c));
  EXPECT_EQ(c.Sequence, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(c.StepMs, (std::vector<uint32_t>{500, 500}));
}

TEST(AniReader, EveryColourDepthDecodesTheSamePixels) {
  for (int bits : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bits);
    CursorImage f = Frame(bits);
    // One bit leaves room for blue and the clear colour only, so the red is painted over. Row 31
    // is left out to stay masked, and the hole at (5, 7) tests a mask bit inside a row.
    if (bits == 1) {  // two colours only
      for (int32_t y = 0; y < 31; ++y)
        for (int32_t x = 1; x < 32; ++x)
          f.Pic.At(x, y) = kBlue;
      f.Pic.At(5, 7) = kClear;
    }
    platform::AnimatedCursor c;
    ASSERT_TRUE(Parse(fixtures::MakeAni({f}), c));
    const platform::CursorFrame& p = c.Frames[0];
    ASSERT_EQ((std::array{p.Width, p.Height}), (std::array{32, 32}));
    // Pixels are indexed as y * 32 + x from the top. Icon bitmaps store the bottom row first, so a
    // reader that did not flip them would give the masked row here.
    EXPECT_EQ(p.Argb[0], Argb(kBlue));   // top left
    EXPECT_EQ(p.Argb[31 * 32 + 4], 0u);  // masked bottom row
    EXPECT_EQ(p.Argb[2 * 32 + 9], bits == 1 ? Argb(kBlue) : Argb(kRed));
    if (bits == 1) {
      EXPECT_EQ(p.Argb[7 * 32 + 5], 0u);
    }
  }
}

// Each lie is made in a good two-frame file.
TEST(AniReader, LyingOrDamagedFilesAreRefused) {
  fixtures::AniOptions seq;
  seq.Sequence = {0, 1};
  seq.Rates = {5, 5};
  const Bytes good = fixtures::MakeAni({Frame(8), Frame(24)}, seq);
  // Searches good, not the copy being damaged; the offsets agree because each lie starts from a
  // fresh copy. Adding 4 reaches the chunk's size field and 8 its data.
  const auto find = [&](const char* id) {
    return size_t(std::search(good.begin(), good.end(), id, id + 4) - good.begin());
  };
  const size_t firstIcon = find("icon") + 8;
  // An icon starts with a 6-byte header and one 16-byte directory entry, so the bitmap header
  // follows at 22. Counted from the icon's start, the image's length is at 14 and its offset at
  // 18.
  const size_t firstDib = firstIcon + 22;

  struct Case {
    const char* Name;
    std::function<void(Bytes&)> Lie;
  };
  // Bitmap fields are counted from firstDib: width at 4, height at 8, compression at 16, palette
  // size at 32. The height 0xFFFFFFC0 reads as -64 when signed. The image offset 0xFFFFFFF0 plus
  // the image's length would wrap in 32 bits, so a bounds check on such a sum could wrongly pass.
  const Case cases[] = {
      {"more frames than icons",
       [](Bytes& b) { fixtures::SetLe32(b, fixtures::AniFrameCount, 3); }},
      {"no frames", [](Bytes& b) { fixtures::SetLe32(b, fixtures::AniFrameCount, 0); }},
      {"a huge frame count",
       [](Bytes& b) { fixtures::SetLe32(b, fixtures::AniFrameCount, 0xFFFFFFFFu); }},
      {"more steps than the sequence holds",
       [](Bytes& b) { fixtures::SetLe32(b, fixtures::AniStepCount, 3); }},
      {"a sequence entry past the frames",
       [&](Bytes& b) { fixtures::SetLe32(b, find("seq ") + 8, 2); }},
      {"a chunk longer than the file",
       [&](Bytes& b) { fixtures::SetLe32(b, find("LIST") + 4, 0x7FFFFFF0u); }},
      {"an icon longer than its chunk",
       [&](Bytes& b) { fixtures::SetLe32(b, firstIcon + 14, 0x10000u); }},
      {"an image offset past the icon",
       [&](Bytes& b) { fixtures::SetLe32(b, firstIcon + 18, 0xFFFFFFF0u); }},
      {"a huge width", [&](Bytes& b) { fixtures::SetLe32(b, firstDib + 4, 0x40000000u); }},
      {"a negative height", [&](Bytes& b) { fixtures::SetLe32(b, firstDib + 8, 0xFFFFFFC0u); }},
      {"a palette larger than 256", [&](Bytes& b) { fixtures::SetLe32(b, firstDib + 32, 300); }},
      {"a compressed image", [&](Bytes& b) { fixtures::SetLe32(b, firstDib + 16, 1); }},
      {"a header size past the image",
       [&](Bytes& b) { fixtures::SetLe32(b, firstDib, 0x00FFFFFFu); }},
      {"not an ACON", [](Bytes& b) { b[8] = 'X'; }},
      {"cut inside the second frame", [](Bytes& b) { b.resize(b.size() - 40); }},
      {"cut inside the header", [](Bytes& b) { b.resize(30); }},
  };
  platform::AnimatedCursor c;
  // Shows that the undamaged file parses, so a refusal below comes from the lie, and leaves c
  // filled so that the first refusal has to empty it.
  ASSERT_TRUE(Parse(good, c));
  for (const Case& k : cases) {
    Bytes bad = good;
    k.Lie(bad);
    EXPECT_FALSE(Parse(bad, c)) << k.Name;
    EXPECT_TRUE(c.Frames.empty()) << k.Name;
  }
  // A RIFF size beyond the data is read up to the data's end.
  Bytes longRiff = good;
  fixtures::SetLe32(longRiff, 4, 0x7FFFFFFFu);
  EXPECT_TRUE(Parse(longRiff, c));
}

// Gives each test a new table and a temporary install root. The root is process-wide, so TearDown
// resets it before dir_ is destroyed.
class CursorTableTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetInstallRoot(dir_.Path()); }
  void TearDown() override { platform::SetInstallRoot(""); }
  fixtures::TempDir dir_;
  platform::Cursors table_;
};

TEST_F(CursorTableTest, SlotsAndTheRecordedNumber) {
  dir_.Write("cursor/a.ani", fixtures::MakeAni({Frame(24)}));
  dir_.Write("cursor/bad.ani", Bytes{'R', 'I', 'F', 'F'});
  // The file was written as cursor/a.ani, so this load also covers the backslash and the different
  // letter case.
  EXPECT_TRUE(table_.Load(3, "cursor\\A.ani"));
  EXPECT_TRUE(table_.Load(4, "cursor\\a.ani"));
  EXPECT_TRUE(table_.HasSlot(4));
  // A failed load removes what the slot held.
  EXPECT_FALSE(table_.Load(4, "cursor\\bad.ani"));
  EXPECT_FALSE(table_.Load(5, "cursor\\none.ani"));
  EXPECT_EQ(table_.SlotCount(), 1u);
  EXPECT_FALSE(table_.HasSlot(4));

  table_.SetScreenCursor(3);
  table_.SetScreenCursor(3);
  table_.SetScreenCursor(4);  // no slot: the default arrow, still recorded
  EXPECT_EQ(table_.ScreenCursor(), 4);
  // The two changes are 0 to 3 and 3 to 4; setting 3 again is not counted.
  EXPECT_EQ(table_.Changes(), 2u);

  table_.SetDisplayCursor(-1);
  table_.Clear();
  EXPECT_EQ((std::array{table_.ScreenCursor(), table_.DisplayCursor()}),
            (std::array<int16_t, 2>{}));
  EXPECT_EQ(table_.SlotCount(), 0u);
}

// The SDL table applies what changed when the event pump runs, on the main
// thread; the display's own "none" hides the pointer only under number 0.
TEST_F(CursorTableTest, TheSdlTableAppliesChangesFromTheEventPump) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  platform::DisplayOptions options;
  options.Width = 64;
  options.Height = 48;
  auto display = platform::CreateSdlDisplay(options);
  if (!display) GTEST_SKIP() << "SDL cannot open a display here";
  platform::Cursors& sdl = platform::SdlCursors();
  platform::SetCursors(&sdl);
  dir_.Write("a.ani", fixtures::MakeAni({Frame(24), Frame(32)}));
  ASSERT_TRUE(sdl.Load(3, "a.ani"));

  // The screen number is still 0 here, so -1 hides the pointer. The display number then stays at
  // -1, and it is the screen number's move to 3 and back to 0 that shows and hides the pointer.
  sdl.SetDisplayCursor(-1);
  platform::PumpSdlEvents();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  sdl.SetScreenCursor(3);
  for (int i = 0; i < 3; ++i)
    platform::PumpSdlEvents();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  sdl.SetScreenCursor(0);
  platform::PumpSdlEvents();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // No pump follows, so Clear itself has to show the pointer at once. It also empties the shared
  // table before the test takes it out.
  sdl.Clear();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  platform::SetCursors(nullptr);
}

}  // namespace
