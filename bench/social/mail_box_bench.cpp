// A mail box of 1,000 letters (the store keeps 999): the file loaded, each
// record passing the store's duplicate scan, and the box saved to a file
// through a temporary one, in a scratch installation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "features/social/mail_box.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/mail_writers.h"
#include "platform/files.h"

namespace {

std::vector<uint8_t> ThousandLetters() {
  std::vector<fixtures::MailLetter> letters;
  for (int i = 0; i < 1000; ++i) {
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
  const auto bytes = ThousandLetters();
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

}  // namespace
