// The content level from the size of "jma\001.jma", the animation sets and
// their first picture numbers by level, and the picture database the real
// loading fills.
#include <gtest/gtest.h>
#include <algorithm>

#include <filesystem>
#include <map>
#include <thread>

#include "actors/role_show.h"
#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/installation.h"
#include "shell/loading/jma_sets.h"
#include "shell/loading/loading_pictures.h"
#include "shell/main_form.h"
#include "tests/shell/loading/loading_fixture.h"

namespace {

// Each test gets its own temporary install root. The level and the sets are globals outside the
// form, so TearDown puts them back for the next test.
class ExpansionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
  }
  void TearDown() override {
    // Runs even when a test stopped at a failed ASSERT before its own call. After a test that has
    // freed the sets, or never made them, this call finds nothing left and must cope with that.
    form_.FreeJmaSets();
    ExpansionLevel = 3;
  }
  // A "jma\001.jma" of Size bytes that takes no disk space.
  void SparseJma(int64_t size) {
    const std::filesystem::path file = std::filesystem::path(dir_.Path()) / "jma" / "001.jma";
    std::filesystem::create_directories(file.parent_path());
    // resize_file needs an existing file, so an empty one is written first and then grown. The
    // size is all these tests need from it.
    dir_.Write("jma/001.jma", fixtures::Bytes{});
    std::filesystem::resize_file(file, uintmax_t(size));
    platform::ForgetDirectoryCache();
  }
  // Gives -1 for a set that does not exist, because 0 is a valid first picture number.
  int32_t Base(const char* name) {
    const Trole_show* set = RoleShowSet(name);
    return set ? set->IdBase : -1;
  }

  // Declared before the form, so the folder outlives it: members are destroyed in reverse order.
  fixtures::TempDir dir_;
  TForm1 form_;
};

TEST_F(ExpansionTest, LevelAndFlagsFromTheFileSize) {
  struct Case {
    int64_t Size;
    uint8_t Level;
    uint8_t Flags[3];  // 4, 5, 6
  };
  // The sizes sit on both sides of a limit: 84'999'999 bytes is still level 3 and 85'000'000 is
  // level 4. The flags add up, so level 6 sets 4, 5 and 6 together. The empty file comes last,
  // right after level 6, to show that the level and the flags also go down again.
  const Case cases[] = {{84'999'999, 3, {0, 0, 0}},  {85'000'000, 4, {1, 0, 0}},
                        {122'999'999, 4, {1, 0, 0}}, {123'000'000, 5, {1, 1, 0}},
                        {131'000'000, 6, {1, 1, 1}}, {0, 3, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Size);
    SparseJma(c.Size);
    // Set to 1 beforehand, so that the zeros expected below can come only from the detection
    // clearing them.
    ExpansionInstalled[1] = ExpansionInstalled[2] = 1;
    ExpansionInstalled[3] = 1;  // never touched
    form_.DetectExpansionLevel();
    EXPECT_EQ(ExpansionLevel, c.Level);
    EXPECT_EQ(ExpansionInstalled[4], c.Flags[0]);
    EXPECT_EQ(ExpansionInstalled[5], c.Flags[1]);
    EXPECT_EQ(ExpansionInstalled[6], c.Flags[2]);
    EXPECT_EQ(ExpansionInstalled[1], 0);
    EXPECT_EQ(ExpansionInstalled[2], 0);
    EXPECT_EQ(ExpansionInstalled[3], 1);
  }
  // No file, or a folder in its place: level 3, the flags cleared.
  for (const bool folder : {false, true}) {
    // Clears away the file of the last case above. On the second pass the folder is already gone,
    // which remove_all does not treat as an error.
    std::filesystem::remove_all(std::filesystem::path(dir_.Path()) / "jma");
    if (folder)
      std::filesystem::create_directories(std::filesystem::path(dir_.Path()) / "jma" / "001.jma");
    platform::ForgetDirectoryCache();
    // Values left from a higher level, so a detection that returned early without resetting them
    // would fail here.
    ExpansionLevel = 6;
    ExpansionInstalled[4] = 1;
    form_.DetectExpansionLevel();
    EXPECT_EQ(ExpansionLevel, 3);
    EXPECT_EQ(ExpansionInstalled[4], 0);
  }
}

TEST_F(ExpansionTest, SetsAreMadeInOrderWithTheirFrames) {
  // The one set with a file in this test; three bytes are enough for HasJma to become true.
  dir_.Write("jma/004.jma", fixtures::Bytes{1, 2, 3});
  platform::ForgetDirectoryCache();
  int frames = 0;
  // A plain int will do, because the count is read after join().
  form_.Platform.ShowFromWorker = [&] { ++frames; };
  // The sets are made on the loading thread.
  std::thread([&] { form_.LoadJmaSets(); }).join();
  // 34 frames for 169 sets: the routine does not show a frame for every set.
  EXPECT_EQ(frames, 11 + 23);
  const auto names = shell::JmaSetNames();
  // Fatal, because the fixed indexes below would read past the end of a shorter list.
  ASSERT_EQ(names.size(), 169u);
  EXPECT_EQ(names[34], "003bd");
  EXPECT_EQ(names[35], "004");
  EXPECT_EQ(names.back(), "009j");
  for (const auto& name : names)
    ASSERT_NE(RoleShowSet(name), nullptr) << name;
  // A set without its files is still made, empty.
  EXPECT_TRUE(RoleShowSet("004")->HasJma);
  EXPECT_FALSE(RoleShowSet("001")->HasJma);
  // OpenFile is true here without a file on disk, so it does not tell whether the set has data;
  // HasJma does.
  EXPECT_TRUE(RoleShowSet("001")->OpenFile);
  form_.FreeJmaSets();
  for (const auto& name : names)
    EXPECT_EQ(RoleShowSet(name), nullptr) << name;
}

TEST_F(ExpansionTest, BaseNumbersByLevel) {
  // A sample of sets for each level, not the full list. A base can drop to 0 and come back:
  // "004f_b01" is 4664 at level 3, 0 at level 5 and 4664 again at level 6. The inner maps compare
  // the name pointers, not the text, so their order means nothing.
  const std::map<uint8_t, std::map<const char*, int32_t>> cases = {
      {3,
       {{"001", 0},
        {"001_1", 0},
        {"001_a01", 1733},
        {"003", 3400},
        {"003a", 3400},
        {"004f_b01", 4664},
        {"004c1", 14200},
        {"009_1", 0},
        {"009j", 9430}}},
      {4, {{"001_1", 0}, {"001_a01", 0}, {"004e_b01", 4387}, {"006_a01", 6030}}},
      {5, {{"004f_b01", 0}, {"004e_b01", 0}, {"006_a01", 0}, {"001_c01", 1985}}},
      {6,
       {{"004f_b01", 4664},
        {"005f_b01", 5668},
        {"004e_b01", 0},
        {"001_c01", 0},
        {"003", 3400},
        {"003a", 3400},
        {"008sh_b02", 0},
        {"009_d01", 9107}}},
  };
  for (const auto& [level, bases] : cases) {
    SCOPED_TRACE(int(level));
    // The level is set before the sets are made, and they are freed at the end of the pass, so no
    // base from one level is left for the next.
    ExpansionLevel = level;
    std::thread([&] { form_.LoadJmaSets(); }).join();
    for (const auto& [name, base] : bases)
      EXPECT_EQ(Base(name), base) << name;
    form_.FreeJmaSets();
  }
}

// The real picture database behind the routine: a later pack overrides an
// earlier one, a missing pack is noted, and the late pictures are looked up.
class RealPacksTest : public LoadingTest {};

TEST_F(RealPacksTest, LaterPacksOverrideAndMissingOnesAreNoted) {
  using fixtures::MakeBmp;
  using fixtures::Picture;
  // Both packs hold a "Probe.bmp" of the same size in different colours, so its first pixel tells
  // which pack won.
  dir_.Write("pic/images.Bmg",
             fixtures::MakePackFirstFormat(
                 {{"Probe.bmp", MakeBmp(Picture(4, 4, {0xF8, 0, 0}))},
                  {"2x3Grid_2.bmp", MakeBmp(Picture(2, 2, {0x10, 0x20, 0x30}))},
                  {"Icon_Element_4_1.bmp", MakeBmp(Picture(2, 2, {0x30, 0x20, 0x10}))}}));
  dir_.Write("pic/images_1.Bmg",
             fixtures::MakePackFirstFormat({{"Probe.bmp", MakeBmp(Picture(4, 4, {0, 0, 0xF8}))}}));
  platform::ForgetDirectoryCache();
  // The fixture's SetUp put its recording log here; without it the routine fills the real PicDB.
  form_->Pictures = nullptr;
  RunLoading();
  // RunLoading also returns after a failure or a timeout, so success is checked before the results
  // are used.
  ASSERT_EQ(form_->LoadingDone.load(), 1);
  ASSERT_NE(PicDB, nullptr);
  const int32_t probe = PicDB->IndexOfName("Probe");
  ASSERT_GE(probe, 0);
  EXPECT_EQ(PicDB->PicPixels(probe)[0], To565({0, 0, 0xF8}));
  const auto& memo = form_->Memo1.Lines();
  EXPECT_NE(std::find(memo.begin(), memo.end(), "Not found: " + ExeDir + "pic\\images_b05.Bmg"),
            memo.end());
  // "2x3Grid_2" lands in [2][2][3]: the number at the end comes first, then the two from the
  // front. Number 1 has no picture and gets -1, while entry 0 holds 0 and not the -1 of a failed
  // lookup.
  EXPECT_GE(GridPics[2][2][3], 0);
  EXPECT_EQ(GridPics[1][2][3], -1);
  EXPECT_EQ(GridPics[0][2][3], 0);
  EXPECT_GE(ElementIconPics[4], 0);
  EXPECT_EQ(ElementIconPics[3], -1);
}

}  // namespace
