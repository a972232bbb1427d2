// The merge of an old friend-letter folder of ten files, 1,000 letters in all,
// into a mail box that already holds 999: every record passes the store's
// duplicate scan. The folder is written again before each merge, outside the
// timing, since the merge deletes what it took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "features/social/log_merge.h"
#include "features/social/mail_box.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/social_blocked_writers.h"
#include "platform/files.h"

namespace {

constexpr uint16_t kServer = 1;
constexpr uint32_t kChar = 77;

void WriteFolder(fixtures::TempDir& dir) {
  std::string folder = OldLogFolderName(1, kServer, kChar);
  for (char& c : folder)
    if (c == '\\') c = '/';
  for (int f = 0; f < 10; ++f) {
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
      const int n = f * 100 + i;
      bytes += fixtures::OldFriendLogRecord(2000 + n % 40, std::string(120, char('a' + n % 26)),
                                            44000.0 + n / 1000.0);
    }
    dir.Write(folder + "/" + std::to_string(f) + ".Dat",
              fixtures::Bytes(bytes.begin(), bytes.end()));
  }
  platform::ForgetDirectoryCache();
}

void BM_MergeTenFilesIntoFullBox(benchmark::State& state) {
  fixtures::TempDir dir;
  const std::string saved = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  TMailBox box;
  TLogMergeStore store;
  store.MessageCount = [&box] { return size_t(box.MessageCount()); };
  store.Store = [&box](const TMergedMessage& m) {
    TMailLogRecord r;
    r.Kind = m.Kind;
    r.ReadFlag = m.ReadFlag;
    r.SenderId = m.SenderId;
    r.SenderName = m.Name;
    r.Text = m.Text;
    r.Time = m.Time;
    box.StoreRecord(r);
  };
  for (auto _ : state) {
    state.PauseTiming();
    box.Reset();
    for (int i = 0; i < kMailLimit; ++i) {
      TMailLogRecord r;
      r.Kind = 1;
      r.SenderId = 5000 + i % 60;
      r.Text = std::string(100, char('A' + i % 26));
      r.Time = 46000.0 + i / 1000.0;
      box.StoreRecord(r);
    }
    WriteFolder(dir);
    state.ResumeTiming();
    MergeOldLog(1, kServer, kChar, store);
    benchmark::DoNotOptimize(box.MessageCount());
  }
  platform::SetInstallRoot(saved);
  platform::ForgetDirectoryCache();
}
BENCHMARK(BM_MergeTenFilesIntoFullBox)->Unit(benchmark::kMillisecond);

}  // namespace
