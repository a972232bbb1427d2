#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "platform/debug_log.h"
#include "platform/files.h"

namespace fs = std::filesystem;
using platform::ResolvePath;

namespace {

// An installation with mixed-case names, a folder holding two names that
// differ only in case, and links inside and out of it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("Data/Item.Dat", std::string("items"));
    dir_.Write("Pic/Grid.bmp", std::string("g"));
    dir_.Write("Pic/icon_Life.BMP", std::string("i"));
    dir_.Write("Pic/a.tga", std::string("a"));
    dir_.Write("Pic/B.TGA", std::string("b"));
    dir_.Write("Pic/c.Tga", std::string("c"));
    dir_.Write("Pic/noext", std::string("n"));
    dir_.Write("Mixed/Readme", std::string("lower"));
    dir_.Write("Mixed/README", std::string("upper"));
    // Double-byte names: a trail byte that is a backslash or an ASCII letter.
    dir_.Write("Big5/\xB3\x5C.bmp", std::string("x"));
    dir_.Write("Big5/\xA4\x41.bmp", std::string("y"));
    fs::create_directories(Root() / "Pic/Dir.tga");
    fs::create_directories(Root() / "User");
    outside_.Write("secret.txt", std::string("secret"));
    fs::create_symlink(fs::path(outside_.Path()) / "secret.txt", Root() / "Pic/evil.bmp");
    fs::create_directory_symlink(outside_.Path(), Root() / "Pic/Out");
    fs::create_symlink("../Data/Item.Dat", Root() / "Pic/ok.bmp");
    platform::SetInstallRoot(dir_.Path());
  }

  fs::path Root() const { return fs::path(dir_.Path()); }
  // The resolved path relative to the root, "" for the root itself.
  std::optional<std::string> Rel(std::string_view name) const {
    const auto p = ResolvePath(name);
    if (!p) return std::nullopt;
    return fs::path(*p).lexically_relative(fs::canonical(Root())).generic_string();
  }
  std::vector<std::string> Entries(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Root() / folder)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

  fixtures::TempDir dir_;
  fixtures::TempDir outside_;
};

TEST_F(FilesTest, ResolvesGameNames) {
  const std::string root = platform::InstallRoot();
  ASSERT_EQ(root.back(), '/');
  ASSERT_EQ(root.front(), '/');
  struct Case {
    std::string name;
    std::optional<std::string> want;
  };
  const std::vector<Case> cases = {
      {"Data\\Item.Dat", "Data/Item.Dat"},
      {"data\\item.dat", "Data/Item.Dat"},
      {"DATA//ITEM.DAT", "Data/Item.Dat"},
      {"Data\\\\Item.Dat", "Data/Item.Dat"},
      {".\\Data\\.\\Item.Dat", "Data/Item.Dat"},
      {"pic\\", "Pic"},
      {"", "."},
      // The exact spelling wins; otherwise the first in folded order.
      {"Mixed\\Readme", "Mixed/Readme"},
      {"Mixed\\README", "Mixed/README"},
      {"mixed\\readme", "Mixed/README"},
      // ExeDir + name, with or without a doubled separator.
      {root + "pic\\grid.BMP", "Pic/Grid.bmp"},
      {root + "\\Pic\\Grid.bmp", "Pic/Grid.bmp"},
      {root.substr(0, root.size() - 1), "."},
      // Missing components.
      {"Data\\Missing.dat", std::nullopt},
      {"Nope\\Item.Dat", std::nullopt},
      {"Data\\Item.Dat\\x", std::nullopt},
      // Refused names.
      {"..\\Data\\Item.Dat", std::nullopt},
      {"Data\\..\\Data\\Item.Dat", std::nullopt},
      {root + "..\\x", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"\\etc\\passwd", std::nullopt},
      {"C:\\Game\\Data\\Item.Dat", std::nullopt},
      {std::string("Data\\Item.Dat\0x", 15), std::nullopt},
      // Double-byte characters are neither split nor folded.
      {"big5\\\xB3\x5C.BMP", "Big5/\xB3\x5C.bmp"},
      {"Big5\\\xA4\x41.bmp", "Big5/\xA4\x41.bmp"},
      {"Big5\\\xA4\x61.bmp", std::nullopt},
      // Links: inside is fine, leading out is refused.
      {"pic\\OK.bmp", "Pic/ok.bmp"},
      {"Pic\\evil.bmp", std::nullopt},
      {"Pic\\Out\\secret.txt", std::nullopt},
      {"pic\\out", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rel(c.name), c.want) << c.name;
  }
}

TEST_F(FilesTest, KindsAndReading) {
  EXPECT_TRUE(platform::FileExists("pic\\GRID.bmp"));
  EXPECT_FALSE(platform::FileExists("pic"));
  EXPECT_TRUE(platform::DirExists("PIC\\"));
  EXPECT_FALSE(platform::DirExists("pic\\grid.bmp"));
  EXPECT_FALSE(platform::FileExists("Pic\\evil.bmp"));

  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_TRUE(platform::ReadWholeFile("DATA\\item.DAT", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "items");
  EXPECT_FALSE(platform::ReadWholeFile("Data\\none", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(platform::ReadWholeFile("Data", bytes));
  EXPECT_FALSE(platform::ReadWholeFile("Pic\\evil.bmp", bytes));
}

TEST_F(FilesTest, FilesMadeAfterAListingAreFound) {
  ASSERT_TRUE(platform::FileExists("data\\item.dat"));  // Data is now listed
  dir_.Write("Data/New.Txt", std::string("n"));
  EXPECT_TRUE(platform::FileExists("DATA\\new.txt"));
  fs::remove(Root() / "Data/New.Txt");
  platform::ForgetDirectoryCache();
  EXPECT_FALSE(platform::FileExists("data\\new.txt"));
}

TEST_F(FilesTest, FilesMadeAfterASettledListingAreFound) {
  // A folder that has been still for a while: a miss costs only a look at its
  // change time, and a file added later still shows.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(Root() / "Data", past);
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(platform::FileExists("data\\item.dat"));
  EXPECT_FALSE(platform::FileExists("data\\absent.txt"));
  dir_.Write("Data/Later.Txt", std::string("n"));
  EXPECT_TRUE(platform::FileExists("data\\later.txt"));
}

TEST_F(FilesTest, ListsFilesSortedAndMatchedWithoutCase) {
  using V = std::vector<std::string>;
  const V tga{"a.tga", "B.TGA", "c.Tga"};
  EXPECT_EQ(platform::ListFiles("pic\\*.tga"), tga);  // not the folder Dir.tga
  EXPECT_EQ(platform::ListFiles("PIC\\?.TGA"), tga);
  EXPECT_EQ(platform::ListFiles(platform::InstallRoot() + "Pic\\*.bmp"),
            (V{"Grid.bmp", "icon_Life.BMP", "ok.bmp"}));  // not evil.bmp
  EXPECT_EQ(platform::ListFiles("pic\\*.*"),
            (V{"a.tga", "B.TGA", "c.Tga", "Grid.bmp", "icon_Life.BMP", "noext", "ok.bmp"}));
  EXPECT_EQ(platform::ListFiles("pic\\grid.BMP"), V{"Grid.bmp"});
  EXPECT_EQ(platform::ListFiles("pic\\g*d*"), V{"Grid.bmp"});
  EXPECT_EQ(platform::ListFiles("Mixed\\*"), (V{"README", "Readme"}));
  EXPECT_TRUE(platform::ListFiles("pic\\*.none").empty());
  EXPECT_TRUE(platform::ListFiles("pic\\").empty());
  EXPECT_TRUE(platform::ListFiles("..\\*").empty());
  EXPECT_TRUE(platform::ListFiles("Pic\\Out\\*").empty());
  EXPECT_TRUE(platform::ListFiles("/tmp/*").empty());
}

TEST_F(FilesTest, WritesAtomicallyUnderTheExistingSpelling) {
  EXPECT_EQ(Rel("user\\New.Ini").value_or("-"), "-");
  const auto target = platform::ResolveForWrite("user\\New.Ini");
  ASSERT_TRUE(target);
  EXPECT_EQ(fs::path(*target).filename(), "New.Ini");

  const std::string first = "first";
  ASSERT_TRUE(platform::WriteFileAtomic("user\\Settings.ini", first.data(), first.size()));
  const std::string second = "second!";
  ASSERT_TRUE(platform::WriteFileAtomic("USER\\settings.INI", second.data(), second.size()));
  EXPECT_EQ(Entries("User"), std::vector<std::string>{"Settings.ini"});  // no temp file left
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::ReadWholeFile("User\\Settings.ini", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), second);
  EXPECT_TRUE(platform::WriteFileAtomic("User\\Empty", nullptr, 0));
  EXPECT_EQ(fs::file_size(Root() / "User/Empty"), 0u);

  // A missing folder, a refused name, a folder in the way: nothing written.
  EXPECT_FALSE(platform::WriteFileAtomic("NoSuch\\x.ini", "x", 1));
  EXPECT_FALSE(platform::WriteFileAtomic("..\\x.ini", "x", 1));
  EXPECT_FALSE(platform::WriteFileAtomic("Pic\\Out\\x.ini", "x", 1));
  EXPECT_FALSE(platform::WriteFileAtomic("User\\", "x", 1));
  EXPECT_FALSE(platform::WriteFileAtomic("pic\\dir.tga", "x", 1));
  EXPECT_EQ(Entries("Pic/Dir.tga").size(), 0u);
  EXPECT_FALSE(fs::exists(fs::path(outside_.Path()) / "x.ini"));
  EXPECT_EQ(Entries("Pic").size(), 10u);  // 7 files, Dir.tga, evil.bmp, Out
}

TEST_F(FilesTest, CreatesMissingFoldersOnly) {
  EXPECT_TRUE(platform::CreateDir("user\\Cache\\Deep"));
  EXPECT_TRUE(fs::is_directory(Root() / "User/Cache/Deep"));
  EXPECT_TRUE(platform::DirExists("USER\\CACHE\\deep"));
  EXPECT_TRUE(platform::CreateDir("USER"));
  EXPECT_EQ(Entries("").size(), 5u);  // Big5, Data, Mixed, Pic, User
  EXPECT_FALSE(platform::CreateDir("Data\\Item.Dat\\x"));
  EXPECT_FALSE(platform::CreateDir("..\\escape"));
  EXPECT_FALSE(platform::CreateDir("Pic\\Out\\made"));
  EXPECT_FALSE(fs::exists(fs::path(outside_.Path()) / "made"));
}

// Only an empty folder goes, never a file, a link, a full folder or the
// installation itself; the listing above it is taken afresh, so the folder
// can be made again at once, and the rest of the cache is kept.
TEST_F(FilesTest, RemovesOnlyEmptyFoldersAndForgetsTheirListings) {
  ASSERT_TRUE(platform::CreateDir("User\\Gone\\Deeper"));
  ASSERT_TRUE(platform::DirExists("user\\gone\\deeper"));
  fs::create_directories(Root() / "Empty");
  fs::create_directory_symlink("../Empty", Root() / "Pic/EmptyLink");
  const uint64_t generation = platform::DirectoryCacheGeneration();
  struct Case {
    const char* Name;
    bool Removed;
  };
  for (const Case& c : {Case{"User\\Gone", false},  // holds a folder
                        Case{"user\\gone\\DEEPER", true}, Case{"User\\Gone\\Deeper", false},
                        Case{"Data", false}, Case{"Data\\Item.Dat", false}, Case{"Pic\\Out", false},
                        Case{"Pic\\EmptyLink", false}, Case{"", false}, Case{"..", false}})
    EXPECT_EQ(platform::RemoveEmptyDir(c.Name), c.Removed) << c.Name;
  EXPECT_FALSE(fs::exists(Root() / "User/Gone/Deeper"));
  EXPECT_TRUE(fs::is_directory(Root() / "User/Gone"));
  EXPECT_TRUE(fs::is_regular_file(Root() / "Data/Item.Dat"));
  EXPECT_TRUE(fs::is_symlink(Root() / "Pic/Out"));
  EXPECT_TRUE(fs::is_symlink(Root() / "Pic/EmptyLink"));
  EXPECT_TRUE(fs::is_directory(Root() / "Empty"));
  EXPECT_TRUE(fs::exists(fs::path(outside_.Path()) / "secret.txt"));
  EXPECT_FALSE(platform::DirExists("User\\Gone\\Deeper"));
  // A stale listing above would still name the folder, and nothing would be made.
  EXPECT_TRUE(platform::CreateDir("User\\Gone\\Deeper"));
  EXPECT_TRUE(fs::is_directory(Root() / "User/Gone/Deeper"));
  EXPECT_TRUE(platform::WriteFileAtomic("User\\Gone\\Deeper\\a.dat", "x", 1));
  EXPECT_EQ(platform::ListFiles("User\\Gone\\Deeper\\*.dat"), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(platform::DirectoryCacheGeneration(), generation);
}

// Without an installation folder no name resolves, not even against the
// working folder, nothing is written, and the developer log says why once.
TEST_F(FilesTest, WithoutAnInstallationFolderNothingIsReadOrWritten) {
  platform::DebugLog log;
  platform::SetDeveloperLog(&log);
  const fs::path work = fs::current_path();
  fs::current_path(Root());
  platform::SetInstallRoot("");
  EXPECT_EQ(platform::InstallRoot(), "");
  EXPECT_FALSE(ResolvePath("Data\\Item.Dat"));
  EXPECT_FALSE(ResolvePath(""));
  EXPECT_FALSE(platform::FileExists("Data\\Item.Dat"));
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(platform::ReadWholeFile("Data\\Item.Dat", bytes));
  EXPECT_TRUE(platform::ListFiles("pic\\*.*").empty());
  EXPECT_FALSE(platform::ResolveForWrite("User\\New.Ini"));
  EXPECT_FALSE(platform::WriteFileAtomic("User\\New.Ini", "x", 1));
  EXPECT_FALSE(platform::WriteFileAtomic(Root().string() + "/User/New.Ini", "x", 1));
  EXPECT_FALSE(platform::CreateDir("User\\Deep"));
  EXPECT_FALSE(platform::CreateDir("Made"));
  fs::current_path(work);
  EXPECT_TRUE(Entries("User").empty());
  EXPECT_EQ(Entries("").size(), 5u);  // Big5, Data, Mixed, Pic, User
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0],
            "No installation folder is set: nothing is written (User\\New.Ini was the first)");

  // With a folder set again, writing works.
  platform::SetInstallRoot(dir_.Path());
  EXPECT_TRUE(platform::WriteFileAtomic("User\\New.Ini", "x", 1));
  EXPECT_EQ(Entries("User"), std::vector<std::string>{"New.Ini"});
  platform::SetDeveloperLog(nullptr);
}

}  // namespace
