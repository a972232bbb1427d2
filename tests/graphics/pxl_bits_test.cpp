// The row table blitter and the perspective ground with its sky strip.
#include <cstring>
#include <vector>

#include "fixtures/jpeg_writers.h"
#include "graphics/pxl_bits.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using fixtures::PxlRow;

std::vector<uint16_t> RunTable(const std::vector<PxlRow>& rows, int32_t srcPitch, int32_t dstPitch,
                               size_t dstPixels, const std::vector<uint16_t>& src) {
  std::vector<uint16_t> dst(dstPixels, 0xEEEE);
  TPxlHeader h;
  h.SrcPitch = srcPitch;
  h.DstPitch = dstPitch;
  h.RowCount = int32_t(rows.size());
  BlitPxlRows(src.data(), src.size(), dst.data(), dst.size(), fixtures::PxlRecords(srcPitch, rows),
              h);
  return dst;
}

// Two source rows of 16 pixels: 100.. and 200..
std::vector<uint16_t> TwoRows() {
  std::vector<uint16_t> src(32);
  for (uint16_t i = 0; i < 16; ++i) {
    src[i] = uint16_t(100 + i);
    src[16 + i] = uint16_t(200 + i);
  }
  return src;
}

std::vector<uint16_t> Head(const std::vector<uint16_t>& v, size_t from, size_t n) {
  return std::vector<uint16_t>(v.begin() + long(from), v.begin() + long(from + n));
}

TEST(BlitPxlRowsTest, CodesWriteEachPairAsTheTableSays) {
  struct Case {
    const char* What;
    std::vector<uint8_t> Codes;
    std::vector<uint16_t> Row;  // then 0xEEEE
  };
  std::vector<uint16_t> same, doubled, halved;
  for (uint16_t i = 0; i < 16; ++i) {
    same.push_back(uint16_t(100 + i));
    doubled.insert(doubled.end(), {uint16_t(100 + i), uint16_t(100 + i)});
    if (i % 2 == 0) halved.push_back(uint16_t(100 + i));
  }
  const std::vector<Case> cases = {
      {"all 5 copy", std::vector<uint8_t>(8, 5), same},
      {"all 10 double", std::vector<uint8_t>(8, 10), doubled},
      {"all 1 keep every second", std::vector<uint8_t>(8, 1), halved},
      {"mixed",
       {0, 1, 4, 2, 8, 6, 9, 3},
       {102, 105, 106, 106, 109, 109, 110, 110, 111, 112, 113, 113}},
      {"codes writing nothing", {7, 11, 12, 13, 14, 15, 3, 5}, {114, 115}},
  };
  for (const Case& k : cases) {
    const std::vector<uint16_t> dst = RunTable({{0, 1, k.Codes}}, 16, 40, 120, TwoRows());
    EXPECT_EQ(Head(dst, 40, k.Row.size()), k.Row) << k.What;
    EXPECT_EQ(dst[40 + k.Row.size()], 0xEEEE) << k.What;
    EXPECT_EQ(dst[39], 0xEEEE) << k.What;
  }
  // Each record names its own rows.
  const std::vector<uint16_t> dst =
      RunTable({{1, 2, std::vector<uint8_t>(8, 5)}, {0, 0, {5}}}, 16, 40, 120, TwoRows());
  EXPECT_EQ(dst[80], 200);
  EXPECT_EQ(dst[95], 215);
  EXPECT_EQ(Head(dst, 0, 3), (std::vector<uint16_t>{100, 101, 0xEEEE}));
}

TEST(BlitPxlRowsTest, RowsOutsideTheBuffersAreSkippedAndWritesStopAtTheEnd) {
  const std::vector<uint8_t> five(8, 5);
  // Source row 2 or a negative row does not exist; destination row 3 neither.
  std::vector<uint16_t> dst =
      RunTable({{2, 0, five}, {-1, 0, five}, {0, 3, five}, {0, -1, five}}, 16, 40, 120, TwoRows());
  EXPECT_EQ(dst, std::vector<uint16_t>(120, 0xEEEE));
  // A doubled row near the end is cut at the buffer's last pixel.
  dst = RunTable({{0, 1, std::vector<uint8_t>(8, 10)}}, 16, 10, 20, TwoRows());
  EXPECT_EQ(dst[10], 100);
  EXPECT_EQ(dst[19], 104);
  // A table claiming more rows than it holds, or nonsense pitches, do nothing
  // past what is there.
  TPxlHeader h;
  h.SrcPitch = 16;
  h.DstPitch = 40;
  h.RowCount = 1000;
  std::vector<uint16_t> out(120, 0xEEEE);
  const std::vector<uint16_t> src = TwoRows();
  BlitPxlRows(src.data(), src.size(), out.data(), out.size(),
              fixtures::PxlRecords(16, {{0, 0, five}}), h);
  EXPECT_EQ(out[15], 115);
  for (int32_t pitch : {0, -16, 8}) {
    h.SrcPitch = pitch;
    std::vector<uint16_t> none(120, 0xEEEE);
    BlitPxlRows(src.data(), src.size(), none.data(), none.size(), {1, 2, 3, 4, 5, 6, 7, 8, 9}, h);
    EXPECT_EQ(none, std::vector<uint16_t>(120, 0xEEEE)) << pitch;
  }
}

class PerspectiveTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    player_.RobotStyle = 1;
    player_.X = 100;
    player_.Y = 100;
    FollowPlayer(player_);
  }
  void TearDown() override {
    FreePxlBits();
    SkyOffset = 0;
    SkyTick = 0;
    SkyLastX = 0;
    PicDbTest::TearDown();
  }
  // Destination row r shows source row 600 + r unchanged.
  void WriteIdentityTable() {
    std::vector<PxlRow> rows;
    for (int32_t r = 0; r < 600; ++r)
      rows.push_back({600 + r, r, std::vector<uint8_t>(896, 5)});
    Write("Data/pxlbits.dat", fixtures::MakePxlBits(1792, 800, rows));
    LoadPxlBits();
  }
  int32_t Ground() {
    Db().AddJpgFromStream(fixtures::MakeJpeg(fixtures::TiledPicture(1024, 640)), "Ground");
    return Db().IndexOfJpg("Ground");
  }
  static uint16_t TileAt(int32_t c, int32_t r) {
    const fixtures::Rgb t = fixtures::TileColour(c, r);
    return P565(t.R, t.G, t.B);
  }
  static uint16_t OverBlack(uint16_t pixel) {
    uint16_t out = 0;
    BlitAlpha16(1, 1, &out, &pixel, 2, 2, 0, 0, Rect(0, 0, 1, 1), 250);
    return out;
  }

  PlayerStandIn player_;
};

TEST_F(PerspectiveTest, TheTableLoadsFromTheInstallation) {
  LoadPxlBits();
  EXPECT_TRUE(PxlData.empty());
  Write("Data/pxlbits.dat", fixtures::Bytes(19, 1));
  LoadPxlBits();
  EXPECT_TRUE(PxlData.empty());
  Write("Data/pxlbits.dat", fixtures::MakePxlBits(1792, 800, {{600, 0, {5}}}));
  LoadPxlBits();
  EXPECT_EQ(PxlHeader.SrcPitch, 1792);
  EXPECT_EQ(PxlHeader.DstPitch, 800);
  EXPECT_EQ(PxlHeader.RowCount, 1);
  EXPECT_EQ(PxlData.size(), 8u + 4 * 112);
  FreePxlBits();
  EXPECT_TRUE(PxlData.empty());
}

TEST_F(PerspectiveTest, GroundIsComposedAroundTheViewAndResampled) {
  WriteIdentityTable();
  const int32_t i = Ground();
  Db().DrawJpgPerspective(i, -300, 0, 0);
  // Picture pixel (x, y) lands at wide (x, 600 + y), shown at (x, y); column 0
  // starts left of -256 and is not composed.
  EXPECT_EQ(Fb(10, 10), 0);
  EXPECT_EQ(Fb(64, 0), TileAt(1, 0));
  EXPECT_EQ(Fb(799, 599), TileAt(12, 9));
  EXPECT_EQ(Fb(500, 300), TileAt(7, 4));
  EXPECT_EQ(Db().GroundCacheWidth, 800);
  EXPECT_EQ(Db().GroundCacheX, 100);
  EXPECT_EQ(Db().GroundCacheY, 100);

  // Standing still: no composition, only the copy of the kept view.
  std::memset(WorkBuffers[1], 0, kWorkBuffer1Bytes);
  Db().DrawJpgPerspective(i, -300, 0, 0);
  EXPECT_EQ(Fb(500, 300), 0);
  // A step composes again.
  player_.X = 101;
  Db().DrawJpgPerspective(i, -300, 0, 0);
  EXPECT_EQ(Fb(500, 300), TileAt(7, 4));
}

TEST_F(PerspectiveTest, WithoutTableOrRobotStyleThePlainGroundIsDrawn) {
  const int32_t i = Ground();
  Db().DrawJpgPerspective(i, -300, 0, 0);  // no table
  EXPECT_EQ(Fb(10, 10), TileAt(310 / 64, 0));
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  WriteIdentityTable();
  player_.RobotStyle = 0;
  Db().DrawJpgPerspective(i, -300, 0, 0);
  EXPECT_EQ(Fb(10, 10), TileAt(310 / 64, 0));
  EXPECT_EQ(Db().GroundCacheWidth, 0);
  player_.WearsRobotLook = 1;
  Db().DrawJpgPerspective(i, -300, 0, 0);
  EXPECT_EQ(Fb(10, 10), 0);  // resampled: column 0 is left out
  // No picture, or minimised: nothing.
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  Db().DrawJpgPerspective(-1, 0, 0, 0);
  Db().DrawJpgPerspective(5, 0, 0, 0);
  platform::SetAppMinimised(true);
  Db().DrawJpgPerspective(i, -300, 0, 0);
  platform::SetAppMinimised(false);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(PerspectiveTest, SkyScrollsAgainstTheWalkAndWraps) {
  fixtures::Picture sky(800, 104, {248, 0, 0});
  for (int32_t y = 0; y < 104; ++y)
    for (int32_t x = 400; x < 800; ++x)
      sky.At(x, y) = {0, 0, 248};
  WriteBmp("Menu/Skins/Default/Sky_1.bmp", sky);
  const int32_t i = Ground();
  const uint16_t red = OverBlack(P565(248, 0, 0)), blue = OverBlack(P565(0, 0, 248));

  // Ground drawn below the strip; walking right moves the sky left by 5.
  Db().DrawJpgPerspective(i, 0, 200, 0);
  EXPECT_EQ(SkyOffset, -5);
  EXPECT_EQ(SkyLastX, 100);
  EXPECT_EQ(Fb(0, 0), red);      // sky column 5
  EXPECT_EQ(Fb(394, 50), red);   // column 399
  EXPECT_EQ(Fb(395, 50), blue);  // column 400
  EXPECT_EQ(Fb(794, 103), blue);
  EXPECT_EQ(Fb(795, 103), red);  // wrapped: column 0
  EXPECT_EQ(Fb(0, 104), 0);

  // Within 10 ms nothing moves; standing still nothing moves.
  player_.X = 200;
  clock_.Advance(10);
  Db().DrawJpgPerspective(i, 0, 200, 0);
  EXPECT_EQ(SkyOffset, -5);
  clock_.Advance(1);
  Db().DrawJpgPerspective(i, 0, 200, 0);
  EXPECT_EQ(SkyOffset, -10);
  clock_.Advance(11);
  Db().DrawJpgPerspective(i, 0, 200, 0);
  EXPECT_EQ(SkyOffset, -10);

  // 160 updates walking right reach -800; the next one wraps to 0.
  SkyOffset = 0;
  for (int k = 0; k < 160; ++k) {
    ++player_.X;
    clock_.Advance(11);
    Db().DrawJpgPerspective(i, 0, 200, 0);
  }
  EXPECT_EQ(SkyOffset, -800);
  ++player_.X;
  clock_.Advance(11);
  Db().DrawJpgPerspective(i, 0, 200, 0);
  EXPECT_EQ(SkyOffset, 0);

  // Walking left moves it right; a positive offset draws the wrap on the left.
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  --player_.X;
  clock_.Advance(11);
  Db().DrawJpgPerspective(i, 0, 200, 0);
  EXPECT_EQ(SkyOffset, 5);
  EXPECT_EQ(Fb(4, 10), blue);  // column 795
  EXPECT_EQ(Fb(5, 10), red);   // column 0
  EXPECT_EQ(Fb(799, 10), blue);
}

}  // namespace
