/*
 * Checks how a player's chat lines collect in memory and are appended in batches to a text file
 * named after the player and the day. AddChatLogLine gathers lines, and WriteChatArchive writes
 * them under a header; passing a size mark or a time mark starts a write as well. Each test runs
 * in its own temporary installation folder with a stepped clock, so file names and header times
 * are exact. The rest covers what may stand in the file name and what happens when something other
 * than a regular file already has that name.
 */
#include "player/chat_archive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"

namespace {

// 2026-12-16 09:05:07 in days since 1899-12-30.
constexpr double kDay = 46'372;
// 09:05:07 is 32,707 seconds, added as a fraction of a day of 86,400 seconds.
constexpr double kMorning = kDay + (9 * 3600 + 5 * 60 + 7) / 86'400.0;

// A player with the archive on in an empty installation folder.
class ChatArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    // The cache may still describe the folder of an earlier test, so it is dropped once the new
    // root is set.
    platform::ForgetDirectoryCache();
    clock_.SetNow(kMorning);
    platform::SetClock(&clock_);
    player_.CharId = 77;
    player_.Name = "Ann";
    player_.ChatArchive = 1;
  }
  void TearDown() override {
    player_.ChatArchive = 0;
    // The platform layer holds a plain pointer to clock_, which must be taken back before the
    // fixture is destroyed.
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
    FrameTime = 0;
  }

  // Reads in binary so that the \r\n line ends can be compared. A missing file reads as an empty
  // string.
  std::string Read(const std::string& file) const {
    std::ifstream in(dir_.Path() + "/user/chat/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A missing folder counts as no files, since iterating over it would throw. The order of the
  // names is unspecified, so a comparison of the whole list suits one file at most.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    const std::filesystem::path folder = dir_.Path() + "/user/chat";
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    return names;
  }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  TPlayer player_{-1};
};

TEST_F(ChatArchive, BatchesAppendToTheDayFileWithASeparatorFromTheSecondOn) {
  player_.AddChatLogLine("(World)Bob:hi");
  player_.AddChatLogLine("(Team)Ann:ok");
  player_.WriteChatArchive();
  const std::string first =
      "Ann    2026/12/16 09:05:07\r\n"
      "(World)Bob:hi\r\n"
      "(Team)Ann:ok\r\n";
  EXPECT_EQ(Read("Ann_20261216.txt"), first);
  EXPECT_TRUE(player_.ChatArchiveLines.empty());
  // Writing brings the written mark up to the running size, so the same bytes do not count towards
  // the next batch.
  EXPECT_EQ(player_.ChatArchiveWritten, player_.ChatArchiveSize);

  clock_.Advance(60'000);
  player_.AddChatLogLine("bye");
  player_.WriteChatArchive();
  EXPECT_EQ(Read("Ann_20261216.txt"), first +
                                          "     \r\n"
                                          "Ann    2026/12/16 09:06:07\r\n"
                                          "bye\r\n");
}

// Switching the archive off delays the lines and does not lose them: the first write after it is
// on again carries them.
TEST_F(ChatArchive, WithTheArchiveOffLinesCollectButNothingIsWritten) {
  player_.ChatArchive = 0;
  player_.AddChatLogLine("one");
  player_.WriteChatArchive();
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(player_.ChatArchiveLines, (std::vector<std::string>{"one"}));

  player_.ChatArchive = 1;
  player_.WriteChatArchive();
  EXPECT_EQ(Read("Ann_20261216.txt"), "Ann    2026/12/16 09:05:07\r\none\r\n");
}

TEST_F(ChatArchive, ABatchAfterMidnightGoesToTheNewDaysFile) {
  // One second past midnight on the following day, hence 20261217 in the name.
  clock_.SetNow(kDay + 1 + 1 / 86'400.0);
  player_.AddChatLogLine("late");
  player_.WriteChatArchive();
  EXPECT_EQ(Files(), (std::vector<std::string>{"Ann_20261217.txt"}));
}

TEST_F(ChatArchive, TwentyThousandBytesOrFifteenMinutesWriteABatch) {
  // 19,999 bytes and one more make exactly 20,000, which does not write yet. The one-byte line
  // that follows passes the mark, and AddChatLogLine writes the batch itself.
  player_.AddChatLogLine(std::string(19'999, 'a'));
  player_.AddChatArchiveSize(1);
  EXPECT_TRUE(Files().empty()) << "20,000 bytes are not past the mark";
  player_.AddChatLogLine("b");
  EXPECT_EQ(Files().size(), 1u);
  EXPECT_TRUE(player_.ChatArchiveLines.empty());

  player_.ResetChatArchive();
  // Set relative to the time mark: 899,999 ms is one short of fifteen minutes, so the first tick
  // keeps the line and the next millisecond writes it.
  FrameTime = uint32_t(player_.ChatArchiveTime) + 899'999;
  player_.AddChatLogLine("c");
  player_.ChatArchiveTick();
  EXPECT_EQ(player_.ChatArchiveLines.size(), 1u);
  ++FrameTime;
  player_.ChatArchiveTick();
  EXPECT_TRUE(player_.ChatArchiveLines.empty());
  // The write moves the time mark to the current frame, and the next fifteen minutes count from
  // there.
  EXPECT_EQ(player_.ChatArchiveTime, double(FrameTime));
}

TEST_F(ChatArchive, TheNameBecomesOneSafeFileNameInsideTheChatFolder) {
  struct Case {
    std::string name;
    std::string safe;
  };
  // Separators, reserved characters and control bytes are dropped, and then leading dots.
  // "..\..\boot" first becomes "....boot" and then "boot", while dots further in stay, as the last
  // case shows.
  const Case cases[] = {
      {"Ann", "Ann"},
      {"..\\..\\boot", "boot"},
      {"a/b:c*d?e\"f<g>h|i", "abcdefghi"},
      {".hidden", "hidden"},
      {"..", ""},
      {std::string("x\ty\x7F", 4), "xy"},
      // A Big5 pair whose second byte is a backslash or a bar stays whole.
      {"\xB3\x5C\xA4\x7C", "\xB3\x5C\xA4\x7C"},
      // A high byte before a separator is no pair: the separator goes.
      {"\xB3/..\xB3/x", "\xB3..\xB3x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SafeFileNameComponent(c.name), c.safe) << c.name;

  player_.Name = "../../escape";
  player_.AddChatLogLine("x");
  player_.WriteChatArchive();
  EXPECT_EQ(Files(), (std::vector<std::string>{"escape_20261216.txt"}));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() + "/escape_20261216.txt"));

  // Only the file name falls back to the id; the header still shows the name as it is.
  player_.Name = "..";
  player_.AddChatLogLine("y");
  player_.WriteChatArchive();
  EXPECT_EQ(Read("77_20261216.txt"), "..    2026/12/16 09:05:07\r\ny\r\n")
      << "a name with nothing safe left is filed under the id";
}

TEST_F(ChatArchive, TheHeaderCutsTheNameWithoutSplittingABig5Pair) {
  // 19 letters and the two-byte pair make 21 bytes and fit, but leave no room for the spaces that
  // follow a short name. With 20 letters the pair would end at byte 22, so it is left out whole.
  player_.Name = std::string(19, 'n') + "\xA4\x40";
  // No lines are waiting, and the header is written all the same.
  player_.WriteChatArchive();
  const std::string text = Read(SafeFileNameComponent(player_.Name) + "_20261216.txt");
  EXPECT_EQ(text, std::string(19, 'n') + "\xA4\x40" + "2026/12/16 09:05:07\r\n");

  player_.Name = std::string(20, 'n') + "\xA4\x40";
  player_.WriteChatArchive();
  EXPECT_NE(Read(SafeFileNameComponent(player_.Name) + "_20261216.txt")
                .find(std::string(20, 'n') + "2026/12/16"),
            std::string::npos);
}

// Something other than a file at the day's name: the batch is dropped and
// logged, the frame never waits on a FIFO, and a link is not followed out.
TEST_F(ChatArchive, OnlyARegularFileAtTheNameIsAppendedTo) {
  platform::DebugLog log;
  platform::SetDeveloperLog(&log);
  std::filesystem::create_directories(dir_.Path() + "/user/chat");
  const std::string at = dir_.Path() + "/user/chat/Ann_20261216.txt";
  fixtures::TempDir outside;
  const std::string target = outside.Path() + "/victim.txt";
  outside.Write("victim.txt", std::string("kept"));
  dir_.Write("inside.txt", std::string("mine"));
  // Kept outside the cases because the descriptor is read after the loop. It stays usable when the
  // FIFO's name is removed.
  int reader = -1;
  const struct {
    const char* Name;
    std::function<void()> Make;
  } cases[] = {
      {"a FIFO", [&at] { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      // With its reader open a write would go through: only the look at
      // what the name is refuses it.
      {"a FIFO being read",
       [&at, &reader] {
         ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
         // O_NONBLOCK lets the open return at once; a plain open for reading would wait for a
         // writer.
         reader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
         ASSERT_GE(reader, 0);
       }},
      {"a link out of the installation",
       [&at, &target] { std::filesystem::create_symlink(target, at); }},
      {"a link to a file inside",
       [this, &at] { std::filesystem::create_symlink(dir_.Path() + "/inside.txt", at); }},
  };
  for (const auto& c : cases) {
    // Removes the entry of the previous case. For a link this deletes the link and not its target,
    // so the target's text can still be checked at the end.
    std::filesystem::remove(at);
    c.Make();
    platform::ForgetDirectoryCache();
    log.Clear();
    player_.AddChatLogLine("secret");
    player_.WriteChatArchive();
    // A refused batch is dropped, unlike one held back while the archive is off, so it cannot turn
    // up in a later file.
    EXPECT_TRUE(player_.ChatArchiveLines.empty()) << c.Name;
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"chat archive not written: user\\chat\\Ann_20261216.txt"})
        << c.Name;
  }
  // A failed ASSERT in a lambda leaves only that lambda, so the descriptor is checked again before
  // it is used.
  ASSERT_GE(reader, 0);
  char byte = 0;
  // 0 is the end of the data and -1 an error; a single byte that got through would give 1.
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the FIFO's reader";
  ::close(reader);
  std::ifstream victim(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "kept");
  std::ifstream inside(dir_.Path() + "/inside.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "mine");
  // The log is a local variable, so the global pointer to it must be cleared before the test
  // returns.
  platform::SetDeveloperLog(nullptr);
}

}  // namespace
