#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace fs = std::filesystem;
using platform::ReadFailure;

namespace {

// An installation whose files may be FIFOs or huge sparse files, with the
// developer log caught.
class OutsideFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetReportedFiles();
    platform::SetDeveloperLog(&log_);
  }
  void TearDown() override {
    platform::SetDeveloperLog(nullptr);
    platform::ForgetReportedFiles();
  }

  std::string Real(const std::string& rel) const { return dir_.Path() + "/" + rel; }
  void Fifo(const std::string& rel) const {
    fs::create_directories(fs::path(Real(rel)).parent_path());
    ASSERT_EQ(::mkfifo(Real(rel).c_str(), 0644), 0) << rel;
  }
  // A file of that size without its blocks, so a huge one costs nothing.
  void Sparse(const std::string& rel, uint64_t size) const {
    fs::create_directories(fs::path(Real(rel)).parent_path());
    const int fd = ::open(Real(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(size)), 0);
    ::close(fd);
  }

  fixtures::TempDir dir_;
  platform::DebugLog log_;
};

// Every way of opening an outside file answers at once for a FIFO with no
// writer: before, the open waited for a writer for good.
TEST_F(OutsideFiles, AFifoInPlaceOfAFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& name, const std::string& real)> read;
  };
  const std::vector<Case> cases = {
      {"whole file",
       [](const std::string& name, const std::string&) {
         std::vector<uint8_t> bytes;
         ReadFailure why{};
         return platform::ReadWholeFile(name, bytes, platform::kDefaultReadLimit, &why) ||
                why != ReadFailure::NotARegularFile;
       }},
      {"real path",
       [](const std::string&, const std::string& real) {
         std::vector<uint8_t> bytes;
         return platform::ReadRealFile(real, bytes);
       }},
      {"range",
       [](const std::string&, const std::string& real) {
         return platform::ReadFileRange(real, 0, 16).has_value();
       }},
      {"stream",
       [](const std::string&, const std::string& real) {
         std::FILE* f = platform::OpenRegularStream(real, UINT64_MAX);
         if (f) std::fclose(f);
         return f != nullptr;
       }},
      {"check",
       [](const std::string&, const std::string& real) { return platform::IsRegularFile(real); }},
      {"settings",
       [](const std::string& name, const std::string&) {
         platform::Settings settings;
         return settings.Load(name);
       }},
  };
  const std::vector<std::string> files = {"client.cfg", "SERVER.INI", "Font/CM16"};
  for (const std::string& rel : files)
    Fifo(rel);
  for (const Case& c : cases) {
    for (const std::string& rel : files) {
      std::string name = rel;
      for (char& ch : name)
        if (ch == '/') ch = '\\';
      EXPECT_FALSE(c.read(name, Real(rel))) << c.what << " " << rel;
    }
  }
  // One line per file, however often it was tried.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{
                              "Cannot load client.cfg: not a regular file",
                              "Cannot load SERVER.INI: not a regular file",
                              "Cannot load Font\\CM16: not a regular file",
                          }));
}

// A file larger than its reader can use is refused from its size, before
// anything is allocated; the limit itself is still read.
TEST_F(OutsideFiles, FilesBeyondTheirReadersLimitAreRefusedUnread) {
  struct Case {
    const char* file;
    uint64_t size;
    uint64_t limit;  // 0: the reader's default
    ReadFailure want;
  };
  const std::vector<Case> cases = {
      {"Data/Small.Dat", 1000, 1000, ReadFailure::None},
      {"Data/Over.Dat", 1001, 1000, ReadFailure::TooLarge},
      {"Data/Empty.Dat", 0, 1, ReadFailure::None},
      {"Data/Npc.Dat", uint64_t(512) << 20, 0, ReadFailure::TooLarge},
      {"Data/Huge.Dat", uint64_t(1) << 40, 0, ReadFailure::TooLarge},
  };
  for (const Case& c : cases) {
    Sparse(c.file, c.size);
    std::string name = c.file;
    name[4] = '\\';
    std::vector<uint8_t> bytes;
    ReadFailure why{};
    const bool ok = c.limit
                        ? platform::ReadWholeFile(name, bytes, c.limit, &why)
                        : platform::ReadWholeFile(name, bytes, platform::kDefaultReadLimit, &why);
    EXPECT_EQ(why, c.want) << c.file;
    EXPECT_EQ(ok, c.want == ReadFailure::None) << c.file;
    EXPECT_EQ(bytes.size(), ok ? c.size : 0u) << c.file;
  }
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{
                              "Cannot load Data\\Over.Dat: too large",
                              "Cannot load Data\\Npc.Dat: too large",
                              "Cannot load Data\\Huge.Dat: too large",
                          }));

  // The settings reader takes a megabyte: a 32 MiB client.cfg leaves the
  // values alone and says why.
  Sparse("client.cfg", uint64_t(32) << 20);
  platform::Settings settings;
  EXPECT_FALSE(settings.Load("client.cfg"));
  EXPECT_EQ(log_.Lines().back(), "Cannot load client.cfg: too large");

  // A range is cut at the end of the file; past it there is nothing.
  Sparse("Data/Range.Dat", 10);
  EXPECT_EQ(platform::ReadFileRange(Real("Data/Range.Dat"), 4, 100)->size(), 6u);
  EXPECT_EQ(platform::ReadFileRange(Real("Data/Range.Dat"), 10, 100)->size(), 0u);
  EXPECT_FALSE(platform::ReadFileRange(Real("Data/Range.Dat"), 11, 1));
  EXPECT_FALSE(platform::ReadFileRange(Real("Data/None.Dat"), 0, 1));
}

// A missing file is not logged by the reader (many names are only tried);
// a reader that needs it says so, once.
TEST_F(OutsideFiles, BadFilesAreReportedOncePerName) {
  std::vector<uint8_t> bytes;
  ReadFailure why{};
  EXPECT_FALSE(platform::ReadWholeFile("pic\\none.bmp", bytes, 100, &why));
  EXPECT_EQ(why, ReadFailure::Missing);
  EXPECT_TRUE(log_.Lines().empty());
  for (int frame = 0; frame < 3; ++frame) {
    platform::ReportBadFile("pic\\a.bmp", "not a picture");
    platform::ReportBadFile("pic\\b.bmp", "missing");
  }
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"Cannot load pic\\a.bmp: not a picture",
                                                    "Cannot load pic\\b.bmp: missing"}));
}

// Files are created with their final mode: a private file is never, not
// even before the rename, readable by others.
TEST_F(OutsideFiles, WrittenFilesHaveTheirModeFromTheStart) {
  const std::vector<std::pair<unsigned, fs::perms>> cases = {
      {0600, fs::perms::owner_read | fs::perms::owner_write},
      {0644, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                 fs::perms::others_read},
      {0755, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                 fs::perms::others_read | fs::perms::others_exec},
  };
  for (const auto& [mode, want] : cases) {
    const std::string name = "File" + std::to_string(mode);
    ASSERT_TRUE(platform::WriteFileAtomic(name, "x", 1, mode));
    EXPECT_EQ(fs::status(Real(name)).permissions() & fs::perms::all, want) << mode;
  }
}

// The log keeps the newest lines within its budget of lines and bytes, and
// counts a line repeated in a row on that line.
TEST(DebugLogBudget, KeepsTheNewestLinesAndCountsRepeats) {
  platform::DebugLog log(100, 4000);
  for (int i = 0; i < 5000; ++i) {
    log.Add("line " + std::to_string(i));
    ASSERT_LE(log.Lines().size(), 100u);
  }
  EXPECT_EQ(log.Lines().back(), "line 4999");
  EXPECT_GE(log.Lines().size(), 90u);  // only a tenth is dropped at a time

  for (int i = 0; i < 57; ++i)
    log.Add("error: 150,2");
  EXPECT_EQ(log.Lines().back(), "error: 150,2 (repeated 57 times)");
  EXPECT_EQ(log.Lines()[log.Lines().size() - 2], "line 4999");
  log.Add("other");
  log.Add("error: 150,2");
  EXPECT_EQ(log.Lines()[log.Lines().size() - 3], "error: 150,2 (repeated 57 times)");
  EXPECT_EQ(log.Lines().back(), "error: 150,2");

  // Long lines keep to the byte budget; one longer than it keeps its start.
  for (int i = 0; i < 50; ++i)
    log.Add(std::string(300, char('a' + i % 26)));
  EXPECT_LE(log.Bytes(), 4000u);
  log.Add(std::string(5000, 'z'));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines().back(), std::string(4000, 'z'));
  size_t bytes = 0;
  for (const std::string& line : log.Lines())
    bytes += line.size();
  EXPECT_EQ(bytes, log.Bytes());
}

// Runs are counted on their last line whatever came before them: a new
// run starts at the first line that differs from the one before.
TEST(DebugLogBudget, CountsEachRunOnItsOwnLine) {
  struct Case {
    std::vector<std::string> Added;
    std::vector<std::string> Kept;
  };
  const std::vector<Case> cases = {
      {{"a", "a", "b", "b"}, {"a (repeated 2 times)", "b (repeated 2 times)"}},
      {{"a", "a", "a", "b", "a"}, {"a (repeated 3 times)", "b", "a"}},
      {{"a", "b", "a", "a"}, {"a", "b", "a (repeated 2 times)"}},
      {{"a (repeated 2 times)", "a", "a"}, {"a (repeated 2 times)", "a (repeated 2 times)"}},
      {{"a", "a", "a (repeated 2 times)"}, {"a (repeated 2 times)", "a (repeated 2 times)"}},
  };
  for (const Case& c : cases) {
    platform::DebugLog log(100, 4000);
    for (const std::string& line : c.Added)
      log.Add(line);
    EXPECT_EQ(log.Lines(), c.Kept) << c.Added.size();
    size_t bytes = 0;
    for (const std::string& line : log.Lines())
      bytes += line.size();
    EXPECT_EQ(bytes, log.Bytes());
  }
  // A line cut to the budget is counted by its kept start.
  platform::DebugLog log(10, 8);
  log.Add("0123456789");
  log.Add("01234567xx");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"01234567"});
  log.Clear();
  log.Add("x");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"x"});
}

}  // namespace
