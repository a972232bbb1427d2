// Names, registration, decoding, freeing and reloading of the picture database.
#include "graphics/draw_switches.h"
#include "tests/support/pic_db_fixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using fixtures::Rgb;

// 4 x 2: row 0 holds the rule cases, row 1 the same reversed, so a flipped
// row order shows.
fixtures::Picture RuleCases() {
  fixtures::Picture p(4, 2);
  // In order: the green key colour, pure black, a near-black and an ordinary colour. The expected
  // arrays below follow the same order.
  const Rgb row[4] = {{0, 255, 0}, {0, 0, 0}, {3, 5, 7}, {250, 100, 20}};
  for (int x = 0; x < 4; ++x) {
    p.At(x, 0) = row[x];
    p.At(3 - x, 1) = row[x];
  }
  return p;
}

// One file format and colour offset with the pixels they must give. The expected values are those
// of row 0 from left to right; row 1 is checked against the same four in reverse.
struct DecodeCase {
  const char* label;
  fixtures::BmpOptions options;
  uint32_t colourAdd;
  uint16_t expected[4];
};

class PicDbDecodeTest : public PicDbTest, public ::testing::WithParamInterface<DecodeCase> {};

// Writes the picture in the format of the case, registers it with its pixels kept and compares all
// eight stored pixels. The lookup uses another letter case than the registration.
TEST_P(PicDbDecodeTest, LoaderRulesAndColourAdd) {
  const DecodeCase& c = GetParam();
  WriteBmp("Pic/Rules.bmp", RuleCases(), c.options);
  Db().LoadBmpFile(ExeDir + "pic\\", "Rules", c.colourAdd, true);
  const int32_t i = Db().IndexOfName("rules");
  ASSERT_GE(i, 0);
  ASSERT_EQ(Db().PicWidth(i), 4);
  ASSERT_EQ(Db().PicHeight(i), 2);
  const uint16_t* px = Db().PicPixels(i);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(px[x], c.expected[x]) << c.label << " row 0 x " << x;
    // Rows lie one after the other without padding, so row 1 starts at element 4. For x = 0 this
    // reads px[7], the last pixel of row 1.
    EXPECT_EQ(px[4 + 3 - x], c.expected[x]) << c.label << " row 1 x " << (3 - x);
  }
  // Two bytes a pixel plus a fixed 16 for each picture: 16 + 16 = 32 here.
  EXPECT_EQ(PictureMemoryTotal, 4 * 2 * 2 + 16);
}

// Stored 0 means transparent, so the green key becomes 0 and real black has to become 1. For {3,
// 5, 7} the 5-6-5 shifts give 0, 1, 0, which is 32; the loader also sets the lowest blue bit,
// hence 33.
constexpr uint16_t kPlain[4] = {0, 1, 33, P565(250, 100, 20)};
// The offset 0x000A0B0C adds 10 to red, 11 to green and 12 to blue before packing. {3, 5, 7}
// becomes {13, 16, 19}, packed as 1, 4, 2 = 0x0882. {250, 100, 20} becomes {260, 111, 32}; red
// stops at 255, which gives 31, 27, 4 = 0xFB64. The key and pure black take no offset, so they
// stay 0 and 1.
constexpr uint16_t kAdded[4] = {0, 1, 0x0882, 0xFB64};

// The file format must not show in the result. BMP rows normally run from the bottom up, so the
// top-down case needs the opposite row order, and a colour count of 0 in an 8-bit file stands for
// the full palette of 256.
INSTANTIATE_TEST_SUITE_P(
    Formats, PicDbDecodeTest,
    ::testing::Values(
        DecodeCase{"24-bit", {24, false, -1}, 0, {kPlain[0], kPlain[1], kPlain[2], kPlain[3]}},
        DecodeCase{"24-bit top-down", {24, true, -1}, 0, {0, 1, 33, kPlain[3]}},
        DecodeCase{"8-bit", {8, false, -1}, 0, {0, 1, 33, kPlain[3]}},
        DecodeCase{"8-bit count 0", {8, false, 0}, 0, {0, 1, 33, kPlain[3]}},
        DecodeCase{"24-bit add",
                   {24, false, -1},
                   0x000A0B0C,
                   {kAdded[0], kAdded[1], kAdded[2], kAdded[3]}},
        DecodeCase{"8-bit add", {8, false, 0}, 0x000A0B0C, {0, 1, 0x0882, 0xFB64}}));

// A failed lookup must not leave an entry behind. Callers may pass its -1 straight on: negative
// indices and indices past the end get neutral answers, and the last two calls only have to
// return.
TEST_F(PicDbTest, EmptyNameAndNoPicture) {
  EXPECT_EQ(Db().IndexOfName(""), -1);
  EXPECT_TRUE(Db().Entries.empty());
  EXPECT_EQ(Db().IndexOfName("Missing"), -1);
  EXPECT_TRUE(Db().Entries.empty());
  EXPECT_EQ(Db().PicWidth(-1), 0);
  EXPECT_EQ(Db().PicHeight(-1), 0);
  EXPECT_EQ(Db().PicName(-1), "");
  EXPECT_EQ(Db().PicName(7), "");
  EXPECT_EQ(Db().PicPixels(-1), nullptr);
  EXPECT_EQ(Db().GetPixel(-1, 0, 0), 0);
  EXPECT_FALSE(Db().PixelHit(-1, 0, 0, 0));
  Db().EnsureLoaded(5);
  Db().FreePicture(5);
}

TEST_F(PicDbTest, NamesIgnoreLetterCase) {
  WriteBmp("Menu/Skins/Default/Sky_1.bmp", Solid(3, 2, {255, 0, 0}));
  const int32_t i = Db().IndexOfName("Sky_1");
  ASSERT_EQ(i, 0);
  EXPECT_EQ(Db().IndexOfName("SKY_1"), i);
  EXPECT_EQ(Db().IndexOfName("sky_1"), i);
  // Three spellings share one entry. A second one would hold the same pixels twice and split what
  // is known about the picture.
  EXPECT_EQ(Db().Entries.size(), 1u);
  EXPECT_EQ(Db().PicName(i), "Sky_1");
  // A picture registered by name lookup is of the kept sort and has no colour offset.
  EXPECT_TRUE(Entry(i).KeepPixels);
  EXPECT_EQ(Entry(i).ColourAdd, 0u);
  EXPECT_TRUE(Db().CheckNameIndex());
}

TEST_F(PicDbTest, SearchOrderOfIndexOfName) {
  // The second skin folder is searched after the first; "pic\" only when
  // pixels are loaded, never to register.
  WriteBmp("Menu/Skins/WHITE/OnlyWhite.bmp", Solid(1, 1, {0, 0, 255}));
  WriteBmp("Pic/OnlyPic.bmp", Solid(1, 1, {0, 0, 255}));
  const int32_t w = Db().IndexOfName("OnlyWhite");
  ASSERT_GE(w, 0);
  // The folder is stored with the entry, which is how the pixels are later read from the folder
  // where the name was found.
  EXPECT_EQ(Db().FolderOf(Entry(w)), Db().SkinFolder2);
  EXPECT_EQ(Db().IndexOfName("OnlyPic"), -1);
}

TEST_F(PicDbTest, SteadyLookupsOfMissingNamesTouchNoFile) {
  WriteBmp("Menu/Skins/Default/Here.bmp", Solid(1, 1, {255, 0, 0}));
  // One round of lookups as a drawn frame would make them: two names that do not exist and one
  // that does.
  const auto frame = [&] {
    EXPECT_EQ(Db().IndexOfName("Gone1"), -1);
    EXPECT_EQ(Db().IndexOfName("gone2"), -1);
    EXPECT_EQ(Db().IndexOfName("Here"), 0);
  };
  const uint64_t before = platform::LookupCount();
  frame();
  const uint64_t first = platform::LookupCount();
  // Shows that the counter moves at all. Without this the equality at the end would also hold for
  // a counter that is never raised.
  EXPECT_GT(first, before);
  frame();
  frame();
  EXPECT_EQ(Db().IndexOfName("GONE1"), -1);  // the memory folds letter case too
  EXPECT_EQ(platform::LookupCount(), first);
}

// Each way the client brings in new pictures makes a remembered miss findable.
TEST_F(PicDbTest, NewPackOrSkinMakesAMissingPictureFindable) {
  // Each case has its own picture name, so a miss forgotten in one round cannot help the next.
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The packs opened here hold only "Other". The wanted picture arrives as a loose file, so
  // finding it afterwards shows that the change made the database forget its misses, not that the
  // pack supplied it.
  const Case cases[] = {
      {"ViaPack",
       [this] {
         Write("Pic/late.Bmg", fixtures::MakePackFirstFormat({{"Other.bmp", Bmp(1, 1, {})}}));
         Db().OpenPack(ExeDir + "pic\\late.Bmg");
       }},
      {"ViaPackEx",
       [this] {
         Write("Pic/late.Bmeg", fixtures::MakePackSecondFormat({{"Other.bmp", Bmp(1, 1, {})}}));
         Db().OpenPackEx(ExeDir + "pic\\late.Bmeg");
       }},
      {"ViaSkinReload", [this] { Db().ReloadFolder(Db().SkinFolder2, 0); }},
      {"ViaSkinFolder", [this] { Db().SkinFolder2 = ExeDir + "menu\\skins\\other\\"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This lookup is what puts the name among the remembered misses; without it the file would be
    // found at once.
    ASSERT_EQ(Db().IndexOfName(c.name), -1);
    // A file that appears with no pack or skin change stays unseen.
    WriteBmp(std::string("Menu/Skins/Default/") + c.name + ".bmp", Solid(1, 1, {}));
    EXPECT_EQ(Db().IndexOfName(c.name), -1);
    c.change();
    EXPECT_GE(Db().IndexOfName(c.name), 0);
  }
}

TEST_F(PicDbTest, MissMemoryIsBounded) {
  // The loop runs to MaxMisses inclusive and so makes one name more than the limit. The check
  // below leaves open whether the database drops one name or all of them to make room.
  for (int i = 0; i <= TFq_CachePicDB::MaxMisses; ++i)
    Db().IndexOfName("Made_up_" + std::to_string(i));
  EXPECT_LE(Db().Misses.Count(), TFq_CachePicDB::MaxMisses);
}

// The pack has both pictures in red and the skin folder has them in blue, so blue shows that the
// loose file was taken. One picture goes through registration by name, the other through a later
// pixel load.
TEST_F(PicDbTest, LooseSkinFileBeatsPackAtRegistrationAndAtPixelLoad) {
  Write("Pic/images.Bmg",
        fixtures::MakePackFirstFormat({{"NormalPanel.bmp", Bmp(2, 2, {255, 0, 0})},
                                       {"OnDemand.bmp", Bmp(2, 2, {255, 0, 0})}}));
  Db().OpenPack(ExeDir + "pic\\images.Bmg");
  // The files are written before either name is looked up. After a failed lookup they would stay
  // unseen.
  WriteBmp("Menu/Skins/Default/NormalPanel.bmp", Solid(2, 2, {0, 0, 255}));
  WriteBmp("Menu/Skins/Default/OnDemand.bmp", Solid(2, 2, {0, 0, 255}));

  const int32_t panel = Db().IndexOfName("NormalPanel");
  ASSERT_GE(panel, 0);
  EXPECT_EQ(Db().PicPixels(panel)[0], P565(0, 0, 255));

  // Registered from the pack, decoded on first use from the skin folder.
  Db().LoadFromPacks("OnDemand", PackKindBmp, 0, false);
  const int32_t od = Db().IndexOfName("OnDemand");
  ASSERT_GE(od, 0);
  // The entry names no folder, yet its pixels come from the skin folder: the load on demand
  // searches the skins before the packs.
  EXPECT_EQ(Db().FolderOf(Entry(od)), "");
  // PicPixels does not load a picture registered on demand, while GetPixel does.
  EXPECT_EQ(Db().PicPixels(od), nullptr);
  EXPECT_EQ(Db().GetPixel(od, 1, 1), P565(0, 0, 255));
}

// A kept picture from a loose file decodes at its first use: whatever uses
// it first sees the pixels it would have had since registration, and the
// memory total counts them from registration to freeing.
TEST_F(PicDbTest, KeptLooseFileDecodesAtItsFirstUse) {
  fixtures::Picture pic = Solid(3, 2, {250, 100, 20});
  // The key colour at (1, 0) must come out as 0 in Pixels[1], which shows that a late decode
  // follows the same colour rules.
  pic.At(1, 0) = {0, 255, 0};
  const uint16_t orange = P565(250, 100, 20);
  struct Use {
    const char* Name;
    std::function<uint16_t(int32_t)> First;  // the pixel at (0, 0)
  };
  // PixelHit gives a yes or no, so its case passes orange as the transparent colour: no hit then
  // means that the pixel was decoded as orange. The check for held pixels after each use rules out
  // a miss for lack of any.
  const std::vector<Use> uses = {
      {"PicPixels", [&](int32_t i) { return Db().PicPixels(i)[0]; }},
      {"GetPixel", [&](int32_t i) { return Db().GetPixel(i, 0, 0); }},
      {"PixelHit",
       [&](int32_t i) { return Db().PixelHit(i, 0, 0, orange) ? uint16_t(0) : orange; }},
      {"Draw",
       [&](int32_t i) {
         Db().Draw(i, 0, 0, false, 0);
         return FrameBuffer[0];
       }},
      {"Ready",
       [&](int32_t i) {
         // Ready returns no pixel, so the entry is read directly, with a null check to make a
         // failed decode a wrong value instead of a crash.
         return Db().Ready(i) && Entry(i).Pixels ? Entry(i).Pixels[0] : uint16_t(0);
       }},
  };
  for (const Use& use : uses) {
    // Each round needs an undecoded picture. Otherwise the pixels decoded by the round before
    // would answer for this one.
    Db().FreeAllPictures();
    WriteBmp("Menu/Skins/Default/Panel.bmp", pic);
    const int32_t i = Db().IndexOfName("Panel");
    ASSERT_GE(i, 0) << use.Name;
    EXPECT_EQ(Entry(i).Pixels, nullptr) << use.Name;
    EXPECT_EQ(Db().PicHeight(i), 2) << use.Name;
    EXPECT_EQ(Db().PicWidth(i), 3) << use.Name;  // layout alone decodes nothing
    EXPECT_EQ(Entry(i).Pixels, nullptr) << use.Name;
    // 3 * 2 * 2 + 16 = 28 bytes are counted while Pixels is still null. The decode must not add
    // them a second time.
    EXPECT_EQ(PictureMemoryTotal, 3 * 2 * 2 + 16) << use.Name;
    EXPECT_EQ(use.First(i), orange) << use.Name;
    ASSERT_NE(Entry(i).Pixels, nullptr) << use.Name;
    EXPECT_EQ(Entry(i).Pixels[1], 0) << use.Name;  // the key colour
    EXPECT_EQ(PictureMemoryTotal, 3 * 2 * 2 + 16) << use.Name;
    // PixelBytes counts the pixels of pictures loaded on demand. Kept pictures stay out of it.
    EXPECT_EQ(Db().PixelBytes, 0) << use.Name;
  }

  // Freed while still waiting, it gives back what it counted.
  Db().FreeAllPictures();
  ASSERT_GE(Db().IndexOfName("Panel"), 0);
  Db().FreePicture(0);
  EXPECT_EQ(PictureMemoryTotal, 0);

  // A skin change while it waits: the new file's size and colours, counted
  // as for held pixels.
  Db().FreeAllPictures();
  ASSERT_EQ(Db().IndexOfName("Panel"), 0);
  WriteBmp("Menu/Skins/WHITE/Panel.bmp", Solid(4, 4, {250, 100, 20}));
  // The reload replaces the 28 bytes counted for the 3 x 2 file by 48 for the 4 x 4 one. The new
  // offset has to be stored as well, since the decode happens only at GetPixel below.
  Db().ReloadFolder(Db().SkinFolder2, 0x000A0B0C);
  EXPECT_EQ(PictureMemoryTotal, 4 * 4 * 2 + 16);
  EXPECT_EQ(Db().PicWidth(0), 4);
  EXPECT_EQ(Db().GetPixel(0, 3, 3), 0xFB64);
  Db().FreePicture(0);
  EXPECT_EQ(PictureMemoryTotal, 0);

  // Gone before its first use: it draws nothing.
  Db().FreeAllPictures();
  ASSERT_EQ(Db().IndexOfName("Panel"), 0);
  std::filesystem::remove(dir_.Path() + "/Menu/Skins/Default/Panel.bmp");
  // The platform layer remembers directory contents. Without this call it could still report the
  // deleted file as present.
  platform::ForgetDirectoryCache();
  EXPECT_EQ(Db().GetPixel(0, 0, 0), 0);
  // The failed decode gives nothing back: the 28 bytes stay counted with the registered picture.
  EXPECT_EQ(PictureMemoryTotal, 3 * 2 * 2 + 16);
}

// Pictures registered in turns from two folders each decode, at first use,
// from the folder they were found in; each folder is kept once.
TEST_F(PicDbTest, WaitingPicturesDecodeFromTheirOwnFolders) {
  // Each picture has its own colour, so a decode from the wrong entry or folder shows in the
  // pixel.
  const struct {
    const char* Name;
    const char* File;
    Rgb Colour;
    bool Second;
  } pics[] = {
      {"InDefault1", "Menu/Skins/Default/InDefault1.bmp", {250, 0, 0}, false},
      {"InWhite1", "Menu/Skins/WHITE/InWhite1.bmp", {0, 250, 0}, true},
      {"InDefault2", "Menu/Skins/Default/InDefault2.bmp", {0, 0, 250}, false},
      {"InWhite2", "Menu/Skins/WHITE/InWhite2.bmp", {250, 250, 0}, true},
  };
  std::vector<int32_t> index;
  for (const auto& p : pics)
    WriteBmp(p.File, Solid(2, 2, p.Colour));
  for (const auto& p : pics) {
    index.push_back(Db().IndexOfName(p.Name));
    ASSERT_GE(index.back(), 0) << p.Name;
    EXPECT_EQ(Entry(index.back()).Pixels, nullptr) << p.Name;
    EXPECT_EQ(Db().FolderOf(Entry(index.back())), p.Second ? Db().SkinFolder2 : Db().SkinFolder1)
        << p.Name;
  }
  EXPECT_EQ(Db().Folders.size(), 3u);  // the empty one and the two skins
  // Decoding runs backwards through the list, so the folder of the last registration, or of the
  // last decode, is not the right one for the next picture.
  for (size_t k = std::size(pics); k-- > 0;) {
    const Rgb c = pics[k].Colour;
    EXPECT_EQ(Db().GetPixel(index[k], 1, 1), P565(c.R, c.G, c.B)) << pics[k].Name;
  }
}

// Pictures whose bytes the database could not read again decode at once.
TEST_F(PicDbTest, KeptPicturesFromPacksAndGivenBytesDecodeAtOnce) {
  Write("Pic/images.Bmg", fixtures::MakePackFirstFormat({{"Packed.bmp", Bmp(2, 2, {255, 0, 0})}}));
  Db().OpenPack(ExeDir + "pic\\images.Bmg");
  const int32_t packed = Db().IndexOfName("Packed");
  // A folder is named, but it holds no such file. The bytes given here are the only source of
  // these pixels.
  Db().AddPicture(Bmp(1, 1, {0, 0, 255}), "Given", ExeDir + "pic\\", 0, true);
  const int32_t given = Db().IndexOfName("Given");
  ASSERT_TRUE(packed >= 0 && given >= 0);
  // Entry is read instead of PicPixels, which would itself decode a waiting picture and hide the
  // difference.
  ASSERT_NE(Entry(packed).Pixels, nullptr);
  ASSERT_NE(Entry(given).Pixels, nullptr);
  EXPECT_EQ(Entry(given).Pixels[0], P565(0, 0, 255));
}

// Applies to pictures registered without pixels: asking for the width loads them, asking for the
// height does not. A kept picture that waits for its first use is decoded by neither.
TEST_F(PicDbTest, PicHeightDoesNotLoadPicWidthDoes) {
  Db().AddPicture(Bmp(5, 3, {255, 0, 0}), "Lazy", "", 0, false);
  const int32_t i = Db().IndexOfName("Lazy");
  ASSERT_GE(i, 0);
  // The file has another colour than the bytes given above. Its colour in the result shows that
  // those bytes served for the size and were not held for later.
  Write("Pic/Lazy.bmp", Bmp(5, 3, {0, 255, 255}));
  EXPECT_EQ(Db().PicHeight(i), 3);
  EXPECT_EQ(Db().PicPixels(i), nullptr);
  EXPECT_EQ(Db().PicWidth(i), 5);
  ASSERT_NE(Db().PicPixels(i), nullptr);
  EXPECT_EQ(Db().PicPixels(i)[0], P565(0, 255, 255));
}

TEST_F(PicDbTest, FreedPictureAnswersMinusOneUntilRegisteredAgainAtTheSameIndex) {
  WriteBmp("Pic/A.bmp", Solid(2, 2, {255, 0, 0}));
  WriteBmp("Pic/B.bmp", Solid(3, 3, {0, 255, 255}));
  Db().LoadBmpFile(ExeDir + "pic\\", "A", 0, true);
  Db().LoadBmpFile(ExeDir + "pic\\", "B", 0, true);
  const int32_t b = Db().IndexOfName("B");
  ASSERT_EQ(b, 1);
  // Taken with both pictures loaded, so it can be compared after B is freed (3 * 3 * 2 + 16 = 34
  // less) and again after B is back.
  const int64_t before = PictureMemoryTotal;

  Db().FreePicture(b);
  EXPECT_EQ(Db().IndexOfName("B"), -1);
  EXPECT_EQ(Db().PicPixels(b), nullptr);
  EXPECT_EQ(PictureMemoryTotal, before - (3 * 3 * 2 + 16));
  // Drawing through a kept index does not bring a freed picture back.
  Db().EnsureLoaded(b);
  EXPECT_EQ(Db().PicPixels(b), nullptr);

  Db().LoadBmpFile(ExeDir + "pic\\", "b", 0, true);
  // Indices are held by other code, so a freed entry keeps its place and its name takes the same
  // index again. A new entry would leave the old index dead and make three entries.
  EXPECT_EQ(Db().IndexOfName("B"), b);
  EXPECT_EQ(Db().PicPixels(b)[0], P565(0, 255, 255));
  EXPECT_EQ(PictureMemoryTotal, before);
  EXPECT_EQ(Db().Entries.size(), 2u);

  // Completed from the packs the same way.
  Write("Pic/p.Bmg", fixtures::MakePackFirstFormat({{"A.bmp", Bmp(2, 2, {0, 0, 255})}}));
  Db().OpenPack(ExeDir + "pic\\p.Bmg");
  Db().FreePicture(0);
  Db().LoadFromPacks("A", PackKindBmp, 0, true);
  EXPECT_EQ(Db().IndexOfName("A"), 0);
  // Blue comes from the pack. The loose file of the same name in the pic folder is red and is not
  // read here.
  EXPECT_EQ(Db().PicPixels(0)[0], P565(0, 0, 255));
}

TEST_F(PicDbTest, RegisteringAKnownLoadedPictureChangesNothing) {
  WriteBmp("Pic/A.bmp", Solid(1, 1, {255, 0, 0}));
  Db().LoadBmpFile(ExeDir + "pic\\", "A", 0, true);
  // Differs from the first call in both the offset and the keep flag. Neither is taken over,
  // because the entry already has its picture.
  Db().LoadBmpFile(ExeDir + "pic\\", "A", 0x000A0B0C, false);
  EXPECT_EQ(Entry(0).ColourAdd, 0u);
  EXPECT_TRUE(Entry(0).KeepPixels);
  EXPECT_EQ(Db().PicPixels(0)[0], P565(255, 0, 0));
}

TEST_F(PicDbTest, UnreadablePictureLeavesNoEntry) {
  fixtures::Bytes truncated = Bmp(8, 8, {1, 2, 3});
  // The usual BMP headers take 54 bytes, so the size can still be read while nearly all of the
  // pixel data is gone.
  truncated.resize(60);
  Write("Pic/Broken.bmp", truncated);
  // Reports are remembered by name outside the database. Clearing them keeps an earlier report
  // from swallowing the lines expected here.
  platform::ForgetReportedFiles();
  for (int frame = 0; frame < 2; ++frame) {
    Db().LoadBmpFile(ExeDir + "pic\\", "Broken", 0, true);
    Db().AddPicture(truncated, "Broken2", "", 0, false);
  }
  EXPECT_TRUE(Db().Entries.empty());
  EXPECT_EQ(Db().Names.Count(), 0);
  // Each is named once, with why, however often it is tried.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{
                              "Cannot load " + ExeDir + "pic\\Broken.bmp: not a picture",
                              "Cannot load Broken2: not a picture",
                          }));
}

// A registered picture whose file went away draws nothing, and is named once.
TEST_F(PicDbTest, APictureGoneWhenItsPixelsAreNeededIsNamedOnce) {
  WriteBmp("Pic/Gone.bmp", Solid(2, 2, {255, 0, 0}));
  // Registered without pixels, so the file is needed a second time, after it has been deleted.
  Db().LoadBmpFile(ExeDir + "pic\\", "Gone", 0, false);
  const int32_t i = Db().IndexOfName("Gone");
  ASSERT_GE(i, 0);
  std::filesystem::remove(std::filesystem::path(dir_.Path()) / "Pic/Gone.bmp");
  platform::ForgetDirectoryCache();
  platform::ForgetReportedFiles();
  Db().EnsureLoaded(i);
  // The second attempt fails as well but must not write a second line, as drawing would repeat it
  // with each frame.
  Db().EnsureLoaded(i);
  EXPECT_EQ(Db().PicPixels(i), nullptr);
  EXPECT_EQ(log_.Lines(),
            std::vector<std::string>{"Cannot load Gone: picture found in no folder or pack"});
}

TEST_F(PicDbTest, NamesThatEscapeAreNotLookedUpAsLooseFiles) {
  // The first three files exist at the places the names below lead to. A result of -1 therefore
  // means that the name was refused, not that the file was absent.
  WriteBmp("Menu/Skins/Default/Sub/Inner.bmp", Solid(1, 1, {255, 0, 0}));
  WriteBmp("Menu/Skins/WHITE/Other.bmp", Solid(1, 1, {255, 0, 0}));
  WriteBmp("Secret.bmp", Solid(1, 1, {255, 0, 0}));
  for (const char* name : {"Sub\\Inner", "Sub/Inner", "..\\white\\Other", "../white/Other",
                           "..\\..\\..\\Secret", "C:Secret"}) {
    EXPECT_EQ(Db().IndexOfName(name), -1) << name;
    // The same rule holds when the folder is given by the caller.
    Db().LoadBmpFile(Db().SkinFolder1, name, 0, true);
  }
  EXPECT_TRUE(Db().Entries.empty());
  EXPECT_FALSE(IsLooseFileName(""));
  EXPECT_TRUE(IsLooseFileName("Icon_Life"));
  // A dot inside a name is allowed. What disqualifies the names above is a path separator or a
  // drive colon.
  EXPECT_TRUE(IsLooseFileName("a.b"));

  // Pack names are index strings and are not affected.
  Write("Pic/odd.Bmg", fixtures::MakePackFirstFormat({{"a/b.bmp", Bmp(1, 1, {0, 0, 255})}}));
  Db().OpenPack(ExeDir + "pic\\odd.Bmg");
  EXPECT_GE(Db().IndexOfName("a/b"), 0);
}

// A freed entry keeps the size it was registered with, here 2 x 2, and a file of another size is
// fitted into it from the top left corner. Size and pixel block must agree, because readers index
// the block by the stored width and height.
TEST_F(PicDbTest, KnownEntryCompletedFromAFileOfAnotherSizeKeepsItsSize) {
  for (const auto& [w, h] : {std::pair{4, 4}, std::pair{1, 1}}) {
    PicDB->FreeAllPictures();
    Db().AddPicture(Bmp(2, 2, {255, 0, 0}), "Grow", "", 0, false);
    Db().FreePicture(0);
    fixtures::Picture file(w, h, {0, 0, 255});
    file.At(0, 0) = {0, 255, 255};
    WriteBmp("Pic/Grow.bmp", file);
    Db().LoadBmpFile(ExeDir + "pic\\", "Grow", 0, true);
    ASSERT_EQ(Db().IndexOfName("Grow"), 0);
    EXPECT_EQ(Entry(0).Width, 2);
    EXPECT_EQ(Entry(0).Height, 2);
    const uint16_t* px = Db().PicPixels(0);
    const uint16_t blue = P565(0, 0, 255);
    // From the 4 x 4 file the entry takes the top left 2 x 2, so the other three pixels are blue.
    // The 1 x 1 file fills just (0, 0), and the rest stays 0, the key colour.
    const uint16_t rest = w > 1 ? blue : 0;
    EXPECT_EQ(px[0], P565(0, 255, 255));
    EXPECT_EQ(px[1], rest);
    EXPECT_EQ(px[2], rest);
    EXPECT_EQ(px[3], rest);
  }
}

TEST_F(PicDbTest, KeptPictureWithoutPixelsLoadsOutsideTheTotals) {
  // A kept picture completed while its file was missing gets its pixels on
  // first use: no colour offset, not counted anywhere.
  Write("Pic/p.Bmg", fixtures::MakePackFirstFormat({{"Kept.bmp", Bmp(2, 1, {250, 100, 20})}}));
  Db().OpenPack(ExeDir + "pic\\p.Bmg");
  Db().LoadFromPacks("Kept", PackKindBmp, 0, true);
  Db().FreePicture(0);
  ASSERT_EQ(PictureMemoryTotal, 0);
  // The folder does not exist, but the name is known, so the entry becomes findable again without
  // pixels.
  Db().LoadBmpFile(ExeDir + "nowhere\\", "Kept", 0x000A0B0C, true);
  ASSERT_EQ(Db().IndexOfName("Kept"), 0);
  EXPECT_EQ(Db().PicPixels(0), nullptr);
  // A value other than 0 makes both a wrong addition and a wrong subtraction visible.
  PictureMemoryTotal = 1000;
  EXPECT_EQ(Db().PicWidth(0), 2);
  ASSERT_NE(Db().PicPixels(0), nullptr);
  // The plain colour, not 0xFB64: the offset passed on completion is not applied to these pixels.
  EXPECT_EQ(Db().PicPixels(0)[0], P565(250, 100, 20));
  EXPECT_EQ(PictureMemoryTotal, 1000);
  EXPECT_EQ(Db().PixelBytes, 0);
  Db().FreePicture(0);
  // These pixels were never added to the total. Subtracting their 2 * 1 * 2 + 16 = 20 bytes would
  // make it drift down to 980.
  EXPECT_EQ(PictureMemoryTotal, 1000);
}

TEST_F(PicDbTest, OnDemandPictureLoadedByEnsureLoadedCountsAndTakesItsColour) {
  Write("Pic/p.Bmg", fixtures::MakePackFirstFormat({{"Lazy.bmp", Bmp(4, 2, {250, 100, 20})}}));
  Db().OpenPack(ExeDir + "pic\\p.Bmg");
  Db().LoadFromPacks("Lazy", PackKindBmp, 0x000A0B0C, false);
  const int32_t i = Db().IndexOfName("Lazy");
  ASSERT_GE(i, 0);
  // Registration on demand costs nothing yet, unlike a kept loose file, which is counted before it
  // is decoded.
  EXPECT_EQ(PictureMemoryTotal, 0);
  Db().EnsureLoaded(i);
  ASSERT_NE(Db().PicPixels(i), nullptr);
  EXPECT_EQ(Db().PicPixels(i)[0], 0xFB64);
  // PixelBytes takes the bare pixels, 16 bytes, while the total also takes the fixed 16 and
  // reaches 32. Freeing has to undo both and take the picture off the use list.
  EXPECT_EQ(Db().PixelBytes, 4 * 2 * 2);
  EXPECT_EQ(PictureMemoryTotal, 4 * 2 * 2 + 16);
  EXPECT_EQ(Db().UseList.Count(), 1);
  EXPECT_TRUE(Entry(i).UsePos);
  Db().FreePicture(i);
  EXPECT_EQ(Db().PixelBytes, 0);
  EXPECT_EQ(PictureMemoryTotal, 0);
  EXPECT_EQ(Db().UseList.Count(), 0);
}

TEST_F(PicDbTest, OnDemandPictureFoundNowhereShowsTheKeyColour) {
  Db().AddPicture(Bmp(3, 3, {255, 0, 0}), "Gone", "", 0, false);
  EXPECT_EQ(Db().GetPixel(0, 1, 1), 0);
  // The search failed, yet the picture now has a block of its registered size filled with 0, so it
  // is transparent instead of missing.
  ASSERT_NE(Db().PicPixels(0), nullptr);
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(Db().PicPixels(0)[k], 0);
  EXPECT_EQ(PictureMemoryTotal, 0);
  // 3 * 3 * 2 = 18. The filled block counts toward the on-demand pixels although the overall total
  // leaves it out.
  EXPECT_EQ(Db().PixelBytes, 18);
}

TEST_F(PicDbTest, GetPixelAndPixelHit) {
  fixtures::Picture pic(2, 2, {255, 0, 0});
  pic.At(1, 0) = {0, 255, 0};
  Db().AddPicture(fixtures::MakeBmp(pic), "Hit", "", 0, true);
  EXPECT_EQ(Db().GetPixel(0, 0, 0), P565(255, 0, 0));
  EXPECT_EQ(Db().GetPixel(0, 1, 0), 0);
  // x = 2 is the first column outside. Coordinates outside give 0, the same answer as a
  // transparent pixel.
  EXPECT_EQ(Db().GetPixel(0, 2, 0), 0);
  EXPECT_EQ(Db().GetPixel(0, 0, -1), 0);
  EXPECT_TRUE(Db().PixelHit(0, 0, 0, 0));
  EXPECT_FALSE(Db().PixelHit(0, 1, 0, 0));
  EXPECT_FALSE(Db().PixelHit(0, 2, 1, 0));
  // The last argument is the colour to treat as transparent. With red passed in, the red pixel
  // that counted as a hit above no longer does.
  EXPECT_FALSE(Db().PixelHit(0, 0, 0, P565(255, 0, 0)));
}

TEST_F(PicDbTest, FreeAllPicturesForgetsEverything) {
  WriteBmp("Pic/A.bmp", Solid(2, 2, {255, 0, 0}));
  Db().LoadBmpFile(ExeDir + "pic\\", "A", 0, true);
  Db().AddPicture(Bmp(2, 2, {255, 0, 0}), "B", "", 0, false);
  // Gives the on-demand picture pixels, so that PixelBytes and the use list have something to be
  // cleared of.
  Db().Ready(1);
  DrawSwitches().ChkUseSoft = false;
  Db().Draw(0, 0, 0, true, 0);
  // The drawing above must have created a surface, or the check for 0 after the freeing would
  // prove nothing.
  ASSERT_GT(Db().SurfaceBytes, 0);
  Db().FreeAllPictures();
  EXPECT_TRUE(Db().Entries.empty());
  EXPECT_EQ(Db().Names.Count(), 0);
  EXPECT_EQ(Db().IndexOfName("B"), -1);
  EXPECT_EQ(PictureMemoryTotal, 0);
  EXPECT_EQ(Db().PixelBytes, 0);
  EXPECT_EQ(Db().SurfaceBytes, 0);
  EXPECT_EQ(Db().UseList.Count(), 0);
  EXPECT_EQ(Db().IndexOfName("A"), -1);  // pic\ is not searched by name
}

TEST_F(PicDbTest, ReloadFolderTakesNewSizesAndColours) {
  WriteBmp("Menu/Skins/Default/Panel.bmp", Solid(2, 2, {255, 0, 0}));
  WriteBmp("Menu/Skins/Default/Button.bmp", Solid(2, 2, {255, 0, 0}));
  const int32_t panel = Db().IndexOfName("Panel");
  const int32_t button = Db().IndexOfName("Button");
  Db().AddPicture(Bmp(1, 1, {255, 0, 0}), "Lazy", "", 0, false);
  DrawSwitches().ChkUseSoft = false;
  Db().Draw(panel, 0, 0, false, 0);
  // One 2 x 2 surface of 2 bytes a pixel, for the panel. The button was not drawn and has none.
  ASSERT_EQ(Db().SurfaceBytes, 8);
  // The two kept pictures count 24 bytes each; the on-demand one is not counted before it is
  // loaded.
  ASSERT_EQ(PictureMemoryTotal, 2 * (2 * 2 * 2 + 16));

  WriteBmp("Menu/Skins/WHITE/panel.bmp", Solid(3, 2, {250, 100, 20}));
  WriteBmp("Menu/Skins/WHITE/Lazy.bmp", Solid(4, 4, {250, 100, 20}));
  WriteBmp("Menu/Skins/WHITE/Unknown.bmp", Solid(1, 1, {0, 0, 0}));
  Db().ReloadFolder(Db().SkinFolder2, 0x000A0B0C);

  EXPECT_EQ(Entry(panel).Width, 3);
  EXPECT_EQ(Db().FolderOf(Entry(panel)), Db().SkinFolder2);
  EXPECT_EQ(Entry(panel).ColourAdd, 0x000A0B0Cu);
  // The surface was made from the old pixels and the old size. Left in place, it would go on
  // showing the previous skin.
  EXPECT_EQ(Entry(panel).SurfaceSlot, -1);
  EXPECT_EQ(Db().SurfaceBytes, 0);
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(Db().PicPixels(panel)[k], 0xFB64);
  // The panel now counts 28 bytes, while the button, which has no file in the new folder, keeps
  // its 24 and its colour.
  EXPECT_EQ(PictureMemoryTotal, (3 * 2 * 2 + 16) + (2 * 2 * 2 + 16));
  EXPECT_EQ(Db().PicPixels(button)[0], P565(255, 0, 0));
  // Without pixels only the size changes; they load from its new folder.
  EXPECT_EQ(Entry(2).Width, 4);
  EXPECT_EQ(Db().PicPixels(2), nullptr);
  EXPECT_EQ(Db().GetPixel(2, 3, 3), 0xFB64);
  EXPECT_EQ(Db().Names.Count(), 3);  // unknown names are not registered
}

TEST_F(PicDbTest, RecolourFromPacks) {
  Write("Pic/p.Bmg", fixtures::MakePackFirstFormat({{"Tree.bmp", Bmp(2, 2, {250, 100, 20})}}));
  Db().OpenPack(ExeDir + "pic\\p.Bmg");
  Db().LoadFromPacks("Tree", PackKindBmp, 0, true);
  // Neither this call nor the next may change anything: the first names a kind with no such
  // picture, the second a name that was never registered.
  Db().RecolourFromPacks("Tree", PackKindJpg, 0x000A0B0C);
  Db().RecolourFromPacks("Bush", PackKindBmp, 0x000A0B0C);
  EXPECT_EQ(Db().PicPixels(0)[0], P565(250, 100, 20));
  Db().RecolourFromPacks("tree", PackKindBmp, 0x000A0B0C);
  EXPECT_EQ(Entry(0).ColourAdd, 0x000A0B0Cu);
  // All four pixels are checked, since the offset has to reach the whole picture and not just its
  // first pixel.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Db().PicPixels(0)[k], 0xFB64);
}

// What is made from a picture's pixels (a window's composed skin) is known
// by the picture's stamp: every way the pixels change gives a stamp never
// seen before, and drawing or reading them keeps it.
TEST_F(PicDbTest, EveryChangeOfAPicturesPixelsGivesItANewStamp) {
  Write("Pic/p.Bmg", fixtures::MakePackFirstFormat({{"Tree.bmp", Bmp(2, 2, {250, 100, 20})}}));
  Db().OpenPack(ExeDir + "pic\\p.Bmg");
  Db().LoadFromPacks("Tree", PackKindBmp, 0, true);
  WriteBmp("Menu/Skins/Default/Panel.bmp", Solid(2, 2, {255, 0, 0}));
  const int32_t tree = Db().IndexOfName("Tree");
  const int32_t panel = Db().IndexOfName("Panel");
  Db().AddPicture(Bmp(1, 1, {255, 0, 0}), "Lazy", "", 0, false);
  Db().AddPicture(Bmp(1, 1, {0, 255, 0}), "Lazier", "", 0, false);
  const int32_t lazy = Db().IndexOfName("Lazy"), lazier = Db().IndexOfName("Lazier");
  ASSERT_TRUE(tree >= 0 && panel >= 0 && lazy >= 0 && lazier >= 0);
  std::vector<uint64_t> seen;
  // Compares with the stamps of all pictures so far, not just this one's, so a stamp cannot stand
  // for two different pictures either.
  const auto expectNew = [&](int32_t index, const char* step) {
    const uint64_t stamp = Db().PicPixelStamp(index);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), stamp), 0) << step;
    seen.push_back(stamp);
  };
  // 0 is the answer for an index without a picture, so no real stamp may be 0. It also shifts the
  // list by one: tree is seen[1], panel seen[2], lazy seen[3].
  seen.push_back(0);
  expectNew(tree, "registered");
  expectNew(panel, "registered");
  expectNew(lazy, "registered without pixels");

  Db().GetPixel(panel, 0, 0);
  Db().Draw(panel, 0, 0, true, 0);
  EXPECT_EQ(Db().PicPixelStamp(panel), seen[2]) << "drawn";
  Db().RecolourFromPacks("Tree", PackKindBmp, 0x000A0B0C);
  expectNew(tree, "recoloured");
  WriteBmp("Menu/Skins/WHITE/Panel.bmp", Solid(2, 2, {0, 255, 0}));
  Db().ReloadFolder(Db().SkinFolder2, 0);
  // Size and index are unchanged here, so the stamp is the one sign that something made from the
  // old pixels is out of date.
  expectNew(panel, "another skin at the same size");
  Db().FreePicture(panel);
  expectNew(panel, "freed");
  ASSERT_TRUE(Db().Ready(lazy));
  expectNew(lazy, "loaded on demand");
  // A 1 x 1 picture needs 2 bytes, more than this budget. Loading the second one therefore pushes
  // out the first, while the picture just asked for stays.
  Db().SetPixelBudget(1);
  ASSERT_TRUE(Db().Ready(lazier));
  ASSERT_EQ(Db().PicPixels(lazy), nullptr);
  expectNew(lazy, "evicted");
  EXPECT_EQ(Db().PicPixelStamp(-1), 0u);
}

TEST_F(PicDbTest, TgaListRegistersNamesOnly) {
  Write("SkillLight/b.tga", fixtures::Bytes{1, 2, 3});
  Write("SkillLight/A.TGA", fixtures::Bytes{1, 2, 3});
  Write("SkillLight/c.x.tga", fixtures::Bytes{1, 2, 3});
  Write("SkillLight/d.bmp", fixtures::Bytes{1, 2, 3});
  Db().LoadTgaFolder(ExeDir + "SkillLight\\");
  // Indices follow the order of the names and not the order in which the files were written.
  // "c.x.tga" is cut at its first dot and registers as "c", and the .bmp file is passed over.
  EXPECT_EQ(Db().IndexOfTga("a"), 0);
  EXPECT_EQ(Db().IndexOfTga("B"), 1);
  EXPECT_EQ(Db().IndexOfTga("c"), 2);
  EXPECT_EQ(Db().IndexOfTga("d"), -1);
  EXPECT_EQ(Db().Tgas.size(), 3u);
  // The files hold three arbitrary bytes. Nothing decodes them, so the size stays 0, the same
  // answer as for an index out of range.
  EXPECT_EQ(Db().TgaWidth(1), 0);
  EXPECT_EQ(Db().TgaHeight(1), 0);
  EXPECT_EQ(Db().TgaWidth(9), 0);
  Db().FreeTgas();
  EXPECT_EQ(Db().IndexOfTga("a"), -1);
  EXPECT_TRUE(Db().Tgas.empty());
}

// Registration order changes the indices, not what each name finds; a name
// registered twice keeps its first picture.
TEST_F(PicDbTest, RegistrationOrderDoesNotChangeWhatNamesFind) {
  std::vector<std::string> names;
  // 37 and 200 have no common factor, so each number from 0 to 199 comes up once, in scattered
  // order: 0, 37, 74 and so on.
  for (int i = 0; i < 200; ++i)
    names.push_back("Icon_" + std::to_string(i * 37 % 200));
  const auto build = [&](TFq_CachePicDB& db, const std::vector<std::string>& order) {
    for (const std::string& name : order)
      db.AddPicture(Bmp(int32_t(name.size()), 1, {255, 0, 0}), name, "", 0, false);
    // Repeats Icon_7 in other letters and with a height of 9. The heights of 1 checked below show
    // that the first picture stayed.
    db.AddPicture(Bmp(9, 9, {255, 0, 0}), "ICON_7", "", 0, false);
  };
  std::vector<std::string> sortedOrder = names;
  std::sort(sortedOrder.begin(), sortedOrder.end());
  build(Db(), names);
  // A second database filled in sorted order. The same name may have different indices in the two,
  // so the comparison goes through the names.
  TFq_CachePicDB sorted;
  build(sorted, sortedOrder);
  EXPECT_TRUE(Db().CheckNameIndex());
  EXPECT_EQ(Db().Names.Count(), sorted.Names.Count());
  for (const std::string& name : names) {
    const int32_t a = Db().IndexOfName(name);
    const int32_t b = sorted.IndexOfName(name);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(Db().PicName(a), sorted.PicName(b));
    EXPECT_EQ(Db().PicHeight(a), 1);
    EXPECT_EQ(sorted.PicHeight(b), 1);
  }
  // NameAt goes by position in the name table, which is the same for both databases although they
  // were filled in different orders.
  for (int32_t i = 0; i < sorted.Names.Count(); ++i)
    EXPECT_EQ(Db().Names.NameAt(i), sorted.Names.NameAt(i));
}

TEST_F(PicDbTest, CheckNameIndexFindsAMismatch) {
  Db().AddPicture(Bmp(1, 1, {255, 0, 0}), "Alpha", "", 0, true);
  Db().AddPicture(Bmp(1, 1, {255, 0, 0}), "Beta", "", 0, true);
  EXPECT_TRUE(Db().CheckNameIndex());
  // Changes the entry behind the back of the name index. The spelling differs in letter case
  // alone, so a lookup would still match, but the check compares the exact text.
  PicDB->Entries[1].Name = "BETA";
  EXPECT_FALSE(Db().CheckNameIndex());
}

}  // namespace
