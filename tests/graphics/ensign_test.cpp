/*
 * Checks the 24 x 24 emblem code from its packed pixels up to drawing, saving and loading. The
 * tests share one pattern function, which builds file bytes and predicts the pixels read back or
 * drawn from them. A pixel holds a 4-bit index; the palette turns it into a 16-bit colour, and
 * colour 0 leaves the frame buffer as it was. The text colours, palette, screen size and frame
 * buffer are globals, so tests set them up first and clear what a later test could mistake for its
 * own result.
 */
#include "graphics/ensign.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixtures/ensign_writers.h"
#include "fixtures/fixture_writers.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

// A different index for every pixel, so a pixel read from the wrong place
// shows.
uint8_t EnsignPattern(int32_t x, int32_t y) {
  // One step down changes the index by 3 and one step right by 5 or 6, modulo 16, so swapped axes
  // or a shift by one pixel give a mismatch.
  return uint8_t((x * 5 + y * 3 + x / 4) % 16);
}

// The input must hold at least emblem.size() bytes, 288 here, because copy_n does not check the
// length. Longer input is cut.
TEnsignPixels FromBytes(const fixtures::Bytes& bytes) {
  TEnsignPixels emblem{};
  std::copy_n(bytes.begin(), emblem.size(), emblem.begin());
  return emblem;
}

// Pixel n is row n % 24 of column n / 24 and sits in byte n / 2, an even n in the high half. So n
// = 24 starts byte 12, and n = 575 is the low half of byte 287.
TEST(EnsignPixels, ColumnByColumnHighHalfFirst) {
  const struct {
    int32_t n;
    size_t byte;
    uint8_t value;  // the byte after setting pixel n to 3 in $FF
  } cases[] = {
      {0, 0, 0x3F},      // (0, 0)
      {1, 0, 0xF3},      // (0, 1), the pixel under it
      {24, 12, 0x3F},    // (1, 0) begins column 1
      {575, 287, 0xF3},  // (23, 23)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    TEnsignPixels emblem;
    emblem.fill(0xFF);
    SetEnsignPixel(emblem, c.n, 3);
    EXPECT_EQ(emblem[c.byte], c.value);
    EXPECT_EQ(GetEnsignPixel(emblem, c.n), 3);
    // Putting the one expected change back lets the loop compare the whole array with a single
    // value.
    emblem[c.byte] = 0xFF;
    for (uint8_t b : emblem)
      ASSERT_EQ(b, 0xFF);  // no other byte touched
  }
  // The file writer's layout is the one the accessors read.
  const TEnsignPixels emblem = FromBytes(fixtures::MakeEnsignFile(EnsignPattern));
  for (int32_t x = 0; x < kEnsignSide; ++x)
    for (int32_t y = 0; y < kEnsignSide; ++y)
      ASSERT_EQ(GetEnsignPixel(emblem, x * kEnsignSide + y), EnsignPattern(x, y)) << x << "," << y;
}

// The setter ignores a bad number silently while the getter throws, since it has no index to
// return. Neither half of the fill 0x5A is 7, so a stray write would show.
TEST(EnsignPixels, OutOfRangeNeverReachesPastTheEmblem) {
  TEnsignPixels emblem;
  emblem.fill(0x5A);
  const TEnsignPixels before = emblem;
  for (int32_t n : {-1, 576, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(n);
    SetEnsignPixel(emblem, n, 7);
    EXPECT_EQ(emblem, before);
    EXPECT_THROW(GetEnsignPixel(emblem, n), ERangeError);
  }
  // Only the low four bits of an index are a palette index.
  SetEnsignPixel(emblem, 0, 0x13);
  // 0x13 is cut to 3 and replaces the high half of 0x5A; the low half, pixel 1, keeps its A.
  EXPECT_EQ(emblem[0], 0x3A);
}

// Numbers without a colour, such as 48, 54 and 255, give 0, as do palette indices past 15. Palette
// index 0 gives 0x8000, so it is drawn; index 15 is the transparent one.
TEST(EnsignColours, ByNumberPaletteAndTextColours) {
  const struct {
    uint8_t n;
    uint16_t colour;
  } byNumber[] = {{0, 0},       {2, 0xFD70},  {15, 0xF4A3}, {16, 0xFF80}, {17, 0x8E27},
                  {24, 0x8410}, {46, 0x4809}, {47, 0x4809}, {48, 0},      {49, 0xFFFA},
                  {53, 0x59A0}, {54, 0},      {255, 0}};
  for (const auto& c : byNumber)
    EXPECT_EQ(EnsignColorByNumber(c.n), c.colour) << int(c.n);

  EXPECT_EQ(EnsignPaletteColor(0), 0x8000);
  EXPECT_EQ(EnsignPaletteColor(12), 0x0020);  // near-black, still drawn
  EXPECT_EQ(EnsignPaletteColor(14), 0xFFFF);
  EXPECT_EQ(EnsignPaletteColor(15), 0);
  EXPECT_EQ(EnsignPaletteColor(200), 0);

  // Cleared first so that colours left by an earlier caller cannot satisfy the comparison.
  TextColors = {};
  InitTextColors();
  // Entries 5, 8 and 9 equal the 16-bit colours numbered 17, 15 and 16 above, widened with zeros.
  const std::array<uint32_t, 11> expected = {0x9CF7FF, 0x9CDFC6, 0x9CCB84, 0xF7CF6B,
                                             0xF89617, 0x008E27, 0xFFFFFF, 0x0000FF,
                                             0x00F4A3, 0x00FF80, 0x1594FF};
  EXPECT_EQ(TextColors, expected);
  TextColors = {};
}

// The start-up sets the text colours in the row named for them.
TEST(EnsignColours, StartUpRowSetsTheTextColours) {
  // Keeps the create actions instead of running them, so the test decides when the colours are
  // set.
  struct Recorder final : registration::StartupRegistry {
    std::map<std::string, registration::Action> created;
    void RegisterCreate(std::string_view Key, registration::Action Create,
                        registration::Action) override {
      created.emplace(std::string(Key), std::move(Create));
    }
    void RegisterFree(std::string_view, registration::Action) override {}
  } tables;
  RegisterStartup_ensign(tables);
  ASSERT_EQ(tables.created.size(), 1u);
  ASSERT_TRUE(tables.created.count("TextColors"));
  TextColors = {};
  // operator[] would insert an empty action for a missing key, which is why the key is asserted
  // beforehand.
  tables.created["TextColors"]();
  EXPECT_EQ(TextColors[7], 0x0000FFu);
  EXPECT_EQ(TextColors[9], 0x00FF80u);
  TextColors = {};
}

// Gives each test an 800 x 600 frame buffer and a filled palette. The screen size is set before
// the buffers are allocated, and both helpers index the buffer by it.
class EnsignDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    InitEnsignPalette();
  }
  void TearDown() override {
    EnsignPalette = {};
    FreeWorkBuffers();
  }
  // Rows follow each other without padding, so (10, 20) is element 20 * 800 + 10 = 16010.
  // Coordinates are not checked and must lie on the screen.
  static uint16_t Fb(int32_t x, int32_t y) {
    return FrameBuffer[size_t(y) * ScreenWidth + size_t(x)];
  }
  // Counts non-zero pixels, so it relies on a buffer that starts at zero and cannot tell a pixel
  // painted 0 from an untouched one.
  static int Drawn() {
    int n = 0;
    for (size_t i = 0; i < size_t(ScreenWidth) * ScreenHeight; ++i)
      n += FrameBuffer[i] != 0;
    return n;
  }
};

TEST_F(EnsignDraw, TransparentOnlyWherePaletteColourIsZero) {
  TEnsignPixels emblem;
  emblem.fill(0xFF);  // a guild without an emblem
  DrawEnsign(emblem, 10, 10);
  EXPECT_EQ(Drawn(), 0);

  emblem.fill(0xCF);  // index 12 in every even row
  DrawEnsign(emblem, 10, 20);
  EXPECT_EQ(Drawn(), 24 * 12);
  EXPECT_EQ(Fb(10, 20), 0x0020);
  // Column 23 and row 22 of the emblem: the last column and the last even row.
  EXPECT_EQ(Fb(33, 42), 0x0020);
  EXPECT_EQ(Fb(10, 21), 0);
}

TEST_F(EnsignDraw, FrameBufferRowsAreTheScreenWidth) {
  const TEnsignPixels emblem = FromBytes(fixtures::MakeEnsignFile(EnsignPattern));
  DrawEnsign(emblem, 790, 590);  // cut at the right and bottom edges
  for (int32_t x = 0; x < 10; ++x)
    for (int32_t y = 0; y < 10; ++y)
      ASSERT_EQ(Fb(790 + x, 590 + y), EnsignPaletteColor(EnsignPattern(x, y))) << x << "," << y;
  // The visible corner is 10 x 10 pixels. Those with index 15 stay 0, and at least one must exist,
  // such as (0, 5), or the count would not test transparency.
  int transparent = 0;
  for (int32_t x = 0; x < 10; ++x)
    for (int32_t y = 0; y < 10; ++y)
      transparent += EnsignPattern(x, y) == 15;
  EXPECT_GT(transparent, 0);
  EXPECT_EQ(Drawn(), 100 - transparent);

  // Until the palette is filled every emblem is transparent.
  std::fill_n(FrameBuffer, size_t(800) * 600, 0);
  EnsignPalette = {};
  DrawEnsign(emblem, 0, 0);
  EXPECT_EQ(Drawn(), 0);
}

// Runs the file functions against a temporary folder set as the installation root. The directory
// cache is dropped after each direct write, so a listing taken earlier cannot hide the new file.
class EnsignFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
  }
  void TearDown() override { platform::ForgetDirectoryCache(); }
  void Write(const std::string& relative, const fixtures::Bytes& bytes) {
    dir_.Write(relative, bytes);
    platform::ForgetDirectoryCache();
  }
  fixtures::TempDir dir_;
};

// Success needs all 288 bytes. The files are written under "User/" and opened as "user\", so
// lookup must accept either case and separator. The 0xEE fill marks bytes the load did not touch:
// after the 100-byte file, bytes 100 to 287 still hold it.
TEST_F(EnsignFiles, LoadReadsTheEmblemOrLeavesWhatWasRead) {
  const fixtures::Bytes full = fixtures::MakeEnsignFile(EnsignPattern);
  Write("User/MySample.ens", full);
  Write("User/sample07.ens", fixtures::MakeEnsignFile(EnsignPattern, 300));
  Write("User/sample08.ens", fixtures::MakeEnsignFile(EnsignPattern, 100));
  Write("User/sample09.ens", {});
  const struct {
    const char* name;
    bool ok;
    size_t read;  // bytes of the file found in the emblem afterwards
  } cases[] = {
      {"user\\MySample.ens", true, 288},
      {"user\\sample07.ens", true, 288},   // bytes past the emblem are ignored
      {"user\\sample08.ens", false, 100},  // short: what was read, the rest kept
      {"user\\sample09.ens", false, 0},
      {"user\\sample10.ens", false, 0},  // missing
      {"..\\User\\MySample.ens", false, 0},
      {"/etc/passwd", false, 0},
      {"user", false, 0},  // a folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEnsignPixels emblem;
    emblem.fill(0xEE);
    EXPECT_EQ(LoadEnsignFile(c.name, emblem), c.ok);
    for (size_t i = 0; i < emblem.size(); ++i)
      ASSERT_EQ(emblem[i], i < c.read ? full[i] : 0xEE) << i;
  }
  // A name beginning with the installation folder is the same file.
  TEnsignPixels emblem{};
  EXPECT_TRUE(LoadEnsignFile(platform::InstallRoot() + "user\\MySample.ens", emblem));
  EXPECT_EQ(emblem, FromBytes(full));
}

// The 1000-byte file must shrink to 288, so saving truncates rather than overwriting the start. A
// missing folder is not created, and paths leading outside the installation are refused.
TEST_F(EnsignFiles, SaveWritesExactlyTheEmblemInsideTheInstallation) {
  Write("User/sample01.ens", fixtures::Bytes(1000, 0x11));  // replaced whole
  const TEnsignPixels drawn = FromBytes(fixtures::MakeEnsignFile(EnsignPattern));
  for (const char* name : {"user\\MySample.ens", "user\\sample01.ens"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(SaveEnsignFile(name, drawn));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(name, bytes));
    EXPECT_EQ(bytes, fixtures::MakeEnsignFile(EnsignPattern));
    TEnsignPixels back{};
    EXPECT_TRUE(LoadEnsignFile(name, back));
    EXPECT_EQ(back, drawn);
  }
  for (const char* name : {"nofolder\\MySample.ens", "..\\MySample.ens", "/tmp/MySample.ens"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SaveEnsignFile(name, drawn));
  }
}

// Numbers are padded to two digits and longer ones are not cut. The listing gives bare file names
// in their stored case, accepts the extension in either case, and needs it at the very end, which
// drops "x.ens.bak".
TEST_F(EnsignFiles, NamesOfTheUserFolder) {
  const struct {
    int32_t n;
    const char* name;
  } cases[] = {{0, "user\\sample00.ens"},
               {7, "user\\sample07.ens"},
               {12, "user\\sample12.ens"},
               {123, "user\\sample123.ens"}};
  for (const auto& c : cases)
    EXPECT_EQ(EnsignSampleFileName(c.n), c.name) << c.n;

  EXPECT_TRUE(ListEnsignFiles().empty());  // no user folder yet
  for (const char* file : {"User/sample07.ens", "User/B.ENS", "User/notes.txt", "User/x.ens.bak"})
    Write(file, fixtures::MakeEnsignFile(EnsignPattern));
  TEnsignPixels emblem{};
  // Saved without the fixture's Write, so the new file must appear in the listing without the test
  // dropping the directory cache.
  ASSERT_TRUE(SaveEnsignFile(kMySampleEnsignFile, emblem));
  EXPECT_EQ(ListEnsignFiles(), (std::vector<std::string>{"B.ENS", "MySample.ens", "sample07.ens"}));
}

}  // namespace
