// A mail box of 1,000 letters (the store keeps 999): the file loaded, each
// record passing the store's duplicate check, and the box saved to a file
// through a temporary one, in a scratch installation; and the load alone of
// 1,000 letters against that of 250, which grows linearly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/instructions.h"
#include "features/social/mail_box.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/mail_writers.h"
#include "platform/files.h"

namespace {

std::vector<uint8_t> Letters(int count) {
  std::vector<fixtures::MailLetter> letters;
  for (int i = 0; i < count; ++i) {
    fixtures::MailLetter l;
    l.SenderId = 1000 + i % 50;
    l.SenderName = "Friend" + std::to_string(i % 50);
    l.Text = std::string(140, char('a' + i % 26));
    l.Time = 45000.0 + i / 1000.0;
    letters.push_back(l);
  }
  return fixtures::MailDataFile(letters);
}

void BM_MailBoxLoadAndSave(benchmark::State& state) {
  fixtures::TempDir dir;
  const std::string saved = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  const std::string folder = "user\\Server1\\MailBoxMsgLog7";
  std::filesystem::create_directories(std::filesystem::path(dir.Path()) /
                                      "user/Server1/MailBoxMsgLog7");
  const auto bytes = Letters(1000);
  std::ofstream(std::filesystem::path(dir.Path()) / "user/Server1/MailBoxMsgLog7/MailData.dat",
                std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  platform::ForgetDirectoryCache();
  TMailBox box;
  for (auto _ : state) {
    box.Reset();
    box.LoadMailData(folder);
    box.SaveMailData(folder);
    benchmark::DoNotOptimize(box.MessageCount());
  }
  platform::SetInstallRoot(saved);
  platform::ForgetDirectoryCache();
}
BENCHMARK(BM_MailBoxLoadAndSave)->Unit(benchmark::kMillisecond);

void LoadLetters(benchmark::State& state, int letters) {
  const auto bytes = Letters(letters);
  TMailBox box;
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    box.Reset();
    box.LoadMailBytes(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(box.MessageCount());
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * letters);
}

// The goal: the full box loads linearly: four times the letters of the
// reference row within five times its time.
void BM_Goal_MailBoxLoad(benchmark::State& state) {
  LoadLetters(state, 1000);
  state.counters["goal_ratio"] = 5;
}
BENCHMARK(BM_Goal_MailBoxLoad)->Unit(benchmark::kMicrosecond);

// 250 letters.
void BM_GoalRef_MailBoxLoad(benchmark::State& state) {
  LoadLetters(state, 250);
}
BENCHMARK(BM_GoalRef_MailBoxLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
