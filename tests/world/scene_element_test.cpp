/*
 * Checks how element templates are read from the archive, how bad or short records are treated,
 * and how a template finds and draws its pictures. A test builds SwmRecords, Archive writes them
 * and loads them into data_, and Of finds a template by its number. Indexes count the archive's
 * entries from 1, and index 0 is an empty template that stands for an unknown number. Where
 * pictures matter, Pictures has to run before Archive, as loading looks them up.
 */
#include "world/scene_element.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "fixtures/swm_writers.h"
#include "platform/arith_errors.h"
#include "sound/archive.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using fixtures::SwmRecord;

// A "Data\Swm.dat" in a temporary installation, and the pictures of the
// elements in a pack.
class SceneElementTest : public PicDbTest {
 protected:
  void TearDown() override {
    delete SwmPack;
    SwmPack = nullptr;
    PicDbTest::TearDown();
  }
  // May be called again within a test: the old pack is deleted, and the new one is read from the
  // file just written.
  void Archive(const std::vector<SwmRecord>& records) {
    Write("Data/Swm.dat", fixtures::MakeSwmArchive(records));
    delete SwmPack;
    SwmPack = new TWk_WmgData("Data\\Swm.dat");
    data_.LoadAll();
  }
  void Pictures(const std::vector<std::pair<std::string, fixtures::Picture>>& pictures) {
    std::vector<fixtures::PackEntry> entries;
    for (const auto& [name, pic] : pictures)
      entries.push_back({name + ".bmp", fixtures::MakeBmp(pic)});
    Write("Pic/swm.Bmg", fixtures::MakePackFirstFormat(entries));
    PicDB->OpenPack(ExeDir + "pic\\swm.Bmg");
  }
  // The optional values differ from the defaults, such as durability 9 against 5 and footprint 2 x
  // 3 against 1 x 1, so a default found in a test can only come from a cut record.
  static SwmRecord Element(int32_t number, int32_t picture) {
    SwmRecord r;
    r.Number = number;
    r.Picture = picture;
    r.Pairs = {{3, 4}};
    r.Strips = {{0, 10}, {40, 20}};
    r.Durability = 9;
    r.FootprintW = 2;
    r.FootprintH = 3;
    r.Extra4 = 7;
    r.BaseStyle = 2;
    return r;
  }
  const TSceElement& Of(int32_t number) { return data_.Template(data_.IndexOfNumber(number)); }

  TSwmData data_;
};

TEST_F(SceneElementTest, RecordsCutShortTakeTheDefaultsOfTheirOwnEntry) {
  SwmRecord whole = Element(20300, 20300);
  SwmRecord cut = Element(20301, 20301);
  // One pair takes 4 bytes and two strips take 8, so everything from the durability on is absent.
  cut.CutAt = 26 + 4 + 8;  // ends right after its strips
  SwmRecord last = Element(20302, 20302);
  last.CutAt = 26 + 4 + 8;
  // The first cut record is followed directly by a whole one, whose bytes would be taken if the
  // reader ran past the end of the entry. The last one has no record after it.
  Archive({cut, whole, last});
  for (const int32_t number : {20301, 20302}) {
    const TSceElement& e = Of(number);
    EXPECT_EQ(e.StripCount, 2) << number;
    // Strips and pairs count from 1, so this is the second strip, {40, 20}.
    EXPECT_EQ(e.Strips[2].SourceX, 40);
    EXPECT_EQ(e.Durability, 5) << number << " reads none of the next record";
    EXPECT_EQ(e.FootprintW, 1);
    EXPECT_EQ(e.FootprintH, 1);
    EXPECT_EQ(e.Extra4, 1);
    EXPECT_EQ(e.BaseStyle, 0);
  }
  const TSceElement& e = Of(20300);
  EXPECT_EQ(e.Name, "20300");
  EXPECT_EQ(e.PicName, "FM20300");
  EXPECT_EQ(e.PairCount, 1);
  EXPECT_EQ(e.Pairs[1].B, 4);
  EXPECT_EQ(e.Durability, 9);
  EXPECT_EQ(e.FootprintH, 3);
  EXPECT_EQ(e.BaseStyle, 2);
  // A record ending after its extra values has no pairs and no strips.
  SwmRecord bare = Element(20303, 1);
  bare.CutAt = 22;
  Archive({bare});
  EXPECT_EQ(Of(20303).Extra3, 0);
  EXPECT_EQ(Of(20303).StripCount, 0);
  EXPECT_EQ(Of(20303).Durability, 5);
}

TEST_F(SceneElementTest, MalformedRecordsLeaveTheirTemplateEmptyButKeepTheirNumber) {
  struct Case {
    const char* what;
    SwmRecord record;
  };
  std::vector<Case> cases;
  SwmRecord r = Element(1, 1);
  // The bytes for 31 pairs are really there, so the record is refused for its count and not for
  // being short.
  r.PairCountOverride = 31;
  for (int i = 0; i < 31; ++i)
    r.Pairs.push_back({1, 1});
  cases.push_back({"31 pairs", r});
  r = Element(2, 2);
  r.StripCountOverride = 31;
  r.Strips.assign(31, {0, 1});
  cases.push_back({"31 strips", r});
  r = Element(3, 3);
  r.Kind = 3;
  cases.push_back({"kind 3", r});
  r = Element(4, 4);
  r.CutAt = 12;
  cases.push_back({"cut in the fixed fields", r});
  r = Element(5, 5);
  // Room for only one of the two strips. A record that ends after its strips takes defaults, but
  // one that ends within them is refused.
  r.CutAt = 26 + 4 + 4;
  cases.push_back({"cut inside the strips", r});
  std::vector<SwmRecord> records;
  for (const Case& c : cases)
    records.push_back(c.record);
  Archive(records);
  for (const Case& c : cases) {
    const int32_t index = data_.IndexOfNumber(c.record.Number);
    // The numbers 1 to 5 were given in archive order, so the index equals the number. A refused
    // record still keeps its place, and those after it do not move up.
    EXPECT_EQ(index, c.record.Number) << c.what;
    EXPECT_EQ(data_.Template(index).PicName, "") << c.what;
    EXPECT_EQ(data_.Template(index).PicIndex, -1) << c.what;
  }
  EXPECT_EQ(data_.IndexOfNumber(99), 0);
  EXPECT_EQ(data_.Template(0).PicIndex, -1);
  EXPECT_THROW(data_.Template(601), ERangeError);
}

TEST_F(SceneElementTest, OnlySixHundredEntriesAreLoaded) {
  std::vector<SwmRecord> records;
  // One record more than the limit. Numbers then has 601 places because place 0 is the empty
  // template, and the last record is not found.
  for (int32_t n = 1; n <= 601; ++n)
    records.push_back(Element(n, n));
  Archive(records);
  EXPECT_EQ(data_.Numbers.size(), 601u);
  EXPECT_EQ(data_.IndexOfNumber(600), 600);
  EXPECT_EQ(data_.IndexOfNumber(601), 0);
}

TEST_F(SceneElementTest, PicturesResolveWithTheirFallbacks) {
  Pictures({{"FM100", Solid(70, 30, {255, 0, 0})},
            {"B100_01", Solid(70, 30, {0, 255, 0})},
            {"b_3x2", Solid(60, 20, {0, 0, 255})},
            {"a_3x2", Solid(60, 20, {9, 9, 9})},
            {"FM200", Solid(10, 10, {5, 5, 5})}});
  // The base picture's name is made from style and footprint: style 1 with 3 x 2 gives b_3x2. The
  // second record has no B200 pictures, so its damaged states fall back to its own FM200.
  SwmRecord a = Element(1, 100);
  a.FootprintW = 3;
  a.FootprintH = 2;
  a.BaseStyle = 1;
  SwmRecord b = a;
  b.Number = 2;
  b.Picture = 200;
  b.BaseStyle = 7;
  Archive({a, b});
  const TSceElement& one = Of(1);
  EXPECT_EQ(one.PicW, 70);
  EXPECT_EQ(one.AnchorX(), 35);
  EXPECT_EQ(one.BasePic, PicDB->IndexOfName("b_3x2"));
  EXPECT_EQ(one.StatePics[2], PicDB->IndexOfName("B100_01"));
  EXPECT_EQ(one.StatePics[3], one.StatePics[2]) << "no _02: both damaged states show _01";
  const TSceElement& two = Of(2);
  EXPECT_EQ(two.BasePic, PicDB->IndexOfName("a_3x2")) << "style 7 uses a_";
  EXPECT_EQ(two.StatePics[2], two.PicIndex);
  EXPECT_EQ(two.StatePics[3], two.PicIndex);
  rSceCheckInfo info;
  GetSceCheckInfo(one, info);
  EXPECT_EQ(info.PicW, 70);
  EXPECT_EQ(info.PicH, 30);
  EXPECT_EQ(info.FootprintW, 3);
  EXPECT_EQ(info.PairCount, 1);
}

TEST_F(SceneElementTest, AStripIsAtMostFiftyPixelsCutAtThePictureEdge) {
  Pictures({{"FM100", Solid(70, 30, {255, 255, 255})}});
  Archive({Element(1, 100)});
  TSceElement e;
  e.Assign(Of(1));
  // Strip 1 starts at source 0 and is cut to 50 px, so it covers x 100 to 149. Strip 2 starts at
  // source 40 of a picture 70 px wide, which leaves 30 px.
  e.DrawFrame(100, 200, 1);
  EXPECT_EQ(DrawnBox(), (TRect{100, 200, 149, 229}));
  // DrawnBox measures all that is lit, so the first strip has to go before the second is drawn.
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
  e.DrawFrame(100, 200, 2);
  EXPECT_EQ(DrawnBox(), (TRect{140, 200, 169, 229})) << "source 40..69 at x + 40";
  EXPECT_THROW(e.DrawFrame(0, 0, 31), ERangeError);
}

}  // namespace
