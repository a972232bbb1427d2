// Opening packs and list files through the picture database.
#include <string>
#include <vector>

#include "tests/support/pic_db_fixture.h"

namespace {

using PicDbPacksTest = PicDbTest;

// Colours are compared in the stored 16-bit form. The packs in these tests give the same name in
// two colours, so the colour tells which pack or entry supplied the picture.
constexpr uint16_t kPackRed = P565(255, 0, 0);
constexpr uint16_t kPackBlue = P565(0, 0, 255);

// Both packs hold the same two names, red in the first and blue in the second, so blue means that
// the later pack answered. Icon_Life is found and decoded by the name lookup itself. Lazy is
// registered without pixels and decoded by GetPixel, which searches the packs a second time.
TEST_F(PicDbPacksTest, ThePackOpenedLastWins) {
  Write("Pic/images.Bmg", fixtures::MakePackFirstFormat({{"Icon_Life.bmp", Bmp(2, 2, {255, 0, 0})},
                                                         {"Lazy.bmp", Bmp(2, 2, {255, 0, 0})}}));
  Write("Pic/images1.BMeg",
        fixtures::MakePackSecondFormat(
            {{"Icon_Life.bmp", Bmp(2, 2, {0, 0, 255})}, {"Lazy.bmp", Bmp(2, 2, {0, 0, 255})}}));
  Db().OpenPack(ExeDir + "pic\\images.Bmg");
  Db().OpenPackEx(ExeDir + "pic\\images1.BMeg");
  // Packs of both formats go into the one bitmap list. With a pack missing here, the colour checks
  // below could pass without any choice between two packs.
  ASSERT_EQ(Db().BmpPacks.Count(), 2u);
  const int32_t life = Db().IndexOfName("Icon_Life");
  ASSERT_GE(life, 0);
  EXPECT_EQ(Db().PicPixels(life)[0], kPackBlue);
  // The same at pixel load of an on-demand picture.
  Db().LoadFromPacks("Lazy", PackKindBmp, 0, false);
  EXPECT_EQ(Db().GetPixel(Db().IndexOfName("Lazy"), 0, 0), kPackBlue);
}

// Names are compared without letter case, so the two entries share one key. Inside a pack the
// first entry wins, the reverse of the rule between packs, so an index that sorts its names must
// keep equal ones in file order.
TEST_F(PicDbPacksTest, RepeatedNameInAPackTakesTheFirstEntry) {
  Write("Pic/dup.Bmg", fixtures::MakePackFirstFormat({{"Twice.bmp", Bmp(1, 1, {255, 0, 0})},
                                                      {"twice.bmp", Bmp(1, 1, {0, 0, 255})}}));
  Db().OpenPack(ExeDir + "pic\\dup.Bmg");
  EXPECT_EQ(Db().PicPixels(Db().IndexOfName("Twice"))[0], kPackRed);
}

// The stored name has 22 characters. Cut to 20 it reads "Abcdefghijklmnop.bmp", and without the
// extension the 16 letters remain as the name to look up. The full spelling therefore finds
// nothing.
TEST_F(PicDbPacksTest, LongSecondFormatNameIsFoundUnderItsFirstTwentyCharacters) {
  Write("Pic/long.BMeg",
        fixtures::MakePackSecondFormat({{"Abcdefghijklmnop.bmpXY", Bmp(1, 1, {255, 0, 0})}}));
  Db().OpenPackEx(ExeDir + "pic\\long.BMeg");
  EXPECT_EQ(Db().IndexOfName("Abcdefghijklmnop.bmpXY"), -1);
  EXPECT_GE(Db().IndexOfName("Abcdefghijklmnop"), 0);
}

TEST_F(PicDbPacksTest, PackKindFollowsTheExtensionInAnyCase) {
  // The same bytes are written under several extensions, so a bitmap entry also sits in a .Jmg
  // file. The kind can then come from the file name alone and not from the contents.
  const fixtures::Bytes first = fixtures::MakePackFirstFormat({{"X.bmp", Bmp(1, 1, {1, 2, 3})}});
  const fixtures::Bytes second = fixtures::MakePackSecondFormat({{"X.jpg", {1, 2, 3}}});
  for (const char* name : {"a.bmg", "b.BMG", "c.Jmg", "d.tmg", "e.txt"})
    Write(std::string("Pic/") + name, first);
  for (const char* name : {"f.bmeg", "g.INI", "h.TMeg", "i.Bmg"})
    Write(std::string("Pic/") + name, second);
  for (const char* name : {"a.bmg", "b.BMG", "c.Jmg", "d.tmg", "e.txt"})
    Db().OpenPack(ExeDir + "pic\\" + name);
  for (const char* name : {"f.bmeg", "g.INI", "h.TMeg", "i.Bmg"})
    Db().OpenPackEx(ExeDir + "pic\\" + name);
  // Bitmaps count a, b and f, JPEGs c and g, TGAs d and h. Neither e.txt nor i.Bmg is added: the
  // second opener does not take the extension of the first format.
  EXPECT_EQ(Db().BmpPacks.Count(), 3u);
  EXPECT_EQ(Db().JpgPacks.Count(), 2u);
  EXPECT_EQ(Db().TgaPacks.Count(), 2u);
}

TEST_F(PicDbPacksTest, MissingPacks) {
  Db().OpenPack(ExeDir + "pic\\none.Bmg");
  // An assertion that stops the test, because the next line reads element 0.
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0], "Not found: " + ExeDir + "pic\\none.Bmg");
  Db().OpenPackEx(ExeDir + "pic\\none.BMeg");
  // OpenPackEx passes over a missing file without a message, so the count stays at the one line
  // that OpenPack wrote.
  EXPECT_EQ(log_.Lines().size(), 1u);
  platform::SetDeveloperLog(nullptr);  // no log box: the line is dropped
  Db().OpenPack(ExeDir + "pic\\none.Bmg");
  EXPECT_EQ(Db().BmpPacks.Count(), 0u);
}

TEST_F(PicDbPacksTest, DamagedPacks) {
  // Indexes that claim more entries than the files hold.
  fixtures::Bytes first = fixtures::MakePackFirstFormat({{"X.bmp", Bmp(1, 1, {1, 2, 3})}});
  fixtures::Bytes second = fixtures::MakePackSecondFormat({{"X.bmp", Bmp(1, 1, {1, 2, 3})}});
  // The entry count starts at byte 0 in both formats, so this turns one entry into 200 while the
  // rest of the file stays as it was.
  first[0] = 200;
  second[0] = 200;
  Write("Pic/bad.Bmg", first);
  Write("Pic/bad.BMeg", second);
  Db().OpenPack(ExeDir + "pic\\bad.Bmg");
  EXPECT_EQ(Db().BmpPacks.Count(), 0u);
  // The two openers fail differently: OpenPack returns quietly and OpenPackEx throws. Either way
  // the pack must not stay in the list, where later name searches would go through its half-read
  // index.
  EXPECT_THROW(Db().OpenPackEx(ExeDir + "pic\\bad.BMeg"), EPackReadError);
  EXPECT_EQ(Db().BmpPacks.Count(), 0u);
}

TEST_F(PicDbPacksTest, TgaPayloadsRegisterNothingAndUnreadableJpegsRegisterEmpty) {
  Write("Pic/fx.TMg", fixtures::MakePackFirstFormat({{"Glow.tga", {9, 8, 7, 6, 5}}}));
  // FF D8 is the JPEG start marker. Three bytes look like the beginning of a picture but hold no
  // size and no image data.
  Write("Pic/map.Jmg", fixtures::MakePackFirstFormat({{"Map1.jpg", {0xFF, 0xD8, 0xFF}}}));
  Db().OpenPack(ExeDir + "pic\\fx.TMg");
  Db().OpenPack(ExeDir + "pic\\map.Jmg");
  Db().LoadFromPacks("Glow", PackKindTga, 0, true);
  Db().LoadFromPacks("Map1", PackKindJpg, 0, true);
  EXPECT_EQ(Db().Names.Count(), 0);
  EXPECT_TRUE(Db().Tgas.empty());
  EXPECT_EQ(Db().TgaNames.Count(), 0);
  // Unlike the TGA entry, the JPEG keeps its name although it cannot be decoded, and a width of 0
  // is what marks it as empty.
  ASSERT_EQ(Db().JpgNames.size(), 1u);
  EXPECT_EQ(Db().JpgWidth(0), 0);
  Db().FreeJpgs();
  EXPECT_TRUE(Db().JpgNames.empty());
}

TEST_F(PicDbPacksTest, PreloadListRegistersTheNamedPicturesOnDemand) {
  Write("Pic/images.Bmg", fixtures::MakePackFirstFormat({{"Icon_Life.bmp", Bmp(3, 2, {255, 0, 0})},
                                                         {"Other.bmp", Bmp(1, 1, {255, 0, 0})}}));
  Db().OpenPack(ExeDir + "pic\\images.Bmg");
  Write("Pic/1.bls", fixtures::MakeListFile({"Icon_Life", "NotInAnyPack"}, "title", "2"));
  Db().LoadPreloadList(ExeDir + "pic\\1.bls", 0, false);
  // The name that no pack holds takes no index, so the table has one entry and not two.
  ASSERT_EQ(Db().Names.Count(), 1);
  const int32_t life = Db().IndexOfName("Icon_Life");
  ASSERT_EQ(life, 0);
  EXPECT_FALSE(Entry(life).KeepPixels);
  // An empty folder marks a picture that came from a pack. Its size is already known from
  // registration, while its pixels are neither decoded nor counted yet.
  EXPECT_EQ(Db().FolderOf(Entry(life)), "");
  EXPECT_EQ(Entry(life).Width, 3);
  EXPECT_EQ(Db().PicPixels(life), nullptr);
  EXPECT_EQ(PictureMemoryTotal, 0);
}

TEST_F(PicDbPacksTest, PreloadListRegistersInItsOwnOrderAcrossPacks) {
  // Widths tell the pictures apart; the later pack's A wins.
  Write("Pic/images.Bmg", fixtures::MakePackFirstFormat({{"A.bmp", Bmp(1, 1, {255, 0, 0})},
                                                         {"B.bmp", Bmp(2, 1, {255, 0, 0})}}));
  Write("Pic/images_1.Bmg", fixtures::MakePackFirstFormat({{"C.bmp", Bmp(3, 1, {255, 0, 0})},
                                                           {"a.BMP", Bmp(4, 1, {255, 0, 0})}}));
  Db().OpenPack(ExeDir + "pic\\images.Bmg");
  Db().OpenPack(ExeDir + "pic\\images_1.Bmg");
  Write("Pic/2.bls", fixtures::MakeListFile({"C", "B", "Gone", "A", "b"}, "title", "5"));
  Db().LoadPreloadList(ExeDir + "pic\\2.bls", 0, false);
  // Five list lines give three pictures: "Gone" is in no pack, and "b" is "B" again. Going through
  // the packs instead of the list would put A at index 0.
  ASSERT_EQ(Db().Names.Count(), 3);
  EXPECT_EQ(Db().IndexOfName("C"), 0);
  EXPECT_EQ(Db().IndexOfName("B"), 1);
  EXPECT_EQ(Db().IndexOfName("A"), 2);
  EXPECT_EQ(Entry(0).Width, 3);
  EXPECT_EQ(Entry(1).Width, 2);
  EXPECT_EQ(Entry(2).Width, 4);
}

TEST_F(PicDbPacksTest, ListFilesThatRegisterNothing) {
  Write("Pic/images.Bmg",
        fixtures::MakePackFirstFormat({{"Icon_Life.bmp", Bmp(1, 1, {255, 0, 0})}}));
  // The pack is open and does hold Icon_Life, so an empty table at the end is due to the lists and
  // not to a missing picture.
  Db().OpenPack(ExeDir + "pic\\images.Bmg");
  // The word "two" stands where the lists that work have digits.
  Write("Pic/word.bls", fixtures::MakeListFile({"Icon_Life"}, "title", "two"));
  Write("Pic/list.txt", fixtures::MakeListFile({"Icon_Life"}, "title", "2"));
  Write("Pic/tga.TLs", fixtures::MakeListFile({"Icon_Life"}, "title", "2"));
  for (const char* file : {"word.bls", "list.txt", "missing.bls", "tga.TLs"})
    Db().LoadPreloadList(ExeDir + "pic\\" + file, 0, false);
  EXPECT_EQ(Db().Names.Count(), 0);
}

TEST_F(PicDbPacksTest, NameListRegistersInOrder) {
  Write("Pic/images.Bmg", fixtures::MakePackFirstFormat({{"B.bmp", Bmp(1, 1, {255, 0, 0})},
                                                         {"A.bmp", Bmp(1, 1, {0, 0, 255})}}));
  Db().OpenPack(ExeDir + "pic\\images.Bmg");
  // "Missing" leaves no gap, so A gets index 1. The colour offset given for the whole list is
  // stored in each entry it registers.
  Db().LoadNameList({"B", "Missing", "A"}, PackKindBmp, 0x000A0B0C, true);
  EXPECT_EQ(Db().IndexOfName("B"), 0);
  EXPECT_EQ(Db().IndexOfName("A"), 1);
  EXPECT_EQ(Entry(1).ColourAdd, 0x000A0B0Cu);
  EXPECT_EQ(Db().Names.Count(), 2);
}

TEST_F(PicDbPacksTest, InFirstPack) {
  // With no pack open there is no first pack, and both kinds answer -1.
  EXPECT_EQ(Db().InFirstPack(2, "Mini"), -1);
  EXPECT_EQ(Db().InFirstPack(1, "Mini"), -1);
  // Entry order differs from name order, and the sizes differ, so that an
  // answer by sorted position shows.
  Write("Pic/first.Bmg", fixtures::MakePackFirstFormat({{"Zed.bmp", Bmp(2, 2, {1, 2, 3})},
                                                        {"Mini.bmp", Bmp(1, 1, {1, 2, 3})}}));
  Write("Pic/second.Bmg", fixtures::MakePackFirstFormat({{"Other.bmp", Bmp(1, 1, {1, 2, 3})}}));
  Write("Pic/map.Jmg", fixtures::MakePackFirstFormat({{"A.jpg", {1}}, {"Mini.jpg", {2}}}));
  Db().OpenPack(ExeDir + "pic\\first.Bmg");
  Db().OpenPack(ExeDir + "pic\\second.Bmg");
  Db().OpenPack(ExeDir + "pic\\map.Jmg");
  EXPECT_EQ(Db().InFirstPack(2, "mini"), 1);
  EXPECT_EQ(Db().InFirstPack(2, "Zed"), 0);
  // "Other" is in second.Bmg. That pack is open too, but the search stops at the first pack of the
  // kind.
  EXPECT_EQ(Db().InFirstPack(2, "Other"), -1);
  EXPECT_EQ(Db().InFirstPack(1, "Mini"), 1);
  EXPECT_EQ(Db().InFirstPack(3, "A"), 0);
  // Mini is entry 1 in both first packs, so this 0 is not a position. Kinds 0 and 7 answer 0
  // without regard to the name, which must not be read as "found at entry 0".
  EXPECT_EQ(Db().InFirstPack(0, "Mini"), 0);
  EXPECT_EQ(Db().InFirstPack(7, "Mini"), 0);
  // The entry's size answers for a picture's version.
  EXPECT_EQ(Db().SizeInFirstPack(2, "mini"), uint32_t(Bmp(1, 1, {1, 2, 3}).size()));
  EXPECT_EQ(Db().SizeInFirstPack(2, "Zed"), uint32_t(Bmp(2, 2, {1, 2, 3}).size()));
  // The payload of Mini.jpg is the single byte 2. A name that is not found has size 0, where
  // InFirstPack answers -1.
  EXPECT_EQ(Db().SizeInFirstPack(1, "Mini"), 1u);
  EXPECT_EQ(Db().SizeInFirstPack(2, "Other"), 0u);
  EXPECT_EQ(Db().SizeInFirstPack(0, "Mini"), 0u);
}

}  // namespace
