// Large JPEG pictures: registration, tile grids, tile decoding and drawing.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/jpeg_writers.h"
#include "graphics/jpg_decoder.h"
#include "platform/message_box.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using fixtures::Rgb;
using fixtures::TileColour;

uint16_t To565(Rgb c, uint32_t add = 0) {
  auto plus = [](uint8_t v, uint32_t a) {
    return uint8_t(std::min<uint32_t>(v + (a & 0xFF), 255));
  };
  if (c.R > 3 || c.G > 3 || c.B > 3) {
    c.B = plus(c.B, add);
    c.G = plus(c.G, add >> 8);
    c.R = plus(c.R, add >> 16);
  }
  return P565(c.R, c.G, c.B);
}

uint16_t TileAt(int32_t c, int32_t r, uint32_t add = 0) {
  return To565(TileColour(c, r), add);
}

class JpgTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetMessageBoxService(&box_);
  }
  void TearDown() override {
    platform::SetMessageBoxService(nullptr);
    PicDbTest::TearDown();
  }

  // A tiled picture as a loose file pic\<name>.jpg, registered.
  int32_t LoadFile(const std::string& name, int32_t w, int32_t h) {
    Write("Pic/" + name + ".jpg", fixtures::MakeJpeg(fixtures::TiledPicture(w, h)));
    Db().LoadJpgFile(ExeDir + "pic\\", name);
    return Db().IndexOfJpg(name);
  }
  // A JPEG file registered as from a pack.
  int32_t AddBytes(const std::string& name, const fixtures::Bytes& jpeg) {
    Db().AddJpgFromStream(jpeg, name);
    return Db().IndexOfJpg(name);
  }
  int32_t AddTiled(const std::string& name, int32_t w, int32_t h) {
    return AddBytes(name, fixtures::MakeJpeg(fixtures::TiledPicture(w, h)));
  }
  bool Decoded(int32_t i, int32_t c, int32_t r) {
    return Db().JpgGrids[size_t(i)].Tiles[size_t(c)][size_t(r)].Decoded;
  }
  void SetMode(uint8_t mode) { MemoryMode = mode; }

  platform::RecordingMessageBox box_;
};

TEST_F(JpgTest, FilePicturesShowWholeTilesAndPackPicturesCoverTheEdge) {
  const int32_t file = LoadFile("Ground", 800, 600);
  ASSERT_EQ(file, 0);
  EXPECT_EQ(Db().JpgTileCols(file), 12);
  EXPECT_EQ(Db().JpgTileRows(file), 9);
  EXPECT_EQ(Db().JpgWidth(file), 768);
  EXPECT_EQ(Db().JpgHeight(file), 576);
  EXPECT_EQ(PictureMemoryTotal, 0);

  const fixtures::Bytes jpeg = fixtures::MakeJpeg(fixtures::TiledPicture(800, 600));
  const int32_t pack = AddBytes("Map_1", jpeg);
  ASSERT_EQ(pack, 1);
  EXPECT_EQ(Db().JpgTileCols(pack), 13);
  EXPECT_EQ(Db().JpgTileRows(pack), 10);
  EXPECT_EQ(Db().JpgWidth(pack), 832);
  EXPECT_EQ(Db().JpgHeight(pack), 640);
  EXPECT_EQ(PictureMemoryTotal, int64_t(jpeg.size()));

  // Names are found in any letter case; a known name is not added again.
  EXPECT_EQ(Db().IndexOfJpg("MAP_1"), 1);
  Db().AddJpgFromStream(jpeg, "map_1");
  EXPECT_EQ(Db().JpgNames.size(), 2u);
  EXPECT_EQ(Db().IndexOfJpg("Nothing"), -1);
  for (int32_t bad : {-1, 2}) {
    EXPECT_EQ(Db().JpgWidth(bad), 0);
    EXPECT_EQ(Db().JpgTileCols(bad), 0);
    EXPECT_EQ(Db().JpgTile(bad, 0, 0), nullptr);
  }
  // A missing file or an unsafe name registers nothing.
  Db().LoadJpgFile(ExeDir + "pic\\", "Missing");
  Db().LoadJpgFile(ExeDir + "pic\\", "..\\Ground");
  EXPECT_EQ(Db().JpgNames.size(), 2u);
}

TEST_F(JpgTest, PackPicturesRegisterThroughLoadFromPacks) {
  Write("Pic/maps.Jmg",
        fixtures::MakeJpegPack({{"Sea", fixtures::MakeJpeg(fixtures::TiledPicture(70, 64))}}));
  Db().OpenPack(ExeDir + "pic\\maps.Jmg");
  EXPECT_EQ(Db().IndexOfJpg("Sea"), -1);
  Db().LoadFromPacks("Sea", PackKindJpg, 0, false);
  const int32_t sea = Db().IndexOfJpg("Sea");
  ASSERT_EQ(sea, 0);
  EXPECT_EQ(Db().JpgWidth(sea), 128);
  Db().DrawJpg(sea, 0, 0, 0);
  EXPECT_EQ(Fb(10, 10), TileAt(0, 0));
  EXPECT_EQ(Fb(65, 10), TileAt(1, 0));
  // Beyond the picture's right edge the edge tile is black.
  EXPECT_EQ(Fb(75, 10), 0);
  EXPECT_EQ(Fb(127, 63), 0);
}

TEST_F(JpgTest, DrawJpgDrawsEveryVisibleTileExactly) {
  const int32_t i = AddTiled("Full", 800, 600);
  Db().DrawJpg(i, 0, 0, 0);
  int wrong = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      wrong += Fb(x, y) != TileAt(x / 64, y / 64);
  EXPECT_EQ(wrong, 0);
  // Every tile was decoded once and kept (FullMemory).
  for (int32_t c = 0; c < 13; ++c)
    for (int32_t r = 0; r < 10; ++r)
      EXPECT_TRUE(Decoded(i, c, r)) << c << "," << r;
}

TEST_F(JpgTest, DrawJpgConsidersTheScreenSpanOfTiles) {
  const int32_t i = LoadFile("Wide", 1088, 128);  // 17 x 2 tiles
  Db().DrawJpg(i, -130, 0, 0);
  // Columns 2..15 are considered; column 15 starts at pixel 830 and is left.
  for (int32_t c = 0; c < 17; ++c)
    EXPECT_EQ(Decoded(i, c, 0), c >= 2 && c <= 14) << c;
  EXPECT_EQ(Fb(0, 0), TileAt(2, 0));      // picture x 130
  EXPECT_EQ(Fb(799, 70), TileAt(14, 1));  // picture x 929
  EXPECT_EQ(Fb(10, 130), 0);              // below the picture

  // Fewer columns: the range stops at the last one.
  const int32_t narrow = LoadFile("Narrow", 256, 64);
  Db().DrawJpg(narrow, -130, 300, 0);
  EXPECT_EQ(Decoded(narrow, 2, 0), true);
  EXPECT_EQ(Decoded(narrow, 3, 0), true);
  EXPECT_EQ(Fb(125, 310), TileAt(3, 0));
  EXPECT_EQ(Fb(126, 310), 0);
}

TEST_F(JpgTest, TheLargeViewDrawsSeventeenColumnsAcross) {
  const int32_t i = LoadFile("Wide", 1088, 128);  // 17 x 2 tiles
  display_.Resize(1024, 748);
  ScreenWidth = 1024;
  ScreenHeight = 748;
  auto at = [](int32_t x, int32_t y) { return FrameBuffer[size_t(y) * 1024 + size_t(x)]; };
  for (const auto& [across, drawn] : {std::pair{13, false}, std::pair{17, true}}) {
    std::memset(FrameBuffer, 0, size_t(1024) * 748 * 2);
    Db().JpgTilesAcross = across;
    Db().DrawJpg(i, 0, 0, 0);
    EXPECT_EQ(at(1000, 10), drawn ? TileAt(15, 0) : 0) << across;  // past 13 + 1 columns
    EXPECT_EQ(at(1023, 70), drawn ? TileAt(15, 1) : 0) << across;
  }
  display_.Resize(800, 600);
  ScreenWidth = 800;
  ScreenHeight = 600;
}

TEST_F(JpgTest, ColourOffsetIsFixedWhenATileIsDecoded) {
  fixtures::Picture pic = fixtures::TiledPicture(128, 64);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 64; x < 128; ++x)
      pic.At(x, y) = Rgb{0, 0, 0};
  const int32_t i = AddBytes("Dark", fixtures::MakeJpeg(pic));
  const uint32_t add = 0x100408;  // red + 16, green + 4, blue + 8
  Db().DrawJpg(i, 0, 0, add);
  EXPECT_EQ(Fb(5, 5), TileAt(0, 0, add));
  EXPECT_NE(Fb(5, 5), TileAt(0, 0));
  // Nearly black pixels get no offset.
  EXPECT_EQ(Fb(70, 5), 0);
  // Drawn again with another offset, the decoded tiles keep the first.
  Db().DrawJpg(i, 0, 0, 0);
  EXPECT_EQ(Fb(5, 5), TileAt(0, 0, add));
  // Offsets saturate at 255.
  const int32_t j = AddTiled("Bright", 64, 64);
  Db().DrawJpg(j, 200, 0, 0xFFFFFF);
  EXPECT_EQ(Fb(205, 5), P565(255, 255, 255));
}

TEST_F(JpgTest, ShortMemoryRecyclesTheLeastRecentlyDrawnTile) {
  SetMode(ShortMemory);
  Db().MaxJpgTiles = 3;
  const int32_t i = AddTiled("Strip", 256, 64);  // 4 x 1 tiles
  // A one-pixel screen shows one tile at a time: the one at X = -64c - 1.
  ScreenWidth = 1;
  ScreenHeight = 1;
  auto show = [&](int32_t c) { Db().DrawJpg(i, -64 * c - 1, -1, 0); };
  show(0);
  show(1);
  show(2);
  const TFq_JpgGrids& g = Db().JpgGrids[size_t(i)];
  EXPECT_EQ(g.TileCount, 3);
  show(0);  // drawn again: tile 1 is now the least recently drawn
  show(3);
  EXPECT_EQ(g.TileCount, 3);
  EXPECT_FALSE(Decoded(i, 1, 0));
  EXPECT_EQ(Db().JpgTile(i, 1, 0), nullptr);
  ASSERT_NE(Db().JpgTile(i, 3, 0), nullptr);
  EXPECT_EQ(Db().JpgTile(i, 3, 0)[0], TileAt(3, 0));
  EXPECT_TRUE(Decoded(i, 0, 0));
  // Drawing tile 1 decodes it anew, recycling tile 2.
  show(1);
  EXPECT_TRUE(Decoded(i, 1, 0));
  EXPECT_EQ(Db().JpgTile(i, 1, 0)[0], TileAt(1, 0));
  EXPECT_FALSE(Decoded(i, 2, 0));
  EXPECT_EQ(g.TileUse->Count(), 3);

  // Decoding a held tile again (as the mini map may) reuses its block.
  Db().DecodeTile(i, 1, 0, 0x000008);
  EXPECT_EQ(g.TileCount, 3);
  EXPECT_EQ(g.TileUse->Count(), 3);
  EXPECT_EQ(Db().JpgTile(i, 1, 0)[0], TileAt(1, 0, 0x000008));
}

TEST_F(JpgTest, FreeJpgMovesLaterPicturesDown) {
  SetMode(HalfMemory);
  AddTiled("A", 64, 64);
  AddTiled("B", 128, 64);
  const int32_t c = AddTiled("C", 64, 128);
  Db().DrawJpg(c, 0, 0, 0);
  const int64_t before = PictureMemoryTotal;
  const int64_t sizeA = Db().Jpgs[0]->FileSize();
  Db().FreeJpg(0);
  EXPECT_EQ(Db().IndexOfJpg("A"), -1);
  EXPECT_EQ(Db().IndexOfJpg("B"), 0);
  EXPECT_EQ(Db().IndexOfJpg("C"), 1);
  EXPECT_EQ(Db().JpgHeight(1), 128);
  EXPECT_EQ(PictureMemoryTotal, before - sizeA);
  Db().FreeJpg(5);
  Db().FreeJpg(-1);
  EXPECT_EQ(Db().JpgNames.size(), 2u);
  // The moved picture still draws and recycles through its own list.
  Db().DrawJpg(1, 0, 300, 0);
  EXPECT_EQ(Fb(3, 303), TileAt(0, 0));
  Db().FreeJpgs();
  EXPECT_TRUE(Db().JpgNames.empty());
  EXPECT_TRUE(Db().JpgGrids.empty());
  EXPECT_EQ(PictureMemoryTotal, 0);
}

TEST_F(JpgTest, UnreadablePicturesRegisterEmptyAndDrawNothing) {
  const fixtures::Bytes good = fixtures::MakeJpeg(fixtures::TiledPicture(128, 128));
  fixtures::Bytes huge = good;
  // The frame header (FF C0, length, precision) gives height then width.
  for (size_t k = 0; k + 8 < huge.size(); ++k) {
    if (huge[k] == 0xFF && huge[k + 1] == 0xC0) {
      huge[k + 5] = 0x4E;  // 20,000 x 20,000
      huge[k + 6] = 0x20;
      huge[k + 7] = 0x4E;
      huge[k + 8] = 0x20;
      break;
    }
  }
  fixtures::JpegOptions cmyk;
  cmyk.Cmyk = true;
  const std::vector<std::pair<std::string, fixtures::Bytes>> cases = {
      {"Empty", {}},
      {"Garbage", fixtures::Bytes(300, 0x5A)},
      {"HeaderCut", fixtures::Truncated(good, 40)},
      {"Huge", huge},
      {"FourChannels", fixtures::MakeJpeg(fixtures::TiledPicture(64, 64), cmyk)},
  };
  for (const auto& [name, bytes] : cases) {
    const int32_t i = AddBytes(name, bytes);
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(Db().JpgWidth(i), 0) << name;
    EXPECT_FALSE(Db().Jpgs[size_t(i)]->Opened) << name;
    Db().DrawJpg(i, 0, 0, 0);
  }
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_TRUE(box_.Log.empty());
}

TEST_F(JpgTest, DecodeErrorShowsOneBoxAndClosesTheDecoder) {
  const fixtures::Bytes good = fixtures::MakeJpeg(fixtures::TiledPicture(256, 256));
  size_t sos = 0;  // start of the image data
  while (sos + 1 < good.size() && !(good[sos] == 0xFF && good[sos + 1] == 0xDA))
    ++sos;
  for (uint8_t mode : {FullMemory, ShortMemory}) {
    SetMode(mode);
    Db().FreeJpgs();
    std::memset(FrameBuffer, 0, kFrameBufferBytes);
    box_.Log.clear();
    // The header is whole; the image data stops in tile row 2 (of 4).
    const int32_t i = AddBytes("Cut", fixtures::Truncated(good, sos + (good.size() - sos) * 5 / 8));
    ASSERT_EQ(Db().JpgWidth(i), 256);
    Db().DrawJpg(i, 0, 0, 0);
    ASSERT_EQ(box_.Log.size(), 1u);
    const std::string& text = box_.Log[0].Text;
    EXPECT_EQ(text.back(), ')');
    EXPECT_NE(text.find('('), std::string::npos);
    EXPECT_FALSE(Db().Jpgs[size_t(i)]->Opened);
    // The tiles decoded before the error show their pixels; the failed one
    // and the later ones nothing.
    EXPECT_EQ(Fb(5, 5), TileAt(0, 0));
    EXPECT_EQ(Fb(5, 70), TileAt(0, 1));
    EXPECT_EQ(Fb(5, 140), 0);
    EXPECT_EQ(Fb(5, 250), 0);
    Db().DrawJpg(i, 0, 0, 0);
    EXPECT_EQ(box_.Log.size(), 1u);
  }
}

TEST_F(JpgTest, GreyscalePicturesDecodeAsGrey) {
  fixtures::JpegOptions grey;
  grey.Greyscale = true;
  const int32_t i =
      AddBytes("Grey", fixtures::MakeJpeg(fixtures::Picture(64, 64, Rgb{132, 132, 132}), grey));
  ASSERT_EQ(Db().Jpgs[size_t(i)]->Channels, 1);
  Db().DrawJpg(i, 0, 0, 0);
  EXPECT_EQ(Fb(30, 30), P565(132, 132, 132));
}

TEST_F(JpgTest, BandedDecodingBoundsTheBlockAndReturnsEveryRow) {
  EXPECT_EQ(TIJL_JpgToBmp::BandedBlockBytes(64, 64), 192 * 64 + 16);
  EXPECT_EQ(TIJL_JpgToBmp::BandedBlockBytes(2000, 1500), 6'000'000 + (6'000 - 4'000) * 375 + 64);
  EXPECT_EQ(TIJL_JpgToBmp::BandedBlockBytes(3000, 3000),
            18'000'000 + (9'000 - 6'000) * (3000 / 16) + 64);
  EXPECT_EQ(TIJL_JpgToBmp::BandedBlockBytes(0, 10), -1);

  struct Case {
    int32_t W, H;
    std::vector<int32_t> Rows;  // band edges and the last row
  };
  const std::vector<Case> cases = {
      {130, 70, {0, 69}},
      {2000, 1500, {0, 749, 750, 1124, 1125, 1499}},
      {3000, 2900, {0, 1449, 1450, 2174, 2175, 2537, 2538, 2718, 2719, 2899}},
  };
  for (const Case& k : cases) {
    TIJL_JpgToBmp dec;
    ASSERT_TRUE(dec.OpenStream(fixtures::MakeJpeg(fixtures::TiledPicture(k.W, k.H))));
    std::unique_ptr<uint16_t[]> out;
    dec.DecodeRectBanded(out, Rect(0, 0, k.W, k.H), 0);
    ASSERT_NE(out, nullptr);
    for (int32_t y : k.Rows)
      for (int32_t x : {0, k.W / 2, k.W - 1})
        ASSERT_EQ(out[size_t(y) * size_t(k.W) + size_t(x)], TileAt(x / 64, y / 64))
            << k.W << "x" << k.H << " at " << x << "," << y;
  }
}

TEST_F(JpgTest, DecodeRectTo16TakesAnyRectangle) {
  TIJL_JpgToBmp dec;
  ASSERT_TRUE(dec.OpenStream(fixtures::MakeJpeg(fixtures::TiledPicture(200, 130))));
  // Straddling the bottom-right corner: the part outside is black.
  std::vector<uint16_t> out(size_t(20) * 10, 0xFFFF);
  std::vector<uint8_t> scratch(size_t(TIJL_JpgToBmp::RowStride(20)) * 10);
  dec.DecodeRectTo16(out.data(), Rect(190, 125, 210, 135), 0, scratch.data());
  EXPECT_EQ(out[0], TileAt(2, 1));
  EXPECT_EQ(out[9], TileAt(3, 1));
  EXPECT_EQ(out[10], 0);
  EXPECT_EQ(out[5 * 20], 0);
  // A rectangle taller than the shared row cache holds is decoded cropped.
  TIJL_JpgToBmp tall;
  ASSERT_TRUE(tall.OpenStream(fixtures::MakeJpeg(fixtures::TiledPicture(3000, 1000))));
  std::vector<uint16_t> strip(size_t(200) * 1000);
  tall.DecodeRectTo16(strip.data(), Rect(100, 0, 300, 1000), 0, nullptr);
  for (int32_t y : {0, 500, 999})
    for (int32_t x : {0, 27, 28, 199})
      EXPECT_EQ(strip[size_t(y) * 200 + size_t(x)], TileAt((100 + x) / 64, y / 64))
          << x << "," << y;

  // Decoders taking turns, or one opened again on another picture, never see
  // each other's rows.
  fixtures::Picture flipped = fixtures::TiledPicture(200, 130);
  for (Rgb& p : flipped.Pixels)
    std::swap(p.R, p.B);
  TIJL_JpgToBmp other;
  ASSERT_TRUE(other.OpenStream(fixtures::MakeJpeg(flipped)));
  const Rgb t = TileColour(0, 0);
  for (int k = 0; k < 2; ++k) {
    dec.DecodeRectTo16(out.data(), Rect(0, 0, 20, 10), 0, nullptr);
    EXPECT_EQ(out[0], TileAt(0, 0));
    other.DecodeRectTo16(out.data(), Rect(0, 0, 20, 10), 0, nullptr);
    EXPECT_EQ(out[0], P565(t.B, t.G, t.R));
  }
  ASSERT_TRUE(dec.OpenStream(fixtures::MakeJpeg(flipped)));
  dec.DecodeRectTo16(out.data(), Rect(0, 0, 20, 10), 0, nullptr);
  EXPECT_EQ(out[0], P565(t.B, t.G, t.R));

  // Error texts end with the code.
  const std::string text = TIJL_JpgToBmp::ErrorText(5);
  EXPECT_GT(text.size(), 3u);
  EXPECT_EQ(text.substr(text.size() - 3), "(5)");
  EXPECT_EQ(TIJL_JpgToBmp::ErrorText(100'000).substr(0, 5), "Bogus");
}

TEST(ConvertBgrTo565, ManyAtATimeGivesThePlainPixels) {
  // Channels around the offset threshold of 3 and the cap at 255, at widths
  // around the groups of eight, with padded rows, also converted in place.
  std::vector<uint8_t> raw(size_t(45) * 3 * 4);
  uint32_t seed = 7;
  for (uint8_t& b : raw) {
    seed = seed * 1664525u + 1013904223u;
    const uint8_t pick[] = {0, 3, 4, 250, 255, uint8_t(seed >> 8)};
    b = pick[(seed >> 24) % 6];
  }
  for (uint32_t add : {0u, 0x00102030u, 0x00FFFFFFu, 0xFF000005u, 0x00000400u}) {
    for (int32_t w = 1; w <= 40; ++w) {
      SCOPED_TRACE(testing::Message() << "add " << add << " width " << w);
      const int64_t stride = int64_t(w) * 3 + 5;
      std::vector<uint16_t> plain(size_t(w) * 4), fast(size_t(w) * 4);
      ConvertBgrTo565Plain(plain.data(), raw.data(), w, 4, stride, add);
      ConvertBgrTo565(fast.data(), raw.data(), w, 4, stride, add);
      ASSERT_EQ(fast, plain);
      std::vector<uint8_t> inPlace(raw.begin(), raw.begin() + stride * 4);
      ConvertBgrTo565(reinterpret_cast<uint16_t*>(inPlace.data()), inPlace.data(), w, 4, stride,
                      add);
      ASSERT_EQ(std::memcmp(inPlace.data(), plain.data(), plain.size() * 2), 0);
    }
  }
}

TEST_F(JpgTest, RectanglesFromTheRowCacheMatchTheWholeDecode) {
  // A picture of grain, so that every pixel differs from its neighbours.
  fixtures::Picture pic(150, 100);
  uint32_t seed = 5;
  for (Rgb& p : pic.Pixels) {
    seed = seed * 1103515245u + 12345u;
    p = {uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8)};
  }
  TIJL_JpgToBmp dec;
  ASSERT_TRUE(dec.OpenStream(fixtures::MakeJpeg(pic)));
  for (uint32_t add : {0u, 0x00203040u}) {
    std::unique_ptr<uint16_t[]> whole;
    dec.DecodeRectBanded(whole, Rect(0, 0, 150, 100), add);
    ASSERT_NE(whole, nullptr);
    for (const TRect& r : {Rect(0, 0, 64, 64), Rect(64, 64, 128, 128), Rect(128, 0, 192, 64),
                           Rect(-10, -5, 30, 20), Rect(149, 99, 151, 101)}) {
      SCOPED_TRACE(testing::Message() << "add " << add << " at " << r.Left << "," << r.Top);
      const int32_t w = r.Width(), h = r.Height();
      std::vector<uint16_t> out(size_t(w) * h, 0xABCD);
      ASSERT_TRUE(dec.DecodeRectTo16(out.data(), r, add, nullptr));
      for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
          const int32_t px = r.Left + x, py = r.Top + y;
          const bool inside = px >= 0 && py >= 0 && px < 150 && py < 100;
          ASSERT_EQ(out[size_t(y) * w + x], inside ? whole[size_t(py) * 150 + px] : 0)
              << x << "," << y;
        }
      }
    }
  }
}

TEST_F(JpgTest, DrawJpgScaledScalesTheScreenAboutItsCentre) {
  const int32_t i = AddTiled("Zoom", 800, 600);
  Db().DrawJpgScaled(i, 0, 0, Rect(0, 0, 800, 600), 0);
  EXPECT_EQ(Fb(5, 5), TileAt(0, 0));
  EXPECT_EQ(Fb(795, 595), TileAt(12, 9));
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  Db().DrawJpgScaled(i, 0, 0, Rect(0, 0, 800, 600), 200);
  // Pixel (10, 10) shows screen pixel (205, 155).
  EXPECT_EQ(Fb(10, 10), TileAt(3, 2));
  EXPECT_EQ(Fb(300, 200), TileAt(5, 3));
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  Db().DrawJpgScaled(i, 0, 0, Rect(0, 0, 0, 600), 200);
  Db().DrawJpgScaled(-1, 0, 0, Rect(0, 0, 800, 600), 200);
  Db().DrawJpgScaled(i, 0, 0, Rect(0, 0, 800, 600), 60'000);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(JpgTest, DrawJpgAddAddsTheScaledRectangleAboutItsCentre) {
  const int32_t i = AddTiled("Glow", 128, 128);
  // At 100 % off the left edge: screen x 0 shows picture x 32.
  Db().DrawJpgAdd(i, -32, 10, 0, Rect(0, 0, 128, 128));
  EXPECT_EQ(Fb(0, 10), TileAt(0, 0));
  EXPECT_EQ(Fb(40, 10), TileAt(1, 0));
  EXPECT_EQ(Fb(96, 10), 0);
  // Added, not copied: drawn twice it is brighter (or saturated).
  const uint16_t once = Fb(0, 10);
  Db().DrawJpgAdd(i, -32, 10, 0, Rect(0, 0, 128, 128));
  EXPECT_NE(Fb(0, 10), once);
  // At 50 % the 128 px picture covers 64 px about the same centre.
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  Db().DrawJpgAdd(i, 100, 100, 50, Rect(0, 0, 128, 128));
  EXPECT_EQ(DrawnBox(), (TRect{132, 132, 195, 195}));
  EXPECT_EQ(Fb(132, 132), TileAt(0, 0));
  EXPECT_EQ(Fb(195, 195), TileAt(1, 1));
  // Nothing for an empty rectangle, an unknown picture or a huge zoom off
  // the picture's visible part.
  std::memset(FrameBuffer, 0, kFrameBufferBytes);
  Db().DrawJpgAdd(i, 0, 0, 100, Rect(0, 0, 0, 128));
  Db().DrawJpgAdd(-1, 0, 0, 100, Rect(0, 0, 128, 128));
  Db().DrawJpgAdd(i, 5'000, 5'000, 100, Rect(0, 0, 128, 128));
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(JpgTest, NothingIsDrawnWhileMinimised) {
  const int32_t i = AddTiled("Min", 128, 128);
  platform::SetAppMinimised(true);
  Db().DrawJpg(i, 0, 0, 0);
  Db().DrawJpgScaled(i, 0, 0, Rect(0, 0, 800, 600), 100);
  platform::SetAppMinimised(false);
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_FALSE(Decoded(i, 0, 0));
}

}  // namespace
