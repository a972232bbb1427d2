// The chat archive's batch write against a day file of 10 MB: the append the
// client does against reading the whole file, adding the batch and saving it
// again, which grows with the day's chat and stalls the frame that writes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "player/chat_archive.h"
#include "player/player.h"

namespace {

constexpr uintmax_t kDayFileBytes = uintmax_t(10) << 20;
constexpr int kBatchLines = 200;

struct ArchiveBench {
  fixtures::TempDir dir;
  platform::SteppedClock clock{1'000'000, 46'372.4};
  TPlayer player{-1};
  std::string path;

  ArchiveBench() {
    platform::SetInstallRoot(dir.Path());
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock);
    player.CharId = 77;
    player.Name = "Ann";
    player.ChatArchive = 1;
    std::filesystem::create_directories(dir.Path() + "/user/chat");
    path = dir.Path() + "/user/chat/Ann_" + ArchiveDayText(clock.Now()) + ".txt";
    std::ofstream out(path, std::ios::binary);
    const std::string line = std::string(78, 'x') + "\r\n";
    for (uintmax_t n = 0; n < kDayFileBytes; n += line.size())
      out << line;
  }
  ~ArchiveBench() {
    player.ChatArchive = 0;
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
  }
  void FillBatch() {
    for (int i = 0; i < kBatchLines; ++i)
      player.ChatArchiveLines.push_back("(World)Bob:a line of chat number " + std::to_string(i));
  }
  void Trim() const { std::filesystem::resize_file(path, kDayFileBytes); }
};

void BM_ChatArchiveAppend(benchmark::State& state) {
  ArchiveBench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.Trim();
    b.FillBatch();
    state.ResumeTiming();
    b.player.WriteChatArchive();
  }
}
BENCHMARK(BM_ChatArchiveAppend)->Unit(benchmark::kMillisecond);

// The write as a whole-file list: read every line, add the separator, the
// header and the batch, save it all through a temporary file.
void BM_ChatArchiveLoadAndSave(benchmark::State& state) {
  ArchiveBench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.Trim();
    b.FillBatch();
    state.ResumeTiming();
    std::ifstream in(b.path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (size_t at = 0; at < old.size();) {
      size_t end = old.find("\r\n", at);
      if (end == std::string::npos) end = old.size();
      lines.push_back(old.substr(at, end - at));
      at = end + 2;
    }
    lines.push_back("     ");
    lines.push_back("Ann    " + ArchiveStampText(b.clock.Now()));
    for (const std::string& line : b.player.ChatArchiveLines)
      lines.push_back(line);
    std::string text;
    for (const std::string& line : lines)
      text += line + "\r\n";
    platform::WriteFileAtomic("user\\chat\\Ann_" + ArchiveDayText(b.clock.Now()) + ".txt",
                              text.data(), text.size());
    b.player.ChatArchiveLines.clear();
  }
}
BENCHMARK(BM_ChatArchiveLoadAndSave)->Unit(benchmark::kMillisecond);

}  // namespace
